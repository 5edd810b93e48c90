// The timer procedures of the application core, branch by branch: the time-out triggers in every sequence mode,
// the buffer fill level with the scrolling monitor open and closed, wrapped and not, and the once-only timers.
#include "RecordingDevice.h"
#include "TestMain.h"

#include "app/AppCoreGlobals.h"
#include "monitoring/MonitoringTimers.h"
#include "app/TavorlinApp.h"
#include "app/StringListNode.h"
#include "device/FrameStoreNode.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"
#include "platform/TimerHost.h"
#include "shell/MainFrame.h"

#include <cstdio>

#include <gtest/gtest.h>

namespace {

using platform::TimerHost;
using testing_support::RecordingDevice;

// The Information lines added so far (the list starts with an empty head).
QStringList InfoLines()
{
    QStringList lines;
    for (const StringListNode *n = TheApp().m_pInfoLineHead; n != nullptr; n = n->pNext) {
        if (n != TheApp().m_pInfoLineHead || !n->strText.isEmpty())
            lines << n->strText;
    }
    return lines;
}

// Four time-out triggers T1..T4 (timers 135..138) of which the first three are configured, and a fifth record of
// another kind that carries a time-out timer id of its own.
class TimeOutTriggers : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_pVXDevice = &device;
        ts().nConfiguredTriggerCount = 3;
        ts().nTriggerState = 0;
        for (uint32_t i = 0; i < 5; ++i) {
            TriggerRecord &r = Record(i);
            r.TriggerType = i == 4 ? 0 : 2;
            r.TriggerOccurred = 0;
            r.FrameCondition.TimeOutTimerId = 135 + i;
            std::snprintf(r.TriggerName, sizeof r.TriggerName, "T%u", i + 1);
            TimerHost::Main().SetTimer(135 + i, 100, &CTavorlinAppCore::OnTriggerOccurredTimer);
        }
    }
    void TearDown() override
    {
        for (uint32_t i = 0; i < 5; ++i)
            TimerHost::Main().KillTimer(135 + i);
        g_pVXDevice = nullptr;
    }

    static TriggerSettings &ts() { return COzmGlobalsMgr::GetInstance()->m_TriggerSettings; }
    static TriggerRecord &Record(uint32_t i) { return COzmGlobalsMgr::GetInstance()->m_aTriggers[i]; }
    static std::vector<uint32_t> Occurred()
    {
        std::vector<uint32_t> v;
        for (uint32_t i = 0; i < 5; ++i)
            v.push_back(Record(i).TriggerOccurred);
        return v;
    }
    static std::vector<bool> Active()
    {
        std::vector<bool> v;
        for (uint32_t i = 0; i < 5; ++i)
            v.push_back(TimerHost::Main().IsTimerActive(135 + i));
        return v;
    }
    // Nothing of the triggers changed.
    void ExpectUntouched(uint32_t state)
    {
        EXPECT_EQ(Occurred(), (std::vector<uint32_t>{0, 0, 0, 0, 0}));
        EXPECT_EQ(Active(), (std::vector<bool>{true, true, true, true, true}));
        EXPECT_EQ(ts().nTriggerState, state);
        EXPECT_TRUE(InfoLines().isEmpty());
        EXPECT_TRUE(device.triggerReports.isEmpty());
    }

    RecordingDevice device;
};

TEST_F(TimeOutTriggers, StrictOrderTakesOnlyTheAwaitedTriggerAndReportsAfterTheLast)
{
    ts().nTriggerSequence = 0;
    TimerHost::Main().Fire(136); // the second while the first is awaited
    ExpectUntouched(0);
    TimerHost::Main().Fire(135);
    EXPECT_EQ(Occurred(), (std::vector<uint32_t>{1, 0, 0, 0, 0}));
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, true, true, true}));
    EXPECT_EQ(ts().nTriggerState, 1u);
    EXPECT_EQ(InfoLines(), QStringList{QStringLiteral("T1 occured")});
    TimerHost::Main().Fire(136);
    EXPECT_EQ(ts().nTriggerState, 2u);
    EXPECT_TRUE(device.triggerReports.isEmpty());
    TimerHost::Main().Fire(137);
    EXPECT_EQ(ts().nTriggerState, 3u);
    EXPECT_EQ(Occurred(), (std::vector<uint32_t>{1, 1, 1, 0, 0}));
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, false, true, true}));
    EXPECT_EQ(InfoLines(), (QStringList{QStringLiteral("T1 occured"), QStringLiteral("T2 occured"),
                                        QStringLiteral("T3 occured")}));
    ASSERT_EQ(device.triggerReports, QStringList{QString()});
    EXPECT_EQ(device.triggerReportFlags, (std::vector<std::pair<bool, bool>>{{true, false}}));
}

// The awaited record is not taken when it is of another kind, has occurred already or carries another timer id;
// past the tenth record nothing is awaited.
TEST_F(TimeOutTriggers, StrictOrderRefusesAnAwaitedRecordThatDoesNotMatch)
{
    ts().nTriggerSequence = 0;
    struct Case {
        const char *what;
        void (*change)();
        unsigned timer;
        uint32_t state;
    } cases[] = {
        {"another kind", [] { Record(0).TriggerType = 3; }, 135, 0},
        {"occurred already", [] { Record(1).TriggerOccurred = 1; }, 136, 1},
        {"another timer id", [] { Record(0).FrameCondition.TimeOutTimerId = 140; }, 135, 0},
        {"past the last record", [] {}, 135, 10},
        {"a record of another kind with a timer id", [] {}, 139, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.change();
        ts().nTriggerState = c.state;
        const std::vector<uint32_t> before = Occurred();
        TimerHost::Main().Fire(c.timer);
        EXPECT_EQ(Occurred(), before);
        EXPECT_TRUE(TimerHost::Main().IsTimerActive(c.timer));
        EXPECT_EQ(ts().nTriggerState, c.state);
        EXPECT_TRUE(InfoLines().isEmpty());
        EXPECT_TRUE(device.triggerReports.isEmpty());
        Record(0) = TriggerRecord{};
        Record(1) = TriggerRecord{};
    }
}

TEST_F(TimeOutTriggers, AnyOrderTakesTheTriggersAsTheyComeAndReportsAfterTheLast)
{
    ts().nTriggerSequence = 1;
    TimerHost::Main().Fire(137);
    EXPECT_EQ(Occurred(), (std::vector<uint32_t>{0, 0, 1, 0, 0}));
    EXPECT_EQ(Active(), (std::vector<bool>{true, true, false, true, true}));
    EXPECT_EQ(ts().nTriggerState, 1u);
    EXPECT_EQ(InfoLines(), QStringList{QStringLiteral("T3 occured")});
    TimerHost::Main().Fire(135);
    EXPECT_TRUE(device.triggerReports.isEmpty());
    TimerHost::Main().Fire(136);
    EXPECT_EQ(ts().nTriggerState, 3u);
    EXPECT_EQ(InfoLines(), (QStringList{QStringLiteral("T3 occured"), QStringLiteral("T1 occured"),
                                        QStringLiteral("T2 occured")}));
    ASSERT_EQ(device.triggerReports, QStringList{QString()});
    EXPECT_EQ(device.triggerReportFlags, (std::vector<std::pair<bool, bool>>{{true, false}}));
}

// Only the configured records count; a record of another kind or one that has occurred is passed over, and the
// first of two records with the same timer id is taken.
TEST_F(TimeOutTriggers, AnyOrderLooksOnlyAtConfiguredMatchingRecords)
{
    ts().nTriggerSequence = 1;
    TimerHost::Main().Fire(138); // the fourth record is not configured
    TimerHost::Main().Fire(139); // the fifth is of another kind
    ExpectUntouched(0);

    Record(2).FrameCondition.TimeOutTimerId = 136; // the second and third now share timer 136
    TimerHost::Main().Fire(136);
    EXPECT_EQ(Occurred(), (std::vector<uint32_t>{0, 1, 0, 0, 0}));
    EXPECT_EQ(InfoLines(), QStringList{QStringLiteral("T2 occured")});
    TimerHost::Main().SetTimer(136, 100, &CTavorlinAppCore::OnTriggerOccurredTimer);
    TimerHost::Main().Fire(136); // the second has occurred: the third is taken
    EXPECT_EQ(Occurred(), (std::vector<uint32_t>{0, 1, 1, 0, 0}));
    EXPECT_EQ(ts().nTriggerState, 2u);
    TimerHost::Main().SetTimer(136, 100, &CTavorlinAppCore::OnTriggerOccurredTimer);
    TimerHost::Main().Fire(136); // both have occurred: nothing
    EXPECT_EQ(ts().nTriggerState, 2u);
    EXPECT_TRUE(TimerHost::Main().IsTimerActive(136));
    EXPECT_EQ(InfoLines().size(), 2);
    EXPECT_TRUE(device.triggerReports.isEmpty());
}

TEST_F(TimeOutTriggers, AnyTriggerReportsEachAtOnceWithItsName)
{
    ts().nTriggerSequence = 2;
    TimerHost::Main().Fire(137);
    EXPECT_EQ(Occurred(), (std::vector<uint32_t>{0, 0, 1, 0, 0}));
    EXPECT_EQ(Active(), (std::vector<bool>{true, true, false, true, true}));
    EXPECT_EQ(InfoLines(), QStringList{QStringLiteral("Trigger \"T3\" occurred")});
    EXPECT_EQ(device.triggerReports, QStringList{QStringLiteral("T3")});
    EXPECT_EQ(ts().nTriggerState, 0u); // no progress count in this mode
    TimerHost::Main().Fire(135);
    EXPECT_EQ(device.triggerReports, (QStringList{QStringLiteral("T3"), QStringLiteral("T1")}));
    EXPECT_EQ(device.triggerReportFlags, (std::vector<std::pair<bool, bool>>{{true, false}, {true, false}}));
    EXPECT_EQ(InfoLines(),
              (QStringList{QStringLiteral("Trigger \"T3\" occurred"), QStringLiteral("Trigger \"T1\" occurred")}));
}

TEST_F(TimeOutTriggers, AnyTriggerPassesOverWhatDoesNotMatch)
{
    ts().nTriggerSequence = 2;
    TimerHost::Main().Fire(138); // not configured
    TimerHost::Main().Fire(139); // another kind
    ExpectUntouched(0);
    Record(0).TriggerOccurred = 1;
    Record(1).FrameCondition.TimeOutTimerId = 135;
    TimerHost::Main().Fire(135); // the first has occurred: the second, with the same timer id, is taken
    EXPECT_EQ(Occurred(), (std::vector<uint32_t>{1, 1, 0, 0, 0}));
    EXPECT_EQ(device.triggerReports, QStringList{QStringLiteral("T2")});
    EXPECT_FALSE(TimerHost::Main().IsTimerActive(135));
}

// Two records waiting on one timer: the tick takes the first alone, the second waits for the next tick.
TEST_F(TimeOutTriggers, AnyTriggerTakesOneRecordPerTick)
{
    ts().nTriggerSequence = 2;
    Record(1).FrameCondition.TimeOutTimerId = 135;
    TimerHost::Main().Fire(135);
    EXPECT_EQ(Occurred(), (std::vector<uint32_t>{1, 0, 0, 0, 0}));
    EXPECT_EQ(device.triggerReports, QStringList{QStringLiteral("T1")});
    EXPECT_EQ(InfoLines(), QStringList{QStringLiteral("Trigger \"T1\" occurred")});
}

TEST_F(TimeOutTriggers, AnotherSequenceModeDoesNothing)
{
    for (uint32_t mode : {3u, 0xFFFFFFFFu}) {
        ts().nTriggerSequence = mode;
        for (unsigned timer = 135; timer <= 139; ++timer)
            TimerHost::Main().Fire(timer);
        ExpectUntouched(0);
    }
}

// ---- The buffer fill level

class BufferLevel : public ::testing::Test {
protected:
    void SetUp() override
    {
        store()->m_FrameBufferSettings.nCapacity = 65000;
        g_bOffline = 0;
    }
    void TearDown() override
    {
        TimerHost::Main().KillTimer(TIMER_BUFFER_LEVEL);
        store()->m_FrameStoreList.Clear();
        delete node;
        g_bOffline = 1;
        g_bScrollingViewOpen = g_bBufferWrapped = 0;
        g_bContinuous = 0;
        g_bFillOnce = 1;
        store()->m_FrameBufferSettings = FrameBufferSettings{};
    }
    static COzmGlobalsMgr *store() { return COzmGlobalsMgr::GetInstance(); }
    void MakeNode()
    {
        node = new CFrameStoreNode;
        store()->m_FrameStoreList.SetHead(node);
    }
    static void Tick()
    {
        TimerHost::Main().SetTimer(TIMER_BUFFER_LEVEL, 5, &CTavorlinAppCore::OnBufferLevelTimer);
        TimerHost::Main().Fire(TIMER_BUFFER_LEVEL);
    }

    CMainFrame frame;
    CFrameStoreNode *node = nullptr;
};

// Not wrapped, the level is the write index of the first store, with the scrolling monitor open or closed; the
// first tick makes the progress bar and the later ones move it to the percentage cut to a whole number.
TEST_F(BufferLevel, UnwrappedShowsTheWriteIndexOpenOrClosed)
{
    MakeNode();
    bool first = true;
    for (uint32_t open : {1u, 0u}) {
        SCOPED_TRACE(open);
        g_bScrollingViewOpen = open;
        node->m_BufferA.SetWriteIndex(13000);
        Tick();
        EXPECT_EQ(frame.PaneText(6), QStringLiteral("20.0 %"));
        EXPECT_TRUE(frame.HasProgressBar());
        if (!first) {
            EXPECT_EQ(frame.ProgressPos(), 20);
        }
        first = false;
        node->m_BufferA.SetWriteIndex(8450); // 13.0 %
        Tick();
        EXPECT_EQ(frame.PaneText(6), QStringLiteral("13.0 %"));
        EXPECT_EQ(frame.ProgressPos(), 13);
        node->m_BufferA.SetWriteIndex(8449); // 12.998 %: the bar takes the whole part
        Tick();
        EXPECT_EQ(frame.PaneText(6), QStringLiteral("13.0 %"));
        EXPECT_EQ(frame.ProgressPos(), 12);
        EXPECT_TRUE(TimerHost::Main().IsTimerActive(TIMER_BUFFER_LEVEL));
    }
}

// Without a store node nothing is shown, and the timer still ends once monitoring is offline.
TEST_F(BufferLevel, NoStoreShowsNothingAndStillEndsOffline)
{
    frame.SetPaneText(6, QStringLiteral("unset"));
    Tick();
    EXPECT_EQ(frame.PaneText(6), QStringLiteral("unset"));
    EXPECT_FALSE(frame.HasProgressBar());
    EXPECT_TRUE(TimerHost::Main().IsTimerActive(TIMER_BUFFER_LEVEL));
    g_bOffline = 1;
    Tick();
    EXPECT_FALSE(TimerHost::Main().IsTimerActive(TIMER_BUFFER_LEVEL));
}

// The tick that finds monitoring offline still shows the level before it ends.
TEST_F(BufferLevel, TheLastTickStillShowsTheLevel)
{
    MakeNode();
    node->m_BufferA.SetWriteIndex(6500);
    g_bOffline = 1;
    Tick();
    EXPECT_EQ(frame.PaneText(6), QStringLiteral("10.0 %"));
    EXPECT_FALSE(TimerHost::Main().IsTimerActive(TIMER_BUFFER_LEVEL));
}

// Written round in Continuous mode with the scrolling monitor closed: the data store's wrapped flag shows a full
// store, whatever the write index has come back to.
TEST_F(BufferLevel, ContinuousWrappedWithTheScrollingMonitorClosedShowsFull)
{
    store()->m_FrameBufferSettings.nCapacity = 10;
    g_bContinuous = 1;
    g_bFillOnce = 0;
    MakeNode();
    const uint8_t data[8] = {};
    for (uint32_t i = 0; i < 15; ++i)
        node->m_BufferA.Write(i, 0x100, data, 8, 0, 0, 1);
    ASSERT_LT(node->m_BufferA.GetWriteIndex(), 10u);
    Tick();
    EXPECT_EQ(frame.PaneText(6), QStringLiteral("100.0 %"));
}

// The same with the scrolling monitor open: once the store has wrapped the level is the capacity, 100.0 %, not
// the write index (50.0 % here, a saw-tooth while running).
TEST_F(BufferLevel, ContinuousWrappedWithTheScrollingMonitorOpenShowsFull)
{
    store()->m_FrameBufferSettings.nCapacity = 10;
    g_bContinuous = 1;
    g_bFillOnce = 0;
    g_bScrollingViewOpen = 1;
    MakeNode();
    const uint8_t data[8] = {};
    for (uint32_t i = 0; i < 15; ++i)
        node->m_BufferA.Write(i, 0x100, data, 8, 0, 0, 1);
    ASSERT_LT(node->m_BufferA.GetWriteIndex(), 10u);
    Tick();
    EXPECT_EQ(frame.PaneText(6), QStringLiteral("100.0 %"));
}

// ---- The once-only timers

// The bus-load requests go to the enabled channels 1..12 in order, none without a device, and the timer ends.
TEST(OnceOnlyTimers, BusLoadRequestsCoverEveryChannelBitInOrder)
{
    RecordingDevice device;
    g_pVXDevice = &device;
    TheApp().m_nChannelMask = 0xFFFFu; // bits above the twelfth are no channels
    TheApp().m_bResetBusStatistics = 0;
    TimerHost::Main().SetTimer(TIMER_BLM_REQUEST, 1000, &CTavorlinAppCore::OnBlmRequestTimer);
    TimerHost::Main().Fire(TIMER_BLM_REQUEST);
    EXPECT_EQ(device.blmRequests, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(TheApp().m_bResetBusStatistics, 1u);
    EXPECT_FALSE(TimerHost::Main().IsTimerActive(TIMER_BLM_REQUEST));

    g_pVXDevice = nullptr;
    TheApp().m_bResetBusStatistics = 0;
    TimerHost::Main().SetTimer(TIMER_BLM_REQUEST, 1000, &CTavorlinAppCore::OnBlmRequestTimer);
    TimerHost::Main().Fire(TIMER_BLM_REQUEST);
    EXPECT_EQ(TheApp().m_bResetBusStatistics, 1u);
    EXPECT_FALSE(TimerHost::Main().IsTimerActive(TIMER_BLM_REQUEST));
    EXPECT_EQ(device.blmRequests.size(), 12u);
}

TEST(OnceOnlyTimers, StartGuardEndsOnlyItsOwnTimer)
{
    g_bMonitoringStartBusy = 1;
    TimerHost::Main().SetTimer(TIMER_START_GUARD, 500, &CTavorlinAppCore::OnStartupGuardTimer);
    TimerHost::Main().SetTimer(TIMER_BUFFER_LEVEL, 5, &CTavorlinAppCore::OnBufferLevelTimer);
    TimerHost::Main().Fire(TIMER_START_GUARD);
    EXPECT_EQ(g_bMonitoringStartBusy, 0u);
    EXPECT_FALSE(TimerHost::Main().IsTimerActive(TIMER_START_GUARD));
    EXPECT_TRUE(TimerHost::Main().IsTimerActive(TIMER_BUFFER_LEVEL));
    TimerHost::Main().KillTimer(TIMER_BUFFER_LEVEL);
}

// The delayed start of the schedules runs once: its tick starts them and ends the timer.
TEST(OnceOnlyTimers, ScheduleStartRunsOnceAndEndsItsTimer)
{
    g_bSchedulerSequenceRunning = 1; // left over from an earlier start: the new start clears it
    TimerHost::Main().SetTimer(TIMER_UCS_START, 250, &CTavorlinAppCore::OnUcsStartTimer);
    TimerHost::Main().Fire(TIMER_UCS_START);
    EXPECT_EQ(g_bSchedulerSequenceRunning, 0u);
    EXPECT_FALSE(TimerHost::Main().IsTimerActive(TIMER_UCS_START));
}

} // namespace
