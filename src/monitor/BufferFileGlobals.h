#pragma once
// Program-wide words that the buffer files, the offline view and monitoring control share.
#include <cstdint>

extern uint32_t g_dwFirstFrameTime; // time base of Absolute times in buffer lists and files (10 us ticks)
extern uint32_t g_nStoreStopIndex;  // write index of store A at Monitoring Stop (0 when it wrapped or reached
                                    // its end); the records read when a buffer file was loaded
extern uint32_t g_bCaptureReady;    // a capture was stopped, or a loader built its own frame store node
