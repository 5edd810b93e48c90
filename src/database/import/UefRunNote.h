#pragma once
// The note a UEF import keeps beside its targets while it runs: hidden, named for the targets' base
// (".<base>.subnets-importing"), it lists the subnet databases the run has written, one a line. A run that ends
// removes it; one killed part way leaves it, so that the next import of the base, and the attach of one of its
// subnet databases, can say which databases are of that run and which of an import before it.
#include <QString>
#include <QStringList>

#include <optional>

namespace uefnote {

QString NotePath(const QString &targetBase);

// The note is the program's own only as a regular file (a link of that name may lead to a file of the user's,
// which is neither read as a note, emptied nor removed) or a name not there yet.
bool IsOwnOrAbsent(const QString &path);

// The file names of the databases a note of the program's own lists; none when there is no such note.
std::optional<QStringList> ReadNote(const QString &targetBase);

// The subnet databases beside targetBase ("<base>_*.mdb"), file names in name order.
QStringList SubnetDatabases(const QString &targetBase);

// What the attach of the database at path tells: for each note beside it whose base's subnet databases hold it,
// which databases are of the run that ended part way and which of an import before it. Empty when nothing is told.
QString EarlierImportNotice(const QString &path);

} // namespace uefnote
