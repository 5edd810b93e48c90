#pragma once
// State the frame picker of the transmit frame table ("Select Frame" / "Select Response Frame") shares with the
// in-place monitor: set by the picker when the transmit frame table had no row to offer.
#include <cstdint>

extern uint32_t g_bTftEmptyOnSelect;
