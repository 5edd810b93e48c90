#include "database/AppendedRows.h"

#include <QStringEncoder>
#include <QStringView>

#include <sqlite3.h>

#include <algorithm>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The pointer type of the bound rows: a value bound under another type reads as no rows.
const char *const kRowsPointer = "tavorlin-appended-rows";

struct RowsTable {
    sqlite3_vtab base;
};

struct RowsCursor {
    sqlite3_vtab_cursor base;
    const CAppendedRows *rows = nullptr;
    int row = 0;
    int count = 0; // the rows bound
};

// The rows parameter is the hidden column after the value columns.
constexpr int kRowsColumn = CAppendedRows::kMaxColumns;

int Connect(sqlite3 *db, void *, int, const char *const *, sqlite3_vtab **table, char **)
{
    std::string declaration = "CREATE TABLE x(";
    for (int i = 0; i < CAppendedRows::kMaxColumns; ++i)
        declaration.append("c").append(std::to_string(i)).append(", ");
    declaration += "rowset HIDDEN)";
    const int rc = sqlite3_declare_vtab(db, declaration.c_str());
    if (rc != SQLITE_OK)
        return rc;
    auto *t = static_cast<RowsTable *>(sqlite3_malloc(sizeof(RowsTable)));
    if (t == nullptr)
        return SQLITE_NOMEM;
    *t = RowsTable{};
    *table = &t->base;
    return SQLITE_OK;
}

int Disconnect(sqlite3_vtab *table)
{
    sqlite3_free(table);
    return SQLITE_OK;
}

// Only a plan that hands the rows parameter to the scan is usable.
int BestIndex(sqlite3_vtab *, sqlite3_index_info *info)
{
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto &c = info->aConstraint[i];
        if (c.iColumn == kRowsColumn && c.op == SQLITE_INDEX_CONSTRAINT_EQ) {
            if (!c.usable)
                return SQLITE_CONSTRAINT;
            info->aConstraintUsage[i].argvIndex = 1;
            info->aConstraintUsage[i].omit = 1;
            info->estimatedCost = 1.0;
            info->estimatedRows = 100;
            return SQLITE_OK;
        }
    }
    return SQLITE_CONSTRAINT;
}

int Open(sqlite3_vtab *, sqlite3_vtab_cursor **cursor)
{
    auto *c = new (std::nothrow) RowsCursor();
    if (c == nullptr)
        return SQLITE_NOMEM;
    *cursor = &c->base;
    return SQLITE_OK;
}

int Close(sqlite3_vtab_cursor *cursor)
{
    delete reinterpret_cast<RowsCursor *>(cursor);
    return SQLITE_OK;
}

int Filter(sqlite3_vtab_cursor *cursor, int, const char *, int argc, sqlite3_value **argv)
{
    auto *c = reinterpret_cast<RowsCursor *>(cursor);
    c->rows = argc > 0 ? static_cast<const CAppendedRows *>(sqlite3_value_pointer(argv[0], kRowsPointer)) : nullptr;
    c->row = 0;
    c->count = c->rows != nullptr ? c->rows->Rows() : 0;
    return SQLITE_OK;
}

int Next(sqlite3_vtab_cursor *cursor)
{
    ++reinterpret_cast<RowsCursor *>(cursor)->row;
    return SQLITE_OK;
}

int Eof(sqlite3_vtab_cursor *cursor)
{
    const auto *c = reinterpret_cast<RowsCursor *>(cursor);
    return c->row >= c->count;
}

int Column(sqlite3_vtab_cursor *cursor, sqlite3_context *context, int column)
{
    const auto *c = reinterpret_cast<RowsCursor *>(cursor);
    if (column >= c->rows->Columns()) {
        sqlite3_result_null(context);
        return SQLITE_OK;
    }
    const AppendedValue &v = c->rows->Value(c->row, column);
    switch (v.kind) {
    case AppendedValue::kNull: sqlite3_result_null(context); break;
    case AppendedValue::kInteger: sqlite3_result_int64(context, v.integer); break;
    case AppendedValue::kReal: sqlite3_result_double(context, v.real); break;
    case AppendedValue::kText:
        // The rows stay in place until the statement that reads them is reset.
        sqlite3_result_text(context, c->rows->TextOf(v), int(v.textSize), SQLITE_STATIC);
        break;
    }
    return SQLITE_OK;
}

int RowId(sqlite3_vtab_cursor *cursor, sqlite3_int64 *rowid)
{
    *rowid = reinterpret_cast<RowsCursor *>(cursor)->row;
    return SQLITE_OK;
}

sqlite3_module MakeModule()
{
    sqlite3_module m{};
    // No xCreate: the table exists by its name alone and is never written into the file's schema.
    m.xConnect = Connect;
    m.xBestIndex = BestIndex;
    m.xDisconnect = Disconnect;
    m.xOpen = Open;
    m.xClose = Close;
    m.xFilter = Filter;
    m.xNext = Next;
    m.xEof = Eof;
    m.xColumn = Column;
    m.xRowid = RowId;
    return m;
}

const sqlite3_module s_module = MakeModule();

} // namespace

void CAppendedRows::Grow()
{
    const size_t capacity = m_nCapacity == 0 ? size_t(64) : m_nCapacity * 2;
    // Plain data: the new room is not filled before the values are copied and added into it.
    auto values = std::make_unique_for_overwrite<AppendedValue[]>(capacity);
    std::copy(m_pValues.get(), m_pValues.get() + m_nValues, values.get());
    m_pValues = std::move(values);
    m_nCapacity = capacity;
}

void CAppendedRows::GrowTexts(size_t most)
{
    const size_t capacity = std::max({m_nTextCapacity * 2, m_nTextSize + most, size_t(1024)});
    auto texts = std::make_unique_for_overwrite<char[]>(capacity);
    if (m_nTextSize > 0)
        std::memcpy(texts.get(), m_pTexts.get(), m_nTextSize);
    m_pTexts = std::move(texts);
    m_nTextCapacity = capacity;
}

void CAppendedRows::AddText(const char16_t *chars, size_t count)
{
    // UTF-8 takes at most three bytes per UTF-16 code unit (four for the two of a surrogate pair).
    char *to = TextRoom(3 * count);
    // Nearly every text is ASCII: copied eight units at a time while they are, byte by byte after that.
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i high = _mm_set1_epi16(short(0xFF80));
    for (; i + 8 <= count; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(chars + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, high), _mm_setzero_si128())) != 0xFFFF)
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i *>(to + i), _mm_packus_epi16(units, units));
    }
#endif
    for (; i < count && chars[i] < 0x80; ++i)
        to[i] = char(chars[i]);
    if (i == count) {
        AddTextOfSize(count);
        return;
    }
    // From the first unit that is not ASCII on, through the encoder (the split is between whole characters).
    QStringEncoder utf8(QStringEncoder::Utf8);
    char *const end = utf8.appendToBuffer(to + i, QStringView(chars + i, qsizetype(count - i)));
    AddTextOfSize(size_t(end - to));
}

bool RegisterAppendedRows(sqlite3 *db)
{
    return sqlite3_create_module_v2(db, "appended_rows", &s_module, nullptr, nullptr) == SQLITE_OK;
}

CAppendedRowsWriter::~CAppendedRowsWriter()
{
    sqlite3_finalize(m_pStatement);
}

bool CAppendedRowsWriter::Prepare(sqlite3 *db, const std::string &table, const std::vector<std::string> &columns,
                                  std::string *error)
{
    sqlite3_finalize(m_pStatement);
    m_pStatement = nullptr;
    m_pDb = db;
    std::string sql = "INSERT INTO " + table + " (";
    std::string values;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) {
            sql += ", ";
            values += ", ";
        }
        sql += columns[i];
        values.append("c").append(std::to_string(i));
    }
    sql += ") SELECT " + values + " FROM appended_rows(?)";
    if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &m_pStatement, nullptr) != SQLITE_OK) {
        *error = sqlite3_errmsg(db);
        sqlite3_finalize(m_pStatement);
        m_pStatement = nullptr;
        return false;
    }
    return true;
}

bool CAppendedRowsWriter::Write(const CAppendedRows &rows, std::string *error)
{
    if (m_pStatement == nullptr) {
        *error = "The statement of the collected rows is not prepared.";
        return false;
    }
    int rc = sqlite3_bind_pointer(m_pStatement, 1, const_cast<CAppendedRows *>(&rows), kRowsPointer, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(m_pStatement);
    const bool written = rc == SQLITE_DONE;
    if (!written)
        *error = sqlite3_errmsg(m_pDb);
    // The reset lets go of the rows (and, after a refusal, is where the statement's error is final).
    sqlite3_reset(m_pStatement);
    sqlite3_clear_bindings(m_pStatement);
    return written;
}
