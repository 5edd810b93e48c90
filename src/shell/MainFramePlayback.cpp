// The playback engine of the main window: the stored frames go to device-side schedulers of 31 messages, at most
// 32 schedulers a load, each begun when the device reports that the one before it ended.
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "app/VXDevice.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameState.h"
#include "app/CaptureTimeBase.h"
#include "monitoring/MonitoringCommands.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"
#include "shell/MainFrame.h"

#include <algorithm>
#include <vector>

namespace {
constexpr uint32_t kBatch = 31;       // messages of one playback scheduler
constexpr uint32_t kLastId = 31;      // schedulers 0 to 31 make one load
constexpr unsigned kMsgStart = 63656; // "&Start Playback"
} // namespace

void CMainFrame::ResetPlayback()
{
    g_bPlaybackRestart = 1;
    m_bPlaybackWrapSeen = 0;
    g_nPlaybackFramesSent = 0;
    g_nPlaybackStep = 1;
    g_nPlaybackReadIndex = 0;
    g_bPlaybackMorePending = 0;
}

void CMainFrame::StartPlayback()
{
    if (g_bBufferEmpty == 1 || TheApp().m_nChannelMask == 0) {
        if (g_pPlaybackView != nullptr)
            g_pPlaybackView->SetStartStopText(platform::ResString(kMsgStart));
        platform::MessageService::ShowId(63398);
        return;
    }
    // A load that continues a pass (the schedulers ran out, records remained) against one that begins the
    // buffer: a fresh start, or the next turn of Play Continuous.
    const bool continuing = g_bPlaybackRestart == 0 && g_bPlaybackMorePending == 1;
    g_bPlaybackActive = 1;
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    CFrameStoreNode *node = store->m_FrameStoreList.GetHead();
    const FrameBufferSettings &fb = store->m_FrameBufferSettings;
    // A store that wrapped is played from its oldest record, one whole turn. Its position is taken before
    // monitoring starts, which moves the store's positions for the new run.
    auto wrappedStore = [&fb] {
        return (fb.bBufferWrapped != 0 || fb.bBufferFull != 0) && g_nStoreStopIndex < fb.nCapacity;
    };
    if (g_bPlaybackRestart == 1) {
        const bool wrapped = wrappedStore();
        m_nPlaybackOldest = wrapped ? g_nStoreStopIndex : 0;
        m_bPlaybackWrapSeen = 0;
        // What the playback plays is what the store holds now: the frames that the device reports while the
        // playback runs (its own frames among them) are stored behind these and are not played back again.
        m_nPlaybackEnd = node != nullptr ? node->m_BufferA.GetWriteIndex() : 0;
        if (node != nullptr) {
            node->m_BufferA.SetReadIndex(m_nPlaybackOldest);
            node->m_BufferA.SetHold(wrapped);
        }
        RunMonitoringStart();
        if (g_bOffline == 1)
            return;
        g_bPlaybackRestart = 0;
        node = store->m_FrameStoreList.GetHead();
        if (node != nullptr && wrapped) {
            node->m_BufferA.SetReadIndex(m_nPlaybackOldest);
            node->m_BufferA.SetHold(true);
        }
    } else if (node != nullptr) {
        node->m_BufferA.SetReadIndex(g_nPlaybackReadIndex);
        if (wrappedStore())
            node->m_BufferA.SetHold(true);
    }
    if (g_pVXDevice == nullptr)
        return;
    CVXDevice *dev = g_pVXDevice;
    dev->SetLinkFlags();
    m_nPlaybackLastScheduler = 0;
    m_nPlaybackBatchCount = 0;
    m_nPlaybackLastFrames = 0;
    const uint32_t schedFlags = g_bSchedulerCriticalUcs == 1 ? 2 : 0;

    uint32_t delays[kBatch] = {}, ids[kBatch] = {}, lengths[kBatch] = {}, flags[kBatch] = {};
    uint8_t channels[kBatch] = {};
    std::vector<std::vector<uint8_t>> copies(kBatch);
    uint8_t *dataPtrs[kBatch] = {};
    bool first = true;
    int32_t previous = 0;
    uint32_t lastChannel = 1;
    uint32_t made = 0;
    auto flush = [&](uint32_t count) {
        uint32_t id = 0;
        dev->NewScheduler(lastChannel, 1, 0, schedFlags, &id);
        m_nPlaybackLastScheduler = id;
        for (uint32_t i = 0; i < count; ++i)
            dataPtrs[i] = copies[i].data();
        dev->AddSchedulerMessages(id, count, delays, ids, lengths, dataPtrs, flags, channels);
        m_nPlaybackLastFrames = count;
        ++made;
    };
    const ChannelHwConfig &hw = store->m_ChannelHwConfig;
    bool noStore = false;
    bool limitReached = false;
    for (;;) {
        const uint32_t count = dev->GetMessageCount(0, 0);
        if (count == VX_NO_COUNT) {
            noStore = true;
            break;
        }
        if (count < 1)
            break;
        if (node != nullptr && !node->m_BufferA.IsHeld() && node->m_BufferA.GetReadIndex() >= m_nPlaybackEnd)
            break;
        uint32_t ch = 0, ts = 0, id = 0, fl = 0, len = 0;
        uint8_t data[72] = {};
        if (dev->ReadMessage(&ch, &ts, &id, data, 72, &fl, &len) != VX_OK)
            break;
        // A held (wrapped) store ends when its oldest record comes round the second time.
        if (node != nullptr && node->m_BufferA.IsHeld() && node->m_BufferA.GetReadIndex() == m_nPlaybackOldest + 1) {
            if (m_bPlaybackWrapSeen == 0) {
                m_bPlaybackWrapSeen = 1;
            } else {
                m_bPlaybackWrapSeen = 0;
                node->m_BufferA.SetHold(false);
                break;
            }
        }
        const uint8_t card = ch >= 1 && ch <= 12 ? hw.abCardType[ch - 1] : 0;
        if (card == 0x73 || (card == 0x31 && ((fl >> 8) & 7) == 1 && (fl & 2) == 0))
            continue;
        int32_t delay = 0;
        if (!first) {
            int32_t d = int32_t(ts) - previous;
            // A time stamp below the previous one (the device's time counter wrapped) counts as no gap.
            if (d < 0)
                d = 0;
            if (d < 100)
                d += 500;
            delay = d / 100;
        }
        first = false;
        previous = int32_t(ts);
        if (TheApp().PassesSoftwareFilter(&id, &len, data, &ch) == 0)
            continue;
        if (ch >= 1 && ch <= 12 && (card >> 4) == 11 && TheApp().m_aLinEmulation[ch - 1].EmulationConfigured != 0)
            continue;
        const uint32_t n = m_nPlaybackBatchCount;
        ids[n] = (fl & 0x80) ? ((id & 0xFF00FF00u) | ((id & 0xFFu) << 16) | ((id >> 16) & 0xFFu)) : id;
        lengths[n] = std::min<uint32_t>(len, 72);
        copies[n].assign(data, data + 72);
        delays[n] = uint32_t(delay);
        flags[n] = fl;
        channels[n] = ch >= 1 && ch <= 12 ? hw.abChannelMap[ch - 1] : 0;
        lastChannel = ch;
        ++m_nPlaybackBatchCount;
        if (m_nPlaybackBatchCount == kBatch) {
            flush(kBatch);
            m_nPlaybackBatchCount = 0;
            g_bPlaybackMorePending = 0;
            // At most 32 schedulers a load: the rest waits for the next load.
            if (m_nPlaybackLastScheduler >= kLastId) {
                if (node != nullptr)
                    g_nPlaybackReadIndex = node->m_BufferA.GetReadIndex();
                g_bPlaybackMorePending = 1;
                limitReached = true;
                break;
            }
        }
    }
    // At the end of the data the partly filled batch becomes the last scheduler of the load.
    if (!limitReached) {
        g_bPlaybackMorePending = 0;
        if (m_nPlaybackBatchCount > 0 && !noStore)
            flush(m_nPlaybackBatchCount);
    }
    if (made != 0) {
        dev->BeginScheduler(0);
        return;
    }
    // Nothing left to play: no scheduler exists, so no device report will come to move the playback on. A load
    // that continued a pass (the records ran out exactly at the end of the last load, or only records that are
    // not played remained) ends that pass; a load from the beginning that finds nothing to play ends the run.
    if (continuing)
        EndPlaybackLoad();
    else
        FinishPlaybackPass();
}

int CMainFrame::OnPlaybackStep()
{
    CVXDevice *dev = g_pVXDevice;
    const uint32_t step = g_nPlaybackStep;
    const uint32_t last = m_nPlaybackLastScheduler;
    if (step <= last) {
        dev->EndScheduler(step - 1);
        dev->DestroyScheduler(step - 1);
        if (g_bPlaybackStopRequested == 1) {
            // The user stopped the playback during the load: the rest of it goes.
            if (g_pPlaybackView != nullptr)
                g_pPlaybackView->EnableStartStop(false);
            RunMonitoringStopCommand();
            for (uint32_t id = step; id <= last; ++id) {
                dev->EndScheduler(id);
                dev->DestroyScheduler(id);
            }
            ResetPlayback();
            if (g_pPlaybackView != nullptr)
                g_pPlaybackView->EnableStartStop(true);
        } else {
            dev->BeginScheduler(step);
            g_nPlaybackFramesSent += kBatch;
            if (g_pPlaybackView != nullptr)
                g_pPlaybackView->SetFramesSent(QString::number(g_nPlaybackFramesSent));
            ++g_nPlaybackStep;
        }
        return 1;
    }
    dev->EndScheduler(last);
    dev->DestroyScheduler(last);
    // The last scheduler of a load is full when records follow; otherwise it holds what the load had left.
    g_nPlaybackFramesSent += g_bPlaybackMorePending == 1 ? kBatch : m_nPlaybackLastFrames;
    if (g_pPlaybackView != nullptr)
        g_pPlaybackView->SetFramesSent(QString::number(g_nPlaybackFramesSent));
    EndPlaybackLoad();
    return 1;
}

void CMainFrame::EndPlaybackLoad()
{
    if (g_bPlaybackMorePending == 1) {
        g_nPlaybackStep = 1;
        StartPlayback();
    } else if (TheAppFrame().m_bPlaybackContinuous != 0) {
        g_pVXDevice->SetLinkFlags();
        // The next turn begins where the first one did: the first slot, or the oldest record of a store that
        // wrapped (from the first slot its turn would send the records up to the oldest one twice).
        if (CFrameStoreNode *node = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead())
            node->m_BufferA.SetReadIndex(m_nPlaybackOldest);
        g_nPlaybackReadIndex = m_nPlaybackOldest;
        m_bPlaybackWrapSeen = 0;
        g_nPlaybackStep = 1;
        StartPlayback();
    } else {
        FinishPlaybackPass();
    }
}

void CMainFrame::FinishPlaybackPass()
{
    // The view's own stop: monitoring stops and the form shows its start button again.
    if (g_pPlaybackView != nullptr)
        g_pPlaybackView->StopPlayback();
    ResetPlayback();
    if (g_pPlaybackView != nullptr)
        g_pPlaybackView->EnableStartStop(true);
}
