// A device connection that ends while monitoring runs: the program tells the user, goes offline with the stop's
// steps and keeps what the run stored; once the device is back, the next start goes online again.
#include "MonitoringTestSupport.h"

#include "TestMain.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "device/KorProtocol.h"
#include "device/KorSock.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameState.h"
#include "app/CaptureTimeBase.h"
#include "monitoring/MonitoringCommands.h"
#include "app/MonitoringFlags.h"
#include "monitoring/MonitoringFrameHooks.h"
#include "platform/TimerHost.h"

#include <algorithm>

using namespace monitoring_test;
using platform::TimerHost;
using testing_support::Messages;
using testing_support::PumpUntil;

namespace {

const std::vector<TestChannel> kOneCan = {{"bus=2 sub=2 rate=500 name=CAN1", 0x22}};
const QString kTerminated = QStringLiteral("Connection terminated! VXQOMDLL shutting down.");

class LostLinkTest : public MonitoringTest {
protected:
    CFrameStoreNode *Node() const { return COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead(); }
    uint32_t Stored() const { return Node() ? Node()->m_BufferA.GetWriteIndex() : 0; }
    // Monitoring Start, then the channel's card filter open on the device, so that its frames reach the program.
    void StartOnline()
    {
        TimerHost::Main().Fire(250); // the guard of the last start has run out
        RunMonitoringStart();
        ASSERT_EQ(g_bOffline, 0u);
        ASSERT_TRUE(PumpUntil(
            [&] {
                const auto ch = sim->channel(1);
                return ch && ch->pass;
            },
            "the channel to pass frames"));
    }
    // n frames on the bus of device channel 1, all of them stored.
    void StoreFrames(uint32_t n)
    {
        const uint32_t before = Stored();
        for (uint32_t i = 0; i < n; ++i)
            sim->sendFrame(1, 0x100 + i, {uint8_t(i), 2, 3});
        ASSERT_TRUE(PumpUntil([&] { return Stored() == before + n; }, "the frames to be stored"));
    }
public:
    int CountInfoStartingWith(const std::string &prefix) const
    {
        const std::vector<std::string> lines = InfoLines();
        return int(
            std::count_if(lines.begin(), lines.end(), [&](const std::string &l) { return l.rfind(prefix, 0) == 0; }));
    }
protected:
    void CloseByTheDevice(bool rst);
    void ExpectStoppedKeeping(uint32_t frames)
    {
        EXPECT_EQ(g_bOffline, 1u);
        EXPECT_EQ(g_bMonitoringStarted, 0u);
        EXPECT_EQ(g_bMonitoringStopped, 1u);
        EXPECT_EQ(mc.m_bRunNotStopped, 0u);
        EXPECT_FALSE(TimerHost::Main().IsTimerActive(CMonitoringControl::kTimerMonitorRefresh));
        EXPECT_EQ(CountInfoStartingWith("Logged Out "), 1);
        // The lost link is told once, with the link's own message.
        EXPECT_EQ(Messages().Texts(), QStringList{kTerminated});
        EXPECT_EQ(dev->m_bReady, 0u);
        // Every frame of the run is still there, and the stop kept its position.
        ASSERT_NE(Node(), nullptr);
        EXPECT_EQ(Stored(), frames);
        EXPECT_EQ(g_nStoreStopIndex, frames);
    }
};

TEST_F(LostLinkTest, TheSimulatorEndingStopsTheRunAndANewStartWorksOnceItIsBack)
{
    // The status bar's monitoring pane.
    QString pane;
    TheMonitoringFrameHooks().setMonitoringPane = [&](const QString &text) { pane = text; };
    struct Unhook {
        ~Unhook() { TheMonitoringFrameHooks().setMonitoringPane = nullptr; }
    } unhook;
    StartDevice(kOneCan, 0x1);
    StartOnline();
    EXPECT_EQ(pane, "Online");
    StoreFrames(5);
    const uint16_t port = sim->port();

    // The simulator ends: its listener and the connection close. No timer of the run is given a tick: the close
    // alone takes the program offline.
    TimerHost::Main().KillTimer(5500);
    Messages().Clear();
    sim->stop();
    ASSERT_TRUE(PumpUntil([] { return g_bMonitoringStopped == 1; }, "the run to stop"));
    ExpectStoppedKeeping(5);
    EXPECT_EQ(pane, "Offline");

    // The device is back on the same address; the next start logs in again and frames are stored.
    ksim::SimConfig cfg = sim->config();
    cfg.port = port;
    sim = std::make_unique<ksim::Simulator>(cfg);
    std::string error;
    if (!sim->start(&error)) {
        // Another program of the machine took the port meanwhile: the device comes back on another one.
        cfg.port = 0;
        sim = std::make_unique<ksim::Simulator>(cfg);
        ASSERT_TRUE(sim->start(&error)) << error;
        kor::SetDeviceServicePortForTest(sim->port());
    }
    Messages().Clear();
    TheApp().m_bBufferFillClear = 0; // Append: the new run goes on behind the kept frames
    StartOnline();
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    EXPECT_EQ(dev->m_bReady, 1u);
    StoreFrames(2);
    EXPECT_EQ(Stored(), 7u);
    EXPECT_EQ(pane, "Online");
    RunMonitoringStopCommand();
    EXPECT_EQ(Messages().Count(), 0) << "a stop of our own is no lost link";
}

// The device closes the connection alone (its listener stays); no command of the program is needed to see it.
void LostLinkTest::CloseByTheDevice(bool rst)
{
    StartDevice(kOneCan, 0x1);
    StartOnline();
    StoreFrames(3);
    TimerHost::Main().KillTimer(5500);
    Messages().Clear();
    sim->clearReceived();
    ksim::Fault f;
    f.kind = ksim::FaultKind::DropConnection;
    f.when = ksim::DropWhen::OnCode;
    f.code = -1; // every connection, at once
    f.rst = rst;
    sim->inject(f);
    ASSERT_TRUE(PumpUntil([] { return g_bMonitoringStopped == 1; }, "the run to stop"));
    ExpectStoppedKeeping(3);
    EXPECT_TRUE(Operations().empty()) << "the close alone was seen";

    // A new start on the same simulator goes online again.
    Messages().Clear();
    StartOnline();
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
}

TEST_F(LostLinkTest, AnOrderlyCloseOfTheDeviceStopsTheRun)
{
    CloseByTheDevice(false);
}

TEST_F(LostLinkTest, AnAbortiveCloseOfTheDeviceStopsTheRun)
{
    CloseByTheDevice(true);
}

// The loss is shown as soon as it is known: while the user reads "Connection terminated!", the status bar already
// reads "Offline", the run has stopped and its "Logged Out " line is written.
TEST_F(LostLinkTest, TheStatusReadsOfflineWhileTheLostLinkIsTold)
{
    QString pane;
    TheMonitoringFrameHooks().setMonitoringPane = [&](const QString &text) { pane = text; };
    // What the program showed at the moment each message box was up.
    struct Watch : platform::MessageResponder {
        const QString *pane = nullptr;
        const LostLinkTest *test = nullptr;
        QStringList seen;
        int Answer(const platform::MessageRequest &r) override
        {
            seen << QStringLiteral("%1 | %2 | offline %3 | logged out %4")
                        .arg(r.text, *pane)
                        .arg(g_bOffline)
                        .arg(test->CountInfoStartingWith("Logged Out "));
            return platform::AnswerOk;
        }
    } watch;
    watch.pane = &pane;
    watch.test = this;
    struct Restore {
        ~Restore()
        {
            TheMonitoringFrameHooks().setMonitoringPane = nullptr;
            platform::MessageService::SetResponder(&Messages());
        }
    } restore;
    StartDevice(kOneCan, 0x1);
    StartOnline();
    ASSERT_EQ(pane, "Online");
    TimerHost::Main().KillTimer(5500);
    platform::MessageService::SetResponder(&watch);
    sim->stop();
    ASSERT_TRUE(PumpUntil([&] { return !watch.seen.isEmpty(); }, "the lost link to be told"));
    EXPECT_EQ(watch.seen, QStringList{kTerminated + QStringLiteral(" | Offline | offline 1 | logged out 1")});
    EXPECT_EQ(g_bMonitoringStopped, 1u);
}

TEST_F(LostLinkTest, ALinkThatEndsOutsideARunIsToldAndTouchesNoMonitoringState)
{
    StartDevice(kOneCan, 0x1);
    StartOnline();
    RunMonitoringStopCommand();
    ASSERT_EQ(g_bMonitoringStopped, 1u);
    const int loggedOut = CountInfoStartingWith("Logged Out ");
    Messages().Clear();
    sim->stop();
    ASSERT_TRUE(PumpUntil([&] { return Messages().Count() == 1; }, "the lost link to be told"));
    EXPECT_EQ(Messages().LastText(), kTerminated);
    EXPECT_EQ(CountInfoStartingWith("Logged Out "), loggedOut) << "no second stop";
    EXPECT_EQ(g_bOffline, 1u);
    EXPECT_EQ(dev->m_bConnected, 0u);
    EXPECT_EQ(dev->m_bConfigured, 0u);
}

} // namespace
