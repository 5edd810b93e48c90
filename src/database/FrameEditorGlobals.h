#pragma once
// Program-wide state of the frame definition editors.
#include <cstdint>

// 1 when the signal editor saved a signal that the signal monitor shows: the frame definition dialog's OK then has
// the monitor reload its definitions, which clears it. The frame definition dialog's constructor clears it.
extern uint32_t g_bMonitoredSignalEdited;
// The MsgId handed to the signal editor.
extern uint32_t g_nEditFrameMsgId;
// 1 while "&Add \ Edit Signals" runs the signal editor: it opens preset on the frame g_nEditFrameMsgId of the
// channel CTavorlinApp::m_strEditChannelName.
extern uint32_t g_bEditFramePreset;
