// The statistics log: the bytes of both forms, the rows' seconds, the start's question before it empties a log,
// a start while offline, the retries of the opening and the failures.
#include "FileSizeLimit.h"
#include "ScriptedFileChooser.h"
#include "TestMain.h"

#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameState.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"
#include "stats/StatisticsLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using testing_support::Messages;
using testing_support::ScriptedFileChooser;

namespace {

const QByteArray kTxtHead = "Version#3.0\r\nValdmoor Group Inc \r\n\r\n"
                            "Description :Statistics log information for Average bus load(%) \r\n\r\n";
const QByteArray kCsvHead = "Version#3.0\r\nValdmoor Group Inc \r\n\n"
                            "Description :Statistics log information for Average bus load(%) \r\n\n";
const QString kOverwrite = QStringLiteral("Do you wish to overwrite Statistics Log file?");
const QString kCannotOpen = QStringLiteral("Could not open the selected log file. The file may be in use.");

QByteArray Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class StatisticsLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        g_bOffline = 0;
        TheApp().m_nChannelMask = 0x3;
        TheAppFrame().m_nStatisticsInterval = 1;
        store->m_bLoggingStatistics = 1;
        log.showPath = [this](const QString &t) { shown = t; };
    }
    void TearDown() override { store->m_StatisticsLogFile.close(); }
    QString Path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    CStatisticsLog log;
    QString shown = QStringLiteral("<untouched>");
};

} // namespace

TEST(StatisticsLogBytes, TitleLineOfChannelsOneThreeAndTen)
{
    const uint32_t mask = 1u | 1u << 2 | 1u << 9;
    EXPECT_EQ(StatisticsLogHeader(false, 1, mask),
              kTxtHead + "UpdateInterval = 1\r\n\r\nTime (Sec)           CH#1        CH#3        CH#10    \r\n");
    EXPECT_EQ(StatisticsLogHeader(true, 1, mask),
              kCsvHead + "UpdateInterval = 1\r\n\nTime (Sec)         ,  CH#1    ,    CH#3    ,    CH#10    ,    ,\n");
    // No enabled channel: the title holds the time column alone, a row the seconds alone.
    EXPECT_EQ(StatisticsLogHeader(false, 1, 0), kTxtHead + "UpdateInterval = 1\r\n\r\nTime (Sec)         \r\n");
    const float loads[13] = {};
    EXPECT_EQ(StatisticsLogRow(false, 3, 0, loads), QList<QByteArray>{"     3               \r\n"});
}

TEST(StatisticsLogBytes, RowsTakeTheLoadsByPosition)
{
    float loads[13] = {};
    loads[1] = 12.5f;
    loads[2] = 0.0f;
    loads[3] = 99.0f; // a third position, not enabled in the mask below
    EXPECT_EQ(StatisticsLogRow(false, 5, 0x3, loads),
              QList<QByteArray>{"     5               12.50        0.00        \r\n"});
    // Channels 2 and 7 are the first and second enabled channels: positions 1 and 2.
    EXPECT_EQ(StatisticsLogRow(false, 0, 1u << 1 | 1u << 6, loads),
              QList<QByteArray>{"     0               12.50        0.00        \r\n"});
    // The comma-separated form: one write per field, the closing comma and the line end.
    EXPECT_EQ(StatisticsLogRow(true, 123456, 0x3, loads),
              (QList<QByteArray>{"123456               ,", "12.50        ,", "0.00        ,", ",", "\n"}));
}

TEST_F(StatisticsLogTest, IntervalFiveHeaderAndRowsZeroFiveTen)
{
    TheAppFrame().m_nStatisticsInterval = 5;
    store->m_strStatisticsFile = QStringLiteral("  ") + Path("five.txt") + QStringLiteral(" ");
    store->m_afBusLoad[1] = 12.5f;
    log.Start();
    EXPECT_EQ(store->m_strStatisticsFile, Path("five.txt")); // trimmed
    EXPECT_EQ(shown, Path("five.txt"));
    for (int i = 0; i < 3; ++i)
        log.WriteRow(5);
    EXPECT_EQ(store->m_nStatisticsLogLines, 15u);
    const QByteArray rows = "     0               12.50        0.00        \r\n"
                            "     5               12.50        0.00        \r\n"
                            "    10               12.50        0.00        \r\n";
    // Flushed row by row: the bytes are on disk while the file is open.
    EXPECT_EQ(Read(Path("five.txt")),
              kTxtHead + "UpdateInterval = 5\r\n\r\nTime (Sec)           CH#1        CH#2    \r\n" + rows);
    EXPECT_TRUE(Messages().Texts().isEmpty());
}

// Each start of the log begins its rows at 0 again, whatever the run before had counted.
TEST_F(StatisticsLogTest, ARestartedLogBeginsItsRowsAtZero)
{
    store->m_strStatisticsFile = Path("again.txt");
    store->m_afBusLoad[1] = 7.25f;
    store->m_afBusLoad[2] = 3.5f;
    log.Start();
    log.WriteRow(2);
    log.WriteRow(2);
    Messages().QueueAnswer(platform::AnswerYes); // the same file may be emptied
    log.Start();
    log.WriteRow(2);
    EXPECT_EQ(Read(Path("again.txt")), kTxtHead + "UpdateInterval = 1\r\n\r\nTime (Sec)           CH#1        CH#2    \r\n"
                                                  "     0               7.25        3.50        \r\n");
}

// A write that fails (a full disk) ends the log at once and says so once; what reached the file stays there and
// the rows that follow write nothing more.
TEST_F(StatisticsLogTest, AFailedWriteEndsTheLogAndIsToldOnce)
{
    struct Case {
        const char *name;
        bool failInHeader;
    };
    for (const Case &c : {Case{"head.txt", true}, Case{"head.csv", true}, Case{"row.txt", false},
                          Case{"row.csv", false}}) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        store->m_bLoggingStatistics = 1;
        store->m_nStatisticsLogLines = 0;
        const QString path = Path(c.name);
        const bool csv = QByteArray(c.name).endsWith("csv");
        const QByteArray header = StatisticsLogHeader(csv, 1, 0x3);
        QByteArray written;
        {
            // The limit cuts the header, or the first row after the whole header.
            testing_support::FileSizeLimit limit(c.failInHeader ? 10 : rlim_t(header.size()) + 5);
            store->m_strStatisticsFile = path;
            shown = QStringLiteral("<untouched>");
            log.Start();
            log.WriteRow(1);
            log.WriteRow(1);
            written = Read(path);
        }
        EXPECT_EQ(Messages().Texts(), QStringList{platform::ResString(64961).arg(path)});
        EXPECT_EQ(store->m_bLoggingStatistics, 0u);
        EXPECT_EQ(store->m_nStatisticsLogState, 0u);
        EXPECT_FALSE(store->m_StatisticsLogFile.isOpen());
        EXPECT_EQ(shown, QString());
        EXPECT_EQ(store->m_nStatisticsLogLines, 2u);
        const QByteArray expected = c.failInHeader ? header.left(10) : header + QByteArray("     ");
        EXPECT_EQ(written, expected);
        // Logging stays off: a further row writes nothing and tells nothing more.
        log.WriteRow(1);
        EXPECT_EQ(Read(path), expected);
        EXPECT_EQ(Messages().Texts().size(), 1);
    }
}

TEST_F(StatisticsLogTest, LowerCaseCsvIsTheCommaForm)
{
    store->m_strStatisticsFile = Path("loads.csv");
    store->m_afBusLoad[1] = 1.25f;
    store->m_afBusLoad[2] = 100.0f;
    log.Start();
    ASSERT_TRUE(log.IsCsv());
    log.WriteRow(1);
    EXPECT_EQ(Read(Path("loads.csv")),
              kCsvHead + "UpdateInterval = 1\r\n\nTime (Sec)         ,  CH#1    ,    CH#2    ,    ,\n" +
                  "     0               ,1.25        ,100.00        ,,\n");
}

TEST_F(StatisticsLogTest, RowsWhileLoggingIsOffCountSecondsOnly)
{
    store->m_strStatisticsFile = Path("off.txt");
    log.Start();
    store->m_bLoggingStatistics = 0;
    log.WriteRow(2);
    store->m_bLoggingStatistics = 1;
    log.WriteRow(2);
    EXPECT_TRUE(Read(Path("off.txt")).endsWith("     2               0.00        0.00        \r\n"));
    EXPECT_EQ(Read(Path("off.txt")).count("\r\n     "), 1);
}

TEST_F(StatisticsLogTest, EmptyPathAndLoggingOff)
{
    log.Start(); // no path: nothing at all
    EXPECT_EQ(shown, QStringLiteral("<untouched>"));
    store->m_strStatisticsFile = Path("a.txt");
    log.Start();
    ASSERT_TRUE(store->m_StatisticsLogFile.isOpen());
    store->m_bLoggingStatistics = 0;
    log.Start();
    EXPECT_FALSE(store->m_StatisticsLogFile.isOpen());
    EXPECT_EQ(shown, QString());
    EXPECT_TRUE(Messages().Texts().isEmpty());
}

TEST_F(StatisticsLogTest, TheQuestionComesBeforeTheOpenLogIsEmptied)
{
    ScriptedFileChooser chooser;
    store->m_strStatisticsFile = Path("run.txt");
    log.Start();
    log.WriteRow(1);
    store->m_StatisticsLogFile.flush();
    const QByteArray firstRun = Read(Path("run.txt"));
    ASSERT_TRUE(firstRun.endsWith("     0               0.00        0.00        \r\n"));

    // No, then a cancelled dialog: no start, the old log keeps its bytes and takes no further rows.
    Messages().QueueAnswer(platform::AnswerNo);
    chooser.Cancel();
    bool emptiedWhileAsked = true;
    chooser.onRequest = [&](const FileRequest &) { emptiedWhileAsked = Read(Path("run.txt")) != firstRun; };
    log.Start();
    EXPECT_EQ(Messages().Texts(), QStringList{kOverwrite});
    EXPECT_EQ(Messages().Requests().last().flags & platform::MsgButtonMask, unsigned(platform::MsgYesNo));
    EXPECT_EQ(Messages().Requests().last().caption, QStringLiteral("Tavorlin"));
    EXPECT_FALSE(emptiedWhileAsked);
    const FileRequest req = chooser.LastRequest();
    EXPECT_FALSE(req.bOpen);
    EXPECT_EQ(req.strDefaultExtension, QStringLiteral("txt"));
    EXPECT_EQ(req.strFileName, QStringLiteral("*.txt"));
    EXPECT_EQ(req.nFlags, 0x1104u);
    EXPECT_EQ(req.strFilter, QStringLiteral("Text or ASCII Files (*.TXT)|*.TXT|Data Files (*.CSV)|*.CSV||"));
    log.WriteRow(1);
    EXPECT_EQ(Read(Path("run.txt")), firstRun);
    EXPECT_EQ(store->m_strStatisticsFile, Path("run.txt"));

    // No, then a chosen file: the log goes there, the old one stays as it was.
    Messages().Clear();
    Messages().QueueAnswer(platform::AnswerNo);
    chooser.Answer(Path("other.csv"));
    log.Start();
    EXPECT_EQ(store->m_strStatisticsFile, Path("other.csv"));
    EXPECT_EQ(shown, Path("other.csv"));
    EXPECT_TRUE(log.IsCsv());
    EXPECT_TRUE(Read(Path("other.csv")).startsWith(kCsvHead));
    EXPECT_EQ(Read(Path("run.txt")), firstRun);

    // Yes empties the open log and logs on.
    Messages().Clear();
    Messages().QueueAnswer(platform::AnswerYes);
    log.Start();
    EXPECT_EQ(Messages().Texts(), QStringList{kOverwrite});
    EXPECT_EQ(Read(Path("other.csv")),
              kCsvHead + "UpdateInterval = 1\r\n\nTime (Sec)         ,  CH#1    ,    CH#2    ,    ,\n");
}

TEST_F(StatisticsLogTest, AnotherFileIsStartedWithoutAQuestion)
{
    // An earlier run's log.
    Write(Path("old.txt"), kTxtHead + "UpdateInterval = 1\r\n\r\n");
    store->m_strStatisticsFile = Path("old.txt");
    log.Start(); // no log was open: the file is emptied at once
    EXPECT_TRUE(Read(Path("old.txt")).startsWith(kTxtHead));
    store->m_strStatisticsFile = Path("new.txt");
    log.Start();
    EXPECT_TRUE(Messages().Texts().isEmpty());
    EXPECT_TRUE(Read(Path("new.txt")).startsWith(kTxtHead));
}

TEST_F(StatisticsLogTest, AFileThatIsNoStatisticsLogIsEmptiedOnlyOnYes)
{
    const QString question = QStringLiteral("The file %1 is not a statistics log. Do you wish to overwrite it?");
    const struct {
        const char *name;
        QByteArray bytes;
        bool asked;
    } cases[] = {
        {"notes.txt", "my notes\r\nVersion#3.0\r\n", true},
        {"data.csv", "a,b,c\n", true},
        {"version-only.txt", "Version#3.0", false},
        {"crlf-less.csv", "Version#3.0\n", false},
        {"empty.txt", "", false},
    };
    for (const auto &c : cases) {
        for (const int answer : {platform::AnswerNo, platform::AnswerYes}) {
            SCOPED_TRACE(testing::Message() << c.name << (answer == platform::AnswerYes ? " Yes" : " No"));
            store->m_StatisticsLogFile.close();
            store->m_nStatisticsLogState = 0;
            store->m_bLoggingStatistics = 1;
            Messages().Clear();
            Write(Path(c.name), c.bytes);
            store->m_strStatisticsFile = Path(c.name);
            if (c.asked)
                Messages().QueueAnswer(answer);
            shown = QStringLiteral("<untouched>");
            log.Start();
            log.WriteRow(1);
            if (!c.asked) {
                EXPECT_TRUE(Messages().Texts().isEmpty());
                EXPECT_TRUE(Read(Path(c.name)).startsWith("Version#3.0\r\nValdmoor Group Inc \r\n"));
                break;
            }
            ASSERT_EQ(Messages().Texts(), QStringList{question.arg(Path(c.name))});
            EXPECT_EQ(Messages().Requests().last().flags & platform::MsgButtonMask, unsigned(platform::MsgYesNo));
            EXPECT_EQ(Messages().Requests().last().caption, QStringLiteral("Tavorlin"));
            if (answer == platform::AnswerNo) {
                // No: the file keeps its bytes, nothing is logged and no failure is claimed.
                EXPECT_EQ(Read(Path(c.name)), c.bytes);
                EXPECT_EQ(store->m_nStatisticsLogState, 0u);
                EXPECT_FALSE(store->m_StatisticsLogFile.isOpen());
                EXPECT_EQ(shown, QString());
            } else {
                EXPECT_TRUE(Read(Path(c.name)).startsWith("Version#3.0\r\nValdmoor Group Inc \r\n"));
                EXPECT_EQ(store->m_nStatisticsLogState, 1u);
                EXPECT_EQ(shown, Path(c.name));
            }
        }
    }
}

TEST_F(StatisticsLogTest, NoForAnotherKindOfFileEndsTheLogThatWasOpen)
{
    store->m_strStatisticsFile = Path("run.txt");
    log.Start();
    ASSERT_TRUE(store->m_StatisticsLogFile.isOpen());
    store->m_StatisticsLogFile.flush();
    const QByteArray logged = Read(Path("run.txt"));
    Write(Path("notes.txt"), "my notes\r\n");
    store->m_strStatisticsFile = Path("notes.txt");
    Messages().QueueAnswer(platform::AnswerNo);
    log.Start();
    // The old log keeps what it holds and takes no further rows; the notes keep theirs.
    EXPECT_FALSE(store->m_StatisticsLogFile.isOpen());
    log.WriteRow(1);
    EXPECT_EQ(Read(Path("run.txt")), logged);
    EXPECT_EQ(Read(Path("notes.txt")), QByteArray("my notes\r\n"));
}

TEST_F(StatisticsLogTest, OfflineStartTouchesNoFileInEitherForm)
{
    for (const char *name : {"last.txt", "last.csv"}) {
        SCOPED_TRACE(name);
        Messages().Clear();
        store->m_StatisticsLogFile.close();
        Write(Path(name), "the last run's log");
        store->m_strStatisticsFile = Path(name);
        store->m_bLoggingStatistics = 1;
        g_bOffline = 1;
        log.Start();
        EXPECT_EQ(Read(Path(name)), QByteArray("the last run's log"));
        EXPECT_EQ(store->m_bLoggingStatistics, 1u);
        EXPECT_EQ(store->m_strStatisticsFile, Path(name));
        EXPECT_TRUE(Messages().Texts().isEmpty());
        EXPECT_FALSE(store->m_StatisticsLogFile.isOpen());
        EXPECT_EQ(log.IsCsv(), QByteArray(name).endsWith("csv"));
        g_bOffline = 0;
    }
}

TEST_F(StatisticsLogTest, OtherExtensionOrAFileThatCannotOpenSwitchesLoggingOff)
{
    store->m_strStatisticsFile = Path("a.txt");
    log.Start();
    store->m_strStatisticsFile = Path("loads.dat");
    log.Start();
    EXPECT_EQ(Messages().Texts(), QStringList{kCannotOpen});
    EXPECT_EQ(store->m_bLoggingStatistics, 0u);
    EXPECT_FALSE(store->m_StatisticsLogFile.isOpen()); // the old log takes no rows of the new start
    EXPECT_EQ(store->m_strStatisticsFile, Path("loads.dat"));

    // A folder that does not exist: three attempts, then the message; the path stays (rebuilt).
    Messages().Clear();
    store->m_bLoggingStatistics = 1;
    store->m_strStatisticsFile = Path("missing/x.txt");
    log.Start();
    EXPECT_EQ(Messages().Texts(), QStringList{kCannotOpen});
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{17u});
    EXPECT_EQ(store->m_bLoggingStatistics, 0u);
    EXPECT_EQ(store->m_nStatisticsLogState, 0u);
    EXPECT_EQ(store->m_strStatisticsFile, Path("missing/x.txt"));
    EXPECT_EQ(TheApp().m_strLastFolder, Path("missing"));
}

TEST_F(StatisticsLogTest, TheThirdAttemptSplitsAtTheLastSeparator)
{
    // A bare name that cannot be created where the program stands (its folder is gone) goes to the last-used
    // folder.
    TheApp().m_strLastFolder = dir.path();
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("gone")));
    ASSERT_TRUE(QDir::setCurrent(dir.filePath(QStringLiteral("gone"))));
    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("gone")));
    store->m_strStatisticsFile = QStringLiteral("bare.txt");
    log.Start();
    const QString bareStored = store->m_strStatisticsFile;
    const QString bareFolder = TheApp().m_strLastFolder;
    const QStringList bareMessages = Messages().Texts();
    // An old Windows path splits at its last backslash.
    store->m_strStatisticsFile = QStringLiteral("C:\\no\\such\\win.txt");
    log.Start();
    const QString windowsFolder = TheApp().m_strLastFolder;
    const QString windowsStored = store->m_strStatisticsFile;
    QDir::setCurrent(cwd);
    EXPECT_EQ(windowsFolder, QStringLiteral("C:\\no\\such"));
    EXPECT_EQ(windowsStored, QStringLiteral("C:\\no\\such/win.txt"));
    EXPECT_EQ(Messages().Texts(), QStringList{kCannotOpen});
    EXPECT_EQ(bareStored, Path("bare.txt"));
    EXPECT_TRUE(Read(Path("bare.txt")).startsWith(kTxtHead));
    EXPECT_EQ(bareFolder, dir.path());
    EXPECT_TRUE(bareMessages.isEmpty());
}

TEST_F(StatisticsLogTest, TheThirdAttemptAsksBeforeItEmptiesAFileOfTheLastFolder)
{
    // The bare name cannot be created where the program stands; the last-used folder holds the user's notes under
    // that name. They are emptied only on Yes to the question that names them; a FIFO there is refused unopened.
    const QString question = QStringLiteral("The file %1 is not a statistics log. Do you wish to overwrite it?");
    const QByteArray notes = "my notes, not a log\r\n";
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("gone")));
    ASSERT_TRUE(QDir::setCurrent(dir.filePath(QStringLiteral("gone"))));
    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("gone")));
    struct Outcome {
        QStringList texts;
        QByteArray bytes;
        uint32_t state;
        QString stored;
    };
    auto run = [&](int answer) {
        Write(Path("notes.txt"), notes);
        TheApp().m_strLastFolder = dir.path();
        store->m_StatisticsLogFile.close();
        store->m_nStatisticsLogState = 0;
        store->m_bLoggingStatistics = 1;
        store->m_strStatisticsFile = QStringLiteral("notes.txt");
        Messages().Clear();
        Messages().QueueAnswer(answer);
        log.Start();
        Outcome o{Messages().Texts(), Read(Path("notes.txt")), store->m_nStatisticsLogState,
                  store->m_strStatisticsFile};
        store->m_StatisticsLogFile.close();
        return o;
    };
    const Outcome yes = run(platform::AnswerYes);
    const Outcome no = run(platform::AnswerNo);
    // A FIFO under the name in the last folder: no question (nothing to lose), no open that waits, no log.
    QFile::remove(Path("notes.txt"));
    const bool fifo = ::mkfifo(QFile::encodeName(Path("pipe.txt")).constData(), 0666) == 0;
    store->m_strStatisticsFile = QStringLiteral("pipe.txt");
    store->m_bLoggingStatistics = 1;
    Messages().Clear();
    log.Start();
    const QStringList fifoTexts = Messages().Texts();
    const uint32_t fifoState = store->m_nStatisticsLogState;
    QDir::setCurrent(cwd);

    EXPECT_EQ(no.texts, (QStringList{question.arg(Path("notes.txt")), kCannotOpen}));
    EXPECT_EQ(no.bytes, notes);
    EXPECT_EQ(no.state, 0u);
    EXPECT_EQ(yes.texts, QStringList{question.arg(Path("notes.txt"))});
    EXPECT_TRUE(yes.bytes.startsWith(kTxtHead));
    EXPECT_EQ(yes.state, 1u);
    EXPECT_EQ(yes.stored, Path("notes.txt"));
    ASSERT_TRUE(fifo);
    EXPECT_EQ(fifoTexts, QStringList{kCannotOpen});
    EXPECT_EQ(fifoState, 0u);
    EXPECT_FALSE(QFileInfo(Path("pipe.txt")).isFile());
}

TEST_F(StatisticsLogTest, AfterConfigureOkRestartsOnlineAndShowsThePathOffline)
{
    store->m_strStatisticsFile = Path("cfg.txt");
    g_bOffline = 1;
    log.AfterConfigureOk();
    EXPECT_EQ(shown, Path("cfg.txt"));
    EXPECT_FALSE(QFile::exists(Path("cfg.txt")));
    store->m_bLoggingStatistics = 0;
    log.AfterConfigureOk();
    EXPECT_EQ(shown, QString());
    g_bOffline = 0;
    store->m_bLoggingStatistics = 1;
    log.AfterConfigureOk();
    EXPECT_TRUE(Read(Path("cfg.txt")).startsWith(kTxtHead));
}
