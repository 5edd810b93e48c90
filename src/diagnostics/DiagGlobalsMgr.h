#pragma once
// The diagnostic globals: the state that the diagnostic services share with the device link, the application, the
// main frame and monitoring control. A program-wide singleton reached through GetInstance; members are plain data.
// A few members are known under two names in the program (the names that different callers use); the second name
// is a reference to the first, so both always agree.
#include <QString>
#include <QStringList>

#include <cstdint>

class CTstrPrst;
class CDiagRequestList;
class CCanDiagServs;
struct DiagRequestNode;
// GMLAN services
class CClearDiagInfo;
class CInitDiagOprn;
class CReadFailRecDt;
class CReadDtById;
class CRetNormMode;
class CReadDataByParameterIdentifier;
class CReadMemByAddr;
class CDefinePIDByAddress;
class CSecurityAccess;
class CDisNormComm;
class CDynDefineMsg;
class CRqstDownLd;
class CTransDt;
class CWrtDtById;
class CRprtPgmSt;
class CPrgmingMode;
class CReadDiagInfo;
class CReadDtByPktId;
class CDeviceCtrl;
// OBD modes
class CISODiagSID1;
class CISODiagSID2;
class CISODiagSID3;
class CISODiagSID4;
class CISODiagSID6;
class CISODiagSID7;
class CISODiagSID8;
class CISODiagSID9;
class CISODiagSID0A;
class CJ1850DiagSID5;
// ISO 14229 services
class CISOClearDiagInfo;
class CISODiagSID10;
class CISODiagSID11;
class CISODiagSID22;
class CISODiagSID23;
class CISODiagSID24;
class CISODiagSID27;
class CISODiagSID28;
class CISODiagSID2A;
class CISODiagSID2E;
class CISODiagSID84;
class CISODiagSID85;
class CISODiagSID86;
class CISODiagSID87;
class CISODiagSID3E;
class CISODiagSID83;
class CISODiagSID37;
class CISODiagSID31;
class CISODiagSID36;
class CISODiagSID3D;
class CISODiagSID34;
class CISODiagSID35;
class CISODiagSID2C;
class CISODiagSID19;
class CISODiagSID2F;

// A pending GMLAN tester-present entry: one per channel started.
struct TesterPresentEntry {
    uint32_t nMessageId = 0;
    uint32_t nInterval = 0;      // ms
    uint32_t nDeviceChannel = 0; // device channel number of the logical channel
    TesterPresentEntry *pNext = nullptr;
};

// Sends the ISO 14229 TesterPresent request of a logical channel; the ISO 14229 TesterPresent service
// implements it.
class IIsoTesterPresent {
public:
    virtual ~IIsoTesterPresent() = default;
    virtual void SendTesterPresent(uint32_t logicalChannel) = 0;
};

// One diagnostic address identifier of a channel's list (the identifiers the setup dialog offers per protocol).
struct DiagAddrEntry {
    uint32_t kind = 0; // 1 functional request, 2 USDT response, 3 UUDT response, 4 physical request
    QString protocol;
    QString functionalIdText;
    QString usdtIdText;
    QString name;
    QString uudtOrPhysicalIdText;
    QString idText;
    QString displayName;
    uint32_t enabled = 0;
    DiagAddrEntry *next = nullptr;
};

// The identifiers last chosen for one protocol on one channel.
struct DiagProtocolIdSet {
    QString protocol;
    uint32_t physicalId = 0;
    uint32_t functionalId = 0;
    uint32_t uudtRespId = 0;
    uint32_t usdtRespId = 0;
    DiagProtocolIdSet *next = nullptr;
};

struct DiagChannelIdNode {
    uint32_t channel = 0;
    DiagProtocolIdSet *head = nullptr;
};

// The plain data of the diagnostic globals; ResetState puts it back to these values in one assignment.
struct CDiagGlobalsData {
    static constexpr uint32_t kUsdtChannelSlots = 17;
    static constexpr uint32_t kMaxFunctionalIds = 255;
    static constexpr int kChannels = 12;

    // ---- Device link: USDT registration and the receive road
    // Non-zero while USDT is registered on the channel; written by the receive dispatcher, read by the USDT
    // registration operations of the device link.
    uint32_t m_abUsdtRegistered[kUsdtChannelSlots] = {};
    // 1 while the stop sequence of Monitoring Stop unregisters USDT on a channel (context byte 0xF7).
    uint32_t m_bUnregistering = 0;
    // Logical diagnostic channel 1 to 12: first byte of every request record, channel of tester present.
    uint8_t m_nDiagChannel = 0;
    // Logical channel 1 to 12 whose frames go to the request list.
    uint32_t m_nActiveDiagChannel = 1;
    // Functional diagnostic identifiers; [0] FunctAddr and [1] TstrPrstAddr as the services load them.
    uint32_t m_anFunctionalIds[kMaxFunctionalIds] = {};
    uint32_t m_nFunctionalIdCount = 2;
    // The filtered identifier list of the hot keys' and the launch sequence's USDT registration.
    uint32_t m_anUsdtRegIds[kMaxFunctionalIds] = {};
    uint32_t m_nUsdtRegIdCount = 0;
    uint32_t m_bFunctionalIdsHave7DF = 0; // one of the functional identifiers is 0x7DF
    uint32_t m_bHotKeyUsdtRegSent = 0;    // a GMLAN-mode registration was sent in this monitoring run
    uint32_t m_bHotKeysSuspended = 0;     // 1 while the Edit Manually dialog is open: hot keys are ignored
    uint32_t m_bUsdtRegWithout7DF = 0;    // the last GMLAN-mode registration left 0x7DF out
    uint32_t m_bUsdtRegWith7DF = 0;       // the last GMLAN-mode registration carried the whole list
    uint8_t m_nUsdtParam2 = 2;
    // The further words of the last ISO 14229 / OBD registration on a CAN protocol: 1, the OBD physical request
    // identifier, the USDT response identifier ("CAN - EXT": the OBD request identifier with its two low bytes
    // exchanged) and the UUDT response identifier. The device receives only block 0 of m_aIdBlock.
    uint32_t m_anIsoUsdtRegWords[4] = {};

    // ---- Protocol and addressing
    uint8_t m_nProtocolMode = 0; // 0 GMLAN, 1 ISO 14229 and OBD
    QString m_strDiagProtocol;   // "CAN - STD", "CAN - EXT", "J1850 - 3H (VPWM)", "J1850 - 3H (PWM)"
    uint32_t m_nPhyslAddr = 0x243;
    uint32_t m_nFunctAddr = 0;
    uint32_t m_nTstrPrstAddr = 0;
    uint32_t m_nRespTimeOut = 0;
    uint8_t m_nExtAddr = 0;
    uint32_t m_nFunctionalReqId = 0x7DF;
    uint32_t m_nPhysicalReqId = 0x7E0;
    uint32_t m_nObdPhysicalReqId = 0x7E0;
    QStringList m_astrPhysicalReqIds;
    uint32_t m_nRespIdTolerance = 0x7F;
    uint32_t m_nRespIdRangeFirst = 0, m_nRespIdRangeLast = 0;
    uint32_t m_nPhysRangeFirst = 0, m_nPhysRangeLast = 0;
    uint32_t m_nExpectedRespId29 = 0;
    uint32_t m_nUudtRespId = 0x543;
    uint32_t m_nUsdtRespId = 0x643;
    QString m_strExtSourceAddr, m_strExtTargetAddr;
    QString m_strUsdtIdText, m_strUudtIdText, m_strPhysicalIdText, m_strFunctionalIdText;
    uint32_t m_nDiagType = 1; // 1 legislated (OBD), 2 enhanced
    // Identifier blocks {block size, USDT request id, USDT response id, UUDT response id}: 0 and 1 the blocks of
    // the registration, 2 and 3 the GMLAN blocks and 4 and 5 the ISO blocks of the configuration file.
    uint32_t m_aIdBlock[6][4] = {{1, 0x243, 0, 0}, {8, 0x7E0, 0x7E8, 0x5E8}};
    QStringList m_aIdTextLists[8];
    // Which identifier combo of the setup dialog opened its context menu: 1 functional, 2 USDT response,
    // 3 UUDT response, 4 physical.
    uint32_t m_nContextIdCombo = 0;
    DiagAddrEntry *m_pCurAddrEntry = nullptr;
    DiagAddrEntry *m_apAddrEntries[kChannels] = {};
    DiagChannelIdNode *m_apChannelIdNodes[kChannels + 1] = {}; // by logical channel 1..12
    // The setup dialog's work list of address entries (emptied when the dialog opens).
    DiagAddrEntry *m_pSetupWorkHead = nullptr;
    DiagAddrEntry *m_pSetupWorkTail = nullptr;
    uint32_t m_nCurPhysId = 0x243, m_nCurFuncId = 0x101, m_nCurUsdtRespId = 0x643, m_nCurUudtRespId = 0x543;

    // ---- Transmit options and tester present
    // Bits 1 and 2: request padding (0 pad with 00, 1 pad with FF, 2 none); also the form of the functional
    // TesterPresent message and the first option byte of a USDT registration.
    uint8_t m_nTransmitOptions = 4;
    uint8_t m_nSavedTransmitOptions = 0;              // the copy kept in the configuration
    uint32_t m_bTesterPresentEnabled = 0;             // the global "Enable Tester Present" option
    uint32_t m_abTesterPresentOn[12] = {};            // entry n-1 for logical channel n
    uint32_t m_nTstrPrstTime = 3000;                  // ms
    CTstrPrst *m_pTstrPrst = nullptr;                 // the GMLAN TesterPresent service
    IIsoTesterPresent *m_pIsoTesterPresent = nullptr; // the ISO 14229 TesterPresent service
    TesterPresentEntry *m_pTesterPresentList = nullptr;
    TesterPresentEntry *m_pTesterPresentCursor = nullptr;
    uint32_t m_nTpSchedulerId = 0;
    uint32_t m_bTpSchedulerOn = 0;

    // ---- Change tracking and dialogs
    uint32_t m_bDiagSettingsChanged = 0; // Global Options changed diagnostic settings
    uint32_t m_bOptionsChanged = 0;
    uint32_t m_bRawEditOpen = 0; // the transmit table's "Edit Manually" dialog is open
    uint32_t m_nSelectedServiceIndex = 0;
    uint32_t m_bPrgmModeRequested = 0;
    uint32_t m_nPrgmingModeSetting = 0;
    uint32_t m_bLoadResistance = 0; // "Turn On Load Resistance" of the GMLAN programming mode service

    // ---- Launch view
    uint32_t m_bLaunchPhysical = 1;  // addressing last chosen in the launch list: 1 physical, 0 functional
    uint32_t m_bPhysicalRequest = 0; // addressing of the request being launched
    // The Physical marks of the last closed launch view (1 = "X" in column 3), by row, and whether they are to be
    // restored at the next opening.
    uint32_t m_bLaunchMarksValid = 0;
    uint32_t m_abLaunchRowMarked[34] = {};
    QString m_strLaunchText; // the protocol the setup dialog showed when it last opened
    // The widths the list is given; a configuration may keep the user's own.
    static constexpr uint32_t kLaunchColWidths[5] = {20, 30, 225, 40, 40};
    uint32_t m_anLaunchColWidths[5] = {kLaunchColWidths[0], kLaunchColWidths[1], kLaunchColWidths[2],
                                       kLaunchColWidths[3], kLaunchColWidths[4]};

    // ---- Request list and response view
    CDiagRequestList *m_pRequestList = nullptr; // owned by the service table
    uint32_t m_nMultiRespTimeout = 0;           // ms, interval of timer 2121
    uint32_t m_nNextFrameWaitMs = 0;            // ms, the wait for an answer's next consecutive frame; 0 default
    // ms, the session's timing as the ECU's last session control answer gave it: the wait for an answer (P2) and
    // for the final answer after a response pending (P2*); 0 the defaults.
    uint32_t m_nP2Ms = 0;
    uint32_t m_nP2StarMs = 0;
    uint32_t m_nRequestListWord = 0;
    QStringList m_astrRequestTexts;
    uint32_t m_bDpidMonitorActive = 0; // a GMLAN read-by-packet-identifier request waits for its answers
    uint32_t m_nDpidTargetId = 0;
    int32_t m_nDpidRowIndex = -1;
    uint32_t m_nDpidRowCount = 0;
    uint32_t m_nDpidGroupCount = 0;
    uint32_t m_nDpidGroupCountSaved = 0;
    uint32_t m_bShowSelectedRecord = 0;
    DiagRequestNode *m_pSelectedRequest = nullptr;
    QString m_strRespViewText;
    QStringList m_aszRespLines; // at most 100 rows
    int m_nRespLineLast = -1;
    uint32_t m_nRespGroupRows = 0;
    uint32_t m_anRespGroupRowCounts[50] = {};
    uint32_t m_nRespGroupIndex = 0;
    uint32_t m_bResponseSeen = 0, m_bFinalResponseSeen = 0;
    // OBD answers seen, by protocol row (0 "CAN - STD", 1 "CAN - EXT", 2 J1850), logical channel - 1 and OBD
    // mode - 1; the rows are also known by the names of their protocols (below).
    uint32_t m_abObdModeAnswered[3][12][9] = {};

    // ---- Diagnostic files
    QString m_strDiagConfigIni = QStringLiteral("VXDiagConfig.ini");
    QString m_strDiagInputIni = QStringLiteral("VXDiagInput.ini");
    QString m_strDiagErrorsIni = QStringLiteral("VXDiagErrors.ini");
    QString m_strIsoDiagConfigIni = QStringLiteral("VXISODiagConfig.ini");
    QString m_strIsoDiagConfig1Ini = QStringLiteral("VXISODiagConfig_1.ini");
    QString m_strIsoDiagInputIni = QStringLiteral("VXISODiagInput.ini");
    QString m_strIsoDiagErrorsIni = QStringLiteral("VXISODiagErrors.ini");
    QString m_strIso1850DiagInputIni = QStringLiteral("VXISO1850DiagInput.ini");
    QString m_strIso1850DiagConfigIni = QStringLiteral("VXISO1850DiagConfig.ini");

    // ---- The service objects (made by CreateDiagServiceObjects, DiagServiceTable.h)
    CCanDiagServs *m_pBaseService = nullptr;
    CClearDiagInfo *m_pClearDiagInfo = nullptr;
    CInitDiagOprn *m_pInitDiagOprn = nullptr;
    CReadFailRecDt *m_pReadFailRecDt = nullptr;
    CReadDtById *m_pReadDtById = nullptr;
    CRetNormMode *m_pRetNormMode = nullptr;
    CReadDataByParameterIdentifier *m_pReadDataByParameterIdentifier = nullptr;
    CReadMemByAddr *m_pReadMemByAddr = nullptr;
    CDefinePIDByAddress *m_pDefinePIDByAddress = nullptr;
    CSecurityAccess *m_pSecurityAccess = nullptr;
    CDisNormComm *m_pDisNormComm = nullptr;
    CDynDefineMsg *m_pDynDefineMsg = nullptr;
    CRqstDownLd *m_pRqstDownLd = nullptr;
    CTransDt *m_pTransDt = nullptr;
    CWrtDtById *m_pWrtDtById = nullptr;
    CRprtPgmSt *m_pRprtPgmSt = nullptr;
    CPrgmingMode *m_pPrgmingMode = nullptr;
    CReadDiagInfo *m_pReadDiagInfo = nullptr;
    CReadDtByPktId *m_pReadDtByPktId = nullptr;
    CDeviceCtrl *m_pDeviceCtrl = nullptr;
    CISODiagSID1 *m_pISODiagSID1 = nullptr;
    CISODiagSID2 *m_pISODiagSID2 = nullptr;
    CISODiagSID3 *m_pISODiagSID3 = nullptr;
    CISODiagSID4 *m_pISODiagSID4 = nullptr;
    CISODiagSID6 *m_pISODiagSID6 = nullptr;
    CISODiagSID7 *m_pISODiagSID7 = nullptr;
    CISODiagSID8 *m_pISODiagSID8 = nullptr;
    CISODiagSID9 *m_pISODiagSID9 = nullptr;
    CISODiagSID0A *m_pISODiagSID0A = nullptr;
    CJ1850DiagSID5 *m_pJ1850DiagSID5 = nullptr;
    CISOClearDiagInfo *m_pISOClearDiagInfo = nullptr;
    CISODiagSID10 *m_pISODiagSID10 = nullptr;
    CISODiagSID11 *m_pISODiagSID11 = nullptr;
    CISODiagSID22 *m_pISODiagSID22 = nullptr;
    CISODiagSID23 *m_pISODiagSID23 = nullptr;
    CISODiagSID24 *m_pISODiagSID24 = nullptr;
    CISODiagSID27 *m_pISODiagSID27 = nullptr;
    CISODiagSID28 *m_pISODiagSID28 = nullptr;
    CISODiagSID2A *m_pISODiagSID2A = nullptr;
    CISODiagSID2E *m_pISODiagSID2E = nullptr;
    CISODiagSID84 *m_pISODiagSID84 = nullptr;
    CISODiagSID85 *m_pISODiagSID85 = nullptr;
    CISODiagSID86 *m_pISODiagSID86 = nullptr;
    CISODiagSID87 *m_pISODiagSID87 = nullptr;
    CISODiagSID3E *m_pISODiagSID3E = nullptr;
    CISODiagSID83 *m_pISODiagSID83 = nullptr;
    CISODiagSID37 *m_pISODiagSID37 = nullptr;
    CISODiagSID31 *m_pISODiagSID31 = nullptr;
    CISODiagSID36 *m_pISODiagSID36 = nullptr;
    CISODiagSID3D *m_pISODiagSID3D = nullptr;
    CISODiagSID34 *m_pISODiagSID34 = nullptr;
    CISODiagSID35 *m_pISODiagSID35 = nullptr;
    CISODiagSID2C *m_pISODiagSID2C = nullptr;
    CISODiagSID19 *m_pISODiagSID19 = nullptr;
    CISODiagSID2F *m_pISODiagSID2F = nullptr;
};

class CDiagGlobalsMgr : public CDiagGlobalsData {
public:
    CDiagGlobalsMgr();
    ~CDiagGlobalsMgr();
    CDiagGlobalsMgr(const CDiagGlobalsMgr &) = delete;
    CDiagGlobalsMgr &operator=(const CDiagGlobalsMgr &) = delete;

    static CDiagGlobalsMgr *GetInstance();

    // Puts every member back to its start value; frees the address-id lists and the identifier sets (the
    // service objects are not owned here: see DiagServiceTable.h).
    void ResetState();

    // ---- Address-id lists of the twelve channels
    // Gives every channel whose list is empty the eight default entries.
    void BuildDefaultAddrIds();
    // Rebuilds every list from [DEFAULT_ADDR_ID] and [DEFAULT_ADDR_LIST] of the file and derives block 0.
    void LoadAddrIdLists(const QString &iniPath);
    // Writes [DEFAULT_ADDR_ID] of the file from the enabled entries.
    void SaveAddrIdLists(const QString &iniPath);
    void AddAddrIdEntry(int channelIndex, uint32_t kind, const QString &protocol, const QString &idText,
                        const QString &name);
    void AddAddrListEntry(int channelIndex, const QString &kindText, const QString &protocol, const QString &kindIdText,
                          const QString &name, const QString &idText, const QString &displayName, uint32_t enabled);
    void FreeAddrIdLists();

    // ---- Identifier sets per channel and protocol
    DiagProtocolIdSet *FindProtocolIdSet(DiagChannelIdNode *node, const QString &protocol) const;
    DiagProtocolIdSet *AppendProtocolIdSet(DiagChannelIdNode *node, const QString &protocol);
    void FreeChannelIdNodes();

    // Empties the setup dialog's work list.
    void FreeSetupWorkList();

    // Deletes every pending tester-present entry.
    void FreeAllTesterPresentEntries();

    // ---- Second names of members (see the top of this file)
    uint32_t (&m_anUsdtResponseIds)[kMaxFunctionalIds] = m_anUsdtRegIds;
    uint32_t &m_nIdComboKind = m_nContextIdCombo;
    uint32_t &m_bRestoreLaunchList = m_bLaunchMarksValid;
    uint8_t &m_nTstrPrstPadding = m_nTransmitOptions;
    uint8_t &m_nGlobalPadding = m_nSavedTransmitOptions;
    uint32_t &m_bEnableTesterPresent = m_bTesterPresentEnabled;
    uint32_t &m_bEchoSeqWrapped = m_bResponseSeen;     // an echoed consecutive frame 0x2F was filed
    uint32_t &m_bRespSeqWrapped = m_bFinalResponseSeen; // a received consecutive frame 0x2F was filed
    uint32_t (&m_abObdPidsSeenCan11)[12][9] = m_abObdModeAnswered[0];
    uint32_t (&m_abObdPidsSeenCan29)[12][9] = m_abObdModeAnswered[1];
    uint32_t (&m_abObdPidsSeenJ1850)[12][9] = m_abObdModeAnswered[2];
};

// The path of a diagnostic file given by its bare name: next to the application settings file (the folder that
// stands for the Windows directory).
QString DiagIniPath(const QString &fileName);
