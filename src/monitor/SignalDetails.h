#pragma once
// The signal monitor at the moment of a selected stored frame: the frames of each signal row are counted up to
// the selection, and the latest stored frame at or before it that belongs to any row is decoded into the rows'
// cells with its occurrence count. The store's read and write indexes are put back afterwards.
#include <cstdint>

class CFrameRingBuffer;

namespace signal_details {

// line: the number of records from startIndex up to and including the selected one (the caller has adjusted it
// for the key that moved the selection). Nothing happens while the signal monitor is closed.
void UpdateSignalDetails(CFrameRingBuffer &store, uint32_t startIndex, uint32_t line);

} // namespace signal_details
