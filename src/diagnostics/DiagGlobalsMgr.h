#pragma once
// The diagnostic globals: the state that the diagnostic services share with the device link. A program-wide
// singleton reached through GetInstance; members are plain data.
#include <cstdint>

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
};
