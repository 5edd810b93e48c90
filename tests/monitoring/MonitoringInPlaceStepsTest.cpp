// What Monitoring Start and Stop do to the in-place rows and the signal monitor's cells and timers.
#include "SignalRowsFake.h"
#include "TransmitTableFixture.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "device/sinks/SignalGraphFrames.h"
#include "monitor/ui/InPlaceView.h"
#include "app/MonitoringFlags.h"
#include "monitoring/MonitoringInPlaceSteps.h"

#include <gtest/gtest.h>

#include <memory>

using namespace inplace;
using namespace monitor_view_steps;

namespace {

class StepsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_astrChannelNames[0] = QStringLiteral("CH1");
        g_bOffline = 1;
        view = std::make_unique<CInPlaceView>();
        ListRow r;
        r.cells[kColKey] = QStringLiteral("256");
        r.cells[kColChannel] = QStringLiteral("CH1");
        r.cells[kColFrameId] = QStringLiteral("100");
        r.cells[kColProtocol] = QStringLiteral("CAN - STD");
        ASSERT_TRUE(view->AppendPickedRow(r));
        view->RekeyRowTables();
        for (int c : {int(kColTime), int(kColData), int(kColLiving), int(kColDirection)})
            view->Rows().SetCell(0, c, QStringLiteral("x"));
        g_aInPlaceRxRows[0].bUpdated = 1;
        g_aInPlaceRxRows[0].nDelta = 5;
        g_aInPlaceRxRows[0].nSpare = 1;
        g_aInPlaceRxRows[7].bUpdated = 1;
        view->Rows().m_aButtons[0].bExists = view->Rows().m_aButtons[0].bVisible = true;
        g_aInPlaceSummary[0].m_dwLastTime = 9;
        g_bInPlaceDetailsShown = 1;
        signalRows.AddRow(QStringLiteral("S"), QStringLiteral("CH1"), QStringLiteral("1:6"));
        for (int c :
             {int(ISignalMonitorRows::Data), int(ISignalMonitorRows::LivingSign), int(ISignalMonitorRows::Valid)})
            signalRows.cells[0][c] = QStringLiteral("y");
        SetSignalMonitorRows(&signalRows);
        g_aSignalRowFrames[0].bUpdated = 1;
    }
    void TearDown() override
    {
        SetSignalMonitorRows(nullptr);
        view.reset();
    }
    mviews_test::TransmitTable tft{{"100", 1, "CAN - STD"}};
    std::unique_ptr<CInPlaceView> view;
    mviews_test::SignalRows signalRows;
};

TEST_F(StepsTest, StartInClearModeEmptiesTheLiveCellsAndInAppendModeOnlyTheFlags)
{
    ResetInPlaceRowsForStart(false);
    EXPECT_EQ(g_aInPlaceRxRows[0].bUpdated, 0u);
    EXPECT_EQ(g_aInPlaceRxRows[7].bUpdated, 0u);
    EXPECT_EQ(view->Rows().Cell(0, kColTime), QStringLiteral("x"));
    EXPECT_EQ(g_bInPlaceDetailsShown, 1u);

    ResetInPlaceRowsForStart(true);
    for (int c : {int(kColTime), int(kColLiving), int(kColDirection)})
        EXPECT_TRUE(view->Rows().Cell(0, c).isEmpty()) << c;
    EXPECT_EQ(view->Rows().Cell(0, kColData), QStringLiteral("x"));
    EXPECT_FALSE(view->Rows().m_aButtons[0].bVisible);
    EXPECT_EQ(g_aInPlaceSummary[0].m_dwLastTime, 0u);
    EXPECT_EQ(g_bInPlaceDetailsShown, 0u);
}

TEST_F(StepsTest, ClearingTheCellsAtStartCoversBothMonitors)
{
    g_bInPlaceViewOpen = 1;
    g_bSignalViewOpen = 1;
    ClearViewCellsForStart();
    for (int c : {int(kColTime), int(kColData), int(kColLiving), int(kColDirection)})
        EXPECT_TRUE(view->Rows().Cell(0, c).isEmpty()) << c;
    EXPECT_EQ(g_aInPlaceRxRows[0].nDelta, 0u);
    EXPECT_EQ(g_aInPlaceRxRows[0].nSpare, 0u);
    EXPECT_EQ(g_aInPlaceRxRows[0].nIdentifier, 0x100u); // the key stays
    EXPECT_TRUE(signalRows.cells[0][ISignalMonitorRows::Data].isEmpty());
    EXPECT_TRUE(signalRows.cells[0][ISignalMonitorRows::LivingSign].isEmpty());
    EXPECT_TRUE(signalRows.cells[0][ISignalMonitorRows::Valid].isEmpty());
    EXPECT_EQ(signalRows.cells[0][ISignalMonitorRows::Signal], QStringLiteral("S"));
    EXPECT_EQ(g_aSignalRowFrames[0].bUpdated, 0u);
}

TEST_F(StepsTest, TheSignalMonitorRunsItsOwnTimerOnlyWithoutAnInPlaceMonitor)
{
    g_bSignalViewOpen = 1;
    g_bOffline = 0;
    StartSignalRefresh(); // the in-place monitor is open: it feeds the cells
    EXPECT_TRUE(signalRows.timerPeriods.isEmpty());
    view.reset(); // a closing in-place monitor hands the feed back (35 ms)
    StartSignalRefresh();
    EXPECT_EQ(signalRows.timerPeriods, (QList<int>{35, 60}));
    g_bOffline = 1;
    StartSignalRefresh();
    EXPECT_EQ(signalRows.timerPeriods.size(), 2);
}

class Graph : public ISignalGraph {
public:
    void OnFrameReceived(uint32_t) override {}
    void StopSamplingTimers() override { ++stops; }
    int stops = 0;
};

TEST_F(StepsTest, StopKillsTheTimerThatFedTheSignalCellsAndEveryOpenGraphsTimers)
{
    g_bSignalViewOpen = 1;
    g_bInPlaceViewOpen = 1;
    g_bInPlaceTimerActive = 1;
    Graph open, closed;
    TheApp().m_apSignalGraphView[1] = &open;
    TheApp().m_abSignalGraphOpen[1] = 1;
    TheApp().m_apSignalGraphView[2] = &closed;
    StopSignalTimers();
    EXPECT_EQ(signalRows.timerKills, 0); // the in-place monitor's timer ran
    EXPECT_EQ(open.stops, 1);
    EXPECT_EQ(closed.stops, 0);
    g_bInPlaceTimerActive = 0;
    StopSignalTimers();
    EXPECT_EQ(signalRows.timerKills, 1);
    TheApp().m_apSignalGraphView[1] = TheApp().m_apSignalGraphView[2] = nullptr;
    TheApp().m_abSignalGraphOpen[1] = 0;
}

} // namespace
