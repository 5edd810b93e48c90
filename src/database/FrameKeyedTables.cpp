/*
 * Carries the rows that belong to a frame in side tables when the frame is moved, deleted or
 * copied. FrameKeyedTables describes those tables, and one generic record set, filtered by message
 * id and protocol, reads and writes whichever it is given. Moving and deleting work in place;
 * copying goes through ReadFrameKeyedRows and then WriteFrameKeyedRows. Tables the database does
 * not have are skipped, except when there are rows to write into them.
 */
#include "database/FrameKeyedTables.h"

#include "database/PlainTables.h"
#include "database/Recordset.h"

namespace {

// The rows of one frame in one table, every column as stored.
class CFrameRowSet : public CRecordset {
public:
    // Keeps a reference to the table description, which must outlive the set; the entries of
    // FrameKeyedTables do, being static. m_values gets one slot per column, which DoFieldExchange
    // relies on when it indexes both lists together.
    CFrameRowSet(const QString &source, const FrameKeyedTable &table, FrameKey key)
        : m_values(table.columns.size()), m_strSource(source), m_table(table)
    {
        m_strFilter = QStringLiteral("[MsgId] = ? AND [ProtocolId] = ?");
        // The order follows the two question marks in the filter.
        m_filterParams = {qlonglong(key.msgId), key.protocolId};
    }
    QVariantList m_values;

protected:
    QString GetDefaultConnect() const override { return m_strSource; }
    QString GetDefaultSQL() const override { return QLatin1Char('[') + m_table.strName + QLatin1Char(']'); }
    void DoFieldExchange(CFieldExchange &fx) override
    {
        for (int i = 0; i < m_table.columns.size(); ++i)
            fx.Variant(m_table.columns[i], m_values[i]);
    }

private:
    QString m_strSource;
    const FrameKeyedTable &m_table;
};

// Whether the database has the table to carry; raises when it has one of that name that rows cannot be written to.
bool Present(const CTableKinds &kinds, const FrameKeyedTable &table)
{
    if (!kinds.Has(table.strName))
        return false;
    if (!kinds.IsPlain(table.strName))
        throw CDBException(
            QStringLiteral("%1 is no plain table: the frame's rows there cannot be carried.").arg(table.strName));
    return true;
}

template <typename Each>
void ForEachTable(const QString &dataSource, Each each)
{
    // The table kinds are read once for the whole pass. Each table is checked just before its
    // turn, so a refusal at a later one comes after the work on those before it.
    const CTableKinds kinds(dataSource);
    for (const FrameKeyedTable &table : FrameKeyedTables())
        if (Present(kinds, table))
            each(table);
}

} // namespace

// MsgId and ProtocolId have to stay the first two columns of each entry, because moving and
// writing set the key through m_values[0] and m_values[1].
const std::vector<FrameKeyedTable> &FrameKeyedTables()
{
    static const std::vector<FrameKeyedTable> tables = {
        {QStringLiteral("EmbeddedId"),
         {QStringLiteral("MsgId"), QStringLiteral("ProtocolId"), QStringLiteral("EmbeddedId"),
          QStringLiteral("PrmMapId"), QStringLiteral("EmbeddedDesc")},
         true},
        {QStringLiteral("Multiplexor"),
         {QStringLiteral("MsgId"), QStringLiteral("ProtocolId"), QStringLiteral("StartBit"),
          QStringLiteral("LengthInBits"), QStringLiteral("ByteOrder")},
         false},
    };
    return tables;
}

void MoveFrameKeyedRows(const QString &dataSource, FrameKey from, FrameKey to)
{
    ForEachTable(dataSource, [&](const FrameKeyedTable &table) {
        CFrameRowSet set(dataSource, table, from);
        for (set.Open(); !set.IsEOF(); set.MoveNext()) {
            // Only the key changes; the other columns, such as an embedded identifier's PrmMapId,
            // go back as they were read.
            set.Edit();
            set.m_values[0] = qlonglong(to.msgId);
            set.m_values[1] = to.protocolId;
            set.Update();
        }
        set.Close();
    });
}

void DeleteFrameKeyedRows(const QString &dataSource, FrameKey key)
{
    ForEachTable(dataSource, [&](const FrameKeyedTable &table) {
        CFrameRowSet set(dataSource, table, key);
        for (set.Open(); !set.IsEOF(); set.MoveNext())
            set.Delete();
        set.Close();
    });
}

namespace {

std::vector<QVariantList> RowsOf(const QString &dataSource, FrameKey key, const FrameKeyedTable &table)
{
    std::vector<QVariantList> own;
    CFrameRowSet set(dataSource, table, key);
    set.m_nOpenType = CRecordset::snapshot;
    for (set.Open(); !set.IsEOF(); set.MoveNext())
        own.push_back(set.m_values);
    set.Close();
    return own;
}

} // namespace

FrameKeyedRows ReadFrameKeyedRows(const QString &dataSource, FrameKey key)
{
    FrameKeyedRows rows;
    ForEachTable(dataSource, [&](const FrameKeyedTable &table) {
        // Rows that refer to parameter maps are left out, since a plain copy would make two frames
        // share one map. The overload that takes a table reads those too.
        if (!table.bWithMaps)
            rows.emplace_back(table.strName, RowsOf(dataSource, key, table));
    });
    return rows;
}

std::vector<QVariantList> ReadFrameKeyedRows(const QString &dataSource, FrameKey key, const FrameKeyedTable &table)
{
    // A missing table gives an empty list, the same as a frame without rows.
    if (!Present(CTableKinds(dataSource), table))
        return {};
    return RowsOf(dataSource, key, table);
}

void WriteFrameKeyedRows(const QString &dataSource, FrameKey key, const FrameKeyedRows &rows)
{
    const CTableKinds kinds(dataSource);
    for (const auto &[name, own] : rows) {
        // Skipped before the table is looked for, so a missing table matters only when there are
        // rows for it.
        if (own.empty())
            continue;
        for (const FrameKeyedTable &table : FrameKeyedTables()) {
            if (table.strName != name)
                continue;
            // A row that cannot go where it came from is refused, never dropped.
            if (!Present(kinds, table))
                throw CDBException(QStringLiteral("The database has no table %1 for the frame's rows.").arg(name));
            CFrameRowSet set(dataSource, table, key);
            set.OpenForAppend();
            for (const QVariantList &row : own) {
                // The row must have as many values as the table has columns, in the same order.
                // Its key is then replaced by the target's, so rows read from one frame can be
                // stored under another.
                set.m_values = row;
                set.m_values[0] = qlonglong(key.msgId);
                set.m_values[1] = key.protocolId;
                set.Insert();
            }
            set.Close();
        }
    }
}
