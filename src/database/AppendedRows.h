#pragma once
// Rows a record set has collected to write in one statement: "INSERT INTO t (...) SELECT c0, c1, ... FROM
// appended_rows(?)", the parameter bound to the rows. appended_rows is a table-valued function of the connection
// (registered on each connection the record sets make, never stored in the file): it shows the collected rows in
// the order they were added, each value with the storage class it was collected with.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One collected value. Plain data: AppendedValue{} is a NULL, and the room for values is not filled in advance.
struct AppendedValue {
    enum Kind : uint32_t { kNull, kInteger, kReal, kText };
    Kind kind;
    uint32_t textSize; // kText: the size of its bytes in the rows' texts
    union {
        int64_t integer;
        double real;
        uint64_t textAt; // kText: where its bytes start
    };
};

class CAppendedRows {
public:
    // The most columns a row may have.
    static constexpr int kMaxColumns = 16;

    explicit CAppendedRows(int columns = 0) : m_nColumns(columns) {}

    int Columns() const { return m_nColumns; }
    int Rows() const { return m_nColumns == 0 ? 0 : int(m_nValues / size_t(m_nColumns)); }
    bool IsEmpty() const { return m_nValues == 0; }
    // Drops the rows; the room they took stays for the next ones.
    void Clear()
    {
        m_nValues = 0;
        m_nTextSize = 0;
    }

    // The values of a row, column by column: m_nColumns of them make one row.
    void AddNull() { NewValue() = AppendedValue{}; }
    void AddInteger(int64_t v)
    {
        AppendedValue &value = NewValue();
        value.kind = AppendedValue::kInteger;
        value.textSize = 0;
        value.integer = v;
    }
    void AddReal(double v)
    {
        AppendedValue &value = NewValue();
        value.kind = AppendedValue::kReal;
        value.textSize = 0;
        value.real = v;
    }
    // A text in UTF-8.
    void AddText(std::string_view utf8)
    {
        char *to = TextRoom(utf8.size());
        if (!utf8.empty())
            std::memcpy(to, utf8.data(), utf8.size());
        AddTextOfSize(utf8.size());
    }
    // A text of UTF-16 code units, stored in UTF-8 as Qt's encoder writes it.
    void AddText(const char16_t *chars, size_t count);

    // The room for `most` more bytes of text at the end of the rows' texts, for a caller that writes a text there
    // itself and then adds it with AddTextOfSize(the bytes it wrote).
    char *TextRoom(size_t most)
    {
        if (m_nTextCapacity - m_nTextSize < most)
            GrowTexts(most);
        return m_pTexts.get() + m_nTextSize;
    }
    void AddTextOfSize(size_t size)
    {
        AppendedValue &value = NewValue();
        value.kind = AppendedValue::kText;
        value.textAt = m_nTextSize;
        value.textSize = uint32_t(size);
        m_nTextSize += size;
    }

    const AppendedValue &Value(int row, int column) const
    {
        return m_pValues[size_t(row) * size_t(m_nColumns) + size_t(column)];
    }
    // Never null: an empty text is a text, whether or not any text has taken room yet.
    const char *TextOf(const AppendedValue &v) const { return m_pTexts ? m_pTexts.get() + v.textAt : ""; }

private:
    // The next value's place (every caller sets all of it); the room grows by doubling and stays for the rows
    // after a Clear, so a run of rows seldom allocates.
    AppendedValue &NewValue()
    {
        if (m_nValues == m_nCapacity)
            Grow();
        return m_pValues[m_nValues++];
    }
    void Grow();
    void GrowTexts(size_t most);

    int m_nColumns = 0;
    std::unique_ptr<AppendedValue[]> m_pValues;
    size_t m_nValues = 0;
    size_t m_nCapacity = 0;
    // The bytes of the texts, one after the other; like the values, the room grows by doubling and is not filled.
    std::unique_ptr<char[]> m_pTexts;
    size_t m_nTextSize = 0;
    size_t m_nTextCapacity = 0;
};

// Makes appended_rows known to the connection; false when the library refused it.
bool RegisterAppendedRows(sqlite3 *db);

// The statement that writes collected rows into the columns of one table of a connection.
class CAppendedRowsWriter {
public:
    CAppendedRowsWriter() = default;
    ~CAppendedRowsWriter();
    CAppendedRowsWriter(const CAppendedRowsWriter &) = delete;
    CAppendedRowsWriter &operator=(const CAppendedRowsWriter &) = delete;

    // Prepares the statement for the table and its columns (names as the statement writes them, e.g. bracketed);
    // false, with the library's text, when the connection refuses it.
    bool Prepare(sqlite3 *db, const std::string &table, const std::vector<std::string> &columns, std::string *error);
    // Writes the rows in their order in one statement; false, with the library's text, when it was refused.
    bool Write(const CAppendedRows &rows, std::string *error);

private:
    sqlite3 *m_pDb = nullptr;
    sqlite3_stmt *m_pStatement = nullptr;
};
