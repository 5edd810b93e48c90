#pragma once
// The frame responder dialog's state that the editors it opens read and write: whether the dialog is open, the
// line it hands to the filter configuration dialog as the trigger frame editor, and what that dialog's OK leaves
// for the line. Plain values, so that the editors below the responder reach them without its window.
#include <QString>

#include <cstdint>

// 1 while the frame responder dialog is open.
extern uint32_t g_bFrameResponderDlgOpen;
// The line the responder hands to the filter configuration dialog as the trigger frame editor: the row being
// added or edited, "Add" or "Edit", 1 when an existing line is edited, and the pattern level of that line
// (0 nibble, 1 bit).
extern int g_nFrRespEditRow;
extern QString g_strFrRespEditMode;
extern uint32_t g_bFrRespEditExisting;
extern uint32_t g_nFrRespEditLevel;
// Written by the filter configuration's OK for the line it edited: its pattern level (0 nibble, 1 bit) and, at
// the nibble level, the 81 data digits it put into the line's column 11.
extern uint32_t g_nResponderPatternMode;
extern QString g_strResponderNibbleStates;
