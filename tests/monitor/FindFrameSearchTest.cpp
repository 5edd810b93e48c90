// The Find Frame search: the match rule over stored records, Find Next with its display, the question at the end
// and its Yes/No answers, and the sweep of a wrapped store A.
#include "ViewsTestSupport.h"

#include "TestMain.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitor/FindFrameSearch.h"
#include "app/CaptureTimeBase.h"
#include "app/MonitoringFlags.h"

#include <gtest/gtest.h>

#include <memory>

using namespace mviews_test;
using testing_support::Messages;

namespace {

class FoundRecords : public IFindFrameView {
public:
    void ShowFoundRecord(uint32_t index) override { found.push_back(index); }
    std::vector<uint32_t> found;
};

class FindSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_pVXDevice = &dev;
        dev.CountStoreA();
        dev.ListMessageChannels({1, 2, 3});
        for (int i = 0; i < 12; ++i)
            COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[i] = uint8_t(i + 1);
        search.m_strChannel = QStringLiteral("Any");
        search.m_strProtocol = QStringLiteral("CAN - STD");
        search.m_strIdText = QStringLiteral("12X");
        find_frame::SetIdBitsFromText(search.m_Pattern.idBits, search.m_strIdText, 11);
    }
    void TearDown() override
    {
        store.reset();
        g_pVXDevice = nullptr;
    }
    // count records with identifier 0x100 + i on channel 1, except the given matches with 0x12i.
    void Fill(CFrameRingBuffer &b, uint32_t count, std::vector<uint32_t> matches)
    {
        for (uint32_t i = 0; i < count; ++i) {
            const bool hit = std::find(matches.begin(), matches.end(), i) != matches.end();
            PutRecord(b, i, i, hit ? 0x120 + (i & 0xF) : 0x300 + (i & 0xF), 0, {uint8_t(i)});
        }
        b.SetWriteIndex(count);
    }
    RecordingDevice dev;
    CFindFrameSearch search;
    FoundRecords view;
    std::unique_ptr<StoreNode> store;
};

} // namespace

TEST_F(FindSearchTest, MatchRule)
{
    COzmGlobalsMgr::GetInstance()->m_nJ1939ChannelMask = 0x2;
    TheApp().m_astrCardTypeName[2] = QStringLiteral("VX-LIN-08");
    EXPECT_EQ(CFindFrameSearch::ProtocolNameOf(0x1, 2), QStringLiteral("J1939"));
    EXPECT_EQ(CFindFrameSearch::ProtocolNameOf(0x1, 1), QStringLiteral("CAN - EXT"));
    EXPECT_EQ(CFindFrameSearch::ProtocolNameOf(0x200, 3), QStringLiteral("LIN_1x"));
    EXPECT_EQ(CFindFrameSearch::ProtocolNameOf(0x200, 1), QStringLiteral("LIN_2x"));
    EXPECT_EQ(CFindFrameSearch::ProtocolNameOf(0x40180, 1), QStringLiteral("J1850 - 3H (PWM)"));
    EXPECT_EQ(CFindFrameSearch::ProtocolNameOf(0x300, 1), QString());
    // Store B names a channel only when its device channel carries messages.
    EXPECT_EQ(CFindFrameSearch::ChannelNameOf(4, true), QString());
    EXPECT_EQ(CFindFrameSearch::ChannelNameOf(4, false), QStringLiteral("CH#D"));

    const uint8_t two[2] = {1, 2};
    CFindFrameSearch s;
    s.m_strProtocol = QStringLiteral("CAN - STD");
    s.m_strChannel = QStringLiteral("CH#B");
    // An empty id text: the first record of protocol and channel matches, whatever the bits say.
    s.m_Pattern.idBits[0] = find_frame::kMustBe1;
    EXPECT_TRUE(s.Matches(QStringLiteral("CAN - STD"), QStringLiteral("CH#B"), 0x100, two, 2));
    EXPECT_FALSE(s.Matches(QStringLiteral("CAN - STD"), QStringLiteral("CH#A"), 0x101, two, 2));
    EXPECT_FALSE(s.Matches(QStringLiteral("CAN - EXT"), QStringLiteral("CH#B"), 0x101, two, 2));
    s.m_strChannel = QStringLiteral("Any");
    s.m_strIdText = QStringLiteral("XXX");
    s.m_Pattern = find_frame::Pattern();
    EXPECT_TRUE(s.Matches(QStringLiteral("CAN - STD"), QString(), 0x7FF, nullptr, 0));
    // A data bit of byte 3 does not match two data bytes, nor no data.
    find_frame::SetDataNibbleFromChar(s.m_Pattern.dataBits, 3, QLatin1Char('1'), true);
    EXPECT_FALSE(s.Matches(QStringLiteral("CAN - STD"), QString(), 0x7FF, two, 2));
    EXPECT_FALSE(s.Matches(QStringLiteral("CAN - STD"), QString(), 0x7FF, nullptr, 0));
}

TEST_F(FindSearchTest, FindNextInStoreBThenNoRestoresTheSweepStart)
{
    store = std::make_unique<StoreNode>(1000);
    g_bFindInBufferA = 0;
    Fill(store->B(), 20, {5, 9});
    search.BeginAt(0);
    search.OnFindNext(&view);
    search.OnFindNext(&view);
    ASSERT_EQ(view.found, (std::vector<uint32_t>{5, 9}));
    EXPECT_EQ(store->B().GetReadIndex(), 10u); // just after the found record
    EXPECT_EQ(search.m_nPosition, 10u);

    Messages().QueueAnswer(platform::AnswerNo);
    search.OnFindNext(&view);
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{91});
    EXPECT_EQ(Messages().Requests().last().flags & platform::MsgButtonMask, unsigned(platform::MsgYesNo));
    EXPECT_EQ(view.found.size(), 2u);
    EXPECT_EQ(store->B().GetReadIndex(), 10u);
    EXPECT_EQ(search.m_nPosition, 10u);
    EXPECT_EQ(search.m_bRepeatSweep, 0u);

    // Yes searches again from record 0.
    Messages().QueueAnswer(platform::AnswerYes);
    search.OnFindNext(&view);
    EXPECT_EQ(view.found.back(), 5u);
    EXPECT_EQ(search.m_nPosition, 6u);
    EXPECT_EQ(search.m_bRepeatSweep, 0u);
}

TEST_F(FindSearchTest, NothingAnywhereAsksAgainWhileTheAnswerIsYes)
{
    store = std::make_unique<StoreNode>(100);
    g_bFindInBufferA = 0;
    Fill(store->B(), 10, {});
    search.BeginAt(3);
    Messages().QueueAnswer(platform::AnswerYes);
    Messages().QueueAnswer(platform::AnswerYes);
    Messages().QueueAnswer(platform::AnswerNo);
    search.OnFindNext(&view);
    EXPECT_EQ(Messages().Count(), 3);
    EXPECT_TRUE(view.found.empty());
    EXPECT_EQ(store->B().GetReadIndex(), 3u);
    EXPECT_EQ(search.m_nPosition, 3u);
}

TEST_F(FindSearchTest, WrappedStoreASweepsEveryRecordOnceThenAsks)
{
    store = std::make_unique<StoreNode>(100);
    g_bFindInBufferA = 1;
    Fill(store->A(), 100, {20, 70});
    store->A().SetWriteIndex(40); // the newest record is in slot 39, the oldest in slot 40
    g_nStoreStopIndex = 40;
    g_nBufferWraps = 1;
    search.BeginAt(50);
    search.OnFindNext(&view);
    search.OnFindNext(&view);
    ASSERT_EQ(view.found, (std::vector<uint32_t>{70, 20}));
    EXPECT_EQ(store->A().GetReadIndex(), 21u);

    const uint32_t position = search.m_nPosition;
    Messages().QueueAnswer(platform::AnswerNo);
    search.OnFindNext(&view);
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{91});
    EXPECT_EQ(store->A().GetReadIndex(), 21u);
    EXPECT_EQ(search.m_nPosition, position);

    // Yes starts again from the oldest record.
    search.RestartSearch();
    EXPECT_EQ(store->A().GetReadIndex(), 40u);
    EXPECT_EQ(search.m_nPosition, 0u);
    g_nBufferWraps = 0;
    search.RestartSearch();
    EXPECT_EQ(store->A().GetReadIndex(), 0u);
}

namespace {

// In the scrolling monitor's copy a record of a channel that carries no messages has no channel name, so only
// "Any" finds it; in the receive store every channel 1 to 12 is named.
TEST_F(FindSearchTest, OnlyTheCopyLeavesRecordsOfChannelsWithoutMessagesUnnamed)
{
    store = std::make_unique<StoreNode>(100);
    for (CFrameRingBuffer *b : {&store->A(), &store->B()}) {
        PutRecord(*b, 0, 0, 0x120, 0, {1}, 5); // channel 5 carries no messages
        PutRecord(*b, 1, 1, 0x121, 0, {2}, 1);
        b->SetWriteIndex(2);
    }
    const QString channel5 = g_astrChannelNames[4];
    struct Case {
        uint32_t storeA;
        const char *channel; // nullptr: the name of channel 5
        bool found;
    } cases[] = {{0, nullptr, false}, {0, "Any", true}, {1, nullptr, true}};
    for (const Case &c : cases) {
        g_bFindInBufferA = c.storeA;
        search.m_strChannel = c.channel != nullptr ? QLatin1String(c.channel) : channel5;
        view.found.clear();
        Messages().Clear();
        Messages().QueueAnswer(platform::AnswerNo);
        search.BeginAt(0);
        search.OnFindNext(&view);
        EXPECT_EQ(view.found == std::vector<uint32_t>{0}, c.found) << c.storeA << " " << (c.channel ? c.channel : "5");
        EXPECT_EQ(Messages().Ids().isEmpty(), c.found) << c.storeA;
    }
    g_bFindInBufferA = 0;
}

} // namespace
