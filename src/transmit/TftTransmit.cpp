#include "transmit/TftTransmit.h"

#include "app/AppCoreGlobals.h"
#include "app/AppSettings.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "app/VXDevice.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "mainframe/MainFrameState.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"
#include "platform/TimerHost.h"
#include "transmit/AssocFrameList.h"
#include "transmit/HotKeyFrameText.h"
#include "transmit/TftFrameNode.h"
#include "transmit/TftWireFrame.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>

namespace tft {

namespace {

constexpr unsigned kMsgNotInitialised = 64916;
constexpr unsigned kMsgNoChannel = 64917;

int s_nNextSlot = 0;
uint32_t s_abArmed[kDelaySlots] = {};
uint32_t s_anRowSerial[kDelaySlots] = {};
// Bumped by every reset of the table at Monitoring Start: a delay started before it sends nothing.
uint32_t s_nDelayEpoch = 0;
unsigned s_nNextOwnTimer = TIMER_TFT_OWN_DELAY_FIRST;

void ResetDelayGlobals()
{
    ResetDelayTable();
    s_nDelayEpoch = 0;
    s_nNextOwnTimer = TIMER_TFT_OWN_DELAY_FIRST;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetDelayGlobals);

const char *const kEightByteCards[] = {"VX-CAN-82527SW", "VX-CAN-82527",     "VX-CAN-82527FT",
                                       "VX-CAN-SJA1000", "VX-CAN-SJA1000SW", "VX-CAN-SJA1000FT",
                                       "Dual Wire CAN",  "Single Wire CAN",  "Fault Tolerant CAN"};

void ClearDelaySlots()
{
    s_nNextSlot = 0;
    for (int i = 0; i < kDelaySlots; ++i) {
        s_abArmed[i] = 0;
        s_anRowSerial[i] = 0;
    }
}

// Sends on the row's channel or, for channel 0, on every enabled channel; only while monitoring runs.
void SendOn(int channel, const QString &protocol, uint32_t id, uint8_t *data, uint32_t length, uint32_t flags)
{
    if (g_bMonitoringStarted != 1 || g_pVXDevice == nullptr)
        return;
    if (channel == 0) {
        for (int n = 1; n <= 12; ++n)
            if ((TheApp().m_nChannelMask & (1u << (n - 1))) != 0)
                TransmitOnChannel(n, id, data, length, flags);
    } else if (ChannelCarries(channel, protocol)) {
        TransmitOnChannel(channel, id, data, length, flags);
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
    uint32_t id = 0;
    if (!WireIdentifier(n->strFrameId, n->strProtocol, &id))
        return;
    auto data = DataBytes(n->strData);
    SendOn(n->nChannel, n->strProtocol, id, data.get(), WireLength(n->nDataCount, n->strProtocol),
           RowWireFlags(uint32_t(n->nFlags), n->strProtocol));
}

// A timer id of the view's host that no pending delay uses, above the 400 slot ids.
unsigned OwnTimerId(const platform::TimerHost &timers)
{
    unsigned id = 0;
    do {
        id = s_nNextOwnTimer++;
        if (s_nNextOwnTimer < TIMER_TFT_OWN_DELAY_FIRST)
            s_nNextOwnTimer = TIMER_TFT_OWN_DELAY_FIRST;
    } while (timers.IsTimerActive(id));
    return id;
}

// Starts the delay of a row on delay slot k. The timer carries its row, so a slot taken again while its delay is
// still pending gives the new delay a timer of its own and both rows are sent.
void StartDelay(platform::TimerHost &timers, int k, uint32_t serial, int delayMs)
{
    unsigned timerId = TIMER_TFT_DELAY_FIRST + unsigned(k);
    if (timers.IsTimerActive(timerId))
        timerId = OwnTimerId(timers);
    const uint32_t epoch = s_nDelayEpoch;
    timers.SetTimer(timerId, std::max(0, delayMs), [&timers, serial, epoch](unsigned id) {
        timers.KillTimer(id); // each delay fires once
        if (epoch != s_nDelayEpoch)
            return; // started before Monitoring Start reset the table
        // A row deleted or rebuilt away meanwhile is not found: nothing is sent.
        if (TftFrameNode *row = RowWithSerial(serial))
            SendDelayedRow(row);
    });
}

// The associated frame of the row goes out at once and the row follows after its delay; without a stored
// associated frame the row goes out at once. A row of "All Active" names no channel and so no associated frame.
void SendAssociatedFrame(const TxFrame &f, platform::TimerHost &timers)
{
    const int c = f.nChannel;
    if (c == 0) {
        SendFrame(f);
        return;
    }
    if (!ChannelCarries(c, f.strProtocol))
        return;
    const AssocFrameNode *entry = AssocFrameList::Find(c, f.strProtocol);
    uint32_t id = 0;
    if (f.nAssociate != 1 || entry == nullptr || !WireIdentifier(entry->m_strFrameId, f.strProtocol, &id)) {
        SendFrame(f);
        return;
    }
    auto data = DataBytes(entry->m_strData);
    // Sent also while monitoring is stopped: the device refuses it then, and its answer is reported.
    if (g_pVXDevice != nullptr)
        TransmitOnChannel(c, id, data.get(), uint32_t(std::clamp(entry->m_nDataCount, 0, int(kMaxWireDataBytes))),
                          AssociatedFrameFlags(f.strProtocol));
    if (s_nNextSlot >= kDelaySlots)
        ClearDelaySlots();
    const int k = s_nNextSlot++;
    s_abArmed[k] = 1;
    const TftFrameNode *row = FindRowByLineNo(f.nLineNo);
    s_anRowSerial[k] = row != nullptr ? row->nSerial : 0;
    StartDelay(timers, k, s_anRowSerial[k], entry->m_nDelayMs);
}

} // namespace

void ResetDelayTable()
{
    ClearDelaySlots();
    ++s_nDelayEpoch;
}

uint32_t TransmitOnChannel(int channel, uint32_t id, uint8_t *data, uint32_t length, uint32_t flags)
{
    if (g_pVXDevice == nullptr)
        return 0;
    const uint32_t status = g_pVXDevice->TransmitMessage(uint32_t(channel), id, data, length, flags);
    if (status != 0) {
        const QString name = channel >= 1 && channel <= 12 ? g_astrChannelNames[channel - 1] : QString::number(channel);
        COzmSFPMgr::GetInstance()->AppendStatusMessage(
            QCoreApplication::translate("CTransmitView", "Transmit on %1 failed: the device answered status %2.")
                .arg(name)
                .arg(status));
    }
    return status;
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
    if (IsThreeByteHeaderProtocol(f.strProtocol))
        f.nFlags = 1;
    else if (f.strProtocol == QLatin1String("J1850 - 1H (VPWM)"))
        f.nFlags = 0;
    else
        f.nFlags = RowWireFlags(flag, f.strProtocol);
    const QString card = f.nChannel >= 1 ? TheApp().m_astrCardTypeName[f.nChannel - 1] : QString();
    if (card == QLatin1String("VX-CAN-82527SW"))
        f.nFlags |= flag & 0x4;
    f.nLength = uint32_t(std::clamp(DecimalPrefix(v[kColDataCount]), 0, int(kMaxWireDataBytes)));
    if (std::any_of(std::begin(kEightByteCards), std::end(kEightByteCards),
                    [&card](const char *c) { return card == QLatin1String(c); }))
        f.nLength = std::min<uint32_t>(f.nLength, 8);
    if (IsLinProtocol(f.strProtocol) && ((flag & 0x300) >> 8) == 0)
        f.nLength = 0;
    return f;
}

void SendFrame(const TxFrame &f)
{
    uint32_t id = 0;
    if (!WireIdentifier(f.strFrameId, f.strProtocol, &id))
        return; // an identifier that is not hexadecimal is refused, not folded into a number
    auto data = DataBytes(f.strData);
    SendOn(f.nChannel, f.strProtocol, id, data.get(), WireLength(int(f.nLength), f.strProtocol), f.nFlags);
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
