#pragma once
// State the frame picker of the transmit frame table ("Select Frame" / "Select Response Frame") shares with the
// in-place monitor: set by the monitor's pick when the transmit frame table had no row to offer. The monitor clears
// it before each pick, so that only the table as that pick found it decides.
#include <cstdint>

extern uint32_t g_bTftEmptyOnSelect;
