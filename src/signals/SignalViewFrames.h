#pragma once
// The frame of each row of the signal monitor's list (at most 50): the signal monitor writes the key
// (identifier, protocol code 1 to 8, logical channel 1 to 12); the selected-frame details count the row's frames
// up to the selected one and mark the row whose frame they decoded.
#include <cstdint>

struct SignalViewFrame {
    uint32_t nIdentifier = 0;
    uint32_t nProtocol = 0;
    uint32_t nChannel = 0;
    uint32_t nCounter = 0;
    uint32_t bDone = 0;
};

constexpr int kSignalViewFrames = 50;
extern SignalViewFrame g_aSignalViewFrames[kSignalViewFrames];
