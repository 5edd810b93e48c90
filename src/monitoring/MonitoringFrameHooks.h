#pragma once
// What Monitoring Start and Stop ask of the main window and the views, as plain hooks: the main window installs
// the ones it serves while it exists. Each hook left empty has the default said below.
#include <QString>

#include <functional>

struct MonitoringFrameHooks {
    // Saves the stored frames to a file the user chooses (the main window's Save Buffer). Default: nothing.
    std::function<void()> saveBuffer;
    // Empties the frame store and the monitor lists (the main window's Clear Buffer). Default: store A and its
    // positions are cleared here.
    std::function<void()> clearBuffer;
    // The status bar's monitoring pane ("Online", "Offline"). Default: the main window's pane 1 when it exists.
    std::function<void(const QString &)> setMonitoringPane;
    // The modeless "connect" window: shown with a text while a start connects or a stop hands the buffer over,
    // closed with an empty text. Default: none is shown.
    std::function<void(const QString &)> showConnectWindow;
    // The trigger configuration dialog of the buffer dialog's button. Default: nothing.
    std::function<void()> runTriggerConfiguration;
};

MonitoringFrameHooks &TheMonitoringFrameHooks();
