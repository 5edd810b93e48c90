// Database > Import Database > From Vector Database File (TXT) from the first dialog to the last message, with
// scripted file choices, Import Options, wizard and answers: the refusals (after both dialogs), the access check of
// the target, the parse pass, the three ends of Import Options, the wizard's two ends, the result message and the
// offer of the error log; the report is written end to end into a real database.
#include "app/TavorlinApp.h"
#include "database/import/ImportModel.h"
#include "app/ImportProgress.h"
#include "database/import/VectorTxtImporter.h"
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

#include <unistd.h>

using import_test::QueryRows;
using platform::ResString;
using testing_support::Messages;
using testing_support::ScriptedFileChooser;
using testing_support::ScriptedImportDialogs;
using Options = ScriptedImportDialogs::Options;

namespace {

using Rows = std::vector<QStringList>;

// Two frames with one Intel signal each. Door comes first although its identifier 421 (hex 1A5) is
// above Engine's 256 (hex 100), so report order and identifier order can be told apart in the
// checks.
const char kReport[] = R"(Database report

   2 Messages

Door
Standard Id: 421
Byte count: 8
1 Signals
   DoorOpen (Standard signal)
   open flag
   Start bit: 0 Bit count: 1 Format: INTEL unsigned
   Factor: 1 Offset: 0 Units: Minimum: 0 Maximum: 1
   Values::
   0 = closed
   1 = open
Engine
Standard Id: 256
Byte count: 2
1 Signals
   Speed (Standard signal)
   speed
   Start bit: 0 Bit count: 16 Format: INTEL unsigned
   Factor: 0.5 Offset: 0 Units: rpm Minimum: 0 Maximum: 8000
   Values::
Environment variables
)";

// Drives the whole command through scripted answers: the source, the target, Import Options and,
// after Yes, the wizard. A full import counts two passes, the parse and the write; one pass means
// that it stopped after the parse, none that it was refused before it.
class ImportVectorTxtCommandTest : public testing_support::ImportCommandFixture<> {
protected:
    void SetUp() override
    {
        ImportCommandFixture::SetUp();
        // Differs from the 5000 that a write without the wizard stores, so a rate of 250 in the
        // database can only come from the wizard.
        m_dialogs.m_nWizardRepetitionRate = 250;
    }

    // One run of the command with a report and a target in a folder of their own.
    QString RunWithReport(const QString &folder, const QByteArray &report = kReport)
    {
        // A folder for each run keeps the car.mdb of one run from being the existing target of
        // another. The check below is an EXPECT because a fatal gtest assertion cannot be used in
        // a function that returns a value.
        const QString dir = Path(folder);
        EXPECT_TRUE(QDir().mkpath(dir));
        // Answers are used up in the order they are queued, so the source has to come before the
        // target.
        m_files.Answer(Write(folder + QStringLiteral("/car.txt"), report));
        m_files.Answer(dir + QStringLiteral("/car.mdb"));
        TheApp().OnImportVectorTxt();
        // The path is returned whether or not the command wrote a database there; the caller
        // checks for the file.
        return dir + QStringLiteral("/car.mdb");
    }
};

TEST_F(ImportVectorTxtCommandTest, TheDialogsAskForAReportAndADatabaseNamedAfterIt)
{
    const QString source = Write(QStringLiteral("car.txt"), kReport);
    COzmGlobalsMgr::GetInstance()->m_strDefaultFolder = m_dir.path();
    TheApp().m_bCancelRequested = 1;
    // Looks at the flag while the command is still running: the request for the source is skipped,
    // and by the request for the target the old cancel must be gone.
    m_files.onRequest = [](const FileRequest &r) {
        if (!r.bOpen) {
            EXPECT_EQ(TheApp().m_bCancelRequested.load(), 0u);
        }
    };
    m_files.Answer(source);
    m_files.Cancel();
    TheApp().OnImportVectorTxt();
    ASSERT_EQ(m_files.Asked(), 2);
    const FileRequest open = m_files.Requests()[0];
    EXPECT_TRUE(open.bOpen);
    EXPECT_EQ(open.strTitle, QStringLiteral("Select Vector Database File To Convert"));
    EXPECT_EQ(open.strFilter, QStringLiteral("Vector Database Files (*.txt)|*.txt||"));
    EXPECT_EQ(open.strDefaultExtension, QStringLiteral("txt"));
    EXPECT_EQ(open.strFileName, QStringLiteral("*.txt"));
    EXPECT_EQ(open.strStartFolder, m_dir.path());
    EXPECT_NE(open.nFlags & OFN_FILEMUSTEXIST, 0u);
    const FileRequest save = m_files.Requests()[1];
    EXPECT_FALSE(save.bOpen);
    EXPECT_EQ(save.strTitle, QStringLiteral("Enter Tavorlin Database Name To Save As"));
    EXPECT_EQ(save.strFilter, QStringLiteral("Tavorlin Database Files (*.mdb)|*.mdb||"));
    EXPECT_EQ(save.strDefaultExtension, QStringLiteral("mdb"));
    // The proposed name is the source's own with the extension exchanged: car.txt gives car.mdb.
    EXPECT_EQ(save.strFileName, QStringLiteral("car.mdb"));
    EXPECT_EQ(save.strStartFolder, m_dir.path());
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(m_dialogs.m_nPasses, 0);
}

TEST_F(ImportVectorTxtCommandTest, RefusalsComeAfterBothDialogsAndLeaveNoFile)
{
    struct Case {
        const char *what;
        const char *sourceName; // "": source cancelled
        QByteArray content;
        const char *targetName; // nullptr: not reached; "": Cancel
        unsigned message;
    };
    // Even a source of the wrong kind or an empty one is refused only once the target has been
    // given, so those rows carry a target and expect two dialogs. Only a cancelled source ends
    // after one.
    const Case cases[] = {
        {"source cancelled", "", kReport, nullptr, 0},
        {"target cancelled", "car.txt", kReport, "", 0},
        {"source not a text report", "car.dbc", kReport, "car.mdb", 63309},
        {"the database created last, in other case", "car.txt", kReport, "LAST.MDB", 63657},
        {"the default database", "car.txt", kReport, "DEFAULT.MDB", 63313},
        {"the embedded-identifier database", "car.txt", kReport, "Embid.mdb", 63286},
        {"target not MDB", "car.txt", kReport, "car.db", 63308},
        {"an empty report, only after both dialogs", "car.txt", QByteArray(), "car.mdb", 63314},
    };
    // No such file is created here; the refusal of LAST.MDB rests on the stored path alone,
    // compared without regard to case.
    TheApp().m_strLastDatabasePath = Path(QStringLiteral("last.mdb"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Messages().Clear();
        m_files.ClearRequests();
        m_files.ClearAnswers();
        const QString name = QString::fromLatin1(c.sourceName);
        // An empty string stands for Cancel in the scripted chooser.
        m_files.Answer(name.isEmpty() ? QString() : Write(name, c.content));
        if (c.targetName != nullptr)
            m_files.Answer(*c.targetName == 0 ? QString() : Path(QString::fromLatin1(c.targetName)));
        TheApp().OnImportVectorTxt();
        EXPECT_EQ(m_files.Asked(), c.targetName == nullptr ? 1 : 2);
        // An answer left over would mean that a dialog was not reached.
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

TEST_F(ImportVectorTxtCommandTest, ATemplateNameTheUefCommandRefusesIsWritten)
{
    m_files.Answer(Write(QStringLiteral("car.txt"), kReport));
    m_files.Answer(Path(QStringLiteral("vxembid_int.mdb")));
    TheApp().OnImportVectorTxt();
    // The UEF command refuses this same name with message 63286, so the list of forbidden targets
    // belongs to each command and is not shared.
    EXPECT_EQ(m_dialogs.m_nPasses, 2);
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("vxembid_int.mdb"))));
}

TEST_F(ImportVectorTxtCommandTest, NoWritesTheReportAsParsedAndSaysWhere)
{
    // Left by an earlier DBC or UEF import: the parse of the report sets both for its own kind.
    COzmGlobalsMgr::GetInstance()->m_bVectorImportIsDbc = 1;
    COzmGlobalsMgr::GetInstance()->m_bFormatOnlyOptions = 1;
    m_dialogs.m_options = Options::No;
    const QString target = RunWithReport(QStringLiteral("no"));
    // One pass parses and the other writes; No goes straight from the first to the second without
    // the wizard.
    EXPECT_EQ(m_dialogs.m_nPasses, 2);
    EXPECT_EQ(m_dialogs.m_nWizards, 0);
    EXPECT_EQ(m_dialogs.m_bImportIsDbcSeen, 0u);
    EXPECT_FALSE(m_dialogs.m_bFormatOnlySeen);
    EXPECT_EQ(TheApp().m_strImportSource, Path(QStringLiteral("no/car.txt")));
    EXPECT_EQ(TheApp().m_strImportTarget, target);
    // The folder of the import becomes the present path, without the file name.
    EXPECT_EQ(TheApp().m_strPresentPath, Path(QStringLiteral("no")));
    EXPECT_EQ(Messages().Texts(), (QStringList{QStringLiteral("Tavorlin Database Files ") + target +
                                               QStringLiteral("\n generated successfully")}));
    ASSERT_TRUE(QFile::exists(target));
    // Stored names carry the identifier in hex: 421 is 1 * 256 + 10 * 16 + 5, hence Door_1A5. The
    // report gives no repetition rate, and both frames get 5000.
    EXPECT_EQ(QueryRows(target, "SELECT MsgId, MsgName, RepetationRate, DataCount FROM CommandId ORDER BY MsgId"),
              (Rows{{"256", "Engine_100", "5000", "2"}, {"421", "Door_1A5", "5000", "8"}}));
    // A signal's name is extended by its frame's hex identifier and a two-digit number, as in
    // Speed_100_01.
    EXPECT_EQ(QueryRows(target, "SELECT ParameterName, LengthInBits FROM Parameters ORDER BY ParameterName"),
              (Rows{{"DoorOpen_1A5_01", "1"}, {"Speed_100_01", "16"}}));
    // The importer belongs to the application and outlives the command, so its frame list has to
    // be released at the end and not left for the next import.
    EXPECT_EQ(TheApp().VectorTxtImporter().pFrameHead, nullptr);
}

TEST_F(ImportVectorTxtCommandTest, YesRunsTheWizardWhoseEndDecides)
{
    m_dialogs.m_options = Options::Yes;
    m_dialogs.m_bWizardFinishes = true;
    const QString written = RunWithReport(QStringLiteral("finish"));
    EXPECT_EQ(m_dialogs.m_nWizards, 1);
    // The wizard sees the frames in report order, not sorted by identifier as in the query below.
    EXPECT_EQ(m_dialogs.m_wizardFrames, (QStringList{"Door", "Engine"}));
    EXPECT_EQ(m_dialogs.m_nPasses, 2);
    // The wording after the wizard differs from the one after No: no line break before
    // "generated", but a full stop and a line break at the end.
    EXPECT_EQ(Messages().Texts(), (QStringList{QStringLiteral("Tavorlin Database Files ") + written +
                                               QStringLiteral(" generated successfully.\n")}));
    // The scripted wizard's 250 arrives at Door, while Engine keeps 5000: a change to one frame
    // does not spread to the others.
    EXPECT_EQ(QueryRows(written, "SELECT MsgName, RepetationRate FROM CommandId ORDER BY MsgId"),
              (Rows{{"Engine_100", "5000"}, {"Door_1A5", "250"}}));

    Messages().Clear();
    // Only the pass counter is reset. The wizard counter runs on, which is why 2 is expected after
    // this second run.
    m_dialogs.m_nPasses = 0;
    m_dialogs.m_bWizardFinishes = false;
    const QString terminated = RunWithReport(QStringLiteral("terminate"));
    EXPECT_EQ(m_dialogs.m_nWizards, 2);
    // Ending the wizard leaves just the parse pass; the write never starts.
    EXPECT_EQ(m_dialogs.m_nPasses, 1);
    // The import the user ended says that nothing was imported.
    EXPECT_EQ(Messages().Texts(),
              QStringList{QStringLiteral("The import was ended: nothing was imported, and ") + terminated +
                           QStringLiteral(" is as it was.")});
    EXPECT_FALSE(QFile::exists(terminated));
}

TEST_F(ImportVectorTxtCommandTest, ClosedImportOptionsWriteNothingAndKeepNoModel)
{
    m_dialogs.m_options = Options::Close;
    const QString target = RunWithReport(QStringLiteral("closed"));
    EXPECT_EQ(m_dialogs.m_nOptions, 1);
    EXPECT_EQ(m_dialogs.m_nPasses, 1);
    EXPECT_EQ(m_dialogs.m_nWizards, 0);
    // Closing Import Options is silent, unlike ending the wizard, which reports that nothing was
    // imported.
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_FALSE(QFile::exists(target));
    // The parse had already built the frame list, so this way out has to release it as well.
    EXPECT_EQ(TheApp().VectorTxtImporter().pFrameHead, nullptr);
}

TEST_F(ImportVectorTxtCommandTest, AFailedParseAsksNothingMore)
{
    // The text is not empty, so it passes the check before the parse and fails only inside it.
    // That is why one pass is counted but Import Options is never shown.
    RunWithReport(QStringLiteral("bad"), "no frame list here\n");
    EXPECT_EQ(m_dialogs.m_nPasses, 1);
    EXPECT_EQ(m_dialogs.m_nOptions, 0);
    EXPECT_EQ(Messages().Ids(), (QList<unsigned>{63236})); // the parser's own word
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("bad/car.mdb"))));
}

TEST_F(ImportVectorTxtCommandTest, AReadOnlyTargetIsReplacedAndKeepsItsMode)
{
    const QString dir = Path(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString target = dir + QStringLiteral("/car.mdb");
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // Write permission is taken away only after the old content is in place.
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    m_files.Answer(Write(QStringLiteral("ro/car.txt"), kReport));
    m_files.Answer(target);
    // The mask 0x7077 keeps the owner, group and other digits and drops the third one, which tells
    // what the current user may do. What remains must be the owner's read permission alone.
    TheApp().OnImportVectorTxt();
    // The super-user may write it: it is replaced and keeps its mode, nothing makes it writable.
    EXPECT_EQ(QFileInfo(target).permissions() & QFileDevice::Permissions(0x7077), QFileDevice::ReadOwner);
    EXPECT_EQ(m_dialogs.m_nPasses, 2);
    // Two frames can be read only from a real database, so the text "old" is really gone.
    EXPECT_EQ(QueryRows(target, "SELECT count(*) FROM CommandId"), (Rows{{"2"}}));
}

TEST_F(ImportVectorTxtCommandTest, ATargetThatRefusesWritingEndsTheCommand)
{
    // A file of another user that this one may not write; as the super-user the command runs as "nobody".
    const QString dir = Path(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString target = dir + QStringLiteral("/car.mdb");
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // The source has to be written before the change of user, since the folder then grants others
    // reading and entering but no writing.
    m_files.Answer(Write(QStringLiteral("locked/car.txt"), kReport));
    m_files.Answer(geteuid() == 0 ? target : QStringLiteral("/etc/passwd"));
    const QString refused = geteuid() == 0 ? QStringLiteral("car.mdb") : QStringLiteral("passwd");
    // Remembered before the switch: afterwards geteuid() gives 65534, and asking again would skip
    // the return to the super-user.
    const bool root = geteuid() == 0;
    if (root) {
        // The folder stays open to the other user; the file keeps its owner's write permission only.
        ASSERT_TRUE(QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                            QFileDevice::ExeOwner | QFileDevice::ExeOther |
                                                            QFileDevice::ReadOther));
        ASSERT_TRUE(QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner | QFileDevice::ExeOther |
                                                   QFileDevice::ReadOther));
        ASSERT_EQ(seteuid(65534), 0);
    }
    TheApp().OnImportVectorTxt();
    if (root) {
        // The rights come back before any check, so the checks and the cleanup of the folder run
        // as the user who made the files.
        ASSERT_EQ(seteuid(0), 0);
    }
    // The message names only the file, without its folder.
    EXPECT_EQ(Messages().Texts(),
              (QStringList{QStringLiteral("File ") + refused +
                           QStringLiteral(" authentication failed. Please check user privileges. ")}));
    EXPECT_EQ(m_dialogs.m_nPasses, 0);
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The old bytes are still there, so the access check does not truncate the file while trying
    // whether it can be written.
    EXPECT_EQ(old.readAll(), QByteArray("old"));
}

// A target the system cannot reach (a folder on the way is not there, a file named as a folder) is told with the
// system's reason before anything is parsed; nothing is made.
TEST_F(ImportVectorTxtCommandTest, ATargetTheSystemCannotReachIsToldWithItsReason)
{
    // A regular file that the second case uses as if it were a folder, which gives another system
    // error than a missing folder does.
    const QString plain = Write(QStringLiteral("plain.txt"), kReport);
    struct Case {
        QString target;
        const char *reason;
    };
    const Case cases[] = {
        {Path(QStringLiteral("no/such/folder/car.mdb")), "No such file or directory"},
        {plain + QStringLiteral("/car.mdb"), "Not a directory"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        Messages().Clear();
        m_dialogs.m_nPasses = 0;
        m_files.Answer(Write(QStringLiteral("car.txt"), kReport));
        m_files.Answer(c.target);
        TheApp().OnImportVectorTxt();
        EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("The file %1 could not be opened. %2")
                                                      .arg(c.target, QString::fromLatin1(c.reason))});
        EXPECT_EQ(m_dialogs.m_nPasses, 0);
    }
    // The missing folders must not be created on the way to the error either.
    EXPECT_FALSE(QDir(Path(QStringLiteral("no"))).exists());
}

TEST_F(ImportVectorTxtCommandTest, TheErrorLogIsOfferedAfterEitherWrite)
{
    struct Case {
        const char *what;
        Options options;
        int answer;
        bool opened;
    };
    // An answer of 0 marks the case where no question is expected; it also leaves the log path
    // empty further down.
    const Case cases[] = {
        {"No, then Yes opens the log", Options::No, platform::AnswerYes, true},
        {"wizard, then No leaves it", Options::Yes, platform::AnswerNo, false},
        {"enabled without a path: not offered", Options::No, 0, false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Messages().Clear();
        m_dialogs.m_opened.clear();
        m_dialogs.m_options = c.options;
        m_dialogs.m_bLog = true;
        const QString folder = QStringLiteral("log") + QString::number(++n);
        m_dialogs.m_strLogPath = c.answer != 0 ? Path(folder + QStringLiteral("/import.txt")) : QString();
        // The first answer is for the result message; the one for the log question follows it and
        // is queued only when the question is expected.
        Messages().QueueAnswer(platform::AnswerOk);
        if (c.answer != 0)
            Messages().QueueAnswer(c.answer);
        RunWithReport(folder);
        // Fatal on purpose, because last() below needs a list that is not empty.
        ASSERT_EQ(Messages().Count(), c.answer != 0 ? 2 : 1);
        if (c.answer != 0) {
            EXPECT_EQ(Messages().Texts().last(), QStringLiteral("Do you wish to see the error log?"));
        }
        // The log opens only after Yes, and with exactly the path given in Import Options.
        EXPECT_EQ(m_dialogs.m_opened, c.opened ? QStringList{m_dialogs.m_strLogPath} : QStringList());
    }
}

} // namespace
