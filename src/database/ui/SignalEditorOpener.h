#pragma once
// How the frame definition dialog opens the signal editor on the frame it edits. The dialog has filtered the slot's
// frame set and set g_nEditFrameMsgId before the call; the editor runs modally and its result is returned.
#include <QString>

#include <cstdint>
#include <functional>

struct SignalEditorFrameContext {
    int nDbSlot = 0;              // the channel index (database slot)
    int nProtocolId = 1;          // the protocol code
    uint32_t nMsgId = 0;          // the Frame ID text read with the protocol's width
    bool bPresetFrame = true;     // the editor opens on this frame
    bool bPresetRemote = false;   // the "&Remote Frame" check
    bool bRemoteFrames = false;   // the same
    bool bUsesEmbeddedId = false; // the "&Uses Embedded Id" check
    bool bDiagFrames = false;     // 0: non-diagnostic frames
    QString strFrameId;           // the identifier edit text
    QString strFrameName;         // the name edit text
};

// Opens the signal editor on the frame; the default shows nothing and returns as if cancelled (0).
int OpenSignalEditorForFrame(const SignalEditorFrameContext &frame);

// Tests install an opener that records the context and answers; nullptr restores the default.
using SignalEditorOpenerHook = std::function<int(const SignalEditorFrameContext &)>;
void SetSignalEditorOpener(SignalEditorOpenerHook hook);
