#pragma once
// The table "Multiplexor" of a signal database: the place of the multiplexor of each frame whose pages
// (EmbeddedId rows) are not told apart by the frame's first data byte. A frame without a row keeps the first byte,
// as every database written before the table and every import whose format puts the embedded identifier there;
// older readers pass the table over.
#include "app/MultiplexorPlace.h"

#include <QString>

#include <vector>

struct StoredRowsLeftOut;

// The identifiers and protocols a row may name: a frame of the bus (29 bits at most), a protocol the program knows.
constexpr int32_t kMuxMaxMsgId = 0x1FFFFFFF;
constexpr int32_t kMuxMinProtocol = 1;
constexpr int32_t kMuxMaxProtocol = 8;

struct MuxPlaceRow {
    int32_t nMsgId = 0;
    int32_t nProtocolId = 0;
    MuxPlace place;
};

// The place of a frame whose place cannot be told: no data holds it, so the frame shows no page.
constexpr MuxPlace kMuxNotPlaced{0, 0xFF, 0};

// The rows of the data source's table, at most one per frame; none when the database has no table of that name.
// A row whose identifier or protocol is no whole number of its range (0 to 0x1FFFFFFF, 1 to 8) is not given; with
// leftOut it is added there ("Multiplexor MsgId 4294967552") for the caller to tell. A row whose place no
// multiplexor can have is given with kMuxNotPlaced, and named there as well. With notPlaced, the frames whose place
// cannot be told are named there with the reason, and each is given once with kMuxNotPlaced: two rows for one frame
// (which of them holds is not known), a place whose bits lie past the frame's DataCount bytes, and a "Multiplexor"
// that is no plain table of the five columns (then every frame of CommandId with pages). Raises CDBException when
// the table is there but cannot be read.
std::vector<MuxPlaceRow> ReadMuxPlaceRows(const QString &dataSource, StoredRowsLeftOut *leftOut = nullptr,
                                          QStringList *notPlaced = nullptr);
// Tells the user of the frames named by ReadMuxPlaceRows as not placed (at most ten, then "..."); nothing when there
// are none.
void ReportMuxNotPlaced(const QString &sourcePath, const QStringList &notPlaced);
// Adds a row through the data source (on this thread's open transaction when there is one). Raises CDBException
// when the row is refused (a database without the table among them).
void WriteMuxPlaceRow(const QString &dataSource, const MuxPlaceRow &row);
// The row a place is written as: the columns StartBit, LengthInBits and ByteOrder (1 Motorola, 0 Intel).
bool MuxPlaceFromColumns(int64_t startBit, int64_t length, int64_t motorola, MuxPlace *place);
