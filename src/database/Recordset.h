#pragma once
// A small record-set layer over SQLite: a record set reads the bound columns of one table through a data source
// name, with a filter and a sort set before it is opened, and moves over the rows. Filter values are always
// bound parameters: the filter text holds "?" where a value goes and never any value itself. Failures raise
// CDBException, which the database access catches and turns into messages.
#include <QString>
#include <QVariantList>

#include <memory>
#include <stdexcept>

namespace SQLite {
class Database;
class Statement;
} // namespace SQLite

class CDBException : public std::runtime_error {
public:
    explicit CDBException(const QString &error) : std::runtime_error(error.toStdString()), m_strError(error) {}
    QString m_strError;
};

class CRecordset {
public:
    CRecordset();
    virtual ~CRecordset();
    CRecordset(const CRecordset &) = delete;
    CRecordset &operator=(const CRecordset &) = delete;

    // Opens: connects to the data source, selects the bound columns of the table with the filter and sort, and
    // reads the first row (when there is one).
    void Open();
    void Close();
    bool IsOpen() const { return m_pStatement != nullptr; }
    bool IsEOF() const { return m_bEOF; }
    void MoveNext();
    // Rows seen so far: non-zero after opening when a record was found.
    long GetRecordCount() const { return m_nRowsSeen; }

    // Set before opening. The filter is an SQL condition with "?" for each value in m_filterParams.
    QString m_strFilter;
    QVariantList m_filterParams;
    QString m_strSort; // column list of the program's own, e.g. "[MsgId]"

protected:
    // The data source name the set connects through.
    virtual QString GetDefaultConnect() const = 0;
    // The bracketed table name, e.g. "[CommandId]".
    virtual QString GetDefaultSQL() const = 0;
    // The bound columns in binding order, bracketed.
    virtual QStringList BoundColumns() const = 0;
    // Copies the current row into the field members (column i in binding order).
    virtual void ReadFields(SQLite::Statement &row) = 0;

private:
    void Step();

    std::unique_ptr<SQLite::Database> m_pDatabase;
    std::unique_ptr<SQLite::Statement> m_pStatement;
    bool m_bEOF = true;
    long m_nRowsSeen = 0;
};
