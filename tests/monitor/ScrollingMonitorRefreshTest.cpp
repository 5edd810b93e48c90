// The 60 ms refresh of the scrolling monitor: which records a tick shows, line numbers, the skip row, the page,
// relative times and the Fill Once stop; the row cells of the refresh.
#include "SignalCacheLists.h"
#include "ViewsTestSupport.h"

#include "app/CaptureTimeBase.h"
#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitor/ScrollingMonitorRefresh.h"
#include "platform/TimerHost.h"
#include "signals/SignalDatabaseCaches.h"

#include <gtest/gtest.h>

#include <memory>

using namespace mviews_test;
using scroll_monitor::Row;

namespace {

class RefreshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_pVXDevice = &dev;
        dev.CountStoreA();
        dev.ListMessageChannels({1, 2, 3, 4});
        for (int i = 0; i < 12; ++i)
            COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[i] = uint8_t(i + 1);
        g_pScrollingMonitorRows = &rows;
        g_bMultiFrameMonitorOpen = 1;
        TheApp().m_bAbsoluteTime = 1;
        TheApp().m_bRelativeTime = 0;
        g_dwFirstFrameTime = 0;
    }
    void TearDown() override
    {
        store.reset();
        g_pVXDevice = nullptr;
        g_pScrollingMonitorRows = nullptr;
        SetMonitoringControl(nullptr);
    }
    // A store whose slots 0 .. count-1 hold records with time stamp 1000 x index and identifier index.
    void MakeStore(uint32_t capacity, uint32_t written)
    {
        store.reset();
        store = std::make_unique<StoreNode>(capacity);
        for (uint32_t i = 0; i < written; ++i)
            PutRecord(store->A(), i, 1000 * i, i & 0x7FF, 0, {uint8_t(i)});
        store->A().SetWriteIndex(written);
    }
    RecordingDevice dev;
    RecordingRows rows;
    std::unique_ptr<StoreNode> store;
};

class RefreshSizes : public RefreshTest, public ::testing::WithParamInterface<uint32_t> {};

} // namespace

// Every record stored since the last tick is shown while a page holds them; when more wait, the newest records
// less one are shown after a row that says how many were passed over (the page is 20 rows). While the monitor is
// closed a tick consumes one record, jumping close to the newest when it is far behind.
TEST_P(RefreshSizes, EveryStoredRecordIsShownUpToAPageAndASkipIsARow)
{
    const uint32_t capacity = GetParam();
    struct Case {
        uint32_t read;
        bool open;
        int skipped;         // the count of the skip row, 0: none
        uint32_t firstShown; // the index of the first record shown
    } cases[] = {{40, true, 0, 40}, {50, true, 0, 50}, {31, true, 0, 31},  {30, true, 2, 32},
                 {0, true, 32, 32}, {40, false, 0, 50}, {41, false, 0, 41}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.read << (c.open ? " open" : " closed"));
        MakeStore(capacity, 51);
        rows.rows.clear();
        g_bMultiFrameMonitorOpen = c.open ? 1 : 0;
        store->A().SetReadIndex(c.read);
        CScrollingMonitorRefresh::Tick();
        if (!c.open) {
            EXPECT_TRUE(rows.rows.isEmpty());
            EXPECT_EQ(store->A().GetReadIndex(), c.firstShown + 1);
            EXPECT_EQ(g_nMonitorLineNumber, c.firstShown);
            continue;
        }
        const int skipRows = c.skipped > 0 ? 1 : 0;
        ASSERT_EQ(rows.rows.size(), skipRows + int(51 - c.firstShown));
        ASSERT_LE(rows.rows.size(), rows.perPage);
        if (skipRows != 0) {
            const Row &skip = rows.rows[0];
            for (int col = 0; col < scroll_monitor::kColumnCount; ++col)
                EXPECT_EQ(skip.cells[col], col == scroll_monitor::kColData
                                               ? QStringLiteral("%1 frames not shown").arg(c.skipped)
                                               : QString())
                    << col;
            EXPECT_EQ(skip.nKindCode, 0u);
        }
        for (int i = skipRows; i < rows.rows.size(); ++i) {
            const uint32_t index = c.firstShown + uint32_t(i - skipRows);
            EXPECT_EQ(rows.rows[i].cells[scroll_monitor::kColLine], QString::number(index + 1)) << i;
            EXPECT_EQ(rows.rows[i].cells[scroll_monitor::kColFrameId], QString::asprintf("%03X", index)) << i;
        }
        // The line numbers of the skip and the rows together leave no gap unexplained.
        EXPECT_EQ(c.read + uint32_t(c.skipped), c.firstShown);
        EXPECT_EQ(store->A().GetReadIndex(), 51u);
        EXPECT_EQ(g_nMonitorLineNumber, 51u);
    }
    g_bMultiFrameMonitorOpen = 1;
}

// A store whose writer has wrapped: the records before the end of the store come first, then those from slot
// zero, counting the wrap; passed over, the skip runs round the end as well.
TEST_P(RefreshSizes, AWrappedStoreShowsRoundItsEndAndCountsTheWrap)
{
    const uint32_t capacity = GetParam();
    for (const int perPage : {100, 20}) {
        SCOPED_TRACE(perPage);
        MakeStore(capacity, 60);
        rows.rows.clear();
        rows.perPage = perPage;
        g_nBufferWraps = 0;
        g_bOffline = 0; // wraps are counted while online
        g_bFillOnce = 0;
        g_bContinuous = 1;
        g_nLineNumberOffset = 7;
        PutRecord(store->A(), capacity - 3, 97, 0x121, 0, {1});
        PutRecord(store->A(), capacity - 2, 98, 0x122, 0, {1});
        PutRecord(store->A(), capacity - 1, 99, 0x123, 0, {1});
        store->A().SetReadIndex(capacity - 3);
        CScrollingMonitorRefresh::Tick();
        EXPECT_EQ(g_nBufferWraps, 1u);
        EXPECT_EQ(store->A().GetReadIndex(), 60u);
        if (perPage == 100) {
            ASSERT_EQ(rows.rows.size(), 63);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(rows.rows[i].cells[scroll_monitor::kColFrameId], QString::asprintf("%03X", 0x121 + i));
                EXPECT_EQ(rows.rows[i].cells[scroll_monitor::kColLine], QString::number(uint64_t(capacity) - 2 + i));
            }
            EXPECT_EQ(rows.rows[3].cells[scroll_monitor::kColFrameId], QStringLiteral("000"));
            // 1 x capacity + read index 1 - 1, plus the offset, shown counting from 1.
            EXPECT_EQ(rows.rows[3].cells[scroll_monitor::kColLine], QString::number(uint64_t(capacity) + 7 + 1));
        } else {
            // 63 unread: 44 passed over (3 before the end, 41 after it), 19 shown.
            ASSERT_EQ(rows.rows.size(), 20);
            EXPECT_EQ(rows.rows[0].cells[scroll_monitor::kColData], QStringLiteral("44 frames not shown"));
            EXPECT_EQ(rows.rows[1].cells[scroll_monitor::kColFrameId], QStringLiteral("029"));
            EXPECT_EQ(rows.rows[1].cells[scroll_monitor::kColLine], QString::number(uint64_t(capacity) + 41 + 7 + 1));
            EXPECT_EQ(rows.rows[19].cells[scroll_monitor::kColFrameId], QStringLiteral("03B"));
        }
    }
    rows.perPage = 20;
}

INSTANTIATE_TEST_SUITE_P(StoreSizes, RefreshSizes, ::testing::Values(65000u, 10000000u));

// Records arriving a few per tick are all shown, each tick scrolling once; the page keeps its length, its top rows
// pushed out. Five at once on a page of three: a skip row and the two newest.
TEST_F(RefreshTest, AFullPageDropsTheTopRow)
{
    MakeStore(1000, 10);
    store->A().SetWriteIndex(0);
    rows.perPage = 3;
    for (const uint32_t written : {2u, 4u, 5u}) {
        store->A().SetWriteIndex(written);
        CScrollingMonitorRefresh::Tick();
    }
    ASSERT_EQ(rows.rows.size(), 3);
    EXPECT_EQ(rows.removed, 2);
    EXPECT_EQ(rows.scrolls, 3);
    EXPECT_EQ(rows.rows[0].cells[0], QStringLiteral("3"));
    EXPECT_EQ(rows.rows[2].cells[0], QStringLiteral("5"));
    CScrollingMonitorRefresh::Tick(); // nothing unread: no row
    EXPECT_EQ(rows.rows.size(), 3);
    EXPECT_EQ(rows.scrolls, 3);
    store->A().SetWriteIndex(10);
    CScrollingMonitorRefresh::Tick();
    ASSERT_EQ(rows.rows.size(), 3);
    EXPECT_EQ(rows.removed, 5);
    EXPECT_EQ(rows.scrolls, 4);
    EXPECT_EQ(rows.rows[0].cells[scroll_monitor::kColData], QStringLiteral("3 frames not shown"));
    EXPECT_EQ(rows.rows[1].cells[0], QStringLiteral("9"));
    EXPECT_EQ(rows.rows[2].cells[0], QStringLiteral("10"));
    // Exactly a page waiting: every record is shown, none is passed over.
    MakeStore(1000, 3);
    rows.rows.clear();
    CScrollingMonitorRefresh::Tick();
    ASSERT_EQ(rows.rows.size(), 3);
    EXPECT_EQ(rows.rows[0].cells[0], QStringLiteral("1"));
    EXPECT_EQ(rows.rows[2].cells[0], QStringLiteral("3"));
}

TEST_F(RefreshTest, PausedOrClosedMonitorConsumesWithoutShowing)
{
    MakeStore(1000, 3);
    g_bMonitorPaused = 1;
    CScrollingMonitorRefresh::Tick();
    g_bMonitorPaused = 0;
    g_bMultiFrameMonitorOpen = 0;
    CScrollingMonitorRefresh::Tick();
    EXPECT_TRUE(rows.rows.isEmpty());
    EXPECT_EQ(store->A().GetReadIndex(), 2u);
    g_bMultiFrameMonitorOpen = 1;
    CScrollingMonitorRefresh::Tick();
    ASSERT_EQ(rows.rows.size(), 1);
    EXPECT_EQ(rows.rows[0].cells[0], QStringLiteral("3"));
}

TEST_F(RefreshTest, RelativeTimesStartAtTheBaseThenFollowTheRecordsRead)
{
    TheApp().m_bAbsoluteTime = 0;
    TheApp().m_bRelativeTime = 1;
    g_dwMonitorStartTime = 500;
    g_dwFirstFrameTime = 70000; // the capture's base is not the scrolling monitor's
    MakeStore(1000, 3);
    PutRecord(store->A(), 2, 1500, 2, 0, {});
    CScrollingMonitorRefresh::Tick(); // t 0, base 500: distance 500 ticks = 5 ms; then each after the one before
    ASSERT_EQ(rows.rows.size(), 3);
    EXPECT_EQ(rows.rows[0].cells[1], QStringLiteral("00:00:00:005:000"));
    EXPECT_EQ(rows.rows[1].cells[1], QStringLiteral("00:00:00:010:000"));
    EXPECT_EQ(rows.rows[2].cells[1], QStringLiteral("00:00:00:005:000"));

    // After a skip the last record passed over is the reference.
    MakeStore(1000, 60);
    rows.rows.clear();
    PutRecord(store->A(), 40, 200000, 1, 0, {});
    PutRecord(store->A(), 41, 200123, 2, 0, {});
    g_dwPrevTimeStamp = 0;
    CScrollingMonitorRefresh::Tick();
    ASSERT_EQ(rows.rows.size(), 20);
    EXPECT_EQ(rows.rows[0].cells[scroll_monitor::kColData], QStringLiteral("41 frames not shown"));
    EXPECT_EQ(rows.rows[1].cells[1], QStringLiteral("00:00:00:001:230"));
}

TEST_F(RefreshTest, AbsoluteTimeAndNoTimeMode)
{
    g_dwMonitorStartTime = 1000;
    g_dwFirstFrameTime = 70000; // the capture's base is not the scrolling monitor's
    MakeStore(1000, 0);
    PutRecord(store->A(), 0, 1000 + 123456789, 1, 0, {});
    PutRecord(store->A(), 1, 10, 1, 0, {}); // before the base: the distance, not a wrapped value
    PutRecord(store->A(), 2, 10, 1, 0, {});
    store->A().SetWriteIndex(2);
    CScrollingMonitorRefresh::Tick();
    TheApp().m_bAbsoluteTime = 0;
    store->A().SetWriteIndex(3);
    CScrollingMonitorRefresh::Tick();
    ASSERT_EQ(rows.rows.size(), 3);
    EXPECT_EQ(rows.rows[0].cells[1], QStringLiteral("00:20:34:567:890"));
    EXPECT_EQ(rows.rows[1].cells[1], QStringLiteral("00:00:00:009:900"));
    EXPECT_EQ(rows.rows[2].cells[1], QString());
}

TEST_F(RefreshTest, FillOnceStopsOnTheTickThatShowsTheLastRecord)
{
    CountingStop control;
    SetMonitoringControl(&control);
    MakeStore(3, 3);
    g_bOffline = 0;
    g_bFillOnce = 1;
    g_bFrameTriggerOn = 1;
    g_bManualTriggerTaken = 1;
    for (const uint32_t written : {1u, 2u}) {
        store->A().SetWriteIndex(written);
        CScrollingMonitorRefresh::Tick();
    }
    EXPECT_EQ(control.stops, 0);
    EXPECT_EQ(g_bFillOnce, 1u);
    // The last record fills the store; the tick that shows it ends monitoring.
    store->A().SetWriteIndex(3);
    COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.bBufferEndReached = 1;
    CScrollingMonitorRefresh::Tick();
    EXPECT_EQ(control.stops, 1);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.bBufferEndReached, 0u);
    EXPECT_EQ(g_bManualTriggerTaken, 0u);
    EXPECT_EQ(g_bFillOnce, 0u);
    EXPECT_EQ(rows.rows.size(), 3);

    // Not filled: no stop when the reader catches up.
    g_bFillOnce = 1;
    g_bOffline = 0;
    MakeStore(3, 2);
    CScrollingMonitorRefresh::Tick();
    CScrollingMonitorRefresh::Tick();
    EXPECT_EQ(control.stops, 1);
}

// The Fill Once rule on the tick that shows the last record: Monitoring Stop runs only while online; the filled
// and trigger marks are cleared either way; Fill Once itself ends only with frame-trigger storage.
TEST_F(RefreshTest, FillOnceRuleByOnlineStateAndFrameTriggerStorage)
{
    struct Case {
        uint32_t offline, frameTrigger;
        int stops;
        uint32_t fillOnceAfter;
    } cases[] = {{0, 1, 1, 0}, {1, 1, 0, 0}, {0, 0, 1, 1}, {1, 0, 0, 1}};
    for (const Case &c : cases) {
        CountingStop control;
        SetMonitoringControl(&control);
        MakeStore(3, 3);
        rows.rows.clear();
        g_bOffline = c.offline;
        g_bFillOnce = 1;
        g_bFrameTriggerOn = c.frameTrigger;
        g_bManualTriggerTaken = 1;
        COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.bBufferEndReached = 1;
        for (int i = 0; i < 3; ++i)
            CScrollingMonitorRefresh::Tick();
        EXPECT_EQ(control.stops, c.stops) << c.offline << c.frameTrigger;
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.bBufferEndReached, 0u) << c.offline;
        EXPECT_EQ(g_bManualTriggerTaken, 0u) << c.offline;
        EXPECT_EQ(g_bFillOnce, c.fillOnceAfter) << c.offline << c.frameTrigger;
        SetMonitoringControl(nullptr);
    }
    g_bOffline = 1;
    g_bFillOnce = 0;
    g_bFrameTriggerOn = 0;
}

TEST_F(RefreshTest, FillOnceDoesNotStopOnATickThatShowedNothing)
{
    CountingStop control;
    SetMonitoringControl(&control);
    MakeStore(3, 3);
    g_bOffline = 0;
    g_bMonitorPaused = 1;
    COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.bBufferEndReached = 1;
    for (int i = 0; i < 3; ++i)
        CScrollingMonitorRefresh::Tick();
    EXPECT_EQ(control.stops, 0);
}

TEST_F(RefreshTest, StartRunsTheTimerThatTicks)
{
    MakeStore(1000, 1);
    g_nMonitorLineNumber = 55;
    CScrollingMonitorRefresh::Start();
    EXPECT_EQ(g_nMonitorLineNumber, 0u);
    EXPECT_EQ(platform::TimerHost::Main().TimerInterval(337), 60);
    platform::TimerHost::Main().Fire(337);
    EXPECT_EQ(rows.rows.size(), 1);
    CScrollingMonitorRefresh::Stop();
    EXPECT_FALSE(platform::TimerHost::Main().IsTimerActive(337));
}

TEST_F(RefreshTest, RowCellsByKind)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_nJ1939ChannelMask = 0x2; // channel 2 carries J1939
    g->m_ChannelHwConfig.abCardType[2] = 0x31;
    g->m_ChannelHwConfig.abCardType[4] = 0x34; // channel 5: the VPWM card whose response bytes are labelled
    TheApp().m_astrCardTypeName[3] = QStringLiteral("VX-LIN-08");
    dev.ListMessageChannels({1, 2, 3, 4, 5});
    struct Case {
        uint32_t flags, id, channel;
        std::vector<uint8_t> data;
        uint32_t length;
        const char *protocol, *frameId, *dataText, *direction, *kind, *channelName;
    } cases[] = {
        {0x40, 0x12, 1, {1, 2}, 2, "CAN - STD", "012", "", "Rm Rx", "64", "CH#A"},
        {0x42, 0x12, 1, {1, 2}, 2, "CAN - STD", "012", "", "Tx Rm", "66", "CH#A"},
        {0x240, 0x12, 4, {1, 2}, 2, "LIN_1x", "12", "01 02 ", "Rm Rx", "64", "CH#D"},
        {0x200, 0x12, 1, {1}, 1, "LIN_2x", "12", "01 ", "Rx", "0", "CH#A"},
        {0x1, 0x18FEF100, 2, {}, 0, "J1939", "18FEF100", "", "Rx", "0", "CH#B"},
        {0x1, 0x18FEF100, 1, {}, 0, "CAN - EXT", "18FEF100", "", "Rx", "0", "CH#A"},
        {0x1, 0x18FEF100, 9, {}, 0, "", "18FEF100", "", "Rx", "0", ""},
        {0x12, 0x1, 1, {}, 0, "CAN - STD", "001", "", "Rx TF-KT", "18", "CH#A"},
        {0xE, 0x1, 1, {}, 0, "CAN - STD", "001", "", "Tx TF HVTx", "14", "CH#A"},
        {0xC, 0x1, 1, {}, 0, "CAN - STD", "001", "", "Rx TF HVRx", "12", "CH#A"},
        {0xA, 0x2, 1, {}, 0, "CAN - STD", "002", "", "Tx TF", "10", "CH#A"},
        {0x8, 0x3, 1, {}, 0, "CAN - STD", "003", "", "Rx TF", "8", "CH#A"},
        {0x6, 0x4, 1, {}, 0, "CAN - STD", "004", "", "Tx HVTx", "6", "CH#A"},
        {0x4, 0x5, 1, {}, 0, "CAN - STD", "005", "", "Rx HVRx", "4", "CH#A"},
        {0x2, 0x6, 1, {}, 0, "CAN - STD", "006", "", "Tx", "2", "CH#A"},
        {0x300, 0x5, 1, {3}, 1, "I/O", "05", "03 ", "Rx", "0", "CH#A"},
        {0x700, 0x5, 1, {3}, 1, "", "", "03 ", "Rx", "0", "CH#A"},
        // J1850 PWM on the HBCC card (channel 3): data 11 22, count 3, response bytes every second byte of the
        // three the record holds.
        {0x40180,
         0x610000,
         3,
         {0x11, 0x22, 3, 0xA0, 0xA1, 0xA2, 0xA3},
         2,
         "J1850 - 3H (PWM)",
         "610000",
         "11 22  : IFR Type - 1  (  A1   )  ",
         "Rx",
         "0",
         "CH#C"},
        {0x40180,
         0x620000,
         3,
         {0x11, 3, 0, 0xB1, 0, 0xB3},
         1,
         "J1850 - 3H (PWM)",
         "620000",
         "11  : IFR Type - 2  (  B1   )  ",
         "Rx",
         "0",
         "CH#C"},
        {0x40180,
         0x680000,
         3,
         {0x11, 3, 0, 0xB1, 0, 0xB3},
         1,
         "J1850 - 3H (PWM)",
         "680000",
         "11  :   (  B1   )  ",
         "Rx",
         "0",
         "CH#C"},
        {0x40180, 0x630000, 3, {0x11, 1, 0xFF}, 1, "J1850 - 3H (PWM)", "630000", "11 ", "Rx", "0", "CH#C"},
        {0x40180, 0x630000, 1, {0x11, 3, 0, 0xB1, 0, 0xB3}, 1, "J1850 - 3H (PWM)", "630000", "11 ", "Rx", "0", "CH#A"},
        {0x100, 0x6A, 1, {0x11}, 1, "J1850 - 1H (VPWM)", "6A", "11 ", "Rx", "0", "CH#A"},
        // The label of the PWM response by the low nibble of the first header byte: 3, 4 and 0.
        {0x40180,
         0x630000,
         3,
         {0x11, 3, 0, 0xB1, 0, 0xB3},
         1,
         "J1850 - 3H (PWM)",
         "630000",
         "11  : IFR Type - 3  (  B1   )  ",
         "Rx",
         "0",
         "CH#C"},
        {0x40180,
         0x640000,
         3,
         {0x11, 3, 0, 0xB1, 0, 0xB3},
         1,
         "J1850 - 3H (PWM)",
         "640000",
         "11  : IFR Type - 1  (  B1   )  ",
         "Rx",
         "0",
         "CH#C"},
        {0x40180,
         0x600000,
         3,
         {0x11, 3, 0, 0xB1, 0, 0xB3},
         1,
         "J1850 - 3H (PWM)",
         "600000",
         "11  : IFR Type - 2  (  B1   )  ",
         "Rx",
         "0",
         "CH#C"},
        // VPWM on the VX-DCX card, three-byte and one-byte headers.
        {0x180,
         0x123456,
         5,
         {0x11, 3, 0, 0xD1, 0, 0xD3},
         1,
         "J1850 - 3H (VPWM)",
         "123456",
         "11  : IFR Data   (  D1   )  ",
         "Rx",
         "0",
         "CH#E"},
        {0x100,
         0x6A,
         5,
         {0x11, 2, 0, 0xE1},
         1,
         "J1850 - 1H (VPWM)",
         "6A",
         "11  : IFR Data   (  E1   )  ",
         "Rx",
         "0",
         "CH#E"},
        {0x100, 0x6A, 5, {0x11, 1, 0xE1}, 1, "J1850 - 1H (VPWM)", "6A", "11 ", "Rx", "0", "CH#E"},
        // Count 22 holds eleven response bytes: the text keeps the first ten.
        {0x180,
         0x123457,
         5,
         {0x11, 22, 0, 0xC1, 0, 0xC2, 0, 0xC3, 0, 0xC4, 0, 0xC5, 0, 0xC6, 0, 0xC7, 0, 0xC8, 0, 0xC9, 0, 0xCA, 0, 0xCB},
         1,
         "J1850 - 3H (VPWM)",
         "123457",
         "11  : IFR Data   (  C1 C2 C3 C4 C5 C6 C7 C8 C9 CA   )  ",
         "Rx",
         "0",
         "CH#E"},
    };
    MakeStore(1000, 0);
    rows.perPage = 100;
    uint32_t i = 0;
    for (const Case &c : cases) {
        PutRecord(store->A(), i, 0, c.id, c.flags, c.data, c.channel);
        store->A().RecordAt(i)->nLength = c.length;
        store->A().SetWriteIndex(++i);
        CScrollingMonitorRefresh::Tick();
        ASSERT_EQ(rows.rows.size(), int(i));
        const Row &r = rows.rows.last();
        EXPECT_EQ(r.cells[scroll_monitor::kColProtocol], QLatin1String(c.protocol)) << i;
        EXPECT_EQ(r.cells[scroll_monitor::kColFrameId], QLatin1String(c.frameId)) << i;
        EXPECT_EQ(r.cells[scroll_monitor::kColData], QLatin1String(c.dataText)) << i;
        EXPECT_EQ(r.cells[scroll_monitor::kColDirection], QLatin1String(c.direction)) << i;
        EXPECT_EQ(r.cells[scroll_monitor::kColKind], QLatin1String(c.kind)) << i;
        EXPECT_EQ(r.cells[scroll_monitor::kColChannel], QLatin1String(c.channelName)) << i;
        // No database: the acronym cell shows the identifier text.
        EXPECT_EQ(r.cells[scroll_monitor::kColAcronym], QLatin1String(c.frameId)) << i;
    }
}

// The header details cell by protocol (GMLAN fields only for CAN - EXT in GM mode, the pin change from the first
// data byte) and the frame name of the channel's own list, matched with the record's remote bit.
TEST_F(RefreshTest, HeaderDetailsAndFrameNamesOfTheRecord)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_nJ1939ChannelMask = 0x2; // channel 2 carries J1939
    IdFieldLayout &j1939 = g->m_J1939IdLayout;
    IdFieldLayout &gm = g->m_GmlanIdLayout;
    const uint32_t start[4] = {29, 26, 16, 8};
    const uint32_t length[4] = {3, 8, 8, 8};
    const char *names[4] = {"Pri", "PGN", "DA", "SA"};
    for (int k = 0; k < 4; ++k) {
        j1939.anStartBit[k] = start[k];
        j1939.anLength[k] = length[k];
        j1939.anMask[k] = (1u << length[k]) - 1;
        j1939.astrName[k] = QString::fromLatin1(names[k]);
    }
    j1939.nFieldCount = 4;
    j1939.nType = 1;
    gm.nFieldCount = 2;
    gm.nType = 1;
    gm.anStartBit[0] = 29;
    gm.anLength[0] = 3;
    gm.anMask[0] = 0x7;
    gm.astrName[0] = QStringLiteral("Pri");
    gm.anStartBit[1] = 26;
    gm.anLength[1] = 13;
    gm.anMask[1] = 0x1FFF;
    gm.astrName[1] = QStringLiteral("Arb");
    J1850IdLayout &j1850 = g->m_J1850IdLayout;
    j1850.nFieldCount = 3;
    j1850.nType = 1;
    j1850.astrName[0] = QStringLiteral("P / T ");
    j1850.astrName[1] = QStringLiteral("Trg");
    j1850.astrName[2] = QStringLiteral("Src");
    TheApp().m_bDigPin1Reported = 1;
    TheApp().m_bDigPin2Reported = 1;
    TheApp().m_wLastDigitalPins = 0x02;
    using testing_support::SetCacheList;
    auto frame = [](uint32_t id, uint32_t protocol, const char *acronym, uint32_t remote) {
        FrameIdNode n;
        n.nMsgId = id;
        n.nProtocolId = protocol;
        n.strAcronym = QString::fromLatin1(acronym);
        n.bRtrBit = remote;
        return n;
    };
    SetCacheList(g_apFrameIdHead, g_apFrameIdCursor, 0,
                 {frame(0x12, 1, "PLAIN", 0), frame(0x12, 1, "ASKED", 1), frame(0x15579FFF, 2, "EXT_NAME", 0)});
    SetCacheList(g_apFrameIdHead, g_apFrameIdCursor, 1,
                 {frame(0x18FEF1F9, 6, "EEC_F9", 0), frame(0x12, 1, "CH2_PLAIN", 0)});

    struct Case {
        uint32_t flags, id, channel, gmMode;
        std::vector<uint8_t> data;
        const char *header, *acronym;
    } cases[] = {
        {0x1, 0x15579FFF, 1, 1, {}, "Pri = 5 : Arb = 0ABC", "EXT_NAME"},
        {0x1, 0x15579FFF, 1, 0, {}, "", "EXT_NAME"},
        {0x1, 0x18FEF1F9, 2, 1, {}, "Pri =  6 : PGN =  00FEF1 :  SA =  F9", "EEC_F9"},
        {0x1, 0x15579FFF, 9, 1, {}, "", "15579FFF"}, // no message channel: neither protocol nor fields
        {0x180, 0x6C10F1, 1, 1, {}, "P / T  = 6C : Trg = 10 : Src = F1", "6C10F1"},
        {0x100, 0x6C, 1, 1, {}, "", "6C"},
        {0x300, 0x07, 1, 1, {0x01, 0x02}, "DigPin#1 low to high, DigPin#2 high to low", "07"},
        {0x0, 0x12, 1, 1, {}, "", "PLAIN"},
        {0x40, 0x12, 1, 1, {}, "", "ASKED"},
        {0x0, 0x12, 2, 1, {}, "", "CH2_PLAIN"},
    };
    MakeStore(1000, 0);
    rows.perPage = 100;
    uint32_t i = 0;
    for (const Case &c : cases) {
        g->m_bGmMode = c.gmMode;
        PutRecord(store->A(), i, 0, c.id, c.flags, c.data, c.channel);
        store->A().SetWriteIndex(++i);
        CScrollingMonitorRefresh::Tick();
        ASSERT_EQ(rows.rows.size(), int(i));
        EXPECT_EQ(rows.rows.last().cells[scroll_monitor::kColHeader], QLatin1String(c.header)) << i;
        EXPECT_EQ(rows.rows.last().cells[scroll_monitor::kColAcronym], QLatin1String(c.acronym)) << i;
    }
    SetCacheList(g_apFrameIdHead, g_apFrameIdCursor, 0, {});
    SetCacheList(g_apFrameIdHead, g_apFrameIdCursor, 1, {});
}

// Both time modes: the relative time is the one shown, measured between time stamps already reduced by the base.
TEST_F(RefreshTest, AbsoluteAndRelativeTogetherShowTheRelativeTimeOfReducedStamps)
{
    TheApp().m_bAbsoluteTime = 1;
    TheApp().m_bRelativeTime = 1;
    g_dwMonitorStartTime = 300;
    MakeStore(1000, 0);
    PutRecord(store->A(), 0, 2300, 1, 0, {});
    PutRecord(store->A(), 1, 4700, 2, 0, {});
    store->A().SetWriteIndex(2);
    CScrollingMonitorRefresh::Tick(); // reduced 2000, from the base 300: 1700 ticks
    CScrollingMonitorRefresh::Tick(); // reduced 4400 after 2000: 2400 ticks
    ASSERT_EQ(rows.rows.size(), 2);
    EXPECT_EQ(rows.rows[0].cells[1], QStringLiteral("00:00:00:017:000"));
    EXPECT_EQ(rows.rows[1].cells[1], QStringLiteral("00:00:00:024:000"));
    EXPECT_EQ(g_dwPrevTimeStamp, 4400u);
}
