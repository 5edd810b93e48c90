/*
 * Holds one process-wide dialog callback, which a reset hook registered during static
 * initialisation empties, and passes frame texts to it when one is installed.
 */
#include "signals/FrameDetails.h"

#include "platform/ProgramGlobals.h"

namespace {
FrameDetailsRunner s_runner;

void ResetFrameDetailsRunner()
{
    s_runner = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetFrameDetailsRunner);
} // namespace

void SetFrameDetailsRunner(FrameDetailsRunner runner)
{
    s_runner = std::move(runner);
}

bool RunFrameDetails(const FrameDetailsTexts &texts)
{
    if (!s_runner)
        return false;
    s_runner(texts);
    return true;
}
