#pragma once
// The groups of the program data store (COzmGlobalsMgr). Each group is a plain record of public fields whose
// defaults are the store's start values; channel arrays have twelve entries, entry 0 for logical channel 1.
#include "framework/TriggerRecord.h"
#include "platform/Colour.h"

#include <QFile>
#include <QString>

#include <cstdint>

class TftFrameNode;
struct AssocFrameHeader;

using platform::ColorRef;

constexpr int kChannelCount = 12;

// Colouring of changing data bytes in the in-place monitor.
struct DataViewSettings {
    uint32_t nSlow = 10;
    uint32_t nMedium = 500;
    uint32_t nFast = 200;
    uint32_t nUpperRange = 236;
    uint32_t nMiddleUpperRange = 127;
    uint32_t nMiddleLowerRange = 26;
    uint32_t nLowerRange = 25;
    ColorRef crSlow = 0xA9A9A9;
    ColorRef crMedium = 0x008080;
    ColorRef crFast = 0xEE687B;
    ColorRef crUpperRange = 0x507FFF;
    ColorRef crMiddleUpperRange = 0xEEEEAF;
    ColorRef crMiddleLowerRange = 0x008080;
    ColorRef crLowerRange = 0xDDA0DD;
    uint8_t bDataViewMode = 0;
    uint32_t bRespPickerFromInPlace = 0;
};

// Settings of the multiple-trigger configuration and the progress of a triggered capture.
struct TriggerSettings {
    uint32_t nPostTriggerVal = 50; // percent of the capacity after a trigger
    uint32_t nPreTriggerVal = 50;  // percent before
    uint32_t nTriggerType = 0;
    uint32_t nTriggerSequence = 0; // 0 Strict Order, 1 Any Order, 2 Any Trigger
    uint32_t abSendCmdData[32] = {};
    uint32_t nCommandNo = 0;
    uint32_t nSendCmdChnlNo = 0;
    uint32_t nSendCmdDataLength = 0;
    uint32_t bSendCommand = 0;
    uint32_t nTriggerState = 0;
    uint32_t nConfiguredTriggerCount = 0;
    uint32_t nCommandIndex = 0;
    uint32_t bCommandInitialize = 0;
    uint32_t bTriggerOccurred = 0;
    uint32_t nTriggerStopIndex = 0; // write index at which a triggered capture stops
};

// Per-channel hardware settings of the twelve logical channels. The constructor of the store and
// COzmGlobalsMgr::ResetChannelDefaults set the per-channel values.
struct ChannelHwConfig {
    uint32_t nDbConversionState = 0;
    uint32_t abBtrHexBase[kChannelCount] = {};
    uint32_t nChannelPresentMask = 0;       // bit n: logical channel n+1 is present on the device
    uint8_t abCardType[kChannelCount] = {}; // card type code; high nibble 0xB marks a LIN card
    QString astrDeviceInfo[4];
    uint8_t abChannelMap[kChannelCount] = {}; // 1-based channel-table position of each logical channel, 0 none
    uint32_t abLoadResistance[kChannelCount] = {};
    uint8_t abDeviceToLogical[16] = {};   // by device channel number: 0-based logical index
    double adBitRate[kChannelCount] = {}; // kbit/s, shown with "%.3f"
    uint32_t abBtr0_82527[kChannelCount] = {};
    uint32_t abBtr1_82527[kChannelCount] = {};
    uint32_t abBtr0_82527Sw[kChannelCount] = {};
    uint32_t abBtr1_82527Sw[kChannelCount] = {};
    double adBitRateDw[kChannelCount] = {};
    uint8_t abCanOpCtrlReg[kChannelCount] = {};
    uint32_t abCanIntTrsci[kChannelCount] = {};
    uint8_t abCanErrRepLev[kChannelCount] = {};
    uint32_t bCanAdvancedOption = 1;
    uint32_t abBtr0_Sja[kChannelCount] = {};
    uint32_t abBtr1_Sja[kChannelCount] = {};
    uint32_t abBtr0_SjaSw[kChannelCount] = {};
    uint32_t abBtr1_SjaSw[kChannelCount] = {};
    uint32_t abBtr0_NewDw[kChannelCount] = {};
    uint32_t abBtr1_NewDw[kChannelCount] = {};
    uint32_t abBtr0_NewSw[kChannelCount] = {};
    uint32_t abBtr1_NewSw[kChannelCount] = {};
    double adBitRateNewDw[kChannelCount] = {};
    double adBitRateSw[kChannelCount] = {};
    uint8_t abSjaOpCtrlReg[kChannelCount] = {};
    uint8_t abSjaErrRepLev[kChannelCount] = {};
    uint8_t abSjaMode[kChannelCount] = {};
    uint32_t abSjaIntTrsci[kChannelCount] = {};
    uint32_t abSjaTrm[kChannelCount] = {};
    uint32_t abBtr0_SjaFt[kChannelCount] = {};
    uint32_t abBtr1_SjaFt[kChannelCount] = {};
    uint32_t abBtr0_NewFt[kChannelCount] = {};
    uint32_t abBtr1_NewFt[kChannelCount] = {};
    double adBitRateFt[kChannelCount] = {};
    double adHbccBusRate[kChannelCount] = {};
    uint32_t abHbccBusRateIndex[kChannelCount] = {}; // 0 "10.4(Kbps)", 1 "20.8(Kbps)", 2 "41.6(Kbps)", 3 "83.2(Kbps)"
    uint32_t abHbccNodeId[kChannelCount] = {};
    uint32_t abHbccMode[kChannelCount] = {};
    uint32_t aanHbccFunctionalId[kChannelCount][16] = {};
    uint32_t abHbccFuncIdCnt[kChannelCount] = {};
    uint32_t aanHbccFunctionalReadId[kChannelCount][16] = {};
    uint32_t aanHbccFunctionalReadData[kChannelCount][16] = {};
    uint32_t abHbccFuncReadIdCnt[kChannelCount] = {};
    uint32_t abDlcBusRateIndex[kChannelCount] = {}; // 0 "10.4 kbps", 1 "41.6 kbps"
    double adDlcBusRate[kChannelCount] = {};
    uint32_t abDcxBusRateIndex[kChannelCount] = {};
    double adDcxBusRate[kChannelCount] = {};
    uint32_t abIfrConfigured[kChannelCount] = {};
    uint16_t awIfrFilterDataLength[kChannelCount] = {};
    uint16_t awIfrFilterMaskLength[kChannelCount] = {};
    uint16_t awIfrDataLength[kChannelCount] = {};
    uint16_t awNormalisationBit[kChannelCount] = {};
    uint16_t awMessageLength[kChannelCount] = {};
    uint8_t aabIfrFilterData[kChannelCount][10] = {};
    uint8_t aabIfrFilterMask[kChannelCount][10] = {};
    uint8_t aabIfrData[kChannelCount][10] = {};
    uint32_t abBtr0_Lin[kChannelCount] = {};
    uint32_t abBtr1_Lin[kChannelCount] = {};
    double adLinBitRate[kChannelCount] = {};
    uint32_t anLinBaud[kChannelCount] = {};
    uint8_t abLinMode[kChannelCount] = {}; // "Normal" or "Emulation"
};

// The device's IPv4 address (most significant part first) and TCP port.
struct DeviceAddress {
    uint32_t nIp1 = 192;
    uint32_t nIp2 = 168;
    uint32_t nIp3 = 1;
    uint32_t nIp4 = 1;
    uint32_t nPort = 7000;
};

struct FrameBufferSettings {
    uint32_t bBufferWrapped = 0; // wrapped round at least once since it was cleared
    uint32_t bBufferEndReached = 0;
    uint32_t bBufferFull = 0;   // end reached, wrap not yet recorded
    uint32_t nCapacity = 65000; // records per frame store
};

// A user layout of identifier fields: start bit (just above the field's top bit), length, name, value mask.
struct IdFieldLayout {
    uint32_t nFieldCount = 0;
    uint32_t anStartBit[4] = {};
    uint32_t anLength[4] = {};
    QString astrName[4];
    uint32_t nType = 0; // 1 hexadecimal, 0 decimal display
    uint32_t anMask[4] = {};
};

struct J1850IdLayout {
    uint32_t nFieldCount = 0;
    QString astrName[3];
    uint32_t nType = 0;
};

struct BdlcCardCodes {
    uint32_t nType = 0;
    uint32_t nSubType1 = 0;
    uint32_t nSubType2 = 0;
    uint32_t nCardCode1 = 0; // (Type x 16) OR SubType1
    uint32_t nCardCode2 = 0; // (Type x 16) OR SubType2
};

// Walking positions over the transmit frame table list and the associated-frame lists; the store never
// looks into the nodes.
struct TransmitState {
    TftFrameNode *pTftCurrent = nullptr;
    TftFrameNode *pTftScan = nullptr;
    TftFrameNode *pTftHead = nullptr;
    TftFrameNode *pHotKeyCursor = nullptr;
    TftFrameNode *pTftCursor = nullptr;
    TftFrameNode *pStartCopyHead = nullptr;
    TftFrameNode *pAssocEntry = nullptr;
    AssocFrameHeader *apAssocFrameHead[kChannelCount] = {};
    AssocFrameHeader *apAssocFrameCursor[kChannelCount] = {};
};

struct SignalLogSettings {
    QString strFileName;
    uint32_t bEnable = 0;
    uint32_t bOpen = 0;
    QFile file;
};

// The four signal graphs (index 0 to 3), five curves each: what a graph's window keeps while it is closed and
// the configuration file carries, the rows waiting for each graph's next sampling step, and the point limit.
struct SignalGraphSettings {
    // The visible range each graph's window had when it closed: time (seconds) and value.
    double m_adGraphXMin[4] = {0.0, 0.0, 0.0, 0.0};
    double m_adGraphXMax[4] = {12.0, 12.0, 12.0, 12.0};
    double m_adGraphYMin[4] = {0.0, 0.0, 0.0, 0.0};
    double m_adGraphYMax[4] = {50.0, 50.0, 50.0, 50.0};
    // Colour and visibility of the curve at position 0..4, whatever signal sits there.
    ColorRef m_aclrGraphCurve[4][5] = {{0x0000FF, 0x000000, 0xFF0000, 0x800080, 0xFFFF00},
                                       {0x0000FF, 0x000000, 0xFF0000, 0x800080, 0xFFFF00},
                                       {0x0000FF, 0x000000, 0xFF0000, 0x800080, 0xFFFF00},
                                       {0x0000FF, 0x000000, 0xFF0000, 0x800080, 0xFFFF00}};
    uint32_t m_abGraphCurveVisible[4][5] = {{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}};
    uint32_t m_anGraphFrameParts[4] = {1, 1, 1, 1}; // frame parts the graph control shows
    uint32_t m_anGraphViewState[4] = {};            // the control's view state; bit 0 auto scale ("SignalGraphFlags")
    // 1 when a new frame of signal-monitor row i waits for graph k's next 50 ms step.
    uint32_t m_abGraphRowPending[4][50] = {};
    // Points a curve may reach (it keeps one fewer); [SIGNAL_GRAPH] SignalGraphPoints at each Monitoring Start.
    uint32_t m_nSignalGraphPoints = 10000;
};

// A saved window placement: the fields of the record the configuration files carry.
struct SavedPlacement {
    uint32_t nLength = 0;
    uint32_t nFlags = 0;
    uint32_t nShowCmd = 0; // 1 normal
    int32_t nMinX = 0, nMinY = 0;
    int32_t nMaxX = 0, nMaxY = 0;
    int32_t nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
};

struct SavedFramePlacements {
    SavedPlacement wpStatisticsGraph{44, 0, 1, 0, 0, -1, -1, 220, 248, 800, 600};
    uint32_t bStatisticsGraphOpened = 0;
    uint32_t bLinInfoViewOpened = 0;
    SavedPlacement wpChildFrame{};
    uint32_t bDiagnosticViewOpened = 0;
    SavedPlacement wpDiagnosticView{44, 0, 1, 0, 0, -1, -1, 62, 36, 769, 425};
};

struct StatisticsGraphSettings {
    double dYMax = 6.0;
    double dYMin = -2.0;
    uint32_t anGraphWord[3] = {0, 1, 1};
    double dXOrigin = 0.0;
    double dXRange = 40.0;
    double dYOrigin = 0.0;
    double dYRange = 100.0;
    ColorRef acrColor[kChannelCount] = {0x0000FF, 0x000000, 0xFF0000, 0x800080, 0xFFFF00, 0x42F780,
                                        0xFF00FF, 0x00FFFF, 0x505000, 0x000050, 0x500000, 0x005000};
    uint32_t abVisible[kChannelCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
};

// Six configuration-changed flags, each set by one feature when the user changes its settings.
class CSixWordBlock {
public:
    uint32_t bStatisticsLog = 0;
    uint32_t bSignalGraph = 0;
    uint32_t bMultipleTrigger = 0;
    uint32_t bDatabases = 0;
    uint32_t bGlobalOptions = 0;
    uint32_t bSpare = 0;

    void Clear() { bStatisticsLog = bSignalGraph = bMultipleTrigger = bDatabases = bGlobalOptions = bSpare = 0; }
    bool IsAnySet() const
    {
        return (bStatisticsLog | bSignalGraph | bMultipleTrigger | bDatabases | bGlobalOptions | bSpare) != 0;
    }
};

struct DbImportNames {
    uint8_t bImportFlag = 0;
    uint32_t nImportState = 0;
    QString strImportFile;
    QString strErrorLogName;
    uint32_t nCounter1 = 0;
    uint32_t nCounter2 = 0;
    QString strText;
    uint32_t nValue = 0;
    QString strUcsScriptName; // the User Configured Scheduler script
    uint32_t nUcsValue = 0;
};

struct LoginState {
    uint8_t nClientId = 0;   // carried in every message header to the device
    uint8_t bConfigured = 0; // the configuration response has been stored
    uint8_t bChannelTableValid = 0;
    uint8_t abCanFdFlag[kChannelCount] = {};
};

// One in-place monitor row as the in-place monitor uses it.
struct InPlaceTxRow {
    uint32_t anWord[5] = {};
    uint8_t aabData[2][72] = {};
    uint32_t nLastWord = 0;
};
