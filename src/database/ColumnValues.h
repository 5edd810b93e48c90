#pragma once
// Reading a signal database's columns: the rows of a table's named columns, and a value of an identifier column
// (frame, protocol, page, map, parameter, place) as the 32 bits the program keeps it in.
#include "database/TableQuery.h"

#include <QVariant>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

// Every row of the named columns of the table; raises CDBException when the table cannot be read.
inline std::vector<QVariantList> ReadColumns(const QString &source, const char *table,
                                             std::initializer_list<const char *> cols)
{
    QStringList columns;
    for (const char *c : cols)
        columns << QString::fromLatin1(c);
    CTableQuery t(source, QString::fromLatin1(table), columns);
    t.ReadAll();
    return std::move(t.m_aRows);
}

// The value as its 32 bits: a whole number from -2^31 (the writers store a page from 2^31 on as a negative
// number) to 2^32 - 1, or a text that is all of such a number in decimal. Anything else (a longer number, a real,
// "12abc", "0x10", NULL) is no identifier, so that it can never stand for another one by its low bits.
inline std::optional<uint32_t> Whole32(const QVariant &v)
{
    qlonglong n = 0;
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
        n = v.toLongLong();
        break;
    case QMetaType::ULongLong:
        if (v.toULongLong() > 0xFFFFFFFFull)
            return std::nullopt;
        n = v.toLongLong();
        break;
    case QMetaType::QString: {
        bool ok = false;
        n = v.toString().toLongLong(&ok, 10);
        if (!ok)
            return std::nullopt;
        break;
    }
    default:
        return std::nullopt;
    }
    if (n < -2147483648LL || n > 4294967295LL)
        return std::nullopt;
    return uint32_t(n);
}
