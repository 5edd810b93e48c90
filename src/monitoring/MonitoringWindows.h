#pragma once
// What monitoring control asks of the windows: the connect notice over the main window, the signal graphs, the
// registration of the playback and statistics views, and the view steps of Monitoring Start and Stop
// (monitoring_views and monitor_view_steps forward to it). The user interface installs it at start-up; without it
// every step does nothing, as for views that are not open.
#include <QString>

class IMonitoringWindows {
public:
    virtual ~IMonitoringWindows() = default;
    // The notice over the main window (a blank text takes it away); nothing without a main window.
    virtual void ShowConnectNotice(const QString &text) = 0;
    // The connect dialog with its own text over the main window, once.
    virtual void OpenConnectDialog() = 0;
    // The open signal graphs start their timers.
    virtual void StartSignalGraphs() = 0;
    // The playback and statistics views' document templates.
    virtual void RegisterViews() = 0;
    // The view steps, as declared in MonitoringViewSteps.h and MonitoringInPlaceSteps.h.
    virtual void ResetChannelCounts() = 0;
    virtual void BlankTriggerStatus() = 0;
    virtual void ShowOnline(bool waitsForTrigger) = 0;
    virtual void SetScrollCommandsOnline() = 0;
    virtual void StartInPlaceRefresh() = 0;
    virtual void StartStatisticsRefresh() = 0;
    virtual void StartScrollingMonitor(bool clearRows) = 0;
    virtual void UpdateCommandStates() = 0;
    virtual void ReopenStatisticsView() = 0;
    virtual void CloseOfflineView() = 0;
    virtual void EnablePlaybackStartForPlayback() = 0;
    virtual void StopViewTimers() = 0;
    virtual void ShowOffline() = 0;
    virtual void SetScrollCommandsOffline() = 0;
    virtual bool ScrollingMonitorOpen() = 0;
    virtual void StopScrollingMonitor() = 0;
    virtual void UpdatePlaybackButtonOffline() = 0;
    virtual void ResetInPlaceRowsForStart(bool clearMode) = 0;
    virtual void ClearViewCellsForStart() = 0;
    virtual void StartSignalRefresh() = 0;
    virtual void PrepareInPlaceRowsForAppend(bool clearMode) = 0;
    virtual void StopSignalTimers() = 0;
    virtual void RefreshInPlaceAfterStop() = 0;
};

void SetMonitoringWindows(IMonitoringWindows *windows);
IMonitoringWindows *GetMonitoringWindows();
