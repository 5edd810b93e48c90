/*
 * Holds the row frames of the signal monitor and puts them back to zeros on a globals reset.
 */
#include "signals/SignalViewFrames.h"

#include "platform/ProgramGlobals.h"

SignalViewFrame g_aSignalViewFrames[kSignalViewFrames];

namespace {
void ResetSignalViewFrames()
{
    for (SignalViewFrame &f : g_aSignalViewFrames)
        f = SignalViewFrame();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetSignalViewFrames);
} // namespace
