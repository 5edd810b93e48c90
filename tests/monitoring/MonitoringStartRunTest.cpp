// Monitoring Start's run state: the User Configured Scheduler's start, the search for 0x7DF among the counted
// functional identifiers, the buffer clear of the save question when no window does it, and the end of the
// start-up's quiet connection.
#include "MonitoringTestSupport.h"

#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "framework/FrameRingBuffer.h"
#include "lin/LdfParser.h"
#include "lin/LinNodeEmulation.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameServices.h"
#include "mainframe/MainFrameState.h"
#include "app/CaptureTimeBase.h"
#include "app/MonitoringFlags.h"
#include "monitoring/DeviceConnection.h"
#include "monitoring/MonitoringCommands.h"
#include "monitoring/MonitoringTimers.h"
#include "platform/TimerHost.h"

using namespace monitoring_test;
using platform::TimerHost;
using testing_support::Messages;

namespace {

class StartRunTest : public MonitoringTest {};

// The scheduler's start timer runs only when the scheduler is enabled and the run is not a playback; the run
// counts the scheduler as active whenever it is enabled.
TEST_F(StartRunTest, TheUserConfiguredSchedulerStartsWhenEnabledAndNotInAPlayback)
{
    struct Case {
        uint32_t enabled, playback;
        bool timer;
    };
    const Case cases[] = {{0, 0, false}, {1, 0, true}, {1, 1, false}, {0, 1, false}};
    StartDevice({{"bus=2 sub=2 rate=500 name=A", 0x22}}, 0x1);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << " playback " << c.playback);
        TimerHost::Main().KillTimer(TIMER_UCS_START);
        TheApp().m_bUcsEnabled = c.enabled;
        g_bPlaybackActive = c.playback;
        RunMonitoringStart();
        ASSERT_EQ(g_bOffline, 0u) << Messages().LastText().toStdString();
        EXPECT_EQ(TimerHost::Main().IsTimerActive(TIMER_UCS_START), c.timer);
        EXPECT_EQ(mc.m_bUcsRunActive, c.enabled);
        EXPECT_EQ(TimerHost::Main().TimerInterval(TIMER_BUFFER_LEVEL), 5);
        g_bPlaybackActive = 0;
        RunMonitoringStopCommand();
        EXPECT_FALSE(TimerHost::Main().IsTimerActive(TIMER_UCS_START)) << "the scheduler would start after the Stop";
        TimerHost::Main().Fire(TIMER_START_GUARD);
    }
    TheApp().m_bUcsEnabled = 0;
}

// Only the functional identifiers the list counts are searched for 0x7DF. The data-packet capture state is reset
// before the connection is tried, so also by a start that does not reach the device.
TEST_F(StartRunTest, OnlyTheCountedFunctionalIdentifiersAreSearchedFor7DF)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    struct Case {
        uint32_t count;
        bool found;
    };
    for (const Case c : {Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.count);
        UseUnreachableAddress();
        TheApp().m_nChannelMask = 1;
        diag->m_nFunctionalIdCount = c.count;
        diag->m_anFunctionalIds[0] = 0x7E0;
        diag->m_anFunctionalIds[1] = 0x7DF;
        diag->m_bFunctionalIdsHave7DF = 0;
        diag->m_nDpidGroupCount = 2;
        diag->m_nDpidGroupCountSaved = 2;
        g_bMonitoringStartBusy = 0;
        RunMonitoringStart();
        EXPECT_EQ(diag->m_bFunctionalIdsHave7DF, c.found ? 1u : 0u);
        EXPECT_EQ(g_bStartConnectFailed, 1u);
        EXPECT_EQ(diag->m_nDpidGroupCount, 0u);
        EXPECT_EQ(diag->m_nDpidGroupCountSaved, 0u);
    }
    diag->m_nFunctionalIdCount = 0;
    diag->m_anFunctionalIds[0] = 0;
    diag->m_anFunctionalIds[1] = 0;
}

// An Append start whose unsaved capture the user lets go (No), with no main window and no clear of its own: the
// start empties the buffer itself, its stop position with it, and goes on.
TEST_F(StartRunTest, AnAppendStartEmptiesALetGoCaptureWithoutAMainWindow)
{
    ASSERT_EQ(GetMainFrameServices(), nullptr);
    UseUnreachableAddress();
    TheApp().m_nChannelMask = 1;
    TheApp().m_bBufferFillClear = 0;
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_FrameBufferSettings.nCapacity = 100;
    g->m_bPromptSaveBuffer = 1;
    g_nStoreStopIndex = 30;
    g_nBufferWraps = 0;
    g_bBufferUnsaved = 1;
    g_bBufferEmpty = 0;
    Messages().QueueAnswer(platform::AnswerNo);
    RunMonitoringStart();
    EXPECT_EQ(Messages().Ids(), (QList<unsigned>{63294, 63295})); // the question, then the connection's failure
    EXPECT_EQ(g_nStoreStopIndex, 0u);
    EXPECT_EQ(g_nKeptRecordCount, 0u);
    EXPECT_EQ(g_bBufferUnsaved, 0u);
    EXPECT_EQ(g_bBufferEmpty, 1u);
}

// A start ends the quiet of the start-up's connection: a later connection that fails says so.
TEST_F(StartRunTest, AStartEndsTheQuietOfTheStartUpsConnection)
{
    UseUnreachableAddress();
    TheApp().m_nChannelMask = 1;
    g_bQuietConnect = 1;
    TheApp().m_bQuietConnect = 1; // as the loaded configuration leaves it
    RunMonitoringStart();
    EXPECT_EQ(g_bQuietConnect, 0u);
    EXPECT_EQ(TheApp().m_bQuietConnect, 0u);
    Messages().Clear();
    RequestChannelBtr();
    EXPECT_EQ(Messages().LastText(), "Connection to hardware failed. Please check connections.");
}

// The LIN emulation is started with the run when one is configured, and only then.
TEST_F(StartRunTest, TheLinEmulationStartsWithTheRunOnlyWhenConfigured)
{
    constexpr uint32_t kFrameTable = 0x11C00021; // the emulation's frame table: its start on the device
    StartDevice({{"bus=11 sub=2 rate=19.2 name=LINA", 0xB2}}, 0x1);
    LinEmulationEntry &e = TheApp().m_aLinEmulation[0];
    e.EmulationConfigured = 1;
    e.MasterChannel = 1;
    e.SelectedSchedule = QStringLiteral("T1");
    LinNodeEmulation node;
    node.NodeName = QStringLiteral("Slave1");
    node.EmulateOnKorvane = 1;
    LinNodeEmulationList(0) = {node};
    // The schedule's one frame, published by the emulated node: each start that runs the emulation loads its
    // data into the device again, also when an earlier run loaded it.
    LDFParser &ldf = LdfParserOfChannel(0);
    LdfFrame lamp;
    lamp.name = QStringLiteral("Lamp");
    lamp.id = 0x1A;
    lamp.publisher = QStringLiteral("Slave1");
    lamp.length = 2;
    lamp.data[0] = 0x5A;
    lamp.data[1] = 0xA5;
    ldf.frames = {lamp};
    LdfScheduleTable t1;
    t1.name = QStringLiteral("T1");
    t1.entries = {LdfScheduleEntry{QStringLiteral("Lamp"), 10.0}};
    ldf.scheduleTables = {t1};
    for (uint32_t configured : {0u, 1u, 1u}) {
        SCOPED_TRACE(configured);
        g_bLinEmulationConfigured = configured;
        sim->clearReceived();
        RunMonitoringStart();
        ASSERT_EQ(g_bOffline, 0u) << Messages().LastText().toStdString();
        EXPECT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
        int tables = 0;
        int loads = 0;
        for (const ksim::ReceivedMessage &m : sim->received()) {
            tables += m.isIoctl && m.ioctl == kFrameTable && m.header.dstCh == 1 ? 1 : 0;
            // The note sent with the frame's data names its identifier in decimal.
            loads += m.text.find("Data updated for Frame ID 26") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(tables, int(configured));
        EXPECT_EQ(loads, int(configured));
        RunMonitoringStopCommand();
        TimerHost::Main().Fire(TIMER_START_GUARD);
    }
    g_bLinEmulationConfigured = 0;
    ldf.Clear();
}

} // namespace
