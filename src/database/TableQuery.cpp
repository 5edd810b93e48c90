#include "database/TableQuery.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

CTableQuery::CTableQuery(const QString &source, const QString &table, const QStringList &columns)
    : m_strSource(source), m_strTable(table), m_columns(columns)
{
}

void CTableQuery::ReadAll()
{
    m_aRows.clear();
    Open();
    while (!IsEOF())
        MoveNext();
    Close();
}

QString CTableQuery::GetDefaultSQL() const
{
    return QLatin1Char('[') + m_strTable + QLatin1Char(']');
}

QStringList CTableQuery::BoundColumns() const
{
    QStringList out;
    for (const QString &c : m_columns)
        out << QLatin1Char('[') + c + QLatin1Char(']');
    return out;
}

void CTableQuery::ReadFields(SQLite::Statement &row)
{
    QVariantList values;
    for (int i = 0; i < m_columns.size(); ++i) {
        const SQLite::Column col = row.getColumn(i);
        if (col.isText())
            values << QString::fromUtf8(col.getText());
        else
            values << qlonglong(col.getInt64());
    }
    m_aRows.push_back(values);
}
