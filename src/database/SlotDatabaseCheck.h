#pragma once
// Whether the database bound to a slot is a signal database of this program's current form: it has the Units and
// Parameters tables and a TvlVersion of "1.0", every table the decoding of its channel reads is there, and each
// table the program reads is a plain table (a view or a virtual table makes its rows without bound) with every
// column its record sets bind, and each frame identifier is a number (the not-in-format message then names the
// frames whose identifier is not; the readers of the frame table would take it as 0), and no identifier or key is
// wider than 32 bits (the message names those rows; every reader would cut them onto another's). A file of
// another kind is reported with its message ("not in Tavorlin format", or the old-format message) and its record
// sets are released; nothing of a refused file is read beyond its schema and the tables that were checked.
#include <QString>
#include <QStringList>

class CTableKinds;

bool ValidateSlotDatabase(int slot);

// The message of a database that is not of this program's form.
QString SlotNotInFormatText();

// The frames of the data source's CommandId whose identifier is not stored as a whole number (a text, a real,
// NULL), each named with its identifier as stored; raises CDBException when the table cannot be read.
QStringList FramesWithTextIds(const QString &source);
// The line that names them (at most ten, then "...").
QString TextIdsText(const QStringList &frames);

// The rows of the data source's plain tables whose identifier or key (frame, protocol, map, parameter, list, unit,
// data type, virtual device, functional identifier) is an integer beyond -2^31 .. 2^32 - 1, which every reader would
// cut onto another's 32 bits: "table column value" each. Raises CDBException when a table cannot be read.
QStringList NumbersBeyond32Bits(const QString &source, const CTableKinds &kinds);
QString NumbersBeyond32BitsText(const QStringList &rows);
