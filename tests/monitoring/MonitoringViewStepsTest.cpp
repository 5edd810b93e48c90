// What Monitoring Start and Stop tell the open views, against the simulator with a main window: the
// Information view's fields, the scrolling monitor's live list and command states, the statistics view's
// reopening and refresh period, the playback view's button, and the main window's monitoring commands.
#include "MonitoringTestSupport.h"

#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/AppSettings.h"
#include "app/CmdUI.h"
#include "monitoring/MonitoringTimers.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "mainframe/MainFrameState.h"
#include "monitor/ui/Scrollist.h"
#include "monitor/ui/StatusView.h"
#include "monitoring/MonitoringCommands.h"
#include "monitoring/MonitoringViewSteps.h"
#include "app/MonitoringFlags.h"
#include "monitoring/ui/Playback.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"
#include "shell/DocTemplate.h"
#include "shell/MainFrame.h"
#include "stats/ui/StatisticsViewForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>

using namespace monitoring_test;
using testing_support::Messages;

namespace {

// The tests pick from these two channels by the enabled mask: 1 turns on the first alone, 3 turns
// on both.
const std::vector<TestChannel> kTwoCan = {{"bus=2 sub=2 rate=500 name=A", 0x22}, {"bus=2 sub=2 rate=500 name=B", 0x22}};

// Adds a main window, the registered views and a settings file of its own to the simulated device
// of the base fixture. Tests call StartDevice themselves, as some need no device or a different
// mask.
class MonitoringViewStepsTest : public MonitoringTest {
protected:
    // The base part runs first, so the clock and the device object are in place before a window or
    // view is made. The settings path leads into a temporary directory, which keeps the settings a
    // test writes out of the next test.
    void SetUp() override
    {
        MonitoringTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        SetAppIniFilePath(m_dir.filePath(QStringLiteral("VXTavorlin.ini")));
        RegisterStatisticsView();
        RegisterStatusView();
        RegisterScrollingMonitorView();
        frame = new CMainFrame;
        frame->resize(1000, 700);
        TheApp().m_pMainWnd = frame;
        TheApp().m_DocTemplates = CreateDocTemplates();
    }
    // The window is deleted while the device, the simulator and the test clock still exist; only
    // then does the base fixture take those down.
    void TearDown() override
    {
        delete frame;
        TheApp().m_pMainWnd = nullptr;
        SetAppIniFilePath(QString());
        MonitoringTest::TearDown();
    }
    // Compares whole strings, so "CMD 23/A3 ch1" does not count a command for ch10 or ch12. The
    // count covers what has arrived since the simulator's record was last cleared.
    int CountOps(const std::string &op) const
    {
        const std::vector<std::string> ops = Operations();
        return int(std::count(ops.begin(), ops.end(), op));
    }
    QTemporaryDir m_dir;
    CMainFrame *frame = nullptr;
};

TEST_F(MonitoringViewStepsTest, InformationViewFollowsStartAndStop)
{
    StartDevice(kTwoCan, 3);
    TheApp().OnInformationView();
    auto *view = dynamic_cast<CStatusView *>(CViewMgr::GetInstance()->m_pStatusView);
    ASSERT_NE(view, nullptr);
    // The view is filled with values that differ from the expected ones, so that the checks below
    // prove that the start reset them and not that they were blank from the beginning.
    view->SetChannelCounts(QStringLiteral("5"), QStringLiteral("7"));
    view->AppendNetworkFrameId(QStringLiteral("0x123"));
    view->SetTransmitStatus(QStringLiteral("Transmitting Frames"));
    // With this flag set, the start is expected to show "Trigger has not occurred " with its
    // trailing space.
    g_bFrameTriggerOn = 1;
    TheApp().m_wLastDigitalPins = TheApp().m_wLastDigitalPinsRx = 3;

    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    EXPECT_EQ(TheApp().m_wLastDigitalPins, 0xFFFF);
    EXPECT_EQ(TheApp().m_wLastDigitalPinsRx, 0xFFFF);
    EXPECT_EQ(view->TxCountEdit()->text(), "0");
    EXPECT_EQ(view->RxCountEdit()->text(), "0");
    EXPECT_EQ(view->CurrentStatusEdit()->text(), "Online");
    EXPECT_EQ(view->TriggerStatusEdit()->text(), "Trigger has not occurred ");
    EXPECT_EQ(view->FrameIdList()->count(), 0);

    RunMonitoringStopCommand();
    EXPECT_EQ(view->CurrentStatusEdit()->text(), "Offline");
    // The cleared field holds a single space, not an empty text.
    EXPECT_EQ(view->TransmissionStatusEdit()->text(), " ");
}

// The counterpart of the trigger text above: this test does not turn the frame trigger on, and the
// old "Trigger Occurred" has to give way to a single space.
TEST_F(MonitoringViewStepsTest, StartWithoutTriggerStorageBlanksTheTriggerStatus)
{
    StartDevice(kTwoCan, 1);
    TheApp().OnInformationView();
    auto *view = dynamic_cast<CStatusView *>(CViewMgr::GetInstance()->m_pStatusView);
    ASSERT_NE(view, nullptr);
    view->SetTriggerStatus(QStringLiteral("Trigger Occurred"));
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    EXPECT_EQ(view->TriggerStatusEdit()->text(), " ");
}

TEST_F(MonitoringViewStepsTest, ScrollingMonitorGoesLiveAndGetsTheStoreAtTheStop)
{
    StartDevice(kTwoCan, 1);
    TheApp().OnScrollingMonitor();
    auto *view = dynamic_cast<CScrollist *>(g_pScrollingView);
    ASSERT_NE(view, nullptr);
    // The three command flags start at the opposite of what the start must leave: 1, 1, 0 has to
    // become 0, 0, 1, and the stop has to turn them back.
    g_bScrollAbsoluteEnabled = g_bScrollRelativeEnabled = 1;
    g_bScrollPauseEnabled = 0;

    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    EXPECT_TRUE(view->IsLive());
    EXPECT_EQ(g_bScrollAbsoluteEnabled, 0u);
    EXPECT_EQ(g_bScrollRelativeEnabled, 0u);
    EXPECT_EQ(g_bScrollPauseEnabled, 1u);

    RunMonitoringStopCommand();
    EXPECT_FALSE(view->IsLive());
    EXPECT_EQ(g_bScrollAbsoluteEnabled, 1u);
    EXPECT_EQ(g_bScrollRelativeEnabled, 1u);
    EXPECT_EQ(g_bScrollPauseEnabled, 0u);
}

// Monitoring Start restarts the open view's refresh at the settings file's period, then reopens the view, whose
// refresh runs at the one interval of the data store.
TEST_F(MonitoringViewStepsTest, StatisticsViewIsReopenedAndRefreshesAtTheStoredInterval)
{
    struct Case {
        const char *interval; // nullptr: no key
        int periodMs;
    };
    // The pass without a key has to come first, because the key written in the second pass stays
    // in the settings file. The stored value is in seconds: "3" gives 3000 ms, and no key gives
    // 1000 ms.
    for (const Case c : {Case{nullptr, 1000}, Case{"3", 3000}}) {
        SCOPED_TRACE(c.interval ? c.interval : "default");
        if (c.interval != nullptr)
            platform::WritePrivateProfileString(QStringLiteral("STATISTICSVIEW"), QStringLiteral("UPDATEINTERVAL"),
                                                QString::fromLatin1(c.interval), AppIniFilePath());
        StartDevice(kTwoCan, 3);
        TheApp().OnStatisticsView();
        auto *before = dynamic_cast<CStatisticsViewForm *>(g_pStatisticsView);
        ASSERT_NE(before, nullptr);
        EXPECT_EQ(before->ColumnCount(), 2);
        EXPECT_FALSE(before->Timers().IsTimerActive(CStatisticsViewForm::kTimerStatisticsRefresh));
        // Called directly because the period from the settings file can only be seen on this view:
        // the start replaces it with a new one.
        monitoring_views::StartStatisticsRefresh();
        EXPECT_EQ(before->Timers().TimerInterval(CStatisticsViewForm::kTimerStatisticsRefresh), c.periodMs);
        // Two seconds differs from both periods of the settings file, 1 s and 3 s, so the 2000 ms
        // found later can only come from this value.
        TheAppFrame().m_nStatisticsInterval = 2;

        RunMonitoringStart();
        ASSERT_EQ(g_bOffline, 0u);
        // The global pointer is read again since the start reopened the view; the pointer taken
        // before the start must not be used from here on.
        auto *after = dynamic_cast<CStatisticsViewForm *>(g_pStatisticsView);
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(frame->MdiArea()->subWindowList().size(), 1);
        ASSERT_TRUE(after->Timers().IsTimerActive(CStatisticsViewForm::kTimerLayout));
        // The new view starts its refresh from its layout timer, which is fired by hand so that
        // the test does not depend on real time.
        after->Timers().Fire(CStatisticsViewForm::kTimerLayout);
        EXPECT_EQ(after->Timers().TimerInterval(CStatisticsViewForm::kTimerStatisticsRefresh), 2000);
        ASSERT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
        // The reopened view counts from its own reports; the run's one-shot request makes the zero points.
        EXPECT_EQ(TheApp().m_bResetBusStatistics, 0u);
        // Emptied so that the two counts below hold only what this one request sends, one command
        // for each enabled channel.
        sim->clearReceived();
        platform::TimerHost::Main().Fire(TIMER_BLM_REQUEST);
        EXPECT_EQ(TheApp().m_bResetBusStatistics, 1u);
        ASSERT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
        EXPECT_EQ(CountOps("CMD 23/A3 ch1"), 1);
        EXPECT_EQ(CountOps("CMD 23/A3 ch2"), 1);

        // One refresh asks for a report of each enabled channel and ends the reset.
        sim->clearReceived();
        // The refresh must send one request per channel again and also bring m_bResetBusStatistics
        // back from 1 to 0.
        after->Timers().Fire(CStatisticsViewForm::kTimerStatisticsRefresh);
        EXPECT_EQ(TheApp().m_bResetBusStatistics, 0u);
        ASSERT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
        EXPECT_EQ(CountOps("CMD 23/A3 ch1"), 1);
        EXPECT_EQ(CountOps("CMD 23/A3 ch2"), 1);

        // Offline the first refresh kills its timer (it still runs once).
        RunMonitoringStopCommand();
        after->Timers().Fire(CStatisticsViewForm::kTimerStatisticsRefresh);
        EXPECT_FALSE(after->Timers().IsTimerActive(CStatisticsViewForm::kTimerStatisticsRefresh));
        frame->MdiArea()->closeAllSubWindows();
        // Closed views are deleted through posted events. They are delivered here so that the old
        // view is gone before the next pass opens another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The start guard timer, which would clear this flag, is not fired in this test, so the
        // flag is cleared by hand before the next start.
        g_bMonitoringStartBusy = 0;
        // The next pass calls StartDevice again and gets a new simulator. After the last pass,
        // TearDown finds no simulator and skips its stop.
        sim->stop();
        sim.reset();
    }
}

TEST_F(MonitoringViewStepsTest, BusLoadReportsFillTheStatisticsCellsByDisplayPosition)
{
    // 0x5 has bits 0 and 2 set, so two channels are on and the view has two columns, although the
    // second one belongs to the third channel.
    TheApp().m_nChannelMask = 0x5;
    TheApp().LayoutStatisticsRows();
    CStatisticsViewForm view;
    // Constructing the view is enough to make it the current statistics view.
    EXPECT_EQ(g_pStatisticsView, &view);
    EXPECT_EQ(view.ColumnCount(), 2);
    // Columns count from 1 in display order, so column 2 is the last valid one here and column 3
    // lies outside.
    view.SetCellText(StatRowRxFrames, 2, QStringLiteral("42"));
    view.SetCellText(StatRowRxFrames, 3, QStringLiteral("99")); // no such column: nothing
    view.SetCellText(StatRowCount, 1, QStringLiteral("1"));     // no such row: nothing
    EXPECT_EQ(view.CellText(StatRowRxFrames, 2), "42");
    EXPECT_EQ(view.CellText(StatRowRxFrames, 3), "");
    // A cell that has not been written reads as an empty text.
    EXPECT_EQ(view.CellText(StatRowRxFrames, 1), "");
}

TEST_F(MonitoringViewStepsTest, StopWithoutPlaybackEnablesThePlaybackButtonByTheBuffer)
{
    struct Case {
        uint32_t startShown;
        uint32_t bufferEmpty;
        const char *text;
        bool before;
        bool enabled;
    };
    // With the first flag at 0 the buffer decides: empty disables the button, not empty enables
    // it. With the flag at 1 and an empty buffer it is enabled as well. In the first three rows
    // the button starts in the opposite state, so the stop itself must have changed it; the last
    // row expects no change.
    const Case cases[] = {
        {0, 1, "&Start Playback", true, false},
        {0, 0, "&Start Playback", false, true},
        {1, 1, "&Start Playback", false, true},
        {1, 0, "&Stop Playback", false, false}, // left as it was
    };
    StartDevice(kTwoCan, 1);
    CPlayback view;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        RunMonitoringStart();
        ASSERT_EQ(g_bOffline, 0u);
        view.m_pStartStop->setText(QString::fromLatin1(c.text));
        view.m_pStartStop->setEnabled(c.before);
        // Both flags are set after the start and just before the stop, so that nothing the start
        // does to them can affect the case.
        g_bPlaybackStopRequested = c.startShown;
        g_bBufferEmpty = c.bufferEmpty;
        RunMonitoringStopCommand();
        EXPECT_EQ(view.m_pStartStop->isEnabled(), c.enabled);
        g_bMonitoringStartBusy = 0;
    }
}

TEST_F(MonitoringViewStepsTest, MonitoringCommandsFollowTheOnlineState)
{
    StartDevice(kTwoCan, 1);
    frame->UpdateCommandStates();
    // Offline, 32780 and the four other commands are available and 32781 is not; going online has
    // to reverse all six.
    for (uint32_t id : {32780u, 32786u, 32788u, 32800u, 32943u})
        EXPECT_TRUE(frame->Action(id)->isEnabled()) << id;
    EXPECT_FALSE(frame->Action(32781)->isEnabled());

    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    // The start brings the toolbar and menus up to date itself.
    EXPECT_FALSE(frame->Action(32780)->isEnabled());
    EXPECT_TRUE(frame->Action(32781)->isEnabled());
    for (uint32_t id : {32786u, 32788u, 32800u, 32943u})
        EXPECT_FALSE(frame->Action(id)->isEnabled()) << id;
    // After the stop the test asks for the update itself before it looks at the command states.
    RunMonitoringStopCommand();
    frame->UpdateCommandStates();
    EXPECT_TRUE(frame->Action(32786)->isEnabled());
    EXPECT_FALSE(frame->Action(32781)->isEnabled());
}

TEST_F(MonitoringViewStepsTest, CheckCommunicationCommandReportsTheDevice)
{
    StartDevice(kTwoCan, 1);
    // The same command runs twice, first with the simulator answering and then with the address
    // pointing at a port where nothing listens.
    frame->Trigger(32943);
    UseUnreachableAddress();
    frame->Trigger(32943);
    const std::vector<std::string> lines = InfoLines();
    // Other lines may precede the two results, so the check counts from the end. Without this
    // assertion, size() - 2 would wrap round on a shorter list.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Communication Successful");
    EXPECT_EQ(lines.back(), "Communication Failed");
    // Both results appear as Information lines alone; neither raises a message.
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(MonitoringViewStepsTest, PlaybackContextMenuHoldsTheConfigurationCommands)
{
    CPlayback view;
    // The menu is built without a parent, so the test owns it and deletes it.
    std::unique_ptr<QMenu> menu(view.BuildContextMenu(nullptr));
    QList<uint32_t> ids;
    for (QAction *a : menu->actions())
        for (uint32_t id : {32816u, 32788u, 32808u, 32800u, 32801u, 32855u, 32916u, 32938u, 32968u, 32955u})
            if (a == frame->Action(id))
                ids << id;
    EXPECT_EQ(ids, (QList<uint32_t>{32816, 32788, 32808, 32800, 32801, 32855, 32916, 32938, 32968, 32955}));
    // The loop passes over entries that match no listed command, so the total of 10 is what rules
    // out a separator or an extra command.
    EXPECT_EQ(menu->actions().size(), 10);
}

// A start in Clear mode asks the main window, through its queue, to take the fill-level bar down and show "0%";
// in Append mode the bar stays.
TEST_F(MonitoringViewStepsTest, ClearModeStartResetsTheFillLevelBar)
{
    for (const uint32_t clear : {1u, 0u}) {
        SCOPED_TRACE(clear);
        StartDevice(kTwoCan, 1);
        TheApp().m_bBufferFillClear = clear;
        // The bar and the 42.0 % text stand for the level of an earlier run, so a reset can be
        // told from a window that never showed one.
        frame->CreateProgressBar(100);
        frame->SetPaneText(6, QStringLiteral("42.0 %"));
        RunMonitoringStart();
        ASSERT_EQ(g_bOffline, 0u);
        // A tick of the fill-level timer would write a level of its own into the pane and could
        // make a new bar, hiding the effect of the reset.
        platform::TimerHost::Main().KillTimer(TIMER_BUFFER_LEVEL);
        // Delivers only the queued calls to the main window. No event loop runs here, so without
        // this the reset request would stay in the queue.
        QCoreApplication::sendPostedEvents(frame, QEvent::MetaCall);
        EXPECT_EQ(frame->HasProgressBar(), clear == 0);
        if (clear == 1) {
            EXPECT_EQ(frame->PaneText(6), "0%");
        }
        RunMonitoringStopCommand();
        frame->OnBufferProgressReset();
        g_bMonitoringStartBusy = 0;
        sim->stop();
        sim.reset();
    }
}

} // namespace

// Updating the command states enables the playback button only when four things hold together:
// playback is active, monitoring is offline, the view is open and the button shows its start text.
// The first case meets all four, and each of the others breaks exactly one.
TEST_F(MonitoringViewStepsTest, StopCommandStateGivesAnIdlePlaybackViewItsStartButton)
{
    struct Case {
        uint32_t playbackActive;
        uint32_t offline;
        bool viewOpen;
        const char *text;
        bool enabled;
    };
    const Case cases[] = {
        {1, 1, true, "&Start Playback", true},   {0, 1, true, "&Start Playback", false}, // no playback
        {1, 0, true, "&Start Playback", false},                                          // still online
        {1, 1, false, "&Start Playback", false},                                         // view not open
        {1, 1, true, "&Stop Playback", false}, // the view still shows its stop button
    };
    CPlayback view;
    view.OnInitialUpdate();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.playbackActive << c.offline << c.viewOpen << c.text);
        g_bPlaybackActive = c.playbackActive;
        g_bOffline = c.offline;
        COzmGlobalsMgr::GetInstance()->m_nPlaybackViewState = c.viewOpen ? 1 : 0;
        view.m_pStartStop->setText(QString::fromLatin1(c.text));
        // Disabled before each case, so a button found enabled can only come from the update
        // below.
        view.m_pStartStop->setEnabled(false);
        frame->UpdateCommandStates();
        EXPECT_EQ(view.m_pStartStop->isEnabled(), c.enabled);
        // 32781 follows the online state alone: of the five cases it is enabled just in the one
        // with offline = 0, whatever the playback view shows.
        EXPECT_EQ(frame->Action(32781)->isEnabled(), c.offline == 0);
    }
    // These globals outlive the test, so they are put back by hand. The view is a local object,
    // and the pointer to it is cleared before it goes out of scope.
    g_bPlaybackActive = 0;
    g_bOffline = 1;
    COzmGlobalsMgr::GetInstance()->m_nPlaybackViewState = 0;
    g_pPlaybackView = nullptr;
}

TEST_F(MonitoringViewStepsTest, OfflineBufferViewCommandFollowsTheStoppedAndOfflineFlags)
{
    struct Case {
        uint32_t stopped;
        uint32_t offline;
        bool enabled;
    };
    // Either flag is enough for 32786, so only 0, 0 disables it. 32780 looks at the offline flag
    // alone: in the case 1, 0 the first command is enabled and the second is not.
    const Case cases[] = {{0, 0, false}, {1, 0, true}, {0, 1, true}, {1, 1, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.stopped << c.offline);
        g_bMonitoringStopped = c.stopped;
        g_bOffline = c.offline;
        frame->UpdateCommandStates();
        EXPECT_EQ(frame->Action(32786)->isEnabled(), c.enabled);
        EXPECT_EQ(frame->Action(32780)->isEnabled(), c.offline != 0);
    }
    // Leaves the flags at not stopped and offline for the tests that follow.
    g_bMonitoringStopped = 0;
    g_bOffline = 1;
}
