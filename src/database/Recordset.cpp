#include "database/Recordset.h"

#include "database/DatabaseInUse.h"

#include "database/AppendedRows.h"
#include "database/DataSourceRegistry.h"
#include "platform/WriteTarget.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringEncoder>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace {

// Each connection takes the room for its first pages of cache in one allocation, where the library would
// otherwise allocate each page on its own beyond the first few: a new database of a few hundred rows per table
// fills a hundred pages or so, and page-sized allocations one by one keep the C library's allocator merging its
// small free blocks. Configured before the library's first use (it refuses any later call, which only leaves the
// default), so at program start, by the library that makes the connections.
constexpr int kBulkCachePages = 200;
const bool s_bulkPageCache = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, kBulkCachePages) == SQLITE_OK;

constexpr int kTextLength = CFieldExchange::kTextLength;
// Another connection may hold the file for a moment (a worker writing while a view reads).
constexpr int kBusyWaitMs = 5000;

// The text in UTF-8 at the end of `out`: ASCII (nearly every name) copied byte by byte, anything else through the
// encoder.
void AppendUtf8(std::string &out, QStringView text)
{
    const char16_t *chars = text.utf16();
    const size_t n = size_t(text.size());
    const size_t start = out.size();
    // Two plain passes (the compiler does each several characters at a time): is it ASCII, then the copy.
    char16_t bits = 0;
    for (size_t i = 0; i < n; ++i)
        bits |= chars[i];
    if (bits < 0x80) {
        out.resize(start + n);
        char *to = out.data() + start;
        for (size_t i = 0; i < n; ++i)
            to[i] = char(chars[i]);
        return;
    }
    QStringEncoder utf8(QStringEncoder::Utf8);
    out.resize(start + size_t(utf8.requiredSpace(text.size())));
    char *end = utf8.appendToBuffer(out.data() + start, text);
    out.resize(size_t(end - out.data()));
}

QStringView CutText(const QString &s)
{
    return s.size() > kTextLength ? QStringView(s).left(kTextLength) : QStringView(s);
}

// The name inside the brackets of a table or column name of the program's own ("[Parameters]").
std::string Unbracketed(const QString &name)
{
    QStringView v(name);
    if (v.startsWith(QLatin1Char('[')) && v.endsWith(QLatin1Char(']')))
        v = v.sliced(1, v.size() - 2);
    return v.toUtf8().toStdString();
}

// The key after `key`; the largest key has none (the database refuses the next row), so it stays.
int64_t KeyAfter(int64_t key)
{
    return key == std::numeric_limits<int64_t>::max() ? key : key + 1;
}

std::shared_ptr<SQLite::Database> NewConnection(const QString &file, int flags)
{
    // Every connection of the program opens here: a journal, WAL or shared-memory sibling that is no regular file
    // (a FIFO would hang the library's own open of it) refuses the database, naming that file.
    if (const QString refusal = DatabaseOpenRefusal(file); !refusal.isEmpty())
        throw SQLite::Exception(refusal.toStdString());
    // The library is given the file the checks looked at, by the name the system's open resolves it to: never a
    // name it would read as a URI ("file:..."), or clean as text where the system's open fails.
    QString why;
    const QString reached = platform::ReachedFilePath(file, &why);
    if (reached.isEmpty())
        throw SQLite::Exception(QStringLiteral("%1: %2").arg(file, why).toStdString());
    auto db = std::make_shared<SQLite::Database>(platform::NativePath(reached).toStdString(), flags);
    db->setBusyTimeout(kBusyWaitMs);
    // A connection that lacks it still works: Append then writes each row at once.
    RegisterAppendedRows(db->getHandle());
    return db;
}

QVariant ColumnValue(const SQLite::Column &col)
{
    if (col.isNull())
        return QVariant();
    if (col.isInteger())
        return QVariant(qlonglong(col.getInt64()));
    if (col.isFloat())
        return QVariant(col.getDouble());
    if (col.isBlob())
        return QVariant(QByteArray(static_cast<const char *>(col.getBlob()), col.getBytes()));
    return QVariant(QString::fromUtf8(col.getText()));
}

void BindValue(SQLite::Statement &statement, int index, const QVariant &v)
{
    if (v.isNull()) {
        statement.bind(index);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool: statement.bind(index, v.toBool() ? 1 : 0); break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: statement.bind(index, static_cast<int64_t>(v.toLongLong())); break;
    case QMetaType::Double:
    case QMetaType::Float: statement.bind(index, v.toDouble()); break;
    default: statement.bind(index, v.toString().toStdString()); break;
    }
}

// The connections of the open transactions, by upper-cased data source name.
struct SharedConnection {
    std::weak_ptr<SQLite::Database> database;
    QString file;
    std::thread::id thread;
    // The tables that may refuse a row, upper-cased: read once, when the first set asks (the transaction holds
    // the file for writing, so no other connection changes its schema meanwhile).
    std::shared_ptr<const std::set<std::string>> refusing;
    // Whether the file was read-only by its mode or by the user's access when the transaction began.
    bool readOnly = false;
};

std::mutex &SharedConnectionsLock()
{
    static std::mutex lock;
    return lock;
}

QHash<QString, SharedConnection> &SharedConnections()
{
    static QHash<QString, SharedConnection> connections;
    return connections;
}

// The connections of the open record sets outside transactions, by file, mode and thread: a set opened while
// another set of the same file is open on the same thread shares its connection instead of connecting anew (which
// reads the schema each time). An entry counts only while its file is the very file it was opened on.
struct OpenConnection {
    std::weak_ptr<SQLite::Database> database;
    QString file;
    bool readOnly = false;
    std::thread::id thread;
    dev_t device = 0;
    ino_t inode = 0;
};

std::vector<OpenConnection> &OpenConnections()
{
    static std::vector<OpenConnection> connections;
    return connections;
}

bool FileIdentity(const QString &file, dev_t *device, ino_t *inode)
{
    struct stat st = {};
    if (::stat(platform::NativePath(file).constData(), &st) != 0)
        return false;
    *device = st.st_dev;
    *inode = st.st_ino;
    return true;
}

std::shared_ptr<SQLite::Database> SharedOpenConnection(const QString &file, bool readOnly)
{
    dev_t device = 0;
    ino_t inode = 0;
    if (!FileIdentity(file, &device, &inode))
        return nullptr;
    const std::lock_guard<std::mutex> guard(SharedConnectionsLock());
    std::vector<OpenConnection> &open = OpenConnections();
    std::shared_ptr<SQLite::Database> found;
    for (auto it = open.begin(); it != open.end();) {
        std::shared_ptr<SQLite::Database> db = it->database.lock();
        if (!db) {
            it = open.erase(it);
            continue;
        }
        if (!found && it->file == file && it->readOnly == readOnly && it->thread == std::this_thread::get_id() &&
            it->device == device && it->inode == inode)
            found = std::move(db);
        ++it;
    }
    return found;
}

void RememberOpenConnection(const std::shared_ptr<SQLite::Database> &db, const QString &file, bool readOnly)
{
    OpenConnection c{db, file, readOnly, std::this_thread::get_id()};
    if (!FileIdentity(file, &c.device, &c.inode))
        return;
    const std::lock_guard<std::mutex> guard(SharedConnectionsLock());
    OpenConnections().push_back(std::move(c));
}

std::shared_ptr<SQLite::Database> TransactionConnection(const QString &source, const QString &file,
                                                       bool *readOnly = nullptr)
{
    const std::lock_guard<std::mutex> guard(SharedConnectionsLock());
    const auto it = SharedConnections().constFind(source.toUpper());
    if (it == SharedConnections().constEnd() || it->thread != std::this_thread::get_id() || it->file != file)
        return nullptr;
    if (readOnly != nullptr)
        *readOnly = it->readOnly;
    return it->database.lock();
}

// Read-only by its own mode as well as by the access of the user (who may be allowed everything).
bool FileReadOnly(const QString &file)
{
    const QFileInfo info(file);
    return info.exists() && (!info.isWritable() || !info.permissions().testFlag(QFileDevice::WriteOwner));
}

std::string UpperAscii(std::string text)
{
    for (char &c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

// The tables of the database with a trigger, a unique index (the ones a UNIQUE or PRIMARY KEY constraint makes have
// no text) or a constraint written into the table: a CHECK, a foreign key, no row ids. The texts are read as words
// anywhere, which may name a table that cannot refuse a row: such a table only gets its rows one at a time.
std::shared_ptr<const std::set<std::string>> ReadRefusingTables(SQLite::Database &db)
{
    auto tables = std::make_shared<std::set<std::string>>();
    SQLite::Statement query(db, "SELECT type, tbl_name, sql FROM sqlite_master");
    while (query.executeStep()) {
        const std::string type = query.getColumn(0).getString();
        const SQLite::Column sqlColumn = query.getColumn(2);
        const bool noText = sqlColumn.isNull();
        // Upper-cased as LIKE compares (the case of ASCII letters only).
        const std::string sql = noText ? std::string() : UpperAscii(sqlColumn.getString());
        const auto has = [&sql](const char *word, size_t from = 0) { return sql.find(word, from) != std::string::npos; };
        bool refuses = false;
        if (type == "trigger") {
            refuses = true;
        } else if (type == "index") {
            refuses = noText || has("UNIQUE");
        } else if (type == "table") {
            const size_t without = sql.find("WITHOUT");
            refuses = has("CHECK") || has("REFERENCES") || (without != std::string::npos && has("ROWID", without + 7));
        }
        if (refuses)
            tables->insert(UpperAscii(query.getColumn(1).getString()));
    }
    return tables;
}

// For a connection of an open transaction of this thread, the tables that may refuse a row; null for any other.
std::shared_ptr<const std::set<std::string>> TransactionRefusingTables(const std::shared_ptr<SQLite::Database> &db)
{
    {
        const std::lock_guard<std::mutex> guard(SharedConnectionsLock());
        bool found = false;
        for (const SharedConnection &c : SharedConnections()) {
            if (c.thread != std::this_thread::get_id() || c.database.lock() != db)
                continue;
            if (c.refusing)
                return c.refusing;
            found = true;
            break;
        }
        if (!found)
            return nullptr;
    }
    // Read outside the lock; only this thread uses the connection.
    std::shared_ptr<const std::set<std::string>> tables = ReadRefusingTables(*db);
    const std::lock_guard<std::mutex> guard(SharedConnectionsLock());
    for (SharedConnection &c : SharedConnections())
        if (c.thread == std::this_thread::get_id() && c.database.lock() == db)
            c.refusing = tables;
    return tables;
}

// SQLite keeps no count of the memory it holds: the count takes a process-wide lock on every allocation, and
// nothing here reads it. It can only be set before the library's first use, so it is set while the program starts,
// before any thread runs (should the library be in use already, the call changes nothing).
[[maybe_unused]] const bool s_sqliteConfigured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;

} // namespace

// ---- Transaction

CDbTransaction::CDbTransaction(const QString &dataSource, TransactionJournal journal) : m_strKey(dataSource.toUpper())
{
    const QString file = CDataSourceRegistry::Instance().FilePath(dataSource);
    if (file.isEmpty())
        throw CDBException(QStringLiteral("Data source name not found: \"%1\"").arg(dataSource));
    try {
        // The connection belongs to this thread while the transaction lives (only record sets this thread opens
        // share it), so it goes without the library's per-call lock.
        auto db = NewConnection(file, SQLite::OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
        // The journal mode holds for this connection only. With the journal in memory and the synchronous
        // setting left at FULL, the commit writes the pages and syncs the database file once.
        if (journal == TransactionJournal::InMemory)
            db->exec("PRAGMA journal_mode=MEMORY");
        db->exec("BEGIN IMMEDIATE");
        m_pDatabase = std::move(db);
    } catch (const SQLite::Exception &e) {
        throw CDBException(QString::fromStdString(e.what()));
    }
    const bool readOnly = FileReadOnly(file);
    const std::lock_guard<std::mutex> guard(SharedConnectionsLock());
    SharedConnections().insert(m_strKey,
                               SharedConnection{m_pDatabase, file, std::this_thread::get_id(), nullptr, readOnly});
}

CDbTransaction::~CDbTransaction()
{
    try {
        Rollback();
    } catch (const CDBException &) {
        // Nothing more can be done when the rollback itself fails; the connection is dropped all the same.
    }
}

void CDbTransaction::End(const char *sql)
{
    if (!m_pDatabase)
        return;
    {
        const std::lock_guard<std::mutex> guard(SharedConnectionsLock());
        const auto it = SharedConnections().find(m_strKey);
        if (it != SharedConnections().end() && it->database.lock() == m_pDatabase)
            SharedConnections().erase(it);
    }
    const std::shared_ptr<SQLite::Database> db = std::move(m_pDatabase);
    m_pDatabase.reset();
    try {
        db->exec(sql);
    } catch (const SQLite::Exception &e) {
        throw CDBException(QString::fromStdString(e.what()));
    }
}

void CDbTransaction::Commit()
{
    End("COMMIT");
}

void CDbTransaction::Rollback()
{
    End("ROLLBACK");
}

// ---- Field exchange

void CFieldExchange::Field(const char *column, bool counter, int32_t *l, QString *s, bool *b, double *d)
{
    switch (m_op) {
    case kNames:
        m_names << QLatin1Char('[') + QLatin1String(column) + QLatin1Char(']');
        m_counters.push_back(counter);
        break;
    case kRead: {
        const QVariant v = Current();
        if (l)
            *l = v.isNull() ? 0 : int32_t(v.toLongLong());
        else if (s)
            *s = v.isNull() ? QString() : v.toString().left(kTextLength);
        else if (b)
            *b = !v.isNull() && v.toLongLong() != 0;
        else if (d)
            *d = v.isNull() ? 0.0 : v.toDouble();
        break;
    }
    case kWrite:
        if (l)
            m_values << QVariant(qlonglong(*l));
        else if (s)
            m_values << QVariant(s->left(kTextLength));
        else if (b)
            m_values << QVariant(qlonglong(*b ? 1 : 0));
        else if (d)
            m_values << QVariant(*d);
        break;
    case kBind: {
        SQLite::Statement &st = *m_pStatement;
        const int at = m_nIndex + 1;
        if (l) {
            if ((*m_pBindCounters)[size_t(m_nIndex)] && *l == 0)
                st.bind(at);
            else
                st.bind(at, static_cast<int64_t>(*l));
        } else if (s) {
            const QStringView text = CutText(*s);
            if (m_pBindTexts != nullptr && size_t(m_nIndex) < m_pBindTexts->size()) {
                std::string &buffer = (*m_pBindTexts)[size_t(m_nIndex)];
                buffer.clear();
                AppendUtf8(buffer, text);
                st.bindNoCopy(at, buffer);
            } else {
                const QByteArray utf8 = text.toUtf8();
                st.bind(at, std::string(utf8.constData(), size_t(utf8.size())));
            }
        } else if (b) {
            st.bind(at, static_cast<int64_t>(*b ? 1 : 0));
        } else if (d) {
            st.bind(at, *d);
        }
        break;
    }
    case kAppend: break; // the typed members collect their values themselves
    case kClear:
        if (l)
            *l = 0;
        else if (s)
            s->clear();
        else if (b)
            *b = false;
        else if (d)
            *d = 0.0;
        break;
    }
    ++m_nIndex;
}

void CFieldExchange::Variant(const QString &column, QVariant &value)
{
    switch (m_op) {
    case kNames:
        m_names << QLatin1Char('[') + column + QLatin1Char(']');
        m_counters.push_back(false);
        break;
    case kRead: {
        value = Current();
        if (value.typeId() == QMetaType::QString)
            value = value.toString().left(kTextLength);
        break;
    }
    case kWrite: m_values << value; break;
    case kBind:
        if ((*m_pBindCounters)[size_t(m_nIndex)] && value.toLongLong() == 0)
            m_pStatement->bind(m_nIndex + 1);
        else
            BindValue(*m_pStatement, m_nIndex + 1, value);
        break;
    case kAppend: {
        // As BindValue binds it (a column of any value is never a counter).
        CAppendedRows &rows = *m_pAppended;
        if (value.isNull()) {
            rows.AddNull();
            break;
        }
        switch (value.typeId()) {
        case QMetaType::Bool: rows.AddInteger(value.toBool() ? 1 : 0); break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: rows.AddInteger(value.toLongLong()); break;
        case QMetaType::Double:
        case QMetaType::Float: rows.AddReal(value.toDouble()); break;
        default: rows.AddText(value.toString().toStdString()); break;
        }
        break;
    }
    case kClear: value = QVariant(); break;
    }
    ++m_nIndex;
}

QVariant CFieldExchange::Current() const
{
    return m_pRow != nullptr && m_nIndex < m_pRow->size() ? m_pRow->at(m_nIndex) : QVariant();
}

// ---- Record set

CRecordset::CRecordset() = default;

CRecordset::~CRecordset()
{
    Close();
}

QStringList CRecordset::BracketedColumns(std::vector<bool> *counters)
{
    CFieldExchange fx;
    fx.m_op = CFieldExchange::kNames;
    DoFieldExchange(fx);
    if (counters)
        *counters = fx.m_counters;
    return fx.m_names;
}

void CRecordset::BindFilter(SQLite::Statement &statement) const
{
    if (statement.getBindParameterCount() != int(m_filterParams.size()))
        throw CDBException(QStringLiteral("Filter parameters do not match the filter."));
    for (int i = 0; i < m_filterParams.size(); ++i)
        BindValue(statement, i + 1, m_filterParams[i]);
}

void CRecordset::RequireOpen() const
{
    if (!IsOpen())
        throw CDBException(QStringLiteral("The record set is not open."));
}

QString CRecordset::FileToOpen(const QString &source) const
{
    if (IsOpen())
        throw CDBException(QStringLiteral("Record set is already open."));
    const QString file = CDataSourceRegistry::Instance().FilePath(source);
    if (file.isEmpty())
        throw CDBException(QStringLiteral("Data source name not found: \"%1\"").arg(source));
    return file;
}

void CRecordset::Open()
{
    const QString source = GetDefaultConnect();
    const QString file = FileToOpen(source);
    const QString columns = BracketedColumns().join(QStringLiteral(", "));
    QString where;
    if (!m_strFilter.isEmpty())
        where = QStringLiteral(" WHERE ") + m_strFilter;
    QString order;
    if (!m_strSort.isEmpty())
        order = QStringLiteral(" ORDER BY ") + m_strSort;
    try {
        bool readOnly = false;
        std::shared_ptr<SQLite::Database> db = Connect(source, file, &readOnly);
        std::vector<int64_t> keys;
        std::vector<QVariantList> rows;
        std::unique_ptr<SQLite::Statement> byId;
        if (m_nOpenType == dynaset) {
            SQLite::Statement select(
                *db, (QStringLiteral("SELECT rowid FROM ") + GetDefaultSQL() + where + order).toStdString());
            BindFilter(select);
            while (select.executeStep())
                keys.push_back(select.getColumn(0).getInt64());
            byId = std::make_unique<SQLite::Statement>(*db,
                                                       (QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") +
                                                        GetDefaultSQL() + QStringLiteral(" WHERE rowid = ?"))
                                                           .toStdString());
        } else {
            SQLite::Statement select(
                *db, (QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + GetDefaultSQL() + where + order)
                         .toStdString());
            BindFilter(select);
            while (select.executeStep()) {
                QVariantList row;
                for (int i = 0; i < select.getColumnCount(); ++i)
                    row << ColumnValue(select.getColumn(i));
                rows.push_back(row);
            }
        }
        m_bReadOnly = readOnly;
        m_pDatabase = std::move(db);
        m_pRowById = std::move(byId);
        m_aKeys = std::move(keys);
        m_aRowData = std::move(rows);
    } catch (const SQLite::Exception &e) {
        throw CDBException(QString::fromStdString(e.what()));
    }
    m_nRowsSeen = 0;
    m_nEditMode = kNoEdit;
    MoveTo(0, 1);
}

std::shared_ptr<SQLite::Database> CRecordset::Connect(const QString &source, const QString &file, bool *readOnlyOut)
{
    // Inside this thread's transaction on a file that could be written when it began, the set shares its
    // connection; the mode of the file is the one the transaction found.
    bool transactionReadOnly = false;
    std::shared_ptr<SQLite::Database> db = TransactionConnection(source, file, &transactionReadOnly);
    if (db && !transactionReadOnly) {
        *readOnlyOut = false;
        return db;
    }
    const bool readOnly = FileReadOnly(file);
    *readOnlyOut = readOnly;
    db = readOnly ? nullptr : TransactionConnection(source, file);
    if (!db)
        db = SharedOpenConnection(file, readOnly);
    if (!db) {
        db = NewConnection(file, readOnly ? SQLite::OPEN_READONLY : SQLite::OPEN_READWRITE);
        RememberOpenConnection(db, file, readOnly);
    }
    return db;
}

void CRecordset::OpenForAppend()
{
    const QString source = GetDefaultConnect();
    const QString file = FileToOpen(source);
    try {
        bool readOnly = false;
        m_pDatabase = Connect(source, file, &readOnly);
        m_bReadOnly = readOnly;
    } catch (const SQLite::Exception &e) {
        throw CDBException(QString::fromStdString(e.what()));
    }
    m_aKeys.clear();
    m_aRowData.clear();
    m_nRowsSeen = 0;
    m_nEditMode = kNoEdit;
    MoveTo(0, 1);
}

bool CRecordset::FetchCurrent()
{
    QVariantList row;
    if (m_nOpenType == dynaset) {
        const int64_t key = m_aKeys[size_t(m_nPos)];
        if (key < 0)
            return false;
        try {
            m_pRowById->reset();
            m_pRowById->clearBindings();
            m_pRowById->bind(1, static_cast<int64_t>(key));
            if (!m_pRowById->executeStep()) {
                m_pRowById->reset();
                return false;
            }
            for (int i = 0; i < m_pRowById->getColumnCount(); ++i)
                row << ColumnValue(m_pRowById->getColumn(i));
            m_pRowById->reset();
        } catch (const SQLite::Exception &e) {
            throw CDBException(QString::fromStdString(e.what()));
        }
    } else {
        row = m_aRowData[size_t(m_nPos)];
    }
    CFieldExchange fx;
    fx.m_op = CFieldExchange::kRead;
    fx.m_pRow = &row;
    DoFieldExchange(fx);
    return true;
}

void CRecordset::MoveTo(long position, int step)
{
    const long count = long(m_nOpenType == dynaset ? m_aKeys.size() : m_aRowData.size());
    m_bDeleted = false;
    m_nEditMode = kNoEdit;
    for (long p = position; p >= 0 && p < count; p += step) {
        m_nPos = p;
        if (FetchCurrent()) {
            m_bEOF = m_bBOF = false;
            m_nRowsSeen = std::max(m_nRowsSeen, p + 1);
            return;
        }
    }
    // Past either end: the set is at EOF (moving forward) or BOF (moving back); an empty set is at both.
    if (count == 0) {
        m_bEOF = m_bBOF = true;
        m_nPos = -1;
    } else if (step > 0) {
        m_bEOF = true;
        m_nPos = count;
    } else {
        m_bBOF = true;
        m_nPos = -1;
    }
}

void CRecordset::MoveFirst()
{
    RequireOpen();
    MoveTo(0, 1);
}

void CRecordset::MoveNext()
{
    RequireOpen();
    if (m_bEOF)
        throw CDBException(QStringLiteral("No current record."));
    MoveTo(m_nPos + 1, 1);
}

void CRecordset::MoveLast()
{
    RequireOpen();
    const long count = long(m_nOpenType == dynaset ? m_aKeys.size() : m_aRowData.size());
    MoveTo(count - 1, -1);
    if (m_bBOF && count > 0) // nothing left: as empty
        m_bEOF = true;
}

void CRecordset::AddNew()
{
    RequireOpen();
    if (!CanUpdate())
        throw CDBException(QStringLiteral("The record set is read-only."));
    CFieldExchange fx;
    fx.m_op = CFieldExchange::kClear;
    DoFieldExchange(fx);
    m_nEditMode = kAdding;
}

void CRecordset::Edit()
{
    RequireOpen();
    if (!CanUpdate())
        throw CDBException(QStringLiteral("The record set is read-only."));
    if (m_bEOF || m_bBOF || m_bDeleted)
        throw CDBException(QStringLiteral("No current record."));
    m_nEditMode = kEditing;
}

void CRecordset::Update()
{
    RequireOpen();
    if (m_nEditMode == kNoEdit)
        throw CDBException(QStringLiteral("Update without AddNew or Edit."));
    std::vector<bool> counters;
    const QStringList names = BracketedColumns(&counters);
    CFieldExchange fx;
    fx.m_op = CFieldExchange::kWrite;
    DoFieldExchange(fx);
    QStringList columns;
    QVariantList values;
    for (int i = 0; i < names.size(); ++i) {
        // A counter left at 0 is the database's to assign.
        if (counters[size_t(i)] && fx.m_values.value(i).toLongLong() == 0)
            continue;
        columns << names[i];
        values << fx.m_values.value(i);
    }
    QString sql;
    if (m_nEditMode == kAdding) {
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        sql = columns.isEmpty()
                  ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(GetDefaultSQL())
                  : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(GetDefaultSQL(), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    } else {
        QStringList sets;
        for (const QString &c : columns)
            sets << c + QStringLiteral(" = ?");
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(GetDefaultSQL(), sets.join(QStringLiteral(", ")));
        values << QVariant(qlonglong(m_aKeys[size_t(m_nPos)]));
    }
    try {
        SQLite::Statement statement(*m_pDatabase, sql.toStdString());
        for (int i = 0; i < values.size(); ++i)
            BindValue(statement, i + 1, values[i]);
        statement.exec();
    } catch (const SQLite::Exception &e) {
        throw CDBException(QString::fromStdString(e.what()));
    }
    m_nEditMode = kNoEdit;
    // The fields show the current row again (a new row is seen after the set is opened again).
    if (!m_bEOF && !m_bBOF && !m_bDeleted)
        FetchCurrent();
}

void CRecordset::CancelUpdate()
{
    if (m_nEditMode == kNoEdit)
        return;
    m_nEditMode = kNoEdit;
    if (IsOpen() && !m_bEOF && !m_bBOF && !m_bDeleted)
        FetchCurrent();
}

void CRecordset::Delete()
{
    RequireOpen();
    if (!CanUpdate())
        throw CDBException(QStringLiteral("The record set is read-only."));
    if (m_bEOF || m_bBOF || m_bDeleted)
        throw CDBException(QStringLiteral("No current record."));
    try {
        SQLite::Statement statement(
            *m_pDatabase,
            (QStringLiteral("DELETE FROM ") + GetDefaultSQL() + QStringLiteral(" WHERE rowid = ?")).toStdString());
        statement.bind(1, static_cast<int64_t>(m_aKeys[size_t(m_nPos)]));
        statement.exec();
    } catch (const SQLite::Exception &e) {
        throw CDBException(QString::fromStdString(e.what()));
    }
    m_aKeys[size_t(m_nPos)] = -1;
    m_bDeleted = true;
}

int64_t CRecordset::Insert()
{
    RequireOpen();
    if (!CanUpdate())
        throw CDBException(QStringLiteral("The record set is read-only."));
    // The rows added before it go in before it.
    WriteAppended();
    try {
        if (!m_pInsert) {
            std::vector<bool> counters;
            const QStringList names = BracketedColumns(&counters);
            QStringList marks;
            for (qsizetype i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?");
            m_pInsert = std::make_unique<SQLite::Statement>(
                *m_pDatabase,
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(GetDefaultSQL(), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))
                    .toStdString());
            m_aInsertCounters = std::move(counters);
            m_aInsertTexts.assign(size_t(names.size()), std::string());
        }
        // Every member is bound by its own type, every column on every row (so no binding of the row before is
        // left); a counter left at 0 is the database's to assign (NULL into the key column). The statement was
        // reset after its last row.
        CFieldExchange fx;
        fx.m_op = CFieldExchange::kBind;
        fx.m_pStatement = m_pInsert.get();
        fx.m_pBindCounters = &m_aInsertCounters;
        fx.m_pBindTexts = &m_aInsertTexts;
        DoFieldExchange(fx);
        m_pInsert->exec();
        m_pInsert->tryReset();
    } catch (const SQLite::Exception &e) {
        if (m_pInsert)
            m_pInsert->tryReset();
        throw CDBException(QString::fromStdString(e.what()));
    }
    const int64_t key = m_pDatabase->getLastInsertRowid();
    if (m_bAppendStarted) {
        m_nLastKey = key;
        m_nNextKey = std::max(m_nNextKey, KeyAfter(key));
    }
    return key;
}

bool CRecordset::TableMayRefuseRows(const QStringList &names, const std::vector<bool> &counters)
{
    const std::string table = Unbracketed(GetDefaultSQL());
    try {
        const std::shared_ptr<const std::set<std::string>> refusing = TransactionRefusingTables(m_pDatabase);
        if (!refusing || refusing->count(UpperAscii(table)) != 0)
            return true;
        for (qsizetype i = 0; i < names.size(); ++i) {
            const std::string column = Unbracketed(names[i]);
            const char *type = nullptr;
            const char *collation = nullptr;
            int notNull = 0, primaryKey = 0, autoIncrement = 0;
            if (sqlite3_table_column_metadata(m_pDatabase->getHandle(), "main", table.c_str(), column.c_str(), &type,
                                              &collation, &notNull, &primaryKey, &autoIncrement) != SQLITE_OK)
                return true;
            if (notNull != 0)
                return true;
            // A counter is the row id: the one column of the primary key, declared INTEGER (any other primary
            // key has an index, found above).
            if (counters[size_t(i)] && (primaryKey == 0 || type == nullptr || sqlite3_stricmp(type, "INTEGER") != 0))
                return true;
        }
    } catch (const SQLite::Exception &) {
        return true;
    }
    return false;
}

int64_t CRecordset::Append()
{
    RequireOpen();
    if (!CanUpdate())
        throw CDBException(QStringLiteral("The record set is read-only."));
    if (m_bAppendAtOnce)
        return Insert();
    if (!m_pAppend) {
        std::vector<bool> counters;
        const QStringList names = BracketedColumns(&counters);
        if (names.isEmpty() || names.size() > CAppendedRows::kMaxColumns || TableMayRefuseRows(names, counters)) {
            m_bAppendAtOnce = true;
            return Insert();
        }
        std::vector<std::string> columns;
        for (const QString &name : names)
            columns.push_back(name.toUtf8().toStdString());
        auto writer = std::make_unique<CAppendedRowsWriter>();
        std::string error;
        if (!writer->Prepare(m_pDatabase->getHandle(), GetDefaultSQL().toUtf8().toStdString(), columns, &error)) {
            // The connection does not know the collected rows: each row goes in at once (and Insert tells what
            // the table itself refuses).
            m_bAppendAtOnce = true;
            return Insert();
        }
        m_pAppend = std::move(writer);
        m_pAppended = std::make_unique<CAppendedRows>(int(names.size()));
    }
    CFieldExchange &fx = m_appendExchange;
    fx.m_op = CFieldExchange::kAppend;
    fx.m_nIndex = 0;
    fx.m_nAppendKey = 0;
    fx.m_pAppended = m_pAppended.get();
    DoFieldExchange(fx);
    if (!m_bAppendStarted) {
        m_nLastKey = 0;
        WriteAppended();
        m_nNextKey = KeyAfter(m_nLastKey);
        m_bAppendStarted = true;
        return m_nLastKey;
    }
    // The key the database gives the row: the next one, or the counter's own value (after which it counts on).
    m_nLastKey = fx.m_nAppendKey != 0 ? fx.m_nAppendKey : m_nNextKey;
    m_nNextKey = std::max(m_nNextKey, KeyAfter(m_nLastKey));
    return m_nLastKey;
}

int CRecordset::AppendedRows() const
{
    return m_pAppended ? m_pAppended->Rows() : 0;
}

void CRecordset::WriteAppended()
{
    if (!m_pAppended || m_pAppended->IsEmpty())
        return;
    std::string error;
    const bool written = m_pAppend->Write(*m_pAppended, &error);
    m_pAppended->Clear();
    if (!written)
        throw CDBException(QString::fromStdString(error));
    // The database gives each row its key as the rows go in; the keys handed out must be the ones it gave. The
    // keys only grow, so the last one tells it for every row of the write.
    const int64_t last = m_pDatabase->getLastInsertRowid();
    if (!m_bAppendStarted) {
        m_nLastKey = last;
        return;
    }
    if (last != m_nLastKey)
        throw CDBException(QStringLiteral("The table %1 gave the key %2 to the row that was to have the key %3.")
                               .arg(GetDefaultSQL())
                               .arg(last)
                               .arg(m_nLastKey));
}

void CRecordset::DropAppended()
{
    m_pAppend.reset();
    m_pAppended.reset();
    m_nNextKey = 0;
    m_nLastKey = 0;
    m_bAppendStarted = false;
    m_bAppendAtOnce = false;
}

void CRecordset::Close()
{
    DropAppended();
    m_pInsert.reset();
    m_aInsertCounters.clear();
    m_aInsertTexts.clear();
    m_pRowById.reset();
    m_pDatabase.reset();
    m_aKeys.clear();
    m_aRowData.clear();
    m_nPos = -1;
    m_bEOF = m_bBOF = true;
    m_bDeleted = false;
    m_nEditMode = kNoEdit;
}
