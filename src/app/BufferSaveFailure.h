#pragma once
// Whether the last save of the frames in the store failed (and nothing has saved or cleared them since): such a
// capture is cleared by no start without the user's answer, whatever the prompt setting.
#include <cstdint>

extern uint32_t g_bBufferSaveFailed;
