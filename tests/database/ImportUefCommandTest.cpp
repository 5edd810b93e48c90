// Database > Import Database > From Uef File from the first dialog to the last message, with scripted file
// choices, Import Options and answers: the refusals before any pass, the parse pass, the closed options, the
// byte order of a file that names only Intel signals, the result message and the offer of the error log.
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "database/import/ImportModel.h"
#include "database/ui/AssociateDatabase.h"
#include "app/ImportProgress.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/ResString.h"

#include "ImportCommandFixture.h"
#include "ScriptedFileChooser.h"
#include "ScriptedImportDialogs.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "import/ImportDbReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using import_test::QueryRows;
using platform::ResString;
using testing_support::Messages;
using testing_support::ScriptedFileChooser;
using testing_support::ScriptedImportDialogs;

namespace {

using Rows = std::vector<QStringList>;

QByteArray UefText(const char *byteOrder)
{
    QByteArray text = "GeneratedOn = 12/01/2004\n"
                      "SignalID = 1\nSignalLongName = Speed\nSignalShortName = Speed\nSignalDataType = UNM\n"
                      "SignalLength = 8\n";
    if (byteOrder != nullptr)
        text += QByteArray("SignalByteOrder = ") + byteOrder + "\n";
    text += "MessageID = 1\nMessageSubnet = HS\nMessageCANID = $100\nMessageName = Engine\n"
            "MessageStartBitPos(0) = 1\n";
    return text;
}

class ImportUefCommandTest : public testing_support::ImportCommandFixture<> {
protected:
    void SetUp() override
    {
        ImportCommandFixture::SetUp();
        // Import Options ends with its OK, which answers No in the format-only form, after choosing Motorola.
        m_dialogs.m_strChosenOrder = QStringLiteral("Motorola");
    }
};

TEST_F(ImportUefCommandTest, TheDialogsAskForAUefSourceAndADatabaseNamedAfterIt)
{
    const QString source = Write(QStringLiteral("car.uef"), UefText("Intel"));
    COzmGlobalsMgr::GetInstance()->m_strDefaultFolder = m_dir.path();
    TheApp().m_bCancelRequested = 1;
    // A cancel left by an earlier import is forgotten once the source is chosen.
    m_files.onRequest = [](const FileRequest &r) {
        if (!r.bOpen) {
            EXPECT_EQ(TheApp().m_bCancelRequested.load(), 0u);
        }
    };
    m_files.Answer(source);
    m_files.Cancel();
    TheApp().OnImportUefFile();
    ASSERT_EQ(m_files.Asked(), 2);
    const FileRequest open = m_files.Requests()[0];
    EXPECT_TRUE(open.bOpen);
    EXPECT_EQ(open.strTitle, QStringLiteral("Select Uef File To Convert"));
    EXPECT_EQ(open.strFilter, QStringLiteral("Uef Files (*.uef)|*.uef||"));
    EXPECT_EQ(open.strDefaultExtension, QStringLiteral("uef"));
    EXPECT_EQ(open.strFileName, QStringLiteral("*.uef"));
    EXPECT_EQ(open.strStartFolder, m_dir.path());
    EXPECT_NE(open.nFlags & OFN_FILEMUSTEXIST, 0u);
    const FileRequest save = m_files.Requests()[1];
    EXPECT_FALSE(save.bOpen);
    EXPECT_EQ(save.strTitle, QStringLiteral("Enter Tavorlin Database Name To Save As"));
    EXPECT_EQ(save.strFilter, QStringLiteral(" Tavorlin Database Files.  (*.mdb)|*.mdb||"));
    EXPECT_EQ(save.strFileName, QStringLiteral("car.mdb"));
    EXPECT_EQ(save.strDefaultExtension, QStringLiteral("mdb"));
    EXPECT_EQ(save.strStartFolder, m_dir.path());
    // Cancel at the target ends the command without a word or a pass.
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(m_dialogs.m_nPasses, 0);
}

TEST_F(ImportUefCommandTest, RefusalsEndTheCommandBeforeAnyPassAndLeaveNoFile)
{
    struct Case {
        const char *what;
        const char *sourceName;
        QByteArray content;
        const char *targetName; // nullptr: the target dialog is not reached; "": Cancel
        unsigned message;       // 0: none
    };
    const Case cases[] = {
        {"source cancelled", "", UefText(nullptr), nullptr, 0},
        {"source not UEF", "car.txt", UefText(nullptr), nullptr, 63306},
        {"empty source", "car.uef", QByteArray(), nullptr, 63307},
        {"target cancelled", "car.uef", UefText(nullptr), "", 0},
        {"the database created last, in other case", "car.uef", UefText(nullptr), "LAST.MDB", 63657},
        {"a template name", "car.uef", UefText(nullptr), "vxembid_int.mdb", 63286},
        {"another template name", "car.uef", UefText(nullptr), "VXEMBID_GM.MDB", 63286},
        {"target not MDB", "car.uef", UefText(nullptr), "car.db", 63308},
    };
    TheApp().m_strLastDatabasePath = Path(QStringLiteral("last.mdb"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Messages().Clear();
        m_files.ClearRequests();
        m_files.ClearAnswers();
        const QString name = QString::fromLatin1(c.sourceName);
        m_files.Answer(name.isEmpty() ? QString() : Write(name, c.content));
        if (c.targetName != nullptr)
            m_files.Answer(*c.targetName == 0 ? QString() : Path(QString::fromLatin1(c.targetName)));
        TheApp().OnImportUefFile();
        EXPECT_EQ(m_files.Asked(), c.targetName == nullptr ? 1 : 2);
        EXPECT_EQ(m_files.AnswersLeft(), 0);
        if (c.message == 0) {
            EXPECT_EQ(Messages().Count(), 0) << qPrintable(Messages().Texts().join(" | "));
        } else {
            EXPECT_EQ(Messages().Ids(), (QList<unsigned>{c.message})) << qPrintable(Messages().Texts().join(" | "));
        }
        EXPECT_EQ(m_dialogs.m_nPasses, 0);
        EXPECT_TRUE(Databases().isEmpty()) << qPrintable(Databases().join(' '));
    }
}

TEST_F(ImportUefCommandTest, AFileOfIntelSignalsIsWrittenAsIntelWhateverFormatWasPicked)
{
    struct Case {
        const char *byteOrder;
        const char *written;
    };
    const Case cases[] = {{"Intel", "Intel"}, {"Motorola", "Motorola"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.byteOrder);
        Messages().Clear();
        const QString dir = Path(QString::fromLatin1(c.byteOrder));
        ASSERT_TRUE(QDir().mkpath(dir));
        const QString source =
            Write(QString::fromLatin1(c.byteOrder) + QStringLiteral("/car.uef"), UefText(c.byteOrder));
        m_files.Answer(source);
        m_files.Answer(dir + QStringLiteral("/car.mdb"));
        m_dialogs.m_nPasses = 0;
        m_dialogs.m_passTexts.clear();
        TheApp().OnImportUefFile();
        EXPECT_TRUE(m_dialogs.m_bFormatOnlySeen);
        EXPECT_EQ(m_dialogs.m_nPasses, 2);
        // Each pass shows its own progress: the parser's phases, then the conversion's.
        ASSERT_EQ(m_dialogs.m_passTexts.size(), 2u);
        EXPECT_EQ(m_dialogs.m_passTexts[0],
                  (QStringList{"UEF File Conversion...", "Parsing Signal Information...", "Parsing Frame Information...",
                               "Building Tavorlin database..."}));
        EXPECT_EQ(m_dialogs.m_passTexts[1], (QStringList{"UEF File Conversion...", "Building Tavorlin database..."}));
        EXPECT_EQ(TheApp().m_strImportSource, source);
        EXPECT_EQ(TheApp().m_strImportTarget, dir + QStringLiteral("/car.mdb"));
        const QString target = dir + QStringLiteral("/car_HS.mdb");
        ASSERT_TRUE(QFile::exists(target));
        EXPECT_EQ(QueryRows(target, "SELECT Description FROM DataTypes WHERE DataTypeId = 10"),
                  (Rows{{QString::fromLatin1(c.written)}}));
        EXPECT_EQ(QueryRows(target, "SELECT MsgName FROM CommandId"), (Rows{{"Engine_100"}}));
        // The result, and no offer of a log that was not asked for.
        EXPECT_EQ(Messages().Texts(), (QStringList{ResString(63828)}));
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bByteOrderGiven, 0u);
    }
}

TEST_F(ImportUefCommandTest, ClosedImportOptionsWriteNothing)
{
    m_files.Answer(Write(QStringLiteral("car.uef"), UefText("Intel")));
    m_files.Answer(Path(QStringLiteral("car.mdb")));
    m_dialogs.m_options = ScriptedImportDialogs::Options::Close;
    TheApp().OnImportUefFile();
    EXPECT_EQ(m_dialogs.m_nOptions, 1);
    EXPECT_EQ(m_dialogs.m_nPasses, 1);
    EXPECT_TRUE(Databases().isEmpty()) << qPrintable(Databases().join(' '));
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bByteOrderGiven, 0u);
}

TEST_F(ImportUefCommandTest, AFailedParseAsksNothingMore)
{
    m_files.Answer(Write(QStringLiteral("car.uef"), "SignalID = 1\n"));
    m_files.Answer(Path(QStringLiteral("car.mdb")));
    TheApp().OnImportUefFile();
    EXPECT_EQ(m_dialogs.m_nPasses, 1);
    EXPECT_EQ(m_dialogs.m_nOptions, 0);
    ASSERT_EQ(Messages().Count(), 1); // the parser's own word
    EXPECT_TRUE(Databases().isEmpty());
}

TEST_F(ImportUefCommandTest, TheErrorLogIsOfferedOnlyWithAPath)
{
    struct Case {
        const char *what;
        bool log;
        bool withPath;
        int answer; // 0: not asked
        bool opened;
    };
    const Case cases[] = {
        {"yes opens the log", true, true, platform::AnswerYes, true},
        {"no leaves it", true, true, platform::AnswerNo, false},
        {"enabled without a path", true, false, 0, false},
        {"log not enabled", false, true, 0, false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Messages().Clear();
        m_dialogs.m_opened.clear();
        const QString dir = Path(QString::number(++n));
        ASSERT_TRUE(QDir().mkpath(dir));
        m_files.Answer(Write(QString::number(n) + QStringLiteral("/car.uef"), UefText("Intel")));
        m_files.Answer(dir + QStringLiteral("/car.mdb"));
        m_dialogs.m_bLog = c.log;
        m_dialogs.m_strLogPath = c.withPath ? dir + QStringLiteral("/import.txt") : QString();
        Messages().QueueAnswer(platform::AnswerOk); // the result
        if (c.answer != 0)
            Messages().QueueAnswer(c.answer);
        TheApp().OnImportUefFile();
        QStringList expected{ResString(63828)};
        if (c.answer != 0)
            expected << QStringLiteral("Do you wish to see the error log?");
        EXPECT_EQ(Messages().Texts(), expected);
        EXPECT_EQ(m_dialogs.m_opened, c.opened ? QStringList{m_dialogs.m_strLogPath} : QStringList());
    }
}

} // namespace

namespace {

TEST_F(ImportUefCommandTest, AWriteThatMakesNoDatabaseSaysSo)
{
    // Its only message is a functional request: no database is generated, the import of nothing says so and
    // names the request, which no database holds.
    QByteArray text = UefText("Intel");
    text.replace("MessageCANID = $100", "MessageCANID = $101");
    m_files.Answer(Write(QStringLiteral("car.uef"), text));
    m_files.Answer(Path(QStringLiteral("car.mdb")));
    m_dialogs.m_bLog = true;
    m_dialogs.m_strLogPath = Path(QStringLiteral("import.txt"));
    Messages().QueueAnswer(platform::AnswerOk);
    Messages().QueueAnswer(platform::AnswerNo);
    TheApp().OnImportUefFile();
    EXPECT_EQ(m_dialogs.m_nPasses, 2);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bDbGenerated, 0u);
    EXPECT_EQ(Messages().Texts(),
              (QStringList{QStringLiteral("These frames are not imported: 101 Engine_101 (its subnet holds no frame: no "
                                          "database is written for it)"),
                           QStringLiteral("No frame of car.uef can be imported: every one was left out, and no "
                                          "database was written.\n\n1 frames were not imported; the list of what was "
                                          "left out names each with why. 2 frames, signals and value descriptions "
                                          "were left out or kept once: 0x101 Engine_101 signal 1 at bit 0 (a "
                                          "functional request holds no signals), 101 Engine_101 (its subnet holds no "
                                          "frame: no database is written for it) The import error log names them."),
                           QStringLiteral("Do you wish to see the error log?")}));
    EXPECT_TRUE(Databases().isEmpty()) << qPrintable(Databases().join(' '));
}

} // namespace

namespace {

// Associate Database(s) after an import: the "..." chooser opens where the import saved the database (the default
// path), with no folder chosen yet in the default path, and after a choice in the chosen file's folder.
TEST_F(ImportUefCommandTest, AssociateDatabaseChoosesWhereTheImportSavedTheDatabase)
{
    const QString databases = Path(QStringLiteral("databases"));
    const QString sources = Path(QStringLiteral("databases/sources"));
    ASSERT_TRUE(QDir().mkpath(sources));
    COzmGlobalsMgr::GetInstance()->m_strDefaultFolder = databases;
    CDbMgr::GetInstance()->InitSlotNames(12);
    CAssociateDatabase dlg;
    const auto startOfBrowse = [&] {
        m_files.ClearRequests();
        m_files.Cancel();
        dlg.OnBrowse(1);
        return m_files.LastRequest().strStartFolder;
    };
    TheApp().m_strPresentPath.clear();
    EXPECT_EQ(startOfBrowse(), databases) << "nothing chosen yet: the default path";

    const QString source = Write(QStringLiteral("databases/sources/car.uef"), UefText("Intel"));
    m_files.Answer(source);
    m_files.Answer(databases + QStringLiteral("/car.mdb"));
    TheApp().OnImportUefFile();
    const QString imported = databases + QStringLiteral("/car_HS.mdb");
    ASSERT_TRUE(QFile::exists(imported));
    EXPECT_EQ(startOfBrowse(), databases) << "where the import saved";

    // A database chosen in another folder: the next choice starts beside it.
    const QString other = Path(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkpath(other));
    ASSERT_TRUE(QFile::copy(imported, other + QStringLiteral("/car.mdb")));
    m_files.ClearAnswers();
    m_files.Answer(other + QStringLiteral("/car.mdb"));
    dlg.OnBrowse(1);
    EXPECT_EQ(CDbMgr::GetInstance()->m_astrDbFileNames[0], other + QStringLiteral("/car.mdb"));
    EXPECT_EQ(startOfBrowse(), other);
}

} // namespace

namespace {

// The subnet databases of an import that was killed part way lie beside those of the import before it, with the
// killed run's note. Associate Database(s) takes each as it is and tells which import it is of, with the whole
// picture the next import would give; a database of no such base, or once the next import has ended, tells
// nothing.
TEST_F(ImportUefCommandTest, AttachingASubnetDatabaseOfAnImportThatEndedPartWaySaysWhichImportItIsOf)
{
    QByteArray uef = UefText("Intel");
    uef += "MessageID = 2\nMessageSubnet = LS\nMessageCANID = $210\nMessageName = Door\nMessageStartBitPos(0) = 3\n"
           "MessageID = 3\nMessageSubnet = MS\nMessageCANID = $320\nMessageName = Seat\nMessageStartBitPos(0) = 5\n";
    const QString source = Write(QStringLiteral("car.uef"), uef);
    const auto import = [&] {
        m_files.ClearAnswers();
        m_files.Answer(source);
        m_files.Answer(Path(QStringLiteral("car.mdb")));
        TheApp().OnImportUefFile();
    };
    import();
    ASSERT_EQ(Databases(), (QStringList{"car_HS.mdb", "car_LS.mdb", "car_MS.mdb"}));
    QFile::copy(Path(QStringLiteral("car_LS.mdb")), Path(QStringLiteral("bus_LS.mdb")));
    // A second import was killed once it had written HS: its note stays, naming the database it wrote.
    const QString note = Path(QStringLiteral(".car.subnets-importing"));
    QFile killed(note);
    ASSERT_TRUE(killed.open(QIODevice::WriteOnly));
    killed.write(Path(QStringLiteral("car_HS.mdb")).toUtf8() + '\n');
    killed.close();
    const QByteArray noteBytes = Path(QStringLiteral("car_HS.mdb")).toUtf8() + '\n';

    CDbMgr::GetInstance()->InitSlotNames(12);
    CAssociateDatabase dlg;
    const QString told = QStringLiteral("An import of car ended part way: its subnet databases (car_HS.mdb) are of "
                                        "that import, the others beside them (car_LS.mdb, car_MS.mdb) of an import "
                                        "before it. This database, %1, is of %2.");
    const struct {
        const char *name;
        int row;
        QString message; // empty: none
    } cases[] = {
        {"car_HS.mdb", 4, told.arg(QStringLiteral("car_HS.mdb"), QStringLiteral("that import"))},
        {"car_MS.mdb", 7, told.arg(QStringLiteral("car_MS.mdb"), QStringLiteral("the import before it"))},
        {"bus_LS.mdb", 2, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        Messages().Clear();
        m_files.ClearAnswers();
        m_files.Answer(path);
        dlg.OnBrowse(c.row);
        EXPECT_EQ(Messages().Texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // Taken as it is: bound to the row's slot, the file and the note unchanged.
        EXPECT_EQ(CDbMgr::GetInstance()->m_astrDbFileNames[c.row - 1], path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        file.close();
        QFile kept(note);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), noteBytes);
    }

    // The next import writes every subnet anew and removes the note: attaching one of them tells nothing more.
    for (const auto &c : cases) {
        CDbMgr::GetInstance()->DeleteRecordsets(c.row - 1);
        CDbMgr::GetInstance()->m_astrDbFileNames[c.row - 1].clear();
    }
    import();
    EXPECT_FALSE(QFile::exists(note));
    Messages().Clear();
    m_files.ClearAnswers();
    m_files.Answer(Path(QStringLiteral("car_LS.mdb")));
    dlg.OnBrowse(5);
    EXPECT_EQ(Messages().Count(), 0) << qPrintable(Messages().Texts().join(QLatin1Char('\n')));
    EXPECT_EQ(CDbMgr::GetInstance()->m_astrDbFileNames[4], Path(QStringLiteral("car_LS.mdb")));
}

} // namespace
