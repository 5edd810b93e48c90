// A run against the simulator as a signal graph sees it: frames of a known ramp reach the row of their signal,
// and each driven 50 ms step plots the row's latest value at the step's time.
#include "MonitoringTestSupport.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "device/sinks/SignalGraphFrames.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitoring/MonitoringCommands.h"
#include "app/MonitoringFlags.h"
#include "signals/SignalStore.h"
#include "signals/ui/SignalGraph.h"
#include "signals/ui/SignalView.h"
#include "stats/ui/GraphWnd.h"

#include <gtest/gtest.h>

#include <memory>

using namespace monitoring_test;

namespace {

const std::vector<TestChannel> kOneCan = {{"bus=2 sub=2 rate=500 name=A", 0x22}};

class SignalGraphRunTest : public MonitoringTest {
protected:
    void TearDown() override
    {
        graph.reset();
        view.reset();
        MonitoringTest::TearDown();
    }
    std::unique_ptr<CSignalView> view;
    std::unique_ptr<CSignalGraph> graph;
};

TEST_F(SignalGraphRunTest, TheCurveCarriesTheRampOfTheFramesAtTheStepTimes)
{
    StartDevice(kOneCan, 1);
    // Byte 1 of frame 0x123, unsigned, times 0.5.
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
    m.fResolution = 0.5f;
    m.fUpperLimit = 255.0f;
    m.nDataFormat = 4;
    m.nRowNo = 0;
    AppendManualSignal(0, m);
    QStringList cells(8);
    cells[CSignalView::Signal] = QStringLiteral("Speed<>ENG");
    cells[CSignalView::Channel] = g_astrChannelNames[0];
    cells[CSignalView::Protocol] = QStringLiteral("CAN - STD");
    cells[CSignalView::DF] = QStringLiteral("4:2");
    cells[CSignalView::Manual] = QStringLiteral("1");
    view->InsertRow(0, cells);
    view->RebuildRowTables();

    CTavorlinApp &app = TheApp();
    SignalGraphSignals &config = app.m_aSignalGraphConfig[0];
    config.nSignalCount = 1;
    config.aSlots[0] = GraphSignalSlot{1, 1, QStringLiteral("Speed<>ENG")};
    graph = std::make_unique<CSignalGraph>(0);
    app.m_abSignalGraphOpen[0] = 1; // as its child frame would

    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    ASSERT_EQ(graph->Timers().TimerInterval(CSignalGraph::kTimerSample), 50);
    ASSERT_EQ(graph->Timers().TimerInterval(CSignalGraph::kTimerSecond), 1000);
    // The test drives the steps itself.
    graph->StopSamplingTimers();
    view->KillRefreshTimer();
    ASSERT_TRUE(testing_support::PumpUntil([&] { return sim->channel(1) && sim->channel(1)->pass; },
                                           "the program to open channel 1"));
    const uint32_t &pending = COzmGlobalsMgr::GetInstance()->m_SignalGraphSettings.m_abGraphRowPending[0][0];
    const int ramp[] = {10, 20, 30, 40, 50, 60};
    for (int value : ramp) {
        sim->sendFrame(1, 0x123, {0x00, uint8_t(value), 0x00});
        ASSERT_TRUE(testing_support::PumpUntil([&] { return pending != 0; }, "the frame of the row to arrive"));
        graph->Timers().Fire(CSignalGraph::kTimerSample);
        EXPECT_EQ(pending, 0u);
    }
    const GraphPointRing &points = graph->Graph()->GetGraph(0)->Points();
    ASSERT_EQ(points.Size(), std::size(ramp));
    for (size_t i = 0; i < points.Size(); ++i) {
        EXPECT_NEAR(points.At(i).x, double(i + 1) * 0.05, 1e-9) << i; // a step plots at the time after it
        EXPECT_EQ(points.At(i).y, ramp[i] * 0.5) << i;
    }
    RunMonitoringStopCommand();
    EXPECT_TRUE(graph->Timers().ActiveTimers().isEmpty());
}

} // namespace
