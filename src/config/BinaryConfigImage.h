#pragma once
// The plain image of an older binary configuration file (".tvl"): every value the file's version carries, read
// in full before anything of the working configuration changes. Counts and indexes from the file are kept
// within the program's tables: records beyond a table are read (the stream stays in step) and dropped.
#include "framework/TriggerRecord.h"
#include "framework/OzmGlobalsTypes.h"
#include "app/SignalMonitorRows.h"
#include "signals/SignalStore.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace binary_config {

inline constexpr int kChannels = 12;
inline constexpr int kGraphs = 4;
inline constexpr int kGraphSlots = 5;
inline constexpr int kSignalRows = 50;
inline constexpr int kNodeRecords = 16;
inline constexpr int kNodeChannels = 12;
inline constexpr int kTriggers = 10;

// The blocks of the main body, present by version.
struct DatabaseBlock {
    int32_t abAssociated[kChannels] = {};
    QString astrPaths[kChannels];
};

struct LoggingBlock {
    int32_t bSignalLog = 0;
    QString strSignalLogFile;
    int32_t nUpdateInterval = 0;
    int32_t bStatisticsLog = 0;
    QString strStatisticsFile;
    int32_t anFrameColours[8] = {}; // in file order: NormalRx, NormalTx, RemReqtTx, RemReqtRx, TriggerRx, ...
    int32_t bErrorReporting = 0;
    int32_t bJ1850HighSpeed4X = 0;
    int32_t nTesterPresentMs = 0;
    int32_t bTesterPresent = 0;
    uint8_t nPadding = 0;
    QString strDefaultFolder;
};

struct TriggerBlock {
    int32_t nPostTrigger = 0, nPreTrigger = 0, nTriggerType = 0, nTriggerSequence = 0, nCommandIndex = 0;
    int32_t anRunWords[7] = {}; // trigger run state the XML file does not carry
    int32_t nCommandNo = 0, nCommandChannel = 0, nCommandDataLength = 0, bSendCommand = 0;
    int32_t bTriggeredStorage = 0, bCommandInitialize = 0, nConfiguredTriggerCount = 0;
    int32_t anCommandData[32] = {};
    TriggerRecord aTriggers[kTriggers];
};

struct GraphSlot {
    QString strSignalName;
    int32_t nChannelNo = 0;
    int32_t nProtocolNo = 0;
};

struct SignalGraph {
    int32_t bOpened = 0;
    int32_t bConfigured = 0;
    int32_t acrColours[kGraphSlots] = {};
    int32_t abVisible[kGraphSlots] = {};
    int32_t nFlags = 0;
    bool bHasPlacement = false; // opened or configured: placement and signals follow
    SavedPlacement placement;
    int32_t nSignalCount = 0;        // as the file says, cut to the five slots
    std::vector<GraphSlot> aSignals; // the signals kept, at most five
};

struct GraphBlock {
    SignalGraph aGraphs[kGraphs];
    int32_t bStatisticsGraphOpen = 0;
    int32_t acrStatisticsColours[kChannels] = {};
    int32_t abStatisticsVisible[kChannels] = {};
    SavedPlacement statisticsPlacement;
    int32_t bDiagnosticViewOpen = 0;
    SavedPlacement diagnosticPlacement;
};

struct ChannelTiming {
    int32_t anBtr[16] = {}; // fields 1 to 16 in table order; a group the version lacks stays absent
    bool bHasSw = false;    // fields 9 to 12
    bool bHasFt = false;    // fields 13 to 16
    int32_t nHbccRateIndex = 0, nDlcRate = 0, nDcxRate = 0, nLinBaud = 0, nLinBtr0 = 0, nLinBtr1 = 0;
    double dBitRate = 0.0;
    QString strModuleName;
};

struct ChannelController {
    uint8_t nCanOutputControl = 0;
    int32_t nCanTransceiver = 0;
    int32_t bJ1939 = 0;
    bool bHasErrorLevel = false; // fields 4 and 5
    uint8_t nCanErrorLevel = 0;
    int32_t bLoadResistance = 0;
    uint8_t nSjaOutputControl = 0;
    int32_t nSjaTransceiver = 0;
    uint8_t nSjaErrorLevel = 0;
    int32_t nTermination = 0;
    uint8_t nSjaMode = 0;
    int32_t nHbccNodeId = 0, nHbccNodeMode = 0, nHbccFuncIdCount = 0, nHbccFuncReadCount = 0;
    int32_t anHbccFuncIds[16] = {}, anHbccFuncReadIds[16] = {}, anHbccFuncReadData[16] = {};
    int32_t nDlcHeader = 0, nDcxHeader = 0;
    uint8_t nLinNodeMode = 0;
    uint16_t nIfrFilterDataLen = 0, nIfrFilterMaskLen = 0, nIfrDataLen = 0, nNormalisationBit = 0, nMessageLen = 0;
    uint8_t anIfrFilterData[10] = {}, anIfrFilterMask[10] = {}, anIfrData[10] = {};
};

struct HardwareBlock {
    ChannelTiming aTiming[kChannels];
    ChannelController aController[kChannels];
    int32_t nPresentMask = 0;
    int32_t nJ1939Mask = 0;
    uint8_t anCardType[kChannels] = {};
    uint8_t anChannelMap[kChannels] = {};
    uint8_t anDeviceToLogical[16] = {};
    int32_t abIfrConfigured[kChannels] = {};
};

// One saved channel dialog record: seven words, the bus rate and the dialog word (40 bytes).
struct ChannelDialogRecord {
    int32_t anWords[7] = {}; // BTR0, BTR1, SEG1, SEG2, BRP, SJW, SAMP
    double dRate = 0.0;
    int32_t nDialogWord = 0;
};

struct DeviceBlock {
    QString strCurrentDatabase;         // read and dropped
    int32_t anAddress[5] = {};          // IP1 to IP4, port
    int32_t abSelected[kChannels] = {}; // file order: CH#3, CH#2, CH#1, CH#4 to CH#12
    bool bHasNames = false;
    QString astrNames[kChannels];
    int32_t bProgramBlockDownloaded = 0;
    ChannelDialogRecord aDialog[kChannels];           // file order as the selection
    int32_t aanStatisticsControls[kChannels][9] = {}; // word 9 first in the file, stored in word order here
};

struct TrigBit {
    int16_t nState = 0;
    int32_t nValue = 0;
};

struct FrameTriggerImage {
    int32_t bConfirmed = 0, bDataBitMode = 0, nModeWord2 = 0, nModeWord3 = 0;
    QString strChannel; // as the file holds it: "1" to "12"
    QString strText1, strText2;
    bool bHasDataBits = false;
    TrigBit aDataBits[64];
    TrigBit aIdBits[29];
    int32_t nPatternCount = 0;
    bool bHasPatterns = false;
    int32_t anPatternWords[16] = {};
    QStringList astrPatternTexts;
};

struct TriggerDialogBlock {
    int32_t anWords[32] = {};
    int32_t anSettings[8] = {};
    int32_t bConfirmed = 0;
    QString astrTexts[3];
    int32_t bTriggeredStorageActive = 0;
    int32_t anCommandCodes[4] = {};
};

struct InPlaceFrameRow {
    int32_t nFlags = 0, nFrameId = 0, nChannel = 0;
};
struct InPlaceMainRow {
    int16_t nProtocol = 0;
    int32_t nFrameId = 0, nChannel = 0;
};

struct FeatureBlock {
    int32_t bFilterSaved = 0;
    QString strFilterFile;
    FrameTriggerImage frameTrigger;
    int32_t bTftSaved = 0;
    QString strTftFile;
    bool bHasTriggerDialog = false;
    TriggerDialogBlock triggerDialog;
    QString strCapturedMode, strFillOnce, strContinuous, strTriggered;
    QString astrTriggerDialogTexts[2];
    int32_t nBufferSizeK = 0;
    int32_t bBufferConfigured = 0;
    int32_t nLanguage = 0;
    QStringList astrResponderTexts; // converted: "LIN"/"LIN2" renamed, "0" inserted for the older lines
    int32_t bFilterSaved2 = 0;
    QString strFilterFile2;
    QString strProgramBlockFile;
    int32_t bScrollAbsolute = 0, bScrollRelative = 0, bTimeAbsolute = 0, bTimeRelative = 0;
    int32_t bFiltering = 0, bResponderOn = 0, bResponderFramesConfigured = 0;
    int32_t bBufferClear = 0, bPromptToSave = 0;
    QString strSpare;
    int32_t nTriggerDialogWord = 0;
    bool bNewerInPlace = false; // the newer in-place form (from "ver3.0")
    int nInPlaceRows = 0;       // R of the newer form
    std::vector<InPlaceFrameRow> aInPlaceFrames;
    std::vector<InPlaceMainRow> aInPlaceMain;
    QStringList astrInPlaceCells; // converted as the responder texts
    int32_t bGrid = 0;
    int32_t bDiagChanged = 0;
    QString strDiagFile;
    bool bHasScheduler = false;
    int32_t bScheduler = 0;
    QString strSchedulerFile;
    bool bHasIo = false;
    QString strIoInterval;
    int32_t bDig1 = 0, bDig2 = 0, bIoCard = 0;
};

struct SingleEmulNode {
    int32_t bOnDevice = 0;
    QString strIpAddress;
    int32_t nWord = 0;
    std::vector<int32_t> anChannels;
};

struct EmulNode {
    int32_t bOnDevice = 0;
    QString strIpAddress;
    int32_t nWord = 0;
    QString strNodeName;
    std::vector<int32_t> anChannels;
    QString strSelectedChannel;
};

struct LinChannel {
    QString strBusRate, strLdfFile, strSchedule;
    int32_t nMonitorMode = 0;
    int32_t nMasterChannel = -1;
    QStringList astrNodeNames;
    int32_t nNodeRecordCount = 0; // as the file says (above 16 reads as 0)
    int32_t anNodeChannelCounts[kNodeRecords] = {};
    std::vector<EmulNode> aNodes;
};

// The signal lists of a channel: database records (converted later, on apply) and user-defined records.
struct SignalLists {
    bool abHasDbList[kChannels] = {}; // false: the file said 0 records, the channel has no list
    std::vector<DbSignalRecord> aDb[kChannels];
    std::vector<ManualSignalRecord> aManual[kChannels];
};

struct LinBlock {
    bool bHasSingle = false; // from "ver3.6.2"
    QString strBusRate, strLdfFile, strSchedule;
    int32_t bConfigured = 0;
    QString strEmulationNumber;
    int32_t nEmulationChannel = -1;
    QStringList astrSingleNodes;
    int32_t anSingleNodeChannelCounts[kNodeRecords] = {};
    std::vector<SingleEmulNode> aSingleNodes;
    int32_t bSignalsWithMonitorClosed = 0;
    QStringList astrSavedRowCells;
    bool bHasSignalLists = false;
    bool bHasManualLists = false;
    SignalLists lists;
    bool bHasIoCombination = false;
    int32_t bIoCombination = 0;
    bool bHasChannels = false; // from "ver3.6.8"
    LinChannel aChannels[kChannels];
    int32_t bLinViewOpen = 0;
    SavedPlacement linViewPlacement;
    bool bHasDataView = false; // "ver3.6.9"
    DataViewSettings dataView;
};

// One view section after the main body.
struct ViewSection {
    int nKind = 0;
    int32_t nMinimizedMask = 0;
    QString strPlacement;
    int32_t bMinimized = 0, bMaximized = 0, nReserved = 0;
    QString strDocName;
    int32_t nLanguage = 0;
    bool bHasWidths = false;
    std::vector<int32_t> anWidths; // the table's entries; the older form ends with the 0 entries
    // SignalView
    bool bNewestRows = false;
    int32_t nRowCount = 0;
    QStringList astrRows; // five cells a row, converted
    bool bNewestLists = false;
    bool bRenameOlderNames = false; // the two newest versions' sections still carry signals under older names
    SignalLists lists;
    std::vector<std::array<int32_t, 5>> aRowMatch;
    std::vector<std::array<int32_t, 3>> aRowInfo;
    QStringList astrParamIds;
    // TransmitView
    int32_t bTftSaved = 0;
    QString strTftFile;
};

struct Image {
    QString strVersion;
    int nVersion = -1; // position in the version list
    bool bHasV30 = false;
    DatabaseBlock database;
    LoggingBlock logging;
    TriggerBlock triggers;
    GraphBlock graphs;
    HardwareBlock hardware;
    DeviceBlock device;
    FeatureBlock features;
    LinBlock lin;
    std::vector<ViewSection> aSections;
};

} // namespace binary_config
