/*
 * Turns signals known by start byte and start bit into the ordered list of a frame. Cells are
 * cleared, filled one by one, then collected along the walk chosen from protocol and byte order.
 * The used flag alone separates a current cell from leftover texts, so clearing has to come before
 * the next frame's signals are placed.
 */
#include "database/BitLayoutGrid.h"

BitLayoutWalk BitLayoutWalkFor(int protocolCode, int byteOrder)
{
    if (byteOrder < 1 || byteOrder > 3)
        return BitLayoutWalk::None;
    switch (protocolCode) {
    case 1:
    // Only codes 1 and 2 look at which order it is: 2 gives Ascending, 1 and 3 give Descending.
    case 2: return byteOrder == 2 ? BitLayoutWalk::Ascending : BitLayoutWalk::Descending;
    case 3:
    case 4:
    case 5: return BitLayoutWalk::Descending;
    case 6:
    case 7:
    case 8: return BitLayoutWalk::Ascending;
    default: return BitLayoutWalk::None;
    }
}

void ClearBitLayoutGrid(BitLayoutGrid &grid)
{
    for (auto &byte : grid)
        for (BitLayoutCell &cell : byte)
            cell.bUsed = 0;
}

bool PlaceInBitLayoutGrid(BitLayoutGrid &grid, long startByte, long startBit, const QString &acronym, long length,
                          const QString &dataType)
{
    if (startByte < 0 || startByte >= kGridStartBytes || startBit < 0 || startBit >= kGridStartBits)
        return false;
    BitLayoutCell &cell = grid[startByte][startBit];
    // A second signal at the same position replaces the first, so the list shows the one placed
    // last.
    cell.strAcronym = acronym;
    cell.strStartByte = QString::number(startByte);
    cell.strStartBit = QString::number(startBit);
    cell.strLength = QString::number(length);
    cell.strDataType = dataType;
    cell.bUsed = 1;
    return true;
}

std::vector<const BitLayoutCell *> BitLayoutRows(const BitLayoutGrid &grid, BitLayoutWalk walk)
{
    // The pointers lead into the caller's grid and are good only while it lives.
    std::vector<const BitLayoutCell *> rows;
    if (walk == BitLayoutWalk::Descending) {
        for (int byte = 0; byte < kGridStartBytes; ++byte)
            for (int bit = kGridStartBits - 1; bit >= 0; --bit)
                if (grid[byte][bit].bUsed != 0)
                    rows.push_back(&grid[byte][bit]);
    } else if (walk == BitLayoutWalk::Ascending) {
        for (int byte = 0; byte < 8; ++byte)
            for (int bit = 0; bit < kGridStartBits; ++bit)
                if (grid[byte][bit].bUsed != 0)
                    rows.push_back(&grid[byte][bit]);
    }
    return rows;
}
