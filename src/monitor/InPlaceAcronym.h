#pragma once
// The frame name of an in-place monitor row, read from its channel's signal database (the frame table record
// set of the channel's database slot). Look-ups run when the view opens and on the row commands, never per frame.
#include <QString>

#include <cstdint>

class CCmdIdGen;

namespace inplace {

// The acronym of the frame with identifier and protocol id on channel (1 to 12): the identifier text when the
// channel has no database or nothing matches; for J1939 (6) without an exact record, the name of its parameter
// group with the lowest source address.
QString AcronymOf(uint32_t id, const QString &idText, uint32_t channel, int protocol);

// The J1939 name of a frame table: first a record equal in identifier, protocol id and remote bit; else among the
// records of the protocol id with the identifier's parameter group, the one with the lowest source address (ties
// to the later record). Empty when none matches or the table cannot be read.
QString FindJ1939NameInDatabase(CCmdIdGen *set, uint32_t id, uint32_t protocol, uint32_t remote);

// The frame table record set of a searchable channel opened without a filter; false when it cannot be read.
bool OpenFrameTable(CCmdIdGen *set);
// Whether the frame table holds a record of identifier and protocol code (both bound as values, never spliced
// into the query); its acronym goes into *acronym when given.
bool FrameTableHas(CCmdIdGen *set, uint32_t id, int protocol, QString *acronym = nullptr);

class CInPlaceRowList;

// Refresh of the rows against the channel databases, from the last row to the first: header details written
// again from the identifier (GMLAN fields for "CAN - EXT" in GM mode, J1939 and three-byte J1850 fields), and the
// acronym from the database of the row's channel (the first channel of that name, else channel 1) when that
// channel has a database and is enabled; otherwise the identifier text. A record that is not found keeps the
// acronym (J1939: the parameter group's name, else the identifier text). Returns true when some row has no
// record of its own: its channel is not usable or its database does not hold it.
bool RefreshRowsFromDatabases(CInPlaceRowList &rows);

// Renews the record sets of every channel with an associated database (the view does so before it restores).
void RenewChannelRecordsets();

} // namespace inplace
