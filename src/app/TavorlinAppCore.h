#pragma once
// The application core part of the application object: the run's modes and change flags, the start-up and
// shutdown sequence, the view registry and the menu commands that the application itself carries. CTavorlinApp
// derives from it, so every member is reached as a member of the one application object.
#include "app/CmdUI.h"
#include "app/UcsRunTime.h"
#include "app/SignalGraphSignals.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class CDocTemplate;
class ISignalGraph;
class CSingleInstance;
class CSplashWnd;
class QWidget;
class TftFrameNode;
struct UcsCommandNode;
class CMainFrame;
namespace platform {
class ArchiveReader;
class PrivateProfile;
} // namespace platform

// The statistics form of the statistics view: its size and, per used row, the ids of the row's eight counter
// fields and its group box.
struct StatisticsLayout {
    uint32_t nWidth = 0;
    uint32_t nHeight = 0;
    uint32_t nRowCount = 0;
    uint32_t aanRowIds[12][9] = {};
};

// Bit-timing register defaults of every controller kind, read from the settings file at start-up.
struct BitTimingDefaults {
    uint32_t nCanDwBtr0 = 0, nCanDwBtr1 = 0;
    uint32_t nNewCanDwBtr0 = 0, nNewCanDwBtr1 = 0;
    uint32_t nCanSwBtr0 = 0, nCanSwBtr1 = 0;
    uint32_t nNewCanSwBtr0 = 0, nNewCanSwBtr1 = 0;
    uint32_t nCanFtBtr0 = 0, nCanFtBtr1 = 0;
    uint32_t nNewCanFtBtr0 = 0, nNewCanFtBtr1 = 0;
    uint32_t nHbccRate = 0, nDlcRate = 0, nDcxRate = 0;
    uint32_t nLinBtr0 = 0, nLinBtr1 = 0;
};

class CTavorlinAppCore {
public:
    static constexpr int kFilterColumns = 38;

    CTavorlinAppCore();
    virtual ~CTavorlinAppCore();
    CTavorlinAppCore(const CTavorlinAppCore &) = delete;
    CTavorlinAppCore &operator=(const CTavorlinAppCore &) = delete;

    // Puts every member of the core back to its start value.
    void ResetCoreState();
    // Frees the lists that the application releases at its end and with each reset: the folders that keep them
    // register their releases (app/OwnedLists.h).
    void FreeOwnedLists();

    // ---- Start-up and shutdown
    // The whole initialisation; false ends the program at once (a second copy, no main window).
    bool InitInstance(const QStringList &arguments);
    // The orderly end after the event loop: instance guard, frame store, device link, database slots.
    int ExitInstance();
    // The reachability check of the device and the connection (quiet while either quiet flag is set).
    void ConnectDevice();
    // Rebuilds m_nChannelMask from the channels present on the device that carry messages.
    void ResetChannelConfigFlags();
    // Loads the configuration named by g_pszConfigFilePath (configuration files subsystem); false when it could
    // not be read.
    bool LoadStartupConfiguration();
    // The loader that start-up runs in place of LoadStartupConfiguration when set (a test's scripted reader).
    static bool (*s_pfnLoadStartupConfiguration)();
    // Configuration files: loads an XML configuration and reopens its views (0 loaded, 1 not XML, 2 not a valid
    // configuration or a view that cannot be opened); the built-in template as "new.xml"; File > Load and
    // File > New Configuration.
    int LoadXmlConfiguration(const QString &fileName);
    void CreateConfigurationFromTemplate();
    void OnLoadConfiguration();
    void OnLoadXmlConfiguration();
    void OnNewConfiguration();
    void OnUpdateNewConfiguration(CCmdUI *cmd) const;
    uint32_t m_bXmlLoadDialog = 0; // the next File > Load offers XML files
    QString m_strConfigBaseName;   // the configuration file's name less its extension

    // ---- Titles
    // Rebuilds the main window's text from g_pszConfigFilePath.
    void SetConfigurationFileName();

    // ---- Views
    bool OpenMonitorView(const QString &docName);
    void LayoutStatisticsRows();
    void OnScrollingMonitor();
    void OnInPlaceMonitor();
    void OnOfflineBufferView();
    void OnSignalMonitor();
    void OnInformationView();
    void OnStatisticsView();
    void OnTransmitFrameTable();
    void OnStartPlayback();
    void OnScrollingWithGrid();
    void OnScrollingNoGrid();
    void OnUpdateScrollingWithGrid(CCmdUI *cmd) const;
    void OnUpdateScrollingNoGrid(CCmdUI *cmd) const;
    void OnDiagnosticView();
    bool RestoreViewZOrder();
    void OnSaveDiagnosticConfiguration();
    // The same save, with whether the file was written: false after Cancel or a failed write (told), so that a
    // chain of saves (the close's) stops there.
    bool SaveDiagnosticConfiguration();
    void OnLoadDiagnosticConfiguration();
    // Registered document templates, in registration order (not owned here: the registry owns them).
    std::vector<CDocTemplate *> m_DocTemplates;

    // ---- Utility routines
    static QString GetFolderOfPath(const QString &path);
    // Frees the database caches of the decoders of every channel slot before they are rebuilt.
    void FreeDatabaseCaches();
    // The rows of a table file into the program-wide list (started and left empty for a refused file, which is
    // reported). True when the rows were taken.
    bool ReadTftRows(const QByteArray &bytes, const QString &path = QString());

    // ---- Software filter
    void OnFilterOn();
    void OnFilterOff();
    void OnUpdateFilterOn(CCmdUI *cmd) const;
    void OnUpdateFilterOff(CCmdUI *cmd) const;
    // 1 when a stored frame is to be played back, 0 when the software filter drops it.
    uint32_t PassesSoftwareFilter(const uint32_t *identifier, const uint32_t *length, const uint8_t *data,
                                  const uint32_t *channel) const;
    void OnFilterTable();
    void OnUpdateFilterTable(CCmdUI *cmd) const;

    // ---- Signal decoding
    // Rebuilds the per-channel signal definition lists from the channels' databases and the selected signals,
    // then the parameter lists and the signal database caches (SignalDatabaseCaches.h) in this order.
    void LoadDatabaseCaches();
    // The builders of the signal database caches (DatabaseCaches.cpp): each makes its list for every slot whose
    // channel has an associated database and leaves the other slots' lists as they are. CacheFrameIds also runs
    // on its own (the database store's binds ask for it on the user-interface thread) and releases the list it
    // replaces.
    void BuildParameterLists();
    void CacheBitMappedTypes();
    void CacheScaledTypes();
    void CacheInterpretations();
    void CacheUnits();
    void CacheSfpTypes();
    void CacheAsciiDelimitedTypes();
    void CacheStateEncodedTypes();
    void CacheBitMappedStateEncodings();
    void CacheBitMappedInterpretations();
    void CacheBitMappedParameters();
    void CacheFrameIds();
    void DecodeFrameSignals(uint32_t reserved, const uint8_t *data, const uint32_t *frameId, const uint32_t *dataLength,
                            const uint32_t *protocolCode, uint32_t counter, uint32_t logicalChannel);

    // ---- User Configured Scheduler run time
    void StartUcsSchedules();
    uint32_t RefreshUcsFrames(UcsCommandNode *first);
    uint32_t BuildUcsSchedulers(UcsCommandNode *first, int32_t repeat);
    void DestroyAllSchedulers();
    uint32_t IsChannelNameEnabled(const QString &name) const;
    UcsSchedulerSequence m_SchedulerSequence;

    // ---- Monitoring timer procedures (timer id as argument)
    static void OnStartupGuardTimer(unsigned id);
    static void OnBlmRequestTimer(unsigned id);
    static void OnBufferLevelTimer(unsigned id);
    static void OnUcsStartTimer(unsigned id);
    static void OnTriggerOccurredTimer(unsigned id);

    // ---- Configuration commands and menu states
    void OnTriggerConfiguration();
    void OnFrameResponder();
    void OnSetupDiagnosticConfiguration();
    void OnUpdateTriggerConfiguration(CCmdUI *cmd) const;
    void OnUpdateBufferConfiguration(CCmdUI *cmd) const;
    void OnUpdateHardwareConfiguration(CCmdUI *cmd) const;
    void OnUpdateStatisticsView(CCmdUI *cmd) const;
    void OnUpdateFrameResponder(CCmdUI *cmd) const;
    void OnUserConfiguredScheduler();
    void OnProgramBlocks();
    void OnUpdateUserConfiguredScheduler(CCmdUI *cmd) const;
    void OnUpdateProgramBlocks(CCmdUI *cmd) const;
    void OnUpdateStartPlayback(CCmdUI *cmd) const;
    void OnUpdateImportDatabase(CCmdUI *cmd) const;
    // Database > Import Database > From Vector Database File (DBC): usable while monitoring is stopped.
    void OnUpdateImportDbcFile(CCmdUI *cmd) const;
    // The statistics graph (StatisticsGraphCommands.cpp): its curves and counters started afresh and its timer
    // started at Monitoring Start; Display > Statistics Graph opens it, or activates it when it is open.
    void RestartStatisticsGraphTimer();
    void OnDisplayStatisticsGraph();
    void OnUpdateSaveDiagnosticConfiguration(CCmdUI *cmd) const;
    void OnUpdateLoadDiagnosticConfiguration(CCmdUI *cmd) const;
    void OnUpdateSetupDiagnosticConfiguration(CCmdUI *cmd) const;
    // Database editors, buffer and option dialogs: every Database item and the two configuration loads are
    // enabled while offline; Global Options always.
    void OnUpdateOfflineOnly(CCmdUI *cmd) const;
    void OnUpdateAlwaysDisabled(CCmdUI *cmd) const;
    void OnDatabaseEditor(uint32_t command);
    void OnGlobalOptions();

    // ---- Feature toggle buttons
    void OnToggleFilter();
    void OnToggleResponder();
    void OnToggleUcs();
    void OnToggleProgramBlocks();
    void OnUpdateToggleFilter(CCmdUI *cmd) const;
    void OnUpdateToggleResponder(CCmdUI *cmd) const;
    void OnUpdateToggleUcs(CCmdUI *cmd) const;
    void OnUpdateToggleProgramBlocks(CCmdUI *cmd);

    // ---- About box
    void OnAppAbout();

    // ---- Members (start values in ResetCoreState)
    QWidget *m_pMainWnd = nullptr; // the main window (not owned here)
    QString m_strConfigName;
    uint32_t m_nDeviceKind = 3;
    QString m_strDeviceAddress;
    uint32_t m_nChannelMask = 0; // bit c: channel c + 1 enabled
    uint8_t m_bConfigSaved = 0;
    uint32_t m_bConfigVersionKnown = 1;
    uint32_t m_bConfigDatabaseReady = 0;
    uint32_t m_bDatabaseFileOk = 0;    // a configuration's database file was found (or reported missing)
    uint32_t m_bAttachingDatabase = 0; // 1 while a configuration load binds a database file to its slot
    QString m_strLastFolder;
    uint32_t m_bUcsFileSet = 0;
    uint32_t m_bDiagConfigChanged = 0;
    uint32_t m_bApplyFilterTableSilently = 0;
    uint32_t m_bApplyResponderSilently = 0;
    uint8_t m_abIoCardBytes[2] = {}; // the IO card's settings at channel initialisation: interval, low byte first
    QString m_strIoCardBytes;        // the IO interval as typed (ms)
    uint32_t m_nHotKeyResult = 0;
    QString m_strActiveViewName;
    uint32_t m_bBlockRadio[12] = {};
    uint32_t m_bPassRadio[12] = {};
    uint32_t m_bFilterBlock[12] = {};
    uint32_t m_bFilterPass[12] = {};
    QStringList m_arrFilterColumns[12][kFilterColumns];
    uint32_t m_bEnableFiltering = 0;
    QStringList m_astrFilterTableImage;    // the receive filter table as the ".rft" file carries it
    uint32_t m_nFilterDataSaveStatus = 0;  // 1: the configuration carries a filter table file of its own
    uint32_t m_abLastBlockFrames[12] = {}; // radio states and shown flag of the channel shown at the last OK
    uint32_t m_abLastPassFrames[12] = {};
    uint32_t m_abLastShownChannel[12] = {};
    uint32_t m_bProgramBlocksEnabled = 0;
    uint32_t m_bResponderEnabled = 0;
    uint32_t m_bResponderAvailable = 0;
    uint32_t m_bProgramBlocksAvailable = 0;
    QString m_strProgramBlockFileName; // the program block file the configuration names
    uint32_t m_bConnectRequested = 0;
    uint32_t m_bGlobalOptionsChanged = 0;
    uint32_t m_bUcsSettingChanged = 0;
    uint32_t m_bUcsEnabled = 0;
    uint32_t m_bLoadingConfiguration = 0;
    QString m_strUcsFilePath;
    uint32_t m_nPendingConfigParts = 0;
    uint16_t m_wChangeMask = 0;
    QString m_strTftFileName = QStringLiteral(" "); // the table file the configuration names
    uint32_t m_bTftEdited = 0;                      // the table has edits its file does not hold
    uint32_t m_bTftDataSaveStatus = 0;              // the table takes part in the configuration ("TFTDataSaveStatus")
    QString m_strRftFilePath = QStringLiteral(" ");
    QString m_strDataFilePath;
    QString m_strConfigPath;
    uint32_t m_DeviceConnectAddress[5] = {};
    // The four signal graphs: the frame's placement flag (a placement is kept for it), the window is open (kept by
    // the child frames), the open view, and the signals each graph shows.
    uint32_t m_abSignalGraphFrameFlag[4] = {};
    uint32_t m_abSignalGraphOpen[4] = {};
    ISignalGraph *m_apSignalGraphView[4] = {};
    SignalGraphSignals m_aSignalGraphConfig[4];
    QString m_strTitleConfigFile;
    uint32_t m_bScrollGridLines = 0;
    uint32_t m_bQuietConnect = 0;
    uint32_t m_bIoCard = 0;
    uint32_t m_bCan82527Card = 0; // the advanced CAN dialog's card is of the 82527 family
    uint32_t m_bIoCombination = 0;
    uint32_t m_nDbByteOrder = 0;       // byte order of the database shown in the titles (1, 2 or 3)
    uint32_t m_anDbByteOrder[12] = {}; // per channel: 1 Motorola forward, 2 Intel, 3 Motorola backward
    uint32_t m_bUcsScriptHasLines = 0; // the User Configured Scheduler script holds at least one line
    StatisticsLayout m_StatisticsLayout;
    BitTimingDefaults m_BitTimingDefaults;

    uint32_t m_anChannelConfig[12] = {}; // per-channel configuration words: non-zero = channel selected
    // Start-up values that belong with the data store and the diagnostic globals.
    QString m_strManualPath;          // quoted path of the local manual
    QString m_strReservedConfigPath;  // upper case: the working template configuration (saving to it is refused)
    uint32_t m_bGmModeNextStart = 0;  // the GM mode for the next start
    uint32_t m_bConfigReadFailed = 0; // the last configuration read failed
    QString m_strDiagConfigPath;      // the current diagnostic configuration (.cfg) file; empty when none

    QString m_strInstanceName; // the single-instance name; empty: CSingleInstance::InstanceName()
    std::unique_ptr<CSingleInstance> m_pInstanceGuard; // the single-instance guard (null when none is held)
    bool m_bOtherCopyRunning = false; // the last start ended because another copy holds the instance
    CSplashWnd *m_pSplashWnd = nullptr;
    QWidget *m_pGlobalOptionsDlg = nullptr;

private:
    // Start-up's load of the last configuration and what follows it; false when start-up ends after it (a file
    // of a newer version: only the hot keys and the connection were set up).
    bool LoadLastConfiguration();
    // The stages of InitInstance, in their order.
    void InitStartupFlagsAndFolders(const platform::PrivateProfile &ini);
    bool AcquireSingleInstance();
    CMainFrame *CreateMainWindow();
    void ReadStartupSettings(const platform::PrivateProfile &ini);
    void RegisterViewsAndDialogs();
    bool OpenCommandLineFile(const QStringList &arguments);
    void ShowMainWindow(CMainFrame *frame, const platform::PrivateProfile &ini);
    void ApplyLoadedConfiguration();
    void StartHotKeysAndConnection();
    void FinishStartup(CMainFrame *frame, const platform::PrivateProfile &ini);
};
