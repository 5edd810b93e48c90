// Collected rows and the statement that writes them: appended_rows shows the rows bound to it in their order, each
// value with the storage class it was collected with, and nothing for a value of another kind.
#include "database/AppendedRows.h"

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

class AppendedRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK);
        ASSERT_TRUE(RegisterAppendedRows(m_db));
    }
    void TearDown() override { sqlite3_close(m_db); }

    void Exec(const char *sql) { ASSERT_EQ(sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

    // Each row of the query as text, a value as "type:value".
    std::vector<std::vector<std::string>> Rows(const char *sql, const CAppendedRows *bound = nullptr)
    {
        std::vector<std::vector<std::string>> out;
        sqlite3_stmt *statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(m_db);
        if (statement == nullptr)
            return out;
        if (bound != nullptr)
            sqlite3_bind_pointer(statement, 1, const_cast<CAppendedRows *>(bound), "tavorlin-appended-rows", nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                const char *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, i));
                static const char *const kinds[] = {"", "i", "r", "t", "b", "n"};
                row.push_back(std::string(kinds[sqlite3_column_type(statement, i)]) + ":" + (text ? text : ""));
            }
            out.push_back(row);
        }
        sqlite3_finalize(statement);
        return out;
    }

    sqlite3 *m_db = nullptr;
};

TEST_F(AppendedRowsTest, RowsGoInInTheirOrderWithTheirKindsAndTheRoomServesTheNextRows)
{
    Exec("CREATE TABLE t (k INTEGER PRIMARY KEY, a, b, c)");
    CAppendedRowsWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Prepare(m_db, "t", {"k", "a", "b", "c"}, &error)) << error;
    CAppendedRows rows(4);
    // More rows than the first room holds, so that it grows while values wait.
    for (int i = 0; i < 100; ++i) {
        rows.AddNull();
        rows.AddInteger(i - 50);
        rows.AddReal(i * 0.5);
        if (i % 10 == 0)
            rows.AddNull();
        else
            rows.AddText("n\xC3\xA4me " + std::to_string(i));
    }
    EXPECT_EQ(rows.Rows(), 100);
    ASSERT_TRUE(writer.Write(rows, &error)) << error;
    rows.Clear();
    EXPECT_TRUE(rows.IsEmpty());
    EXPECT_EQ(rows.Rows(), 0);
    rows.AddInteger(500);
    rows.AddText("");
    rows.AddInteger(7);
    rows.AddText("last");
    ASSERT_TRUE(writer.Write(rows, &error)) << error;

    const auto got = Rows("SELECT k, a, b, c FROM t ORDER BY rowid");
    ASSERT_EQ(got.size(), 101u);
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        char real[32];
        std::snprintf(real, sizeof real, "%.1f", i * 0.5);
        const std::string text = i % 10 == 0 ? "n:" : "t:n\xC3\xA4me " + std::to_string(i);
        EXPECT_EQ(got[size_t(i)],
                  (std::vector<std::string>{"i:" + std::to_string(i + 1), "i:" + std::to_string(i - 50),
                                            std::string("r:") + real, text}));
    }
    EXPECT_EQ(got[100], (std::vector<std::string>{"i:500", "t:", "i:7", "t:last"}));
}

// A table of one column takes a row per value.
TEST_F(AppendedRowsTest, ATableOfOneColumnTakesARowPerValue)
{
    Exec("CREATE TABLE one (v)");
    CAppendedRowsWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Prepare(m_db, "one", {"v"}, &error)) << error;
    CAppendedRows rows(1);
    rows.AddInteger(1);
    EXPECT_FALSE(rows.IsEmpty());
    EXPECT_EQ(rows.Rows(), 1);
    ASSERT_TRUE(writer.Write(rows, &error)) << error;
    EXPECT_EQ(Rows("SELECT v FROM one"), (std::vector<std::vector<std::string>>{{"i:1"}}));
}

TEST_F(AppendedRowsTest, AValueOfAnotherKindShowsNoRowsAndAScanWithoutRowsIsRefused)
{
    CAppendedRows rows(2);
    rows.AddInteger(1);
    rows.AddInteger(2);
    EXPECT_EQ(Rows("SELECT count(*) FROM appended_rows(?)", &rows), (std::vector<std::vector<std::string>>{{"i:1"}}));
    EXPECT_EQ(Rows("SELECT count(*) FROM appended_rows(NULL)"), (std::vector<std::vector<std::string>>{{"i:0"}}));
    EXPECT_EQ(Rows("SELECT count(*) FROM appended_rows('rows')"), (std::vector<std::vector<std::string>>{{"i:0"}}));
    sqlite3_stmt *statement = nullptr;
    EXPECT_NE(sqlite3_prepare_v2(m_db, "SELECT * FROM appended_rows", -1, &statement, nullptr), SQLITE_OK);
    sqlite3_finalize(statement);

    CAppendedRowsWriter unprepared;
    std::string error;
    EXPECT_FALSE(unprepared.Write(rows, &error));
    EXPECT_FALSE(error.empty());
    Exec("CREATE TABLE t (a, b)");
    EXPECT_FALSE(unprepared.Prepare(m_db, "missing", {"a", "b"}, &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

// An empty text is a text, also when no text has taken room before it.
TEST_F(AppendedRowsTest, AnEmptyTextIsATextAlsoAsTheFirstOne)
{
    for (const bool utf16 : {false, true}) {
        SCOPED_TRACE(utf16);
        CAppendedRows rows(2);
        rows.AddInteger(1);
        if (utf16)
            rows.AddText(u"", 0);
        else
            rows.AddText("");
        EXPECT_EQ(Rows("SELECT c0, c1 FROM appended_rows(?)", &rows),
                  (std::vector<std::vector<std::string>>{{"i:1", "t:"}}));
    }
}

// UTF-16 texts are stored in UTF-8 as Qt's encoder writes them: ASCII of every length around the eight units copied
// at once, with the first other character at each place, and characters of two, three and four bytes.
TEST_F(AppendedRowsTest, UtfSixteenTextsAreStoredAsTheirUtf8)
{
    std::vector<std::u16string> texts;
    for (size_t length = 0; length <= 19; ++length) {
        std::u16string ascii;
        for (size_t i = 0; i < length; ++i)
            ascii.push_back(char16_t(u'a' + i % 26));
        texts.push_back(ascii);
        for (size_t at = 0; at < length; ++at) {
            for (const char16_t other : {char16_t(0x80), char16_t(0xE4), char16_t(0x100), char16_t(0x7FF),
                                         char16_t(0x901F), char16_t(0xFF01), char16_t(0xFFFF)}) {
                std::u16string mixed = ascii;
                mixed[at] = other;
                texts.push_back(mixed);
            }
        }
    }
    texts.push_back(u"\U0001F600 emoji \u00e4\u901f");
    CAppendedRows rows(1);
    for (const std::u16string &text : texts)
        rows.AddText(text.data(), text.size());
    const auto got = Rows("SELECT c0 FROM appended_rows(?)", &rows);
    ASSERT_EQ(got.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        const QByteArray utf8 =
            QString::fromUtf16(texts[i].data(), qsizetype(texts[i].size())).toUtf8();
        EXPECT_EQ(got[i], std::vector<std::string>{"t:" + utf8.toStdString()}) << i;
    }
}

// The texts' room grows while texts wait: every text kept before it grew stays, down to a first one of one byte.
TEST_F(AppendedRowsTest, TheTextsWaitingKeepTheirBytesWhenTheRoomGrows)
{
    for (const size_t first : {size_t(1), size_t(2), size_t(700)}) {
        SCOPED_TRACE(first);
        CAppendedRows rows(1);
        const std::string head(first, 'x');
        rows.AddText(head);
        const std::u16string wide(3000, u'y');
        rows.AddText(wide.data(), wide.size());
        rows.AddText("z");
        EXPECT_EQ(Rows("SELECT c0 FROM appended_rows(?)", &rows),
                  (std::vector<std::vector<std::string>>{{"t:" + head}, {"t:" + std::string(3000, 'y')}, {"t:z"}}));
    }
}

} // namespace
