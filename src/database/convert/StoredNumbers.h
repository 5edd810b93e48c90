#pragma once
// The whole numbers stored in the rows of a source database, read as the fields they go into take them.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>

// A stored value of a whole-number field of [minimum, maximum]: an integer of the database within the range, or
// NULL (a column left empty, which reads 0 as it always has). A real, a text or an integer outside the range is no
// value of the field: false, and *value is left as it was. Nothing is wrapped or cut to the field's width.
bool ReadStoredInteger(const QVariant &stored, int64_t minimum, int64_t maximum, int64_t *value);

// One row of a source table, read column by column; the first column that does not read is kept for the message
// that names the row.
class CStoredRow {
public:
    CStoredRow(const QVariantList &row, const QStringList &columns) : m_row(row), m_columns(columns) {}
    // A 32-bit number (-2^31 to 2^31 - 1): keys, counts, rates.
    int32_t Int32(int column);
    // A number of a narrower field, minimum to maximum (a length in bits).
    int32_t Int32In(int column, int32_t minimum, int32_t maximum);
    // A 32-bit identifier, which the writers store either way: -2^31 to 2^32 - 1, a negative one taken as its 32
    // bits (-1 is 0xFFFFFFFF).
    uint32_t Id32(int column);
    // A flag: set when the stored number is not 0 (NULL and 0 clear); any integer reads.
    int Flag(int column);
    // Every column read so far read.
    bool Whole() const { return m_problem.isEmpty(); }
    // The first column that did not read, with its value as stored ("MsgId 4294967396"); empty when all did.
    const QString &Problem() const { return m_problem; }

private:
    bool Read(int column, int64_t minimum, int64_t maximum, int64_t *value);

    const QVariantList &m_row;
    const QStringList &m_columns;
    QString m_problem;
};

// The rows of a source left out for a stored number that does not read: "table column value" each, told once
// after the source is read.
struct StoredRowsLeftOut {
    QStringList astrRows;
    void Add(const QString &table, const CStoredRow &row) { astrRows << table + QLatin1Char(' ') + row.Problem(); }
    // Tells the user of them (at most ten, then "..."); nothing when there are none.
    void Report(const QString &sourcePath) const;
};
