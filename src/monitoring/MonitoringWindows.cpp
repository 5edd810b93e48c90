#include "monitoring/MonitoringWindows.h"

#include "monitoring/MonitoringInPlaceSteps.h"
#include "monitoring/MonitoringViewSteps.h"

namespace {
// Installed once by the user interface; it outlives the tests' resets, as the windows' code does.
IMonitoringWindows *s_windows = nullptr;
} // namespace

void SetMonitoringWindows(IMonitoringWindows *windows)
{
    s_windows = windows;
}

IMonitoringWindows *GetMonitoringWindows()
{
    return s_windows;
}

namespace monitoring_views {

void ResetChannelCounts()
{
    if (IMonitoringWindows *w = GetMonitoringWindows())
        w->ResetChannelCounts();
}

void BlankTriggerStatus()
{
    if (IMonitoringWindows *w = GetMonitoringWindows())
        w->BlankTriggerStatus();
}

void ShowOnline(bool waitsForTrigger)
{
    if (IMonitoringWindows *w = GetMonitoringWindows())
        w->ShowOnline(waitsForTrigger);
}

void SetScrollCommandsOnline()
{
    if (IMonitoringWindows *w = GetMonitoringWindows())
        w->SetScrollCommandsOnline();
}

void StartInPlaceRefresh()
{
    if (IMonitoringWindows *w = GetMonitoringWindows())
        w->StartInPlaceRefresh();
}

void StartStatisticsRefresh()
{
    if (IMonitoringWindows *w = GetMonitoringWindows())
        w->StartStatisticsRefresh();
}

void StartScrollingMonitor(bool clearRows)
{
    if (IMonitoringWindows *w = GetMonitoringWindows())
        w->StartScrollingMonitor(clearRows);
}

void UpdateCommandStates()
{
    if (IMonitoringWindows *w = GetMonitoringWindows())
        w->UpdateCommandStates();
}

void ReopenStatisticsView()
{
    if (IMonitoringWindows *w = GetMonitoringWindows())
        w->ReopenStatisticsView();
}

void CloseOfflineView()
{
    if (IMonitoringWindows *w = GetMonitoringWindows())
        w->CloseOfflineView();
}

void EnablePlaybackStartForPlayback()
{
    if (IMonitoringWindows *w = GetMonitoringWindows())
        w->EnablePlaybackStartForPlayback();
}

void StopViewTimers()
{
    if (IMonitoringWindows *w = GetMonitoringWindows())
        w->StopViewTimers();
}

void ShowOffline()
{
    if (IMonitoringWindows *w = GetMonitoringWindows())
        w->ShowOffline();
}

void SetScrollCommandsOffline()
{
    if (IMonitoringWindows *w = GetMonitoringWindows())
        w->SetScrollCommandsOffline();
}

bool ScrollingMonitorOpen()
{
    IMonitoringWindows *w = GetMonitoringWindows();
    return w != nullptr && w->ScrollingMonitorOpen();
}

void StopScrollingMonitor()
{
    if (IMonitoringWindows *w = GetMonitoringWindows())
        w->StopScrollingMonitor();
}

void UpdatePlaybackButtonOffline()
{
    if (IMonitoringWindows *w = GetMonitoringWindows())
        w->UpdatePlaybackButtonOffline();
}

} // namespace monitoring_views

namespace monitor_view_steps {

void ResetInPlaceRowsForStart(bool clearMode)
{
    if (IMonitoringWindows *w = GetMonitoringWindows())
        w->ResetInPlaceRowsForStart(clearMode);
}

void ClearViewCellsForStart()
{
    if (IMonitoringWindows *w = GetMonitoringWindows())
        w->ClearViewCellsForStart();
}

void StartSignalRefresh()
{
    if (IMonitoringWindows *w = GetMonitoringWindows())
        w->StartSignalRefresh();
}

void PrepareInPlaceRowsForAppend(bool clearMode)
{
    if (IMonitoringWindows *w = GetMonitoringWindows())
        w->PrepareInPlaceRowsForAppend(clearMode);
}

void StopSignalTimers()
{
    if (IMonitoringWindows *w = GetMonitoringWindows())
        w->StopSignalTimers();
}

void RefreshInPlaceAfterStop()
{
    if (IMonitoringWindows *w = GetMonitoringWindows())
        w->RefreshInPlaceAfterStop();
}

} // namespace monitor_view_steps
