#include "database/ui/SignalEditorOpener.h"

#include "database/ui/EdtParam.h"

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
    // The signal editor on the dialog's frame: its slot, protocol, identifier and frame kind preset.
    CEdtParam editor;
    editor.m_bPresetFrame = frame.bPresetFrame ? 1 : 0;
    editor.m_nDbSlot = frame.nDbSlot;
    editor.m_nProtocolId = frame.nProtocolId;
    editor.m_nMsgId = int(frame.nMsgId);
    editor.m_bPresetRemote = frame.bPresetRemote ? 1 : 0;
    editor.m_bRemoteFrames = frame.bRemoteFrames ? 1 : 0;
    editor.m_bUsesEmbeddedId = frame.bUsesEmbeddedId ? 1 : 0;
    editor.m_bDiagFrames = frame.bDiagFrames ? 1 : 0;
    return editor.DoModal();
}
