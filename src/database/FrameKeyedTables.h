#pragma once
// The tables whose rows belong to one frame of a signal database, found by the frame's identifier and protocol
// (MsgId, ProtocolId), beside the frame's own CommandId row. Every operation that moves, removes or copies a frame
// goes through this one list, so a table added here is carried by each of them:
//  - EmbeddedId: the frame's pages, each with the parameter map of its signals. A copy into a new frame gives each
//    page a map of its own, so the copying operations write these rows with the maps they make.
//  - Multiplexor: the place the frame carries its page at, where that is not its first data byte.
// The parameter maps, their parameters and the parameters' type rows and interpretations hang on the frame's map
// keys, not its identifier: a moved frame keeps them; the copying operations copy them with the pages. The header
// details (by protocol) and the functional identifiers (by functional address) belong to no one frame.
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <utility>
#include <vector>

struct FrameKeyedTable {
    QString strName;
    QStringList columns;    // the columns a row carries, MsgId and ProtocolId first
    bool bWithMaps = false; // its rows name parameter maps: a copy writes them with the new frame's maps
};

const std::vector<FrameKeyedTable> &FrameKeyedTables();

struct FrameKey {
    uint32_t msgId = 0;
    int32_t protocolId = 0;
};

// The rows of one frame in the tables without maps, by table, in row order; every column after MsgId and ProtocolId
// as stored.
using FrameKeyedRows = std::vector<std::pair<QString, std::vector<QVariantList>>>;

// Each works through the data source, on this thread's open transaction when there is one, so that the frame's
// row and its rows change together. A table the database lacks (a database written before it) is passed over; one
// that is there but is no plain table raises CDBException, so the caller's transaction changes nothing.
// Moves every row of the frame from one key to the other.
void MoveFrameKeyedRows(const QString &dataSource, FrameKey from, FrameKey to);
// Removes every row of the frame.
void DeleteFrameKeyedRows(const QString &dataSource, FrameKey key);
// The rows a copy of the frame takes as they are (the tables without maps).
FrameKeyedRows ReadFrameKeyedRows(const QString &dataSource, FrameKey key);
// The rows of the frame in one listed table, as ReadFrameKeyedRows gives them; none when the database lacks it.
std::vector<QVariantList> ReadFrameKeyedRows(const QString &dataSource, FrameKey key, const FrameKeyedTable &table);
// Writes rows read by ReadFrameKeyedRows under another frame's key.
void WriteFrameKeyedRows(const QString &dataSource, FrameKey key, const FrameKeyedRows &rows);
