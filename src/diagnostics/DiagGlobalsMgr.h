#pragma once
// The diagnostic globals: the state that the diagnostic services share with the device link. A program-wide
// singleton reached through GetInstance; members are plain data.
#include <cstdint>

class CTstrPrst;
class CDiagRequestList;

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

class CDiagGlobalsMgr {
public:
    // Slots of the USDT-registered flags: one per device channel number 0 to 16.
    static constexpr uint32_t kUsdtChannelSlots = 17;

    static CDiagGlobalsMgr *GetInstance();

    // Puts every member back to its start value.
    void ResetState();

    // Non-zero while USDT is registered on the channel; written by the receive dispatcher, read by the USDT
    // registration operations of the device link.
    uint32_t m_abUsdtRegistered[kUsdtChannelSlots] = {};
    // 1 while the stop sequence of Monitoring Stop unregisters USDT on a channel.
    uint32_t m_bUnregistering = 0;
    // Logical diagnostic channel 1 to 12.
    uint8_t m_nDiagChannel = 0;

    // ---- Tester present
    uint8_t m_nProtocolMode = 0;           // 0 GMLAN, 1 ISO 14229 and OBD
    uint32_t m_abTesterPresentOn[12] = {}; // entry n-1 for logical channel n
    uint32_t m_nTstrPrstTime = 3000;       // ms
    uint8_t m_nTstrPrstPadding = 4;        // 4, 2 or 0: form of the functional TesterPresent message
    CTstrPrst *m_pTstrPrst = nullptr;      // the GMLAN TesterPresent service
    IIsoTesterPresent *m_pIsoTesterPresent = nullptr; // the ISO 14229 TesterPresent service
    TesterPresentEntry *m_pTesterPresentList = nullptr;
    TesterPresentEntry *m_pTesterPresentCursor = nullptr;
    uint32_t m_nTpSchedulerId = 0;
    uint32_t m_bTpSchedulerOn = 0;
    // ---- Request list of the receive road
    uint32_t m_nActiveDiagChannel = 0;      // logical channel 1 to 12 whose frames go to the request list
    uint32_t m_anFunctionalIds[16] = {};    // functional diagnostic identifiers; the first two are tested
    uint32_t m_nFunctionalIdCount = 0;
    uint32_t m_bDpidMonitorActive = 0;      // a GMLAN read-by-packet-identifier request waits for its answers
    CDiagRequestList *m_pRequestList = nullptr; // not owned

    // Deletes every pending tester-present entry.
    void FreeAllTesterPresentEntries();
};
