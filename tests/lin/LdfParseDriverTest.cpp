// The parse driver: one abort entry per reader code with its exact message, the progress of an import with its
// cancel question, the quiet parses, the error log and where a LIN channel's log goes.
#include "LdfFixture.h"

#include "../harness/ScriptedImportDialogs.h"
#include "../harness/TestMain.h"
#include "app/TavorlinApp.h"
#include "platform/Clock.h"

#include <QDir>

using ldf_test::LdfFile;
using testing_support::Messages;
using testing_support::RecordingProgress;

namespace {

// Runs the parses on a fake clock, so that waits can be measured without being sat through. The
// parser and the application keep their results and flags in globals that outlive a test, so this
// fixture also puts back the ones its tests change.
class LdfParseDriver : public LdfFile {
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so the clock is swapped only while the rest
        // of the fixture stands.
        LdfFile::SetUp();
        platform::Clock::Install(&m_clock);
    }
    void TearDown() override
    {
        // The clock is a member and goes with the fixture, so the installed pointer to it has to
        // be taken out before that.
        platform::Clock::Install(nullptr);
        // Some tests end with one of these flags still at 1 (the Yes answer leaves the request,
        // the quiet test leaves the quiet flag), and a failed ASSERT can do so too. A quiet flag
        // left on would keep the progress of the next test from being reported.
        TheApp().m_bCancelRequested = 0;
        g_bLdfQuiet = 0;
        LdfFile::TearDown();
    }
    // A valid file padded with comment lines to the given size.
    QString FileOfSize(qsizetype bytes)
    {
        const QString path = Write({});
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::Append));
        qint64 size = f.size();
        // The unpadded file has to fit the smallest size asked for, 1000 bytes, since padding can
        // only make it longer.
        EXPECT_LE(size, bytes);
        if (size < bytes) {
            // The newline ends the last line of the file, and the two slashes open one comment
            // that runs on in spaces to the end, so the size grows and the content does not. For
            // 900 bytes written and 1000 wanted, the pad is a newline, two slashes and 97 spaces.
            QByteArray pad(bytes - size, ' ');
            pad[0] = '\n';
            pad[1] = '/';
            pad[2] = '/';
            f.write(pad);
        }
        // The file is closed as f goes out of scope, so the pad is on disk before the caller
        // parses the path.
        return path;
    }
    static QByteArray ReadAll(const QString &path)
    {
        QFile f(path);
        // The marker keeps a log that could not be opened apart from an empty one, and shows up in
        // the failure text of a comparison.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    platform::FakeClock m_clock;
};

} // namespace

// Each row breaks the valid default file by replacing the sections it names. An empty text takes
// the section out with its heading, while a heading without its opening brace gives the brace
// message instead. The texts are compared exactly, odd spacing included: some have two spaces
// before the frame name, and the one for the schedule brace starts with a space.
TEST_F(LdfParseDriver, EveryAbortCodeAddsOneErrorWithItsMessage)
{
    // The first two rows edit this text with replace and remove, which change nothing when the
    // text they look for is absent. They therefore depend on the exact speed line of the default
    // header.
    const QString head = ldf_test::DefaultSections().value("0header");
    const struct {
        const char *what;
        QMap<QString, QString> sections;
        QString message;
    } cases[] = {
        {"speed",
         {{"0header", QString(head).replace("19.2", "21")}},
         "Parsing aborted due to LIN Speed out of the Range (1.00 - 20.00)"},
        {"header",
         {{"0header", QString(head).remove("LIN_speed = 19.2 kbps;\n")}},
         "Parsing aborted since \"LIN_Header\" details not in a valid Format"},
        {"no nodes", {{"1nodes", ""}}, "Parsing aborted due to missing \"Nodes\" section"},
        {"nodes",
         {{"1nodes", "Nodes {\n  Slaves: A;\n}\n"}},
         "Parsing aborted since \"Nodes\" section is not in a valid format"},
        {"no signals", {{"2signals", ""}}, "Parsing aborted due to missing \"Signals\" tag"},
        {"signals brace",
         {{"2signals", "Signals\n  S8: 8, 0, M1;\n"}},
         "Parsing aborted since brace Mismatch in \"Signals\" section"},
        {"no frames after the signals", {{"4frames", ""}}, "Parsing aborted due to missing \"Frames\" tag"},
        {"frame publisher",
         {{"4frames", "Frames {\n  F1: 1, Nobody, 2 { S8, 0; }\n}\n"}},
         "Parsing aborted since Frame definition not in a valid Format for Frame -  F1"},
        {"frame brace",
         {{"4frames", "Frames {\n  F1: 1, M1, 2 { S8, 0; {\n}\n"}},
         "Parsing aborted since brace mismatch in the \"Frames\" section for Frame - F1"},
        {"no node attributes",
         {{"8attributes", ""}},
         "Parsing aborted due to missing \"Node_attributes\" in the LDF File"},
        {"node attributes brace",
         {{"8attributes", "Node_attributes\n  A { LIN_protocol = \"2.1\"; }\n"}},
         "Parsing aborted due to Brace mismatch in the section \"Node_attributes\""},
        {"no schedule tables", {{"9schedules", ""}}, "Parsing aborted due to missing \"Schedule_tables\" Section"},
        {"schedule brace",
         {{"9schedules", "Schedule_tables\n  T1 { F1 delay 10 ms; }\n"}},
         " Parsing aborted since brace mismatch in the section \"Schedule_tables\""},
        {"encoding brace",
         {{"aencodings", "Signal_encoding_types\n  E { logical_value, 0, \"a\"; }\n"}},
         "Parsing aborted since brace mismatch in the section \"Signal_encoding_types\""},
        {"representation brace",
         {{"brepresentations", "Signal_representation\n  E: S8;\n"}},
         "Parsing aborted since brace mismatch in the section \"Signal_representation\""},
        {"no frame at all",
         {{"4frames", "Frames {\n}\n"}, {"9schedules", "Schedule_tables {\n}\n"}},
         "Parsing not completed since No Frames Listed in the LDF File"},
    };
    for (const auto &c : cases) {
        EXPECT_FALSE(Parse(c.sections)) << c.what;
        // Comparing the whole list shows two things: the abort adds no second entry, and the entry
        // of the row before is gone, since all rows share one parser and the same global lists.
        EXPECT_EQ(g_LdfErrorDescriptions, QStringList{c.message}) << c.what;
        EXPECT_EQ(g_LdfErrorTypes, QStringList{"Error"}) << c.what;
        EXPECT_EQ(g_bLdfErrors, 1) << c.what;
    }
}

// A file whose only frame is an event-triggered one (or only a diagnostic one) lists a frame: the parse completes.
TEST_F(LdfParseDriver, AnEventTriggeredOrDiagnosticFrameAloneIsAFrameListed)
{
    // The section stays, with nothing in its braces, because a missing Frames section is an error
    // of its own and would end the parse earlier.
    const QString noFrames = QStringLiteral("Frames {\n}\n");
    const QString noSchedule = QStringLiteral("Schedule_tables {\n}\n");
    {
        SCOPED_TRACE("event-triggered");
        ASSERT_TRUE(Parse({{"4frames", noFrames},
                           {"6event", "Event_triggered_frames {\n  E1: 0x3A, F7, F8;\n}\n"},
                           {"9schedules", noSchedule}}))
            << Problems();
        EXPECT_FALSE(HasProblem("Parsing not completed since No Frames Listed in the LDF File"));
        EXPECT_EQ(g_bLdfErrors, 0);
        EXPECT_TRUE(p.frames.isEmpty());
        EXPECT_TRUE(p.diagnosticFrames.isEmpty());
        ASSERT_EQ(p.eventTriggeredFrames.size(), 1);
        EXPECT_EQ(p.eventTriggeredFrames[0].name, "E1");
        EXPECT_EQ(p.eventTriggeredFrames[0].id, 0x3A);
        // F7 and F8 are defined nowhere in this file; their names are still stored as written, and
        // the parse completes without an error.
        EXPECT_EQ(p.eventTriggeredFrames[0].frames, (QStringList{"F7", "F8"}));
    }
    {
        SCOPED_TRACE("diagnostic");
        ASSERT_TRUE(Parse({{"4frames", noFrames},
                           {"7diagframes", "Diagnostic_frames {\n  MasterReq: 0x3C {\n    S8, 0;\n  }\n}\n"},
                           {"9schedules", noSchedule}}))
            << Problems();
        EXPECT_EQ(g_bLdfErrors, 0);
        // The same parser read the event-triggered frame E1 just before, so this also shows that a
        // new parse drops the frames of the last one.
        EXPECT_TRUE(p.eventTriggeredFrames.isEmpty());
        EXPECT_EQ(p.diagnosticFrames.size(), 1);
    }
}

// An identifier of 63 lies outside 0 to 59 and is not 62, which only warns, so reading goes on to
// F2. Its unknown publisher then aborts the parse, and the lists hold both entries in the order
// they were met.
TEST_F(LdfParseDriver, WarningsBeforeAnErrorStayAndAMissingFileLeavesNoEntry)
{
    EXPECT_FALSE(Parse({{"4frames", "Frames {\n  F1: 63, M1, 2 { S8, 0; }\n  F2: 1, Nobody, 2 { }\n}\n"}}));
    EXPECT_EQ(g_LdfErrorDescriptions,
              (QStringList{"Frame Id out of Range [ (0-59) or 62 ] for frame - F1",
                           "Parsing aborted since Frame definition not in a valid Format for Frame -  F2"}));
    EXPECT_EQ(g_LdfErrorTypes, (QStringList{"Warning", "Error"}));
    // These are flags, not counts: a parse with two warnings leaves 1 here as well.
    EXPECT_EQ(g_bLdfWarnings, 1);
    EXPECT_EQ(g_bLdfErrors, 1);
    // The next parse starts from an empty state; a missing file only tells the user.
    Messages().Clear();
    EXPECT_FALSE(p.Parse(m_dir.filePath("missing.ldf")));
    EXPECT_EQ(Messages().Texts(), QStringList{"LDF File Not Found"});
    EXPECT_TRUE(g_LdfErrorDescriptions.isEmpty());
    EXPECT_TRUE(g_LdfErrorTypes.isEmpty());
    EXPECT_EQ(g_bLdfWarnings, 0);
    EXPECT_EQ(g_bLdfErrors, 0);
    // The path is recorded even when there is no such file, so the global always names the last
    // file asked for, not the last one read.
    EXPECT_EQ(g_strLdfPath, m_dir.filePath("missing.ldf"));
}

// The problems belong to the globals and not to a parser object. Neither Clear nor a constructor
// may empty them, or a log written after the parser was cleared would report success.
TEST_F(LdfParseDriver, ClearingOrBuildingAParserLeavesTheProblemsForTheLog)
{
    EXPECT_FALSE(Parse({{"1nodes", ""}}));
    p.Clear();
    LDFParser other;
    (void)other;
    EXPECT_EQ(g_LdfErrorDescriptions, QStringList{"Parsing aborted due to missing \"Nodes\" section"});
    EXPECT_EQ(g_bLdfErrors, 1);
}

// The bar gets one step for each full 1500 bytes, and at least one: 4499 bytes give 2, 4500 give
// 3, and 1000 still give 1.
TEST_F(LdfParseDriver, TheProgressStepsByTheFileSize)
{
    const struct {
        qsizetype bytes;
        int steps;
    } cases[] = {{1000, 1}, {1499, 1}, {3000, 2}, {4500, 3}, {4499, 2}};
    for (const auto &c : cases) {
        RecordingProgress progress;
        // The fake clock runs on through the loop, so each row measures from its own start.
        const uint32_t before = m_clock.tickMs();
        ASSERT_TRUE(p.Parse(FileOfSize(c.bytes), &progress)) << c.bytes << Problems();
        EXPECT_EQ(progress.m_nLower, 0) << c.bytes;
        EXPECT_EQ(progress.m_nUpper, c.steps) << c.bytes;
        EXPECT_EQ(progress.m_nStep, 1);
        // The position stops at the upper end. For 1000 bytes the range is 0 to 1, yet both reader
        // steps are made, so two steps are counted while the bar stands at 1.
        EXPECT_EQ(progress.Pos(), c.steps) << c.bytes;
        EXPECT_EQ(progress.m_captions, QStringList{"LDF File Conversion..."});
        EXPECT_EQ(progress.m_statuses, (QStringList{"Parsing Signal Information...", "Building Tavorlin database..."}));
        EXPECT_FALSE(progress.m_bEnded); // the import ends it
        // The two steps of the readers (Nodes and Frames) count on the bar; the fill waits 5 ms a step after them.
        const int fill = std::max(0, c.steps - 2);
        EXPECT_EQ(progress.m_nSteps, 2 + fill) << c.bytes;
        EXPECT_EQ(m_clock.tickMs() - before, uint32_t(5 * fill)) << c.bytes;
    }
}

// 30000 bytes give a range of 20. Without a window the Nodes step is left out, so the fill has 19
// steps to make instead of 18 and the wait is 95 ms.
TEST_F(LdfParseDriver, TheNodesStepNeedsTheWindowTheFramesStepDoesNot)
{
    RecordingProgress progress;
    progress.m_bHasWindow = false;
    ASSERT_TRUE(p.Parse(FileOfSize(30000), &progress)) << Problems();
    EXPECT_EQ(progress.m_nSteps, 20); // Frames, then 19 fill steps
    EXPECT_EQ(progress.Pos(), 20);
    EXPECT_EQ(m_clock.tickMs(), uint32_t(5 * 19));
    // A parse that stops after the Nodes step: only that step was made.
    RecordingProgress stopped;
    EXPECT_FALSE(p.Parse(Write({{"2signals", ""}}), &stopped));
    EXPECT_EQ(stopped.m_nSteps, 1);
    EXPECT_EQ(stopped.m_statuses, QStringList{"Parsing Signal Information..."});
}

// 6000 bytes give 4 steps: two from the readers and two of fill. The No answer clears the request,
// so the question comes once and not again at a later step.
TEST_F(LdfParseDriver, ACancelRequestAsksAndNoGoesOn)
{
    TheApp().m_bCancelRequested = 1;
    Messages().QueueAnswer(platform::AnswerNo);
    RecordingProgress progress;
    ASSERT_TRUE(p.Parse(FileOfSize(6000), &progress)) << Problems();
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Requests()[0].text, "Do you want to terminate?");
    EXPECT_EQ(Messages().Requests()[0].caption, "Tavorlin");
    EXPECT_EQ(Messages().Requests()[0].flags & platform::MsgButtonMask, unsigned(platform::MsgYesNo));
    EXPECT_EQ(TheApp().m_bCancelRequested, 0u);
    EXPECT_EQ(progress.Pos(), 4);
    EXPECT_FALSE(progress.m_bEnded);
}

TEST_F(LdfParseDriver, YesToTerminateEndsTheParseAsFailedWithoutAnEntry)
{
    TheApp().m_bCancelRequested = 1;
    Messages().QueueAnswer(platform::AnswerYes);
    RecordingProgress progress;
    EXPECT_FALSE(p.Parse(FileOfSize(6000), &progress));
    EXPECT_EQ(Messages().Count(), 1);
    EXPECT_TRUE(progress.m_bEnded);
    EXPECT_FALSE(progress.m_bSucceeded);
    // Both reader steps were made before the question took effect, and the second status text
    // never appeared, so the parse ended between the Frames step and the fill.
    EXPECT_EQ(progress.Pos(), 2); // no fill step after the answer
    EXPECT_TRUE(g_LdfErrorDescriptions.isEmpty());
    EXPECT_EQ(g_bLdfErrors, 0);
    EXPECT_EQ(TheApp().m_bCancelRequested, 1u); // the import sees it was terminated
    EXPECT_EQ(progress.m_statuses, QStringList{"Parsing Signal Information..."});
}

// The quiet flag wins even over a progress sink that is passed in. ParseQuietly restores the value
// it found instead of clearing the flag, so both starting values, 0 and 1, are tried.
TEST_F(LdfParseDriver, QuietParsesTouchNoSinkAndPutTheFlagBack)
{
    const QString path = FileOfSize(6000);
    RecordingProgress progress;
    g_bLdfQuiet = 1;
    ASSERT_TRUE(p.Parse(path, &progress));
    EXPECT_EQ(progress.m_nRanges, 0);
    EXPECT_EQ(progress.m_nSteps, 0);
    EXPECT_TRUE(progress.m_statuses.isEmpty());
    EXPECT_EQ(g_bLdfQuiet, 1); // Parse itself leaves it
    g_bLdfQuiet = 0;
    ASSERT_TRUE(p.ParseQuietly(path));
    EXPECT_EQ(g_bLdfQuiet, 0);
    // Checked before the next import, whose two fill steps move the clock: a quiet parse skips the
    // waits along with the steps.
    EXPECT_EQ(m_clock.tickMs(), 0u);
    // The next import shows its progress again.
    RecordingProgress next;
    ASSERT_TRUE(p.Parse(path, &next));
    EXPECT_EQ(next.Pos(), 4);
    g_bLdfQuiet = 1;
    ASSERT_TRUE(p.ParseQuietly(path));
    EXPECT_EQ(g_bLdfQuiet, 1);
}

// The writer is static and takes its path and entries from the globals of the last parse. The
// success text follows a blank line and has no line end, whereas each numbered entry ends in one.
TEST_F(LdfParseDriver, TheErrorLogBytes)
{
    const QString head = QStringLiteral("LDF import error log\r\n\r\nFile Name\t%1\r\n") +
                         QString(76, QLatin1Char('=')) + QStringLiteral("\r\n");
    const QString ldf = Write({});
    ASSERT_TRUE(p.Parse(ldf));
    const QString log = m_dir.filePath("a.log");
    ASSERT_TRUE(LDFParser::WriteErrorLog(log));
    EXPECT_EQ(ReadAll(log),
              (head.arg(ldf) + "\r\nLDF parsing completed Successfully, without any errors/warnings").toLatin1());

    EXPECT_FALSE(Parse({{"4frames", "Frames {\n  F1: 63, M1, 2 { S8, 0; }\n  F2: 1, Nobody, 2 { }\n}\n"}}));
    ASSERT_TRUE(LDFParser::WriteErrorLog(log));
    // The second log replaces the first in the same file; the comparison covers the whole content,
    // so any leftover would show.
    EXPECT_EQ(ReadAll(log), (head.arg(m_dir.filePath("t.ldf")) +
                             "Slno\tError Type\tDescription\r\n******\t**********\t***********\r\n"
                             "1.\tWarning\t\tFrame Id out of Range [ (0-59) or 62 ] for frame - F1\r\n"
                             "2.\tError\t\tParsing aborted since Frame definition not in a valid Format for Frame -  "
                             "F2\r\n")
                                .toLatin1());
    EXPECT_TRUE(g_LdfErrorDescriptions.isEmpty());
    EXPECT_TRUE(g_LdfErrorTypes.isEmpty());
    // Written once, the lists are empty: a second log reports success.
    ASSERT_TRUE(LDFParser::WriteErrorLog(log));
    EXPECT_TRUE(ReadAll(log).endsWith("\r\n\r\nLDF parsing completed Successfully, without any errors/warnings"));
}

// Only a log that was written empties the lists. After a failure the entries are still there for
// another attempt at a different path, and the missing folders are not created.
TEST_F(LdfParseDriver, ALogThatCannotBeWrittenLeavesNothingAndKeepsTheLists)
{
    EXPECT_FALSE(Parse({{"1nodes", ""}}));
    const QString log = m_dir.filePath("no/such/folder/a.log");
    EXPECT_FALSE(LDFParser::WriteErrorLog(log));
    EXPECT_FALSE(QFile::exists(log));
    EXPECT_EQ(g_LdfErrorDescriptions, QStringList{"Parsing aborted due to missing \"Nodes\" section"});
    EXPECT_EQ(g_LdfErrorTypes, QStringList{"Error"});
    // A folder in the log's place.
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath("dir.log")));
    EXPECT_FALSE(LDFParser::WriteErrorLog(m_dir.filePath("dir.log")));
    EXPECT_EQ(g_LdfErrorDescriptions.size(), 1);
}

// Only a dot in the file name counts: my.dir/a has its last dot in the folder name, so nothing is
// cut and the ending is added. The ending is spelled .Log whatever the case of the old one.
TEST(LdfErrorLogPath, TheLdfPathUpToTheLastDotOfItsNameThenLog)
{
    const struct {
        const char *ldf, *log;
    } cases[] = {{"a.ldf", "a.Log"},
                 {"my.dir/a.ldf", "my.dir/a.Log"},
                 {"my.dir/a", "my.dir/a.Log"},
                 {"a.b.ldf", "a.b.Log"},
                 {"/x/y.z/cluster.LDF", "/x/y.z/cluster.Log"},
                 {"noext", "noext.Log"}};
    for (const auto &c : cases)
        EXPECT_EQ(LdfErrorLogPath(QString::fromLatin1(c.ldf)), QLatin1String(c.log)) << c.ldf;
}

// A J2602 file gives no protocol number: the one of the file parsed before does not stay.
TEST_F(LdfParseDriver, AJ2602FileKeepsNoProtocolNumberOfTheFileBefore)
{
    ASSERT_TRUE(Parse({{"0header", "LIN_description_file;\nLIN_protocol_version = \"2.1\";\n"
                                   "LIN_language_version = \"2.1\";\nLIN_speed = 19.2 kbps;\n"}}))
        << Problems();
    EXPECT_FLOAT_EQ(g_fLdfProtocolVersion, 2.1f);
    ASSERT_TRUE(Parse({{"0header", "LIN_description_file;\nLIN_protocol_version = \"J2602_1_1.0\";\n"
                                   "LIN_language_version = \"J2602_3_1.0\";\nLIN_speed = 10.417 kbps;\n"}}))
        << Problems();
    EXPECT_EQ(g_bLdfJ2602, 1);
    // The value -1 stands for no protocol number; without the reset, the 2.1 of the first parse
    // would still be in the global.
    EXPECT_FLOAT_EQ(g_fLdfProtocolVersion, -1.0f);
}
