// The frame store node and list, the store reads and counts, channel queries, listeners and login strings.
#include "framework/FrameStoreList.h"
#include "device/FrameStoreNode.h"
#include "device/VXKorvane.h"

#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

COzmGlobalsMgr *G()
{
    return COzmGlobalsMgr::GetInstance();
}

// A channel table as a configuration stage leaves it: (bus type, sub type) per device channel 1..n.
void SetChannelTable(const std::vector<std::pair<uint8_t, uint8_t>> &channels)
{
    G()->m_ConfigHeader[48] = uint8_t(channels.size());
    for (size_t i = 0; i < channels.size(); ++i) {
        uint8_t raw[80] = {};
        raw[72] = channels[i].first;
        raw[73] = channels[i].second;
        raw[74] = uint8_t(i + 1);
        G()->m_aChannelTable[i].Assign(raw);
    }
    G()->m_LoginState.bConfigured = 1;
    G()->m_LoginState.bChannelTableValid = 1;
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { G()->m_FrameStoreList.Clear(); }
    void TearDown() override
    {
        CFrameStoreNode *node = G()->m_FrameStoreList.GetHead();
        G()->m_FrameStoreList.Clear();
        delete node;
    }
    CVXKorvane dev;
};

} // namespace

TEST(FrameStoreList, HoldsOneNodeAndDoesNotOwnIt)
{
    G()->m_FrameStoreList.Clear();
    CFrameStoreList list;
    EXPECT_EQ(list.GetHead(), nullptr);
    auto first = std::make_unique<CFrameStoreNode>(2, 0x20, 1);
    auto second = std::make_unique<CFrameStoreNode>(3, 0, 2);
    list.SetHead(nullptr);
    EXPECT_EQ(list.GetHead(), nullptr);
    list.SetHead(first.get());
    list.SetHead(second.get());
    EXPECT_EQ(list.GetHead(), first.get());
    EXPECT_EQ(first->m_pNext, nullptr);
    list.Clear();
    EXPECT_EQ(list.GetHead(), nullptr);
    EXPECT_EQ(first->m_nBusType, 2u); // still alive: Clear did not delete it
}

TEST_F(StoreTest, ReadMessageResults)
{
    uint32_t ch = 77, ts = 77, id = 77, flags = 77, len = 77;
    uint8_t data[80] = {};
    EXPECT_EQ(dev.ReadMessage(nullptr, &ts, &id, data, 72, &flags, &len), VX_NULL_POINTER);
    EXPECT_EQ(dev.ReadMessage(&ch, &ts, &id, nullptr, 72, &flags, &len), VX_NULL_POINTER);
    EXPECT_EQ(dev.ReadMessage(&ch, &ts, &id, data, 72, &flags, &len), VX_GENERAL_FAILURE);
    auto *node = new CFrameStoreNode;
    G()->m_FrameStoreList.SetHead(node);
    EXPECT_EQ(dev.ReadMessage(&ch, &ts, &id, data, 72, &flags, &len), VX_STORE_EMPTY);
    EXPECT_EQ(ch + ts + id + flags + len, 5u * 77u); // untouched
    const uint8_t frame[3] = {9, 8, 7};
    node->m_BufferA.Write(1234, 0x7E8, frame, 3, 0, 0x2, 4);
    node->m_BufferB.Write(1, 1, frame, 1, 0, 0, 1); // the second store is not what the reads see
    ASSERT_EQ(dev.ReadStoredMessage(&ch, &ts, &id, data, 72, &flags, &len), VX_OK);
    EXPECT_EQ(ts, 1234u);
    EXPECT_EQ(id, 0x7E8u);
    EXPECT_EQ(flags, 0x2u);
    EXPECT_EQ(len, 3u);
    EXPECT_EQ(ch, 4u);
    EXPECT_EQ(0, std::memcmp(data, frame, 3));
    EXPECT_EQ(dev.ReadMessage(&ch, &ts, &id, data, 72, &flags, &len), VX_STORE_EMPTY);
}

TEST_F(StoreTest, MessageCounts)
{
    auto *node = new CFrameStoreNode;
    G()->m_FrameStoreList.SetHead(node);
    const uint8_t frame[1] = {1};
    node->m_BufferA.Write(1, 1, frame, 1, 0, 0, 1);
    node->m_BufferA.Write(2, 1, frame, 1, 0, 0, 1);

    // Offline and not configured: the configuration tests are skipped.
    g_bOffline = 1;
    EXPECT_EQ(dev.GetMessageCount(0, 0), 2u);
    EXPECT_EQ(dev.GetMessageCount(7, 99), 2u);
    // Online: a configured client with device channel 1 in the table.
    g_bOffline = 0;
    EXPECT_EQ(dev.GetMessageCount(0, 0), VX_NO_COUNT);
    dev.SetLinkFlags();
    SetChannelTable({{2, 0x20}, {3, 1}});
    EXPECT_EQ(dev.GetMessageCount(0, 0), 2u);
    G()->m_aChannelTable[0].abRaw[74] = 5; // no descriptor carries device channel 1
    EXPECT_EQ(dev.GetMessageCount(0, 0), VX_NO_COUNT);
    G()->m_aChannelTable[0].abRaw[74] = 1;
    G()->m_LoginState.bConfigured = 0; // the data store has no configuration received
    EXPECT_EQ(dev.GetMessageCount(0, 0), VX_NO_COUNT);
    G()->m_LoginState.bConfigured = 1;
    EXPECT_EQ(dev.GetMessageCount(0, 0), 2u);
    G()->m_ConfigHeader[48] = 0;
    EXPECT_EQ(dev.GetMessageCount(0, 0), VX_NO_COUNT);

    EXPECT_EQ(dev.GetStoredMessageCount(0, 0), 2u);
    dev.ClearLinkFlags();
    EXPECT_EQ(dev.GetStoredMessageCount(0, 0), VX_NO_COUNT);
    dev.SetLinkFlags();
    G()->m_FrameStoreList.Clear();
    EXPECT_EQ(dev.GetStoredMessageCount(0, 0), VX_NO_COUNT);
    g_bOffline = 1;
    EXPECT_EQ(dev.GetMessageCount(0, 0), VX_NO_COUNT);
    delete node;
}

TEST(DeviceChannels, MessageChannelsSubTypesAndTheChannelList)
{
    CVXKorvane dev;
    SetChannelTable({{2, 0x20}, {3, 0x02}, {11, 0x01}, {7, 0x03}, {0x73, 9}});
    struct Case {
        uint32_t position;
        bool message;
        uint8_t sub;
    };
    const Case cases[] = {{0, false, 0}, {1, true, 0x20}, {2, true, 0},  {3, true, 0},
                          {4, true, 0},  {5, false, 0},   {6, false, 0}, {200, false, 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(dev.IsMessageChannel(c.position), c.message) << c.position;
        EXPECT_EQ(dev.GetChannelSubType(c.position), c.sub) << c.position;
    }
    G()->m_LoginState.bChannelTableValid = 0;
    EXPECT_FALSE(dev.IsMessageChannel(1));
    G()->m_LoginState.bChannelTableValid = 1;

    uint32_t table[15] = {};
    EXPECT_EQ(dev.GetChannelList(nullptr, 60), VX_NULL_POINTER);
    EXPECT_EQ(dev.GetChannelList(table, 60), VX_NOT_CONNECTED); // the client is not configured
    dev.m_bConnected = 1;
    dev.m_bLoggedIn = 1;
    EXPECT_EQ(dev.GetChannelList(table, 60), VX_NOT_CONNECTED); // logged in, not yet configured
    EXPECT_EQ(table[0], 0u);
    dev.SetLinkFlags();
    EXPECT_EQ(dev.GetChannelList(table, 59), VX_NULL_POINTER);
    ASSERT_EQ(dev.GetChannelList(table, 60), VX_OK);
    EXPECT_EQ(std::vector<uint32_t>(table, table + 6), (std::vector<uint32_t>{1, 2, 0x20, 2, 3, 0x02}));
    EXPECT_EQ(table[12], 5u);
    EXPECT_EQ(table[13], 0x73u);
}

TEST(DeviceListeners, RegisterNotifyUnregister)
{
    CVXKorvane dev;
    SetChannelTable({{2, 0x20}, {3, 0x02}});
    static std::vector<std::vector<uint32_t>> calls;
    calls.clear();
    auto cb = [](uint32_t *v, uint32_t n) { calls.emplace_back(v, v + n); };
    uint32_t context = 0xC0;
    EXPECT_EQ(dev.RegisterListener(nullptr, &context, 1, 1, 1), VX_NULL_POINTER);
    EXPECT_EQ(dev.RegisterListener(cb, nullptr, 1, 1, 1), VX_NULL_POINTER);
    EXPECT_EQ(dev.RegisterListener(cb, &context, 3, 1, 1), VX_BAD_ARGUMENT);
    EXPECT_EQ(dev.RegisterListener(cb, &context, 1, 9, 1), VX_NO_SUCH_CHANNEL);
    ASSERT_EQ(dev.RegisterListener(cb, &context, 1, 2, 1), VX_OK);
    ASSERT_EQ(dev.RegisterListener(cb, &context, 0, 2, 1), VX_OK);  // the same entry again: kind 0 clears context
    ASSERT_EQ(dev.RegisterListener(cb, &context, 2, 77, 5), VX_OK); // destination 5 takes channel 0
    int entries = 0;
    for (const KorListener *l = dev.Listeners(); l; l = l->pNext)
        ++entries;
    EXPECT_EQ(entries, 2);
    dev.NotifyListeners(2, 0x1234, 1, 3);
    dev.NotifyListeners(1, 0, 1, 3); // nobody registered there
    dev.NotifyListeners(0, 6, 5, 1);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (std::vector<uint32_t>{2, 3, 0x02, 1, 3, 0x1234, 0}));
    EXPECT_EQ(calls[1], (std::vector<uint32_t>{0, 0, 0, 5, 1, 6, 0xC0}));
    EXPECT_EQ(dev.UnregisterListener(9, 1), VX_NO_SUCH_CHANNEL);
    EXPECT_EQ(dev.UnregisterListener(2, 1), VX_OK);
    EXPECT_EQ(dev.UnregisterListener(3, 5), VX_OK);
    EXPECT_EQ(dev.Listeners(), nullptr);
}

TEST(DeviceInterface, ReservedOperationsAndLoginStrings)
{
    CVXKorvane dev;
    CVXDevice &d = dev;
    EXPECT_EQ(d.Reserved07(1, 2, 3), 26u);
    EXPECT_EQ(d.Reserved09(5), 0xFFFFFFFFu);
    EXPECT_EQ(d.SetLoginStrings(nullptr, "b", 0), VX_NULL_POINTER);
    EXPECT_EQ(dev.m_bReady, 0u);
    EXPECT_EQ(d.SetLoginStrings("user", "a-very-long-second-login-string", 0), VX_OK);
    EXPECT_EQ(dev.m_bReady, 1u);
    EXPECT_STREQ(dev.LoginString(0), "user");
    EXPECT_STREQ(dev.LoginString(1), "a-very-long-sec"); // 15 characters and the NUL
}

TEST(DeviceInterface, LinkFlags)
{
    CVXKorvane dev;
    EXPECT_EQ(dev.m_bConnected + dev.m_bLoggedIn + dev.m_bConfigured, 0u);
    EXPECT_EQ(dev.m_bReady, 1u);
    EXPECT_EQ(dev.m_bResponseFlag, 1u);
    dev.SetLinkFlags();
    EXPECT_EQ(dev.m_bConnected + dev.m_bLoggedIn + dev.m_bConfigured, 3u);
    dev.ClearLinkFlags();
    EXPECT_EQ(dev.m_bConnected + dev.m_bLoggedIn + dev.m_bConfigured, 0u);
}

TEST(DeviceInterface, ConnectWithoutASocketFails)
{
    CVXKorvane dev;
    uint32_t address[5] = {127, 0, 0, 1, 7000};
    EXPECT_EQ(dev.Connect(address, 5), VX_SOCKET_ERROR);
    dev.SetLinkFlags();
    dev.m_bLoggedIn = 0; // "connected" without a socket object
    EXPECT_EQ(dev.Connect(address, 5), VX_SOCKET_ERROR);
    EXPECT_EQ(dev.SendCommand04(1), VX_SOCKET_ERROR);
    EXPECT_EQ(dev.SendClientEvent(1, 0), VX_NO_SUCH_CHANNEL);
}
