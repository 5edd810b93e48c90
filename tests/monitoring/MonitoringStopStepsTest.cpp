// Monitoring Stop against the simulator: the device program is told of the stop and ended, a periodic row on one
// channel loses its scheduler, the triggered capture's time-out timers and trigger state go, the run's timers and
// the device object's scheduler table are emptied, and a second stop sends the quieting commands once more.
#include "MonitoringTestSupport.h"

#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "monitoring/MonitoringTimers.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameState.h"
#include "monitoring/MonitoringCommands.h"
#include "app/MonitoringFlags.h"
#include "platform/TimerHost.h"
#include "transmit/TftFrameNode.h"

#include <algorithm>
#include <cstdio>

using namespace monitoring_test;
using platform::TimerHost;

namespace {

const std::vector<TestChannel> kTwoCan = {{"bus=2 sub=2 rate=500 name=A", 0x22}, {"bus=2 sub=2 rate=500 name=B", 0x22}};

class StopStepsTest : public MonitoringTest {
protected:
    void TearDown() override
    {
        g_bProgramBlocksEnabled = 0;
        COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
        g->m_bTriggeredCapture = 0;
        g->m_TriggerSettings = TriggerSettings();
        for (TriggerRecord &r : g->m_aTriggers)
            r = TriggerRecord();
        MonitoringTest::TearDown();
    }
    // Commands as Operations() gives them, and client events as "EVT <code> ch<program channel>".
    std::vector<std::string> CommandsAndEvents()
    {
        EXPECT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
        std::vector<std::string> out;
        for (const ksim::ReceivedMessage &m : sim->received()) {
            char line[64];
            if (m.header.type == ksim::kTypeEvent)
                std::snprintf(line, sizeof line, "EVT %02X ch%u", unsigned(m.code), unsigned(m.header.dstCh));
            else if (m.header.type == ksim::kTypeCommand && !m.isIoctl)
                std::snprintf(line, sizeof line, "CMD %02X/%02X ch%u", unsigned(m.header.dst), unsigned(m.code),
                              unsigned(m.header.dstCh));
            else
                continue;
            out.emplace_back(line);
        }
        return out;
    }
    int CountInfo(const std::string &text) const
    {
        const std::vector<std::string> lines = InfoLines();
        return int(std::count(lines.begin(), lines.end(), text));
    }
};

TEST_F(StopStepsTest, ProgramBlocksAreToldOfTheStopFirstAndTheirProgramEndedLast)
{
    struct Case {
        uint32_t programBlocks;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // The stop event reaches the device program before any channel is quieted; the program's own stop
        // (which sends the event once more) comes after the channels.
        {1, {"EVT F1 ch9", "CMD 01/4D ch1", "CMD 01/4D ch2", "EVT F1 ch9", "CMD 21/95 ch0"}},
        {0, {"CMD 01/4D ch1", "CMD 01/4D ch2"}},
    };
    StartDevice(kTwoCan, 0x3);
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    // A stop runs its whole sequence whenever it is called, so one run serves both cases.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.programBlocks);
        EXPECT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
        dev->m_nProgramChannel = 9; // as the run answer of the device program gives it
        g_bProgramBlocksEnabled = c.programBlocks;
        sim->clearReceived();
        clock.m_sleeps.clear();

        RunMonitoringStopCommand();

        std::vector<std::string> got;
        for (const std::string &op : CommandsAndEvents())
            if (op.rfind("EVT", 0) == 0 || op.rfind("CMD 01/4D", 0) == 0 || op.rfind("CMD 21/", 0) == 0)
                got.push_back(op);
        EXPECT_EQ(got, c.expected);
        // The device program's stop waits a second before it is sent; nothing else of the stop sleeps that long.
        EXPECT_EQ(clock.m_sleeps, c.programBlocks ? std::vector<uint32_t>{1000} : std::vector<uint32_t>{});
        g_bProgramBlocksEnabled = 0;
    }
}

TEST_F(StopStepsTest, StopEndsTheRunsSchedulersTimersAndTriggerState)
{
    StartDevice(kTwoCan, 0x3);
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_bTriggeredCapture = 1;
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);

    // A periodic row on channel 2 with its running scheduler, and one made by something else (no row owns it).
    uint32_t rowScheduler = 0;
    uint32_t stray = 0;
    // The stray one is made first, so that the row's identifier is not 0.
    ASSERT_EQ(dev->NewPeriodicScheduler(1, -1, 100, 0, &stray), VX_OK);
    ASSERT_EQ(dev->NewPeriodicScheduler(2, -1, 100, 0, &rowScheduler), VX_OK);
    ASSERT_NE(rowScheduler, 0u);
    ASSERT_NE(dev->Schedulers().At(stray), nullptr);
    // The row's scheduler runs on the device (as the transmit row's start left it).
    dev->Schedulers().At(rowScheduler)->bRunning = 1;
    TransmitState &tx = g->m_TransmitState;
    auto *row = new TftFrameNode;
    row->nChannel = 2;
    row->strType = QStringLiteral("Periodic");
    row->bSchedulerActive = 1;
    row->nSchedulerId = int(rowScheduler);
    row->pNext = new TftFrameNode; // the spare last node
    tx.pTftHead = row;

    // Triggered storage: a frame-on-time-out trigger with its running timer and a frame trigger, fired.
    TriggerSettings &ts = g->m_TriggerSettings;
    ts.nConfiguredTriggerCount = 2;
    g->m_aTriggers[0].TriggerType = 2;
    g->m_aTriggers[0].FrameCondition.TimeOutTimerId = 135;
    g->m_aTriggers[1].TriggerType = 0;
    g->m_aTriggers[1].FrameCondition.TimeOutTimerId = 136;
    TimerHost::Main().SetTimer(135, 100000);
    ts.bTriggerOccurred = 1;
    ts.nTriggerStopIndex = 17;
    TimerHost::Main().SetTimer(CMonitoringControl::kTimerDiagMultiResponse, 100000);
    EXPECT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
    sim->clearReceived();

    RunMonitoringStopCommand();

    // The row's running scheduler is ended on the device; the row no longer runs and names no scheduler.
    const std::vector<std::string> ops = CommandsAndEvents();
    EXPECT_EQ(std::count_if(ops.begin(), ops.end(), [](const std::string &s) { return s.rfind("CMD 10/71", 0) == 0; }),
              1);
    EXPECT_EQ(row->bSchedulerActive, 0);
    EXPECT_EQ(row->nSchedulerId, 0);
    EXPECT_EQ(row->nChannel, 2);
    EXPECT_EQ(CountInfo("End : Periodic Transmission"), 1);
    // The device object forgets every scheduler of the run, the stray one too.
    EXPECT_EQ(dev->Schedulers().At(stray), nullptr);
    EXPECT_EQ(dev->Schedulers().At(rowScheduler), nullptr);
    // The time-out trigger's timer is ended; both records forget their timer; the trigger of the run is gone.
    EXPECT_FALSE(TimerHost::Main().IsTimerActive(135));
    EXPECT_EQ(g->m_aTriggers[0].FrameCondition.TimeOutTimerId, 0u);
    EXPECT_EQ(g->m_aTriggers[1].FrameCondition.TimeOutTimerId, 0u);
    EXPECT_EQ(ts.bTriggerOccurred, 0u);
    EXPECT_EQ(ts.nTriggerStopIndex, 0u);
    EXPECT_FALSE(TimerHost::Main().IsTimerActive(CMonitoringControl::kTimerDiagMultiResponse));

    tx.pTftHead = nullptr;
    FreeTftFrameList(row);
}

// A run whose capture a trigger ended stored nothing more; the next run stores what it receives again.
TEST_F(StopStepsTest, AStartAfterATriggerEndedTheCaptureStoresFramesAgain)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=A", 0x22}}, 0x1);
    g_bTriggerStopDone = 1; // as the end of the last run's triggered capture left it
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    ASSERT_TRUE(testing_support::PumpUntil([&] { return sim->channel(1) && sim->channel(1)->pass; },
                                           "the program to open channel 1"));
    sim->sendFrame(1, 0x123, {1, 2});
    CFrameStoreNode *node = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(testing_support::PumpUntil([&] { return node->m_BufferA.GetWriteIndex() == 1; },
                                           "the program to store the received frame"));
    EXPECT_EQ(node->m_BufferA.RecordAt(0)->nIdentifier, 0x123u);
}

TEST_F(StopStepsTest, ASecondStopQuietsTheChannelsAgainAndLeavesTheSameOfflineState)
{
    StartDevice(kTwoCan, 0x3);
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
        sim->clearReceived();
        mc.OnMonitoringStop();
        EXPECT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
        const std::vector<std::string> ops = Operations();
        EXPECT_EQ(std::count(ops.begin(), ops.end(), "CMD 01/4D ch1"), 1);
        EXPECT_EQ(std::count(ops.begin(), ops.end(), "CMD 01/4D ch2"), 1);
        EXPECT_EQ(std::count(ops.begin(), ops.end(), "IOCTL 11220001 ch2"), 1);
        EXPECT_EQ(g_bOffline, 1u);
        EXPECT_EQ(g_bMonitoringStarted, 0u);
        EXPECT_EQ(g_bMonitoringStopped, 1u);
        const std::vector<std::string> lines = InfoLines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string &l) { return l.rfind("Logged Out ", 0) == 0; }),
                  round + 1);
    }
}

} // namespace

TEST_F(StopStepsTest, StartArmsTheConfiguredTriggersOfTriggeredStorageOnly)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=A", 0x22}}, 0x1);
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    for (const uint32_t triggered : {1u, 0u}) {
        SCOPED_TRACE(triggered);
        g->m_bTriggeredCapture = triggered;
        TriggerSettings &ts = g->m_TriggerSettings;
        ts.nConfiguredTriggerCount = 2;
        ts.nTriggerState = 5; // triggers of the last run had occurred
        const uint32_t types[3] = {0, 2, 2};
        for (int i = 0; i < 3; ++i) {
            TriggerRecord &r = g->m_aTriggers[i];
            r.TriggerType = types[i];
            r.TriggerOccurred = 1;
            r.FrameCondition.TimeOutTimerId = 0;
            r.FrameCondition.TimeOutArmed = 1;
        }
        RunMonitoringStart();
        ASSERT_EQ(g_bOffline, 0u);
        EXPECT_EQ(ts.nTriggerState, 0u);
        const TriggerRecord *r = g->m_aTriggers;
        // The two configured records start afresh; only the time-out trigger gets its timer (by its index).
        EXPECT_EQ(r[0].TriggerOccurred, triggered ? 0u : 1u);
        EXPECT_EQ(r[0].FrameCondition.TimeOutTimerId, 0u);
        EXPECT_EQ(r[0].FrameCondition.TimeOutArmed, 1u);
        EXPECT_EQ(r[1].TriggerOccurred, triggered ? 0u : 1u);
        EXPECT_EQ(r[1].FrameCondition.TimeOutTimerId, triggered ? 136u : 0u);
        EXPECT_EQ(r[1].FrameCondition.TimeOutArmed, triggered ? 0u : 1u);
        // A record past the configured count is left alone.
        EXPECT_EQ(r[2].TriggerOccurred, 1u);
        EXPECT_EQ(r[2].FrameCondition.TimeOutTimerId, 0u);
        RunMonitoringStopCommand();
        TimerHost::Main().Fire(250);
        ASSERT_EQ(g_bMonitoringStartBusy, 0u);
    }
}

TEST_F(StopStepsTest, StopDestroysTheUserSchedulersOnlyForAnActiveRunWithoutPlaybackOrQuietStart)
{
    struct Case {
        uint32_t playback;
        uint32_t quiet;
        uint32_t runActive;
        bool destroyed;
    };
    const Case cases[] = {{0, 0, 1, true}, {1, 0, 1, false}, {0, 1, 1, false}, {0, 0, 0, false}};
    StartDevice(kTwoCan, 0x1);
    CTavorlinApp &app = TheApp();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.playback << c.quiet << c.runActive);
        RunMonitoringStart();
        ASSERT_EQ(g_bOffline, 0u);
        uint32_t id = 0;
        ASSERT_EQ(dev->NewPeriodicScheduler(1, -1, 100, 0, &id), VX_OK);
        app.m_SchedulerSequence.anSchedulerIds = {id};
        app.m_SchedulerSequence.nCreatedCount = 1;
        mc.m_bUcsRunActive = c.runActive;
        g_bPlaybackActive = c.playback;
        app.m_bStartForDownload = c.quiet;
        RunMonitoringStopCommand();
        app.m_bStartForDownload = 0;
        g_bPlaybackActive = 0;
        EXPECT_EQ(app.m_SchedulerSequence.anSchedulerIds.empty(), c.destroyed);
        EXPECT_EQ(app.m_SchedulerSequence.nCreatedCount, c.destroyed ? 0u : 1u);
        EXPECT_EQ(mc.m_bUcsRunActive, 0u);
        app.m_SchedulerSequence.anSchedulerIds.clear();
        app.m_SchedulerSequence.nCreatedCount = 0;
        TimerHost::Main().Fire(250);
        ASSERT_EQ(g_bMonitoringStartBusy, 0u);
    }
}
