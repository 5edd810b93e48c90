/*
 * Loads the chosen columns of one table into m_aRows; opening and stepping the set drives
 * DoFieldExchange, which appends each record as it is read.
 */
#include "database/TableQuery.h"

CTableQuery::CTableQuery(const QString &source, const QString &table, const QStringList &columns)
    : m_strSource(source), m_strTable(table), m_columns(columns)
{
    m_nOpenType = snapshot;
}

void CTableQuery::ReadAll()
{
    ReadAll(nullptr);
}

bool CTableQuery::ReadAll(const std::function<bool()> &stop)
{
    // Cleared first, so that a second read replaces the rows instead of adding to them.
    m_aRows.clear();
    Open();
    while (!IsEOF()) {
        if (stop && stop()) {
            Close();
            return false;
        }
        MoveNext();
    }
    Close();
    return true;
}

QString CTableQuery::GetDefaultSQL() const
{
    return QLatin1Char('[') + m_strTable + QLatin1Char(']');
}

void CTableQuery::DoFieldExchange(CFieldExchange &fx)
{
    QVariantList values(m_columns.size());
    for (int i = 0; i < m_columns.size(); ++i)
        fx.Variant(m_columns[i], values[i]);
    if (fx.IsReading())
        m_aRows.push_back(values);
}
