#pragma once
// Where a new signal's bits lie in a frame's data and whether they fit: the bit numbering that the frame's protocol
// and the database's byte order call for, the position of a signal's first bit, and the occupancy map of the 80
// positions 0..79 of a frame's data.
#include <cstdint>

// The numbering: 1 forward (Motorola, the start bit is the most significant bit), 2 Intel, 3 backward; CAN frames
// take the database's order, J1850 frames forward, J1939 and LIN frames Intel. 0 (none) for a protocol code
// outside 1..8 or a byte order outside 1..3.
int SignalBitNumbering(int protocolCode, int byteOrder);

// The signal's lowest position: 8 x startByte + 7 - startBit in forward numbering, 8 x startByte + startBit
// otherwise.
int64_t OccupancyPosition(int numbering, int64_t startByte, int64_t startBit);

constexpr int kOccupancyPositions = 80;

struct OccupancyMap {
    bool abBitUsed[kOccupancyPositions] = {};

    void Clear();
    // Marks positions first .. first + length - 1; those outside 0..79 are not marked.
    void Mark(int64_t first, int64_t length);
    // Whether any of the positions first .. first + length - 1 is marked (positions outside the map are free).
    bool Overlaps(int64_t first, int64_t length) const;
};

// The data count check: the signal runs past the frame's data bytes.
bool ExceedsDataCount(int64_t first, int64_t length, int64_t dataCount);
