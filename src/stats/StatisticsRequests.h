#pragma once
// The bus-load report requests of the statistics view and of Monitoring Start, and the Reset of the counters
// (the view's button, its menu and Alt+R share it).
#include <cstdint>

// Asks a report for every channel of flaggedChannels (bit c-1: channel c) whose card has a column, in channel
// order.
void RequestColumnReports(uint32_t flaggedChannels);
// Asks a report for every enabled channel, whatever its card, in channel order.
void RequestEveryEnabledReport();
// The next report of every enabled channel becomes its zero point and its column shows zeros until the next
// refresh. Offline: "Tavorlin is Offline." and nothing else; false then.
bool ResetStatistics();
