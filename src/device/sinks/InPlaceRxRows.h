#pragma once
// The in-place monitor's 50 receive rows: the in-place view sets up a row (identifier, protocol code, channel)
// and reads and clears its updated flag; the receive road fills the first matching row of every received frame.
// Also the buffer views' time reference, which the receive road sets before each stored frame.
#include <cstdint>

struct InPlaceRxRow {
    uint32_t nIdentifier = 0;
    uint32_t nFlags = 0;
    uint32_t nLastTimeStamp = 0;
    uint32_t nDelta = 0; // time since the previous frame of the row
    uint8_t abData[72] = {};
    uint32_t nChannel = 0; // logical channel 1 to 12
    uint32_t nSpare = 0;
    uint32_t nLength = 0;
    uint32_t bUpdated = 0;
    int16_t nProtocol = 0;
};

constexpr uint32_t kInPlaceRxRows = 50;
extern uint32_t g_bInPlaceRxRowsActive;
extern InPlaceRxRow g_aInPlaceRxRows[kInPlaceRxRows];
// The buffer views' time reference (base of relative times in buffer files and views).
extern uint32_t g_dwBufferTimeReference;
