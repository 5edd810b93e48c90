#pragma once
// Program-wide state of the scrolling monitor that outlives its view: the copy of a pause, the enable states of
// its time and pause commands, and the column widths kept for the configuration.
#include <cstdint>

extern uint32_t g_nScrollCopiedCount; // records the last pause took from the receive store
extern uint32_t g_nScrollRecordTotal; // records of the copy
extern uint32_t g_nScrollTopRecord;   // copy index of the record in the top row
extern uint32_t g_bScrollCopyStore;   // 0 while Absolute or Relative re-run the pause with the existing copy
extern uint32_t g_bScrollAbsoluteEnabled;
extern uint32_t g_bScrollRelativeEnabled;
extern uint32_t g_bScrollPauseEnabled;
extern uint32_t g_bScrollColumnWidthsSaved;
extern int g_anScrollColumnWidths[10]; // widths saved by a closing view (0: default)
