/*
 * Takes the byte order of a frame from its protocol code, then turns a signal's start and length
 * into stream positions and a count of data bytes.
 */
#include "database/SignalBitNumbering.h"

#include "database/FrameEditorRules.h"
#include "framework/SignalBits.h"
#include "database/ProtocolByteOrder.h"

namespace frameedit {

int64_t SignalBitNumbering::OccupancyPosition(int startByte, int startBit, int k) const
{
    return signal_bits::FirstIndex(byteOrder, startByte, startBit) + k;
}

int SignalBitNumbering::EndByte(int startByte, int startBit, int lengthInBits) const
{
    if (lengthInBits <= 0)
        return startByte;
    const int64_t last = OccupancyPosition(startByte, startBit, lengthInBits - 1);
    // A last bit at position 15 gives 15 / 8 + 1 = 2 bytes.
    return last < 0 ? 0 : int(last / 8 + 1);
}

SignalBitNumbering NumberingOfFrame(int code, int databaseByteOrder)
{
    SignalBitNumbering n;
    n.byteOrder = uint32_t(tft::ByteOrderOfProtocol(NameOfCode(code), databaseByteOrder));
    return n;
}

} // namespace frameedit
