#pragma once
// The bit numbering of a frame's signals: the byte order the frame's protocol takes (the database's own order for
// CAN, forward Motorola for J1850, Intel for J1939 and LIN) and where a signal's bits lie in it.
#include <cstdint>

namespace frameedit {

struct SignalBitNumbering {
    uint32_t byteOrder = 0; // 1 forward Motorola, 2 Intel, 3 backward Motorola; 0 none (a database without a mark)

    bool IsKnown() const { return byteOrder >= 1 && byteOrder <= 3; }
    // Stream position of the k-th bit of a field (k = 0 its start) in the order's stream of the data bytes.
    int64_t OccupancyPosition(int startByte, int startBit, int k) const;
    // The number of data bytes the field needs: the byte of its last bit, plus one.
    int EndByte(int startByte, int startBit, int lengthInBits) const;
};

// The numbering of a frame of the protocol code in a database of the byte order (1 to 3; another value for none).
SignalBitNumbering NumberingOfFrame(int code, int databaseByteOrder);

} // namespace frameedit
