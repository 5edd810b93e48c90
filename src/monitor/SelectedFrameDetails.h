#pragma once
// A selected stored frame's moment in the in-place monitor: the stored frames up to the selected one are replayed
// into the in-place summary rows, and each row shows the period, living sign and direction its frame had then.
// The offline buffer view and the scrolling monitor both run it; the store's indexes are put back afterwards.
#include <cstdint>

class CFrameRingBuffer;

namespace inplace {
class CInPlaceRowList;
}

namespace frame_details {

// The line the selection lands on, as the list notification comes before the selection moves: after a click
// (exact) the line itself; after the key Up one back (not below 1); after any other key one on (while below
// recordCount).
uint32_t LandingLine(uint32_t line, bool exact, bool up, uint32_t recordCount);

// Replays the store from its first listed record (index start, going on at index 0 after the last slot; over the
// whole capacity once it reached its end or wrapped) up to the landing line into the summary rows, blanks
// columns 1, 7, 8 and 9 of every row and writes the rows whose frame was seen.
void ShowInPlaceMoment(inplace::CInPlaceRowList &rows, CFrameRingBuffer &store, uint32_t line, bool exact, bool up,
                       uint32_t start = 0);

} // namespace frame_details
