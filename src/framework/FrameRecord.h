#pragma once
// One stored frame of a frame store. abData holds the data bytes, then (when there is room) one byte with the
// number of trailing bytes, then the trailing bytes; all of it within the 72 bytes.
#include <cstdint>

struct CFrameRecord {
    static constexpr uint32_t kDataSize = 72;

    uint32_t nTimeStamp = 0; // device time stamp; the sort key
    uint32_t nIdentifier = 0;
    uint32_t nFrameFlags = 0; // the store looks only at the trigger mark 0x8
    uint32_t nLength = 0;     // data bytes, at most 72
    uint8_t abData[kDataSize] = {};
    uint32_t nChannel = 0; // logical channel 1 to 12

    // Trailing bytes stored behind the data (0 when the data fill the record). A count byte that claims more
    // than the record holds (a record filled by other code than Write) is read as what fits.
    uint32_t TrailingCount() const
    {
        if (nLength >= kDataSize)
            return 0;
        const uint32_t room = kDataSize - 1 - nLength;
        return abData[nLength] < room ? abData[nLength] : room;
    }
    // Bytes of abData in use: data, count byte and trailing bytes.
    uint32_t UsedBytes() const { return nLength < kDataSize ? nLength + 1 + TrailingCount() : kDataSize; }
};
