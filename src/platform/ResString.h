#pragma once
// Numbered texts of the program's string table. Every user-facing message that the program shows by number
// comes from here, so translations and tests can refer to one id.
#include <QString>

namespace platform {

// Returns the (translated) text of string id; an unknown id gives an empty string.
QString ResString(unsigned id);

// True when the table holds id.
bool HasResString(unsigned id);

// Number of entries (for tests that check the table itself).
int ResStringCount();

// Ids that appear more than once in the table (must be empty).
QList<unsigned> DuplicateResStringIds();

} // namespace platform
