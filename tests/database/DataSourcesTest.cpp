// Data sources and paths: names bound to whole paths (';', 300 characters), empty names or paths refused and
// reported, the default database on "Tavorlin", the conversion database on "DatabaseOnConvert0", and the lookup
// of a database next to a moved configuration.
#include "app/TavorlinApp.h"
#include "KeptHook.h"
#include "database/DataSourceRegistry.h"
#include "database/DatabaseGlobals.h"
#include "database/DbMgr.h"
#include "database/FixedRecordsets.h"

#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testing_support::DatabaseSchema;
using testing_support::Messages;
using testing_support::SignalDatabaseBuilder;

namespace {

// The binding is checked twice: the registry must return the identical string, and a set opened
// under the name must read the row that only this file holds. A path cut at the ';' or at a length
// limit fails one or the other.
TEST(DataSourcesTest, APathWithASemicolonOrOf300CharactersIsBoundWhole)
{
    QTemporaryDir dir;
    const QString semicolon = dir.filePath(QStringLiteral("a;b.mdb"));
    SignalDatabaseBuilder(semicolon).Rows("Units", "UnitDescript", {{"semi"}});
    QString folder = dir.path();
    // Each pass adds 41 characters, a '/' and forty 'd', so the path grows long while each folder
    // name stays far below the 255 characters that common file systems allow for one name.
    while (folder.size() < 280)
        folder += QStringLiteral("/") + QString(40, QLatin1Char('d'));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString longPath = folder + QStringLiteral("/long.mdb");
    ASSERT_GE(longPath.size(), 300);
    SignalDatabaseBuilder(longPath).Rows("Units", "UnitDescript", {{"long"}});

    // Both passes use the same name, so the second registration also has to replace the first; a
    // binding that stayed would read "semi" where "long" is expected.
    for (const auto &[path, text] : {std::pair{semicolon, "semi"}, std::pair{longPath, "long"}}) {
        ASSERT_TRUE(RegisterDataSourceFor(QStringLiteral("DatabaseOnConvert0"), path));
        EXPECT_EQ(CDataSourceRegistry::Instance().FilePath(QStringLiteral("DatabaseOnConvert0")), path);
        // The name must be in m_strDSN before Open, which looks the file up by it. Open also loads
        // the first row, so the field can be read without a move.
        CUnitsGen units;
        units.m_strDSN = QStringLiteral("DatabaseOnConvert0");
        units.Open();
        EXPECT_EQ(units.m_UnitDescript, QString::fromLatin1(text));
    }
}

TEST(DataSourcesTest, AnEmptyNameOrPathIsRefusedAndReported)
{
    CDataSourceRegistry &sources = CDataSourceRegistry::Instance();
    // Nothing is created at this path. It is only a marker that shows whether a refused
    // registration leaves the earlier binding alone.
    sources.Register(QStringLiteral("DatabaseOnConvert0"), QStringLiteral("/kept.mdb"));
    EXPECT_FALSE(RegisterDataSourceFor(QStringLiteral("DatabaseOnConvert0"), QString()));
    EXPECT_EQ(Messages().Count(), 1);
    EXPECT_TRUE(Messages().LastText().contains(QStringLiteral("DatabaseOnConvert0")));
    EXPECT_EQ(sources.FilePath(QStringLiteral("DatabaseOnConvert0")), QStringLiteral("/kept.mdb"));
    EXPECT_FALSE(RegisterDataSourceFor(QString(), QStringLiteral("/x.mdb")));
    // The messages are not cleared in between, so the count of 2 means exactly one report for each
    // of the two refusals.
    EXPECT_EQ(Messages().Count(), 2);
    // The conversion's registration of a channel without a target is refused the same way.
    EXPECT_FALSE(TheApp().RegisterDataSource(3));
    EXPECT_EQ(sources.FilePath(QStringLiteral("DatabaseOnConvert0")), QStringLiteral("/kept.mdb"));
}

// The reference is the configuration file whose folder is searched, the database the path as
// stored; the name only labels a failing case.
struct RelocationCase {
    const char *name;
    QString reference;
    QString database;
    QString expected;
};

// The result is the reference's folder, a '/' and the database's file name. Both kinds of
// separator are understood in the inputs, but the join is a '/': "C:\cfg\a.xml" with
// "D:\old\db1.mdb" gives "C:\cfg/db1.mdb". A reference without a separator has an empty folder,
// which leaves "/db1.mdb".
TEST(DataSourcesTest, ADatabaseThatCannotBeReadIsLookedForBesideTheReference)
{
    const RelocationCase cases[] = {
        {"moved", QStringLiteral("/cfg/a.xml"), QStringLiteral("/old/db1.mdb"), QStringLiteral("/cfg/db1.mdb")},
        {"windows path", QStringLiteral("/cfg/a.xml"), QStringLiteral("D:\\old\\db1.mdb"),
         QStringLiteral("/cfg/db1.mdb")},
        {"windows reference", QStringLiteral("C:\\cfg\\a.xml"), QStringLiteral("D:\\old\\db1.mdb"),
         QStringLiteral("C:\\cfg/db1.mdb")},
        {"no separator", QStringLiteral("a.xml"), QStringLiteral("/old/db1.mdb"), QStringLiteral("/db1.mdb")},
    };
    for (const RelocationCase &c : cases)
        EXPECT_EQ(CTavorlinApp::FindChannelDatabaseFile(c.reference, c.database), c.expected) << c.name;
    QTemporaryDir dir;
    const QString present = dir.filePath(QStringLiteral("here.mdb"));
    // The braces are needed: with parentheses this statement would declare a variable called
    // present instead of building the file.
    SignalDatabaseBuilder{present};
    EXPECT_EQ(CTavorlinApp::FindChannelDatabaseFile(QStringLiteral("/cfg/a.xml"), present), present)
        << "a file that can be read stays";
}

TEST(DataSourcesTest, TheDefaultDatabaseBindsTavorlinAndRemakesTheFixedSets)
{
    CTavorlinApp &app = TheApp();
    // Both flags start at 1 so that the zeros below prove that a failed open clears them, rather
    // than that they were never set.
    g_bDbPresent = 1;
    g_bDefaultDbOpen = 1;
    app.OpenDefaultDatabase(QStringLiteral("/no/such/file.mdb"));
    EXPECT_EQ(app.m_bDbFilePresent, 0u);
    EXPECT_EQ(g_bDbPresent, 0u);
    EXPECT_EQ(g_bDefaultDbOpen, 0u);
    EXPECT_EQ(app.m_pCmdID, nullptr);

    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("old.mdb"));
    SignalDatabaseBuilder(old, {}, DatabaseSchema::AllChannel)
        .Rows("CommandId", "MsgId ChannelNo MsgName", {{0x100, 2, "first"}});
    app.OpenDefaultDatabase(old);
    EXPECT_EQ(app.m_bDbFilePresent, 1u);
    EXPECT_EQ(g_bDbPresent, 1u);
    ASSERT_NE(app.m_pCmdID, nullptr);
    EXPECT_TRUE(app.m_pCmdID->IsOpen());
    EXPECT_EQ(app.m_pCmdID->m_MsgName, QStringLiteral("first"));
    // Of the two sets looked at, the frame set is opened at once and stands on its first row,
    // while the data type set is made but left closed.
    ASSERT_NE(app.m_pDatType, nullptr);
    EXPECT_FALSE(app.m_pDatType->IsOpen());

    // Re-pointed at another file, the sets read the new one.
    const QString other = dir.filePath(QStringLiteral("other.mdb"));
    SignalDatabaseBuilder(other, {}, DatabaseSchema::AllChannel)
        .Rows("CommandId", "MsgId ChannelNo MsgName", {{0x200, 1, "second"}});
    // The first database is still open here; a set that stayed on it would go on showing "first".
    app.OpenDefaultDatabase(other);
    EXPECT_EQ(app.m_pCmdID->m_MsgName, QStringLiteral("second"));
}

TEST(DataSourcesTest, TheConversionDataSourceRefusesAFileOfAnotherKind)
{
    CTavorlinApp &app = TheApp();
    // The hook is a plain function pointer, so the lambda can't capture; a static can be used
    // without a capture. It outlives the test and is therefore zeroed for a repeated run.
    static int cached;
    cached = 0;
    testing_support::KeptHook<void (*)()> cacheHook(CTavorlinApp::s_pfnCacheFrameIds);
    CTavorlinApp::s_pfnCacheFrameIds = [] { ++cached; };
    QTemporaryDir dir;
    const QString foreign = dir.filePath(QStringLiteral("foreign.mdb"));
    SignalDatabaseBuilder(foreign, {QStringLiteral("CommandId")});
    EXPECT_FALSE(app.OpenConversionDataSource(foreign));
    // Exactly one message is expected, and the count of 0 below shows that a refused file does not
    // reach the frame id hook.
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63823});
    EXPECT_EQ(cached, 0);

    const QString good = dir.filePath(QStringLiteral("good.mdb"));
    SignalDatabaseBuilder{good};
    // Cleared so that the count of 0 below speaks for the second call alone.
    Messages().Clear();
    EXPECT_TRUE(app.OpenConversionDataSource(good));
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(cached, 1);
    ASSERT_NE(app.m_pConvUnitsGen, nullptr);
    EXPECT_EQ(app.m_pConvUnitsGen->m_strDSN, QStringLiteral("DatabaseOnConvert0"));
    EXPECT_EQ(CDataSourceRegistry::Instance().FilePath(QStringLiteral("DatabaseOnConvert0")), good);
}

} // namespace
