// Triggers on the receive road and the card command a trigger report sends, checked against the simulator.
#include "DeviceTestSupport.h"

#include "app/TavorlinApp.h"
#include "app/StringListNode.h"
#include "device/NetworkFrameIdList.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"

#include <cstring>

using namespace device_test;

namespace {

class TriggerCommandTest : public LinkTest {
protected:
    void SetUp() override
    {
        StartSim();
        ASSERT_EQ(ConnectDevice(), VX_OK);
        MapIdentity();
        sim->clearReceived();
    }
};

TEST_F(TriggerCommandTest, IoctlParametersAndTheFollowingInit)
{
    TriggerSettings &ts = COzmGlobalsMgr::GetInstance()->m_TriggerSettings;
    ts.bSendCommand = 1;
    ts.nCommandIndex = 1; // CMD_CARD_IOCTL
    ts.nCommandNo = 0x47;
    ts.nSendCmdChnlNo = 4;
    ts.nSendCmdDataLength = 5;
    const uint32_t data[5] = {0x11, 0x20, 0x00, 0x04, 0x1FF};
    std::copy(data, data + 5, ts.abSendCmdData);
    ts.bCommandInitialize = 1;
    dev->SendTriggerCommand();
    ASSERT_TRUE(WaitReceived(2));
    ASSERT_TRUE(Settle());
    const auto all = Received();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].code, 0x47);
    EXPECT_EQ(all[0].ctx, 0xA5);
    EXPECT_EQ(all[0].header.dstCh, 4);
    // The first four bytes are the IOCTL code; a parameter entry keeps its low 8 bits.
    EXPECT_EQ(ksim::Bytes(all[0].params.begin(), all[0].params.begin() + 5),
              (ksim::Bytes{0x11, 0x20, 0x00, 0x04, 0xFF}));
    EXPECT_EQ(all[1].code, 0x01);
    EXPECT_EQ(all[1].ctx, 0xA5);
    EXPECT_EQ(all[1].header.dstCh, 4);
}

// The report sends the configured command (and CMD_INIT after it) only when asked to, for the key trigger too, to
// the card of the chosen logical channel; a channel without a card gets nothing. A card command sent after each
// report marks where its messages end.
TEST_F(TriggerCommandTest, TheReportSendsTheConfiguredCommandToTheChosenChannelsCard)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    // Logical channel 4 on device channel 6, logical 5 on none.
    g->m_ChannelHwConfig.abChannelMap[3] = 6;
    g->m_ChannelHwConfig.abDeviceToLogical[6] = 3;
    g->m_ChannelHwConfig.abChannelMap[4] = 0;
    TriggerSettings &ts = g->m_TriggerSettings;
    ts.nPreTriggerVal = 40;
    ts.nPostTriggerVal = 60;
    ts.nCommandIndex = 2; // CMD_CARD_SET_SPEED
    ts.nCommandNo = 0x40;
    ts.nSendCmdDataLength = 3;
    const uint32_t data[3] = {0x07, 0xA1, 0x20};
    std::copy(data, data + 3, ts.abSendCmdData);
    struct Case {
        const char *what;
        uint32_t sendCommand, initialize, channel;
        bool keyTrigger;
        std::vector<uint8_t> codes;
    } cases[] = {
        {"no command", 0, 1, 4, false, {}},
        {"the command alone", 1, 0, 4, false, {0x40}},
        {"the key trigger: command and CMD_INIT", 1, 1, 4, true, {0x40, 0x01}},
        {"a channel without a card", 1, 1, 5, false, {}},
    };
    for (const Case &c : cases) {
        sim->clearReceived();
        ts.bSendCommand = c.sendCommand;
        ts.bCommandInitialize = c.initialize;
        ts.nSendCmdChnlNo = c.channel;
        dev->ReportTriggerOccurred(QString(), false, c.keyTrigger);
        ASSERT_EQ(dev->CardCommand06(9), VX_OK);
        ASSERT_TRUE(WaitReceived(c.codes.size() + 1)) << c.what;
        ASSERT_TRUE(Settle()) << c.what;
        const auto all = Received();
        ASSERT_EQ(all.size(), c.codes.size() + 1) << c.what;
        for (size_t i = 0; i < c.codes.size(); ++i) {
            EXPECT_EQ(all[i].code, c.codes[i]) << c.what << " " << i;
            EXPECT_EQ(all[i].header.dstCh, 6) << c.what << " " << i;
        }
        if (!c.codes.empty()) {
            EXPECT_EQ(all[0].params, (ksim::Bytes{0x07, 0xA1, 0x20})) << c.what;
        }
        EXPECT_EQ(all.back().code, 0x06) << c.what;
    }
    MapIdentity();
}

QStringList InfoLines()
{
    QStringList out;
    for (const StringListNode *n = TheApp().m_pInfoLineHead; n; n = n->pNext)
        if (!n->strText.isEmpty())
            out << n->strText;
    return out;
}

class TriggerRoadTest : public TriggerCommandTest {
protected:
    void SetUp() override
    {
        TriggerCommandTest::SetUp();
        COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
        for (int i = 0; i < 7; ++i)
            g->m_ChannelHwConfig.abCardType[i] = 0x22;
        // The device forwards channel 1's frames once its filter passes them.
        uint8_t msg[64];
        const uint8_t pass = 5;
        const uint32_t n = kor::BuildCommand(msg, g->m_LoginState.nClientId, kor::AddrCard, 1,
                                             kor::CMD_CARD_SET_FILTER_MODE, 0, &pass, 1);
        ASSERT_EQ(dev->SendCommandNoWait(msg, n), VX_OK);
        ASSERT_TRUE(WaitReceived(1));
        g_bOffline = 0;
        g->m_bTriggeredCapture = 1;
        g->m_TriggerSettings.nTriggerSequence = 2;
        g->m_TriggerSettings.nConfiguredTriggerCount = 1;
    }
    void TearDown() override
    {
        TriggerCommandTest::TearDown();
        FreeNetworkFrameIdLists(); // the application frees them at exit
    }
    bool HasLine(const QString &line)
    {
        return PumpUntil([&] { return InfoLines().contains(line); });
    }
};

TEST_F(TriggerRoadTest, ReceivedFrameFulfilsAFrameTrigger)
{
    TriggerRecord &r = COzmGlobalsMgr::GetInstance()->m_aTriggers[0];
    r = TriggerRecord();
    std::strcpy(r.TriggerName, "Frame123");
    r.FrameCondition.ProtocolId = 1;
    r.FrameCondition.ChannelId = 1;
    for (int k = 0; k < 3; ++k) {
        r.FrameCondition.FrameNibbles[k] = uint8_t((0x123 >> (4 * k)) & 0xF);
        r.FrameCondition.FrameNibblesMask[k] = 0xF;
    }
    sim->sendFrame(1, 0x124, {0x01});
    sim->sendFrame(1, 0x123, {0x02});
    ASSERT_TRUE(HasLine(QStringLiteral("Trigger \"Frame123\" occurred")));
    EXPECT_EQ(r.TriggerOccurred, 1u);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_TriggerSettings.bTriggerOccurred, 1u);
}

TEST_F(TriggerRoadTest, CardEventFulfilsAnEventTrigger)
{
    TriggerRecord &r = COzmGlobalsMgr::GetInstance()->m_aTriggers[0];
    r = TriggerRecord();
    r.TriggerType = 3;
    std::strcpy(r.TriggerName, "BusOff");
    r.ChannelId = 4;
    r.EventId = 0x43;
    sim->sendEvent(1, 3, 0x43, {0, 0, 0}); // another channel
    sim->sendEvent(1, 4, 0x43, {0, 0, 0});
    ASSERT_TRUE(HasLine(QStringLiteral("Trigger \"BusOff\" occurred")));
    EXPECT_EQ(InfoLines().filter(QStringLiteral("Trigger \"BusOff\" occurred")).size(), 1);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nEventTriggerState, 1u);
}

// The dispatcher hands a card event to the check of the configured sequence. Two event triggers (A at place 0, B at
// place 1) see B's event first, then A's: in strict order B does not count before A, in any order both count and
// the set reports, any trigger reports each and keeps no state.
class TriggerSequenceRoadTest : public TriggerRoadTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(TriggerSequenceRoadTest, ACardEventGoesToTheCheckOfTheConfiguredSequence)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_TriggerSettings.nTriggerSequence = GetParam();
    g->m_TriggerSettings.nConfiguredTriggerCount = 2;
    g->m_TriggerSettings.nTriggerState = 0;
    g->m_TriggerSettings.bTriggerOccurred = 0;
    const char *const names[] = {"EventA", "EventB"};
    for (int i = 0; i < 2; ++i) {
        TriggerRecord &r = g->m_aTriggers[i];
        r = TriggerRecord();
        r.TriggerType = 3;
        std::strcpy(r.TriggerName, names[i]);
        r.ChannelId = 4;
        r.EventId = uint8_t(0x43 + i);
    }
    sim->sendEvent(1, 4, 0x44, {0, 0, 0}); // B's event
    sim->sendEvent(1, 4, 0x43, {0, 0, 0}); // then A's
    ASSERT_TRUE(HasLine(QStringLiteral("Trigger \"EventA\" occurred")));
    const bool bCounted = InfoLines().contains(QStringLiteral("Trigger \"EventB\" occurred"));
    switch (GetParam()) {
    case 0: // strict: only A, the next awaited is B
        EXPECT_FALSE(bCounted);
        EXPECT_EQ(g->m_TriggerSettings.nTriggerState, 1u);
        EXPECT_EQ(g->m_TriggerSettings.bTriggerOccurred, 0u);
        break;
    case 1: // any order: both, the set is complete
        EXPECT_TRUE(bCounted);
        EXPECT_EQ(g->m_TriggerSettings.nTriggerState, 2u);
        EXPECT_EQ(g->m_aTriggers[0].TriggerOccurred, 1u);
        EXPECT_EQ(g->m_aTriggers[1].TriggerOccurred, 1u);
        EXPECT_EQ(g->m_TriggerSettings.bTriggerOccurred, 1u);
        break;
    default: // any trigger: each reports, no sequence state
        EXPECT_TRUE(bCounted);
        EXPECT_EQ(g->m_TriggerSettings.nTriggerState, 0u);
        EXPECT_EQ(g->m_TriggerSettings.bTriggerOccurred, 1u);
        break;
    }
}

std::string SequenceName(const ::testing::TestParamInfo<uint32_t> &info)
{
    static const char *const kNames[] = {"Strict", "AnyOrder", "AnyTrigger"};
    return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(Sequences, TriggerSequenceRoadTest, ::testing::Values(0u, 1u, 2u), SequenceName);

} // namespace
