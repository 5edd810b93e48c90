// The application commands the monitor views serve: the open signal graphs prepared at Monitoring Start, and the
// enabling of Launch Diagnostic Services.
#include "app/AppCoreGlobals.h"
#include "app/CmdUI.h"
#include "app/TavorlinApp.h"
#include "device/sinks/SignalGraphFrames.h"
#include "app/MonitoringFlags.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Writes down each preparing call in order, so one list comparison checks both which calls came
// and their sequence. Received frames are left out of the list.
class RecordingGraph : public ISignalGraph {
public:
    void OnFrameReceived(uint32_t) override {}
    void ResetSamples() override { calls << QStringLiteral("reset"); }
    void SetTimeRange(double from, double to) override { calls << QStringLiteral("x %1-%2").arg(from).arg(to); }
    void ClearCurves() override { calls << QStringLiteral("clear"); }
    void StartSamplingTimers() override { calls << QStringLiteral("timers"); }
    QStringList calls;
};

TEST(MonitorAppCommands, StartPreparesEveryOpenGraphThenStartsTheirTimers)
{
    // A graph is prepared only when its slot has both an object and an open flag: slots 0 and 2
    // have both, slot 1 has just the flag and slot 3 just the object.
    RecordingGraph first, third, closed;
    TheApp().m_apSignalGraphView[0] = &first;
    TheApp().m_apSignalGraphView[2] = &third;
    TheApp().m_apSignalGraphView[3] = &closed;
    TheApp().m_abSignalGraphOpen[0] = TheApp().m_abSignalGraphOpen[2] = 1;
    TheApp().m_abSignalGraphOpen[1] = 1; // open flag without a graph object: skipped
    TheApp().StartSignalGraphs();
    const QStringList expected{"reset", "x 0-12", "clear", "timers"};
    EXPECT_EQ(first.calls, expected);
    EXPECT_EQ(third.calls, expected);
    EXPECT_TRUE(closed.calls.isEmpty());
    // The graphs are locals of this test, so the application must drop its pointers before they go
    // out of scope. The checks above are EXPECTs, so a failure still reaches this loop.
    for (int k = 0; k < 4; ++k) {
        TheApp().m_apSignalGraphView[k] = nullptr;
        TheApp().m_abSignalGraphOpen[k] = 0;
    }
}

TEST(MonitorAppCommands, LaunchDiagnosticServicesOnlyOnlineWithoutTheIoCard)
{
    struct Case {
        uint32_t offline, ioCard;
        bool enabled;
    } cases[] = {{1, 0, false}, {0, 0, true}, {0, 1, false}, {1, 1, false}};
    for (const Case &c : cases) {
        g_bOffline = c.offline;
        TheApp().m_bIoCard = c.ioCard;
        // A new object for each case, so a state set in an earlier round cannot pass for an
        // answer. The handler must set enabled either way, and that is checked before the value is
        // read.
        CCmdUI cmd;
        TheApp().OnUpdateLaunchDiagnosticServices(&cmd);
        ASSERT_TRUE(cmd.enabled.has_value());
        EXPECT_EQ(*cmd.enabled, c.enabled) << c.offline << c.ioCard;
    }
}

} // namespace
