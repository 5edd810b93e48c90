#pragma once
// The database steps of the diagnostic identifier dialog, on the record sets of one channel database slot: a
// functional identifier as a row of Fun_extended_data (extended identifier "FE"), the other kinds as a
// diagnostic frame row of CommandId. Every filter binds its values. A database error is caught and returned with
// the database's own text; nothing here shows a message.
#include <QString>

namespace diagiddb {

struct Result {
    enum Kind { Done, Refused, Failed };
    Kind kind = Done;
    QString message; // the refusal or the database's text
    bool ok() const { return kind == Done; }
};

// Adds the functional identifier, or (edit) changes the "FE" row of the old identifier, or adds one when there
// is none; refused when the new identifier already has an "FE" row.
Result SaveFunctionalId(int slot, bool edit, const QString &id, const QString &oldId, const QString &description);
// The clash checks of a physical-kind frame against CommandId (protocol 1): identifier, then name and acronym
// (add), or, in edit mode, the identifier when it changed, then acronym and name when the description changed.
Result CheckPhysicalFrame(int slot, bool edit, const QString &id, const QString &oldId, const QString &description,
                          const QString &oldDescription);
// A "GenPrmID" parameter map row and a complete diagnostic frame row.
Result AddPhysicalFrame(int slot, const QString &id, const QString &description);
// Rewrites the frame row of the old identifier; with embedded rows and a new identifier, a new frame row takes
// them over and the old row goes, all in one transaction (an error leaves the database as it was). A missing old
// row gives a new complete row.
Result UpdatePhysicalFrame(int slot, const QString &id, const QString &oldId, const QString &description);

} // namespace diagiddb
