// The statistics graph against the device simulator: channels 1 to 3 CAN, channel 1's bus load ramping; five
// ticks online (each sample one interval behind the reports it asks for), Monitoring Stop, and the run replayed by
// a graph opened offline.
#include "MonitoringTestSupport.h"
#include "TestMain.h"

#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameState.h"
#include "monitoring/MonitoringCommands.h"
#include "platform/TimerHost.h"
#include "stats/ui/GraphWnd.h"
#include "stats/ui/StatisticsGraphView.h"

#include <memory>

using monitoring_test::MonitoringTest;
using monitoring_test::TestChannel;
using testing_support::Messages;
using testing_support::PumpUntil;

namespace {

// All three channels use the same bus settings, so a difference between the curves can come only
// from the load scripted for channel 1.
const std::vector<TestChannel> kThreeCan = {
    {"bus=2 sub=2 rate=500 name=CAN-A", 0x22},
    {"bus=2 sub=2 rate=500 name=CAN-B", 0x22},
    {"bus=2 sub=2 rate=500 name=CAN-C", 0x22},
};

class StatisticsGraphEndToEndTest : public MonitoringTest {
protected:
    // ASSERT_TRUE leaves just this helper, so a script error marks the test as failed while the
    // calling test runs on.
    void Script(const std::string &text)
    {
        const std::vector<std::string> errors = sim->runScript(text);
        ASSERT_TRUE(errors.empty()) << errors.front();
    }
    // Collects the y values of one curve in point order. A curve that does not exist gives an
    // empty vector, so a comparison fails instead of reading through null.
    std::vector<double> Values(int curve) const
    {
        std::vector<double> out;
        const CGraphProps *c = view->Graph()->GetGraph(curve);
        for (int i = 0; c != nullptr && i < c->GetSize(); ++i)
            out.push_back(c->GetPoint(i).y);
        return out;
    }
    std::unique_ptr<CStatistics_Graph> view;
};

} // namespace

TEST_F(StatisticsGraphEndToEndTest, ARunSampledOneIntervalLateThenReplayedOffline)
{
    // With a one-second interval tick n lands on x = n, which is why the fifth point is expected
    // at 4.0.
    TheAppFrame().m_nStatisticsInterval = 1;
    COzmGlobalsMgr::GetInstance()->m_StatisticsGraphSettings = StatisticsGraphSettings();
    StartDevice(kThreeCan, 0x7);
    RunMonitoringStart();
    // The ticks below need the online state; if the start did not reach it, the last message shown
    // is the best hint.
    ASSERT_EQ(g_bOffline, 0u) << Messages().LastText().toStdString();
    view = std::make_unique<CStatistics_Graph>();
    ASSERT_EQ(view->CurveCount(), 3);
    // Five ticks sample the starting zero and the first four values. The fifth value is reported
    // after the last tick and would appear only in a sixth sample.
    const float ramp[] = {10.0f, 20.0f, 30.0f, 30.0f, 30.0f};
    for (int tick = 0; tick < 5; ++tick) {
        // The script takes the load in hundredths: 20.0 is sent as avg=2000 and arrives in
        // m_afBusLoad as 20.0.
        Script("busload ch=1 avg=" + std::to_string(int(ramp[tick] * 100)) + " peak=10000 rx=1\n");
        view->Timers().Fire(CStatistics_Graph::kTimerStatGraph);
        // The reports asked in the tick arrive afterwards; the next tick samples them.
        ASSERT_TRUE(PumpUntil([&] { return COzmGlobalsMgr::GetInstance()->m_afBusLoad[1] == ramp[tick]; },
                              "channel 1's report"));
    }
    // Tick 0 samples the zero present before any report, and tick n samples ramp[n - 1].
    EXPECT_EQ(Values(0), (std::vector<double>{0, 10, 20, 30, 30}));
    EXPECT_EQ(Values(1), (std::vector<double>{0, 0, 0, 0, 0}));

    RunMonitoringStopCommand();
    ASSERT_NE(g_bOffline, 0u);
    // An offline tick adds no point: it zeroes the loads and ends the timer.
    view->Timers().Fire(CStatistics_Graph::kTimerStatGraph);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_afBusLoad[1], 0.0f);
    EXPECT_FALSE(view->Timers().IsTimerActive(CStatistics_Graph::kTimerStatGraph));
    EXPECT_EQ(Values(0).size(), 5u); // the curves stay

    // Closed before the next one is made, because the assignment builds its right-hand side first
    // and two views would otherwise be open together.
    view.reset();
    view = std::make_unique<CStatistics_Graph>();
    // The loads were zeroed by the offline tick, so these values come from the kept samples.
    EXPECT_EQ(Values(0), (std::vector<double>{0, 10, 20, 30, 30}));
    ASSERT_EQ(view->Graph()->GetGraph(0)->GetSize(), 5);
    EXPECT_EQ(view->Graph()->GetGraph(0)->GetPoint(4).x, 4.0);
    // Closed inside the test because the fixture's TearDown runs before its members are destroyed.
    view.reset();
}
