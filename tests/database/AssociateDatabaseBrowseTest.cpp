// A row's "..." button of Associate Database(s): a chosen database that passes the check is bound to the row's
// slot with its byte order; a refused or failing file leaves the slot with its previous database, or none.
#include "app/TavorlinApp.h"
#include "database/CmdIdGen.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/SlotAttach.h"
#include "database/ui/AssociateDatabase.h"

#include "ScriptedFileChooser.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

enum Tables : unsigned { kUnits = 1, kParameters = 2, kVersion = 4, kAll = 7 };

class AssociateBrowseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        CDbMgr::GetInstance()->InitSlotNames(12);
    }
    void TearDown() override { SetWritableFileCheck(nullptr); }

    // A signal database with the given tables of the three the check looks for, version text and byte-order tag.
    QString MakeDatabase(const QString &name, unsigned tables = kAll, const char *version = "1.0",
                         const char *byteOrder = "Intel")
    {
        const QString path = m_dir.filePath(name);
        QStringList without;
        if (!(tables & kUnits))
            without << QStringLiteral("Units");
        if (!(tables & kParameters))
            without << QStringLiteral("Parameters");
        if (!(tables & kVersion))
            without << QStringLiteral("TvlVersion");
        testing_support::SignalDatabaseBuilder db(path, without);
        db.Rows("DataTypes", "DataTypeId Description", {{10, byteOrder}});
        if (tables & kVersion)
            db.Rows("TvlVersion", "TvlVersion", {{version}});
        return path;
    }

    // Slot 2 bound to current (when given), then row 3's "..." answered with chosen (cancelled when empty).
    void Browse(CAssociateDatabase &dlg, const QString &chosen)
    {
        m_chooser.ClearAnswers();
        m_chooser.Answer(chosen);
        dlg.OnBrowse(3);
    }

    static QString BoundFile(int slot)
    {
        return CDataSourceRegistry::Instance().FilePath(CDbMgr::GetInstance()->m_astrDsnNames.value(slot));
    }

    QTemporaryDir m_dir;
    testing_support::ScriptedFileChooser m_chooser;
};

TEST_F(AssociateBrowseTest, AGoodDatabaseIsBoundWithItsByteOrder)
{
    const QString path = MakeDatabase(QStringLiteral("good.mdb"));
    CAssociateDatabase dlg;
    Browse(dlg, path);
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    EXPECT_EQ(CDbMgr::GetInstance()->m_astrDbFileNames[2], path);
    EXPECT_EQ(dlg.PathEdit(2)->text(), path);
    EXPECT_EQ(BoundFile(2), path);
    EXPECT_EQ(TheApp().m_anDbByteOrder[2], 2u);
    EXPECT_EQ(TheApp().m_strPresentPath, QFileInfo(path).path());
    EXPECT_EQ(dlg.m_strChosenPath, path);
    for (uint32_t f : dlg.m_abBrowseRequested)
        EXPECT_EQ(f, 0u);
    // The request: an existing .mdb file, starting from the slot's current file.
    EXPECT_TRUE(m_chooser.LastRequest().bOpen);
    EXPECT_EQ(m_chooser.LastRequest().strDefaultExtension, QStringLiteral("mdb"));
    EXPECT_EQ(m_chooser.LastRequest().strFilter, QStringLiteral("Microsoft Access Database (*.mdb)|*.mdb||"));
    EXPECT_EQ(m_chooser.LastRequest().strTitle, QStringLiteral("Open Database"));

    // The next choice starts where this one was made.
    Browse(dlg, QString());
    EXPECT_EQ(m_chooser.LastRequest().strStartFolder, QFileInfo(path).path());
    EXPECT_EQ(m_chooser.LastRequest().strFileName, path);
}

TEST_F(AssociateBrowseTest, ByteOrderTagsAreComparedExactly)
{
    const struct {
        const char *tag;
        uint32_t code;
    } cases[] = {{"DU-Vavezar", 1}, {"Intel", 2}, {"Motorola", 3}, {"intel", 9}, {"", 9}};
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        TheApp().m_anDbByteOrder[2] = 9;
        CDbMgr::GetInstance()->m_astrDbFileNames[2].clear();
        const QString path = MakeDatabase(QStringLiteral("order%1.mdb").arg(n++), kAll, "1.0", c.tag);
        CAssociateDatabase dlg;
        Browse(dlg, path);
        EXPECT_EQ(CDbMgr::GetInstance()->m_astrDbFileNames[2], path);
        EXPECT_EQ(TheApp().m_anDbByteOrder[2], c.code);
    }
}

TEST_F(AssociateBrowseTest, RefusedOrFailingFilesLeaveTheSlotWithItsPreviousDatabase)
{
    const QString previous = MakeDatabase(QStringLiteral("previous.mdb"), kAll, "1.0", "Motorola");
    const QString notFormat = QStringLiteral("The database you have selected is not in Tavorlin format.");
    const QString oldFormat = QStringLiteral("The database you have selected is Old Tavorlin format. Convert the "
                                             "database file to use with the current version of Tavorlin.");
    QFile(m_dir.filePath(QStringLiteral("notes.txt"))).open(QIODevice::WriteOnly);
    const struct {
        const char *name;
        QString chosen;
        QString message; // empty: none
    } cases[] = {
        {"cancelled", QString(), QString()},
        {"not mdb", m_dir.filePath(QStringLiteral("notes.txt")),
         QStringLiteral("The file selected is not valid Access Database.")},
        {"same file", previous, QStringLiteral("Selected file is already opened")},
        {"template", MakeDatabase(QStringLiteral("vxembid_int.mdb")),
         QStringLiteral("This file is a template for creating database. Create a database and try again.")},
        {"no units", MakeDatabase(QStringLiteral("nounits.mdb"), kParameters | kVersion), notFormat},
        {"no parameters", MakeDatabase(QStringLiteral("noparams.mdb"), kUnits | kVersion), notFormat},
        {"no version", MakeDatabase(QStringLiteral("old.mdb"), kUnits | kParameters), oldFormat},
        {"version 1.1", MakeDatabase(QStringLiteral("v11.mdb"), kAll, "1.1"), oldFormat},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::Messages().Clear();
        CDbMgr::GetInstance()->m_astrDbFileNames[2] = previous;
        CAssociateDatabase::AttachDatabaseToSlot(2, previous);
        TheApp().m_anDbByteOrder[2] = 0;
        CAssociateDatabase dlg;
        Browse(dlg, c.chosen);
        EXPECT_EQ(testing_support::Messages().Texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(CDbMgr::GetInstance()->m_astrDbFileNames[2], previous);
        EXPECT_EQ(dlg.PathEdit(2)->text(), previous);
        EXPECT_EQ(BoundFile(2), previous);
        // Binding again read the previous database's byte order (not for a cancelled choice).
        EXPECT_EQ(TheApp().m_anDbByteOrder[2], c.chosen.isEmpty() ? 0u : 3u);
    }
}

TEST_F(AssociateBrowseTest, AFailingFileForASlotWithoutDatabaseLeavesItWithNone)
{
    const QString bad = MakeDatabase(QStringLiteral("bad.mdb"), kParameters | kVersion);
    CAssociateDatabase dlg;
    Browse(dlg, bad);
    EXPECT_EQ(testing_support::Messages().Count(), 1);
    EXPECT_TRUE(CDbMgr::GetInstance()->m_astrDbFileNames[2].isEmpty());
    EXPECT_TRUE(BoundFile(2).isEmpty());
    EXPECT_EQ(CDbMgr::GetInstance()->m_apCmdIdGen[2], nullptr);
    EXPECT_TRUE(dlg.PathEdit(2)->text().isEmpty());
}

TEST_F(AssociateBrowseTest, ADatabaseThatCannotBeReadIsReportedWithoutEndingTheDialog)
{
    // A file of the right name that is no database: its byte order cannot be read when the slot is bound again.
    const QString broken = m_dir.filePath(QStringLiteral("broken.mdb"));
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a database at all, but long enough to be looked at as one ......................");
    f.close();
    CDbMgr::GetInstance()->m_astrDbFileNames[2] = broken;
    CAssociateDatabase dlg;
    Browse(dlg, m_dir.filePath(QStringLiteral("other.txt")));
    // The refusal, then the error of binding the broken previous file again.
    ASSERT_EQ(testing_support::Messages().Count(), 2);
    EXPECT_EQ(testing_support::Messages().Texts().first(),
              QStringLiteral("The file selected is not valid Access Database."));
    for (uint32_t flag : dlg.m_abBrowseRequested)
        EXPECT_EQ(flag, 0u);
}

TEST_F(AssociateBrowseTest, AFileWhoseByteOrderCannotBeReadIsDroppedLikeAFailingOne)
{
    // Units, Parameters and version "1.0" are there; without DataTypes the byte order cannot be read, and the
    // file is none of this program's.
    const QString noTypes = m_dir.filePath(QStringLiteral("notypes.mdb"));
    {
        testing_support::SignalDatabaseBuilder db(noTypes, {QStringLiteral("DataTypes")});
        db.Rows("TvlVersion", "TvlVersion", {{"1.0"}});
    }
    const QString previous = MakeDatabase(QStringLiteral("previous.mdb"), kAll, "1.0", "Motorola");
    CDbMgr *db = CDbMgr::GetInstance();

    // A slot with a database goes back to it, with its byte order, path and edit.
    db->m_astrDbFileNames[2] = previous;
    ASSERT_TRUE(CAssociateDatabase::AttachDatabaseToSlot(2, previous));
    ASSERT_EQ(TheApp().m_anDbByteOrder[2], 3u);
    {
        CAssociateDatabase dlg;
        Browse(dlg, noTypes);
        EXPECT_EQ(testing_support::Messages().Texts(),
                  QStringList{QStringLiteral("The database you have selected is not in Tavorlin format.")});
        EXPECT_EQ(db->m_astrDbFileNames[2], previous);
        EXPECT_EQ(dlg.PathEdit(2)->text(), previous);
        EXPECT_EQ(BoundFile(2), previous);
        EXPECT_NE(db->m_apCmdIdGen[2], nullptr);
        EXPECT_EQ(TheApp().m_anDbByteOrder[2], 3u);
    }

    // A slot without one is left with none: no data source, no record sets, an empty edit.
    testing_support::Messages().Clear();
    db->m_astrDbFileNames[4].clear();
    TheApp().m_anDbByteOrder[4] = 1;
    CAssociateDatabase dlg;
    m_chooser.ClearAnswers();
    m_chooser.Answer(noTypes);
    dlg.OnBrowse(5);
    EXPECT_EQ(testing_support::Messages().Count(), 1);
    EXPECT_TRUE(db->m_astrDbFileNames[4].isEmpty());
    EXPECT_TRUE(BoundFile(4).isEmpty());
    EXPECT_EQ(db->m_apCmdIdGen[4], nullptr);
    EXPECT_TRUE(dlg.PathEdit(4)->text().isEmpty());
    EXPECT_EQ(TheApp().m_anDbByteOrder[4], 1u);
}

// A database the user may not write (the tests run as the administrator, who may write every file: the system's
// answer is replaced) is refused with its file name, and the slot goes back to its previous database, or none.
TEST_F(AssociateBrowseTest, AFileThatMayNotBeWrittenIsRefusedAndTheSlotGoesBack)
{
    const QString previous = MakeDatabase(QStringLiteral("previous.mdb"), kAll, "1.0", "Motorola");
    const QString denied = MakeDatabase(QStringLiteral("denied.mdb"));
    QStringList asked;
    SetWritableFileCheck([&](const QString &path) {
        asked << QFileInfo(path).fileName();
        return path != denied;
    });
    CDbMgr *db = CDbMgr::GetInstance();
    db->m_astrDbFileNames[2] = previous;
    ASSERT_TRUE(CAssociateDatabase::AttachDatabaseToSlot(2, previous));
    TheApp().m_anDbByteOrder[2] = 0;
    testing_support::Messages().Clear();
    asked.clear();
    {
        CAssociateDatabase dlg;
        Browse(dlg, denied);
        EXPECT_EQ(testing_support::Messages().Texts(),
                  QStringList{QStringLiteral("File denied.mdb authentication failed. Please check user privileges. ")});
        EXPECT_EQ(asked.value(0), QStringLiteral("denied.mdb"));
        EXPECT_EQ(db->m_astrDbFileNames[2], previous);
        EXPECT_EQ(dlg.PathEdit(2)->text(), previous);
        EXPECT_EQ(BoundFile(2), previous);
        EXPECT_EQ(TheApp().m_anDbByteOrder[2], 3u); // bound again to the previous database
        EXPECT_TRUE(dlg.m_strChosenPath.isEmpty());
        EXPECT_EQ(TheApp().m_strPresentPath, QFileInfo(denied).path()); // the next choice starts beside it
    }
    // A slot without a database keeps none.
    testing_support::Messages().Clear();
    db->m_astrDbFileNames[4].clear();
    CAssociateDatabase dlg;
    m_chooser.ClearAnswers();
    m_chooser.Answer(denied);
    dlg.OnBrowse(5);
    EXPECT_EQ(testing_support::Messages().Count(), 1);
    EXPECT_TRUE(db->m_astrDbFileNames[4].isEmpty());
    EXPECT_TRUE(BoundFile(4).isEmpty());
    EXPECT_TRUE(dlg.PathEdit(4)->text().isEmpty());
    // With the system's answer back the same file is taken.
    SetWritableFileCheck(nullptr);
    testing_support::Messages().Clear();
    m_chooser.ClearAnswers();
    m_chooser.Answer(denied);
    dlg.OnBrowse(5);
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    EXPECT_EQ(db->m_astrDbFileNames[4], denied);
}

TEST_F(AssociateBrowseTest, TwoSlotsBoundToOneFileKeepTheirOwnDataSources)
{
    const QString path = MakeDatabase(QStringLiteral("shared.mdb"));
    CDbMgr *db = CDbMgr::GetInstance();
    ASSERT_TRUE(CAssociateDatabase::AttachDatabaseToSlot(0, path));
    ASSERT_TRUE(CAssociateDatabase::AttachDatabaseToSlot(1, path));
    EXPECT_NE(db->m_astrDsnNames[0], db->m_astrDsnNames[1]);
    EXPECT_EQ(BoundFile(0), path);
    EXPECT_EQ(BoundFile(1), path);
    ASSERT_NE(db->m_apCmdIdGen[0], nullptr);
    ASSERT_NE(db->m_apCmdIdGen[1], nullptr);
    EXPECT_NE(db->m_apCmdIdGen[0], db->m_apCmdIdGen[1]);
    EXPECT_EQ(db->m_apCmdIdGen[0]->m_strDSN, db->m_astrDsnNames[0]);
    EXPECT_EQ(db->m_apCmdIdGen[1]->m_strDSN, db->m_astrDsnNames[1]);
    // Binding one slot again leaves the other's record sets alone.
    CCmdIdGen *second = db->m_apCmdIdGen[1];
    ASSERT_TRUE(CAssociateDatabase::AttachDatabaseToSlot(0, path));
    EXPECT_EQ(db->m_apCmdIdGen[1], second);
    EXPECT_EQ(BoundFile(1), path);
}

TEST_F(AssociateBrowseTest, BindingClearsAReadOnlyMarkAndCreatesNoMissingFile)
{
    const QString path = MakeDatabase(QStringLiteral("ro.mdb"));
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    EXPECT_TRUE(CAssociateDatabase::AttachDatabaseToSlot(0, path));
    EXPECT_TRUE(QFile::permissions(path) & QFileDevice::WriteOwner);
    EXPECT_EQ(TheApp().m_anDbByteOrder[0], 2u);

    // A missing file is bound all the same, but not made; its byte order cannot be read.
    const QString missing = m_dir.filePath(QStringLiteral("missing.mdb"));
    EXPECT_THROW(CAssociateDatabase::AttachDatabaseToSlot(1, missing), CDBException);
    EXPECT_EQ(BoundFile(1), missing);
    EXPECT_FALSE(QFile::exists(missing));
}

} // namespace
