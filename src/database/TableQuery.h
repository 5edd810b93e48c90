#pragma once
// A read-only query on one table of a slot's database: the named columns of the rows that match a filter of
// bound values ("?" in m_strFilter for each value of m_filterParams), in row order. Failures raise CDBException.
#include "database/Recordset.h"

#include <QStringList>
#include <QVariantList>

#include <functional>
#include <vector>

class CTableQuery : public CRecordset {
public:
    CTableQuery(const QString &source, const QString &table, const QStringList &columns);
    // Opens with the filter, reads every row and closes again.
    void ReadAll();
    // The same, with stop asked before each further row: true from it closes the query at once (the rows read so
    // far stay in m_aRows) and ReadAll returns false.
    bool ReadAll(const std::function<bool()> &stop);

    // Every row read so far: integers as qlonglong, reals as double, texts as QString, NULL as a null value.
    std::vector<QVariantList> m_aRows;

protected:
    QString GetDefaultConnect() const override { return m_strSource; }
    QString GetDefaultSQL() const override;
    void DoFieldExchange(CFieldExchange &fx) override;

private:
    QString m_strSource;
    QString m_strTable;
    QStringList m_columns;
};
