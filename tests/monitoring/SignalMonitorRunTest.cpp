// A run against the simulator as the signal monitor sees it: after Monitoring Start a frame of the simulator's
// bus reaches the row of its signal, and one tick of the view's timer 5001 decodes it into the Data cell.
#include "MonitoringTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "device/sinks/SignalGraphFrames.h"
#include "monitoring/MonitoringCommands.h"
#include "app/MonitoringFlags.h"
#include "signals/SignalStore.h"
#include "signals/ui/SignalView.h"

#include <gtest/gtest.h>

#include <memory>

using namespace monitoring_test;

namespace {

const std::vector<TestChannel> kOneCan = {{"bus=2 sub=2 rate=500 name=A", 0x22}};

class SignalMonitorRunTest : public MonitoringTest {
protected:
    void TearDown() override
    {
        view.reset();
        MonitoringTest::TearDown();
    }
    std::unique_ptr<CSignalView> view;
};

TEST_F(SignalMonitorRunTest, AReceivedFrameReachesTheDataCellOnOneTimerTick)
{
    StartDevice(kOneCan, 1);
    // A signal added by hand: byte 1 of frame 0x123, unsigned, shown in hexadecimal.
    view = std::make_unique<CSignalView>();
    ManualSignalRecord m;
    m.strSignalAcronym = QStringLiteral("Speed");
    m.strFrameAcronym = QStringLiteral("ENG");
    m.nFrameId = 0x123;
    m.nProtocol = 1;
    m.nDataType = 8;
    m.nByteOrder = 2;
    m.nStartByte = 1;
    m.nStartBit = 0;
    m.nLength = 8;
    m.fResolution = 1.0f;
    m.fUpperLimit = 255.0f;
    m.nDataFormat = 1;
    m.nRowNo = 0;
    AppendManualSignal(0, m);
    QStringList cells(8);
    cells[CSignalView::Signal] = QStringLiteral("Speed<>ENG");
    cells[CSignalView::Channel] = g_astrChannelNames[0];
    cells[CSignalView::Protocol] = QStringLiteral("CAN - STD");
    cells[CSignalView::DF] = QStringLiteral("1:6");
    cells[CSignalView::Manual] = QStringLiteral("1");
    view->InsertRow(0, cells);
    view->RebuildRowTables();

    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    ASSERT_EQ(view->Timers().TimerInterval(CSignalView::kRefreshTimer), 60);
    // The test drives the ticks itself, so that the frame waits for the one tick below.
    view->KillRefreshTimer();
    ASSERT_TRUE(testing_support::PumpUntil([&] { return sim->channel(1) && sim->channel(1)->pass; },
                                           "the program to open channel 1"));
    sim->sendFrame(1, 0x124, {0x11, 0x22}); // another frame: no row takes it
    sim->sendFrame(1, 0x123, {0x01, 0xAB, 0x02});
    ASSERT_TRUE(testing_support::PumpUntil([&] { return g_aSignalRowFrames[0].bUpdated != 0; },
                                           "the frame of the row to arrive"));
    EXPECT_EQ(g_aSignalRowFrames[0].abData[1], 0xAB);
    EXPECT_TRUE(view->Cell(0, CSignalView::Data).isEmpty()); // nothing before the tick
    view->OnTimer(CSignalView::kRefreshTimer);
    EXPECT_EQ(view->Cell(0, CSignalView::Data), QStringLiteral("AB"));
    EXPECT_EQ(view->Cell(0, CSignalView::LivingSign), QStringLiteral("\\"));
    EXPECT_EQ(g_aSignalRowFrames[0].bUpdated, 0u);
    RunMonitoringStopCommand();
    EXPECT_EQ(g_bOffline, 1u);
}

} // namespace
