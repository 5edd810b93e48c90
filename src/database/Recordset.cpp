#include "database/Recordset.h"

#include "database/DataSourceRegistry.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringEncoder>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <mutex>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace {

constexpr int kTextLength = 255;
// Another connection may hold the file for a moment (a worker writing while a view reads).
constexpr int kBusyWaitMs = 5000;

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
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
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

std::shared_ptr<SQLite::Database> TransactionConnection(const QString &source, const QString &file)
{
    const std::lock_guard<std::mutex> guard(SharedConnectionsLock());
    const auto it = SharedConnections().constFind(source.toUpper());
    if (it == SharedConnections().constEnd() || it->thread != std::this_thread::get_id() || it->file != file)
        return nullptr;
    return it->database.lock();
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
        auto db = std::make_shared<SQLite::Database>(file.toStdString(),
                                                     SQLite::OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
        db->setBusyTimeout(kBusyWaitMs);
        // The journal mode holds for this connection only. With the journal in memory and the synchronous
        // setting left at FULL, the commit writes the pages and syncs the database file once.
        if (journal == TransactionJournal::InMemory)
            db->exec("PRAGMA journal_mode=MEMORY");
        db->exec("BEGIN IMMEDIATE");
        m_pDatabase = std::move(db);
    } catch (const SQLite::Exception &e) {
        throw CDBException(QString::fromStdString(e.what()));
    }
    const std::lock_guard<std::mutex> guard(SharedConnectionsLock());
    SharedConnections().insert(m_strKey, SharedConnection{m_pDatabase, file, std::this_thread::get_id()});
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
            const QStringView text = s->size() > kTextLength ? QStringView(*s).left(kTextLength) : QStringView(*s);
            if (m_pBindTexts != nullptr && size_t(m_nIndex) < m_pBindTexts->size()) {
                std::string &buffer = (*m_pBindTexts)[size_t(m_nIndex)];
                // ASCII (nearly every name) is copied byte by byte; anything else goes through the encoder.
                const char16_t *chars = text.utf16();
                const qsizetype n = text.size();
                buffer.resize(size_t(n));
                qsizetype i = 0;
                for (; i < n && chars[i] < 0x80; ++i)
                    buffer[size_t(i)] = char(chars[i]);
                if (i < n) {
                    QStringEncoder utf8(QStringEncoder::Utf8);
                    buffer.resize(size_t(i + utf8.requiredSpace(n - i)));
                    char *end = utf8.appendToBuffer(buffer.data() + i, text.sliced(i));
                    buffer.resize(size_t(end - buffer.data()));
                }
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
        const QFileInfo info(file);
        // Read-only by its own mode as well as by the access of the user (who may be allowed everything).
        const bool readOnly =
            info.exists() && (!info.isWritable() || !info.permissions().testFlag(QFileDevice::WriteOwner));
        std::shared_ptr<SQLite::Database> db = Connect(source, file, readOnly);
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

std::shared_ptr<SQLite::Database> CRecordset::Connect(const QString &source, const QString &file, bool readOnly)
{
    std::shared_ptr<SQLite::Database> db = readOnly ? nullptr : TransactionConnection(source, file);
    if (!db)
        db = SharedOpenConnection(file, readOnly);
    if (!db) {
        db = std::make_shared<SQLite::Database>(file.toStdString(),
                                                readOnly ? SQLite::OPEN_READONLY : SQLite::OPEN_READWRITE);
        db->setBusyTimeout(kBusyWaitMs);
        RememberOpenConnection(db, file, readOnly);
    }
    return db;
}

void CRecordset::OpenForAppend()
{
    const QString source = GetDefaultConnect();
    const QString file = FileToOpen(source);
    try {
        const QFileInfo info(file);
        const bool readOnly =
            info.exists() && (!info.isWritable() || !info.permissions().testFlag(QFileDevice::WriteOwner));
        m_pDatabase = Connect(source, file, readOnly);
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
    return m_pDatabase->getLastInsertRowid();
}

void CRecordset::Close()
{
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
