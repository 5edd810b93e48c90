#pragma once
// The data bytes of a frame picked from a channel's signal database into the transmit frame table, built from the
// defaults of the frame's signals: enumerated and boolean signals carry the first value of their interpretation
// list, scaled signals their default value, each at its place in the frame's own parameter map and in the byte
// order of the protocol; a frame with an embedded identifier carries it in byte 0. Reads the tables only.
#include "transmit/DbEditTables.h"

#include <QString>

#include <cstdint>

namespace tft {

struct PickedFrameData {
    bool bFound = false; // the frame's row is in the database
    int nDataCount = 0;  // its data count (0 to 64)
    QString strData;     // nDataCount bytes, two upper-case digits each, one blank between them
};

// The frame of that identifier, protocol name and remote bit (flag bit value 64) and its data. channelByteOrder is
// the byte order of the channel's database (1, 2 or 3), used by the CAN protocols; with no such order a CAN frame
// gets no signal placed.
PickedFrameData BuildPickedFrameData(const DbEditTables &tables, uint32_t id, const QString &protocol,
                                     int channelByteOrder, uint32_t flags);

// The integer a signal's default is written as: an enumerated value truncated toward zero, a scaled default
// rounded to eight decimals, made raw and rounded half up (negative values toward zero); a negative one in two's
// complement over the field's length bits.
uint64_t ScaledDefaultRaw(double defaultValue, double offset, double resolution, int length);

} // namespace tft
