// Connection, login, configuration and the link shut-down, end to end against the simulator.
#include "DeviceTestSupport.h"
#include "TestMain.h"

#include "app/TavorlinApp.h"
#include "automation/ProgramBlocksState.h"
#include "device/FrameStoreNode.h"
#include "device/KorProtocol.h"
#include "device/KorReceiveRing.h"
#include "device/KorSock.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"
#include "platform/Clock.h"
#include "platform/ProgramGlobals.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cstring>

using namespace device_test;

namespace {
COzmGlobalsMgr *G()
{
    return COzmGlobalsMgr::GetInstance();
}
} // namespace

TEST_F(LinkTest, ConnectLogsInAndStoresTheChannelTable)
{
    StartSim();
    ASSERT_EQ(ConnectDevice(), VX_OK);
    EXPECT_EQ(dev->m_bConnected, 1u);
    EXPECT_EQ(dev->m_bLoggedIn, 1u);
    EXPECT_EQ(dev->m_bConfigured, 1u);
    EXPECT_EQ(G()->m_LoginState.bConfigured, 1);
    EXPECT_EQ(G()->m_LoginState.bChannelTableValid, 1);
    ASSERT_EQ(G()->GetDeviceChannelCount(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(G()->m_aChannelTable[i].DeviceChannelNumber(), i + 1);
    EXPECT_EQ(G()->m_aChannelTable[7].BusType(), 3);  // VX-DLC
    EXPECT_EQ(G()->m_aChannelTable[9].BusType(), 11); // VX-LIN-02
    const auto conns = sim->connections();
    ASSERT_EQ(conns.size(), 1u);
    EXPECT_EQ(G()->m_LoginState.nClientId, conns[0].clientId);

    // The login went out as 60 bytes with 48 zero parameter bytes and source channel 0; the configuration
    // request carries the client id.
    const auto msgs = Received();
    ASSERT_GE(msgs.size(), 2u);
    EXPECT_TRUE(msgs[0].isCommand(0x50));
    EXPECT_EQ(msgs[0].raw.size(), 60u);
    EXPECT_EQ(msgs[0].header.srcCh, 0);
    EXPECT_EQ(ksim::Bytes(msgs[0].raw.begin() + 12, msgs[0].raw.end()), ksim::Bytes(48, 0));
    EXPECT_TRUE(msgs[1].isCommand(0x03));
    EXPECT_EQ(msgs[1].raw.size(), 12u);
    EXPECT_EQ(msgs[1].header.srcCh, conns[0].clientId);
    for (const auto &m : msgs)
        EXPECT_TRUE(m.violations.empty()) << m.summary;

    // A monitoring connection gets a new frame store node from the first descriptor.
    CFrameStoreNode *node = G()->m_FrameStoreList.GetHead();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->m_nBusType, 2u);
    EXPECT_EQ(node->m_nSubType, 0x20u);
    EXPECT_EQ(node->m_nDeviceChannel, 1u);
    EXPECT_EQ(g_bStoreRenewed, 1u);
    // The configuration image holds the result data: device information, then the descriptors.
    uint8_t image[9999];
    ASSERT_EQ(dev->GetConfiguration(image, sizeof image), VX_OK);
    EXPECT_EQ(image[48], 12);
    EXPECT_EQ(image[64 + 74], 1);
    EXPECT_EQ(image[64 + 11 * 80 + 74], 12);
}

TEST_F(LinkTest, FourteenChannelsAreCutToTwelve)
{
    StartSim("over12");
    ASSERT_EQ(ConnectDevice(), VX_OK);
    EXPECT_EQ(G()->GetDeviceChannelCount(), 12);
    EXPECT_EQ(G()->m_aChannelTable[11].DeviceChannelNumber(), 12);
    EXPECT_EQ(G()->m_aChannelTable[12].DeviceChannelNumber(), 0); // slots beyond 12 stay untouched
    EXPECT_TRUE(dev->IsMessageChannel(12));
    EXPECT_FALSE(dev->IsMessageChannel(13));
}

TEST_F(LinkTest, NoChannelsConfiguresWithoutAStoreNode)
{
    StartSim("empty");
    G()->m_aChannelTable[0].abRaw[74] = 9; // left as it was
    ASSERT_EQ(ConnectDevice(), VX_OK);
    EXPECT_EQ(dev->m_bConfigured, 1u);
    EXPECT_EQ(G()->m_LoginState.bConfigured, 1);
    EXPECT_EQ(G()->m_LoginState.bChannelTableValid, 1);
    EXPECT_EQ(G()->GetDeviceChannelCount(), 0);
    EXPECT_EQ(G()->m_aChannelTable[0].DeviceChannelNumber(), 9);
    EXPECT_EQ(G()->m_FrameStoreList.GetHead(), nullptr);
    uint32_t table[36];
    EXPECT_EQ(dev->GetChannelList(table, sizeof table), VX_NO_CHANNELS);
}

TEST_F(LinkTest, ConnectionOutsideMonitoringKeepsTheStore)
{
    StartSim();
    auto *node = new CFrameStoreNode(7, 7, 7);
    const uint8_t data[2] = {1, 2};
    node->m_BufferA.Write(100, 0x123, data, 2, 0, 0, 1);
    G()->m_FrameStoreList.SetHead(node);
    TheApp().m_bConnectOutsideMonitoring = 1;
    ASSERT_EQ(ConnectDevice(), VX_OK);
    EXPECT_EQ(G()->m_FrameStoreList.GetHead(), node);
    EXPECT_EQ(node->m_BufferA.GetCount(), 1u);
    G()->m_FrameStoreList.Clear();
    delete node;
}

TEST_F(LinkTest, KeptRecordsInAppendModeKeepTheStore)
{
    StartSim();
    auto *node = new CFrameStoreNode(7, 7, 7);
    G()->m_FrameStoreList.SetHead(node);
    g_nKeptRecordCount = 5;
    TheApp().m_bBufferFillClear = 0;
    ASSERT_EQ(ConnectDevice(), VX_OK);
    EXPECT_EQ(G()->m_FrameStoreList.GetHead(), node);
    G()->m_FrameStoreList.Clear();
    delete node;
}

TEST_F(LinkTest, SecondConnectOnAConfiguredClientSendsNothing)
{
    StartSim();
    ASSERT_EQ(ConnectDevice(), VX_OK);
    const size_t before = Received().size();
    uint32_t address[5] = {127, 0, 0, 1, sim->port()};
    EXPECT_EQ(dev->Connect(address, 5), VX_ALREADY);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Received().size(), before);
}

TEST_F(LinkTest, ConnectArgumentChecks)
{
    EXPECT_EQ(dev->Connect(nullptr, 4), VX_NULL_POINTER);
    uint32_t address[5] = {127, 0, 0, 1, 7000};
    for (uint32_t kind : {0u, 3u, 6u})
        EXPECT_EQ(dev->Connect(address, kind), VX_BAD_ARGUMENT) << kind;
    EXPECT_EQ(dev->CreateSocket(1, 0), VX_BAD_ARGUMENT);
    EXPECT_EQ(dev->CreateSocket(0, 2), VX_BAD_ARGUMENT);
}

TEST_F(LinkTest, ConnectByHostText)
{
    StartSim();
    ASSERT_EQ(dev->CreateSocket(0, 0), VX_OK);
    // Kind 2: a pointer to the host text in the first entries, then the port.
    uint32_t address[4] = {};
    const char *host = "127.0.0.1";
    std::memcpy(address, &host, sizeof host);
    address[sizeof host / sizeof(uint32_t)] = sim->port();
    EXPECT_EQ(dev->Connect(address, 2), VX_OK);
}

TEST_F(LinkTest, ConnectByFourNumbersReachesTheServicePort)
{
    StartSim();
    kor::SetDeviceServicePortForTest(sim->port());
    ASSERT_EQ(dev->CreateSocket(0, 0), VX_OK);
    // Kind 4: the port entry is not used; the device's service port is.
    uint32_t address[5] = {127, 0, 0, 1, uint32_t(sim->port()) + 1u};
    EXPECT_EQ(dev->Connect(address, 4), VX_OK);
    EXPECT_EQ(dev->m_bConfigured, 1u);
}

TEST_F(LinkTest, RefusedConnectFailsWithinItsTimeout)
{
    StartSim();
    const uint16_t port = sim->port();
    sim->stop(); // nothing listens there any more
    ASSERT_EQ(dev->CreateSocket(0, 0), VX_OK);
    uint32_t address[5] = {127, 0, 0, 1, port};
    EXPECT_EQ(dev->Connect(address, 5), VX_SOCKET_ERROR);
    EXPECT_EQ(dev->m_bConnected, 0u);
}

TEST_F(LinkTest, UnansweredLoginFailsAndGoesOffline)
{
    StartSim();
    ksim::Fault f;
    f.kind = ksim::FaultKind::NoResponse;
    f.code = 0x50;
    sim->inject(f);
    platform::FakeClock clock;
    platform::Clock::Install(&clock);
    g_bOffline = 0;
    EXPECT_EQ(ConnectDevice(), VX_LOGIN_FAILED);
    EXPECT_EQ(dev->m_bConnected, 0u);
    EXPECT_EQ(dev->m_bLoggedIn, 0u);
    EXPECT_EQ(dev->m_bConfigured, 0u);
    EXPECT_EQ(dev->m_bCommandWaiting, 0u);
    EXPECT_EQ(g_bOffline, 1u);
}

TEST_F(LinkTest, LoginResponseOfTheWrongLengthIsRefused)
{
    StartSim();
    ksim::Fault f;
    f.kind = ksim::FaultKind::LoginLength;
    f.code = 0x50;
    f.value = 16;
    sim->inject(f);
    // Time moves once the answer has been taken out of the ring, so the login fails on the answer, not for want
    // of one.
    GatedClock clock([&] { return dev->Socket()->Ring() && dev->Socket()->Ring()->ReadIndex() > 0; });
    platform::Clock::Install(&clock);
    EXPECT_EQ(ConnectDevice(), VX_LOGIN_FAILED);
    EXPECT_EQ(dev->m_bLoggedIn, 0u);
}

TEST_F(LinkTest, UnansweredConfigurationTimesOutAndALaterConnectSendsOnlyTheRequest)
{
    StartSim();
    ksim::Fault f;
    f.kind = ksim::FaultKind::NoResponse;
    f.code = 0x03;
    sim->inject(f);
    dev->SetResponseTimeouts(2000, 3000); // the configuration wait is injectable; fake time runs it out
    GatedClock clock([&] { return dev->m_bLoggedIn == 1; });
    platform::Clock::Install(&clock);
    EXPECT_EQ(ConnectDevice(), VX_TIMEOUT);
    EXPECT_EQ(dev->m_bLoggedIn, 1u);
    EXPECT_EQ(dev->m_bConfigured, 0u);
    EXPECT_EQ(g_bOffline, 1u);
    platform::Clock::Install(nullptr);

    sim->clearFaults();
    uint32_t address[5] = {127, 0, 0, 1, sim->port()};
    ASSERT_EQ(dev->Connect(address, 5), VX_OK);
    EXPECT_EQ(dev->m_bConfigured, 1u);
    EXPECT_EQ(Commands(0x50).size(), 1u);
    EXPECT_EQ(Commands(0x03).size(), 2u);
}

TEST_F(LinkTest, ConfigurationStageTakesOnlyAGoodConfigurationResponse)
{
    struct Case {
        ksim::FaultKind kind;
        uint32_t value;
    };
    // A failed status, and a result too short for the device information block.
    const Case cases[] = {{ksim::FaultKind::ResponseStatus, 5}, {ksim::FaultKind::ShortResult, 30}};
    for (const Case &c : cases) {
        StartSim();
        ksim::Fault f;
        f.kind = c.kind;
        f.code = 0x03;
        f.value = c.value;
        sim->inject(f);
        dev = std::make_unique<CVXKorvane>();
        dev->SetResponseTimeouts(2000, 3000);
        GatedClock clock([&] { return dev->m_bLoggedIn == 1; });
        platform::Clock::Install(&clock);
        EXPECT_EQ(ConnectDevice(), VX_TIMEOUT);
        EXPECT_EQ(dev->m_bConfigured, 0u);
        EXPECT_EQ(G()->m_LoginState.bConfigured, 0);
        platform::Clock::Install(nullptr);
        sim->stop();
        dev.reset();
    }
}

TEST_F(LinkTest, TruncatedDescriptorsAreNotRead)
{
    StartSim();
    ksim::Fault f;
    f.kind = ksim::FaultKind::ShortResult;
    f.code = 0x03;
    f.value = 64 + 2 * 80 + 40; // the block reports 12 channels; two whole descriptors arrive
    sim->inject(f);
    ASSERT_EQ(ConnectDevice(), VX_OK);
    EXPECT_EQ(G()->GetDeviceChannelCount(), 2);
    EXPECT_EQ(G()->m_aChannelTable[1].DeviceChannelNumber(), 2);
    EXPECT_EQ(G()->m_aChannelTable[2].DeviceChannelNumber(), 0);
}

TEST_F(LinkTest, FailedStoreAllocationEmptiesTheListAndAnswersElevenOnce)
{
    StartSim();
    CFrameRingBuffer::SetRecordAllocator([](size_t) -> CFrameRecord * { return nullptr; });
    const uint32_t status = ConnectDevice();
    CFrameRingBuffer::SetRecordAllocator(nullptr);
    ASSERT_EQ(status, VX_OK);
    EXPECT_EQ(G()->m_FrameStoreList.GetHead(), nullptr);
    EXPECT_EQ(g_bFrameStoreAllocated, 0u);
    uint8_t image[9999];
    EXPECT_EQ(dev->GetConfiguration(image, sizeof image), VX_NOT_CONNECTED);
    EXPECT_EQ(dev->GetConfiguration(image, sizeof image), VX_OK);
    EXPECT_EQ(dev->GetConfiguration(image, 9998), VX_BUFFER_TOO_SMALL);
    EXPECT_EQ(dev->GetConfiguration(nullptr, 9999), VX_NULL_POINTER);
    // Store reads find no node.
    uint32_t ch, ts, id, flags, len;
    uint8_t data[80];
    EXPECT_EQ(dev->ReadMessage(&ch, &ts, &id, data, 72, &flags, &len), VX_GENERAL_FAILURE);
    EXPECT_EQ(dev->GetMessageCount(0, 0), VX_NO_COUNT);
    EXPECT_EQ(dev->GetStoredMessageCount(0, 0), VX_NO_COUNT);
}

TEST_F(LinkTest, OverlongMessageShutsTheLinkDown)
{
    StartSim();
    ASSERT_EQ(ConnectDevice(), VX_OK);
    dev->m_bResponseFlag = 0;
    // A good response, then a header whose length exceeds the 4096-byte body, then more bytes.
    ksim::FrameHeader h;
    h.src = 2;
    h.dst = 3;
    h.type = 2;
    ksim::Bytes bytes = ksim::BuildMessage(h, ksim::ResponseBody(0x04, 0, 7, {}));
    ksim::Bytes bad = ksim::BuildMessage(h, ksim::Bytes(8, 0), uint16_t(5000));
    bytes.insert(bytes.end(), bad.begin(), bad.end());
    bytes.insert(bytes.end(), 64, 0xEE);
    sim->sendRaw(bytes);
    ASSERT_TRUE(PumpUntil([&] { return testing_support::Messages().Count() > 0; }));
    EXPECT_EQ(dev->m_bResponseFlag, 1u); // the message before it was handled
    EXPECT_EQ(dev->m_nLastResponseStatus, 7u);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63278});
    EXPECT_EQ(testing_support::Messages().LastText(), "Connection terminated! VXQOMDLL shutting down.");
    EXPECT_EQ(dev->m_bReady, 0u);
    EXPECT_EQ(dev->m_bConnected, 0u);
    EXPECT_EQ(dev->m_bLoggedIn, 0u);
    EXPECT_EQ(dev->m_bConfigured, 0u);
    EXPECT_TRUE(PumpUntil([&] {
        const auto c = sim->connections();
        return !c.empty() && !c[0].open;
    }));
    // What survives: the channel table and the data store's configuration flags.
    EXPECT_EQ(G()->GetDeviceChannelCount(), 12);
    EXPECT_EQ(G()->m_LoginState.bConfigured, 1);
}

TEST_F(LinkTest, ListenerHearsTheShutDown)
{
    StartSim();
    ASSERT_EQ(ConnectDevice(), VX_OK);
    static std::vector<uint32_t> heard;
    heard.clear();
    uint32_t context = 0x55;
    ASSERT_EQ(dev->RegisterListener([](uint32_t *v, uint32_t n) { heard.assign(v, v + n); }, &context, 1, 3, 5), VX_OK);
    dev->OnSocketError();
    EXPECT_EQ(heard, (std::vector<uint32_t>{0, 0, 0, 5, 1, 0, 0x55}));
}

TEST_F(LinkTest, BytesAfterShutDownWaitForTheNextConnect)
{
    StartSim();
    ASSERT_EQ(ConnectDevice(), VX_OK);
    dev->m_bReady = 0; // as after the shut-down, with the connection still up
    dev->m_bResponseFlag = 0;
    ksim::FrameHeader h;
    h.src = 2;
    h.dst = 3;
    h.type = 2;
    sim->sendRaw(ksim::BuildMessage(h, ksim::ResponseBody(0x04, 0, 0, {})));
    ASSERT_TRUE(PumpUntil([&] { return dev->Socket()->Ring()->GetCount() > 0; }));
    EXPECT_EQ(dev->m_bResponseFlag, 0u); // not read out of the ring
}

// While the client's link flags are clear (Monitoring Start clears them before it connects, the offline views
// after they read the store), a message that arrives waits in the ring; once the flags are set again it goes to
// the dispatcher.
TEST_F(LinkTest, BytesWaitInTheRingWhileTheLinkFlagsAreClear)
{
    StartSim();
    ASSERT_EQ(ConnectDevice(), VX_OK);
    MapIdentity();
    dev->ClearLinkFlags();
    ASSERT_EQ(dev->m_bReady, 1u);
    dev->m_nLastResponseStatus = 0;
    ksim::FrameHeader h;
    h.src = 1;
    h.srcCh = 1;
    h.dst = 3;
    h.type = 2;
    const ksim::Bytes m = ksim::BuildMessage(h, ksim::ResponseBody(0x01, 0, 55, {}));
    sim->sendRaw(m);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(dev->Socket()->Ring()->GetCount(), uint32_t(m.size())) << "the message was taken out of the ring";
    dev->SetLinkFlags();
    dev->OnReceiveData(dev->Socket()->Ring());
    EXPECT_EQ(dev->m_nLastResponseStatus, 55u);
    EXPECT_EQ(dev->Socket()->Ring()->GetCount(), 0u);
}

TEST_F(LinkTest, PartialMessageWaitsWithoutSpinning)
{
    StartSim();
    ASSERT_EQ(ConnectDevice(), VX_OK);
    dev->m_bResponseFlag = 0;
    ksim::FrameHeader h;
    h.src = 1;
    h.srcCh = 1;
    h.dst = 3;
    h.type = 2;
    const ksim::Bytes m = ksim::BuildMessage(h, ksim::ResponseBody(0x04, 0, 9, {1, 2, 3}));
    sim->sendRaw(ksim::Bytes(m.begin(), m.begin() + 11));
    // The handler returns with the part in the ring (a spinning handler would never return here).
    ASSERT_TRUE(PumpUntil([&] { return dev->Socket()->Ring()->GetCount() == 11; }));
    EXPECT_EQ(dev->m_bReceiveGuard, 0u);
    EXPECT_EQ(dev->m_bResponseFlag, 0u);
    sim->sendRaw(ksim::Bytes(m.begin() + 11, m.end()));
    ASSERT_TRUE(PumpUntil([&] { return dev->m_bResponseFlag == 1; }));
    EXPECT_EQ(dev->m_nLastResponseStatus, 9u);
}

TEST_F(LinkTest, ManyMessagesInOneBurstAreAllHandled)
{
    StartSim();
    ASSERT_EQ(ConnectDevice(), VX_OK);
    ksim::FrameHeader h;
    h.src = 1;
    h.srcCh = 1;
    h.dst = 3;
    h.type = 2;
    ksim::Bytes burst;
    const int n = 2000; // about 40 KB: more than the ring holds at once
    for (int i = 0; i < n; ++i) {
        const ksim::Bytes m = ksim::BuildMessage(h, ksim::ResponseBody(0x04, 0, uint32_t(i), {}));
        burst.insert(burst.end(), m.begin(), m.end());
    }
    sim->sendRaw(burst);
    ASSERT_TRUE(PumpUntil([&] { return dev->m_nLastResponseStatus == uint32_t(n - 1); }));
}

TEST_F(LinkTest, DeletingThroughTheInterfaceClosesTheConnection)
{
    StartSim();
    ASSERT_EQ(ConnectDevice(), VX_OK);
    CVXDevice *base = dev.release();
    delete base;
    EXPECT_TRUE(PumpUntil([&] {
        const auto c = sim->connections();
        return !c.empty() && !c[0].open;
    }));
}

TEST_F(LinkTest, DisconnectStopsReadingAndClearsTheLinkFlags)
{
    StartSim();
    ASSERT_EQ(ConnectDevice(), VX_OK);
    EXPECT_EQ(dev->Disconnect(), VX_OK);
    EXPECT_EQ(dev->Socket()->Ring(), nullptr);
    EXPECT_EQ(dev->m_bConnected + dev->m_bLoggedIn + dev->m_bConfigured, 0u);
    CVXKorvane fresh;
    EXPECT_EQ(fresh.Disconnect(), VX_SOCKET_ERROR);
    // The next connect runs the whole sequence again on a new socket.
    ASSERT_EQ(ConnectDevice(), VX_OK);
    EXPECT_EQ(Commands(0x50).size(), 2u);
}

// Every way a connection can fail leaves the words that tell the user why; a connection that succeeds after a
// failure leaves none.
TEST_F(LinkTest, EachFailedConnectNamesItsCause)
{
    enum class Setup { Refused, BadPart, Fault };
    struct Case {
        const char *name;
        Setup setup;
        ksim::FaultKind kind;
        ksim::DropWhen when;
        int code;
        uint32_t value;
        uint32_t status;
        const char *failure;
    };
    using K = ksim::FaultKind;
    using W = ksim::DropWhen;
    const Case cases[] = {
        {"refused", Setup::Refused, K::NoResponse, W::OnCode, 0, 0, VX_SOCKET_ERROR, "the connection was refused"},
        {"part 300", Setup::BadPart, K::NoResponse, W::OnCode, 0, 0, VX_BAD_ARGUMENT,
         "the device address is not valid"},
        {"login unanswered", Setup::Fault, K::NoResponse, W::OnCode, 0x50, 0, VX_LOGIN_FAILED,
         "the device accepted the connection but did not answer the login within 2 s"},
        {"login refused", Setup::Fault, K::ResponseStatus, W::OnCode, 0x50, 9, VX_LOGIN_FAILED,
         "the device refused the login (status 9)"},
        {"login refused with status 1", Setup::Fault, K::ResponseStatus, W::OnCode, 0x50, 1, VX_LOGIN_FAILED,
         "the device refused the login (status 1)"},
        {"closed at login", Setup::Fault, K::DropConnection, W::AfterLoginRequest, 0x50, 0, VX_LOGIN_FAILED,
         "the device closed the connection during the login"},
        {"login answer of 13 bytes", Setup::Fault, K::LoginLength, W::OnCode, 0x50, 13, VX_LOGIN_FAILED,
         "the device's answer to the login could not be read (13 bytes after its header where 12 were expected)"},
        {"login answer of no bytes", Setup::Fault, K::LoginLength, W::OnCode, 0x50, 0, VX_LOGIN_FAILED,
         "the device's answer to the login could not be read (0 bytes after its header where 12 were expected)"},
        {"configuration answer too short", Setup::Fault, K::ShortResult, W::OnCode, 0x03, 30, VX_TIMEOUT,
         "the device's answer to the configuration request could not be read (38 bytes after its header where at "
         "least 72 were expected)"},
        {"configuration unanswered", Setup::Fault, K::NoResponse, W::OnCode, 0x03, 0, VX_TIMEOUT,
         "the device accepted the connection but did not answer the configuration request within 3 s"},
        {"configuration refused", Setup::Fault, K::ResponseStatus, W::OnCode, 0x03, 5, VX_TIMEOUT,
         "the device refused the configuration request (status 5)"},
        {"closed at configuration", Setup::Fault, K::DropConnection, W::OnCode, 0x03, 0, VX_TIMEOUT,
         "the device closed the connection during the configuration request"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StartSim();
        dev = std::make_unique<CVXKorvane>();
        dev->SetResponseTimeouts(2000, 3000);
        uint32_t address[5] = {127, 0, 0, 1, sim->port()};
        if (c.setup == Setup::Refused)
            sim->stop();
        if (c.setup == Setup::BadPart)
            address[2] = 300;
        if (c.setup == Setup::Fault) {
            ksim::Fault f;
            f.kind = c.kind;
            f.when = c.when;
            f.code = c.code;
            f.value = c.value;
            sim->inject(f);
        }
        // Time runs once the answer that decides has been taken (or, for an unanswered wait, once the request
        // was read by the device).
        GatedClock clock([&] {
            if (c.kind == K::ResponseStatus)
                return dev->LoginRefusal() != 0 || dev->ConfigRefusal() != 0;
            if (c.kind == K::LoginLength || c.kind == K::ShortResult)
                return !dev->LoginAnswerUnread().isEmpty() || !dev->ConfigAnswerUnread().isEmpty();
            const auto msgs = sim->received();
            return std::any_of(msgs.begin(), msgs.end(), [&](const auto &m) { return m.isCommand(uint8_t(c.code)); });
        });
        platform::Clock::Install(&clock);
        ASSERT_EQ(dev->CreateSocket(0, 0), VX_OK);
        EXPECT_EQ(dev->Connect(address, 5), c.status);
        EXPECT_EQ(dev->LinkFailure().toStdString(), c.failure);
        platform::Clock::Install(nullptr);
        if (c.setup == Setup::BadPart) {
            EXPECT_TRUE(sim->connections().empty()) << "an address that is no address is not tried";
        }
        sim->stop();
    }
    // A connection that succeeds leaves no failure behind.
    StartSim();
    dev->Disconnect();
    uint32_t address[5] = {127, 0, 0, 1, sim->port()};
    ASSERT_EQ(dev->CreateSocket(0, 0), VX_OK);
    EXPECT_EQ(dev->Connect(address, 5), VX_OK);
    EXPECT_TRUE(dev->LinkFailure().isEmpty());
}

TEST(ConnectAddress, KindsGiveHostAndPort)
{
    QString host;
    uint32_t port = 0;
    uint32_t four[5] = {192, 168, 1, 1, 7123};
    ASSERT_EQ(CVXKorvane::ResolveAddress(four, 4, &host, &port), VX_OK);
    EXPECT_EQ(host, "192.168.1.1");
    EXPECT_EQ(port, 7000u);
    ASSERT_EQ(CVXKorvane::ResolveAddress(four, 5, &host, &port), VX_OK);
    EXPECT_EQ(port, 7123u);
    uint32_t text[4] = {};
    const char *name = "korvane.local";
    std::memcpy(text, &name, sizeof name);
    text[sizeof name / sizeof(uint32_t)] = 7001;
    ASSERT_EQ(CVXKorvane::ResolveAddress(text, 1, &host, &port), VX_OK);
    EXPECT_EQ(host, "korvane.local");
    EXPECT_EQ(port, 7000u);
    ASSERT_EQ(CVXKorvane::ResolveAddress(text, 2, &host, &port), VX_OK);
    EXPECT_EQ(port, 7001u);
    EXPECT_EQ(CVXKorvane::ResolveAddress(four, 3, &host, &port), VX_BAD_ARGUMENT);
    EXPECT_EQ(CVXKorvane::ResolveAddress(nullptr, 4, &host, &port), VX_NULL_POINTER);
    four[4] = 70000;
    EXPECT_EQ(CVXKorvane::ResolveAddress(four, 5, &host, &port), VX_BAD_ARGUMENT);
}

// Kinds 1 and 4 take the device's service port, which is 7000 unless a test moved it; the globals reset puts it
// back. Kinds 2 and 5 keep their own port.
TEST(ConnectAddress, KindsOneAndFourFollowTheServicePort)
{
    EXPECT_EQ(kor::DeviceServicePort(), 7000u);
    kor::SetDeviceServicePortForTest(40123);
    QString host;
    uint32_t port = 0;
    uint32_t four[5] = {10, 0, 0, 2, 7123};
    ASSERT_EQ(CVXKorvane::ResolveAddress(four, 4, &host, &port), VX_OK);
    EXPECT_EQ(port, 40123u);
    ASSERT_EQ(CVXKorvane::ResolveAddress(four, 5, &host, &port), VX_OK);
    EXPECT_EQ(port, 7123u);
    uint32_t text[4] = {};
    const char *name = "korvane.local";
    std::memcpy(text, &name, sizeof name);
    text[sizeof name / sizeof(uint32_t)] = 7001;
    ASSERT_EQ(CVXKorvane::ResolveAddress(text, 1, &host, &port), VX_OK);
    EXPECT_EQ(port, 40123u);
    ASSERT_EQ(CVXKorvane::ResolveAddress(text, 2, &host, &port), VX_OK);
    EXPECT_EQ(port, 7001u);
    ResetProgramGlobalsForTest();
    EXPECT_EQ(kor::DeviceServicePort(), 7000u);
    ASSERT_EQ(CVXKorvane::ResolveAddress(four, 4, &host, &port), VX_OK);
    EXPECT_EQ(port, 7000u);
}

TEST_F(LinkTest, ServerResponseOfAnotherCommandDoesNotConfigure)
{
    StartSim();
    ksim::Fault f;
    f.kind = ksim::FaultKind::NoResponse;
    f.code = 0x03;
    sim->inject(f);
    dev->SetResponseTimeouts(2000, 2000);
    // While the configuration request waits (the simulator has read it), the server answers something else with
    // a body that would pass as a configuration result.
    bool answered = false;
    QTimer other;
    QObject::connect(&other, &QTimer::timeout, [&] {
        if (answered || Commands(0x03).empty())
            return;
        answered = true;
        ksim::FrameHeader h;
        h.src = 2;
        h.dst = 3;
        h.type = 2;
        ksim::Bytes result(64 + 80, 0);
        result[48] = 1;
        result[64 + 72] = 2;
        result[64 + 74] = 1;
        sim->sendRaw(ksim::BuildMessage(h, ksim::ResponseBody(0x04, 0, 0, result)));
    });
    other.start(0);
    // Time moves once the login answer (20 bytes) and the other answer have been taken out of the ring.
    GatedClock clock([&] {
        return answered && dev->m_bLoggedIn == 1 && dev->Socket()->Ring() && dev->Socket()->Ring()->ReadIndex() > 20;
    });
    platform::Clock::Install(&clock);
    EXPECT_EQ(ConnectDevice(), VX_TIMEOUT);
    EXPECT_TRUE(answered);
    EXPECT_EQ(dev->m_bConfigured, 0u);
    EXPECT_EQ(G()->m_LoginState.bConfigured, 0);
}

TEST_F(LinkTest, BytesThatFindTheRingFullAreKeptAndTakenLater)
{
    StartSim();
    ASSERT_EQ(ConnectDevice(), VX_OK);
    dev->m_bReady = 0; // nothing is taken out of the ring: it fills up
    ksim::FrameHeader h;
    h.src = 1;
    h.srcCh = 1;
    h.dst = 3;
    h.type = 2;
    ksim::Bytes burst;
    const int n = 3000; // 48 KB
    for (int i = 0; i < n; ++i) {
        const ksim::Bytes m = ksim::BuildMessage(h, ksim::ResponseBody(0x04, 0, uint32_t(i), {}));
        burst.insert(burst.end(), m.begin(), m.end());
    }
    sim->sendRaw(burst);
    ASSERT_TRUE(PumpUntil([&] { return dev->Socket()->m_bRingFull == 1; }));
    EXPECT_GT(dev->Socket()->m_nPending, 0u);
    dev->m_bReady = 1;
    ASSERT_NE(G()->m_FrameStoreList.GetHead(), nullptr);
    EXPECT_EQ(dev->GetMessageCount(0, 0), 0u); // and the waiting bytes are taken now
    EXPECT_TRUE(PumpUntil([&] { return dev->m_nLastResponseStatus == uint32_t(n - 1); }));
    EXPECT_EQ(dev->Socket()->m_bRingFull, 0u);
}

// The device's close of the connection is the link's end: the link shut-down runs at once, with its message,
// without any send of the program; what the device sent before an orderly close is still read.
TEST_F(LinkTest, ConnectionClosedByTheDeviceRunsTheLinkShutDown)
{
    for (bool rst : {false, true}) {
        StartSim();
        dev = std::make_unique<CVXKorvane>();
        ASSERT_EQ(ConnectDevice(), VX_OK);
        MapIdentity();
        ASSERT_EQ(dev->Socket()->m_bConnected, 1u);
        testing_support::Messages().Clear();
        sim->clearReceived();
        // A last answer (to command 0x01, status 55), then the close.
        const uint8_t last[16] = {1, 1, 3, G()->m_LoginState.nClientId, 0, 8, 2, 0, 0x01, 0, 0, 0, 0, 0, 0, 55};
        sim->sendRaw(ksim::Bytes(std::begin(last), std::end(last)));
        ksim::Fault f;
        f.kind = ksim::FaultKind::DropConnection;
        f.when = ksim::DropWhen::OnCode;
        f.code = -1; // every connection, at once
        f.rst = rst;
        sim->inject(f);
        ASSERT_TRUE(PumpUntil([&] { return testing_support::Messages().Count() > 0; }, "the shut-down message"));
        EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63278}) << rst;
        if (!rst) {
            EXPECT_EQ(dev->m_nLastResponseStatus, 55u) << "the bytes before an orderly close are read";
        }
        EXPECT_TRUE(Received().empty()) << "nothing was sent";
        EXPECT_EQ(dev->m_bConnected + dev->m_bLoggedIn + dev->m_bConfigured + dev->m_bReady, 0u) << rst;
        EXPECT_EQ(dev->Socket()->m_bConnected, 0u);
        // Later sends find the link down; a close of our own after that reports nothing more.
        EXPECT_EQ(dev->TransmitMessage(1, 0x100, nullptr, 0, 0), VX_NOT_CONNECTED);
        dev->Socket()->Close();
        dev->Disconnect();
        QCoreApplication::processEvents();
        EXPECT_EQ(testing_support::Messages().Count(), 1) << rst;
        sim->stop();
        sim.reset();
    }
}

// Closing the connection from the program's side (Disconnect, a new socket, the destructor) is no lost link.
TEST_F(LinkTest, ClosesOfTheProgramsOwnAreNotReported)
{
    StartSim();
    testing_support::Messages().Clear();
    ASSERT_EQ(ConnectDevice(), VX_OK);
    ASSERT_EQ(dev->Disconnect(), VX_OK);
    ASSERT_TRUE(PumpUntil([&] { return sim->connections().size() == 1 && !sim->connections()[0].open; },
                          "the device to see the close"));
    ASSERT_EQ(ConnectDevice(), VX_OK);
    // A new socket replaces the one of the last connection, as Monitoring Start does it.
    dev->ClearLinkFlags();
    ASSERT_EQ(ConnectDevice(), VX_OK);
    ASSERT_TRUE(PumpUntil([&] { return sim->connections().size() == 3 && !sim->connections()[1].open; },
                          "the device to see the second close"));
    dev.reset();
    ASSERT_TRUE(PumpUntil([&] { return sim->connections().size() == 3 && !sim->connections()[2].open; },
                          "the device to see the third close"));
    QCoreApplication::processEvents();
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    dev = std::make_unique<CVXKorvane>();
}

// A connection that the device closes while a command waits can bring no answer: the wait ends at once instead
// of running out its time (up to 2,000 s for the configuration request).
TEST_F(LinkTest, WaitEndsWhenTheDeviceClosesTheConnection)
{
    struct Case {
        ksim::DropWhen when;
        uint8_t code;
        uint32_t status;
        uint32_t loggedIn;
    };
    const Case cases[] = {
        {ksim::DropWhen::AfterLoginRequest, 0x50, VX_LOGIN_FAILED, 0},
        {ksim::DropWhen::OnCode, 0x03, VX_TIMEOUT, 1},
    };
    for (const Case &c : cases) {
        StartSim();
        ksim::Fault f;
        f.kind = ksim::FaultKind::DropConnection;
        f.when = c.when;
        f.code = c.code;
        sim->inject(f);
        dev = std::make_unique<CVXKorvane>();
        // Fake time moves only once the login has been answered: a wait that ran out its time would take
        // 2,000,000 passes of the pump.
        GatedClock clock([&] { return dev->m_bLoggedIn == 1; });
        platform::Clock::Install(&clock);
        g_bOffline = 0;
        EXPECT_EQ(ConnectDevice(), c.status) << int(c.code);
        // Far below the configuration wait of 2,000,000 ms; how many passes the close takes to be seen depends
        // on the machine's load, so the bound leaves room for that.
        EXPECT_LT(clock.tickMs(), 100000u) << int(c.code);
        EXPECT_EQ(dev->m_bLoggedIn, c.loggedIn) << int(c.code);
        EXPECT_EQ(dev->m_bConfigured, 0u);
        EXPECT_EQ(dev->m_bCommandWaiting, 0u);
        EXPECT_EQ(g_bOffline, 1u);
        platform::Clock::Install(nullptr);
        sim->stop();
        dev.reset();
    }
}

namespace {
class DownloadResults : public IProgramBlocksResultSink {
public:
    void OnProgramBlockResult(uint32_t success) override { results.push_back(success); }
    std::vector<uint32_t> results;
};
} // namespace

// The end of the link fails a download that still waits for its answer; without one it posts no result and
// leaves the loaded block as it was.
TEST_F(LinkTest, TheLinksEndFailsOnlyADownloadThatWaits)
{
    StartSim();
    ASSERT_EQ(ConnectDevice(), VX_OK);
    DownloadResults sink;
    SetProgramBlocksResultSink(&sink);
    struct Case {
        uint32_t downloading;
        std::vector<uint32_t> posted;
        uint32_t loaded;
    };
    for (const Case &c : {Case{0, {}, 1}, Case{1, {0}, 0}}) {
        sink.results.clear();
        g_bProgramBlockDownloading = c.downloading;
        g_bProgramBlockLoaded = 1;
        dev->OnSocketError();
        QCoreApplication::processEvents();
        EXPECT_EQ(sink.results, c.posted) << c.downloading;
        EXPECT_EQ(g_bProgramBlockLoaded, c.loaded) << c.downloading;
        EXPECT_EQ(g_bProgramBlockDownloading, 0u) << c.downloading;
    }
    SetProgramBlocksResultSink(nullptr);
}
