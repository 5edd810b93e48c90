#pragma once
// Map Channels of the receive filter table: the rows of each channel move to the channel the mapper chose for
// their protocol, through the scratch bank.
#include "filters/FilterTableImage.h"

#include <cstdint>

namespace filters {

// map[channel 1..12][protocol code 1..8]: bits 1..7 the number (1..12) of the destination channel of that
// channel's rows of that protocol, 0 where none was chosen. The scratch bank is emptied, every row of channels 1
// to 12 is appended there to its destination (a row whose protocol has no destination stays in its channel), and
// the scratch bank then replaces the table bank and is emptied again. Rows keep their order within a channel;
// rows that arrive from other channels follow in channel order. Returns the number of rows that moved.
int MapChannelRows(const uint8_t map[20][20], FilterBank &table, FilterBank &scratch);

} // namespace filters
