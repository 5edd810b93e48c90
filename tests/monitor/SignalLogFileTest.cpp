// The signal log: header layouts by extension, value lines, and when the file is made at all.
#include "TestMain.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

    QTemporaryDir m_dir;
};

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

} // namespace
