#include "database/Recordset.h"

#include "database/DataSourceRegistry.h"

#include <QStringList>

#include <SQLiteCpp/SQLiteCpp.h>

CRecordset::CRecordset() = default;

CRecordset::~CRecordset()
{
    Close();
}

void CRecordset::Open()
{
    if (IsOpen())
        throw CDBException(QStringLiteral("Record set is already open."));
    const QString source = GetDefaultConnect();
    const QString file = CDataSourceRegistry::Instance().FilePath(source);
    if (file.isEmpty())
        throw CDBException(QStringLiteral("Data source name not found: \"%1\"").arg(source));
    QString sql = QStringLiteral("SELECT ") + BoundColumns().join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                  GetDefaultSQL();
    if (!m_strFilter.isEmpty())
        sql += QStringLiteral(" WHERE ") + m_strFilter;
    if (!m_strSort.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + m_strSort;
    try {
        auto db = std::make_unique<SQLite::Database>(file.toStdString(), SQLite::OPEN_READWRITE);
        auto statement = std::make_unique<SQLite::Statement>(*db, sql.toStdString());
        if (statement->getBindParameterCount() != int(m_filterParams.size()))
            throw CDBException(QStringLiteral("Filter parameters do not match the filter."));
        for (int i = 0; i < m_filterParams.size(); ++i) {
            const QVariant &v = m_filterParams[i];
            switch (v.typeId()) {
            case QMetaType::Bool: statement->bind(i + 1, v.toBool() ? 1 : 0); break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::ULongLong: statement->bind(i + 1, static_cast<int64_t>(v.toLongLong())); break;
            case QMetaType::Double:
            case QMetaType::Float: statement->bind(i + 1, v.toDouble()); break;
            default: statement->bind(i + 1, v.toString().toStdString()); break;
            }
        }
        m_pDatabase = std::move(db);
        m_pStatement = std::move(statement);
    } catch (const SQLite::Exception &e) {
        throw CDBException(QString::fromStdString(e.what()));
    }
    m_nRowsSeen = 0;
    Step();
}

void CRecordset::Step()
{
    try {
        m_bEOF = !m_pStatement->executeStep();
    } catch (const SQLite::Exception &e) {
        m_bEOF = true;
        throw CDBException(QString::fromStdString(e.what()));
    }
    if (!m_bEOF) {
        ++m_nRowsSeen;
        ReadFields(*m_pStatement);
    }
}

void CRecordset::MoveNext()
{
    if (!IsOpen() || m_bEOF)
        throw CDBException(QStringLiteral("No current record."));
    Step();
}

void CRecordset::Close()
{
    m_pStatement.reset();
    m_pDatabase.reset();
    m_bEOF = true;
}
