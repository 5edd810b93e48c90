// The buffer fill level of the status bar while frames arrive from the simulator in Continuous storage: the
// share of the store written so far until the store wraps, the whole store from then on, whether the scrolling
// monitor is open (and reads the store as the frames come) or closed; a new run in Clear mode starts over.
#include "../monitoring/MonitoringTestSupport.h"

#include "ParamCases.h"
#include "PumpUntil.h"
#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitor/ui/Scrollist.h"
#include "monitoring/MonitoringCommands.h"
#include "app/MonitoringFlags.h"
#include "platform/TimerHost.h"
#include "shell/MainFrame.h"

#include <memory>

using namespace monitoring_test;

namespace {

constexpr uint32_t kTimerBufferLevel = 5500;

struct LevelCase : testing_support::NamedCase {
    bool monitorOpen;
    uint32_t frames;
    const char *level;
};

class BufferLevelEndToEndTest : public MonitoringTest, public ::testing::WithParamInterface<LevelCase> {
protected:
    void SetUp() override
    {
        MonitoringTest::SetUp();
        m_nKeptCapacity = COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity;
        frame = std::make_unique<CMainFrame>();
    }
    void TearDown() override
    {
        scrolling.reset();
        frame.reset();
        MonitoringTest::TearDown();
        COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity = m_nKeptCapacity;
    }
    void Start()
    {
        if (platform::TimerHost::Main().IsTimerActive(250))
            platform::TimerHost::Main().Fire(250);
        RunMonitoringStart();
    }
    // n frames from the bus of channel 1; returns once the program has stored the last of them (the k-th has the
    // identifier 0x100 + k).
    bool Capture(uint32_t n)
    {
        const auto opened = [&] { return sim->channel(1) && sim->channel(1)->pass; };
        if (!testing_support::PumpUntil(opened, "the program to open channel 1 (card start answered)"))
            return false;
        for (uint32_t k = 0; k < n; ++k) {
            sim->sendFrame(1, 0x100 + k, {uint8_t(k)});
            sim->advance(2);
        }
        CFrameRingBuffer &a = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead()->m_BufferA;
        const uint32_t lastSlot = (n - 1) % a.GetCapacity();
        return testing_support::PumpUntil(
            [&] {
                const CFrameRecord *r = a.RecordAt(lastSlot);
                return r != nullptr && r->nIdentifier == 0x100 + n - 1;
            },
            "the program to store the last frame the device forwarded");
    }
    // The fill level that the next tick of the level timer shows.
    QString Level()
    {
        EXPECT_TRUE(platform::TimerHost::Main().IsTimerActive(kTimerBufferLevel));
        platform::TimerHost::Main().Fire(kTimerBufferLevel);
        return frame->PaneText(6);
    }

    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<CScrollist> scrolling;
    uint32_t m_nKeptCapacity = 0;
};

TEST_P(BufferLevelEndToEndTest, LevelOfTheStoreInContinuousStorage)
{
    const LevelCase &c = GetParam();
    COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity = 40;
    g_bFillOnce = 0;
    g_bContinuous = 1;
    StartDevice({{"bus=2 sub=2 rate=500 name=CAN1", 0x22}}, 0x1);
    TheApp().m_dwChannelMask = 0x1;
    if (c.monitorOpen)
        scrolling = std::make_unique<CScrollist>();
    ASSERT_EQ(g_bScrollingViewOpen != 0, c.monitorOpen);
    Start();
    ASSERT_EQ(g_bOffline, 0u) << testing_support::Messages().LastText().toStdString();
    ASSERT_TRUE(Capture(c.frames));
    if (scrolling) {
        ASSERT_TRUE(testing_support::PumpUntil(
            [&] {
                const CFrameRingBuffer &a = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead()->m_BufferA;
                return a.GetReadIndex() == a.GetWriteIndex();
            },
            "the scrolling monitor to read every stored frame"));
    }
    EXPECT_EQ(Level(), QString::fromLatin1(c.level));
    EXPECT_EQ(Level(), QString::fromLatin1(c.level)) << "the level stays while no frame comes";
    RunMonitoringStopCommand();

    // A new run in Clear mode begins an empty store: its level is that of the frames of the new run.
    Start();
    ASSERT_EQ(g_bOffline, 0u) << testing_support::Messages().LastText().toStdString();
    ASSERT_TRUE(Capture(10));
    EXPECT_EQ(Level(), QStringLiteral("25.0 %"));
    RunMonitoringStopCommand();
}

INSTANTIATE_TEST_SUITE_P(
    Storage, BufferLevelEndToEndTest,
    ::testing::Values(LevelCase{{"MonitorOpenNotWrapped"}, true, 25, "62.5 %"},
                      LevelCase{{"MonitorOpenWrapped"}, true, 55, "100.0 %"},
                      LevelCase{{"MonitorOpenWrappedAtTheEnd"}, true, 40, "100.0 %"},
                      LevelCase{{"MonitorClosedNotWrapped"}, false, 25, "62.5 %"},
                      LevelCase{{"MonitorClosedWrapped"}, false, 55, "100.0 %"}),
    testing_support::CaseName());

} // namespace
