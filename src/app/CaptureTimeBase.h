#pragma once
// Program-wide words that the buffer files, the offline view and monitoring control share.
#include <cstdint>

extern uint32_t g_dwFirstFrameTime; // time base of Absolute times in buffer lists and files (10 us ticks)
// Time base of the scrolling monitor's Absolute times and of its first Relative time (10 us ticks). The device
// link sets it and g_dwFirstFrameTime to the device's time reference whenever it stores a received frame; the
// buffer file readers set only g_dwFirstFrameTime (to 0).
extern uint32_t g_dwMonitorStartTime;
extern uint32_t g_nStoreStopIndex; // write index of store A at Monitoring Stop (0 when it wrapped or reached
                                   // its end); the records read when a buffer file was loaded
extern uint32_t g_bCaptureReady;   // a capture was stopped, or a loader built its own frame store node
