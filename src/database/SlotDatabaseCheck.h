#pragma once
// Whether the database bound to a slot is a signal database of this program's current form: it has the Units and
// Parameters tables and a TvlVersion of "1.0", every table the decoding of its channel reads is there, and each
// table the program reads is a plain table (a view or a virtual table makes its rows without bound). A file of
// another kind is reported with its message ("not in Tavorlin format", or the old-format message) and its record
// sets are released; nothing of a refused file is read beyond its schema and the tables that were checked.
#include <QString>

bool ValidateSlotDatabase(int slot);

// The message of a database that is not of this program's form.
QString SlotNotInFormatText();
