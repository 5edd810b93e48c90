#pragma once
// When Display > LIN Emulation View (33170) may run: a channel in use emulates LIN nodes on a LIN card, and the
// last Monitoring Start did reach the device.
struct CCmdUI;

bool LinEmulationViewEnabled();
// The update of 33170. When the command is disabled while the LIN emulation view is open, the view closes: it
// disappears as soon as the LIN configuration goes away or the connection fails.
void OnUpdateLinEmulationView(CCmdUI *cmd);
