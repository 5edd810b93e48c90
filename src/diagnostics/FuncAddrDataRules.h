#pragma once
// The rules of the Functional Address Data dialog that need no window: which functional identifiers Save
// refuses, the title part of a database path, and the clash query of Functional_ID and Extended_ID.
#include <QString>

#include <cstdint>

// The refusal of a functional identifier (empty when it is accepted): outside 1 to 7FF, 241 to 25F, 7E0 to 7E7.
QString FunctionalIdRefusal(int64_t id);
// "[DB = ...]": a path of 21 characters or more is shortened to its first three characters, "..\" and the text
// after its last '/' or '\'; an empty path gives "None".
QString FuncAddrDatabaseTitle(const QString &path);
// Whether another row of the slot's Fun_extended_data holds this Functional_ID and Extended_ID (the row being
// edited, keptId/keptExtId, does not count when editing). Raises CDBException on a database error.
bool FunctionalIdTaken(int slot, int32_t id, const QString &extId, bool editing, int32_t keptId,
                       const QString &keptExtId);
