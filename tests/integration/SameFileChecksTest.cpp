// Every check whether two names are one file, given each shape of name against the plain name of the file the
// system's own open of it reaches: Create New Database refuses a database a channel holds (63817) and changes
// nothing, the import's check of the database in use and the conversion's check of its targets find them one
// file; against every other file of the tree (the decoys a text reading would name) none of them does.
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "database/ImportChecks.h"
#include "database/convert/DbChannelConverter.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/WriteTarget.h"

#include "PathShapes.h"
#include "ScriptedFileChooser.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QTemporaryDir>

#include <fcntl.h>

#include <gtest/gtest.h>

namespace {

using path_shapes::PreparedShape;
using path_shapes::Shape;
using testing_support::Messages;

constexpr unsigned kMsgInUse = 63817;

class ChannelDatabaseNameTable : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
        CDbMgr *db = CDbMgr::GetInstance();
        if (db->m_astrDbFileNames.size() < 12)
            db->m_astrDbFileNames = QStringList(12, QString());
        m_kept = db->m_astrDbFileNames;
    }
    void TearDown() override { CDbMgr::GetInstance()->m_astrDbFileNames = m_kept; }
    // Create New Database given name in cwd while channel 6 holds held; true when it was refused as in use.
    bool RefusedAsInUse(const PreparedShape &t, const QString &held)
    {
        CDbMgr::GetInstance()->m_astrDbFileNames[5] = held;
        m_chooser.ClearAnswers();
        m_chooser.Answer(t.path);
        Messages().Clear();
        TheApp().m_nNewDbByteOrder = 2;
        const path_shapes::WorkingFolder here(t.cwd);
        const bool created = TheApp().CreateNewDatabase();
        return !created && Messages().Ids() == QList<unsigned>{kMsgInUse};
    }
    testing_support::ScriptedFileChooser m_chooser;
    QStringList m_kept;
};

TEST_P(ChannelDatabaseNameTable, TheFileTheSystemsOpenReachesIsTheOneInUseAndNoOther)
{
    const Shape shape = path_shapes::kAllShapes[GetParam()];
    QTemporaryDir oracleDir;
    QTemporaryDir dir;
    ASSERT_TRUE(oracleDir.isValid() && dir.isValid());
    const path_shapes::EmptiedAtEnd emptied({oracleDir.path(), dir.path()});
    PreparedShape o;
    PreparedShape t;
    const QByteArray earlier = QByteArrayLiteral("the channel's database");
    ASSERT_TRUE(path_shapes::PrepareShape(oracleDir.path(), shape, QStringLiteral("mdb"), earlier, &o));
    ASSERT_TRUE(path_shapes::PrepareShape(dir.path(), shape, QStringLiteral("mdb"), earlier, &t));
    int error = 0;
    const QString reached = path_shapes::SystemOpenReaches(oracleDir.path(), o, O_WRONLY | O_CREAT, &error);
    // Every file of the tree by its plain name: the one reached, and the decoys.
    QStringList others;
    path_shapes::ForEachEntry(platform::NativePath(dir.path()), QByteArray(), [&](const QByteArray &rel, const struct stat &st) {
        const QString relative = platform::PathFromNative(rel);
        if (S_ISREG(st.st_mode) && relative != reached)
            others << dir.path() + QLatin1Char('/') + relative;
    });
    const auto before = path_shapes::TreeUnder(dir.path(), true);
    const auto shown = [](const QString &p) { return platform::PrintablePath(p).toStdString(); };

    if (!reached.isEmpty()) {
        const QString plain = dir.path() + QLatin1Char('/') + reached;
        EXPECT_TRUE(RefusedAsInUse(t, plain)) << Messages().Texts().join(u'|').toStdString();
        EXPECT_EQ(path_shapes::TreeUnder(dir.path(), true), before) << path_shapes::Shown(path_shapes::TreeUnder(dir.path(), true));
        const path_shapes::WorkingFolder here(t.cwd);
        EXPECT_TRUE(IsDatabaseInUse(t.path, plain)) << shown(plain);
        EXPECT_FALSE(ConversionTargetsDistinct({t.path, plain}, QString())) << shown(plain);
        EXPECT_FALSE(ConversionTargetsDistinct({t.path}, plain)) << "the source among the targets";
    }
    for (const QString &other : others) {
        {
            const path_shapes::WorkingFolder here(t.cwd);
            EXPECT_FALSE(IsDatabaseInUse(t.path, other)) << shown(other);
            EXPECT_TRUE(ConversionTargetsDistinct({t.path, other}, QString())) << shown(other);
        }
        // Refused for another reason, or created where the system's open reaches: never as the other's name.
        const auto tree = path_shapes::TreeUnder(dir.path(), true);
        EXPECT_FALSE(RefusedAsInUse(t, other)) << shown(other);
        if (reached.isEmpty()) {
            EXPECT_EQ(path_shapes::TreeUnder(dir.path(), true), tree) << shown(other);
        }
        auto after = path_shapes::TreeUnder(dir.path(), true);
        for (const QString &entry : tree.keys()) {
            if (entry != reached && entry != QFileInfo(reached).path()) {
                EXPECT_EQ(after.value(entry), tree.value(entry)) << shown(other) << " changed " << shown(entry);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ProgramDatabases, ChannelDatabaseNameTable,
                         testing::Range(0, int(std::size(path_shapes::kAllShapes))),
                         [](const testing::TestParamInfo<int> &info) {
                             return path_shapes::ShapeName(path_shapes::kAllShapes[info.param]);
                         });

} // namespace
