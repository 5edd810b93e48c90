// CVXKorvane: the card commands. Each builds one command (mostly CMD_CARD_IOCTL: a 32-bit code and a few
// parameter bytes) for the card of a device channel in the transmit area and sends it through the command sender
// with the configured flag to wait for, so it waits only while the link is not configured yet. Parameter and
// padding bytes that a command does not set are sent as zeros. Also the CMD_INIT sender, the raw command of
// trigger actions, the LIN frame-information notes, the J1850 high-speed switch, the bit-timing response handler
// and the reset of the delayed-transmission slots.
#include "device/VXKorvane.h"

#include "app/DeviceAndChannelState.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "app/MonitoringFlags.h"
#include "platform/Clock.h"
#include "platform/TimerHost.h"

#include <cstring>

namespace {
constexpr uint32_t kFollowUp = 0x11100001;
constexpr uint8_t kCtxF1 = 0xF1;
constexpr uint8_t kCtxF2 = 0xF2;
constexpr uint8_t kCtxF3 = 0xF3;
constexpr uint8_t kCtxF4 = 0xF4;
constexpr uint8_t kCtxF6 = 0xF6;
constexpr uint8_t kCtxFA = 0xFA;
constexpr uint8_t kCtx82 = 0x82;

void PutLe32(uint8_t *p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

void PutLe16(uint8_t *p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
} // namespace

uint32_t CVXKorvane::SendCardCommand(uint8_t deviceChannel, uint8_t command, uint8_t context, const uint8_t *params,
                                     uint32_t paramLength)
{
    const uint32_t n = kor::BuildCommand(m_abTransmit, ClientId(), kor::AddrCard, deviceChannel, command, context,
                                         params, paramLength);
    if (n == 0)
        return VX_BAD_ARGUMENT;
    return SendCommand(m_abTransmit, n, &m_bConfigured);
}

uint32_t CVXKorvane::SendCardIoctl(uint8_t deviceChannel, uint32_t code, uint8_t context, const uint8_t *params,
                                   uint32_t paramLength)
{
    uint8_t p[64] = {};
    if (paramLength > sizeof p - 4)
        return VX_BAD_ARGUMENT;
    kor::PutU32(p, code);
    if (paramLength && params)
        std::memcpy(p + 4, params, paramLength);
    return SendCardCommand(deviceChannel, kor::CMD_CARD_IOCTL, context, p, 4 + paramLength);
}

uint32_t CVXKorvane::SendIoctlWithFollowUp(uint8_t deviceChannel, uint32_t code, uint8_t context, const uint8_t *params,
                                           uint32_t paramLength, bool pauseAndRepeat, uint8_t followUpLength)
{
    uint32_t status = SendCardIoctl(deviceChannel, code, context, params, paramLength);
    if (status != VX_OK)
        return status;
    // The follow-ups keep the first message's headers, context included.
    const uint8_t one[2] = {1, 0};
    status = SendCardIoctl(deviceChannel, kFollowUp, context, one, followUpLength);
    if (status != VX_OK || !pauseAndRepeat)
        return status;
    platform::Clock::Current().sleepMs(5);
    return SendCardIoctl(deviceChannel, kFollowUp, context, one, followUpLength);
}

// ---- Interface operations

uint32_t CVXKorvane::CardIoctl11220002(uint8_t ch, uint8_t value)
{
    return SendCardIoctl(ch, 0x11220002, 0, &value, 1);
}

uint32_t CVXKorvane::CardIoctl11220001(uint8_t ch)
{
    return SendCardIoctl(ch, 0x11220001, kCtxF6, nullptr, 2);
}

uint32_t CVXKorvane::CardCommand06(uint8_t ch)
{
    return SendCardCommand(ch, kor::CMD_CARD_06, 0, nullptr, 0);
}

uint32_t CVXKorvane::CardIoctl11200005(uint8_t ch)
{
    return SendCardIoctl(ch, 0x11200005, kCtxFA, nullptr, 1);
}

uint32_t CVXKorvane::CardIoctl11200003(uint8_t ch)
{
    return SendCardIoctl(ch, 0x11200003, kCtxF1, nullptr, 1);
}

uint32_t CVXKorvane::CardIoctl11200009(uint8_t ch)
{
    return SendCardIoctl(ch, 0x11200009, kCtxF2, nullptr, 1);
}

uint32_t CVXKorvane::CardIoctl11100016(uint8_t ch)
{
    return SendCardIoctl(ch, 0x11100016, kCtxF3, nullptr, 1);
}

uint32_t CVXKorvane::CardIoctl11250010(uint8_t ch)
{
    return SendCardIoctl(ch, 0x11250010, kCtxF4, nullptr, 1);
}

uint32_t CVXKorvane::CardIoctl11100017(uint8_t ch, uint8_t level)
{
    return SendIoctlWithFollowUp(ch, 0x11100017, 0, &level, 1, true, 1);
}

uint32_t CVXKorvane::CardIoctl11200002(uint8_t ch, uint8_t btr0, uint8_t btr1)
{
    const uint8_t p[2] = {btr0, btr1};
    return SendIoctlWithFollowUp(ch, 0x11200002, kCtxF1, p, 2, true, 2);
}

uint32_t CVXKorvane::CardIoctl11100020(uint8_t ch, int32_t bitRate, uint32_t value)
{
    uint8_t p[8];
    PutLe32(p, uint32_t(bitRate));
    PutLe32(p + 4, value * 10u);
    return SendIoctlWithFollowUp(ch, 0x11100020, kCtxF1, p, 8, true, 1);
}

uint32_t CVXKorvane::CardIoctl11800009(uint8_t ch)
{
    const uint32_t status = SendCardIoctl(ch, 0x11800009, 0, nullptr, 1);
    platform::Clock::Current().sleepMs(200);
    return status;
}

uint32_t CVXKorvane::CardIoctl11900005Set(uint8_t ch, uint8_t a, uint8_t b)
{
    // One counted byte; the padding after it carries b, 1 and 0x82.
    uint8_t p[4] = {a, b, 1, 0x82};
    uint8_t full[8] = {};
    kor::PutU32(full, 0x11900005);
    std::memcpy(full + 4, p, 4);
    const uint32_t n =
        kor::BuildCommand(m_abTransmit, ClientId(), kor::AddrCard, ch, kor::CMD_CARD_IOCTL, kCtx82, full, 8);
    kor::PutU16(m_abTransmit + 4, uint16_t(kor::kCommandHeaderSize + 4 + 1));
    return SendCommand(m_abTransmit, n, &m_bConfigured);
}

uint32_t CVXKorvane::CardIoctl11900005Clear(uint8_t ch)
{
    const uint8_t zero = 0;
    return SendCardIoctl(ch, 0x11900005, 0, &zero, 1);
}

uint32_t CVXKorvane::CardIoctl11400002(uint8_t ch)
{
    const uint8_t p[2] = {0, 0};
    return SendIoctlWithFollowUp(ch, 0x11400002, 0, p, 2, false, 2);
}

uint32_t CVXKorvane::ResetTimerSlots()
{
    DelayedTxTimerTable &t = m_DelayedTxTimers;
    for (uint32_t i = 0; i < t.SlotCount(); ++i) {
        if (t.abBusy[i])
            platform::TimerHost::Main().KillTimer(t.anTimerId[i]);
        t.apEntry[i] = nullptr;
        t.anEntrySerial[i] = 0;
    }
    t.RenumberSlots();
    return DelayedTxTimerTable::kSlots;
}

// ---- Builders of the channel initialisation

uint32_t CVXKorvane::SetCanOutputControl(uint8_t ch, uint8_t value)
{
    const uint8_t p[2] = {value, 0};
    return SendCardIoctl(ch, 0x11200004, kCtxF1, p, 2);
}

uint32_t CVXKorvane::SetCanTransceiver(uint8_t ch, uint8_t value)
{
    return SendCardIoctl(ch, 0x1120000A, 0, &value, 1);
}

uint32_t CVXKorvane::SetCanTermination(uint8_t ch, uint8_t value)
{
    return SendCardIoctl(ch, 0x11250011, 0, &value, 1);
}

uint32_t CVXKorvane::SetSjaMode(uint8_t ch, uint8_t mode)
{
    uint8_t one = 1;
    switch (mode) {
    case 0:
    case 1: {
        uint8_t b = mode;
        return SendCardIoctl(ch, 0x11250002, 0, &b, 1);
    }
    case 2: return SendCardIoctl(ch, 0x11250004, 0, &one, 1);
    case 3: return SendCardIoctl(ch, 0x11250006, 0, &one, 1);
    default:
        // No controller mode beyond these four: nothing is sent.
        return VX_BAD_ARGUMENT;
    }
}

uint32_t CVXKorvane::SetPwmNodeAddress(uint8_t ch, uint8_t id)
{
    return SendCardIoctl(ch, 0x11300004, 0, &id, 1);
}

uint32_t CVXKorvane::ClearPwmFunctionalIds(uint8_t ch)
{
    const uint8_t zero = 0;
    return SendCardIoctl(ch, 0x11300006, 0, &zero, 1);
}

uint32_t CVXKorvane::AddPwmFunctionalId(uint8_t ch, uint8_t id)
{
    return SendCardIoctl(ch, 0x11300005, 0, &id, 1);
}

uint32_t CVXKorvane::ClearPwmFunctionalReads(uint8_t ch)
{
    const uint8_t zero = 0;
    return SendCardIoctl(ch, 0x11300008, 0, &zero, 1);
}

uint32_t CVXKorvane::AddPwmFunctionalReadId(uint8_t ch, uint8_t id)
{
    return SendCardIoctl(ch, 0x11300007, 0, &id, 1);
}

uint32_t CVXKorvane::AddPwmFunctionalReadData(uint8_t ch, uint8_t data)
{
    const uint8_t p[2] = {1, data};
    return SendCardIoctl(ch, 0x1130000A, 0, p, 2);
}

uint32_t CVXKorvane::SetVpwmHeaderMode(uint8_t ch, uint8_t mode)
{
    return SendCardIoctl(ch, 0x11400008, 0, &mode, 1);
}

uint32_t CVXKorvane::ClearDcxIfr(uint8_t ch)
{
    const uint8_t zero = 0;
    return SendCardIoctl(ch, 0x11410002, 0, &zero, 1);
}

uint32_t CVXKorvane::SetDcxIfr(uint8_t ch, uint16_t filterLength, uint16_t ifrDataLength, uint16_t normalisationBit,
                               uint16_t messageLength, const uint8_t *filterData, const uint8_t *filterMask,
                               const uint8_t *ifrData)
{
    // The three byte lists are 10 bytes each: longer lengths are refused rather than read past them.
    if (filterLength > 10 || ifrDataLength > 10 || (filterLength && (!filterData || !filterMask)) ||
        (ifrDataLength && !ifrData))
        return VX_BAD_ARGUMENT;
    uint8_t p[8 + 10 + 10 + 10] = {};
    PutLe16(p, filterLength);
    PutLe16(p + 2, ifrDataLength);
    PutLe16(p + 4, normalisationBit);
    PutLe16(p + 6, messageLength);
    uint32_t n = 8;
    if (filterLength) {
        std::memcpy(p + n, filterData, filterLength);
        n += filterLength;
        std::memcpy(p + n, filterMask, filterLength);
        n += filterLength;
    }
    if (ifrDataLength) {
        std::memcpy(p + n, ifrData, ifrDataLength);
        n += ifrDataLength;
    }
    return SendCardIoctl(ch, 0x11410001, 0, p, n);
}

uint32_t CVXKorvane::SetLinMode(uint8_t ch, uint8_t mode)
{
    return SendCardIoctl(ch, 0x11C00015, 0, &mode, 1);
}

uint32_t CVXKorvane::SetDefaultFilterPass(uint8_t ch)
{
    const uint8_t one = 1;
    return SendCardCommand(ch, kor::CMD_CARD_SET_DEFAULT_FILTER, 0, &one, 1);
}

uint32_t CVXKorvane::SendInit(uint8_t ch)
{
    const uint32_t n = kor::BuildCommand(m_abTransmit, ClientId(), kor::AddrCard, ch, kor::CMD_INIT, 0, nullptr, 0);
    m_bResponseFlag = 0;
    platform::Clock::Current().sleepMs(1);
    m_nLastResponseCommand = 0;
    const uint32_t status = SendCommand(m_abTransmit, n, &m_bResponseFlag);
    if (status != VX_OK)
        return status;
    // The card answers in order, so the answers to the commands sent just before without waiting may release
    // the wait first: the status that counts is the one of CMD_INIT's own answer.
    while (m_nLastResponseCommand != kor::CMD_INIT) {
        m_bResponseFlag = 0;
        m_bCommandWaiting = 1;
        const uint32_t answered = WaitForFlag(&m_bResponseFlag, m_nCommandTimeoutMs);
        m_bCommandWaiting = 0;
        if (!answered) {
            g_bOffline = 1;
            return VX_TIMEOUT;
        }
    }
    return m_nLastResponseStatus != 0 ? 1 : 0;
}

uint32_t CVXKorvane::EnterJ1850HighSpeed(uint8_t ch)
{
    const uint8_t p[2] = {1, 0};
    return SendIoctlWithFollowUp(ch, 0x11400002, 0, p, 2, false, 2);
}

uint32_t CVXKorvane::SendRawCommand(uint8_t ch, uint8_t command, uint32_t length, const uint8_t *parameters,
                                    uint8_t context)
{
    const uint32_t status = SendCardCommand(ch, command, context, parameters, length);
    if (status != VX_OK)
        return status;
    QString name;
    switch (command) {
    case kor::CMD_INIT: name = QStringLiteral("CMD_INIT"); break;
    case kor::CMD_CARD_SET_SPEED: name = QStringLiteral("CMD_CARD_SET_SPEED"); break;
    case kor::CMD_CARD_IOCTL: name = QStringLiteral("CMD_CARD_IOCTL"); break;
    default: name = QString::asprintf("%X", unsigned(command)); break;
    }
    // The channel that was addressed, by its logical name.
    uint32_t index = 0;
    const QString channel = LogicalIndexOfDeviceChannel(ch, &index) ? g_astrChannelNames[index] : QString();
    COzmSFPMgr::GetInstance()->AppendStatusMessage(QStringLiteral("Command  ") + name +
                                                   QStringLiteral("  has been sent on ") + channel +
                                                   QStringLiteral(" channel Successfully"));
    return VX_OK;
}

uint32_t CVXKorvane::SendLinNote(const char *text, uint32_t length)
{
    std::memset(m_abTransmit, 0, sizeof m_abTransmit);
    kor::KorFrameHeader h;
    h.nSource = kor::AddrClient;
    h.nSourceChannel = ClientId();
    h.nDestination = kor::AddrClient;
    h.nDestinationChannel = ClientId();
    h.nLength = uint16_t(length);
    h.nFrameType = kor::FrameText;
    h.Encode(m_abTransmit);
    std::memcpy(m_abTransmit + kor::kFrameHeaderSize, text, length);
    return SendCommandNoWait(m_abTransmit, kor::WireSize(length));
}

namespace {
// The first two characters of the frame identifier as "%02d".
QByteArray TwoDigits(uint32_t frameId)
{
    return QByteArray::number(qlonglong(frameId)).rightJustified(2, '0').left(2);
}
} // namespace

uint32_t CVXKorvane::SendLinFrameUpdate(uint32_t frameId, uint32_t length, uint32_t logicalChannel, uint8_t *data)
{
    const QByteArray text = QByteArray(" 3 Data updated for Frame ID ") + TwoDigits(frameId) + " via Edit window";
    const uint32_t sent = SendLinNote(text.constData(), uint32_t(text.size()));
    if (sent != VX_OK)
        return sent;
    g_bLinEditTransmit = 1;
    return TransmitMessage(logicalChannel, frameId, data, length, 0x20000) != VX_OK ? 9999 : 0;
}

uint32_t CVXKorvane::SendLinFrameId(uint32_t frameId, uint32_t, uint32_t logicalChannel, uint8_t *data)
{
    const QByteArray text = QByteArray(" 3 Frame ID ") + TwoDigits(frameId) + " sent via Edit window";
    const uint32_t sent = SendLinNote(text.constData(), uint32_t(text.size()));
    if (sent != VX_OK)
        return sent;
    g_bLinEditTransmit = 1;
    return TransmitMessage(logicalChannel, frameId, data, 0, 0) != VX_OK ? 9999 : 0;
}

uint32_t CVXKorvane::OnBtrResponse(uint32_t logicalIndex)
{
    if (logicalIndex >= kor::kMaxChannels)
        return 0;
    kor::KorResponseView r;
    if (!m_pDispatchMessage || !kor::ParseResponse(m_pDispatchMessage, m_nDispatchLength, &r) || r.nResultLength < 1)
        return 0;
    const uint8_t d = r.pResult[0];
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    ChannelHwConfig &hw = g->m_ChannelHwConfig;
    const uint32_t card = hw.abCardType[logicalIndex];
    const bool sja = card == 0x22 || card == 0x2D || card == 0x25 || card == 0x28 || card == 0x26;
    if (!sja)
        return 0;
    if (r.nContext == kCtxF4) {
        hw.abSjaTrm[logicalIndex] = d;
    } else if (r.nContext == kCtxFA) {
        g->m_LoginState.abCanFdFlag[logicalIndex] = d;
        const uint32_t position = hw.abChannelMap[logicalIndex];
        if (position >= 1 && position <= kor::kChannelTableSlots) {
            const KorChannelDescriptor &e = g->m_aChannelTable[position - 1];
            if (e.BusType() == 2 && e.SubType() == 26)
                hw.abCardType[logicalIndex] = d ? 0x28 : 0x25;
        }
    }
    return 0;
}
