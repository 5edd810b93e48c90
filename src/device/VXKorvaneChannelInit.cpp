// CVXKorvane: channel initialisation and the card filter mode. InitChannel sends one channel's card the command
// sequence of its protocol kind: a first IOCTL with the bit timing or bus rate that is answered before anything
// else goes out (a card that refuses it fails the channel with the status of its answer), the kind's option
// commands from the channel's settings, then the default filter.
#include "device/VXKorvane.h"

#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "device/KorSock.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"

#include <algorithm>
#include <cstring>

namespace {
// The channel table entry of device channel d, found through the logical-to-device map; null when none matches.
const KorChannelDescriptor *EntryOfDeviceChannel(uint32_t d)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    uint32_t entries = g->GetDeviceChannelCount();
    if (entries > kor::kMaxChannels)
        entries = kor::kMaxChannels; // the map has twelve entries
    for (uint32_t i = 0; i < entries; ++i) {
        const uint32_t position = g->m_ChannelHwConfig.abChannelMap[i];
        if (position == 0 || position > kor::kChannelTableSlots)
            continue;
        if (g->m_aChannelTable[position - 1].DeviceChannelNumber() == d)
            return &g->m_aChannelTable[position - 1];
    }
    return nullptr;
}
} // namespace

uint32_t CVXKorvane::InitChannel(uint32_t kind, uint32_t, ChannelInitParams *params, uint32_t count,
                                 uint32_t *deviceChannel)
{
    if (!params || !deviceChannel)
        return VX_NULL_POINTER;
    const uint8_t p0 = uint8_t(params->dwParam0);
    const uint8_t p1 = uint8_t(params->dwParam1);
    const uint8_t p2 = uint8_t(params->dwParam2);
    if (count > 4 || kind > INIT_CAN_BITRATE)
        return VX_BAD_ARGUMENT;
    if (kind == INIT_J1850_PWM && (p0 > 3 || (p1 != 0 && p2 == 255)))
        return VX_BAD_ARGUMENT;
    if ((kind == INIT_J1850_VPWM || kind == INIT_J1850_DCX) && p0 > 1)
        return VX_BAD_ARGUMENT;

    *deviceChannel = params->dwDeviceChannel;
    const uint32_t d = params->dwDeviceChannel;
    if (d == 0 || d > 0xFF)
        return VX_BAD_ARGUMENT;
    const KorChannelDescriptor *entry = EntryOfDeviceChannel(d);
    uint32_t l = 0;
    if (!entry || !LogicalIndexOfDeviceChannel(d, &l))
        return VX_BAD_ARGUMENT;
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    const ChannelHwConfig &hw = g->m_ChannelHwConfig;
    if ((hw.abCardType[l] >> 4) != entry->BusType())
        return VX_BAD_ARGUMENT;
    const uint8_t ch = uint8_t(d);
    const uint8_t sub = entry->SubType();

    // The first IOCTL, answered before anything else is sent.
    uint32_t status = SendChannelFirstIoctl(kind, *params, ch);
    if (status != VX_OK)
        return status;

    // The kind's option commands; the first failure ends the operation.
    bool defaultFilter = true;
    status = SendChannelOptions(kind, ch, sub, l, p0, p1, p2, &defaultFilter);
    if (status != VX_OK || !defaultFilter)
        return status;
    SetDefaultFilterPass(ch);
    return VX_OK;
}

// The first IOCTL of InitChannel with the bit timing or bus rate, and the wait for the card's answer to it: its
// status (VX_OK when the card takes the setting).
uint32_t CVXKorvane::SendChannelFirstIoctl(uint32_t kind, const ChannelInitParams &params, uint8_t ch)
{
    const uint8_t p0 = uint8_t(params.dwParam0);
    const uint8_t p1 = uint8_t(params.dwParam1);
    uint8_t p[8] = {};
    uint32_t code = 0;
    uint32_t n = 0;
    switch (kind) {
    case INIT_CAN_82527:
    case INIT_CAN_SJA1000:
        code = 0x11200002;
        p[0] = p0;
        p[1] = p1;
        n = 2;
        break;
    case INIT_J1850_PWM:
        code = 0x11300002;
        p[0] = p0;
        n = 1;
        break;
    case INIT_J1850_VPWM:
    case INIT_J1850_DCX:
        code = 0x11400002;
        p[0] = p0;
        n = 1;
        break;
    case INIT_LIN:
        code = 0x11C00002;
        p[0] = p0;
        p[1] = p1;
        n = TheApp().m_bLin2xCard ? 4 : 2;
        break;
    case INIT_DIGITAL_IO:
        code = 0x11900005;
        p[0] = p0;
        p[1] = p1;
        p[2] = 1;
        p[3] = 0x82;
        n = 4;
        break;
    case INIT_CAN_BITRATE:
        code = 0x11100020;
        for (int i = 0; i < 4; ++i) {
            p[i] = uint8_t(params.dwParam0 >> (8 * i));
            p[4 + i] = uint8_t(params.dwParam1 >> (8 * i));
        }
        n = 8;
        break;
    default: break;
    }
    uint8_t ioctl[12] = {};
    kor::PutU32(ioctl, code);
    std::memcpy(ioctl + 4, p, n);
    const uint32_t length =
        kor::BuildCommand(m_abTransmit, ClientId(), kor::AddrCard, ch, kor::CMD_CARD_IOCTL, 0, ioctl, 4 + n);
    if (kind == INIT_DIGITAL_IO) // the two configuration bytes are counted; 1 and 0x82 ride in the padding
        kor::PutU16(m_abTransmit + 4, uint16_t(kor::kCommandHeaderSize + 4 + 2));
    // Answers to commands sent earlier without a wait can release this wait first, so the answers that are in
    // already are read now, and the one that counts is the card's answer to this IOCTL on this channel.
    if (m_pSocket)
        m_pSocket->PollInput();
    const uint32_t answersBefore = m_anCardIoctlAnswers[ch];
    m_bResponseFlag = 0;
    const uint32_t status = SendCommand(m_abTransmit, length, &m_bResponseFlag);
    if (status != VX_OK)
        return status;
    while (m_anCardIoctlAnswers[ch] == answersBefore) {
        m_bResponseFlag = 0;
        m_bCommandWaiting = 1;
        const uint32_t answered = WaitForFlag(&m_bResponseFlag, m_nCommandTimeoutMs);
        m_bCommandWaiting = 0;
        if (!answered) {
            g_bOffline = 1;
            return VX_TIMEOUT;
        }
    }
    // A card that refuses its setting (a bit timing or rate it cannot take) is not set up: the channel fails with
    // the card's status instead of being reported as initialised.
    return m_anCardIoctlStatus[ch];
}

// The option commands of the kind from the channel's settings (logical index l, card sub-type sub, the call's
// first three parameters p0 to p2); the status of the first that fails. defaultFilter is cleared when the channel
// must not get the default filter.
uint32_t CVXKorvane::SendChannelOptions(uint32_t kind, uint8_t ch, uint8_t sub, uint32_t l, uint8_t p0, uint8_t p1,
                                        uint8_t p2, bool *defaultFilter)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    const ChannelHwConfig &hw = g->m_ChannelHwConfig;
    uint32_t status = VX_OK;
    auto step = [&status](uint32_t s) {
        if (status == VX_OK)
            status = s;
        return status == VX_OK;
    };
    switch (kind) {
    case INIT_CAN_82527:
        if (sub == 1 && step(SetCanOutputControl(ch, hw.abCanOpCtrlReg[l])))
            step(SetCanTransceiver(ch, uint8_t(hw.abCanIntTrsci[l])));
        break;
    case INIT_CAN_SJA1000:
        if (step(SetCanOutputControl(ch, hw.abSjaOpCtrlReg[l])) &&
            step(SetCanTransceiver(ch, uint8_t(hw.abSjaIntTrsci[l])))) {
            if (hw.bCanAdvancedOption && sub != 0x10 && sub != 0x12)
                step(SetCanTermination(ch, uint8_t(hw.abSjaTrm[l])));
            if (status == VX_OK)
                step(SetSjaMode(ch, hw.abSjaMode[l]));
        }
        break;
    case INIT_J1850_PWM:
        if (p1 != 0) {
            if (!step(SendInit(ch)) || !step(SetPwmNodeAddress(ch, p2)) || !step(ClearPwmFunctionalIds(ch)))
                break;
            const uint32_t ids = std::min<uint32_t>(hw.abHbccFuncIdCnt[l], 16);
            for (uint32_t i = 0; i < ids && status == VX_OK; ++i)
                step(AddPwmFunctionalId(ch, uint8_t(hw.aanHbccFunctionalId[l][i])));
            if (status != VX_OK || !step(ClearPwmFunctionalReads(ch)))
                break;
            const uint32_t reads = std::min<uint32_t>(hw.abHbccFuncReadIdCnt[l], 16);
            for (uint32_t i = 0; i < reads && status == VX_OK; ++i) {
                if (step(AddPwmFunctionalReadId(ch, uint8_t(hw.aanHbccFunctionalReadId[l][i]))))
                    step(AddPwmFunctionalReadData(ch, uint8_t(hw.aanHbccFunctionalReadData[l][i])));
            }
        }
        break;
    case INIT_J1850_VPWM:
        if (step(SetVpwmHeaderMode(ch, uint8_t(g->m_anVpwmHeaderMode[l]))))
            step(SendInit(ch));
        break;
    case INIT_J1850_DCX: {
        const uint32_t mode = g->m_anDcxHeaderMode[l];
        if (!step(SetVpwmHeaderMode(ch, uint8_t(mode))))
            break;
        if ((mode == 3 || mode == 1) && hw.abIfrConfigured[l]) {
            if (!step(ClearDcxIfr(ch)))
                break;
            const uint16_t f = hw.awIfrFilterDataLength[l];
            const uint16_t r = hw.awIfrDataLength[l];
            const uint16_t norm = hw.awNormalisationBit[l];
            const uint16_t msg = hw.awMessageLength[l];
            if (f == 0 && r == 0 && msg == 0 && hw.aabIfrFilterMask[l][0] == 0 && hw.aabIfrData[l][0] == 0 &&
                norm <= 1) {
                *defaultFilter = false; // an empty in-frame response: neither CMD_INIT nor the default filter
                return VX_OK;
            }
            if (!step(SetDcxIfr(ch, f, r, norm, msg, hw.aabIfrFilterData[l], hw.aabIfrFilterMask[l], hw.aabIfrData[l])))
                break;
        }
        step(SendInit(ch));
        break;
    }
    case INIT_LIN: step(SetLinMode(ch, hw.abLinMode[l])); break;
    case INIT_DIGITAL_IO:
        if (CardIoctl11900005Set(ch, p0, p1) != VX_OK)
            return VX_GENERAL_FAILURE;
        break;
    case INIT_CAN_BITRATE:
        if (hw.bCanAdvancedOption && sub != 0x1C && sub != 0x23)
            step(SetCanTermination(ch, uint8_t(hw.abSjaTrm[l])));
        break;
    default: break;
    }
    return status;
}

uint32_t CVXKorvane::SetChannelFilterMode(uint32_t deviceChannel, uint32_t pass)
{
    if (!m_bConfigured)
        return VX_NOT_CONNECTED;
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    if (!g->m_LoginState.bChannelTableValid)
        return VX_CHANNEL_NOT_MAPPED;
    // The map has twelve entries: the search never reads past it.
    bool found = false;
    for (uint32_t i = 0; i < kor::kMaxChannels && !found; ++i) {
        const uint32_t position = g->m_ChannelHwConfig.abChannelMap[i];
        found = position >= 1 && position <= kor::kChannelTableSlots &&
                g->m_aChannelTable[position - 1].DeviceChannelNumber() == deviceChannel;
    }
    if (!found || deviceChannel > 0xFF)
        return VX_CHANNEL_NOT_MAPPED;
    CFrameStoreNode *node = g->m_FrameStoreList.GetHead();
    if (pass && node && TheApp().m_bBufferFillClear == 1)
        node->m_BufferA.Reset();
    const uint8_t mode = pass == 1 ? 5 : 4;
    uint32_t n = kor::BuildCommand(m_abTransmit, ClientId(), kor::AddrCard, uint8_t(deviceChannel),
                                   kor::CMD_CARD_SET_FILTER_MODE, 0, &mode, 1);
    uint32_t status = SendCommandNoWait(m_abTransmit, n);
    if (status != VX_OK)
        return status;
    n = kor::BuildCommand(m_abTransmit, ClientId(), kor::AddrCard, uint8_t(deviceChannel), kor::CMD_CARD_45, 0, nullptr,
                          0);
    status = SendCommandNoWait(m_abTransmit, n);
    return status != VX_OK ? VX_SOCKET_ERROR : VX_OK;
}
