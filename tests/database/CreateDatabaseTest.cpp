// Create New Database: the file request, the refusals (extension, template name, a database in use, a missing
// template), the three success texts, a file replaced, and a result that passes the association check and names
// its byte order. The template copies of a conversion.
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/SlotByteOrder.h"
#include "database/SlotDatabaseCheck.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/ResString.h"

#include "ScriptedFileChooser.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testing_support::Messages;

namespace {

// Gives an empty array for a file that cannot be opened, so two unreadable files compare as equal;
// a test that relies on equality has to make sure that one side has content.
QByteArray Bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class CreateDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
        // The file dialog is expected to start in this folder, so it is set to the test's own
        // directory.
        COzmGlobalsMgr::GetInstance()->m_strDefaultFolder = m_dir.path();
    }

    // Runs the creation with a given byte order code, without going through a menu command. Old
    // answers and messages are dropped first, so each call can be judged by its own messages.
    bool Create(uint32_t code, const QString &path)
    {
        m_chooser.ClearAnswers();
        m_chooser.Answer(path);
        Messages().Clear();
        CTavorlinApp &app = TheApp();
        app.m_nNewDbByteOrder = code;
        return app.CreateNewDatabase();
    }

    QString Path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_dir;
    testing_support::ScriptedFileChooser m_chooser;
};

TEST_F(CreateDatabaseTest, TheThreeCommandsCopyTheirTemplateAndSaySo)
{
    struct Case {
        uint32_t code;
        // The commands are pointers to members of the base class, called on the application
        // object, so one loop can drive all three.
        void (CTavorlinAppDatabase::*command)();
        unsigned text;
        const char *order;
    } cases[] = {{1, &CTavorlinAppDatabase::OnCreateDbMotorolaForward, 63819, "DU-Vavezar"},
                 {2, &CTavorlinAppDatabase::OnCreateDbIntel, 63833, "Intel"},
                 {3, &CTavorlinAppDatabase::OnCreateDbMotorolaBackward, 63832, "Motorola"}};
    CTavorlinApp &app = TheApp();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const QString path = m_dir.filePath(QStringLiteral("new%1.mdb").arg(c.code));
        m_chooser.Answer(path);
        Messages().Clear();
        (app.*c.command)();
        // The request is examined as the chooser received it: a save dialog, not an open one, with
        // the filter and extension of a database file.
        const FileRequest request = m_chooser.LastRequest();
        EXPECT_FALSE(request.bOpen);
        EXPECT_EQ(request.strTitle, QStringLiteral("Enter Database Name"));
        EXPECT_EQ(request.strFilter, QStringLiteral("Microsoft Access Database (*.mdb)|*.mdb||"));
        EXPECT_EQ(request.strDefaultExtension, QStringLiteral("mdb"));
        EXPECT_EQ(request.strStartFolder, m_dir.path());
        ASSERT_EQ(Messages().Count(), 1);
        EXPECT_EQ(Messages().Requests()[0].caption, QStringLiteral("Tavorlin"));
        EXPECT_EQ(Messages().LastText(),
                  QStringLiteral("The Database ") + path + QLatin1Char(' ') + platform::ResString(c.text));
        EXPECT_EQ(app.m_nNewDbByteOrder, c.code);
        EXPECT_EQ(app.m_nDbByteOrder, c.code);
        EXPECT_EQ(app.m_strLastDatabasePath, path);
        EXPECT_EQ(app.m_strPresentPath, m_dir.path());

        // The new file passes the association's check and names its byte order.
        CDbMgr *db = CDbMgr::GetInstance();
        // The manager is a single object shared by the tests, so the names are made only when no
        // earlier test has done so.
        if (db->m_astrDsnNames.isEmpty())
            db->InitSlotNames(12);
        CDataSourceRegistry::Instance().Register(db->m_astrDsnNames[6], path);
        Messages().Clear();
        EXPECT_TRUE(ValidateSlotDatabase(6));
        EXPECT_EQ(Messages().Count(), 0);
        // Set to 0, which is none of the three codes, so the value checked below must have come
        // from the file and not from the creation.
        app.m_anDbByteOrder[6] = 0;
        ReadSlotByteOrder(6);
        EXPECT_EQ(app.m_anDbByteOrder[6], c.code) << c.order;
    }
    EXPECT_EQ(platform::ResString(63832).back(), QLatin1Char('y')) << "the backward text has no full stop";
}

TEST_F(CreateDatabaseTest, ANameHoldingTheTemplateNameIsRefusedForItsOwnCodeOnly)
{
    // The refused name contains that of the template for code 1, in other letter case in the last
    // line of this test. Codes 2 and 3 copy other templates, so the same name is allowed for them.
    EXPECT_FALSE(Create(1, Path("MyVXembid_GM.mdb")));
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63816});
    EXPECT_FALSE(QFile::exists(Path("MyVXembid_GM.mdb")));
    EXPECT_TRUE(Create(2, Path("MyVXembid_GM.mdb")));
    EXPECT_TRUE(Create(3, Path("myvxembid_gm.mdb")));
    EXPECT_FALSE(Create(1, Path("myvxembid_gm.mdb"))) << "the name is compared upper-cased";
}

TEST_F(CreateDatabaseTest, RefusalsLeaveNoFile)
{
    EXPECT_FALSE(Create(2, Path("notes.txt")));
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63312});
    EXPECT_FALSE(QFile::exists(Path("notes.txt")));

    const QString inUse = Path("inuse.mdb");
    // The list counts from 0, so entry 5 is the slot that the message calls channel 6. No such
    // file exists on disk: the association alone makes the name count as in use.
    CDbMgr::GetInstance()->m_astrDbFileNames[5] = inUse;
    EXPECT_FALSE(Create(2, inUse));
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63817});
    // The message names the channel of this program that holds the database (the sixth slot: channel 6).
    EXPECT_EQ(Messages().Texts(),
              QStringList{QStringLiteral("The File specified is already open by another application: channel 6 holds it.")});
    EXPECT_FALSE(QFile::exists(inUse));
    EXPECT_TRUE(Create(2, Path("INUSE.mdb"))) << "the comparison with the associated files is exact";

    // A cancelled file dialog is no error: the creation reports false without a message.
    m_chooser.Cancel();
    Messages().Clear();
    TheApp().m_nNewDbByteOrder = 2;
    EXPECT_FALSE(TheApp().CreateNewDatabase());
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(CreateDatabaseTest, AMissingTemplateIsNamedUpperCasedWithABlank)
{
    QTemporaryDir empty;
    TheApp().m_strTemplateFolder = empty.path();
    EXPECT_FALSE(Create(2, Path("x.mdb")));
    // The folder the program looked in is named.
    EXPECT_EQ(Messages().LastText(), QStringLiteral("VXEMBID_INT.MDB ") + platform::ResString(63305) +
                                         QStringLiteral(" It was looked for in ") + empty.path() + QLatin1Char('.'));
    EXPECT_TRUE(platform::ResString(63305).startsWith(QStringLiteral("File  required")));
    EXPECT_FALSE(QFile::exists(Path("x.mdb")));

    // The conversion's copy names it as it is, without the blank.
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // Code 3 selects the Motorola template, and the one target makes the copy necessary; without a
    // target the function succeeds without looking for a template.
    store->m_nConvertByteOrder = 3;
    store->m_astrConvertTargets[4] = Path("c5.mdb");
    Messages().Clear();
    EXPECT_FALSE(TheApp().CopyEmbeddedIdTemplate());
    EXPECT_EQ(Messages().LastText(), QStringLiteral("VXembid_Mot.mdb") + platform::ResString(63305) +
                                         QStringLiteral(" It was looked for in ") + empty.path() + QLatin1Char('.'));
}

TEST_F(CreateDatabaseTest, AnExistingFileIsReplacedAndAFailedCopyLeavesItAsItWas)
{
    const QString target = Path("old.mdb");
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The old content is no database, so the comparison with the template shows that the file
        // was replaced as a whole.
        f.write("keep me");
    }
    EXPECT_TRUE(Create(2, target));
    EXPECT_EQ(Bytes(target), Bytes(QDir(testing_support::BuiltTemplateFolder()).filePath("VXembid_Int.mdb")));

    // A template that cannot be read: the target keeps what it held.
    QTemporaryDir broken;
    // A directory under the template's name exists but cannot be read as a file. This gets past a
    // check for existence and makes the copy itself fail.
    ASSERT_TRUE(QDir(broken.path()).mkdir(QStringLiteral("VXembid_Mot.mdb")));
    TheApp().m_strTemplateFolder = broken.path();
    const QByteArray before = Bytes(target);
    EXPECT_FALSE(Create(3, target));
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63312});
    EXPECT_EQ(Bytes(target), before);
    // Hidden files are listed too, so a temporary file with a leading dot would be noticed.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.mdb")})
        << "no temporary file is left behind";
}

TEST_F(CreateDatabaseTest, TheConversionCopiesOneTemplateOntoEveryTarget)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    CTavorlinApp &app = TheApp();
    EXPECT_TRUE(app.CopyEmbeddedIdTemplate()) << "no targets: nothing to copy";
    EXPECT_TRUE(app.m_strLastDatabasePath.isEmpty());
    store->m_nConvertByteOrder = 7; // not a byte order: the first template
    // Targets 0 and 9 leave a gap, so the copy has to pass over empty entries and not stop at the
    // first one.
    store->m_astrConvertTargets[0] = Path("c1.mdb");
    store->m_astrConvertTargets[9] = Path("c10.mdb");
    EXPECT_TRUE(app.CopyEmbeddedIdTemplate());
    // The code that was out of range is corrected in the store itself, so later readers see 1 and
    // not 7.
    EXPECT_EQ(store->m_nConvertByteOrder, 1u);
    const QByteArray gm = Bytes(QDir(testing_support::BuiltTemplateFolder()).filePath("VXembid_GM.mdb"));
    // Without this check a missing template and two missing copies would all read as empty and
    // pass as equal.
    ASSERT_FALSE(gm.isEmpty());
    EXPECT_EQ(Bytes(Path("c1.mdb")), gm);
    EXPECT_EQ(Bytes(Path("c10.mdb")), gm);
    // The path remembered is that of the last target filled, entry 9.
    EXPECT_EQ(app.m_strLastDatabasePath, Path("c10.mdb"));
}

} // namespace
