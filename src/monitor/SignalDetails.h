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

// Counts the stored frames of each of the first rows signal rows (by the rows' whole keys, embedded id included)
// among count records read from startIndex, then walks back from record count - 1 to 0 and decodes the newest
// frame of a row with its count as the living-sign count: of every row when eachRow, else only the newest frame
// of any row. The caller saves and restores the store's indexes.
void DecodeNewestStoredFrames(CFrameRingBuffer &store, uint32_t startIndex, uint32_t count, int rows, bool eachRow);

} // namespace signal_details
