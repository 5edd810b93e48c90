#pragma once
// What Monitoring Start and Stop do to the in-place monitor's rows and the signal monitor's cells: the rows and
// cells a start clears (or, in Append mode, prepares from the stored frames), the refresh timer of the signal
// monitor when no in-place monitor feeds it, the signal graphs' timers at the stop, and the replay of the store
// into the in-place rows after it. Each step does nothing for a view that is not open.
#include <cstdint>

namespace monitor_view_steps {

// ---- Monitoring Start
// The updated flags of the 50 receive rows cleared; in Clear mode the open in-place monitor's live cells and
// summary times cleared and its row buttons hidden, and the frame-written mark cleared.
void ResetInPlaceRowsForStart(bool clearMode);
// Clear mode with a successful last channel: every in-place row's receive entry forgets its last frame (times,
// first-shown and updated flags) and columns 1, 7, 8 and 9 go empty; every signal row's Data, Living Sign and
// Valid cells go empty and its frame slot's updated flag is cleared.
void ClearViewCellsForStart();
// Online, signal monitor open and no in-place monitor to feed it: the signal monitor's own refresh timer (60 ms).
void StartSignalRefresh();
// Append mode: the in-place rows show the stored frames' last data as old.
void PrepareInPlaceRowsForAppend(bool clearMode);

// ---- Monitoring Stop
// The signal monitor's refresh timer when its own timer ran last, and the timers of every open signal graph.
void StopSignalTimers();
// The in-place rows replayed from the stored frames.
void RefreshInPlaceAfterStop();

} // namespace monitor_view_steps
