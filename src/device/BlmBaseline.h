#pragma once
// The zero points of the bus load statistics, one record per display position (1 to 12 at index 0 to 11): the
// device counters at the last reset.
#include <cstdint>

struct BlmBaseline {
    uint32_t nRxFrames = 0;
    uint32_t nTxFrames = 0;
    uint32_t nTxLost = 0;
    uint32_t nRxLost = 0;
    uint32_t nTxErrors = 0;
    uint32_t nRxErrors = 0;
};

extern BlmBaseline g_aBlmBaseline[12];

// The column of a logical channel (1 to 12) in the statistics view: the number of enabled channels among 1..c;
// 0 when the channel is not enabled.
uint32_t BlmDisplayPosition(uint32_t channelMask, uint32_t logicalChannel);
