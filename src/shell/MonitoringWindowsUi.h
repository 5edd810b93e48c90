#pragma once
// Installs the windows' side of monitoring control (see monitoring/MonitoringWindows.h).
void InstallMonitoringWindows();
