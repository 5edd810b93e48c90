// Rows a record set collects (Append) and writes together: the same rows, keys, values and sequence as one row at
// a time; the tables and connections that get each row at once; an Insert or a Close while rows wait; a write that
// is refused or whose rows would get other keys.
#include "database/DataSourceRegistry.h"
#include "database/Recordset.h"
#include "database/SlotParameterRecordsets.h"
#include "database/SlotTypeRecordsets.h"

#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "import/ImportDbReader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using testing_support::SignalDatabaseBuilder;

namespace {

// Binds this file's helpers together: NewDatabase registers a file under this name, while Set and
// the transactions open by it. Registering the name again points it at the newer file, so a test
// with two databases finishes its work on the first before it makes the second.
const QString kSource = QStringLiteral("AppendSource");

class RecordsetAppendTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // A new database of the schema, bound to the test's data source.
    QString NewDatabase(const char *name, const char *sql = nullptr)
    {
        // The name is relative to the fixture's temporary directory. GoogleTest builds a new
        // fixture object for each test, so equal file names in different tests do not meet.
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        // The extra statements run straight after the schema is built and before the source is
        // registered, so a set opened by name finds the altered tables.
        SignalDatabaseBuilder db(path);
        if (sql != nullptr)
            db.Exec(sql);
        CDataSourceRegistry::Instance().Register(kSource, path);
        return path;
    }

    QTemporaryDir m_dir;
};

// A set of the test's data source, opened for adding rows.
template <class T>
std::unique_ptr<T> Set()
{
    auto set = std::make_unique<T>();
    set->m_strDSN = kSource;
    // Opening for append puts none of the table's rows into the members. It also starts the count
    // anew: the first Append after it writes its row at once, and later ones may wait.
    set->OpenForAppend();
    return set;
}

// The rows of several tables, interleaved as an import writes them, each through `put` (Append or Insert); the
// keys it got.
struct Script {
    // The sets fall into two kinds. Parameters, units and lists get counted keys and have a row in
    // sqlite_sequence; details, scaled and values carry the keys of other rows as plain numbers.
    std::unique_ptr<CParametersGen> params;
    std::unique_ptr<CParamMapDetGen> details;
    std::unique_ptr<CUnitsGen> units;
    std::unique_ptr<CTypScaledGen> scaled;
    std::unique_ptr<CInterpListGen> lists;
    std::unique_ptr<CInterpretationsGen> values;

    template <class Put>
    std::vector<int64_t> Run(Put put)
    {
        // Keys are kept in the order of the writes, so two runs can be compared element by
        // element. A run gives 26: one for "Gear", three for each of six texts, three units, one
        // for "Mode" and three values.
        std::vector<int64_t> keys;
        // The first key table written first: its sequence row comes first.
        lists->m_InterpListId = 0;
        lists->m_Description = QStringLiteral("Gear");
        keys.push_back(put(*lists));
        // The texts cover plain ASCII, several bytes per character, more than 255 characters in
        // one-byte and in two-byte form, and a null string. U+0080 is the lowest character that
        // takes two bytes in UTF-8.
        const QString texts[] = {QStringLiteral("Speed"), QStringLiteral("Geschwindigkeit \u00e4\u00f6 \u901f\u5ea6"),
                                 QString(300, QLatin1Char('x')), QString(), QString(300, QChar(0x00e9)),
                                 QStringLiteral("\u0080\u0080")};
        // Indexed by the same counter as the texts, so it needs at least as many entries as there
        // are texts; both have six. The values include fractions without an exact binary form, a
        // very small number and negative zero.
        const double reals[] = {0.1, -40.5, 1e-300, 4E-09, 1234567.125, -0.0};
        int byte = 0;
        for (const QString &text : texts) {
            params->m_ParamId = 0;
            params->m_ParameterName = text;
            params->m_ParameterAcronym = text.left(3);
            params->m_ParameterComment = text + QStringLiteral("!");
            // Runs from -2 to 3 over the six texts, so negative, zero and positive integers are
            // all stored.
            params->m_LengthInBits = byte - 2;
            params->m_DataTypeId = 3;
            // Under Append this row may still be waiting when its key is used below for the detail
            // and scaled rows. The returned key therefore has to be the one the row gets when it
            // is written later.
            const int64_t param = put(*params);
            keys.push_back(param);
            details->m_PrmMapId = 1;
            details->m_StartByte = byte;
            details->m_StartBit = 7;
            details->m_ParamId = int32_t(param);
            keys.push_back(put(*details));
            // True for bytes 0, 2 and 4, so three units are written. That interleaves the tables
            // unevenly and leaves the Units sequence at 3.
            if (byte % 2 == 0) {
                units->m_UnitID = 0;
                units->m_UnitDescript = text.left(10);
                keys.push_back(put(*units));
            }
            scaled->m_ParamId = int32_t(param);
            scaled->m_Resolution = reals[byte];
            scaled->m_Offset = -reals[byte];
            scaled->m_SignedFlag = byte % 3 == 0;
            scaled->m_UnitId = 0;
            keys.push_back(put(*scaled));
            ++byte;
        }
        lists->m_InterpListId = 0;
        lists->m_Description = QStringLiteral("Mode");
        const int64_t list = put(*lists);
        keys.push_back(list);
        for (const double v : {1.0, 2.5, -3.0}) {
            values->m_InterpListId = int32_t(list);
            values->m_Value = v;
            values->m_Interpretation = QString::number(v) + QStringLiteral(" \u00b0C");
            keys.push_back(put(*values));
        }
        return keys;
    }

    std::vector<CRecordset *> Sets() const
    {
        // The pointers are borrowed from the script and are valid only while it lives.
        return {params.get(), details.get(), units.get(), scaled.get(), lists.get(), values.get()};
    }
};

Script OpenScript()
{
    // Called after the transaction has begun, so that each set opens on the transaction's
    // connection. Sets opened outside a transaction have no waiting rows.
    Script s;
    s.params = Set<CParametersGen>();
    s.details = Set<CParamMapDetGen>();
    s.units = Set<CUnitsGen>();
    s.scaled = Set<CTypScaledGen>();
    s.lists = Set<CInterpListGen>();
    s.values = Set<CInterpretationsGen>();
    return s;
}

TEST_F(RecordsetAppendTest, CollectedRowsAreTheRowsKeysAndSequenceOfOneRowAtATime)
{
    const QString byRow = NewDatabase("by-row.mdb");
    std::vector<int64_t> rowKeys;
    {
        // Declared before the script, so the sets are destroyed before the transaction is.
        CDbTransaction transaction(kSource, TransactionJournal::InMemory);
        Script s = OpenScript();
        rowKeys = s.Run([](CRecordset &set) { return set.Insert(); });
        transaction.Commit();
    }
    const QString collected = NewDatabase("collected.mdb");
    std::vector<int64_t> keys;
    {
        CDbTransaction transaction(kSource, TransactionJournal::InMemory);
        Script s = OpenScript();
        keys = s.Run([](CRecordset &set) { return set.Append(); });
        // Each set's first row is in; the others wait.
        EXPECT_EQ(s.params->AppendedRows(), 5);
        // The first row of each set went in at once, so of three units two wait, of two lists one,
        // and of three values two.
        EXPECT_EQ(s.units->AppendedRows(), 2);
        EXPECT_EQ(s.lists->AppendedRows(), 1);
        EXPECT_EQ(s.values->AppendedRows(), 2);
        auto reader = std::make_unique<CParametersGen>();
        reader->m_strDSN = kSource;
        reader->Open(); // on the transaction's connection
        QStringList names;
        for (; !reader->IsEOF(); reader->MoveNext())
            names << reader->m_ParameterName;
        EXPECT_EQ(names, QStringList{QStringLiteral("Speed")});
        reader->Close();
        // The waiting rows have to be written before the sets close, because a Close drops them.
        for (CRecordset *set : s.Sets()) {
            set->WriteAppended();
            EXPECT_EQ(set->AppendedRows(), 0);
        }
        transaction.Commit();
    }
    EXPECT_EQ(keys, rowKeys);
    EXPECT_EQ(import_test::DumpDatabase(collected), import_test::DumpDatabase(byRow));
    // The texts themselves, in UTF-8, cut at 255 characters.
    const auto names = import_test::QueryRows(collected, QStringLiteral("SELECT ParameterName, ParameterComment "
                                                                        "FROM Parameters ORDER BY ParamId"));
    // In the third and fifth rows the "!" would be character 301 of the comment, so the cut at 255
    // removes it and name and comment come out equal. The null text is read back as an empty one,
    // with "!" as its comment.
    const std::vector<QStringList> expected = {
        {QStringLiteral("Speed"), QStringLiteral("Speed!")},
        {QStringLiteral("Geschwindigkeit \u00e4\u00f6 \u901f\u5ea6"), QStringLiteral("Geschwindigkeit \u00e4\u00f6 \u901f\u5ea6!")},
        {QString(255, QLatin1Char('x')), QString(255, QLatin1Char('x'))},
        {QString(), QStringLiteral("!")},
        {QString(255, QChar(0x00e9)), QString(255, QChar(0x00e9))},
        {QStringLiteral("\u0080\u0080"), QStringLiteral("\u0080\u0080!")}};
    EXPECT_EQ(names, expected);
    // The row order shows which table first took a key: "Gear" was written before the first
    // parameter, and that before the first unit. The numbers are the last keys given out: 2 lists,
    // 6 parameters, 3 units.
    EXPECT_EQ(import_test::QueryRows(collected, QStringLiteral("SELECT name, seq FROM sqlite_sequence ORDER BY rowid")),
              (std::vector<QStringList>{{QStringLiteral("InterpList"), QStringLiteral("2")},
                                        {QStringLiteral("Parameters"), QStringLiteral("6")},
                                        {QStringLiteral("Units"), QStringLiteral("3")}}));
    // An editor's row afterwards gets the next key.
    auto editor = std::make_unique<CParametersGen>();
    editor->m_strDSN = kSource;
    editor->Open();
    editor->m_ParamId = 0;
    editor->m_ParameterName = QStringLiteral("Later");
    EXPECT_EQ(editor->Insert(), 7);
}

// Each case gets its rows at once (nothing waits), except the table whose index refuses nothing.
TEST_F(RecordsetAppendTest, OutsideATransactionOrWhereATableMayRefuseARowEachRowGoesInAtOnce)
{
    const char *const columns = "ParameterName TEXT, ParameterAcronym TEXT, LengthInBits INTEGER, "
                                "DataTypeId INTEGER, ParameterComment TEXT";
    // Builds a script that replaces the Parameters table. The key column comes first and may bring
    // further columns with it; constraints on the whole table go last, as SQL requires. For
    // example, "ParamId INTEGER" gives a table with no primary key.
    auto table = [columns](const char *key, const char *more = "") {
        return std::string("DROP TABLE Parameters; CREATE TABLE Parameters (") + key + ", " + columns + more + ")";
    };
    const std::string unique = table("ParamId INTEGER PRIMARY KEY AUTOINCREMENT", ", UNIQUE (ParameterAcronym)");
    const std::string check = table("ParamId INTEGER PRIMARY KEY AUTOINCREMENT", ", CHECK (LengthInBits < 100)");
    // SQL keywords may be written in either case, so a check in small letters has to keep rows
    // from waiting just as one in capitals does.
    const std::string smallCheck = table("ParamId INTEGER PRIMARY KEY AUTOINCREMENT", ", check (LengthInBits < 100)");
    const std::string notNull = "DROP TABLE Parameters; CREATE TABLE Parameters (ParamId INTEGER PRIMARY KEY "
                                "AUTOINCREMENT, ParameterName TEXT NOT NULL, ParameterAcronym TEXT, LengthInBits "
                                "INTEGER, DataTypeId INTEGER, ParameterComment TEXT)";
    const std::string foreign = table("ParamId INTEGER PRIMARY KEY AUTOINCREMENT, DataRef INTEGER REFERENCES "
                                      "Units(UnitID)");
    // Without INTEGER PRIMARY KEY the ParamId column is separate from SQLite's own row id, so a
    // key counted for one does not stand for the other. The same holds for the text key below.
    const std::string noRowId = table("ParamId INTEGER");
    const std::string textKey = table("ParamId TEXT PRIMARY KEY");
    struct Case {
        const char *what;
        std::string sql;
        bool transaction;
        int waiting; // rows waiting after the third Append
    };
    const Case cases[] = {
        {"the schema's own table in a transaction", "", true, 2},
        {"an index that refuses nothing", "CREATE INDEX byName ON Parameters (ParameterName)", true, 2},
        {"no transaction", "", false, 0},
        {"a trigger", "CREATE TRIGGER t BEFORE INSERT ON Parameters BEGIN SELECT 1; END", true, 0},
        {"a unique index", "CREATE UNIQUE INDEX byName ON Parameters (ParameterName)", true, 0},
        {"a unique constraint", unique, true, 0},
        {"a check", check, true, 0},
        {"a check in small letters", smallCheck, true, 0},
        {"a column that may not be NULL", notNull, true, 0},
        {"a foreign key", foreign, true, 0},
        {"a counter that is no row id", noRowId, true, 0},
        {"a counter with a text key", textKey, true, 0},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = NewDatabase(QStringLiteral("case%1.mdb").arg(n++).toLatin1().constData(),
                                         c.sql.empty() ? nullptr : c.sql.c_str());
        std::unique_ptr<CDbTransaction> transaction;
        if (c.transaction)
            transaction = std::make_unique<CDbTransaction>(kSource, TransactionJournal::InMemory);
        auto params = Set<CParametersGen>();
        std::vector<int64_t> keys;
        for (const char *name : {"A", "B", "C"}) {
            params->m_ParamId = 0;
            params->m_ParameterName = QString::fromLatin1(name);
            // Gives the acronyms the distinct values A, B and C, so the unique constraint on that
            // column holds. None of the cases refuses a row here; they differ in when the rows go
            // in.
            params->m_ParameterAcronym = params->m_ParameterName;
            keys.push_back(params->Append());
        }
        EXPECT_EQ(params->AppendedRows(), c.waiting);
        EXPECT_EQ(keys, (std::vector<int64_t>{1, 2, 3}));
        // Runs in each case, also where nothing waits, and must then leave the rows as they are.
        params->WriteAppended();
        params->Close();
        if (transaction)
            transaction->Commit();
        // Reads rowid and not ParamId, because in the two cases without an integer primary key the
        // two differ.
        EXPECT_EQ(import_test::QueryRows(path, QStringLiteral("SELECT rowid, ParameterName FROM Parameters ORDER BY 1")),
                  (std::vector<QStringList>{{"1", "A"}, {"2", "B"}, {"3", "C"}}));
    }
}

TEST_F(RecordsetAppendTest, AnInsertWritesTheWaitingRowsFirstAndACloseDropsThem)
{
    const QString path = NewDatabase("order.mdb");
    CDbTransaction transaction(kSource, TransactionJournal::InMemory);
    auto params = Set<CParametersGen>();
    auto add = [&params](const char *name, bool append) {
        params->m_ParamId = 0;
        params->m_ParameterName = QString::fromLatin1(name);
        return append ? params->Append() : params->Insert();
    };
    EXPECT_EQ(add("A", true), 1);
    // A went in at once as the first row after the open; B gets key 2 ahead of time and waits.
    EXPECT_EQ(add("B", true), 2);
    EXPECT_EQ(params->AppendedRows(), 1);
    // The Insert first writes B under key 2 and then takes key 3 itself. Were C written first, it
    // would take the key already returned for B.
    EXPECT_EQ(add("C", false), 3);
    EXPECT_EQ(params->AppendedRows(), 0);
    EXPECT_EQ(add("D", true), 4) << "the keys go on after the inserted row";
    EXPECT_EQ(add("E", true), 5);
    // Both D and E wait: the Insert of C did not start the count anew, only an open does.
    EXPECT_EQ(params->AppendedRows(), 2);
    params->Close();
    EXPECT_EQ(params->AppendedRows(), 0);
    params->OpenForAppend();
    EXPECT_EQ(add("F", true), 4) << "D and E were dropped: the next row takes D's key";
    EXPECT_EQ(params->AppendedRows(), 0) << "the first row after an open goes in at once";
    EXPECT_EQ(add("G", true), 5);
    params->WriteAppended();
    params->Close();
    transaction.Commit();
    EXPECT_EQ(import_test::QueryRows(path, QStringLiteral("SELECT ParamId, ParameterName FROM Parameters ORDER BY 1")),
              (std::vector<QStringList>{{"1", "A"}, {"2", "B"}, {"3", "C"}, {"4", "F"}, {"5", "G"}}));
}

TEST_F(RecordsetAppendTest, AWriteWhoseRowsWouldGetOtherKeysIsRefused)
{
    const QString path = NewDatabase("keys.mdb");
    CDbTransaction transaction(kSource, TransactionJournal::InMemory);
    auto params = Set<CParametersGen>();
    auto other = Set<CParametersGen>();
    params->m_ParameterName = QStringLiteral("A");
    EXPECT_EQ(params->Append(), 1);
    params->m_ParameterName = QStringLiteral("B");
    EXPECT_EQ(params->Append(), 2);
    other->m_ParameterName = QStringLiteral("Z");
    // Both sets share the transaction's connection, so Z really takes key 2 while B still waits
    // with that number. The database would then give B key 3, which no longer matches what Append
    // returned.
    EXPECT_EQ(other->Insert(), 2) << "another writer takes the key B counts on";
    try {
        params->WriteAppended();
        FAIL() << "B would have gone in under key 3";
    } catch (const CDBException &e) {
        EXPECT_TRUE(e.m_strError.contains(QStringLiteral("[Parameters]"))) << e.m_strError.toStdString();
        EXPECT_TRUE(e.m_strError.contains(QStringLiteral("key 3"))) << e.m_strError.toStdString();
    }
    // The refused row is dropped and not kept for another try.
    EXPECT_EQ(params->AppendedRows(), 0);
}

TEST_F(RecordsetAppendTest, ARefusedWriteRaisesAndDropsItsRows)
{
    // The sequence at its end: the first row takes the last key there is, the next ones none.
    const QString path = NewDatabase("full.mdb", "INSERT INTO sqlite_sequence (name, seq) VALUES ('Units', "
                                                 "9223372036854775806)");
    CDbTransaction transaction(kSource, TransactionJournal::InMemory);
    auto units = Set<CUnitsGen>();
    units->m_UnitDescript = QStringLiteral("m");
    // The sequence stands at 9223372036854775806, so this row takes 9223372036854775807, the
    // largest 64-bit integer. An AUTOINCREMENT table cannot go past it.
    EXPECT_EQ(units->Append(), std::numeric_limits<int64_t>::max());
    units->m_UnitDescript = QStringLiteral("s");
    // The returned key is not checked, as no valid one is left. The row is still collected, and
    // the refusal comes with the write.
    units->Append();
    units->m_UnitDescript = QStringLiteral("A");
    units->Append();
    EXPECT_EQ(units->AppendedRows(), 2);
    EXPECT_THROW(units->WriteAppended(), CDBException);
    EXPECT_EQ(units->AppendedRows(), 0);
    units->Close();
    // The refusal does not undo the transaction: the row for "m", which went in at once, is kept
    // by this commit.
    transaction.Commit();
    EXPECT_EQ(import_test::QueryRows(path, QStringLiteral("SELECT UnitDescript FROM Units")),
              (std::vector<QStringList>{{"m"}}));
}

} // namespace
