#pragma once
// The bit layout grid of the signal editor: 10 start bytes by 8 start bits, one signal per start position, through
// which every list of a frame's signals is written. The walk over the grid, and so the order of the list, follows
// the protocol and the byte order of the channel's database: from the most significant bit down for big-endian
// layouts and for J1850, from the least significant bit up for Intel layouts, J1939 and LIN.
#include <QString>

#include <vector>

struct BitLayoutCell {
    QString strAcronym;   // column 0 "Signal"
    QString strStartByte; // column 1
    QString strStartBit;  // column 2
    QString strLength;    // column 3
    QString strDataType;  // column 4: the Description of the signal's DataTypes row
    int bUsed = 0;        // 1 when a signal starts in this cell
};

constexpr int kGridStartBytes = 10;
constexpr int kGridStartBits = 8;
using BitLayoutGrid = BitLayoutCell[kGridStartBytes][kGridStartBits];

enum class BitLayoutWalk {
    None,       // nothing is listed
    Descending, // start byte 0 to 9, within each byte bit 7 down to 0
    Ascending,  // start byte 0 to 7 (8 and 9 are not visited), within each byte bit 0 up to 7
};

// The walk for a protocol code (1..8) and a database byte order (1 DU-Vavezar, 2 Intel, 3 Motorola); None for any
// other code or order.
BitLayoutWalk BitLayoutWalkFor(int protocolCode, int byteOrder);

// Every cell's used flag to 0 (the texts stay; a used cell is rewritten whole).
void ClearBitLayoutGrid(BitLayoutGrid &grid);

// Writes the cell [startByte][startBit]; a position outside the grid has no cell and is refused (false).
bool PlaceInBitLayoutGrid(BitLayoutGrid &grid, long startByte, long startBit, const QString &acronym, long length,
                          const QString &dataType);

// The used cells in list order for the walk.
std::vector<const BitLayoutCell *> BitLayoutRows(const BitLayoutGrid &grid, BitLayoutWalk walk);
