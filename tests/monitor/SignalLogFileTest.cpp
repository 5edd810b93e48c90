// The signal log: header layouts by extension, value lines, and when the file is made at all.
#include "FileSizeLimit.h"
#include "TestMain.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/ResString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

const QByteArray kHead =
    "Version#3.0\r\nValdmoor Group Inc \r\nDescription :Signal log information with timestamp\r\n\r\n";

class SignalLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CTavorlinApp &app = TheApp();
        app.m_nSignalRows = 2;
        app.m_aSignalGraphRows[0] = SignalGraphRow{QStringLiteral("EngineSpeed"), 7, 3};
        app.m_aSignalGraphRows[1] = SignalGraphRow{QStringLiteral("A_Signal_Name_Longer_Than_Thirty_Chars"), 2, 11};
    }

    SignalLogSettings &Log() { return COzmGlobalsMgr::GetInstance()->m_SignalLog; }

    QByteArray Run(const QString &name, const QStringList &values = {QStringLiteral("12.5"), QStringLiteral("3")})
    {
        Log().strFileName = QStringLiteral("  ") + name + QStringLiteral(" ");
        Log().bEnable = 1;
        TheApp().OpenSignalLogFile();
        TheApp().WriteSignalLogText(
            CTavorlinAppMonitor::FormatSignalLogLine(Log().strFileName, QStringLiteral("00:00:01:000:000"), values));
        TheApp().CloseSignalLogFile();
        QFile f(Log().strFileName);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static QByteArray Contents(const QString &name)
    {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void Write(const QString &name, const QByteArray &bytes)
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    void Start(const QString &name)
    {
        Log().strFileName = name;
        Log().bEnable = 1;
        TheApp().OpenSignalLogFile();
    }
    void Line(const QString &value)
    {
        TheApp().WriteSignalLogText(
            CTavorlinAppMonitor::FormatSignalLogLine(Log().strFileName, QStringLiteral("00:00:01:000:000"), {value}));
    }

    QTemporaryDir m_dir;
};

const QByteArray kCsvHead = kHead + "Channel,CH#3,CH#11,\r\nProtocol,LIN_1x,CAN - EXT,\r\n"
                                    "Frame_Signal,EngineSpeed,A_Signal_Name_Longer_Than_Thirty_Chars,\r\n\r\n";

TEST_F(SignalLogTest, TextLayoutAlignsEveryCell)
{
    const QByteArray bytes = Run(m_dir.filePath("log.TXT"));
    const QByteArray expected = kHead + "Channel         " + QByteArray(26, ' ') + "CH#3" + QByteArray(25, ' ') +
                                "CH#11\r\n" + "Protocol         " + QByteArray(27, ' ') + "LIN" + QByteArray(21, ' ') +
                                "CAN - EXT\r\n" + "Frame_Signal    " + QByteArray(19, ' ') + "EngineSpeed" +
                                "A_Signal_Name_Longer_Than_Thirty_Chars\r\n\r\n" + QByteArray(2, ' ') +
                                "00:00:01:000:000" + QByteArray(26, ' ') + "12.5" + QByteArray(29, ' ') + "3\r\n";
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(Log().bOpen, 0u);
}

TEST_F(SignalLogTest, CsvLayoutAndOtherExtensions)
{
    EXPECT_EQ(Run(m_dir.filePath("log.csv")),
              kHead + "Channel,CH#3,CH#11,\r\nProtocol,LIN_1x,CAN - EXT,\r\n"
                      "Frame_Signal,EngineSpeed,A_Signal_Name_Longer_Than_Thirty_Chars,\r\n\r\n"
                      "00:00:01:000:000,12.5,3,\r\n");
    EXPECT_EQ(Run(m_dir.filePath("log.data"), {}), kHead + "00:00:01:000:000,\r\n");
    EXPECT_EQ(Run(m_dir.filePath("noextension"), {}), kHead + "00:00:01:000:000,\r\n");
}

// The first and last channel and protocol get their cells in both layouts; a channel or protocol outside them adds
// no cell to its line, while the signal's name is still written.
TEST_F(SignalLogTest, HeaderCellsAtTheEndsOfTheChannelAndProtocolRanges)
{
    CTavorlinApp &app = TheApp();
    app.m_nSignalRows = 4;
    app.m_aSignalGraphRows[0] = SignalGraphRow{QStringLiteral("Alpha"), 8, 12};
    app.m_aSignalGraphRows[1] = SignalGraphRow{QStringLiteral("Beta"), 1, 1};
    app.m_aSignalGraphRows[2] = SignalGraphRow{QStringLiteral("Gamma"), 9, 0};
    app.m_aSignalGraphRows[3] = SignalGraphRow{QStringLiteral("Delta"), 0, 13};
    auto cells = [](std::initializer_list<const char *> texts) {
        QByteArray line;
        for (const char *t : texts)
            line += QByteArray(30 - int(qstrlen(t)), ' ') + t;
        return line;
    };
    struct Case {
        const char *file;
        QByteArray header;
    } cases[] = {
        {"ends.csv",
         "Channel,CH#12,CH#1,\r\nProtocol,LIN_2x,CAN - STD,\r\nFrame_Signal,Alpha,Beta,Gamma,Delta,\r\n\r\n"},
        {"ends.txt", "Channel         " + cells({"CH#12", "CH#1"}) + "\r\nProtocol         " +
                         cells({"LIN_2x", "CAN - STD"}) + "\r\nFrame_Signal    " +
                         cells({"Alpha", "Beta", "Gamma", "Delta"}) + "\r\n\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        Start(m_dir.filePath(QString::fromLatin1(c.file)));
        TheApp().CloseSignalLogFile();
        EXPECT_EQ(Contents(m_dir.filePath(QString::fromLatin1(c.file))), kHead + c.header);
    }
}

TEST_F(SignalLogTest, NoSignalsGiveLabelsOnly)
{
    TheApp().m_nSignalRows = 0;
    EXPECT_EQ(Run(m_dir.filePath("log.csv"), {}),
              kHead + "Channel,\r\nProtocol,\r\nFrame_Signal,\r\n\r\n00:00:01:000:000,\r\n");
}

TEST_F(SignalLogTest, FileIsMadeOnlyWhileLoggingIsEnabled)
{
    const QString name = m_dir.filePath("keep.txt");
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier run\r\n");
    }
    Log().strFileName = name;
    Log().bEnable = 0;
    TheApp().OpenSignalLogFile();
    EXPECT_EQ(Log().bOpen, 0u);
    TheApp().WriteSignalLogText(QStringLiteral("dropped\r\n"));
    TheApp().CloseSignalLogFile();
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("earlier run\r\n"));
}

TEST_F(SignalLogTest, MissingFolderFallsBackToTheDefaultFolder)
{
    COzmGlobalsMgr::GetInstance()->m_strDefaultFolder = m_dir.path();
    const QByteArray bytes = Run(m_dir.filePath("no/such/folder/run.csv"), {});
    EXPECT_EQ(Log().strFileName, m_dir.filePath("run.csv"));
    EXPECT_TRUE(bytes.startsWith(kHead + "Channel,CH#3,CH#11,"));
}

TEST_F(SignalLogTest, EachStartReplacesTheFileOfTheRunBefore)
{
    const QString name = m_dir.filePath("runs.csv");
    Run(name, {QStringLiteral("first")});
    const QByteArray second = Run(name, {QStringLiteral("second")});
    EXPECT_FALSE(second.contains("first"));
    EXPECT_TRUE(second.endsWith("00:00:01:000:000,second,\r\n"));
}

// The log is written as it goes: the header and every value line are in the named file as soon as they are
// written, before Stop and also when the program ends without one; a reset of the program's state keeps them.
TEST_F(SignalLogTest, WhatWasLoggedIsInTheFileBeforeStop)
{
    const QString name = m_dir.filePath("live.csv");
    Start(name);
    ASSERT_EQ(Log().bOpen, 1u);
    EXPECT_EQ(Contents(name), kCsvHead);
    Line(QStringLiteral("first"));
    EXPECT_EQ(Contents(name), kCsvHead + "00:00:01:000:000,first,\r\n");
    Line(QStringLiteral("second"));
    const QByteArray both = kCsvHead + "00:00:01:000:000,first,\r\n00:00:01:000:000,second,\r\n";
    EXPECT_EQ(Contents(name), both);
    TheApp().ResetMonitorState(); // the program's state goes without a Stop
    EXPECT_EQ(Contents(name), both);
    EXPECT_EQ(Log().bOpen, 0u);
    EXPECT_FALSE(Log().file.isOpen());
    TheApp().WriteSignalLogText(QStringLiteral("after the end\r\n"));
    EXPECT_EQ(Contents(name), both);
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

// A start while the log of the run before is still open (no Stop between) ends that log and begins the file it
// names anew: the same file, or another one.
TEST_F(SignalLogTest, AStartWithoutStopBeginsTheFileAnew)
{
    const QString name = m_dir.filePath("again.csv");
    Start(name);
    Line(QStringLiteral("first"));
    Start(name);
    Line(QStringLiteral("second"));
    EXPECT_EQ(Contents(name), kCsvHead + "00:00:01:000:000,second,\r\n");
    const QString other = m_dir.filePath("other.csv");
    Start(other);
    Line(QStringLiteral("third"));
    EXPECT_EQ(Contents(name), kCsvHead + "00:00:01:000:000,second,\r\n");
    EXPECT_EQ(Contents(other), kCsvHead + "00:00:01:000:000,third,\r\n");
    EXPECT_EQ(Log().bOpen, 1u);
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    TheApp().CloseSignalLogFile();
    EXPECT_EQ(Log().bOpen, 0u);
    EXPECT_FALSE(Log().file.isOpen());
}

// A file that cannot be opened, nor its namesake in the default folder, is told once; the switch shows logging off
// and no file is touched. A read-only file is never replaced, whoever runs the program.
TEST_F(SignalLogTest, ALogThatCannotBeOpenedIsToldOnceAndLoggingIsOff)
{
    const QString readOnly = m_dir.filePath("locked.csv");
    Write(readOnly, "Version#3.0\r\nkept\r\n");
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    // A name of this run alone, so that a file made where none may be made is seen whatever ran before.
    const QString part = QFileInfo(m_dir.path()).fileName() + QStringLiteral(".csv");
    // A read-only file is told as read-only; the other failures keep the general message (string 17).
    const QString readOnlyText =
        QStringLiteral("Could not open the selected log file %1: the file is read-only.").arg(readOnly);
    struct Case {
        const char *what;
        QString name;
        QString defaultFolder;
        bool readOnly;
    } cases[] = {
        {"missing folder, no default folder", m_dir.filePath("no/such/folder/" + part), QString(), false},
        {"missing folder, default folder missing too", m_dir.filePath("no/" + part), m_dir.filePath("gone"), false},
        {"a folder", m_dir.path(), QString(), false},
        {"a read-only file", readOnly, QString(), true},
        {"a read-only file, and so in the default folder", readOnly, m_dir.path(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::Messages().Clear();
        COzmGlobalsMgr::GetInstance()->m_strDefaultFolder = c.defaultFolder;
        Start(c.name);
        if (c.readOnly)
            EXPECT_EQ(testing_support::Messages().Texts(), QStringList{readOnlyText});
        else
            EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{17u});
        EXPECT_EQ(Log().bOpen, 0u);
        EXPECT_EQ(Log().bEnable, 0u);
        Line(QStringLiteral("dropped"));
        TheApp().OpenSignalLogFile(); // the next start, with logging off: no second message
        TheApp().CloseSignalLogFile();
        EXPECT_EQ(testing_support::Messages().Count(), 1);
        EXPECT_EQ(Contents(readOnly), QByteArray("Version#3.0\r\nkept\r\n"));
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("locked.csv")});
        EXPECT_FALSE(QFile::exists(QStringLiteral("/") + part));
        QFile::remove(QStringLiteral("/") + part);
    }
}

// A file that holds something other than a signal log is emptied only on Yes to a question that names it; on No
// nothing is logged and the file keeps what it held. An empty file and an earlier signal log are replaced without
// a question.
TEST_F(SignalLogTest, AFileThatIsNoSignalLogIsEmptiedOnlyOnYes)
{
    const QString name = m_dir.filePath("notes.txt");
    const QString question = QStringLiteral("The file %1 is not a signal log. Do you wish to overwrite it?")
                                 .arg(QFileInfo(name).absoluteFilePath());
    struct Case {
        const char *what;
        QByteArray before;
        int answer; // 0: no question
    } cases[] = {
        {"notes, No", "my notes\r\nVersion#3.0\r\n", platform::AnswerNo},
        {"notes, Yes", "my notes\r\n", platform::AnswerYes},
        {"a first line that only starts like the log's", "Version#3.01\r\n", platform::AnswerNo},
        {"an empty first line", "\r\nVersion#3.0\r\n", platform::AnswerNo},
        {"an earlier signal log", "Version#3.0\r\nValdmoor Group Inc \r\n00:01,old,\r\n", 0},
        {"an earlier log without line end", "Version#3.0", 0},
        {"an empty file", "", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::Messages().Clear();
        Write(name, c.before);
        if (c.answer != 0)
            testing_support::Messages().QueueAnswer(c.answer);
        Start(name);
        Line(QStringLiteral("new"));
        TheApp().CloseSignalLogFile();
        EXPECT_EQ(testing_support::Messages().Texts(), c.answer != 0 ? QStringList{question} : QStringList{});
        EXPECT_EQ(Log().bEnable, 1u); // the user's choice is no failure
        if (c.answer == platform::AnswerNo) {
            EXPECT_EQ(Contents(name), c.before);
            continue;
        }
        const QByteArray after = Contents(name);
        EXPECT_TRUE(after.startsWith(kHead + "Channel         ")) << after.constData();
        EXPECT_TRUE(after.endsWith(QByteArray(27, ' ') + "new\r\n")) << after.constData();
        EXPECT_FALSE(after.contains("old") || after.contains("notes")) << after.constData();
    }
}

// A write that fails while logging (here the file-size limit of the process stands for a full disk) ends the log:
// told once, logging switched off, later lines dropped, and what was written before stays in the file.
TEST_F(SignalLogTest, AWriteThatFailsIsToldOnceAndEndsTheLog)
{
    const QString name = m_dir.filePath("full.csv");
    Start(name);
    Line(QStringLiteral("kept"));
    const QByteArray written = kCsvHead + "00:00:01:000:000,kept,\r\n";
    ASSERT_EQ(Contents(name), written);

    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto signalBefore = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = before;
    limited.rlim_cur = rlim_t(written.size() + 10);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    Line(QStringLiteral("a line longer than what the disk still takes"));
    Line(QStringLiteral("dropped"));
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);
    std::signal(SIGXFSZ, signalBefore);

    EXPECT_EQ(testing_support::Messages().Texts(),
              QStringList{platform::ResString(64961).arg(QFileInfo(name).absoluteFilePath())});
    EXPECT_EQ(Log().bOpen, 0u);
    EXPECT_EQ(Log().bEnable, 0u);
    EXPECT_FALSE(Log().file.isOpen());
    Line(QStringLiteral("dropped"));
    TheApp().CloseSignalLogFile();
    EXPECT_EQ(testing_support::Messages().Count(), 1);
    const QByteArray after = Contents(name);
    EXPECT_TRUE(after.startsWith(written));
    EXPECT_LE(after.size(), written.size() + 10);
    EXPECT_FALSE(after.contains("dropped"));
}

// A disk that is full from the start (no byte may be written): the header's first write fails, and the user is
// told.
TEST_F(SignalLogTest, AFullDiskAtTheStartIsTold)
{
    const QString name = m_dir.filePath(QStringLiteral("full.txt"));
    {
        testing_support::FileSizeLimit full(0);
        Start(name);
    }
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{platform::ResString(64961).arg(name)});
    EXPECT_EQ(Log().bOpen, 0u);
    EXPECT_EQ(Log().bEnable, 0u);
}

// A device (the full device here) is no log: refused unopened with the open message, logging switched off.
TEST_F(SignalLogTest, ADeviceIsRefusedWithTheOpenMessage)
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no full device";
    Start(QStringLiteral("/dev/full"));
    EXPECT_EQ(testing_support::Messages().Texts(),
              QStringList{QStringLiteral("Could not open the selected log file. The file may be in use.")});
    EXPECT_EQ(Log().bOpen, 0u);
    EXPECT_EQ(Log().bEnable, 0u);
}

} // namespace
