#pragma once
// The XML configuration document: the frame of the file (root "Tavorlin" Version "5.0" with the sections
// Display, Configuration, Diagnostics, Database and Language), the element writers in their order on save and the
// readers in theirs on load, the check that a file is a configuration of this version, the emptying of the working
// configuration before a load, the files the configuration names, and the opened views. One object per save or
// load, on the caller's stack.
//
// A load first checks the whole document (root, version, sections, numbers that must stay in range) and only
// then empties and refills the working configuration, so a file that is refused changes nothing. The file
// carries only what the program holds: every element is written from the program's state and read into it.
#include "config/XMLUtility.h"
#include "platform/WindowPlacement.h"

#include <QString>

struct SavedPlacement;
struct DbSignalRecord;

// Result codes of LoadConfiguration.
// kConfigViewMissing: the configuration was loaded and is in force, but a saved view names no view template (the
// load has reported it; the other views are open).
enum ConfigLoadResult { kConfigLoaded = 0, kConfigNotXml = 1, kConfigInvalid = 2, kConfigViewMissing = 3 };

class CXMLSaveLoad {
public:
    CXMLSaveLoad();
    virtual ~CXMLSaveLoad();
    CXMLSaveLoad(const CXMLSaveLoad &) = delete;
    CXMLSaveLoad &operator=(const CXMLSaveLoad &) = delete;

    // ---- Save
    bool CreateDocument();
    void WriteAllElements();
    // Appends the View element of the view the focused child frame recorded (OpenedViews is made by the first
    // call even when no view was recorded).
    void WriteOpenedViews();
    bool SaveDocument(const QString &path);
    QString DocumentText() const;

    // ---- Load
    int LoadConfiguration(const QString &fileName);
    // The same from document bytes (the built-in template).
    int LoadConfigurationBytes(const QByteArray &bytes);
    // The two halves of LoadConfiguration: parse and check the file, changing nothing (kConfigLoaded when it can
    // be used); then empty and refill the working configuration from the checked document.
    int ReadConfigurationDocument(const QString &fileName);
    int ApplyConfigurationDocument();
    // Why the loaded document cannot be used (empty when it can): wrong root or version, a missing section, or a
    // number outside the range the program can hold.
    QString ValidateDocument() const;
    // Why the last document read was refused by its check (empty when it was not read, or passed).
    QString RefusalReason() const { return m_strRefusal; }
    // keepTransmitTable: the binary load reads the transmit frame table's rows later, or keeps them.
    void ResetBeforeLoad(bool keepTransmitTable = false);
    // The saved placements, the signal monitor's closing state and the lists kept for dialogs, emptied.
    void ResetConfigurationImage();
    void LoadReferencedFiles();
    // The scheduler script the configuration names, into the scheduler's lines.
    static void LoadSchedulerScript();
    // Reads the LIN description file of every channel that emulates LIN nodes into that channel's parser.
    static void ParseEmulationLdfFiles();
    int CountOpenedViews();
    void ReadOpenedView(int index);
    // The document name of the last View read.
    QString PendingDocName() const { return m_strPendingDocName; }
    uint32_t MinimizedViewsMask() const { return m_nMinimizedViewsMask; }

    // Run once a document has passed its check, before the working configuration is emptied: closes every open
    // view (the windowed program installs it).
    static void (*s_pfnCloseAllViews)();

    // A file the configuration names: itself when it can be read, else the configuration's folder and the file's
    // name (a configuration moved together with its files finds them beside it). Without a configuration path,
    // or for an empty name, the name as it stands.
    static QString RelocateFile(const QString &configPath, const QString &file);
    // The graph signals and the first reopen row of channel index c that still use the record's older name.
    static void RenameOlderSignalNames(const DbSignalRecord &record, int c);
    // Binds the channel's database slot to the file when it is a signal database that may be written; false
    // (reported, slot unbound) otherwise.
    static bool AttachChannelDatabase(int slot, const QString &path);

    // The scheduler choice of the loaded (or last saved) configuration for its script: the save writes it
    // again while the scheduler is off only because that script could not be read.
    static void KeepUcsChoiceOfFile(uint32_t enabled, const QString &script);
    static uint32_t UcsEnabledToSave();

    static int ProtocolCodeFromName(const QString &name);
    static QString ParseAssignedNumberText(const QString &text);
    static int32_t ParseAssignedNumber(const QString &text);
    static QPoint ParsePointText(const QString &text);
    // The four parts of an IpAddress text; a part that is no number from 0 to 255 or is missing is no part
    // (kInvalidAddressPart), and the connection then refuses the address.
    static void ParseIpAddressText(const QString &text, uint32_t parts[4]);
    // left, top, right, bottom from the "bottom = ..,left = ..,top = ..,right = .." text.
    static void ParseRectText(const QString &text, int32_t *left, int32_t *top, int32_t *right, int32_t *bottom);

    void WriteWindowPlacements(XmlNode parent, const SavedPlacement &wp);
    void ReadWindowPlacements(XmlNode parent, SavedPlacement *wp) const;

    // ---- Element writers and readers
    void WriteScrollingMonitor();
    void ReadScrollingMonitor();
    void WriteInplaceMonitor();
    void ReadInplaceMonitor();
    void WriteConfigureDataViewSettings(XmlNode inplaceMonitor);
    void ReadConfigureDataViewSettings(XmlNode inplaceMonitor);
    void WriteSignalMonitor();
    void ReadSignalMonitor();
    // The open monitor view's rows, after its View entry; read for that entry before the view reopens.
    void WriteSignalMonitorOpened();
    void ReadSignalMonitorOpened();
    void WriteDatabaseSignals(XmlNode parent);
    // The readers take the first child of their name; the opened form's the last, which follows a closed form
    // written in the same save.
    void ReadDatabaseSignals(XmlNode parent, bool lastOfName = false);
    void WriteNonDatabaseSignals(XmlNode parent);
    void ReadNonDatabaseSignals(XmlNode parent, bool lastOfName = false);
    void WriteOfflineBufferView();
    void ReadOfflineBufferView() {}
    void WriteInformationView();
    void ReadInformationView() {}
    void WriteStatisticsView();
    void ReadStatisticsView();
    void WriteSignalGraph();
    void ReadSignalGraph();
    void WriteStatisticsGraph();
    void ReadStatisticsGraph();
    void WriteDiagnosticView();
    void ReadDiagnosticView();
    void WriteLINEmulationView();
    void ReadLINEmulationView();
    void WriteEmulationInfo(XmlNode linEmulationView);
    void ReadEmulationInfo(XmlNode linEmulationView);
    void WriteTransmitFrameTable();
    void ReadTransmitFrameTable();
    void WriteFilterTable();
    void ReadFilterTable();
    void WriteUserConfiguredScheduler();
    void ReadUserConfiguredScheduler();
    void WriteProgramBlocks();
    void ReadProgramBlocks();
    void WriteBufferConfiguration();
    void ReadBufferConfiguration();
    void WriteTriggerConfiguration();
    void ReadTriggerConfiguration();
    void WriteFrameResponder();
    void ReadFrameResponder();
    void WriteHardwareConfiguration();
    void ReadHardwareConfiguration();
    void WriteAdvancedConfiguration(XmlNode channel, int index);
    void ReadAdvancedConfiguration(XmlNode channel, int index);
    void WriteGlobalOptions();
    void ReadGlobalOptions();
    void WriteConfiguredFrameColor(XmlNode globalOptions);
    void ReadConfiguredFrameColor(XmlNode globalOptions);
    void WriteAssociateDatabase();
    void ReadAssociateDatabase();
    void WriteDiagnostics();
    void ReadDiagnostics();
    void WriteLanguage();
    void ReadLanguage();

    // The document layer (tests reach the nodes through it).
    CXMLUtility m_XmlUtility;
    XmlNode m_pRootNode;
    XmlNode m_pDisplayNode;
    XmlNode m_pConfigurationNode;
    XmlNode m_pDiagnosticsNode;
    XmlNode m_pDatabaseNode;
    XmlNode m_pLanguageNode;

private:
    int CheckLoadedDocument();
    bool FindSections();
    void WriteCanBitTiming(XmlNode advanced, int channel, uint32_t btr0, uint32_t btr1, uint8_t outputControl,
                           uint8_t errorLevel, uint32_t transceiver, const QString &module);
    void ReadCanBitTiming(XmlNode advanced, int channel, uint32_t *btr0, uint32_t *btr1, uint8_t *outputControl,
                          uint8_t *errorLevel, uint32_t *transceiver);
    void WriteOtherAdvanced(XmlNode advanced, int index, const QString &module);
    void ReadOtherAdvanced(XmlNode advanced, int index, const QString &module);

    static QString s_strUcsEnabledByFile;
    QString m_strPendingDocName;
    QString m_strRefusal;
    bool m_bChecked = false; // the loaded document passed ValidateDocument
    uint32_t m_nMinimizedViewsMask = 0;
};

// The built-in template's bytes (UTF-8 with its byte order mark).
QByteArray BuiltInTemplateBytes();
