#include "device/HotKeyFramesHook.h"

#include "platform/ProgramGlobals.h"

namespace {
SendHotKeyFramesFn &Hook()
{
    static SendHotKeyFramesFn s_hook;
    return s_hook;
}
void ResetHook()
{
    Hook() = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetHook);
} // namespace

void SetSendHotKeyFramesHook(SendHotKeyFramesFn hook)
{
    Hook() = std::move(hook);
}

bool SendHotKeyFrames(TftFrameNode *entry)
{
    if (!Hook())
        return false;
    Hook()(entry);
    return true;
}
