/*
 * Defines the capture words that several parts share, all starting at 0, and registers a reset
 * that clears them again.
 */
#include "app/CaptureTimeBase.h"

#include "platform/ProgramGlobals.h"

uint32_t g_dwFirstFrameTime = 0;
uint32_t g_dwMonitorStartTime = 0;
uint32_t g_nStoreStopIndex = 0;
uint32_t g_bCaptureReady = 0;

namespace {
void ResetBufferFileGlobals()
{
    g_dwFirstFrameTime = 0;
    g_dwMonitorStartTime = 0;
    g_nStoreStopIndex = 0;
    g_bCaptureReady = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetBufferFileGlobals);
} // namespace
