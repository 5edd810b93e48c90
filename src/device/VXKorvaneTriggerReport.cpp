// CVXKorvane: the event trigger checks and the report of a trigger occurrence. The report tells the user, sends
// the configured card command and fixes where the triggered capture stops, so that the receive store keeps the
// configured shares of frames before and after the trigger point.
#include "device/VXKorvane.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "framework/TriggerRecord.h"
#include "device/FrameStoreNode.h"
#include "framework/StatusViewSink.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ViewMgr.h"
#include "app/MonitoringStopHook.h"
#include "app/MonitoringFlags.h"

#include <QTime>

#include <cstring>

namespace {

constexpr uint32_t kMaxTriggers = 10;

uint32_t ConfiguredCount(const TriggerSettings &ts)
{
    return ts.nConfiguredTriggerCount < kMaxTriggers ? ts.nConfiguredTriggerCount : kMaxTriggers;
}

// The name as the trigger dialogs store it (UTF-8), bounded by its field.
QString NameOf(const TriggerRecord &r)
{
    return QString::fromUtf8(r.TriggerName, qsizetype(strnlen(r.TriggerName, sizeof r.TriggerName)));
}

// The event test of an event trigger on the event's device channel and code.
bool EventHolds(const TriggerRecord &r, uint8_t deviceChannel, uint8_t code)
{
    if (r.TriggerType != 3)
        return false;
    const bool onChannel =
        r.ChannelId >= 1 && r.ChannelId <= kor::kMaxChannels &&
        COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[r.ChannelId - 1] == deviceChannel;
    if (!onChannel)
        return false;
    if (r.OtherEvent != 0)
        return code == r.OtherEventId;
    if (r.AnyEvent != 0 && r.EventId != 0)
        return true;
    return code == r.EventId;
}

void EventOccurrence(const TriggerRecord &r)
{
    COzmSFPMgr::GetInstance()->AppendStatusMessage(QStringLiteral("Trigger \"") + NameOf(r) +
                                                   QStringLiteral("\" occurred"));
    // The dispatcher marks the next stored data frame as the trigger frame.
    COzmGlobalsMgr::GetInstance()->m_nEventTriggerState = 1;
}

} // namespace

void CVXKorvane::CheckEventTriggersStrict(uint8_t deviceChannel, uint8_t eventCode)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    TriggerSettings &ts = g->m_TriggerSettings;
    const uint32_t count = ConfiguredCount(ts);
    if (ts.nTriggerState >= count)
        return;
    const TriggerRecord &r = g->m_aTriggers[ts.nTriggerState];
    if (r.TriggerName[0] == '\0' || !EventHolds(r, deviceChannel, eventCode))
        return;
    EventOccurrence(r);
    ++ts.nTriggerState;
    if (ts.nTriggerState == count)
        ReportTriggerOccurred(NameOf(r), true, false);
}

void CVXKorvane::CheckEventTriggersAnyOrder(uint8_t deviceChannel, uint8_t eventCode)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    TriggerSettings &ts = g->m_TriggerSettings;
    const uint32_t count = ConfiguredCount(ts);
    const TriggerRecord *last = nullptr;
    for (uint32_t i = 0; i < count; ++i) {
        TriggerRecord &r = g->m_aTriggers[i];
        if (r.TriggerName[0] == '\0')
            return;
        if (r.TriggerOccurred == 1 || !EventHolds(r, deviceChannel, eventCode))
            continue;
        EventOccurrence(r);
        ++ts.nTriggerState;
        r.TriggerOccurred = 1;
        last = &r;
    }
    if (last && ts.nTriggerState == count)
        ReportTriggerOccurred(NameOf(*last), true, false);
}

void CVXKorvane::CheckEventTriggersAnyTrigger(uint8_t deviceChannel, uint8_t eventCode)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    const uint32_t count = ConfiguredCount(g->m_TriggerSettings);
    for (uint32_t i = 0; i < count; ++i) {
        const TriggerRecord &r = g->m_aTriggers[i];
        if (r.TriggerName[0] == '\0')
            return;
        if (!EventHolds(r, deviceChannel, eventCode))
            continue;
        EventOccurrence(r);
        // The trigger stays active and reports again on its next event.
        ReportTriggerOccurred(NameOf(r), true, false);
    }
}

void CVXKorvane::ReportTriggerOccurred(const QString &, bool stopAtOnce, bool keyTrigger)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    TriggerSettings &ts = g->m_TriggerSettings;
    if (!keyTrigger) {
        const QTime now = QTime::currentTime();
        COzmSFPMgr::GetInstance()->AppendStatusMessage(
            QStringLiteral("Configured triggers occurred ") +
            QString::asprintf("at %02d:%02d:%02d", now.hour(), now.minute(), now.second()));
        CViewMgr *views = CViewMgr::GetInstance();
        if (views->m_bStatusViewOpen && views->m_pStatusView)
            views->m_pStatusView->SetTriggerStatus(QStringLiteral("Trigger Occurred"));
        // The status view also shows it when it opens later in this run.
        g_bTriggerStatusShown = 1;
        g_bTriggerOccurred = 1;
        if (g_bProgramBlocksEnabled)
            SendClientEvent(3, 0);
    }
    if (ts.bSendCommand)
        SendTriggerCommand();
    ts.bTriggerOccurred = 1;

    // The stop position in the receive store. Without a store (no configuration yet) the trigger point is 0.
    CFrameStoreNode *node = g->m_FrameStoreList.GetHead();
    const uint64_t W = node ? node->m_BufferA.GetWriteIndex() : 0;
    const uint64_t C = g->m_FrameBufferSettings.nCapacity;
    const uint64_t post = uint64_t(ts.nPostTriggerVal) * C / 100;
    if (ts.nPreTriggerVal == 100) {
        ts.nTriggerStopIndex = uint32_t(W + 1);
        g_bFillOnce = 0;
        if (stopAtOnce || keyTrigger) {
            g_bTriggerStopDone = 1;
            g_bManualTriggerTaken = 0;
            RunMonitoringStop();
            g_bDeferredStopPending = 0;
        }
        return;
    }
    const uint64_t pre = uint64_t(ts.nPreTriggerVal) * C / 100;
    if (W == pre && g_nBufferWraps == 0) {
        if (W == 0 && ts.nPreTriggerVal == 0) {
            ts.nTriggerStopIndex = uint32_t(C);
            g_bFillOnce = 0;
        } else {
            ts.nTriggerStopIndex = uint32_t(C - 1);
            g_bFillOnce = 1;
        }
    } else if (W < pre && g_nBufferWraps == 0) {
        ts.nTriggerStopIndex = uint32_t(W + post + 1);
        g_bFillOnce = 0;
    } else {
        const uint64_t end = W + post;
        // Round the ring: the slot before index 0 is the last one.
        ts.nTriggerStopIndex = uint32_t(end > C ? end - C : (end == 0 ? C - 1 : end - 1));
        g_bFillOnce = 0;
    }
}

void CVXKorvane::SendTriggerCommand()
{
    const TriggerSettings &ts = COzmGlobalsMgr::GetInstance()->m_TriggerSettings;
    uint8_t params[32] = {};
    const uint32_t count = ts.nSendCmdDataLength < 32 ? ts.nSendCmdDataLength : 32;
    for (uint32_t i = 0; i < count; ++i)
        params[i] = uint8_t(ts.abSendCmdData[i] & 0xFF);
    if (ts.nCommandIndex == 1) {
        // The IOCTL code: the first four entries as one 32-bit value, most significant byte first.
        const uint32_t v = ((ts.abSendCmdData[0] * 256u + ts.abSendCmdData[1]) * 256u + ts.abSendCmdData[2]) * 256u +
                           ts.abSendCmdData[3];
        kor::PutU32(params, v);
    }
    // The user chose the channel by its name: the command goes to the card of that logical channel, and a
    // channel without a card on the device gets nothing (another card must not take it).
    const uint32_t deviceChannel = DeviceChannelOfLogical(ts.nSendCmdChnlNo);
    if (deviceChannel == 0)
        return;
    const uint8_t channel = uint8_t(deviceChannel);
    SendRawCommand(channel, uint8_t(ts.nCommandNo), count, params, 0xA5);
    if (ts.bCommandInitialize)
        SendRawCommand(channel, kor::CMD_INIT, 0, nullptr, 0xA5);
}
