// Database > Import Database > From LIN Definition File (LDF) from the first dialog to the last question, with
// scripted file choices, dialogs and answers: the refusals before any pass, the proposed name, the parse and
// generate passes, the LDF Error Log and its offer, a terminated parse, and what other imports left behind.
#include "app/TavorlinApp.h"
#include "database/import/ImportModel.h"
#include "database/import/LdfImportParser.h"
#include "framework/OzmGlobalsMgr.h"
#include "lin/LdfParser.h"
#include "platform/ResString.h"

#include "ImportCommandFixture.h"
#include "ScriptedFileChooser.h"
#include "ScriptedImportDialogs.h"
#include "TestMain.h"
#include "import/ImportDbReader.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using import_test::QueryRows;
using platform::ResString;
using testing_support::Messages;

namespace {

using Rows = std::vector<QStringList>;

// Compared with the recorded messages as a whole string, so a change of one character in the
// command's question fails the log tests.
const QString kLogQuestion = QStringLiteral("Do you wish to see the error log?");

// A file that cannot be opened adds a failure and yields empty bytes, and the test goes on:
// gtest's ASSERT macros return without a value and so cannot be used in a function that returns
// one.
QByteArray DataFile(const char *name)
{
    // The directory macro must expand to a string literal, because the compiler joins it to the
    // "/ldf/" beside it.
    QFile file(QStringLiteral(TAVORLIN_TESTDATA_DIR "/ldf/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Every table of a database with its rows, in the order they were written.
std::map<QString, Rows> AllRows(const QString &path)
{
    // A table without rows still gets its key here, so comparing two of these maps tells a missing
    // table from an empty one. Ordering by rowid makes a different order of writing count as a
    // difference too.
    std::map<QString, Rows> tables;
    for (const QStringList &t :
         QueryRows(path, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name")))
        tables[t[0]] = QueryRows(path, QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(t[0]));
    return tables;
}

// Each test scripts the answers first and then runs the whole command in one call. What the
// command did is read afterwards from the recorded file requests, the counters of the scripted
// dialogs, the message list and the files in the temporary folder.
class ImportLdfCommandTest : public testing_support::ImportCommandFixture<> {
protected:
    void TearDown() override
    {
        // The application object and the channel's parser outlive a test. Left as they were, an
        // "open" database path or loaded frames would reach the next test.
        TheApp().m_strLastDatabasePath.clear();
        LdfParserOfChannel(0).Clear();
        ImportCommandFixture::TearDown();
    }
    // Runs the command with a source and a target (an empty target: Cancel at the save dialog).
    void Import(const QString &source, const QString &target)
    {
        // Answers are taken in the order the dialogs ask: the source first, then the target. A
        // command that ends at the source dialog leaves the second answer in the queue.
        m_files.Answer(source);
        m_files.Answer(target);
        TheApp().OnImportLdfFile();
    }
};

TEST_F(ImportLdfCommandTest, TheDialogsAskForAnLdfAndProposeItsNameWithTheVersion)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("in")));
    const QString source = Write(QStringLiteral("in/ldfparser__lin22.ldf"), DataFile("ldfparser__lin22.ldf"));
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // The default folder differs from the source's folder "in", so the start folders checked below
    // show which of the two the dialogs take.
    store->m_strDefaultFolder = m_dir.path();
    // An error log another import asked for is not this one's.
    store->m_bErrorLogEnabled = 1;
    // The flag and the path are both set so that the checks after the import can see each of them
    // being reset.
    store->m_strErrorLogPath = Path(QStringLiteral("other.log"));
    TheApp().m_bCancelRequested = 1;
    QString folderAtSave;
    // Runs at each file dialog, in the second import below as well. It holds a reference to a
    // local of this test, so no dialog may ask after the test body ends.
    m_files.onRequest = [&folderAtSave](const FileRequest &r) {
        if (!r.bOpen)
            folderAtSave = TheApp().m_strPresentPath;
        // A cancel left by an earlier import is forgotten before the source is chosen.
        EXPECT_EQ(TheApp().m_bCancelRequested.load(), 0u);
    };
    // The empty target cancels at the save dialog. Both dialogs are then on record, while no pass
    // may have run.
    Import(source, QString());
    ASSERT_EQ(m_files.Asked(), 2);
    const FileRequest open = m_files.Requests()[0];
    EXPECT_TRUE(open.bOpen);
    EXPECT_EQ(open.strTitle, QStringLiteral("Select LIN Definition File To Convert"));
    EXPECT_EQ(open.strFilter, QStringLiteral("LIN Definition File Name (*.ldf)|*.LDF||"));
    EXPECT_EQ(open.strDefaultExtension, QStringLiteral("ldf"));
    EXPECT_EQ(open.strFileName, QStringLiteral("*.ldf"));
    EXPECT_EQ(open.strStartFolder, m_dir.path());
    EXPECT_NE(open.nFlags & OFN_FILEMUSTEXIST, 0u);
    EXPECT_NE(open.nFlags & OFN_NOVALIDATE, 0u);
    EXPECT_NE(open.nFlags & OFN_HIDEREADONLY, 0u);
    const FileRequest save = m_files.Requests()[1];
    EXPECT_FALSE(save.bOpen);
    EXPECT_EQ(save.strTitle, QStringLiteral("Enter Tavorlin Database Name To Save As"));
    EXPECT_EQ(save.strFilter, QStringLiteral(" Tavorlin Database Files.  (*.mdb)|*.mdb||"));
    EXPECT_EQ(save.strDefaultExtension, QStringLiteral("mdb"));
    // The title "ldfparser__lin22" is followed by an underscore and version 2.2 with its dot
    // replaced, which gives "ldfparser__lin22" + "_2_2" + ".mdb".
    EXPECT_EQ(save.strFileName, QStringLiteral("ldfparser__lin22_2_2.mdb"));
    EXPECT_EQ(save.strStartFolder, m_dir.path());
    // The save dialog must accept a name that does not exist yet, unlike the open dialog above.
    EXPECT_EQ(save.nFlags & OFN_FILEMUSTEXIST, 0u);
    // The working folder follows the source, then the target.
    EXPECT_EQ(QDir(folderAtSave), QDir(m_dir.filePath(QStringLiteral("in"))));
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(m_dialogs.m_nPasses, 0);
    // The reset is expected even though the command ended at a cancelled dialog: it does not
    // depend on a pass being run.
    EXPECT_EQ(store->m_bErrorLogEnabled, 0u);
    EXPECT_TRUE(store->m_strErrorLogPath.isEmpty());

    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("out")));
    m_files.ClearRequests();
    // A target that does not end in ".mdb" is refused, as the table of refusals below shows. The
    // working folder and the stored source and target have nevertheless been set by then, so this
    // checks them without a pass.
    Import(source, Path(QStringLiteral("out/lin.dat")));
    EXPECT_EQ(QDir(TheApp().m_strPresentPath), QDir(m_dir.filePath(QStringLiteral("out"))));
    EXPECT_EQ(TheApp().m_strImportSource, source);
    EXPECT_EQ(TheApp().m_strImportTarget, Path(QStringLiteral("out/lin.dat")));
}

TEST_F(ImportLdfCommandTest, TheProposedNameTakesTheTitleAndTheVersionWithUnderscores)
{
    // The dot in the folder "/a.b" must not cut the title, which stays "body"; only the dot of
    // "2.1" becomes an underscore.
    EXPECT_EQ(LdfProposedDatabaseName(QStringLiteral("/a.b/body.ldf"), QStringLiteral("2.1")),
              QStringLiteral("body_2_1.mdb"));
    // Only the last suffix is dropped, so the title keeps its own dot as "car.v2". In the version
    // "J2602_1_1.0" the one dot changes, giving "J2602_1_1_0".
    EXPECT_EQ(LdfProposedDatabaseName(QStringLiteral("/x/car.v2.ldf"), QStringLiteral("J2602_1_1.0")),
              QStringLiteral("car.v2_J2602_1_1_0.mdb"));
    // The check leaves what the LIN reader keeps of the last parse as it was.
    g_LdfErrorDescriptions = QStringList{QStringLiteral("kept")};
    g_LdfErrorTypes = QStringList{QStringLiteral("Warning")};
    g_bLdfWarnings = 1;
    g_bLdfErrors = 0;
    g_bLdfJ2602 = 0;
    // The globals now hold marker values. A version check that cleared or refilled any of them
    // would show in the comparisons below. 2.0 has an exact float form, so comparing it with == is
    // sound.
    g_fLdfProtocolVersion = 2.0f;
    // The added line opens a section that is never closed. The version must still be found, and
    // nothing about the broken end may reach the global error lists.
    const QString j2602 = Write(QStringLiteral("j.ldf"), DataFile("ldfparser__j2602_1.ldf") + "\nbroken {\n");
    EXPECT_EQ(LdfFileProtocolVersion(j2602), QStringLiteral("J2602_1_1.0"));
    EXPECT_EQ(g_LdfErrorDescriptions, QStringList{QStringLiteral("kept")});
    EXPECT_EQ(g_LdfErrorTypes, QStringList{QStringLiteral("Warning")});
    EXPECT_EQ(g_bLdfWarnings, 1);
    EXPECT_EQ(g_bLdfErrors, 0);
    EXPECT_EQ(g_bLdfJ2602, 0);
    EXPECT_EQ(g_fLdfProtocolVersion, 2.0f);
    // Protocol and language version differ here, which shows that the protocol version is the one
    // returned, and that "9.9" comes back as written.
    const QString odd = Write(QStringLiteral("odd.ldf"), "LIN_description_file;\nLIN_protocol_version = \"9.9\";\n"
                                                         "LIN_language_version = \"2.1\";\nLIN_speed = 19.2 kbps;\n");
    EXPECT_EQ(LdfFileProtocolVersion(odd), QStringLiteral("9.9"));
    EXPECT_EQ(g_LdfErrorDescriptions, QStringList{QStringLiteral("kept")});
    EXPECT_EQ(g_bLdfWarnings, 1);
    EXPECT_EQ(g_fLdfProtocolVersion, 2.0f);
    // The markers are global and this class's TearDown does not reset them. The checks above are
    // EXPECTs, which carry on after a failure, so these lines are still reached.
    g_LdfErrorDescriptions.clear();
    g_LdfErrorTypes.clear();
    g_bLdfWarnings = 0;
    EXPECT_EQ(LdfFileProtocolVersion(Path(QStringLiteral("missing.ldf"))), QString());
}

TEST_F(ImportLdfCommandTest, RefusalsEndTheCommandBeforeAnyPassAndLeaveNoFile)
{
    // One run of the command for each row. The target column also tells how many dialogs must
    // appear: one for nullptr, otherwise two.
    struct Case {
        const char *what;
        const char *sourceName;
        QByteArray content;
        const char *targetName; // nullptr: the target dialog is not reached; "": Cancel
        unsigned message;       // 0: none
    };
    const QByteArray lin22 = DataFile("ldfparser__lin22.ldf");
    const QString templateName = COzmGlobalsMgr::GetInstance()->m_astrEmbIdDbNames[1];
    // The table below keeps bare pointers into these two byte arrays, so they must be named
    // variables that live as long as the table and are not changed after it is built.
    const QByteArray upperTemplate = templateName.toUpper().toLatin1();
    const QByteArray lowerTemplate = ("sub/" + templateName.toLower()).toLatin1();
    // Each row but "empty source" uses content that parses, so its refusal can come only from the
    // name or the cancel. The "OPEN.MDB" row needs no such file on disk: the folder is checked to
    // hold no database, so the match is made on the path, without regard to case.
    const Case cases[] = {
        {"source cancelled", "", lin22, nullptr, 0},
        {"source not LDF", "lin22.txt", lin22, nullptr, 64144},
        {"empty source", "empty.ldf", QByteArray(), nullptr, 64145},
        {"target cancelled", "lin22.ldf", lin22, "", 0},
        {"the open database, in other case", "lin22.ldf", lin22, "OPEN.MDB", 63657},
        {"a template name in capitals", "lin22.ldf", lin22, upperTemplate.constData(), 63286},
        {"a template name in another folder", "lin22.ldf", lin22, lowerTemplate.constData(), 63286},
        {"target not MDB", "lin22.ldf", lin22, "lin22.dat", 63308},
    };
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("sub")));
    TheApp().m_strLastDatabasePath = Path(QStringLiteral("open.mdb"));
    // Started empty, so that the check after the loop can tell whether any of the cases read
    // something into this parser.
    LdfParserOfChannel(0).Clear();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Messages().Clear();
        m_files.ClearRequests();
        // An answer left by a case that stopped too early would otherwise be taken as the next
        // case's source.
        m_files.ClearAnswers();
        // A log is chosen in each case, so a refusal that came too late would show up as
        // "refused.log" in the folder.
        m_dialogs.m_bLog = true;
        m_dialogs.m_strLogPath = Path(QStringLiteral("refused.log"));
        const QString name = QString::fromLatin1(c.sourceName);
        m_files.Answer(name.isEmpty() ? QString() : Write(name, c.content));
        // A null pointer queues nothing, and an empty string queues an empty path, which stands
        // for Cancel. With the count of requests and the check for no answers left, this proves
        // that exactly the expected dialogs appeared.
        if (c.targetName != nullptr)
            m_files.Answer(*c.targetName == 0 ? QString() : Path(QString::fromLatin1(c.targetName)));
        TheApp().OnImportLdfFile();
        EXPECT_EQ(m_files.Asked(), c.targetName == nullptr ? 1 : 2);
        EXPECT_EQ(m_files.AnswersLeft(), 0);
        if (c.message == 0)
            EXPECT_EQ(Messages().Count(), 0);
        else
            EXPECT_EQ(Messages().Texts(), QStringList{ResString(c.message)});
        EXPECT_EQ(m_dialogs.m_nPasses, 0);
        EXPECT_EQ(m_dialogs.m_nLdfErrorLogs, 0);
        EXPECT_TRUE(Databases().isEmpty()) << Databases().join(',').toStdString();
        // The template case in another folder points into "sub", which the check for databases
        // alone might not cover, so that folder must be empty too.
        EXPECT_TRUE(QDir(m_dir.filePath(QStringLiteral("sub"))).isEmpty());
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("refused.log"))));
        EXPECT_TRUE(g_LdfImportParser.frames.isEmpty());
    }
    // The version check of the ".txt" file read nothing into channel 1's parser.
    EXPECT_TRUE(LdfParserOfChannel(0).header.protocolVersion.isEmpty());
}

TEST_F(ImportLdfCommandTest, Lin22BecomesTheDatabaseTheGeneratorMakesWithoutImportOptions)
{
    const QString source = Write(QStringLiteral("ldfparser__lin22.ldf"), DataFile("ldfparser__lin22.ldf"));
    // Channel 1's LIN emulation has another file loaded; the import leaves it alone.
    LDFParser &channel1 = LdfParserOfChannel(0);
    ASSERT_TRUE(channel1.ParseQuietly(Write(QStringLiteral("lin13.ldf"), DataFile("ldfparser__lin13.ldf"))));
    // The header is copied because channel1 is a reference: compared with itself after the import,
    // it would match whatever had happened.
    const LdfHeader before = channel1.header;
    const qsizetype framesBefore = channel1.frames.size();
    // The loaded file must differ from the one imported. With the same version in both, an import
    // that overwrote the channel's parser could pass the comparisons below.
    ASSERT_NE(before.protocolVersion, QStringLiteral("2.2"));
    // A format another import chose is no concern of the LDF import: its database is the generator's.
    g_strDbByteOrder = QStringLiteral("Motorola");

    Import(source, Path(QStringLiteral("lin22.mdb")));
    // One pass parses and one generates. A file that fails to parse stops after the first.
    EXPECT_EQ(m_dialogs.m_nPasses, 2);
    EXPECT_EQ(m_dialogs.m_nOptions, 0);
    EXPECT_EQ(m_dialogs.m_nLdfErrorLogs, 1);
    EXPECT_EQ(Messages().Texts(), QStringList{ResString(63828)});
    EXPECT_EQ(channel1.header.protocolVersion, before.protocolVersion);
    EXPECT_EQ(channel1.header.languageVersion, before.languageVersion);
    EXPECT_EQ(channel1.header.speed, before.speed);
    EXPECT_EQ(channel1.frames.size(), framesBefore);
    EXPECT_TRUE(m_dialogs.m_opened.isEmpty());

    // The same rows the generator writes for the file.
    LDFParser direct;
    ASSERT_TRUE(direct.Parse(source));
    ASSERT_EQ(direct.GenerateDatabase(Path(QStringLiteral("direct.mdb")), nullptr), 1);
    const auto imported = AllRows(Path(QStringLiteral("lin22.mdb")));
    // Table contents are compared, not the bytes of the two database files, so differences in how
    // the file is laid out do not matter.
    EXPECT_EQ(imported, AllRows(Path(QStringLiteral("direct.mdb"))));
    const Rows frames = QueryRows(Path(QStringLiteral("lin22.mdb")), QStringLiteral("SELECT MsgName FROM CommandId"));
    EXPECT_EQ(int(frames.size()), int(direct.frames.size()));
    // Each row is a list of one column, so the name is searched for as a list of one string. This
    // guards against two databases that agree only because both lack the frame.
    EXPECT_NE(std::find(frames.begin(), frames.end(), QStringList{QStringLiteral("CEM_Frm1")}), frames.end());
}

TEST_F(ImportLdfCommandTest, AFailedParseGeneratesNothingAndOffersTheLogItWrote)
{
    // "asked" says whether the question about the log must appear, "opened" whether the log must
    // then be opened.
    struct Case {
        const char *what;
        bool log;
        int answer;
        bool asked, opened;
    };
    const Case cases[] = {
        {"log chosen, Yes opens it", true, platform::AnswerYes, true, true},
        {"log chosen, No", true, platform::AnswerNo, true, false},
        {"no log", false, platform::AnswerYes, false, false},
    };
    const QString source = Write(QStringLiteral("logic_error.ldf"), DataFile("ldfparser__logic_error.ldf"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Messages().Clear();
        m_dialogs.m_opened.clear();
        // The counters add up over imports, so each case starts again from zero.
        m_dialogs.m_nPasses = 0;
        const QString log = Path(QStringLiteral("chosen/parse.log"));
        QDir(m_dir.path()).mkpath(QStringLiteral("chosen"));
        // Without this the log of the second case would still be there in the third, which expects
        // none.
        QFile::remove(log);
        m_dialogs.m_bLog = c.log;
        m_dialogs.m_strLogPath = log;
        Messages().SetFallback(c.answer);
        Import(source, Path(QStringLiteral("logic.mdb")));
        EXPECT_EQ(m_dialogs.m_nPasses, 1);
        EXPECT_EQ(m_dialogs.m_nOptions, 0);
        EXPECT_TRUE(Databases().isEmpty());
        // The question is the only message expected after a failed parse; without a log the
        // command ends with none.
        EXPECT_EQ(Messages().Texts(), c.asked ? QStringList{kLogQuestion} : QStringList{});
        EXPECT_EQ(m_dialogs.m_opened, c.opened ? QStringList{log} : QStringList{});
        EXPECT_EQ(QFile::exists(log), c.log);
        if (c.log) {
            QFile file(log);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray text = file.readAll();
            // The log holds the path in the local 8-bit encoding, so the expected text is
            // converted the same way before the search.
            EXPECT_TRUE(text.contains("File Name\t" + source.toLocal8Bit())) << text.constData();
            // The first entry is numbered 1 and must be an error, since a warning alone would not
            // explain why nothing was generated.
            EXPECT_TRUE(text.contains("1.\tError\t\t")) << text.constData();
        }
        // The flag is cleared at the end of each import, whether or not a log was chosen, so one
        // import's choice does not carry over.
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bLdfErrorLogEnabled, 0u);
    }
}

TEST_F(ImportLdfCommandTest, ALogThatCannotBeWrittenIsReportedAndNotOffered)
{
    const QString source = Write(QStringLiteral("logic_error.ldf"), DataFile("ldfparser__logic_error.ldf"));
    m_dialogs.m_bLog = true;
    // The folders are not created, so opening the log for writing fails. The fallback answer Yes
    // would open the log if the question were still asked.
    m_dialogs.m_strLogPath = Path(QStringLiteral("no/such/folder/parse.log"));
    Messages().SetFallback(platform::AnswerYes);
    Import(source, Path(QStringLiteral("logic.mdb")));
    EXPECT_EQ(Messages().Texts(),
              QStringList{QStringLiteral("The error log could not be written to %1.").arg(m_dialogs.m_strLogPath)});
    EXPECT_TRUE(m_dialogs.m_opened.isEmpty());
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bLdfErrorLogEnabled, 0u);
}

TEST_F(ImportLdfCommandTest, AParsedFileWithALogEndsWithTheOfferToo)
{
    const QString source = Write(QStringLiteral("lin22.ldf"), DataFile("ldfparser__lin22.ldf"));
    m_dialogs.m_bLog = true;
    m_dialogs.m_strLogPath = Path(QStringLiteral("lin22.log"));
    // Answers are used in the order of the messages: OK closes the success message, Yes goes to
    // the question about the log. Asked the other way round, the log would not be opened.
    Messages().QueueAnswer(platform::AnswerOk);
    Messages().QueueAnswer(platform::AnswerYes);
    Import(source, Path(QStringLiteral("lin22.mdb")));
    EXPECT_EQ(Messages().Texts(), (QStringList{ResString(63828), kLogQuestion}));
    EXPECT_EQ(m_dialogs.m_opened, QStringList{m_dialogs.m_strLogPath});
    EXPECT_TRUE(QFile::exists(m_dialogs.m_strLogPath));
    EXPECT_EQ(Databases(), QStringList{QStringLiteral("lin22.mdb")});
}

TEST_F(ImportLdfCommandTest, ATerminatedParseGeneratesNothingAndEndsWithTheQuestionOnly)
{
    // A long comment makes the end of the parse's bar long enough to be cancelled in.
    const QString source =
        Write(QStringLiteral("long.ldf"), DataFile("ldfparser__lin22.ldf") + "\n// " + QByteArray(30000, 'x') + "\n");
    m_dialogs.m_bLog = true;
    m_dialogs.m_strLogPath = Path(QStringLiteral("long.log"));
    // Cancel pressed while the save dialog is up stays for the parse.
    m_files.onRequest = [](const FileRequest &r) {
        if (!r.bOpen)
            TheApp().m_bCancelRequested = 1;
    };
    Messages().QueueAnswer(platform::AnswerYes); // terminate
    Messages().QueueAnswer(platform::AnswerNo);  // the error log
    Import(source, Path(QStringLiteral("long.mdb")));
    // No success or failure message may stand between the two questions: the user ended the parse
    // and knows it.
    EXPECT_EQ(Messages().Texts(), (QStringList{QStringLiteral("Do you want to terminate?"), kLogQuestion}));
    EXPECT_EQ(m_dialogs.m_nPasses, 1);
    EXPECT_TRUE(Databases().isEmpty());
    EXPECT_TRUE(m_dialogs.m_opened.isEmpty());
    // The flag belongs to the shared application object and is put back for whatever runs next.
    TheApp().m_bCancelRequested = 0;
}

TEST_F(ImportLdfCommandTest, WhatAnEarlierUefImportLeftDoesNotStopTheGeneration)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // An earlier UEF import: a parse that found records naming their byte order.
    const QString uef = Write(QStringLiteral("car.uef"),
                              "GeneratedOn = 12/01/2004\nSignalID = 1\nSignalLongName = Speed\nSignalShortName = Speed\n"
                              "SignalDataType = UNM\nSignalLength = 8\nSignalByteOrder = Motorola\nMessageID = 1\n"
                              "MessageSubnet = HS\nMessageCANID = $100\nMessageName = Engine\n"
                              "MessageStartBitPos(0) = 1\n");
    m_dialogs.m_options = testing_support::ScriptedImportDialogs::Options::Close;
    m_files.Answer(uef);
    m_files.Answer(Path(QStringLiteral("car.mdb")));
    TheApp().OnImportUefFile();
    // Shows that the UEF import got as far as its options dialog; otherwise the rest of the test
    // would start from a state it does not mean to check.
    ASSERT_EQ(m_dialogs.m_nOptions, 1);
    // Whatever of it is still there, and more.
    store->m_bFormatOnlyOptions = 1;
    store->m_bByteOrderGiven = 1;
    store->m_bMixedByteOrder = 1;
    store->m_strImportByteOrder = QStringLiteral("Motorola");
    // From here the counters and messages belong to the LDF import alone.
    m_dialogs.m_nOptions = 0;
    m_dialogs.m_nPasses = 0;
    Messages().Clear();

    Import(Write(QStringLiteral("lin22.ldf"), DataFile("ldfparser__lin22.ldf")), Path(QStringLiteral("lin22.mdb")));
    EXPECT_EQ(m_dialogs.m_nOptions, 0);
    EXPECT_EQ(m_dialogs.m_nPasses, 2);
    EXPECT_EQ(Messages().Texts(), QStringList{ResString(63828)});
    // Looks for the name instead of comparing the whole list, because the UEF import ran in the
    // same folder.
    EXPECT_TRUE(Databases().contains(QStringLiteral("lin22.mdb")));
}

TEST_F(ImportLdfCommandTest, EveryRealFileThatParsesBecomesItsDatabase)
{
    const char *files[] = {"ecubus__2.1.ldf",        "ldfparser__examples__lin22.ldf", "ldfparser__j2602_1.ldf",
                           "ldfparser__lin13.ldf",   "ldfparser__lin20.ldf",           "ldfparser__lin21.ldf",
                           "ldfparser__lin_encoders.ldf", "ldfparser__lin_schedules.ldf",
                           "ldfparser__ldf_with_sporadic_frames.ldf", "ldfparser__valid.ldf"};
    for (const char *name : files) {
        SCOPED_TRACE(name);
        Messages().Clear();
        m_dialogs.m_nPasses = 0;
        const QString source = Write(QString::fromLatin1(name), DataFile(name));
        // The suffix is added to the full name, as in "ldfparser__lin13.ldf.mdb". It still ends in
        // ".mdb", and each source gets a target of its own.
        const QString target = Path(QString::fromLatin1(name) + QStringLiteral(".mdb"));
        LDFParser direct;
        // The parser itself decides what the command must do: two passes and a database if it
        // accepts the file, one pass and no database if not.
        const bool parses = direct.Parse(source);
        Messages().Clear();
        Import(source, target);
        EXPECT_EQ(m_dialogs.m_nPasses, parses ? 2 : 1);
        EXPECT_EQ(QFile::exists(target), parses);
        if (!parses)
            continue;
        if (QLatin1String(name) == QLatin1String("ldfparser__lin13.ldf")) {
            // The two sections of the LIN 1.3 file this reader does not read are named with the success.
            ASSERT_EQ(Messages().Texts().size(), 1);
            EXPECT_TRUE(Messages().Texts().first().startsWith(ResString(63828)));
            EXPECT_TRUE(Messages().Texts().first().contains(
                QStringLiteral("Diagnostic_addresses (a section this reader does not read, at line 14), "
                               "Signal_groups (a section this reader does not read, at line 156)")));
        } else if (QLatin1String(name) == QLatin1String("ldfparser__ldf_with_sporadic_frames.ldf")) {
            // A signal of the file that no frame places is named with the success.
            ASSERT_EQ(Messages().Texts().size(), 1);
            EXPECT_TRUE(Messages().Texts().first().startsWith(ResString(63828)));
            EXPECT_TRUE(Messages().Texts().first().endsWith(
                QStringLiteral(": CYC_READ_STATUS_LIN_RESPONSE (no frame places it)")));
        } else {
            EXPECT_EQ(Messages().Texts(), QStringList{ResString(63828)});
        }
        const QString other = Path(QStringLiteral("direct.mdb"));
        // The comparison file has the same name for each source, so the one from the previous
        // round is removed before the next is generated.
        QFile::remove(other);
        ASSERT_EQ(direct.GenerateDatabase(other, nullptr), 1);
        EXPECT_EQ(AllRows(target), AllRows(other));
    }
}

} // namespace
