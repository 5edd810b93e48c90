#pragma once
// The table "Multiplexor" of a signal database: the place of the multiplexor of each frame whose pages
// (EmbeddedId rows) are not told apart by the frame's first data byte. A frame without a row keeps the first byte,
// as every database written before the table and every import whose format puts the embedded identifier there;
// older readers pass the table over.
#include "app/MultiplexorPlace.h"

#include <QString>

#include <vector>

struct MuxPlaceRow {
    int32_t nMsgId = 0;
    int32_t nProtocolId = 0;
    MuxPlace place;
};

// The rows of the data source's table; none when the database has no plain table of that name. Raises
// CDBException when the table is there but cannot be read.
std::vector<MuxPlaceRow> ReadMuxPlaceRows(const QString &dataSource);
// Adds a row through the data source (on this thread's open transaction when there is one). Raises CDBException
// when the row is refused (a database without the table among them).
void WriteMuxPlaceRow(const QString &dataSource, const MuxPlaceRow &row);
// The row a place is written as: the columns StartBit, LengthInBits and ByteOrder (1 Motorola, 0 Intel).
bool MuxPlaceFromColumns(int64_t startBit, int64_t length, int64_t motorola, MuxPlace *place);
