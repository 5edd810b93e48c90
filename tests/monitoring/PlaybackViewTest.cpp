// The playback form: its start refused for an empty buffer, its stop, the play-mode choice and its close.
#include "MonitoringTestSupport.h"

#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "mainframe/MainFrameState.h"
#include "monitor/ui/Connect.h"
#include "monitoring/MonitoringCommands.h"
#include "app/MonitoringFlags.h"
#include "monitoring/ui/Playback.h"
#include "platform/TimerHost.h"
#include "shell/MainFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

using namespace monitoring_test;
using testing_support::Messages;

namespace {

class PlaybackViewTest : public MonitoringTest {
protected:
    void SetUp() override
    {
        MonitoringTest::SetUp();
        frame = std::make_unique<CMainFrame>();
    }
    void TearDown() override
    {
        view.reset();
        frame.reset();
        MonitoringTest::TearDown();
    }
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<CPlayback> view;
};

TEST_F(PlaybackViewTest, EmptyBufferRefusesTheStartAndLeavesTheFormIdle)
{
    view = std::make_unique<CPlayback>();
    EXPECT_EQ(g_pPlaybackView, view.get());
    TheApp().m_nChannelMask = 1;
    g_bBufferEmpty = 1;
    QTest::mouseClick(view->m_pStartStop, Qt::LeftButton);
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63398});
    EXPECT_EQ(view->m_pStartStop->text(), "&Start Playback");
    EXPECT_TRUE(view->m_pContinuous->isEnabled());
    EXPECT_TRUE(view->m_pOnce->isEnabled());
    EXPECT_EQ(g_bPlaybackActive, 0u);
}

TEST_F(PlaybackViewTest, StopEndsMonitoringAndResetsThePlayback)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=A", 0x22}}, 1);
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    // Schedulers 0 to 2 are the playback's; 3 is not. Each runs on the device, so that its end is sent.
    for (uint32_t k = 0; k < 4; ++k) {
        uint32_t id = 99;
        ASSERT_EQ(dev->NewPeriodicScheduler(1, -1, 100, 0, &id), VX_OK);
        ASSERT_EQ(id, k);
        dev->Schedulers().At(id)->bRunning = 1;
    }
    frame->m_nPlaybackLastScheduler = 2;
    view = std::make_unique<CPlayback>();
    view->m_pContinuous->setChecked(true);
    view->SetStartStopText(QStringLiteral("&Stop Playback"));
    g_bPlaybackActive = 1;
    g_nPlaybackFramesSent = 62;
    ASSERT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
    sim->clearReceived();
    QTest::mouseClick(view->m_pStartStop, Qt::LeftButton);
    ASSERT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
    const std::vector<std::string> ops = Operations();
    EXPECT_EQ(std::count_if(ops.begin(), ops.end(), [](const std::string &op) { return op.rfind("CMD 10/71", 0) == 0; }),
              3);
    EXPECT_EQ(g_bOffline, 1u);
    EXPECT_EQ(view->m_pStartStop->text(), "&Start Playback");
    EXPECT_TRUE(view->m_pStartStop->isEnabled());
    EXPECT_TRUE(view->m_pContinuous->isEnabled());
    EXPECT_EQ(g_bPlaybackStopRequested, 1u);
    EXPECT_EQ(TheAppFrame().m_bPlaybackContinuous, 0u);
    EXPECT_EQ(g_bPlaybackRestart, 1u);
    EXPECT_EQ(g_nPlaybackFramesSent, 0u);
    EXPECT_EQ(g_bPlaybackActive, 0u);

    // Reopened after that stop, the form shows Play Once.
    view.reset();
    view = std::make_unique<CPlayback>();
    EXPECT_TRUE(view->m_pOnce->isChecked());
}

// A stop that does not come from the form (the Esc key, a full buffer) ends the playback too: every scheduler
// the playback made, 0 up to and including its last one, and the form's button reads Start again.
TEST_F(PlaybackViewTest, AStopFromElsewhereEndsEveryPlaybackSchedulerAndTurnsTheButtonBack)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=A", 0x22}}, 1);
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    // Schedulers 0 to 3 are the playback's; 4 is not. Each runs on the device, so that its end is sent.
    for (uint32_t k = 0; k < 5; ++k) {
        uint32_t id = 99;
        ASSERT_EQ(dev->NewPeriodicScheduler(1, -1, 100, 0, &id), VX_OK);
        ASSERT_EQ(id, k);
        dev->Schedulers().At(id)->bRunning = 1;
    }
    frame->m_nPlaybackLastScheduler = 3;
    view = std::make_unique<CPlayback>();
    view->SetStartStopText(QStringLiteral("&Stop Playback"));
    g_bPlaybackActive = 1;
    ASSERT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
    sim->clearReceived();

    RunMonitoringStopCommand();
    EXPECT_EQ(view->m_pStartStop->text(), "&Start Playback");
    EXPECT_EQ(g_bPlaybackActive, 0u);

    ASSERT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
    const std::vector<std::string> ops = Operations();
    EXPECT_EQ(std::count_if(ops.begin(), ops.end(), [](const std::string &op) { return op.rfind("CMD 10/71", 0) == 0; }),
              4);
}

// The start/stop button fills the row under the count, from the label's left edge to the count's right edge.
TEST_F(PlaybackViewTest, TheButtonSpansTheRowUnderTheCount)
{
    view = std::make_unique<CPlayback>();
    view->show();
    QLabel *label = view->findChild<QLabel *>();
    ASSERT_NE(label, nullptr);
    const QRect button = view->m_pStartStop->geometry();
    EXPECT_EQ(button.left(), label->geometry().left());
    EXPECT_EQ(button.right(), view->m_pFramesSent->geometry().right());
    EXPECT_GT(button.top(), view->m_pFramesSent->geometry().bottom());
    EXPECT_LT(button.bottom(), view->m_pOnce->geometry().top());
}

TEST_F(PlaybackViewTest, ClosingWhilePlayingStopsMonitoring)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=A", 0x22}}, 1);
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    view = std::make_unique<CPlayback>();
    g_bPlaybackActive = 1;
    view.reset();
    EXPECT_EQ(g_bOffline, 1u);
    EXPECT_EQ(g_bPlaybackActive, 0u);
    EXPECT_EQ(g_pPlaybackView, nullptr);
}

TEST_F(PlaybackViewTest, ContinuousChoiceIsShownAgain)
{
    TheAppFrame().m_bPlaybackContinuous = 1;
    view = std::make_unique<CPlayback>();
    EXPECT_TRUE(view->m_pContinuous->isChecked());
    EXPECT_EQ(view->m_pFramesSent->text(), "0");
    view->SetFramesSent(QStringLiteral("31"));
    EXPECT_EQ(view->m_pFramesSent->text(), "31");
}

} // namespace

namespace {

class MonitoringConnectNoticeTest : public MonitoringTest {};

TEST_F(MonitoringConnectNoticeTest, StartShowsTheNoticeAndLeavesTheMainWindowEnabled)
{
    auto frame = std::make_unique<CMainFrame>();
    StartDevice({{"bus=2 sub=2 rate=500 name=A", 0x22}}, 1);
    RunMonitoringStart();
    EXPECT_EQ(g_bOffline, 0u);
    EXPECT_EQ(g_pConnectDlg, nullptr);
    EXPECT_TRUE(frame->isEnabled());
    RunMonitoringStopCommand();
    EXPECT_TRUE(frame->isEnabled());

    // A start that fails closes the notice too.
    sim->stop();
    platform::TimerHost::Main().Fire(250);
    RunMonitoringStart();
    EXPECT_EQ(g_pConnectDlg, nullptr);
    EXPECT_TRUE(frame->isEnabled());
}

} // namespace
