#pragma once
// Monitoring > Start and Stop as the main window, playback and the close sequence run them. Monitoring control
// installs its own start; until it does, the plain form below switches the program's monitoring state (online
// flags, hot-key slots, triggers) without touching the channels.
#include <functional>

using MonitoringCommand = std::function<void()>;

// Installs the start command of monitoring control (an empty function restores the plain form).
void SetMonitoringStartCommand(MonitoringCommand start);
// Monitoring > Start: afterwards g_bOffline is 0 when monitoring went online.
void RunMonitoringStart();
// Monitoring > Stop: the installed monitoring control's stop, else the plain form; afterwards g_bOffline is 1.
void RunMonitoringStopCommand();
