// A run against the simulator as the in-place monitor and the signal monitor see it: Monitoring Start in Clear
// mode empties the in-place live cells and gives the signal monitor its own timer when no in-place monitor feeds
// it; Monitoring Stop stops that timer and replays the stored frames into the in-place rows.
#include "MonitoringTestSupport.h"
#include "SignalRowsFake.h"
#include "TransmitTableFixture.h"
#include "ViewsTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "framework/FrameRingBuffer.h"
#include "monitor/ui/InPlaceView.h"
#include "monitoring/MonitoringCommands.h"
#include "app/MonitoringFlags.h"

#include <gtest/gtest.h>

#include <memory>

using namespace monitoring_test;
using namespace inplace;

namespace {

const std::vector<TestChannel> kOneCan = {{"bus=2 sub=2 rate=500 name=A", 0x22}};

class InPlaceRunTest : public MonitoringTest {
protected:
    void SetUp() override
    {
        MonitoringTest::SetUp();
        TheApp().m_bBufferFillClear = 1;
    }
    void TearDown() override
    {
        SetSignalMonitorRows(nullptr);
        MonitoringTest::TearDown();
    }
};

TEST_F(InPlaceRunTest, StartEmptiesTheLiveCellsAndStopReplaysTheStore)
{
    StartDevice(kOneCan, 1);
    mviews_test::TransmitTable tft{{"100", 1, "CAN - STD"}};
    auto view = std::make_unique<CInPlaceView>();
    ListRow r;
    r.cells[kColKey] = "256";
    r.cells[kColChannel] = g_astrChannelNames[0];
    r.cells[kColFrameId] = "100";
    r.cells[kColProtocol] = "CAN - STD";
    ASSERT_TRUE(view->AppendPickedRow(r));
    view->RekeyRowTables();
    for (int c : {int(kColTime), int(kColLiving), int(kColDirection)})
        view->Rows().SetCell(0, c, QStringLiteral("old"));
    g_bInPlaceDetailsShown = 1;

    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    for (int c : {int(kColTime), int(kColLiving), int(kColDirection)})
        EXPECT_TRUE(view->Rows().Cell(0, c).isEmpty()) << c;
    EXPECT_EQ(g_bInPlaceDetailsShown, 0u);
    EXPECT_EQ(view->Timers().TimerInterval(CInPlaceView::kViewTimer), 30);

    // A frame of the row reaches the list on the view's timer; the store holds it.
    g_aInPlaceRxRows[0].bUpdated = 1;
    g_aInPlaceRxRows[0].nLength = 1;
    view->Timers().Fire(CInPlaceView::kViewTimer);
    CFrameStoreNode *node = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
    ASSERT_NE(node, nullptr);
    mviews_test::PutRecord(node->m_BufferA, node->m_BufferA.GetWriteIndex(), 500, 0x100, 0x2, {7}, 1);
    node->m_BufferA.SetWriteIndex(node->m_BufferA.GetWriteIndex() + 1);

    RunMonitoringStopCommand();
    ASSERT_EQ(g_bOffline, 1u);
    EXPECT_FALSE(view->Timers().IsTimerActive(CInPlaceView::kViewTimer));
    EXPECT_EQ(view->Rows().Cell(0, kColDirection), QStringLiteral("Tx")); // replayed from the store
    EXPECT_EQ(g_aInPlaceSummary[0].m_abData[0], 7);
}

TEST_F(InPlaceRunTest, WithoutAnInPlaceMonitorTheSignalMonitorRunsItsOwnTimer)
{
    StartDevice(kOneCan, 1);
    mviews_test::SignalRows rows;
    rows.AddRow(QStringLiteral("S"), g_astrChannelNames[0], QStringLiteral("1:6"));
    rows.cells[0][ISignalMonitorRows::Data] = QStringLiteral("old");
    SetSignalMonitorRows(&rows);
    g_bSignalViewOpen = 1;
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    EXPECT_EQ(rows.timerPeriods, (QList<int>{60}));
    EXPECT_TRUE(rows.cells[0][ISignalMonitorRows::Data].isEmpty());
    RunMonitoringStopCommand();
    EXPECT_EQ(rows.timerKills, 1);
    g_bSignalViewOpen = 0;
}

} // namespace
