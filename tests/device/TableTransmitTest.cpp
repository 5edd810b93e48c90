// Transmit from the transmit frame table on the simulator, read back from its decoded log: the frame of a row by
// protocol and card, "All Active", the associated frame ahead of a marked row and the row after its delay, and a
// send the device link refuses.
#include "SchedulerFixture.h"

#include "../transmit/TransmitTestSupport.h"

#include "mainframe/MainFrameState.h"
#include "platform/TimerHost.h"
#include "transmit/AssocFrameList.h"
#include "transmit/DbEditTables.h"
#include "transmit/PickedFrameData.h"
#include "transmit/PickedFrameRows.h"
#include "transmit/TftRows.h"
#include "transmit/TftTransmit.h"

using namespace device_test;
using namespace scheduler_test;
using transmit_test::Row;

namespace {

// A data frame as the simulator read it.
struct Wire {
    uint32_t channel = 0;
    ksim::Bytes id;
    uint32_t length = 0;
    ksim::Bytes data;
    bool operator==(const Wire &o) const
    {
        return channel == o.channel && id == o.id && length == o.length && data == o.data;
    }
};

std::ostream &operator<<(std::ostream &os, const Wire &w)
{
    os << "ch " << w.channel << " id";
    for (uint8_t b : w.id)
        os << ' ' << std::hex << int(b);
    os << std::dec << " len " << w.length << " data";
    for (uint8_t b : w.data)
        os << ' ' << std::hex << int(b);
    return os << std::dec;
}

class TableTransmitTest : public SchedulerTest {
protected:
    void SetUp() override
    {
        SchedulerTest::SetUp();
        transmit_test::SetUpChannelsAndAssociations();
        m_saved = g_pVXDevice;
        g_pVXDevice = dev.get();
        g_bOffline = 0;
        g_bMonitoringStarted = 1;
        TheApp().m_nChannelMask = (1u << 0) | (1u << 1) | (1u << 7) | (1u << 9); // CH#A, CH#B, CH#H, CH#J
        TheApp().m_astrCardTypeName[7] = QStringLiteral("VX-HBCC");
        TheApp().m_astrCardTypeName[9] = QStringLiteral("VX-LIN-02");
    }
    void TearDown() override
    {
        g_bMonitoringStarted = 0;
        g_pVXDevice = m_saved;
        transmit_test::Release();
        SchedulerTest::TearDown();
    }
    // The data frames the simulator read since the last call.
    std::vector<Wire> Frames(size_t expected)
    {
        std::vector<Wire> out;
        if (!PumpUntil([&] { return DataMessages().size() >= m_nSeen + expected; }) || !Settle())
            return out;
        const std::vector<ksim::ReceivedMessage> all = DataMessages();
        for (size_t i = m_nSeen; i < all.size(); ++i) {
            const ksim::Bytes &b = all[i].body;
            Wire w;
            w.channel = all[i].header.dstCh;
            const size_t idLength = b[0];
            w.length = (uint32_t(b[2]) << 8) | b[3];
            w.id.assign(b.begin() + 16, b.begin() + long(16 + idLength));
            w.data.assign(b.begin() + long(16 + idLength), b.end());
            out.push_back(w);
        }
        m_nSeen = all.size();
        return out;
    }
    std::vector<ksim::ReceivedMessage> DataMessages() const
    {
        std::vector<ksim::ReceivedMessage> out;
        for (const ksim::ReceivedMessage &m : sim->received())
            if (m.header.type == 3)
                out.push_back(m);
        return out;
    }
    void Send(const tft::RowTexts &row) { tft::TransmitRow(row, m_timers); }

    CVXDevice *m_saved = nullptr;
    platform::TimerHost m_timers;
    size_t m_nSeen = 0;
};

TEST_F(TableTransmitTest, TheFrameOfARowByProtocolAndCard)
{
    struct Case {
        tft::RowTexts row;
        Wire wire;
    };
    const Case cases[] = {
        {Row({"1", "7FF", "", "CAN - STD", "", "01 02 03", "CH#A", "", "One Shot", "0", "0", "3", "0", "0"}),
         {1, {0x07, 0xFF}, 3, {0x01, 0x02, 0x03}}},
        // A card that carries eight bytes at most.
        {Row({"1", "1ABCDEF0", "", "CAN - EXT", "", "11 22 33 44 55 66 77 88 99 AA BB CC", "CH#B", "", "One Shot", "0",
              "1", "12", "0", "0"}),
         {2, {0x1A, 0xBC, 0xDE, 0xF0}, 8, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}}},
        // Eight bytes of PWM go as seven; the header reversed into the identifier reaches the bus in text order.
        {Row({"1", "A1B2C3", "", "J1850 - 3H (PWM)", "", "01 02 03 04 05 06 07 08", "CH#H", "", "One Shot", "0", "0",
              "8", "0", "0"}),
         {8, {0xA1, 0xB2, 0xC3}, 7, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}}},
        // A LIN master header: no data.
        {Row({"1", "12", "", "LIN_2x", "", "AA", "CH#J", "", "One Shot", "0", "0", "1", "0", "0"}),
         {10, {0x12}, 0, {}}},
        {Row({"1", "12", "", "LIN_2x", "", "AA", "CH#J", "", "One Shot", "0", "512", "1", "0", "0"}),
         {10, {0x12}, 1, {0xAA}}},
        // No data text: the zeroed buffer with the row's count.
        {Row({"1", "123", "", "CAN - STD", "", "", "CH#A", "", "One Shot", "0", "0", "2", "0", "0"}),
         {1, {0x01, 0x23}, 2, {0x00, 0x00}}},
    };
    for (const Case &c : cases) {
        Send(c.row);
        const std::vector<Wire> frames = Frames(1);
        ASSERT_EQ(frames.size(), 1u) << c.row[tft::kColProtocol].toStdString();
        EXPECT_EQ(frames[0], c.wire) << c.row[tft::kColProtocol].toStdString();
    }
}

// A frame picked from a database goes out once with the data its signal defaults gave it.
TEST_F(TableTransmitTest, APickedFrameGoesWithTheDataOfItsSignalDefaults)
{
    tft::DbEditTables t;
    t.dataTypes = {{6, QStringLiteral("ENM")}, {8, QStringLiteral("UNM")}};
    tft::DbEditTables::Frame frame;
    frame.nMsgId = 0x123;
    frame.nProtocolId = 1;
    frame.nPrmMapId = 7;
    frame.nDataCount = 3;
    t.frames.push_back(frame);
    t.parameters = {{11, QStringLiteral("Mode"), 8, 6}, {12, QStringLiteral("Speed"), 8, 8}};
    t.mapDetails = {{7, 1, 4, 11}, {7, 0, 0, 12}};
    t.stateEncoded = {{11, 31}};
    t.interpretations = {{31, 171, QStringLiteral("Run")}};
    tft::DbEditTables::Scaled speed;
    speed.nParamId = 12;
    speed.dResolution = 0.1;
    speed.dDefaultValue = 12.5;
    t.scaled.push_back(speed);
    const tft::PickedFrameData data = tft::BuildPickedFrameData(t, 0x123, QStringLiteral("CAN - STD"), 2, 256);
    ASSERT_EQ(data.strData, QStringLiteral("7D B0 0A"));
    tft::PickedFrame picked;
    picked.strFrameId = QStringLiteral("123");
    picked.nDataCount = data.nDataCount;
    picked.bDataBuilt = true;
    picked.strData = data.strData;
    Send(tft::PickedFrameRow(picked, QStringLiteral("CAN - STD"), QStringLiteral("CH#A"),
                             QStringLiteral("VX-CAN-SJA1000"), 0));
    const std::vector<Wire> frames = Frames(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], (Wire{1, {0x01, 0x23}, 3, {0x7D, 0xB0, 0x0A}}));
}

TEST_F(TableTransmitTest, AllActiveGoesOnEveryEnabledChannelInAscendingOrder)
{
    Send(Row({"1", "100", "", "CAN - STD", "", "5A", "All Active", "", "One Shot", "0", "0", "1", "0", "0"}));
    const std::vector<Wire> frames = Frames(4);
    std::vector<uint32_t> channels;
    for (const Wire &w : frames)
        channels.push_back(w.channel);
    EXPECT_EQ(channels, (std::vector<uint32_t>{1, 2, 8, 10}));
}

TEST_F(TableTransmitTest, RefusalsSendNothing)
{
    testing_support::Messages().Clear();
    Send(Row({"1", "100", "", "CAN - STD", "", "11", "CH#C", "", "One Shot", "0", "0", "1", "0", "0"}));
    EXPECT_EQ(testing_support::Messages().LastText(), QStringLiteral("CH#C-channel is not initialized"));
    Send(Row({"1", "100", "", "CAN - STD", "", "11", "CH#J", "", "One Shot", "0", "0", "1", "0", "0"})); // LIN card
    Send(Row({"1", "10G", "", "CAN - STD", "", "11", "CH#A", "", "One Shot", "0", "0", "1", "0", "0"}));
    g_bMonitoringStarted = 0;
    Send(Row({"1", "100", "", "CAN - STD", "", "11", "CH#A", "", "One Shot", "0", "0", "1", "0", "0"}));
    g_bMonitoringStarted = 1;
    // A frame that does go out marks where the refused ones would have been.
    Send(Row({"1", "321", "", "CAN - STD", "", "", "CH#A", "", "One Shot", "0", "0", "0", "0", "0"}));
    const std::vector<Wire> frames = Frames(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, (ksim::Bytes{0x03, 0x21}));
}

TEST_F(TableTransmitTest, TheAssociatedFrameAtOnceAndTheRowOnceWhenItsDelayFires)
{
    AssocFrameList::Store(1, "CAN - STD", "FF EE", 2, "1AB", "Lead", 500);
    const tft::RowTexts row =
        Row({"3", "7AB", "", "CAN - STD", "", "01", "CH#A", "", "One Shot", "0", "0", "1", "0", "1"});
    tft::RebuildList({row});
    Send(row);
    std::vector<Wire> frames = Frames(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], (Wire{1, {0x01, 0xAB}, 2, {0xFF, 0xEE}}));
    ASSERT_TRUE(m_timers.IsTimerActive(9600));
    EXPECT_EQ(m_timers.TimerInterval(9600), 500);

    m_timers.Fire(9600);
    frames = Frames(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], (Wire{1, {0x07, 0xAB}, 1, {0x01}}));
    EXPECT_FALSE(m_timers.IsTimerActive(9600)); // never again
    m_timers.Fire(9600);
    Send(Row({"1", "321", "", "CAN - STD", "", "", "CH#A", "", "One Shot", "0", "0", "0", "0", "0"}));
    frames = Frames(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, (ksim::Bytes{0x03, 0x21}));
}

TEST_F(TableTransmitTest, ARowDeletedMeanwhileIsNotSent)
{
    AssocFrameList::Store(1, "CAN - STD", "", 0, "1AB", "Lead", 500);
    const tft::RowTexts row =
        Row({"1", "7AB", "", "CAN - STD", "", "01", "CH#A", "", "One Shot", "0", "0", "1", "0", "1"});
    tft::RebuildList({row});
    Send(row);
    const std::vector<Wire> lead = Frames(1);
    ASSERT_EQ(lead.size(), 1u);
    EXPECT_EQ(lead[0], (Wire{1, {0x01, 0xAB}, 0, {}})); // count 0 and no data text: a frame without data bytes
    tft::RebuildList({});                               // the row is gone
    m_timers.Fire(9600);
    Send(Row({"1", "321", "", "CAN - STD", "", "", "CH#A", "", "One Shot", "0", "0", "0", "0", "0"}));
    const std::vector<Wire> frames = Frames(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, (ksim::Bytes{0x03, 0x21}));
}

TEST_F(TableTransmitTest, FourHundredAndOnePendingDelaysAreAllSent)
{
    AssocFrameList::Store(1, "CAN - STD", "", 0, "1AB", "Lead", 500);
    const tft::RowTexts row =
        Row({"1", "7AB", "", "CAN - STD", "", "01", "CH#A", "", "One Shot", "0", "0", "1", "0", "1"});
    tft::RebuildList({row});
    for (int i = 0; i < 401; ++i)
        Send(row);
    ASSERT_EQ(Frames(401).size(), 401u);
    const QList<unsigned> pending = m_timers.ActiveTimers();
    ASSERT_EQ(pending.size(), 401);
    for (unsigned id : pending)
        m_timers.Fire(id);
    const std::vector<Wire> rows = Frames(401);
    ASSERT_EQ(rows.size(), 401u);
    for (const Wire &w : rows)
        EXPECT_EQ(w.id, (ksim::Bytes{0x07, 0xAB}));
}

TEST_F(TableTransmitTest, ARefusedSendWritesItsInformationLine)
{
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[1] = 0; // CH#B reaches no device channel
    Send(Row({"1", "100", "", "CAN - STD", "", "11", "CH#B", "", "One Shot", "0", "0", "1", "0", "0"}));
    ASSERT_FALSE(InfoLines().isEmpty());
    EXPECT_EQ(InfoLines().back(),
              QStringLiteral("Transmit on CH#B failed: the device answered status %1.").arg(VX_NULL_POINTER));
}

} // namespace
