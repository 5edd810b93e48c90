#pragma once
// The windows' side of the view steps of Monitoring Start and Stop (MonitoringViewStepsUi.cpp and
// MonitoringInPlaceStepsUi.cpp); monitoring control reaches them through IMonitoringWindows, whose steps in
// monitoring/MonitoringViewSteps.h say what each one does.

namespace monitoring_views_ui {
void ResetChannelCounts();
void BlankTriggerStatus();
void ShowOnline(bool waitsForTrigger);
void SetScrollCommandsOnline();
void StartInPlaceRefresh();
void StartStatisticsRefresh();
void StartScrollingMonitor(bool clearRows);
void UpdateCommandStates();
void ReopenStatisticsView();
void CloseOfflineView();
void EnablePlaybackStartForPlayback();
void StopViewTimers();
void ShowOffline();
void SetScrollCommandsOffline();
bool ScrollingMonitorOpen();
void StopScrollingMonitor();
void UpdatePlaybackButtonOffline();
} // namespace monitoring_views_ui

namespace monitor_view_steps_ui {
void ResetInPlaceRowsForStart(bool clearMode);
void ClearViewCellsForStart();
void StartSignalRefresh();
void PrepareInPlaceRowsForAppend(bool clearMode);
void StopSignalTimers();
void RefreshInPlaceAfterStop();
} // namespace monitor_view_steps_ui
