#pragma once
// The command states of the monitoring displays. Display > LIN Emulation View (33170) may run while a channel in
// use emulates LIN nodes on a LIN card and the last Monitoring Start did reach the device.
struct CCmdUI;

bool LinEmulationViewEnabled();
// The update of 33170. When the command is disabled while the LIN emulation view is open, the view closes: it
// disappears as soon as the LIN configuration goes away or the connection fails.
void OnUpdateLinEmulationView(CCmdUI *cmd);

// Display > Statistics Graph (33141): while monitoring runs with channels in use and no I/O card.
bool StatisticsGraphEnabled();
void OnUpdateStatisticsGraph(CCmdUI *cmd);
// Display > Signal Graph (33113): whenever the configuration has no I/O card.
bool SignalGraphEnabled();
void OnUpdateSignalGraph(CCmdUI *cmd);
