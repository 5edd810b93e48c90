#pragma once
// Every table of a database file as text, for tests that must show an operation changed exactly what it should:
// one line per row ("Table: v1 | v2 | ..."), the rows of each table in row-id order, the tables by name.
#include <QString>
#include <QStringList>

namespace testing_support {

QStringList DumpTables(const QString &path);
// The dumped lines of one table.
QStringList DumpTable(const QString &path, const QString &table);

} // namespace testing_support
