#include "monitoring/MonitoringViewSteps.h"
#include "shell/MonitoringViewStepsUi.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "device/NetworkFrameIdList.h"
#include "device/sinks/NetworkIdListSink.h"
#include "framework/StatusViewSink.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "mainframe/MainFrameState.h"
#include "shell/MainFrame.h"
#include "monitor/MonitorViewHooks.h"
#include "monitor/ui/Scrollist.h"
#include "monitor/ui/TavorlinView.h"
#include "app/MonitoringFlags.h"
#include "monitoring/ui/Playback.h"
#include "platform/ResString.h"
#include "stats/ui/StatisticsViewForm.h"

#include <QWidget>

namespace monitoring_views_ui {

namespace {
constexpr unsigned kMsgStartPlayback = 63656;

IStatusViewSink *StatusView()
{
    CViewMgr *views = CViewMgr::GetInstance();
    return views->m_bStatusViewOpen != 0 ? views->m_pStatusView : nullptr;
}

CScrollist *ScrollingMonitor()
{
    return g_bScrollingViewOpen != 0 ? dynamic_cast<CScrollist *>(g_pScrollingView) : nullptr;
}

CStatisticsViewForm *StatisticsForm()
{
    return dynamic_cast<CStatisticsViewForm *>(g_pStatisticsView);
}

CPlayback *PlaybackForm()
{
    return dynamic_cast<CPlayback *>(g_pPlaybackView);
}
} // namespace

void ResetChannelCounts()
{
    if (IStatusViewSink *status = StatusView())
        status->SetChannelCounts(QStringLiteral("0"), QStringLiteral("0"));
}

void BlankTriggerStatus()
{
    if (IStatusViewSink *status = StatusView())
        status->SetTriggerStatus(QStringLiteral(" "));
}

void ShowOnline(bool waitsForTrigger)
{
    IStatusViewSink *status = StatusView();
    if (status != nullptr && waitsForTrigger)
        status->SetTriggerStatus(QStringLiteral("Trigger has not occurred "));
    if (status != nullptr)
        status->SetCurrentStatus(QStringLiteral("Online"));
    FreeNetworkFrameIdLists();
    if (status != nullptr)
        if (INetworkIdListSink *ids = GetNetworkIdListSink())
            ids->ClearNetworkFrameIds();
}

void SetScrollCommandsOnline()
{
    g_bScrollAbsoluteEnabled = 0;
    g_bScrollRelativeEnabled = 0;
    g_bScrollPauseEnabled = 1;
}

void StartInPlaceRefresh()
{
    if (g_bOffline != 0 || g_bInPlaceViewOpen == 0)
        return;
    if (auto *view = dynamic_cast<IInPlaceMonitorView *>(g_pInPlaceView))
        view->StartRefreshTimer(30);
}

void StartStatisticsRefresh()
{
    const int period = CStatisticsViewForm::RefreshPeriodMs();
    if (CStatisticsViewForm *view = StatisticsForm())
        view->StartRefreshTimer(period);
}

void StartScrollingMonitor(bool clearRows)
{
    if (CScrollist *view = ScrollingMonitor())
        view->StartMonitoring(clearRows);
}

void UpdateCommandStates()
{
    if (CMainFrame *frame = GetMainFrame())
        frame->UpdateCommandStates();
}

void ReopenStatisticsView()
{
    if (g_pStatisticsView == nullptr)
        return;
    // Closed at once (its frame is gone before the view is made again), then opened as the menu command does.
    if (QWidget *frame = g_pStatisticsFrame) {
        frame->close();
        delete frame;
    } else if (auto *view = dynamic_cast<QWidget *>(g_pStatisticsView)) {
        delete view;
    }
    TheApp().OnStatisticsView();
}

void CloseOfflineView()
{
    CViewMgr *views = CViewMgr::GetInstance();
    if (views->m_bOfflineViewOpen == 0 || views->m_pOfflineView == nullptr)
        return;
    QWidget *view = views->m_pOfflineView;
    if (QWidget *frame = view->parentWidget())
        frame->close();
    else
        view->close();
}

void EnablePlaybackStartForPlayback()
{
    if (g_bPlaybackActive == 0 || g_bBufferEmpty != 0 || g_pPlaybackView == nullptr)
        return;
    if (COzmGlobalsMgr::GetInstance()->m_nPlaybackViewState != 0 && g_bPlaybackStopRequested != 0)
        g_pPlaybackView->EnableStartStop(true);
}

void StopViewTimers()
{
    if (g_bInPlaceViewOpen == 0)
        return;
    if (auto *view = dynamic_cast<IInPlaceMonitorView *>(g_pInPlaceView))
        view->KillRefreshTimers();
}

void ShowOffline()
{
    if (IStatusViewSink *status = StatusView()) {
        status->SetCurrentStatus(QStringLiteral("Offline"));
        status->SetTransmitStatus(QStringLiteral(" "));
    }
}

void SetScrollCommandsOffline()
{
    if (ScrollingMonitor() == nullptr)
        return;
    g_bScrollAbsoluteEnabled = 1;
    g_bScrollRelativeEnabled = 1;
    g_bScrollPauseEnabled = 0;
}

bool ScrollingMonitorOpen()
{
    return ScrollingMonitor() != nullptr;
}

void StopScrollingMonitor()
{
    if (CScrollist *view = ScrollingMonitor())
        view->StopMonitoring();
}

void UpdatePlaybackButtonOffline()
{
    if (g_bPlaybackActive != 0 || g_pPlaybackView == nullptr ||
        COzmGlobalsMgr::GetInstance()->m_nPlaybackViewState == 0)
        return;
    if (g_bPlaybackStopRequested == 0) {
        g_pPlaybackView->EnableStartStop(g_bBufferEmpty == 0);
    } else if (CPlayback *form = PlaybackForm()) {
        if (form->StartStopText() == platform::ResString(kMsgStartPlayback))
            g_pPlaybackView->EnableStartStop(true);
    }
}

} // namespace monitoring_views_ui
