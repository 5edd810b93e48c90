// The User Configured Scheduler's sequences turned into device-side schedulers.
#include "AppTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "monitoring/MonitoringTimers.h"
#include "app/TavorlinApp.h"
#include "automation/UcsCommandNode.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/TimerHost.h"
#include "transmit/TftFrameNode.h"

#include <memory>
#include <string>

namespace {

// Builds chains of scheduler entries, lets the application turn them into device-side schedulers
// and checks what the recording device was asked to create, begin, end and destroy. A test first
// sets the channel mask, then a head pointer with its step count, and last calls StartUcsSchedules
// or fires the start timer that leads there. Device pointer, transmit table and sequences are
// process-wide, so the teardown resets them for the next test. Smaller tests cover the flag
// refresh from table rows, channel names and the parsing of hex text.
class UcsRunTime : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_pVXDevice = &device;
        ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
        // Index 0 holds 1 and index 11 holds 12: a one-to-one map, so the channel numbers expected
        // from the device equal those in the entries.
        for (int c = 0; c < 12; ++c)
            hw.abChannelMap[c] = uint8_t(c + 1);
    }
    void TearDown() override
    {
        // The schedulers go while the global still points at the fixture's device, because ending
        // and destroying them calls it. The pointer is cleared next, since the device dies with
        // the fixture.
        TheApp().DestroyAllSchedulers();
        g_pVXDevice = nullptr;
        FreeTftFrameList(COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead);
        // The freed list must not stay reachable: a later free or refresh would walk dead nodes.
        COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead = nullptr;
        // The sequences hold plain pointers into the fixture's nodes and must drop them before
        // those are destroyed.
        UcsSequences() = UcsRunSequences();
    }

    // A sequence of n output entries on a channel, each sending transmit table line 1.
    UcsCommandNode *Sequence(int n, int channel)
    {
        UcsCommandNode *prev = nullptr;
        for (int i = 0; i < n; ++i) {
            auto e = std::make_unique<UcsCommandNode>();
            e->nTableLine = 1;
            // The index is written as two hex digits after a 1: entry 0 gets "100", entry 2 "102"
            // and entry 31 "11f".
            e->Frame.strId = QStringLiteral("1%1").arg(i, 2, 16, QLatin1Char('0'));
            e->Frame.strData = QStringLiteral("01 02");
            e->Frame.nDataCount = 2;
            e->Frame.nChannel = channel;
            e->nWaitMs = uint32_t(10 * i);
            e->nIntervalMs = 5;
            e->nRepeat = 1;
            e->pPrev = prev;
            if (prev)
                prev->pNext = e.get();
            prev = e.get();
            // Moving the owner into the vector leaves the node where it is, so the links and prev
            // stay valid when the vector grows.
            nodes.push_back(std::move(e));
        }
        // Nodes of earlier calls stay in the vector, so the head is counted from the end: after 3
        // old and 1 new node it is index 4 - 1 = 3. With n = 0 there is no head and the result is
        // null.
        return n > 0 ? nodes[nodes.size() - size_t(n)].get() : nullptr;
    }

    // Makes the rows the transmit table, as heap copies that FreeTftFrameList releases later. The
    // old head is overwritten without being freed, so a test that sets rows twice frees the first
    // list beforehand.
    void TransmitRows(std::initializer_list<TftFrameNode> rows)
    {
        TftFrameNode *head = nullptr;
        TftFrameNode *tail = nullptr;
        for (const TftFrameNode &r : rows) {
            auto *n = new TftFrameNode(r);
            // The copy also takes over the row's link, which must not lead out of the new list.
            n->pNext = nullptr;
            (tail ? tail->pNext : head) = n;
            tail = n;
        }
        // The list ends in one more, default-made node: two rows give three nodes, and without
        // rows this node is the head.
        auto *spare = new TftFrameNode;
        (tail ? tail->pNext : head) = spare;
        COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead = head;
    }

    RecordingDevice device;
    std::vector<std::unique_ptr<UcsCommandNode>> nodes;
};

TEST_F(UcsRunTime, EmptySequencesCreateNothing)
{
    TheApp().StartUcsSchedules();
    EXPECT_TRUE(device.created.empty());
    EXPECT_TRUE(device.begun.empty());
    EXPECT_EQ(g_bSchedulerSequenceRunning, 0u);
}

// 32 messages fit into one scheduler, so the loop is handed over whole with repeat count -1; one
// entry more changes this, as the next test shows.
TEST_F(UcsRunTime, LoopOfThirtyTwoRepeatsOnTheDevice)
{
    TheApp().m_nChannelMask = 1;
    UcsSequences().m_pLoopHead = Sequence(32, 1);
    UcsSequences().m_nLoopSteps = 32;
    TheApp().StartUcsSchedules();
    ASSERT_EQ(device.created.size(), 1u);
    EXPECT_EQ(device.created[0].nRepeat, -1);
    EXPECT_EQ(device.created[0].ids.size(), 32u);
    EXPECT_EQ(device.begun, std::vector<uint32_t>{0});
    EXPECT_EQ(g_bSchedulerSequenceRunning, 1u);
    EXPECT_EQ(TheApp().m_SchedulerSequence.nLoopSchedulers, 1u);
}

// With 33 messages the loop no longer fits one scheduler. Both parts then carry repeat count 1, as
// neither may repeat without the other; how the messages are divided is left open and only their
// sum is checked.
TEST_F(UcsRunTime, LoopOfThirtyThreeSpansTwoOnceSchedulers)
{
    TheApp().m_nChannelMask = 1;
    UcsSequences().m_pLoopHead = Sequence(33, 1);
    UcsSequences().m_nLoopSteps = 33;
    TheApp().StartUcsSchedules();
    ASSERT_EQ(device.created.size(), 2u);
    EXPECT_EQ(device.created[0].nRepeat, 1);
    EXPECT_EQ(device.created[1].nRepeat, 1);
    EXPECT_EQ(device.created[0].ids.size() + device.created[1].ids.size(), 33u);
    // Destroying ends and removes each created scheduler once and frees the table.
    TheApp().DestroyAllSchedulers();
    EXPECT_EQ(device.ended, (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(device.destroyed, (std::vector<uint32_t>{0, 1}));
    EXPECT_TRUE(TheApp().m_SchedulerSequence.anSchedulerIds.empty());
    EXPECT_EQ(g_bSchedulerSequenceRunning, 0u);
}

TEST_F(UcsRunTime, ChannelZeroExpandsAndNeverOverfillsABatch)
{
    TheApp().m_nChannelMask = 0x15; // channels 1, 3 and 5
    UcsCommandNode *lead = Sequence(12, 0);
    UcsSequences().m_pSeqHead = lead;
    UcsSequences().m_nSeqSteps = 12;
    TheApp().StartUcsSchedules();
    // 12 entries x 3 channels = 36 messages: a batch closes before it would pass 32.
    ASSERT_EQ(device.created.size(), 2u);
    // Ten entries of 3 messages make 30; the eleventh would make 33, so it opens the second batch,
    // which gets the last 2 x 3 = 6. An entry's messages are thus not split between batches.
    EXPECT_EQ(device.created[0].ids.size(), 30u);
    EXPECT_EQ(device.created[1].ids.size(), 6u);
    EXPECT_EQ(device.created[0].channels[0], 1u);
    EXPECT_EQ(device.created[0].channels[1], 3u);
    EXPECT_EQ(device.created[0].channels[2], 5u);
    for (const auto &s : device.created)
        EXPECT_LE(s.ids.size(), 32u);
    // The entry's channel reads 0 again afterwards.
    EXPECT_EQ(lead->Frame.nChannel, 0);
}

TEST_F(UcsRunTime, MessagesCarryTheEntrysFieldsAndTheRowsFrame)
{
    TheApp().m_nChannelMask = 0x3;
    g_bSchedulerCriticalUcs = 1;
    TftFrameNode j1850;
    j1850.nLineNo = 1;
    j1850.strFrameId = QStringLiteral("6AF110");
    j1850.strProtocol = QStringLiteral("J1850 - 3H (VPWM)");
    j1850.strData = QStringLiteral("AA BB");
    j1850.nChannel = 2;
    j1850.nDataCount = 2;
    TftFrameNode lin;
    lin.nLineNo = 2;
    lin.strFrameId = QStringLiteral("3C");
    lin.strProtocol = QStringLiteral("LIN_2x");
    lin.strData = QStringLiteral("01");
    lin.nChannel = 1;
    lin.nFlags = 0x200;
    lin.nDataCount = 1;
    TransmitRows({j1850, lin});
    UcsCommandNode *lead = Sequence(3, 1);
    lead->pNext->nTableLine = 2;
    lead->pNext->pNext->nTableLine = 9; // beyond the table: keeps its frame
    lead->nRepeat = 4;
    UcsSequences().m_pSeqHead = lead;
    UcsSequences().m_nSeqSteps = 3;
    TheApp().StartUcsSchedules();
    // The three identifier bytes are turned round for this protocol: 6A F1 10 becomes 10 f1 6a, in
    // lower case. The row also moves the entry from channel 1 to 2.
    EXPECT_EQ(lead->Frame.strId, QStringLiteral("10f16a"));
    EXPECT_EQ(lead->Frame.nChannel, 2);
    EXPECT_EQ(lead->pNext->Frame.dwFlags, 0x20000u);
    EXPECT_EQ(lead->pNext->pNext->Frame.strId, QStringLiteral("102"));
    ASSERT_EQ(device.created.size(), 1u);
    const auto &s = device.created[0];
    EXPECT_EQ(s.nFlags, 2u);
    // The scheduler itself runs once; the entry's repeat count of 4 travels with its message in
    // the repeats list below.
    EXPECT_EQ(s.nRepeat, 1);
    ASSERT_EQ(s.ids.size(), 3u);
    EXPECT_EQ(s.ids[0], 0x10F16Au);
    EXPECT_EQ(s.channels[0], 2u);
    EXPECT_EQ(s.data[0], QByteArray("\xAA\xBB", 2));
    EXPECT_EQ(s.delays, (std::vector<uint32_t>{0, 10, 20}));
    EXPECT_EQ(s.intervals, (std::vector<uint32_t>{5, 5, 5}));
    EXPECT_EQ(s.repeats, (std::vector<uint32_t>{4, 1, 1}));
}

TEST_F(UcsRunTime, TheLinFlagValueOfTheRowChoosesTheFramesFlags)
{
    const struct {
        const char *protocol;
        int32_t rowFlags;
        // The value 0x55 stands for "left alone": it tells a frame whose flags were not touched
        // from one set to 0. For the LIN rows bits 8-9 decide, so 0x2FF counts as 0x200 and gives
        // 0x20000, while 0x300 changes nothing.
        uint32_t frameFlags; // the entry's frame held 0x55 before
    } cases[] = {
        {"LIN_2x", 0x000, 0u},       {"LIN_2x", 0x100, 0x10000u}, {"LIN_2x", 0x200, 0x20000u},
        {"LIN_2x", 0x300, 0x55u},    {"LIN_1x", 0x100, 0x10000u}, {"LIN_1x", 0x300, 0x55u},
        {"LIN_1x", 0x2FF, 0x20000u}, // only bits 8-9 count
        {"CAN - STD", 0x301, 0x301u}, // other protocols copy the row's flag word
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.protocol) + " " + std::to_string(c.rowFlags));
        TftFrameNode row;
        row.nLineNo = 1;
        row.strFrameId = QStringLiteral("3C");
        row.strProtocol = QString::fromLatin1(c.protocol);
        row.nChannel = 1;
        row.nFlags = c.rowFlags;
        // The row of the previous pass is freed here, because TransmitRows replaces the head
        // without doing so.
        FreeTftFrameList(COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead);
        TransmitRows({row});
        UcsCommandNode *entry = Sequence(1, 1);
        entry->Frame.dwFlags = 0x55;
        TheApp().RefreshUcsFrames(entry);
        EXPECT_EQ(entry->Frame.dwFlags, c.frameFlags);
    }
}

// Channel 1 is index 0 in both arrays. With emulation configured there, both entries are left out
// although the mask enables the channel, and with no message left no scheduler is created and the
// running flag stays 0.
TEST_F(UcsRunTime, LinEmulationOwnsItsChannel)
{
    TheApp().m_nChannelMask = 0x1;
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[0] = 0xB2;
    TheApp().m_aLinEmulation[0].EmulationConfigured = 1;
    UcsSequences().m_pSeqHead = Sequence(2, 1);
    UcsSequences().m_nSeqSteps = 2;
    TheApp().StartUcsSchedules();
    EXPECT_TRUE(device.created.empty());
    EXPECT_EQ(g_bSchedulerSequenceRunning, 0u);
}

TEST_F(UcsRunTime, ChannelNamesAnswerWhenEnabled)
{
    // Mask 0x4 is bit 2, the third letter, so C answers 1 and A, at bit 0, answers 0. Z lies
    // beyond the twelve channels and answers 0 as well.
    TheApp().m_nChannelMask = 0x4;
    EXPECT_EQ(TheApp().IsChannelNameEnabled(QStringLiteral("CH#C")), 1u);
    EXPECT_EQ(TheApp().IsChannelNameEnabled(QStringLiteral("CH#A")), 0u);
    EXPECT_EQ(TheApp().IsChannelNameEnabled(QStringLiteral("CH#Z")), 0u);
}

TEST(UcsHexData, ParsesPairs)
{
    EXPECT_EQ(ParseHexDataText(QStringLiteral("01 A2 ff")), QByteArray("\x01\xA2\xFF", 3));
    // Without separators two digits make a byte; a separator ends a byte early, so "1 2" gives 01
    // and 02.
    EXPECT_EQ(ParseHexDataText(QStringLiteral("01A2")), QByteArray("\x01\xA2", 2));
    EXPECT_EQ(ParseHexDataText(QStringLiteral("")), QByteArray());
    EXPECT_EQ(ParseHexDataText(QStringLiteral("1 2")), QByteArray("\x01\x02", 2));
    // A lone digit 0 is a byte of its own, before a separator as at the end.
    EXPECT_EQ(ParseHexDataText(QStringLiteral("0 12 0")), QByteArray("\x00\x12\x00", 3));
}

} // namespace

namespace {

// The start timer a quarter second after Monitoring Start: it ends itself and starts the scheduler sequence.
TEST_F(UcsRunTime, TheStartTimerEndsItselfAndStartsTheSequence)
{
    TheApp().m_nChannelMask = 1;
    UcsSequences().m_pLoopHead = Sequence(2, 1);
    UcsSequences().m_nLoopSteps = 2;
    platform::TimerHost &timers = platform::TimerHost::Main();
    timers.SetTimer(TIMER_UCS_START, 250, &CTavorlinAppCore::OnUcsStartTimer);
    // Fire runs the callback without waiting for the 250 ms. The callback has to stop its own
    // timer, or the sequence would be started again at the next interval.
    timers.Fire(TIMER_UCS_START);
    EXPECT_FALSE(timers.IsTimerActive(TIMER_UCS_START));
    EXPECT_EQ(device.created.size(), 1u);
    EXPECT_EQ(device.begun, std::vector<uint32_t>{0});
    EXPECT_EQ(g_bSchedulerSequenceRunning, 1u);
}

} // namespace
