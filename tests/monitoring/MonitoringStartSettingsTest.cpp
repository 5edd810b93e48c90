// What Monitoring Start takes from the application settings file at every start.
#include "MonitoringTestSupport.h"

#include "app/AppSettings.h"
#include "monitoring/MonitoringTimers.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitoring/MonitoringCommands.h"
#include "monitoring/MonitoringControl.h"
#include "app/MonitoringFlags.h"
#include "platform/TimerHost.h"

#include <QFile>
#include <QTemporaryDir>

using namespace monitoring_test;

namespace {

class StartSettingsTest : public MonitoringTest {
protected:
    void SetUp() override
    {
        MonitoringTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        SetAppIniFilePath(m_dir.filePath(QStringLiteral("VXTavorlin.ini")));
    }
    void TearDown() override
    {
        SetAppIniFilePath(QString());
        MonitoringTest::TearDown();
    }
    void WriteIni(const QByteArray &text)
    {
        QFile f(m_dir.filePath(QStringLiteral("VXTavorlin.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    QTemporaryDir m_dir;
};

TEST_F(StartSettingsTest, EachStartReadsTheSignalGraphPoints)
{
    struct Case {
        const char *ini;
        uint32_t before, after;
    };
    const Case cases[] = {
        {"", 10000, 5000}, // no key: the default
        {"[SIGNAL_GRAPH]\r\nSignalGraphPoints=1234\r\n", 5000, 1234},
        // A count is taken only whole: text behind the digits, or no digits at all, leave the value as it was.
        {"[SIGNAL_GRAPH]\r\nSignalGraphPoints=250 points\r\n", 5000, 5000},
        {"[SIGNAL_GRAPH]\r\nSignalGraphPoints=many\r\n", 777, 777},
        {"[SIGNAL_GRAPH]\r\nSignalGraphPoints=250\r\n", 5000, 250},
    };
    StartDevice({{"bus=2 sub=2 rate=500 name=SJA1000", 0x22}}, 0x1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ini);
        WriteIni(c.ini);
        COzmGlobalsMgr::GetInstance()->m_SignalGraphSettings.m_nSignalGraphPoints = c.before;
        RunMonitoringStart();
        EXPECT_EQ(g_bOffline, 0u);
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_SignalGraphSettings.m_nSignalGraphPoints, c.after);
        RunMonitoringStop();
        // The next start as after the start guard's half second.
        platform::TimerHost::Main().Fire(TIMER_START_GUARD);
    }
}

} // namespace
