#pragma once
// What Monitoring Start and Stop ask of the device beside the channel set-up: the LIN emulation of the channels
// configured for it, and the withdrawal of the diagnostic (USDT) registrations of the enabled channels. Device
// results are not looked at: every channel is treated whatever the previous one answered.
#include <QString>

// Starts the emulation of every channel configured for it, waits once (200 ms, the platform clock) so that the
// device has set all of them up, then starts the selected schedule of each such channel that has a node on the
// device, on the device channel of its master.
void StartLinEmulation();
// Stops the emulation on the device channel of each configured channel's master.
void StopLinEmulation();
// Withdraws the USDT registration of each enabled channel; afterwards no device channel counts as registered.
void StopDiagChannelsOnDevice();

extern QString g_strLinRunningSchedule; // the schedule table started last; kept after a stop
