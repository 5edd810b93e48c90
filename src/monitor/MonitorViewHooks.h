#pragma once
// What the application core asks of the monitor views when a menu command opens or refreshes them. The views
// implement these next to their widget class; the core finds them through the program-wide view pointers.
class IInPlaceMonitorView {
public:
    virtual ~IInPlaceMonitorView() = default;
    // Stops the view's refresh timer (5000) and the list's timer (1001).
    virtual void KillRefreshTimers() = 0;
    // Starts the view's refresh timer (5000) with the period ms.
    virtual void StartRefreshTimer(int ms) = 0;
    // Rebuilds the fifty rows from the shared in-place row tables.
    virtual void RefreshList() = 0;
};

class IScrollingMonitorView {
public:
    virtual ~IScrollingMonitorView() = default;
    // Command 32990: grid lines on when the application's grid flag is 0 (and the flag becomes 1), else off
    // (and the flag becomes 0).
    virtual void OnEnableLines() = 0;
};
