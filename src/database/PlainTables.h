#pragma once
// Whether the tables a reader of a signal database is about to read are plain tables of the file. A view (or a
// virtual table) makes its rows when it is read, without bound: a small file whose frame table is a recursive
// view would fill the memory before the first row is used. Every reader that takes a database the user names
// (a channel's database, a merge or conversion source) asks here first, from the file's schema, before it reads
// a row.
#include <QHash>
#include <QString>
#include <QStringList>

class CTableKinds {
public:
    // Reads the schema of the database the data source names; raises CDBException when it cannot be read.
    explicit CTableKinds(const QString &dataSource);

    // Names compare without regard to case, as the database compares them.
    bool Has(const QString &table) const { return m_plain.contains(table.toLower()); }
    bool IsPlain(const QString &table) const { return m_plain.value(table.toLower(), false); }
    // True when each of the tables is present and plain.
    bool AllPlain(const QStringList &tables) const;
    // True when none of the tables is present as anything but a plain table (a missing one is passed over).
    bool NoneOtherThanPlain(const QStringList &tables) const;

private:
    QHash<QString, bool> m_plain; // lower-cased name -> a plain table
};

// The tables of a channel database that the program reads anywhere, and those the decoding of a channel reads
// when the database is associated (each must be there).
const QStringList &ChannelDatabaseTables();
const QStringList &DecodingTables();
// The tables of the older all-channel database that the conversion reads.
const QStringList &AllChannelDatabaseTables();
