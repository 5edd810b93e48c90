/*
 * Reads whole numbers out of database rows strictly, so that a key is never rounded or cut to fit.
 * CStoredRow remembers the first value of a row that fails, and StoredRowsLeftOut shows the user
 * the rows dropped for it.
 */
#include "database/convert/StoredNumbers.h"

#include "platform/MessageService.h"

#include <QCoreApplication>

#include <limits>

bool ReadStoredInteger(const QVariant &stored, int64_t minimum, int64_t maximum, int64_t *value)
{
    // A null counts as 0 without a look at the range.
    if (stored.isNull()) {
        *value = 0;
        return true;
    }
    // Tested before converting, because toLongLong would also accept a text such as "12" or round
    // a real number.
    if (stored.typeId() != QMetaType::LongLong && stored.typeId() != QMetaType::Int)
        return false;
    const qlonglong v = stored.toLongLong();
    if (v < minimum || v > maximum)
        return false;
    *value = v;
    return true;
}

bool CStoredRow::Read(int column, int64_t minimum, int64_t maximum, int64_t *value)
{
    *value = 0;
    const QVariant &stored = m_row.value(column);
    if (ReadStoredInteger(stored, minimum, maximum, value))
        return true;
    // Only the first bad value is kept, with its column name. Texts are quoted, so "12" stored as
    // text can be told from a number.
    if (m_problem.isEmpty())
        m_problem = m_columns.value(column) + QLatin1Char(' ') +
                    (stored.typeId() == QMetaType::QString ? QLatin1Char('"') + stored.toString() + QLatin1Char('"')
                                                           : stored.toString());
    return false;
}

int32_t CStoredRow::Int32(int column)
{
    int64_t v = 0;
    return Read(column, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), &v) ? int32_t(v)
                                                                                                       : 0;
}

int32_t CStoredRow::Int32In(int column, int32_t minimum, int32_t maximum)
{
    int64_t v = 0;
    return Read(column, minimum, maximum, &v) ? int32_t(v) : 0;
}

// Takes signed and unsigned spellings of one id: -1 and 4294967295 both give 0xFFFFFFFF.
uint32_t CStoredRow::Id32(int column)
{
    int64_t v = 0;
    // Two's complement of a negative one: the 32 bits it was written from.
    return Read(column, std::numeric_limits<int32_t>::min(), std::numeric_limits<uint32_t>::max(), &v)
               ? uint32_t(uint64_t(v) & 0xFFFFFFFFu)
               : 0;
}

// Any whole number but 0 gives 1, so -1 does too; an unreadable value gives 0 and marks the row.
int CStoredRow::Flag(int column)
{
    int64_t v = 0;
    return Read(column, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), &v) && v != 0 ? 1
                                                                                                                : 0;
}

void StoredRowsLeftOut::Report(const QString &sourcePath) const
{
    if (astrRows.isEmpty())
        return;
    QStringList shown = astrRows.mid(0, 10);
    if (astrRows.size() > 10)
        shown << QStringLiteral("...");
    platform::MessageService::Show(
        QCoreApplication::translate("StoredRowsLeftOut",
                                    "These rows of %1 are not read: a stored number is no whole number of its "
                                    "field: %2")
            .arg(sourcePath, shown.join(QStringLiteral(", "))),
        platform::MsgOk | platform::MsgIconWarning);
}
