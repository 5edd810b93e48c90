#pragma once
// Whether the tables a reader of a signal database is about to read are plain tables of the file. A view (or a
// virtual table) makes its rows when it is read, without bound: a small file whose frame table is a recursive
// view would fill the memory before the first row is used. Every reader that takes a database the user names
// (a channel's database, a merge or conversion source) asks here first, from the file's schema, before it reads
// a row.
#include <QHash>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// Tables and the columns a reader takes of each, in the order it reads them.
using TableColumns = std::vector<std::pair<QString, QStringList>>;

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

    // The first of the tables that is missing, or lacks one of the columns given for it: "Table" or
    // "Table.Column" (as the list names them); empty when each is there with every column. The columns of a
    // plain table are read from the file once (names compare without regard to case, as the database compares
    // them); a table that is no plain table is not looked into and counts as missing. Raises CDBException when
    // the columns cannot be read.
    QString FirstMissing(const TableColumns &tables) const;

private:
    // The lower-cased column names of a plain table, read at the first question.
    const QStringList &ColumnsOf(const QString &table) const;

    QString m_strSource;
    QHash<QString, bool> m_plain; // lower-cased name -> a plain table
    mutable QHash<QString, QStringList> m_columns;
};

// The tables of a channel database with the columns its record sets bind (every one of them): those the decoding
// reads, then the others.
const TableColumns &ChannelDatabaseColumns();

// The tables of a channel database that the program reads anywhere, and those the decoding of a channel reads
// when the database is associated (each must be there).
const QStringList &ChannelDatabaseTables();
const QStringList &DecodingTables();
// The tables of the older all-channel database that the conversion reads.
const QStringList &AllChannelDatabaseTables();
