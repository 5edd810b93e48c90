#pragma once
// What Monitoring Start and Stop tell the open views: the Information view's fields, the scrolling monitor's
// live list and its command states, the refresh timers of the in-place monitor and the statistics view, the
// statistics view's reopening, the playback view's button and the main window's command states. Each step does
// nothing for a view that is not open.
#include <cstdint>

namespace monitoring_views {

// ---- Monitoring Start
// The Information view's transmit and receive counts show "0".
void ResetChannelCounts();
// The Information view's trigger status field shows " " (after the hot-key and "Logging In " lines).
void BlankTriggerStatus();
// Going online with a successful last channel: the trigger status ("Trigger has not occurred " when the
// storage waits for a frame or an event trigger), the current status "Online", the identifiers seen on the
// network emptied (the lists and the view's list).
void ShowOnline(bool waitsForTrigger);
// The scrolling monitor's Absolute and Relative commands disabled, Pause enabled.
void SetScrollCommandsOnline();
// The in-place monitor's refresh timer (30 ms) while it is open and the program online.
void StartInPlaceRefresh();
// TIMER_STATISTICS_REFRESH on the open statistics view with [STATISTICSVIEW] UPDATEINTERVAL seconds.
void StartStatisticsRefresh();
// The scrolling monitor's live list (emptied when clearRows).
void StartScrollingMonitor(bool clearRows);
// The main window's toolbar and menus follow the monitoring state at once.
void UpdateCommandStates();
// The statistics view, when it exists, is closed and opened again.
void ReopenStatisticsView();
// The offline buffer view, when it is open, is closed (its frame goes with it).
void CloseOfflineView();
// During a playback with a stored buffer: the playback view's start button is enabled when it shows Start.
void EnablePlaybackStartForPlayback();

// ---- Monitoring Stop
// The view timers of the run: the in-place monitor's refresh timer.
void StopViewTimers();
// The Information view's current status "Offline" and transmission status " ".
void ShowOffline();
// The scrolling monitor's Absolute and Relative commands enabled, Pause disabled (when it is open).
void SetScrollCommandsOffline();
// True while the scrolling monitor is open.
bool ScrollingMonitorOpen();
// The stored frames handed to the open scrolling monitor (its paused copy of the store).
void StopScrollingMonitor();
// Without a running playback: the open playback view's start button by the buffer and its text.
void UpdatePlaybackButtonOffline();

} // namespace monitoring_views
