#include "database/ui/SignalEditorOpener.h"

#include "platform/ProgramGlobals.h"

namespace {
SignalEditorOpenerHook s_hook;
void ResetHook()
{
    s_hook = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetHook);
} // namespace

void SetSignalEditorOpener(SignalEditorOpenerHook hook)
{
    s_hook = std::move(hook);
}

int OpenSignalEditorForFrame(const SignalEditorFrameContext &frame)
{
    if (s_hook)
        return s_hook(frame);
    // The signal editor is not wired here: nothing is shown, as if it was cancelled.
    return 0;
}
