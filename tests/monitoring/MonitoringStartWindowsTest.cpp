// What Monitoring Start asks of the windows and the views, read through recording windows and a recording
// statistics graph, for a start in Clear mode, in Append mode and of a playback.
#include "MonitoringTestSupport.h"

#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameState.h"
#include "app/MonitoringFlags.h"
#include "monitoring/MonitoringCommands.h"
#include "monitoring/MonitoringWindows.h"
#include "monitor/OfflineViewState.h"
#include "shell/MainFrame.h"
#include "stats/StatisticsGraph.h"

#include <string>
#include <vector>

using namespace monitoring_test;
using testing_support::Messages;

namespace {

// Runs a monitoring start with recorders in place of the real windows and the statistics graph.
// Each recorder turns a call into a short text and appends it to its steps list, and the tests
// compare the whole list, so a missing, extra or reordered call fails. The fixture installs the
// recorders before a test and takes them out after it. A test prepares the device and the global
// flags, empties the windows' list, runs the start and compares before it calls the stop.
class RecordingWindows : public IMonitoringWindows {
public:
    // An empty text is recorded as taking the notice away; the wording of a shown notice is not
    // kept, so no test here depends on it.
    void ShowConnectNotice(const QString &text) override { Add(text.isEmpty() ? "notice off" : "notice"); }
    void OpenConnectDialog() override { Add("connect dialog"); }
    void StartSignalGraphs() override { Add("signal graphs"); }
    void RegisterViews() override { Add("register views"); }
    void ResetChannelCounts() override { Add("reset counts"); }
    void BlankTriggerStatus() override { Add("blank trigger"); }
    void ShowOnline(bool waitsForTrigger) override { Add(waitsForTrigger ? "online waiting" : "online"); }
    void SetScrollCommandsOnline() override { Add("scroll commands online"); }
    void StartInPlaceRefresh() override { Add("in-place refresh"); }
    void StartStatisticsRefresh() override { Add("statistics refresh"); }
    void StartScrollingMonitor(bool clearRows) override { Add(clearRows ? "scrolling cleared" : "scrolling kept"); }
    void UpdateCommandStates() override { Add("command states"); }
    void ReopenStatisticsView() override { Add("statistics view"); }
    void CloseOfflineView() override { Add("close offline view"); }
    void EnablePlaybackStartForPlayback() override { Add("playback start enabled"); }
    void StopViewTimers() override { Add("stop view timers"); }
    void ShowOffline() override { Add("offline"); }
    void SetScrollCommandsOffline() override { Add("scroll commands offline"); }
    // Answers from the flag a test sets and records nothing, so asking this question never shows
    // up in the compared steps.
    bool ScrollingMonitorOpen() override { return scrollingOpen; }
    void StopScrollingMonitor() override { Add("stop scrolling"); }
    void UpdatePlaybackButtonOffline() override { Add("playback button offline"); }
    void ResetInPlaceRowsForStart(bool clearMode) override { Add(clearMode ? "reset rows clear" : "reset rows"); }
    void ClearViewCellsForStart() override { Add("clear cells"); }
    void StartSignalRefresh() override { Add("signal refresh"); }
    void PrepareInPlaceRowsForAppend(bool clearMode) override { Add(clearMode ? "rows clear" : "rows append"); }
    void StopSignalTimers() override { Add("stop signal timers"); }
    void RefreshInPlaceAfterStop() override { Add("refresh rows after stop"); }

    std::vector<std::string> steps;
    bool scrollingOpen = false;

private:
    void Add(const char *step) { steps.emplace_back(step); }
};

// Keeps its own list, apart from that of the windows, so the order between a graph call and a
// window call is not checked.
class RecordingStatisticsGraph : public IStatisticsGraph {
public:
    void StoreGraphSettings() override { steps.emplace_back("store"); }
    void ResetGraphs() override { steps.emplace_back("reset graphs"); }
    void ResetCounters() override { steps.emplace_back("reset counters"); }
    void CreateChannelGraphs() override { steps.emplace_back("create"); }
    // The period becomes part of the recorded text, which lets a test check the value along with
    // the order.
    void StartUpdateTimer(int periodMs) override { steps.emplace_back("timer " + std::to_string(periodMs)); }
    void ActivateFrame() override { steps.emplace_back("activate"); }
    std::vector<std::string> steps;
};

// The recorders are members, so every test gets fresh, empty ones. The program holds plain
// pointers to them, which must be withdrawn before the fixture is destroyed.
class StartWindowsTest : public MonitoringTest {
protected:
    void SetUp() override
    {
        MonitoringTest::SetUp();
        // Read after the base set-up, so that whatever windows are installed by then are the ones
        // put back in TearDown.
        m_before = GetMonitoringWindows();
        SetMonitoringWindows(&windows);
        SetStatisticsGraph(&graph);
    }
    void TearDown() override
    {
        // Both recorders are withdrawn before the base tear-down, so nothing it triggers is sent
        // to them.
        SetStatisticsGraph(nullptr);
        SetMonitoringWindows(m_before);
        MonitoringTest::TearDown();
    }
    RecordingWindows windows;
    RecordingStatisticsGraph graph;

private:
    IMonitoringWindows *m_before = nullptr;
};

const std::vector<TestChannel> kOneCan = {{"bus=2 sub=2 rate=500 name=A", 0x22}};

// The steps of a start that goes online, in their order; only the first and last differ by the mode.
std::vector<std::string> OnlineSteps(bool clearMode)
{
    // Three entries depend on the mode: the row reset at the front, the scrolling monitor's start
    // and the row preparation at the end. The rest is common, and a test whose start deviates
    // edits the returned copy.
    return {clearMode ? "reset rows clear" : "reset rows",
            "reset counts",
            "connect dialog",
            "close offline view",
            "notice",
            "blank trigger",
            "online",
            "clear cells",
            "scroll commands online",
            "in-place refresh",
            "signal refresh",
            "signal graphs",
            "notice off",
            "statistics refresh",
            clearMode ? "scrolling cleared" : "scrolling kept",
            "command states",
            "statistics view",
            clearMode ? "rows clear" : "rows append"};
}

TEST_F(StartWindowsTest, AStartInClearModeStartsEveryViewAfresh)
{
    StartDevice(kOneCan, 0x1);
    // An interval of 2 has to arrive at the graph as "timer 2000", seconds turned into
    // milliseconds.
    TheAppFrame().m_nStatisticsInterval = 2;
    TheApp().m_strBufferFilePath = QStringLiteral("/tmp/loaded.log");
    // A paused scrolling monitor, open, and the offline view paged down.
    windows.scrollingOpen = true;
    g_bMonitorPaused = 1;
    g_nPageFirstRecord = 7;
    // Drops whatever the preparation above recorded, so the list begins with the start itself.
    windows.steps.clear();
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u) << Messages().LastText().toStdString();
    EXPECT_EQ(windows.steps, OnlineSteps(true));
    EXPECT_EQ(g_bMonitorPaused, 0u);
    EXPECT_EQ(g_nPageFirstRecord, 0u);
    // The graph's list is not emptied first, so it covers everything since SetUp. "activate" is
    // absent: the start must not bring the graph's frame to the front.
    EXPECT_EQ(graph.steps, (std::vector<std::string>{"store", "reset graphs", "reset counters", "create", "timer 2000"}));
    // The run's frames belong to no file until they are saved.
    EXPECT_TRUE(TheApp().m_strBufferFilePath.isEmpty());
    // Comes after the comparisons because the stop may add steps of its own to the same recorder.
    RunMonitoringStopCommand();
}

TEST_F(StartWindowsTest, AStartInAppendModeKeepsTheRowsAndTheScrollingList)
{
    StartDevice(kOneCan, 0x1);
    // Zero selects Append; the other tests leave the flag as the set-up gives it and expect the
    // Clear steps.
    TheApp().m_bBufferFillClear = 0;
    windows.scrollingOpen = true;
    g_bMonitorPaused = 1;
    g_nPageFirstRecord = 7;
    windows.steps.clear();
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u) << Messages().LastText().toStdString();
    std::vector<std::string> expected = OnlineSteps(false);
    // Append leaves the view cells as they are. The text must match an entry of OnlineSteps
    // exactly: if find came back with end(), the erase would be undefined behaviour.
    expected.erase(std::find(expected.begin(), expected.end(), "clear cells"));
    EXPECT_EQ(windows.steps, expected);
    // The pause ends with every run that connects; the page stays where the kept frames were shown.
    EXPECT_EQ(g_bMonitorPaused, 0u);
    EXPECT_EQ(g_nPageFirstRecord, 7u);
    RunMonitoringStopCommand();
}

// A playback sends the stored frames: its file stays named, the scrolling monitor is not restarted and the
// playback's start command is enabled.
TEST_F(StartWindowsTest, APlaybackKeepsItsFileAndEnablesItsStart)
{
    StartDevice(kOneCan, 0x1);
    g_bPlaybackActive = 1;
    TheApp().m_strBufferFilePath = QStringLiteral("/tmp/loaded.log");
    windows.steps.clear();
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u) << Messages().LastText().toStdString();
    EXPECT_EQ(TheApp().m_strBufferFilePath, QStringLiteral("/tmp/loaded.log"));
    std::vector<std::string> expected = OnlineSteps(true);
    expected.erase(std::find(expected.begin(), expected.end(), "scrolling cleared"));
    // Inserted before the last entry, so the playback command is expected after "statistics view"
    // and before "rows clear".
    expected.insert(expected.end() - 1, "playback start enabled");
    EXPECT_EQ(windows.steps, expected);
    // Reset before the stop, which therefore runs as that of an ordinary run.
    g_bPlaybackActive = 0;
    RunMonitoringStopCommand();
}

// Without a pane hook of its own the run is shown in the main window's monitoring pane.
TEST_F(StartWindowsTest, TheMainWindowsMonitoringPaneShowsTheRunOnline)
{
    // Must exist before the start and outlive the stop, as both write to its pane. The recording
    // windows are still installed here and only note "online", so the pane's text arrives by
    // another route.
    CMainFrame frame;
    StartDevice(kOneCan, 0x1);
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u) << Messages().LastText().toStdString();
    EXPECT_EQ(frame.PaneText(1), QStringLiteral("Online"));
    // Guards against the text landing in the neighbouring pane.
    EXPECT_NE(frame.PaneText(0), QStringLiteral("Online"));
    RunMonitoringStopCommand();
    EXPECT_EQ(frame.PaneText(1), QStringLiteral("Offline"));
}

} // namespace
