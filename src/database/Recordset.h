#pragma once
// A small record-set layer over SQLite: a record set reads the bound columns of one table through a data source
// name, with a filter and a sort set before it is opened, and moves over the rows. Filter values are always
// bound parameters: the filter text holds "?" where a value goes and never any value itself. Failures raise
// CDBException with the database's own text.
//
// Two cursor kinds: a dynaset keeps the row ids of the rows that matched when it was opened and reads each row as
// it moves there; it can add, edit and delete rows. A snapshot reads every matching row when it is opened and is
// read-only. A file that may not be written is opened read-only, whatever the kind.
#include "database/AppendedRows.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace SQLite {
class Database;
class Statement;
} // namespace SQLite

class CDBException : public std::runtime_error {
public:
    explicit CDBException(const QString &error) : std::runtime_error(error.toStdString()), m_strError(error) {}
    QString m_strError;
};

// Exchanges the field members of a record set with the columns of its table, in binding order.
class CFieldExchange {
public:
    // kBind puts the values straight into the parameters of a prepared insert, in binding order; kAppend adds
    // them as a row of collected rows.
    enum Operation { kNames, kRead, kWrite, kClear, kBind, kAppend };

    // Whole number; a counter is a key the database assigns: a new row whose counter is 0 gets the next key.
    void Long(const char *column, int32_t &value)
    {
        if (m_op == kAppend)
            AppendLong(false, value);
        else
            Field(column, false, &value, nullptr, nullptr, nullptr);
    }
    void Counter(const char *column, int32_t &value)
    {
        if (m_op == kAppend)
            AppendLong(true, value);
        else
            Field(column, true, &value, nullptr, nullptr, nullptr);
    }
    // Text, bound with at most kTextLength characters.
    void Text(const char *column, QString &value)
    {
        if (m_op == kAppend)
            AppendText(value);
        else
            Field(column, false, nullptr, &value, nullptr, nullptr);
    }
    // Flag: stored as 0/1, true when non-zero.
    void Bool(const char *column, bool &value)
    {
        if (m_op == kAppend)
            AppendInteger(value ? 1 : 0);
        else
            Field(column, false, nullptr, nullptr, &value, nullptr);
    }
    void Double(const char *column, double &value)
    {
        if (m_op == kAppend) {
            m_pAppended->AddReal(value);
            ++m_nIndex;
        } else {
            Field(column, false, nullptr, nullptr, nullptr, &value);
        }
    }
    // A column as it is stored: integers as qlonglong, reals as double, texts as QString, NULL as a null value.
    void Variant(const QString &column, QVariant &value);
    bool IsReading() const { return m_op == kRead; }

    // The most characters of a text that are read or written.
    static constexpr int kTextLength = 255;

private:
    friend class CRecordset;
    void Field(const char *column, bool counter, int32_t *l, QString *s, bool *b, double *d);
    // kAppend: each value goes straight into the collected rows, in the kind the exchange names for its column
    // (a counter of 0 as NULL, for the database to give the key).
    void AppendInteger(int64_t value)
    {
        m_pAppended->AddInteger(value);
        ++m_nIndex;
    }
    void AppendLong(bool counter, int32_t value)
    {
        if (counter) {
            m_nAppendKey = value;
            if (value == 0) {
                m_pAppended->AddNull();
                ++m_nIndex;
                return;
            }
        }
        AppendInteger(value);
    }
    void AppendText(const QString &value)
    {
        m_pAppended->AddText(reinterpret_cast<const char16_t *>(value.utf16()),
                             size_t(value.size() > kTextLength ? kTextLength : value.size()));
        ++m_nIndex;
    }
    // The value of the column at the present index (kRead), or null.
    QVariant Current() const;

    Operation m_op = kNames;
    int m_nIndex = 0;
    QStringList m_names;
    std::vector<bool> m_counters;
    const QVariantList *m_pRow = nullptr;               // kRead
    QVariantList m_values;                              // kWrite
    SQLite::Statement *m_pStatement = nullptr;          // kBind
    const std::vector<bool> *m_pBindCounters = nullptr; // kBind: a counter of 0 binds NULL
    // kBind: one UTF-8 buffer per column, which the statement reads in place until the next insert rebinds it;
    // the buffers keep their capacity, so a run of inserts encodes its texts without allocating.
    std::vector<std::string> *m_pBindTexts = nullptr;
    CAppendedRows *m_pAppended = nullptr; // kAppend
    int64_t m_nAppendKey = 0;             // kAppend: the value of the counter (0: the database's to give)
};

// Where a transaction keeps what it needs to roll back. OnDisk: a journal file beside the database, so the file
// survives a crash in the middle of the commit. InMemory: for a file the program has just made and removes again
// when the run fails: nothing but the file itself is written or synced while the rows go in, the commit still ends
// with the file on disk before it returns, and a rollback still undoes everything.
enum class TransactionJournal { OnDisk, InMemory };

// One transaction on the database of a data source. While it lives, every record set the same thread opens on
// that data source shares its connection, so all their rows are committed together or not at all. Destroying it
// without Commit rolls back. Record sets opened before it, or on another thread, keep their own connection.
class CDbTransaction {
public:
    // Connects to the file of the data source and begins; raises CDBException when that fails.
    explicit CDbTransaction(const QString &dataSource, TransactionJournal journal = TransactionJournal::OnDisk);
    ~CDbTransaction();
    CDbTransaction(const CDbTransaction &) = delete;
    CDbTransaction &operator=(const CDbTransaction &) = delete;

    void Commit();
    void Rollback();
    bool IsActive() const { return m_pDatabase != nullptr; }

private:
    void End(const char *sql);

    QString m_strKey;
    std::shared_ptr<SQLite::Database> m_pDatabase;
};

class CRecordset {
public:
    enum OpenType { dynaset, snapshot };

    CRecordset();
    virtual ~CRecordset();
    CRecordset(const CRecordset &) = delete;
    CRecordset &operator=(const CRecordset &) = delete;

    // Opens: connects to the data source, selects the bound columns of the table with the filter and sort, and
    // moves to the first row (when there is one).
    void Open();
    // Opens for adding rows only: connects as Open does (the transaction's connection included) but reads no row
    // of the table, so the set shows none, whatever the table holds. Insert works as after Open.
    void OpenForAppend();
    void Close();
    bool IsOpen() const { return m_pDatabase != nullptr; }
    bool IsEOF() const { return m_bEOF; }
    bool IsBOF() const { return m_bBOF; }
    bool IsDeleted() const { return m_bDeleted; }
    bool CanUpdate() const { return IsOpen() && m_nOpenType == dynaset && !m_bReadOnly; }
    void MoveFirst();
    void MoveNext();
    void MoveLast();
    // Rows reached so far (the highest position visited plus one).
    long GetRecordCount() const { return m_nRowsSeen; }

    // Starts a new row: the field members are emptied; Update inserts it.
    void AddNew();
    // Starts changing the current row; Update stores the field members.
    void Edit();
    // Completes AddNew or Edit. A refused row raises CDBException and stays pending until CancelUpdate.
    void Update();
    // Drops a pending AddNew or Edit; the field members show the current row again.
    void CancelUpdate();
    // Deletes the current row; move to another row next.
    void Delete();
    // Inserts the field members as a new row at once, through one prepared statement the set keeps while it is
    // open (no AddNew needed; a counter left at 0 is assigned by the database). Returns the key the database gave
    // the row (its row id). A refused row raises CDBException and leaves nothing behind.
    int64_t Insert();

    // Adds the field members as a new row, as Insert does, except that the row may wait to go into the table
    // together with the rows added after it, in one statement, at WriteAppended (or before the set's next Insert).
    // Only a set on the connection of this thread's open transaction collects rows, and only for a table that
    // cannot refuse a row for its values (no trigger, no unique index, no NOT NULL, CHECK or foreign key
    // constraint, a counter that is its row id); any other set writes each row at once, as Insert does.
    // The set's first row goes in at once and takes the key the database gives it; each later row takes the next
    // key, the one the database gives when nothing but this set writes into the table meanwhile (which only a
    // caller that owns the table for the run, as in the transaction of a database it has just made, may assume).
    // Returns the key (the row id). Close, Open and OpenForAppend drop the rows still waiting, and a commit does
    // not write them: WriteAppended comes first.
    int64_t Append();
    // Rows added by Append that are not in the table yet.
    int AppendedRows() const;
    // Writes the waiting rows in the order they were added. A refused write raises CDBException, and so does a
    // write whose rows got other keys than Append gave them; the rows are dropped either way.
    void WriteAppended();

    // Set before opening. The filter is an SQL condition with "?" for each value in m_filterParams.
    QString m_strFilter;
    QVariantList m_filterParams;
    QString m_strSort; // column list of the program's own, e.g. "[MsgId]"
    OpenType m_nOpenType = dynaset;

protected:
    // The data source name the set connects through.
    virtual QString GetDefaultConnect() const = 0;
    // The bracketed table name, e.g. "[CommandId]".
    virtual QString GetDefaultSQL() const = 0;
    // Exchanges every field member with its column, in binding order.
    virtual void DoFieldExchange(CFieldExchange &fx) = 0;

private:
    enum EditMode { kNoEdit, kAdding, kEditing };

    void BindFilter(SQLite::Statement &statement) const;
    // The connection a set opens on: the transaction's of this thread, one already open on the file, or a new one;
    // *readOnly tells whether the file is read-only by its mode or by the user's access (then the connection is
    // a read-only one of its own).
    std::shared_ptr<SQLite::Database> Connect(const QString &source, const QString &file, bool *readOnly);
    QStringList BracketedColumns(std::vector<bool> *counters = nullptr);
    // Reads row position m_nPos into the field members (a dynaset reads it from the file); false when the row is
    // gone.
    bool FetchCurrent();
    void MoveTo(long position, int step);
    void RequireOpen() const;
    // The file of data source `source`, for an open of a set that is not open yet.
    QString FileToOpen(const QString &source) const;
    // Whether the table can refuse a row for its values, so that Append must write each row at once.
    bool TableMayRefuseRows(const QStringList &names, const std::vector<bool> &counters);
    void DropAppended();

    std::shared_ptr<SQLite::Database> m_pDatabase;
    std::unique_ptr<SQLite::Statement> m_pRowById;
    std::unique_ptr<SQLite::Statement> m_pInsert;
    std::vector<bool> m_aInsertCounters;
    std::vector<std::string> m_aInsertTexts; // the texts m_pInsert is bound to
    // Append: the statement of the collected rows, the rows waiting, the key of the next row (0 before the first
    // row) and whether each row goes in at once.
    std::unique_ptr<CAppendedRowsWriter> m_pAppend;
    std::unique_ptr<CAppendedRows> m_pAppended;
    CFieldExchange m_appendExchange; // the exchange of every Append (kAppend), made once
    int64_t m_nNextKey = 0;
    int64_t m_nLastKey = 0; // the key of the last row added
    bool m_bAppendStarted = false;
    bool m_bAppendAtOnce = false;
    std::vector<int64_t> m_aKeys;            // dynaset: row ids in order, -1 for a deleted row
    std::vector<QVariantList> m_aRowData;    // snapshot: the rows
    long m_nPos = -1;
    bool m_bEOF = true;
    bool m_bBOF = true;
    bool m_bDeleted = false;
    bool m_bReadOnly = false;
    long m_nRowsSeen = 0;
    EditMode m_nEditMode = kNoEdit;
};
