// The columns the readers of a database take, checked from the file's schema before a row is read: the lists agree
// with the program's schemas (a reader never asks for a column a database of this program lacks), and the check
// names the first table or column that is not there.
#include "database/DataSourceRegistry.h"
#include "database/PlainTables.h"
#include "database/convert/DbChannelConverter.h"
#include "database/convert/DbMergeEngine.h"

#include "SignalDatabaseBuilder.h"

#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

#include <map>

namespace {

using testing_support::DatabaseSchema;
using testing_support::SignalDatabaseBuilder;

// Table -> its columns in order, as the file lists them.
std::map<QString, QStringList> SchemaOf(const QString &path)
{
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    // The LIKE pattern drops SQLite's own tables, such as sqlite_sequence, which would otherwise
    // turn up in the map. Views are left out by the type, so the map holds tables only.
    SQLite::Statement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    std::map<QString, QStringList> schema;
    while (tables.executeStep()) {
        const QString table = QString::fromUtf8(tables.getColumn(0).getText());
        SQLite::Statement columns(db, "SELECT name FROM pragma_table_info(?)");
        columns.bind(1, table.toStdString());
        while (columns.executeStep())
            schema[table] << QString::fromUtf8(columns.getColumn(0).getText());
    }
    return schema;
}

class TableColumnsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    // The registry is one object for the whole process, so the entry goes after each test;
    // otherwise a later test could find the name still pointing into a deleted temporary
    // directory.
    void TearDown() override { CDataSourceRegistry::Instance().Remove(QStringLiteral("ColumnsTest")); }
    QString Bind(const QString &path)
    {
        CDataSourceRegistry::Instance().Register(QStringLiteral("ColumnsTest"), path);
        return QStringLiteral("ColumnsTest");
    }
    QTemporaryDir m_dir;
};

TEST_F(TableColumnsTest, TheChannelListIsTheSchemaOfAChannelDatabase)
{
    const QString path = m_dir.filePath(QStringLiteral("channel.mdb"));
    { SignalDatabaseBuilder db(path); }
    const std::map<QString, QStringList> schema = SchemaOf(path);
    QStringList listed;
    for (const auto &[table, columns] : ChannelDatabaseColumns()) {
        listed << table;
        // The assertion ends the test here, because at() on the next line throws for a table the
        // map does not hold. That next check compares whole lists, so a column out of order or in
        // another letter case fails too.
        ASSERT_TRUE(schema.count(table)) << qPrintable(table);
        EXPECT_EQ(columns, schema.at(table)) << qPrintable(table);
    }
    // Both lists are sorted first, so only their contents count: a table missing from one list, or
    // listed twice in it, still shows as a difference.
    QStringList tables = ChannelDatabaseTables();
    tables.sort();
    listed.sort();
    EXPECT_EQ(listed, tables);
    // The decoding's tables come first.
    for (qsizetype i = 0; i < DecodingTables().size(); ++i)
        EXPECT_TRUE(DecodingTables().contains(ChannelDatabaseColumns()[size_t(i)].first)) << i;
}

// Every column a merge or a conversion reads is one the program's own databases have: a source of this program
// is never refused by the check.
TEST_F(TableColumnsTest, TheReadersAskOnlyForColumnsTheProgramsDatabasesHave)
{
    const struct {
        const char *what;
        DatabaseSchema schema;
        const TableColumns &read;
    } cases[] = {
        {"merge source", DatabaseSchema::Channel, CDbMergeEngine::SourceColumns()},
        {"conversion source", DatabaseSchema::AllChannel, CDbChannelConverter::SourceColumns()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = m_dir.filePath(QStringLiteral("source.mdb"));
        { SignalDatabaseBuilder db(path, {}, c.schema); }
        const std::map<QString, QStringList> schema = SchemaOf(path);
        // This checks one way only: the schema may hold further tables and columns. Letter case is
        // ignored here, unlike in the channel list's test.
        for (const auto &[table, columns] : c.read) {
            ASSERT_TRUE(schema.count(table)) << qPrintable(table);
            for (const QString &column : columns)
                EXPECT_TRUE(schema.at(table).contains(column, Qt::CaseInsensitive))
                    << qPrintable(table + QLatin1Char('.') + column);
        }
        EXPECT_EQ(CTableKinds(Bind(path)).FirstMissing(c.read), QString());
    }
    // The merge reads the virtual-device tables, the conversion does not.
    const auto names = [](const TableColumns &t) {
        QStringList n;
        for (const auto &e : t)
            n << e.first;
        return n;
    };
    EXPECT_TRUE(names(CDbMergeEngine::SourceColumns()).contains(QStringLiteral("VirtualDevSig")));
    EXPECT_TRUE(names(CDbMergeEngine::SourceColumns()).contains(QStringLiteral("VirtualDevMap")));
    EXPECT_FALSE(names(CDbChannelConverter::SourceColumns()).contains(QStringLiteral("VirtualDevSig")));
    EXPECT_TRUE(names(CDbChannelConverter::SourceColumns()).contains(QStringLiteral("Interpretations")));
}

TEST_F(TableColumnsTest, TheCheckNamesTheFirstTableOrColumnThatIsNotThere)
{
    // The order matters, since the check reports the first gap it meets. A missing table is
    // reported by its name alone, a missing column as table and column, such as
    // Units.UnitDescript.
    const TableColumns wanted = {{QStringLiteral("CommandId"), {QStringLiteral("MsgId"), QStringLiteral("MsgName")}},
                                 {QStringLiteral("Units"), {QStringLiteral("UnitID"), QStringLiteral("UnitDescript")}},
                                 {QStringLiteral("it's"), {QStringLiteral("a b")}}};
    // The view has the wanted name and both wanted columns and is still reported, so only a real
    // table satisfies the check. The renamed column differs in letter case alone and counts as
    // present.
    const struct {
        const char *what;
        const char *sql;
        const char *missing;
    } cases[] = {
        {"all there", "", ""},
        {"a column of the first table", "ALTER TABLE CommandId DROP COLUMN MsgName", "CommandId.MsgName"},
        {"the last column of a later table", "ALTER TABLE Units DROP COLUMN UnitDescript", "Units.UnitDescript"},
        {"a table", "DROP TABLE Units", "Units"},
        {"a view in a table's place",
         "DROP TABLE Units; CREATE VIEW Units AS SELECT 1 AS UnitID, 'x' AS UnitDescript", "Units"},
        {"another case", "ALTER TABLE Units RENAME COLUMN UnitDescript TO UNITDESCRIPT", ""},
        {"a quote in a table's name", "DROP TABLE \"it's\"; CREATE TABLE \"it's\" (b)", "it's.a b"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = m_dir.filePath(QStringLiteral("check.mdb"));
        {
            SignalDatabaseBuilder db(path);
            // The third wanted table is made here for every case; without it even the first case
            // would report a gap. The case's own statement runs afterwards, since the last one
            // drops this table and makes it again without the column "a b".
            db.Exec("CREATE TABLE \"it's\" (\"a b\" INTEGER)");
            if (*c.sql)
                db.Exec(c.sql);
        }
        EXPECT_EQ(CTableKinds(Bind(path)).FirstMissing(wanted), QLatin1String(c.missing));
    }
}

} // namespace
