// CVXKorvane: data frames, USDT messages and USDT registration.
#include "device/VXKorvane.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/StatusViewSink.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"

// What the services take as the longest USDT message is what the transmit area holds behind the two headers.
static_assert(kUsdtMaxData11Bit == kor::kMaxBody - kor::kDataHeaderSize - 2);
static_assert(kUsdtMaxData29Bit == kor::kMaxBody - kor::kDataHeaderSize - 4);

uint32_t CVXKorvane::DeviceChannelOfLogical(uint32_t logicalChannel) const
{
    if (logicalChannel < 1 || logicalChannel > kor::kMaxChannels)
        return 0;
    return COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[logicalChannel - 1];
}

uint32_t CVXKorvane::TransmitMessage(uint32_t logicalChannel, uint32_t identifier, uint8_t *data, uint32_t length,
                                     uint32_t flags)
{
    if (!m_bConnected)
        return VX_NOT_CONNECTED;
    if (length > 0 && !data)
        return VX_NULL_POINTER;
    if (length > kor::kMaxDataBytes)
        return VX_BAD_ARGUMENT;
    const uint32_t deviceChannel = DeviceChannelOfLogical(logicalChannel);
    if (deviceChannel == 0)
        return VX_NULL_POINTER;

    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    const uint32_t index = logicalChannel - 1;
    const bool linCard = (g->m_ChannelHwConfig.abCardType[index] & 0xF0) == 0xB0;
    if (linCard && TheApp().m_aLinEmulation[index].EmulationConfigured) {
        if (g_bLinEditTransmit != 1) {
            CViewMgr *views = CViewMgr::GetInstance();
            if (views->m_bStatusViewOpen && views->m_pStatusView) {
                views->m_pStatusView->AppendInfoLine(
                    QStringLiteral("%1 LIN frame transmit blocked from TFT - Use LIN Emulation View to Update "
                                   "Data or Send ID.")
                        .arg(g_astrChannelNames[index]));
            }
            return VX_OK;
        }
        g_bLinEditTransmit = 0;
    }
    uint32_t n = 0;
    const uint32_t built = BuildDataMessage(uint8_t(deviceChannel), identifier, data, length, flags, &n);
    if (built != VX_OK)
        return built;
    return SendBytes(m_abTransmit, n) == VX_OK ? VX_OK : VX_SOCKET_ERROR;
}

uint32_t CVXKorvane::BuildDataMessage(uint8_t deviceChannel, uint32_t identifier, const uint8_t *data, uint32_t length,
                                      uint32_t flags, uint32_t *messageLength)
{
    if (deviceChannel == 0)
        return VX_CHANNEL_NOT_MAPPED;
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    if (!g->m_LoginState.bChannelTableValid)
        return VX_CHANNEL_NOT_MAPPED;
    // The descriptor of a logical channel whose map entry names this device channel.
    const KorChannelDescriptor *descriptor = nullptr;
    for (uint32_t i = 0; i < kor::kMaxChannels && !descriptor; ++i) {
        const uint32_t position = g->m_ChannelHwConfig.abChannelMap[i];
        if (position == 0 || position > kor::kChannelTableSlots)
            continue;
        if (g->m_aChannelTable[position - 1].DeviceChannelNumber() == deviceChannel)
            descriptor = &g->m_aChannelTable[position - 1];
    }
    if (!descriptor)
        return VX_CHANNEL_NOT_MAPPED;
    kor::DataMessageArgs args;
    args.nClientId = ClientId();
    args.nDestination = kor::AddrCard;
    args.nDeviceChannel = deviceChannel;
    args.nBusType = descriptor->BusType();
    args.nIdentifier = identifier;
    args.pData = data;
    args.nLength = length;
    args.nFlags = flags;
    const uint32_t n = kor::BuildDataMessage(m_abTransmit, args);
    if (n == 0)
        return VX_BAD_ARGUMENT; // would not fit the transmit area
    if (messageLength)
        *messageLength = n;
    return VX_OK;
}

uint32_t CVXKorvane::TransmitUsdtMessage(uint32_t logicalChannel, uint32_t identifier, uint8_t *data, uint32_t length,
                                         uint32_t extended)
{
    if (!m_bConnected)
        return VX_NOT_CONNECTED;
    if (length > 0 && !data)
        return VX_NULL_POINTER;
    if (length > kor::kMaxUsdtData)
        return VX_BAD_ARGUMENT;
    if (logicalChannel < 1 || logicalChannel > kor::kMaxChannels)
        return VX_NULL_POINTER;
    kor::DataMessageArgs args;
    args.nClientId = ClientId();
    args.nDestination = kor::SD_USDT;
    args.nDeviceChannel = uint8_t(DeviceChannelOfLogical(logicalChannel));
    args.nBusType = kor::BusCan; // USDT always uses the CAN layouts
    args.nIdentifier = identifier;
    args.pData = data;
    args.nLength = length;
    args.nFlags = extended ? kor::TxFlagExtended : 0;
    const uint32_t n = kor::BuildDataMessage(m_abTransmit, args);
    if (n == 0)
        return VX_BAD_ARGUMENT; // more data than one message holds
    return SendBytes(m_abTransmit, n) == VX_OK ? VX_OK : VX_SOCKET_ERROR;
}

uint32_t CVXKorvane::UsdtRegistration(uint8_t action, uint8_t option1, uint8_t option2, uint8_t count, uint32_t *ids,
                                      const uint32_t *responseIds, uint8_t deviceChannel, bool extended)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    if (deviceChannel >= CDiagGlobalsMgr::kUsdtChannelSlots)
        return VX_NO_SUCH_CHANNEL;
    const uint32_t registered = diag->m_abUsdtRegistered[deviceChannel];
    if (registered && action != 0)
        return VX_ALREADY;
    if (!registered && action == 0)
        return VX_USDT_NOT_REGISTERED;
    if (count && !ids)
        return VX_NULL_POINTER;
    const uint8_t context = (!extended && diag->m_bUnregistering == 1) ? 0xF7 : 0x22;
    const uint32_t n = kor::BuildUsdtRegister(m_abTransmit, ClientId(), deviceChannel, context, action, option1,
                                              option2, count, ids, extended ? responseIds : nullptr);
    if (n == 0)
        return VX_BAD_ARGUMENT;
    // The response flag is neither set nor cleared: this waits only when an earlier command went unanswered.
    return SendCommand(m_abTransmit, n, &m_bResponseFlag);
}

uint32_t CVXKorvane::UsdtRegister(uint8_t action, uint8_t option1, uint8_t option2, uint8_t identifierCount,
                                  uint32_t *identifiers, uint8_t deviceChannel)
{
    return UsdtRegistration(action, option1, option2, identifierCount, identifiers, nullptr, deviceChannel, false);
}

uint32_t CVXKorvane::UsdtRegisterEx(uint8_t action, uint8_t option1, uint8_t option2, uint8_t identifierCount,
                                    uint32_t *identifiers, uint32_t *responseIdentifiers, uint8_t deviceChannel)
{
    if (action != 5 && !responseIdentifiers)
        return VX_NULL_POINTER;
    return UsdtRegistration(action, option1, option2, identifierCount, identifiers, responseIdentifiers, deviceChannel,
                            true);
}
