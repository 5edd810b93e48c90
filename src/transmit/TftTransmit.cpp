#include "transmit/TftTransmit.h"

#include "app/AppCoreGlobals.h"
#include "app/AppSettings.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "device/VXDevice.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameState.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"
#include "platform/TimerHost.h"
#include "transmit/AssocFrameList.h"
#include "transmit/HotKeyFrameText.h"
#include "transmit/TftFrameNode.h"

#include <algorithm>
#include <memory>

namespace tft {

namespace {

constexpr unsigned kMsgNotInitialised = 64916;
constexpr unsigned kMsgNoChannel = 64917;

int s_nNextSlot = 0;
uint32_t s_abArmed[kDelaySlots] = {};
uint32_t s_anRowSerial[kDelaySlots] = {};

void ResetDelayGlobals()
{
    ResetDelayTable();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetDelayGlobals);

const char *const kEightByteCards[] = {"VX-CAN-82527SW", "VX-CAN-82527",     "VX-CAN-82527FT",
                                       "VX-CAN-SJA1000", "VX-CAN-SJA1000SW", "VX-CAN-SJA1000FT",
                                       "Dual Wire CAN",  "Single Wire CAN",  "Fault Tolerant CAN"};

bool IsLin(const QString &p)
{
    return p == QLatin1String("LIN_1x") || p == QLatin1String("LIN_2x");
}

bool IsThreeByteHeader(const QString &p)
{
    return p == QLatin1String("J1850 - 3H (VPWM)") || p == QLatin1String("J1850 - 3H (PWM)");
}

// The card kind (high nibble of the card type) a protocol needs; -1 for an unknown protocol.
int CardKindOf(const QString &p)
{
    if (p == QLatin1String("CAN - STD") || p == QLatin1String("CAN - EXT") || p == QLatin1String("J1939"))
        return 2;
    if (IsThreeByteHeader(p) || p == QLatin1String("J1850 - 1H (VPWM)"))
        return 3;
    if (IsLin(p))
        return 0xB;
    return -1;
}

bool CardCarries(int channel, const QString &protocol)
{
    const int kind = CardKindOf(protocol);
    return channel >= 1 && channel <= 12 && kind >= 0 &&
           (COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[channel - 1] >> 4) == kind;
}

uint32_t LinFlags(uint32_t f)
{
    switch ((f & 0x300) >> 8) {
    case 0: return 0;
    case 1: return 0x10000;
    case 2: return 0x20000;
    default: return f;
    }
}

uint32_t WireIdentifier(const QString &idText, const QString &protocol, bool *ok)
{
    uint32_t id = 0;
    *ok = ParseHotKeyIdentifier(idText, &id);
    if (IsThreeByteHeader(protocol))
        id = (id & 0xFF00FF00u) | ((id & 0xFFu) << 16) | ((id >> 16) & 0xFFu);
    return id;
}

// Sends on the row's channel or, for channel 0, on every enabled channel; only while monitoring runs.
void SendOn(int channel, const QString &protocol, uint32_t id, uint8_t *data, uint32_t length, uint32_t flags)
{
    if (g_bMonitoringStarted != 1 || g_pVXDevice == nullptr)
        return;
    if (channel == 0) {
        for (uint32_t n = 1; n <= 12; ++n)
            if ((TheApp().m_nChannelMask & (1u << (n - 1))) != 0)
                g_pVXDevice->TransmitMessage(n, id, data, length, flags);
    } else if (CardCarries(channel, protocol)) {
        g_pVXDevice->TransmitMessage(uint32_t(channel), id, data, length, flags);
    }
}

std::unique_ptr<uint8_t[]> DataBytes(const QString &text)
{
    return std::unique_ptr<uint8_t[]>(BuildHotKeyData(text));
}

TftFrameNode *RowWithSerial(uint32_t serial)
{
    TransmitState &ts = COzmGlobalsMgr::GetInstance()->m_TransmitState;
    for (ts.pTftCursor = ts.pTftHead; ts.pTftCursor != nullptr && ts.pTftCursor->pNext != nullptr;
         ts.pTftCursor = ts.pTftCursor->pNext)
        if (serial != 0 && ts.pTftCursor->nSerial == serial)
            return ts.pTftCursor;
    ts.pTftCursor = nullptr;
    return nullptr;
}

// The row's frame after its associated frame's delay (the row as the list holds it now).
void SendDelayedRow(TftFrameNode *n)
{
    n->strData = n->strData.trimmed();
    n->strFrameId = n->strFrameId.trimmed().toLower();
    bool ok = false;
    const uint32_t id = WireIdentifier(n->strFrameId, n->strProtocol, &ok);
    if (!ok)
        return;
    uint32_t length = uint32_t(std::clamp(n->nDataCount, 0, 72));
    if (n->strProtocol == QLatin1String("J1850 - 3H (PWM)") && length == 8)
        length = 7;
    const uint32_t flags = IsLin(n->strProtocol) ? LinFlags(uint32_t(n->nFlags)) : uint32_t(n->nFlags);
    auto data = DataBytes(n->strData);
    SendOn(n->nChannel, n->strProtocol, id, data.get(), length, flags);
}

void OnDelayTimer(platform::TimerHost &timers, unsigned timerId)
{
    timers.KillTimer(timerId); // each delay fires once
    const int slot = int(timerId - TIMER_TFT_DELAY_FIRST);
    if (slot < 0 || slot >= kDelaySlots)
        return;
    // A row deleted or rebuilt away meanwhile is not found: nothing is sent.
    if (TftFrameNode *row = RowWithSerial(s_anRowSerial[slot]))
        SendDelayedRow(row);
}

// The associated frame of the row goes out at once and the row follows after its delay; without a configured
// associated frame the row goes out at once.
void SendAssociatedFrame(const TxFrame &f, platform::TimerHost &timers)
{
    const int c = f.nChannel;
    if (!CardCarries(c, f.strProtocol))
        return;
    const AssocFrameList *entry = nullptr;
    if (c >= 1 && c <= 12) {
        TransmitState &ts = COzmGlobalsMgr::GetInstance()->m_TransmitState;
        for (ts.apAssocFrameCursor[c - 1] = ts.apAssocFrameHead[c - 1]; ts.apAssocFrameCursor[c - 1] != nullptr;
             ts.apAssocFrameCursor[c - 1] = ts.apAssocFrameCursor[c - 1]->pNext) {
            AssocFrameList *e = ts.apAssocFrameCursor[c - 1];
            e->strFrameId = e->strFrameId.trimmed().toLower();
            if (e != ts.apAssocFrameHead[c - 1] && e->strProtocol == f.strProtocol && e->nChannel == c) {
                entry = e;
                break;
            }
        }
    }
    bool ok = false;
    const uint32_t id = entry != nullptr ? WireIdentifier(entry->strFrameId, f.strProtocol, &ok) : 0;
    if (f.nAssociate != 1 || entry == nullptr || !ok) {
        SendFrame(f);
        return;
    }
    const bool extended = entry->strProtocol == QLatin1String("CAN - EXT") ||
                          entry->strProtocol == QLatin1String("J1939") || IsThreeByteHeader(f.strProtocol);
    auto data = DataBytes(entry->strData);
    if (g_pVXDevice != nullptr)
        g_pVXDevice->TransmitMessage(uint32_t(c), id, data.get(), uint32_t(std::clamp(entry->nDataCount, 0, 72)),
                                     extended ? 1u : 0u);
    if (s_nNextSlot >= kDelaySlots)
        ResetDelayTable();
    const int k = s_nNextSlot++;
    s_abArmed[k] = 1;
    const TftFrameNode *row = FindRowByLineNo(f.nLineNo);
    s_anRowSerial[k] = row != nullptr ? row->nSerial : 0;
    timers.SetTimer(TIMER_TFT_DELAY_FIRST + unsigned(k), std::max(0, entry->nTimeDelay),
                    [&timers](unsigned id) { OnDelayTimer(timers, id); });
}

} // namespace

void ResetDelayTable()
{
    s_nNextSlot = 0;
    for (int i = 0; i < kDelaySlots; ++i) {
        s_abArmed[i] = 0;
        s_anRowSerial[i] = 0;
    }
}

int NextDelaySlot()
{
    return s_nNextSlot;
}

uint32_t DelayedRowSerial(int slot)
{
    return slot >= 0 && slot < kDelaySlots ? s_anRowSerial[slot] : 0;
}

TxFrame FrameOfRow(const RowTexts &v)
{
    TxFrame f;
    f.strFrameId = v[kColFrameId];
    f.strData = v[kColData].trimmed();
    f.strProtocol = v[kColProtocol];
    f.nLineNo = DecimalPrefix(v[kColLineNo]);
    f.nAssociate = DecimalPrefix(v[kColAssociate]);
    f.nChannel = ChannelNumberOfName(v[kColChannel]);
    const uint32_t flag = uint32_t(DecimalPrefix(v[kColFlag]));
    if (IsLin(f.strProtocol))
        f.nFlags = LinFlags(flag);
    else if (IsThreeByteHeader(f.strProtocol))
        f.nFlags = 1;
    else if (f.strProtocol == QLatin1String("J1850 - 1H (VPWM)"))
        f.nFlags = 0;
    else
        f.nFlags = flag;
    const QString card = f.nChannel >= 1 ? TheApp().m_astrCardTypeName[f.nChannel - 1] : QString();
    if (card == QLatin1String("VX-CAN-82527SW"))
        f.nFlags |= flag & 0x4;
    f.nLength = uint32_t(std::clamp(DecimalPrefix(v[kColDataCount]), 0, 72));
    if (std::any_of(std::begin(kEightByteCards), std::end(kEightByteCards),
                    [&card](const char *c) { return card == QLatin1String(c); }))
        f.nLength = std::min<uint32_t>(f.nLength, 8);
    if (IsLin(f.strProtocol) && ((flag & 0x300) >> 8) == 0)
        f.nLength = 0;
    return f;
}

void SendFrame(const TxFrame &f)
{
    bool ok = false;
    const uint32_t id = WireIdentifier(f.strFrameId, f.strProtocol, &ok);
    if (!ok)
        return; // an identifier that is not hexadecimal is refused, not folded into a number
    uint32_t length = f.nLength;
    if (f.strProtocol == QLatin1String("J1850 - 3H (PWM)") && length == 8)
        length = 7;
    auto data = DataBytes(f.strData);
    SendOn(f.nChannel, f.strProtocol, id, data.get(), length, f.nFlags);
}

void TransmitRow(const RowTexts &viewRow, platform::TimerHost &timers)
{
    const TxFrame f = FrameOfRow(viewRow);
    const uint32_t mask = TheApp().m_nChannelMask;
    if (f.nChannel >= 1 && f.nChannel <= 12 && (mask & (1u << (f.nChannel - 1))) == 0) {
        platform::MessageService::Show(g_astrChannelNames[f.nChannel - 1] + platform::ResString(kMsgNotInitialised));
        return;
    }
    if ((mask & 0xFFF) == 0)
        platform::MessageService::ShowId(kMsgNoChannel);
    if (f.nAssociate == 0)
        SendFrame(f);
    else
        SendAssociatedFrame(f, timers);
}

} // namespace tft
