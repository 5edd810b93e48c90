// The statistics view against the device simulator: a LIN card on channel 1 and CAN on channels 2 and 3 with
// scripted bus-load values; Monitoring Start, its one-shot request, the view opened, refresh ticks, the cells
// under the channels' names, the log's bytes and Reset.
#include "MonitoringTestSupport.h"
#include "TestMain.h"

#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "device/BlmBaseline.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameState.h"
#include "monitoring/MonitoringCommands.h"
#include "monitoring/MonitoringTimers.h"
#include "platform/TimerHost.h"
#include "device/sinks/StatisticsColumns.h"
#include "stats/ui/StatisticsViewForm.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

using monitoring_test::MonitoringTest;
using monitoring_test::TestChannel;
using platform::TimerHost;
using testing_support::Messages;
using testing_support::PumpUntil;

namespace {

const std::vector<TestChannel> kLinThenTwoCan = {
    {"bus=11 sub=2 rate=19.2 name=LIN", 0xB2},
    {"bus=2 sub=2 rate=500 name=CAN-B", 0x22},
    {"bus=2 sub=2 rate=500 name=CAN-C", 0x22},
};

class StatisticsEndToEndTest : public MonitoringTest {
protected:
    void Script(const std::string &text)
    {
        const std::vector<std::string> errors = sim->runScript(text);
        ASSERT_TRUE(errors.empty()) << errors.front();
    }
    // Pumps until the cells show what is expected (each reply of the simulator fills them).
    bool WaitCells(int column, const QString &rx, const QString &average)
    {
        return PumpUntil([&] {
            return view->CellText(StatRowRxFrames, column) == rx && view->CellText(StatRowAverageLoad, column) == average;
        });
    }
    std::unique_ptr<CStatisticsViewForm> view;
};

} // namespace

TEST_F(StatisticsEndToEndTest, CountersLoadsAndLogOfARun)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (int c = 0; c < 12; ++c)
        g_astrChannelNames[c] = QStringLiteral("CH#") + QChar(QLatin1Char(char('A' + c)));
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const QString logPath = dir.filePath(QStringLiteral("run.txt"));
    store->m_strStatisticsFile = logPath;
    store->m_bLoggingStatistics = 1;
    TheAppFrame().m_nStatisticsInterval = 1;

    StartDevice(kLinThenTwoCan, 0x7);
    Script("busload ch=1 avg=1000 peak=2000 rx=50\n"
           "busload ch=2 avg=2550 peak=10000 rx=1000 tx=5\n"
           "busload ch=3 avg=5 peak=5 rx=400 txerr=9\n");
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u) << Messages().LastText().toStdString();
    // The card type names as the program's start-up gives them from the channel table.
    for (int c = 0; c < 3; ++c)
        TheApp().AssignCardTypeName(c);
    ASSERT_EQ(TheApp().m_astrCardTypeName[0], QStringLiteral("VX-LIN-02"));
    ASSERT_TRUE(StatisticsCardHasNoColumn(TheApp().m_astrCardTypeName[0]));

    // The one-shot request: every enabled channel, the LIN one too; the answers become the zero points.
    ASSERT_TRUE(TimerHost::Main().IsTimerActive(TIMER_BLM_REQUEST));
    TimerHost::Main().Fire(TIMER_BLM_REQUEST);
    ASSERT_TRUE(PumpUntil([] {
        return g_aBlmBaseline[0].nRxFrames == 50 && g_aBlmBaseline[1].nRxFrames == 1000 &&
               g_aBlmBaseline[2].nRxFrames == 400;
    }));
    EXPECT_FLOAT_EQ(store->m_afBusLoad[1], 10.0f);
    EXPECT_FLOAT_EQ(store->m_afBusLoad[2], 25.5f);
    EXPECT_FLOAT_EQ(store->m_afBusLoad[3], 0.05f);

    // The view: two columns under the CAN channels' names; the layout tick asks for their reports.
    view = std::make_unique<CStatisticsViewForm>();
    ASSERT_EQ(view->ColumnCount(), 2);
    view->Timers().Fire(CStatisticsViewForm::kTimerLayout);
    EXPECT_EQ(view->ColumnHead(1), QStringLiteral("CH#B"));
    EXPECT_EQ(view->ColumnHead(2), QStringLiteral("CH#C"));
    ASSERT_TRUE(WaitCells(1, QStringLiteral("0"), QStringLiteral("25.50")));
    ASSERT_TRUE(WaitCells(2, QStringLiteral("0"), QStringLiteral("0.05")));
    EXPECT_EQ(view->CellText(StatRowPeakLoad, 1), QStringLiteral("100.00"));
    EXPECT_EQ(view->CellText(StatRowTxFrames, 1), QStringLiteral("0"));
    // The refresh ticks are driven here, not by the clock.
    EXPECT_EQ(view->Timers().TimerInterval(CStatisticsViewForm::kTimerStatisticsRefresh), 1000);
    view->KillRefreshTimer();

    // New counts: the increase since the zero point; a counter below its zero point reads 0.
    Script("busload ch=2 avg=2550 peak=10000 rx=1600 tx=8\n"
           "busload ch=3 avg=5 peak=5 rx=100 txerr=12\n");
    view->OnRefreshTimer();
    ASSERT_TRUE(WaitCells(1, QStringLiteral("600"), QStringLiteral("25.50")));
    // (channel 3's reply is known by its error count, the only cell it changes)
    ASSERT_TRUE(PumpUntil([&] { return view->CellText(StatRowTxErrors, 2) == QStringLiteral("3"); }));
    EXPECT_EQ(view->CellText(StatRowRxFrames, 2), QStringLiteral("0"));
    EXPECT_EQ(view->CellText(StatRowTxFrames, 1), QStringLiteral("3"));

    // Reset: zeros until the next refresh, then the increase since the reset.
    view->OnReset();
    ASSERT_TRUE(WaitCells(1, QStringLiteral("0"), QStringLiteral("0.00")));
    ASSERT_TRUE(WaitCells(2, QStringLiteral("0"), QStringLiteral("0.00")));
    EXPECT_EQ(g_aBlmBaseline[1].nRxFrames, 1600u);
    Script("busload ch=2 avg=1250 peak=10000 rx=1700 tx=8\n");
    view->OnRefreshTimer();
    ASSERT_TRUE(WaitCells(1, QStringLiteral("100"), QStringLiteral("12.50")));

    // The log: the header of the three enabled channels and a row per tick with the loads stored at the tick.
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), QByteArray("Version#3.0\r\nValdmoor Group Inc \r\n\r\n"
                                        "Description :Statistics log information for Average bus load(%) \r\n\r\n"
                                        "UpdateInterval = 1\r\n\r\n"
                                        "Time (Sec)           CH#1        CH#2        CH#3    \r\n"
                                        "     0               10.00        25.50        0.05        \r\n"
                                        "     1               10.00        25.50        0.05        \r\n"));
    view.reset();
    RunMonitoringStopCommand();
}
