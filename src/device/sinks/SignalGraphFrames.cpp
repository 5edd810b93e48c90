/*
 * Holds the frame table and registers a reset that returns each entry to its zeroed member
 * defaults.
 */
#include "device/sinks/SignalGraphFrames.h"

#include "platform/ProgramGlobals.h"

SignalRowFrame g_aSignalRowFrames[kSignalRowFrames];

namespace {
void ResetSignalGraphFrames()
{
    for (SignalRowFrame &f : g_aSignalRowFrames)
        f = SignalRowFrame();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetSignalGraphFrames);
} // namespace
