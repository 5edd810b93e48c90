// Frame names in the scrolling monitor during a run against the simulator: channel 1's signal database names
// its frames, and the live rows and the paused page show those names (by identifier, protocol and remote bit),
// the identifier text where the database names nothing.
#include "../monitoring/MonitoringTestSupport.h"

#include "PumpUntil.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "device/FrameStoreNode.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitor/FrameRowText.h"
#include "monitor/ScrollingMonitorRefresh.h"
#include "monitor/ui/MonitorListModel.h"
#include "monitor/ui/Scrollist.h"
#include "monitor/ui/ScrollingMonitorList.h"
#include "monitoring/MonitoringCommands.h"
#include "app/MonitoringFlags.h"
#include "platform/TimerHost.h"

#include <QTemporaryDir>

#include <memory>

using namespace monitoring_test;

namespace {

class ScrollingFrameNamesTest : public MonitoringTest {
protected:
    void SetUp() override
    {
        MonitoringTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("ch1.db"));
        testing_support::SignalDatabaseBuilder db(path);
        db.Rows("CommandId", "MsgId ProtocolId MsgName Acronym RTR_bit",
                {{0x123, 1, "Engine", "ENG", 0}, {0x124, 1, "Remote", "RMT", 1}, {0x125, 2, "Extended", "EXT", 0}});
        CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnChanOne"), path);
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 1;
    }
    void TearDown() override
    {
        scrolling.reset();
        MonitoringTest::TearDown();
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 0;
        TheApp().FreeDatabaseCaches();
    }
    QTemporaryDir dir;
    std::unique_ptr<CScrollist> scrolling;
};

TEST_F(ScrollingFrameNamesTest, LiveRowsAndThePausedPageShowTheDatabaseNames)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=CAN1", 0x22}}, 0x1);
    scrolling = std::make_unique<CScrollist>();
    if (platform::TimerHost::Main().IsTimerActive(250))
        platform::TimerHost::Main().Fire(250);
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u) << testing_support::Messages().LastText().toStdString();
    // The test drives the refresh itself.
    platform::TimerHost::Main().KillTimer(CScrollingMonitorRefresh::kTimerId);
    ASSERT_TRUE(testing_support::PumpUntil([&] { return sim->channel(1) && sim->channel(1)->pass; },
                                           "the program to open channel 1"));
    // 0x124 is named as a remote frame only, 0x125 as an extended one only, 0x126 not at all.
    for (uint32_t id : {0x123u, 0x124u, 0x125u, 0x126u})
        sim->sendFrame(1, id, {0x01});
    CFrameRingBuffer &a = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead()->m_BufferA;
    ASSERT_TRUE(testing_support::PumpUntil([&] { return a.GetWriteIndex() == 4; }, "the four frames to be stored"));
    // One tick of the refresh shows every stored frame.
    CScrollingRowsModel &live = *scrolling->LiveList()->Rows();
    live.SetRowsPerPage(50);
    QStringList names;
    CScrollingMonitorRefresh::Tick();
    ASSERT_EQ(live.rowCount(), 4);
    for (int k = 0; k < 4; ++k)
        names << live.RowAt(k).cells[scroll_monitor::kColAcronym];
    EXPECT_EQ(names, (QStringList{"ENG", "124", "125", "126"}));

    RunMonitoringStopCommand();
    const CMonitorListModel &paused = *scrolling->PausedModel();
    ASSERT_EQ(paused.rowCount(), 4);
    names.clear();
    for (int r = 0; r < paused.rowCount(); ++r)
        names << paused.index(r, frame_row::kColAcronym).data().toString();
    EXPECT_EQ(names, (QStringList{"ENG", "124", "125", "126"}));
}

} // namespace
