#pragma once
// The copy that a pause of the scrolling monitor pages through (the second store of the first frame store node).
#include <cstdint>

class CFrameRingBuffer;

// Copies the receive store into the copy for a pause: count records from slot 0 when the store has not wrapped;
// a wrapped store whole, oldest first: from slot oldest round the ring, so that the copy's line numbers follow
// the time as the buffer files and the offline buffer view number the same records. An oldest of 0 or past the
// capacity copies a wrapped store from slot 0.
void CopyStoreForPause(const CFrameRingBuffer &store, CFrameRingBuffer &copy, uint32_t count, bool wrapped,
                       uint32_t oldest);
