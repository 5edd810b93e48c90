#pragma once
// A read-only query on one table of a slot's database: the named columns of the rows that match a filter of
// bound values ("?" in m_strFilter for each value of m_filterParams), in row order. Failures raise CDBException.
#include "database/Recordset.h"

#include <QStringList>
#include <QVariantList>

#include <vector>

class CTableQuery : public CRecordset {
public:
    CTableQuery(const QString &source, const QString &table, const QStringList &columns);
    // Opens with the filter, reads every row and closes again.
    void ReadAll();

    std::vector<QVariantList> m_aRows; // integers as qlonglong, texts as QString

protected:
    QString GetDefaultConnect() const override { return m_strSource; }
    QString GetDefaultSQL() const override;
    QStringList BoundColumns() const override;
    void ReadFields(SQLite::Statement &row) override;

private:
    QString m_strSource;
    QString m_strTable;
    QStringList m_columns;
};
