#pragma once
// Rows a record set has collected to write in one statement: "INSERT INTO t (...) SELECT c0, c1, ... FROM
// appended_rows(?)", the parameter bound to the rows. appended_rows is a table-valued function of the connection
// (registered on each connection the record sets make, never stored in the file): it shows the collected rows in
// the order they were added, each value with the storage class it was collected with.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

struct AppendedValue {
    enum Kind : uint32_t { kNull, kInteger, kReal, kText };
    Kind kind = kNull;
    uint32_t textSize = 0; // kText: the size of its bytes in the rows' texts
    union {
        int64_t integer = 0;
        double real;
        uint64_t textAt; // kText: where its bytes start
    };
};

class CAppendedRows {
public:
    // The most columns a row may have.
    static constexpr int kMaxColumns = 32;

    explicit CAppendedRows(int columns = 0) : m_nColumns(columns) {}

    int Columns() const { return m_nColumns; }
    int Rows() const { return m_nColumns == 0 ? 0 : int(m_values.size() / size_t(m_nColumns)); }
    bool IsEmpty() const { return m_values.empty(); }
    void Clear()
    {
        m_values.clear();
        m_texts.clear();
    }

    // The values of a row, column by column: m_nColumns of them make one row.
    void AddNull() { m_values.push_back(AppendedValue{}); }
    void AddInteger(int64_t v)
    {
        AppendedValue value;
        value.kind = AppendedValue::kInteger;
        value.integer = v;
        m_values.push_back(value);
    }
    void AddReal(double v)
    {
        AppendedValue value;
        value.kind = AppendedValue::kReal;
        value.real = v;
        m_values.push_back(value);
    }
    // A text in UTF-8.
    void AddText(std::string_view utf8)
    {
        const size_t start = m_texts.size();
        m_texts.append(utf8);
        AddTextFrom(start);
    }
    // The texts of the rows, for a caller that writes a text's UTF-8 bytes at their end itself and then adds the
    // value with AddTextFrom(the size the texts had before).
    std::string &Texts() { return m_texts; }
    void AddTextFrom(size_t start)
    {
        AppendedValue value;
        value.kind = AppendedValue::kText;
        value.textAt = start;
        value.textSize = uint32_t(m_texts.size() - start);
        m_values.push_back(value);
    }

    const AppendedValue &Value(int row, int column) const { return m_values[size_t(row * m_nColumns + column)]; }
    const char *TextOf(const AppendedValue &v) const { return m_texts.data() + v.textAt; }

private:
    int m_nColumns = 0;
    std::vector<AppendedValue> m_values;
    std::string m_texts;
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
