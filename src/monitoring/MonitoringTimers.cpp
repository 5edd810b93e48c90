// Timer procedures of the application core that run while monitoring is on: the start guard, the first bus-load
// request, the buffer fill level and the delayed start of the User Configured Scheduler. The time-out triggers'
// procedure stands with the trigger checks that arm it (device/VXKorvaneTriggers.cpp).
#include "monitoring/MonitoringTimers.h"
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "app/VXDevice.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "mainframe/MainFrameServices.h"
#include "platform/TimerHost.h"
#include "stats/StatisticsRequests.h"

using platform::TimerHost;

QString FormatBufferLevel(uint32_t index, uint32_t capacity, float *percentOut)
{
    const float percent = capacity == 0 ? 0.0f : float(index) / float(capacity) * 100.0f;
    if (percentOut != nullptr)
        *percentOut = percent;
    return QString::asprintf("%4.1f %c", double(percent), '%');
}

void CTavorlinAppCore::OnStartupGuardTimer(unsigned)
{
    g_bMonitoringStartBusy = 0;
    TimerHost::Main().KillTimer(TIMER_START_GUARD);
}

void CTavorlinAppCore::OnBlmRequestTimer(unsigned)
{
    // Once per run: the first reports of every enabled channel become the zero points of the counters.
    TheApp().m_bResetBusStatistics = 1;
    RequestEveryEnabledReport();
    TimerHost::Main().KillTimer(TIMER_BLM_REQUEST);
}

void CTavorlinAppCore::OnBufferLevelTimer(unsigned)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    if (CFrameStoreNode *node = store->m_FrameStoreList.GetHead()) {
        const uint32_t capacity = store->m_FrameBufferSettings.nCapacity;
        const bool wrapped =
            g_bScrollingViewOpen != 0 ? g_bBufferWrapped != 0 : store->m_FrameBufferSettings.bBufferWrapped != 0;
        const uint32_t index = wrapped ? capacity : node->m_BufferA.GetWriteIndex();
        float percent = 0;
        const QString text = FormatBufferLevel(index, capacity, &percent);
        if (IMainFrameServices *frame = GetMainFrameServices()) {
            frame->SetPaneText(6, text);
            if (!frame->HasProgressBar())
                frame->CreateProgressBar(capacity);
            else
                frame->SetProgressPos(int(percent));
        }
    }
    if (g_bOffline == 1)
        TimerHost::Main().KillTimer(TIMER_BUFFER_LEVEL);
}

void CTavorlinAppCore::OnUcsStartTimer(unsigned)
{
    TimerHost::Main().KillTimer(TIMER_UCS_START);
    TheApp().StartUcsSchedules();
}
