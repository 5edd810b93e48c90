#pragma once
// The program data store: one object that holds the settings and the shared run-time state of every feature.
// Dialogs copy their values out when they open and back on OK, the configuration files save and load its groups,
// and the device link reads the channel settings and device address from it and writes the channel table, the
// login state and the frame store list into it. Everything runs on the user-interface thread; nothing is locked.
#include "framework/EngValFilterExchange.h"
#include "framework/FrameStoreList.h"
#include "framework/KorChannelDescriptor.h"
#include "framework/OzmGlobalsTypes.h"

#include <QHash>
#include <QStringList>

#include <cstdint>

class NetworkFrameIdNode;
struct CFrameNameNode;

class COzmGlobalsMgr {
public:
    static COzmGlobalsMgr *GetInstance();

    COzmGlobalsMgr();
    virtual ~COzmGlobalsMgr();
    COzmGlobalsMgr(const COzmGlobalsMgr &) = delete;
    COzmGlobalsMgr &operator=(const COzmGlobalsMgr &) = delete;

    // Zeroes the 50 in-place monitor rows.
    void ClearInPlaceRows();
    // Milliseconds since local midnight.
    static uint32_t GetTimeOfDayMs();
    // Milliseconds from then to now (two GetTimeOfDayMs values; one midnight wrap allowed), capped at 10001.
    static uint32_t GetElapsedMs(uint32_t now, uint32_t then);
    // The J1939 parameter group number of a 29-bit identifier (destination cleared for PDU1 groups).
    static uint32_t GetJ1939Pgn(uint32_t id);
    // Writes into out the name of the frame of a frame-name list that matches id exactly, else the J1939 frame of
    // the same parameter group with the lowest source address (the later node on a tie). out is left as it was
    // when nothing matches. The list's spare last node is never examined.
    static void LookupFrameName(const CFrameNameNode *first, uint32_t id, uint32_t protocol, uint32_t match,
                                QString &out);
    // Sets the per-channel hardware settings of all twelve channels back to their start values.
    void ResetChannelDefaults();

    // Channel count of the last configuration response (byte 48 of its header, at most 12).
    uint8_t GetDeviceChannelCount() const { return m_ConfigHeader[48]; }
    // Name of a diagnostic trouble code; empty when none is known.
    QString DtcName(uint16_t code) const { return m_DtcNames.value(code); }

    // ---- Data view settings and single words of several features
    DataViewSettings m_DataViewSettings;
    uint32_t m_bLdfErrorLogEnabled = 0;
    uint32_t m_bDbImportOption = 0;
    uint32_t m_nMonitorStartState = 0;
    uint32_t m_bAdapterOptionA = 1;
    uint32_t m_bAdapterOptionB = 1;
    uint32_t m_nIsoDiagValue = 0;
    QString m_strTftFrameType;
    uint32_t m_nSelectedSignals = 0;

    // ---- Triggers
    TriggerSettings m_TriggerSettings;
    TriggerRecord m_aTriggers[10];

    uint32_t m_bTriggeredCapture = 0;
    uint32_t m_bMainFrameSaving = 0; // the main frame saves the transmit table for a configuration save
    uint32_t m_nEventTriggerState = 0;
    uint32_t m_nBufferFileState = 0;
    uint32_t m_nSchedulersInUse = 0; // device-side schedulers in use
    QString m_strConfigVersion;

    QString m_astrEmbIdDbNames[3];           // "VXembid_GM.mdb", "VXembid_Int.mdb", "VXembid_Mot.mdb"
    char m_aszCompareOps[6][50] = {};        // "=", "<>", "<", ">", "<=", ">="
    char m_aszBusErrorNames[8][15][50] = {}; // bus-event names per controller family
    // The bus-event table (0 to 6) of a card type name and its number of entries; -1 for a card without one.
    static int BusEventTableOfCard(const QString &cardTypeName, int *count);
    // The event names that the event trigger dialog offers for a card, in list order.
    QStringList BusEventNamesOfCard(const QString &cardTypeName) const;
    // True when fileName (a bare name or a path) names one of the three embedded-identifier template databases.
    bool IsEmbIdTemplateDbName(const QString &fileName) const;

    // ---- Channel hardware settings, device address and file names declared among them
    ChannelHwConfig m_ChannelHwConfig;
    uint32_t m_bImportOptionA = 1;
    uint32_t m_bImportOptionB = 0;
    QString m_strDefaultFolder;
    QString m_strConfigFileName;
    DeviceAddress m_DeviceAddress;
    QString m_strDeviceAddressText; // the four address parts joined with dots (TCP/IP configuration dialog)
    uint32_t m_nJ1939ChannelMask = 0;
    uint32_t m_abJ1939Channel[kChannelCount] = {};   // 1: 29-bit identifiers are J1939
    uint32_t m_anVpwmHeaderMode[kChannelCount] = {}; // DLC/BDLC: 1 one-byte, 3 three-byte header
    uint32_t m_anDcxHeaderMode[kChannelCount] = {};  // DCX: 1 one-byte, 3 three-byte header

    // ---- Channel and view state
    uint32_t m_nPlaybackState = 0;
    uint32_t m_abChannelDbAssociated[kChannelCount] = {};
    // Whether channel 1 and channel 2 of the protocol adapter (device kind 1) may take a database; the adapter's
    // own hardware dialog narrows them to one channel.
    uint32_t m_abZnaChannelUsable[2] = {1, 1};
    uint32_t m_anMsgDataState[3] = {}; // frame list: channel index, protocol index (code - 1), frame type
    QString m_strFrameEditorDbName;    // the database's name in the frame dialog's caption
    QString m_strEmbeddedIdText;
    uint32_t m_nVirtualDeviceState = 0;
    uint32_t m_nStatusViewChannel = 0;
    QString m_strDeviceName;
    NetworkFrameIdNode *m_pNetworkIdCursor = nullptr;
    NetworkFrameIdNode *m_apNetworkIdHead[kChannelCount] = {};
    uint32_t m_bAdvancedIdDisplay = 0; // 1: the next frame-identifier composer lists the database's header values
    QString m_strComposedId;           // the text of the last frame identifier composed, in its caller's base
    uint32_t m_bInFilterTable = 0;

    // ---- Statistics log
    QString m_strStatisticsFile;
    uint32_t m_bLoggingStatistics = 0;
    uint32_t m_nLastRxTimeStamp = 0;
    QFile m_StatisticsLogFile;
    uint32_t m_nStatisticsLogState = 0;
    uint32_t m_nStatisticsLogLines = 0;

    // ---- Frame buffer settings
    FrameBufferSettings m_FrameBufferSettings;

    // ---- User identifier layouts
    IdFieldLayout m_J1939IdLayout;
    IdFieldLayout m_GmlanIdLayout;
    J1850IdLayout m_J1850IdLayout;
    BdlcCardCodes m_BdlcCardCodes;
    uint32_t m_bGmMode = 0;
    uint32_t m_bRowEditedManually = 0; // a transmit table row was last edited by hand
    uint32_t m_bHeaderDetail = 0;

    // ---- Search and transmit state
    uint32_t m_anFindFrameState[33] = {};
    uint32_t m_bPickerFromInPlace = 0;
    uint32_t m_nFindFrameCaller = 0;
    uint32_t m_nTftEditState = 0;
    TransmitState m_TransmitState;

    // ---- Signal log and graphs
    SignalLogSettings m_SignalLog;
    QStringList m_astrDbConvertList;
    uint32_t m_nPlaybackViewState = 0;
    SignalGraphSettings m_SignalGraphSettings;
    uint32_t m_bHexIdEntry = 0;
    uint32_t m_bFilterConfigActive = 0;
    uint32_t m_bFindFrameActive = 0;
    uint32_t m_nVirtualSignalState = 0;
    uint32_t m_nFramePickerState = 0;
    uint32_t m_nPickerTarget = 0; // whom the database frame picker's OK serves: 0 the transmit frame table

    // ---- Saved frame placements, statistics graph and further state
    SavedFramePlacements m_SavedFramePlacements;
    StatisticsGraphSettings m_StatisticsGraphSettings;
    uint32_t m_nTftWindowState = 0;
    EngValFilterExchange m_EngValSignal; // the engineering-value filter the filter table and its dialog exchange
    QStringList m_astrMergeReport;
    CSixWordBlock m_ConfigModified;
    QString m_strLastProtocol;
    uint32_t m_bErrorReporting = 1;
    uint32_t m_bEngValForFilter = 0;     // 1 while the filter table runs the engineering value dialog
    uint32_t m_bEngValFilterEditing = 0; // 1 while an existing filter is edited in it
    uint32_t m_bEngValUseDatabase = 0;   // the last state of its Use Database, the default of a new filter
    uint32_t m_anDiagWindowState[3] = {};
    uint32_t m_nDiagDbState = 0;
    uint32_t m_bColumnWidths = 0;
    uint32_t m_bPromptSaveBuffer = 0;
    uint32_t m_nFilterTableState = 0;
    uint32_t m_bAppendMode = 0;
    uint32_t m_nEngValDialogState = 0;
    // Diagnostic trouble code names by code (an unknown code has an empty name): see DtcName.
    QHash<uint16_t, QString> m_DtcNames;

    // ---- Database import, language, menus
    DbImportNames m_DbImportNames;
    // The state of the import being run (path, byte order texts, options, error log) and of the conversion of an
    // older database (its targets per channel and its byte order 1..3).
    QString m_strImportPath;
    QString m_strImportByteOrder;
    uint32_t m_bMixedByteOrder = 0;
    uint8_t m_bDbcImport = 0;
    uint32_t m_bFormatOnlyOptions = 0;
    uint32_t m_nMotorolaVariant = 0;
    uint32_t m_bByteOrderGiven = 0;
    QStringList m_astrSubnetNames;
    uint32_t m_bErrorLogEnabled = 0;
    QString m_strErrorLogPath;
    uint32_t m_bImportOptionsAccepted = 0;
    uint32_t m_bDbGenerated = 0;
    uint32_t m_bVectorImportIsDbc = 1;
    QStringList m_astrConvertTargets = QStringList(kChannelCount, QString());
    uint32_t m_nConvertByteOrder = 0;
    // The names of the virtual devices the merge holds before it reads a later source, in list order.
    QStringList m_astrMergeVirtualDevNames;
    uint32_t m_nVirtualDeviceSlot = 0; // the slot the virtual device dialog showed last
    uint32_t m_nLanguage = 0;          // 0 English, 1 German, 2 Japanese
    // 1 while the GMLAN read-by-packet-identifier page has the signal or embedded-id editor open: the editors then
    // work on the channel's diagnostic frames.
    uint32_t m_bDpidEditMode = 0;
    uint32_t m_bDiagSetupFlag = 0; // the diagnostic setup's "Use Ext. Add."
    // The ECU whose positive first frame answered the current functional 11-bit ISO request.
    uint32_t m_nFuncMultiFrameResponderId = 0;
    // 1 while the virtual device signals dialog, and while the frame picker, is open: the shared list control of
    // both keeps the data columns of the open one hidden.
    uint32_t m_bVirtualSignalsDlgOpen = 0;
    uint32_t m_bSelectFramesDlgOpen = 0;
    // Resource numbers of the eleven shared window menus; the main frame builds the menus of the active
    // language from them.
    uint32_t m_aContextMenus[11] = {227, 185, 130, 131, 459, 132, 148, 154, 155, 163, 128};
    QString m_astrChannelDbFiles[kChannelCount];
    uint32_t m_anFramePickerSel[4] = {};
    uint32_t m_nFramePickerCount = 0;
    uint32_t m_bJ1850HeaderSeen = 0;
    uint32_t m_bJ1850WatchArmed = 0;
    uint32_t m_nJ1850WatchChannel = 0;
    uint32_t m_bJ1850WatchEnabled = 0;
    uint32_t m_nBlmChannel = 1;
    float m_afBusLoad[13] = {}; // by logical channel number 1..12

    // ---- Connection
    CFrameStoreList m_FrameStoreList;
    uint8_t m_abConfigResponse[9999] = {};
    uint8_t m_ConfigHeader[64] = {}; // byte 48: channel count
    KorChannelDescriptor m_aChannelTable[16];
    LoginState m_LoginState;
    QStringList m_astrDbNames;
    uint32_t m_nDbNameState = 0;
    QString m_strDbTemplate;
    InPlaceTxRow m_aInPlaceRows[50];
    uint32_t m_nInPlaceRowState = 0;
    uint32_t m_nInPlaceRowCount = 0;

    // ---- Offline buffer view
    uint32_t m_bMessageFramesShown = 0;  // the page fill showed a CAN, J1850 or LIN record; the loaders clear it
    uint32_t m_bBufferSaveCancelled = 0; // the last Save of the buffer was cancelled
    uint32_t m_bRestartStoreAtStart = 0; // the next Monitoring Start empties the store (set by Open after asking)
    uint32_t m_nFindSource = 0;          // where Find Frame searches: 1 the offline buffer view
};

// A list that a higher folder hangs on the data store and that the store's reset frees before it rebuilds:
// the folder registers its release (in a file the program links anyway). Returns true, for a namespace-scope
// constant; a second registration of the same function is ignored.
bool RegisterStoreListRelease(void (*release)());
