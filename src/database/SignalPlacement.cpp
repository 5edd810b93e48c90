#include "database/SignalPlacement.h"

#include "framework/SignalBits.h"
#include "database/ProtocolByteOrder.h"

#include <QString>

#include <algorithm>

namespace {

const char *const kProtocolNames[8] = {
    "CAN - STD", "CAN - EXT", "J1850 - 1H (VPWM)", "J1850 - 3H (VPWM)", "J1850 - 3H (PWM)", "J1939",
    "LIN_1x",    "LIN_2x"};

} // namespace

int SignalBitNumbering(int protocolCode, int byteOrder)
{
    if (protocolCode < 1 || protocolCode > 8 || !signal_bits::IsByteOrder(uint32_t(std::max(byteOrder, 0))))
        return 0;
    return tft::ByteOrderOfProtocol(QString::fromLatin1(kProtocolNames[protocolCode - 1]), byteOrder);
}

int64_t OccupancyPosition(int numbering, int64_t startByte, int64_t startBit)
{
    return signal_bits::FirstIndex(uint32_t(numbering), startByte, startBit);
}

void OccupancyMap::Clear()
{
    std::fill(std::begin(abBitUsed), std::end(abBitUsed), false);
}

void OccupancyMap::Mark(int64_t first, int64_t length)
{
    const int64_t from = std::max<int64_t>(first, 0);
    const int64_t to = std::min<int64_t>(first + length, kOccupancyPositions);
    for (int64_t p = from; p < to; ++p)
        abBitUsed[p] = true;
}

bool OccupancyMap::Overlaps(int64_t first, int64_t length) const
{
    const int64_t from = std::max<int64_t>(first, 0);
    const int64_t to = std::min<int64_t>(first + length, kOccupancyPositions);
    for (int64_t p = from; p < to; ++p)
        if (abBitUsed[p])
            return true;
    return false;
}

bool ExceedsDataCount(int64_t first, int64_t length, int64_t dataCount)
{
    return first + length > dataCount * 8;
}
