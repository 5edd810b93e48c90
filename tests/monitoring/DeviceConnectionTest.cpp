// The channel requests after a connection: classification of the device's channel table, the channel maps,
// the card names and the card queries of the first pass, against the simulator.
#include "MonitoringTestSupport.h"

#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "device/KorProtocol.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameState.h"
#include "monitoring/DeviceConnection.h"
#include "monitoring/MonitoringCommands.h"
#include "app/MonitoringFlags.h"

using namespace monitoring_test;

namespace {

class DeviceConnectionTest : public MonitoringTest {
protected:
    void Connect()
    {
        ASSERT_EQ(dev->CreateSocket(0, 0), VX_OK);
        const DeviceAddress &a = COzmGlobalsMgr::GetInstance()->m_DeviceAddress;
        uint32_t address[5] = {a.nIp1, a.nIp2, a.nIp3, a.nIp4, kor::DeviceServicePort()};
        ASSERT_EQ(dev->Connect(address, 4), VX_OK);
        sim->clearReceived();
    }
    std::vector<std::string> Queries() const
    {
        std::vector<std::string> out;
        for (const std::string &op : Operations())
            out.push_back(op);
        return out;
    }
};

TEST_F(DeviceConnectionTest, ClassifiesTheChannelTableAndMapsTheChannels)
{
    StartDevice({{"bus=2 sub=0x21 rate=500 name=DW", 0},
                 {"bus=5 sub=0 rate=0 name=Analog", 0},
                 {"bus=3 sub=3 rate=10.4 name=BDLC", 0},
                 {"bus=2 sub=1 rate=500 name=C82527", 0},
                 {"bus=11 sub=2 rate=19.2 name=LIN", 0},
                 {"bus=7 sub=3 rate=0 name=IO", 0}},
                0);
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_BdlcCardCodes.nSubType1 = 3;
    g->m_BdlcCardCodes.nSubType2 = 5;
    g->m_BdlcCardCodes.nCardCode1 = 0x33;
    g->m_BdlcCardCodes.nCardCode2 = 0x35;
    g_bBtrRequestActive = 1;
    Connect();

    RequestAllChannelBtr();

    const ChannelHwConfig &hw = g->m_ChannelHwConfig;
    EXPECT_EQ(hw.nChannelPresentMask, 0x1Fu); // the bus type 5 entry gets no logical channel
    const uint8_t codes[5] = {0x25, 0x33, 0x21, 0xB2, 0x73};
    const uint8_t maps[5] = {1, 3, 4, 5, 6};
    const char *names[5] = {"Dual Wire CAN", "VN-BDLC", "VX-CAN-82527", "VX-LIN-02", "VX_IO_DIG-PIC"};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(hw.abCardType[k], codes[k]);
        EXPECT_EQ(hw.abChannelMap[k], maps[k]);
        EXPECT_EQ(hw.abDeviceToLogical[maps[k]], k);
        EXPECT_EQ(TheApp().m_astrCardTypeName[k].toStdString(), names[k]);
    }
    // Each text of the header ends at its zero byte, whatever room is left in its field.
    EXPECT_EQ(hw.astrDeviceInfo[0], QStringLiteral("Korvane Simulator"));
    EXPECT_EQ(hw.astrDeviceInfo[1], QStringLiteral("SIM-1.00"));
    EXPECT_EQ(hw.astrDeviceInfo[2], QStringLiteral("KSIM-0001"));
    // Queries only for the CAN entries, by sub type: four for 0x21, two for 1.
    ASSERT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
    const std::vector<std::string> expected = {"IOCTL 11200003 ch1", "IOCTL 11200009 ch1", "IOCTL 11100016 ch1",
                                               "IOCTL 11250010 ch1", "IOCTL 11200003 ch4", "IOCTL 11200009 ch4"};
    EXPECT_EQ(Queries(), expected);
}

TEST_F(DeviceConnectionTest, WithoutBitTimingCollectionOnlyEnabledChannelsAreQueried)
{
    StartDevice({{"bus=2 sub=0x21 rate=500 name=A", 0}, {"bus=2 sub=0x21 rate=500 name=B", 0}}, 0x2);
    g_bBtrRequestActive = 0;
    Connect();
    RequestAllChannelBtr();
    ASSERT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
    for (const std::string &op : Queries())
        EXPECT_NE(op.substr(op.size() - 3), "ch1") << op;
    // Pass 2 still makes the first entry logical channel 1.
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.nChannelPresentMask, 0x3u);
}

TEST_F(DeviceConnectionTest, NotLoggedInOnlyClearsTheMaskAndTheNames)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_ChannelHwConfig.nChannelPresentMask = 0x7;
    g->m_ChannelHwConfig.abCardType[0] = 0x22;
    // Only the names of the configured channel count are cleared.
    TheApp().m_nChannelCount = 3;
    const QString before[5] = {QStringLiteral("VX-CAN-SJA1000"), QStringLiteral("LIN"), QStringLiteral("VN-BDLC"),
                               QStringLiteral("VX-DCX"), QStringLiteral("CAN-FD")};
    for (int n = 0; n < 5; ++n)
        TheApp().m_astrCardTypeName[n] = before[n];
    g->m_LoginState.bConfigured = 0;
    RequestAllChannelBtr();
    EXPECT_EQ(g->m_ChannelHwConfig.nChannelPresentMask, 0u);
    EXPECT_EQ(g->m_ChannelHwConfig.abCardType[0], 0x22);
    for (int n = 0; n < 3; ++n)
        EXPECT_TRUE(TheApp().m_astrCardTypeName[n].isEmpty()) << n;
    EXPECT_EQ(TheApp().m_astrCardTypeName[3], before[3]);
    EXPECT_EQ(TheApp().m_astrCardTypeName[4], before[4]);
}

// Every sub type of the query table gets its own queries, in their order, on its own device channel; the sub types
// of no query get none.
TEST_F(DeviceConnectionTest, EachSubTypeOfTheFourQueryGroupIsAskedAllFourAndTheFdCardAlsoItsMode)
{
    const char *subs[] = {"0x20", "0x21", "0x22", "0x1B", "0x02", "0x11", "0x13", "0x14", "0x15", "0x1A"};
    std::vector<std::string> lines;
    for (const char *sub : subs)
        lines.push_back(std::string("bus=2 sub=") + sub + " rate=500 name=C");
    std::vector<TestChannel> table;
    for (const std::string &line : lines)
        table.push_back({line.c_str(), 0});
    StartDevice(table, 0);
    g_bBtrRequestActive = 1;
    Connect();

    RequestAllChannelBtr();

    ASSERT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
    std::vector<std::string> expected;
    for (int ch = 1; ch <= 10; ++ch)
        for (const char *query : {"11200003", "11200009", "11100016", "11250010"})
            expected.push_back("IOCTL " + std::string(query) + " ch" + std::to_string(ch));
    expected.push_back("IOCTL 11200005 ch10");
    EXPECT_EQ(Queries(), expected);
}

TEST_F(DeviceConnectionTest, TheThreeTwoAndNoQueryGroupsAreAskedTheirOwnQueries)
{
    // Sub types 0x23, 0x1C, 0x10, 0x12: three queries; 1 and 3: two; 5, 6, 7, 0x19, 0x30 and any other: none.
    const char *subs[] = {"0x23", "0x05", "0x1C", "0x01", "0x10", "0x06", "0x12", "0x03",
                          "0x07", "0x19", "0x30", "0x77"};
    std::vector<std::string> lines;
    for (const char *sub : subs)
        lines.push_back(std::string("bus=2 sub=") + sub + " rate=500 name=C");
    std::vector<TestChannel> table;
    for (const std::string &line : lines)
        table.push_back({line.c_str(), 0});
    StartDevice(table, 0);
    g_bBtrRequestActive = 1;
    Connect();

    RequestAllChannelBtr();

    ASSERT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
    std::vector<std::string> expected;
    auto ask = [&expected](int ch, std::initializer_list<const char *> queries) {
        for (const char *query : queries)
            expected.push_back("IOCTL " + std::string(query) + " ch" + std::to_string(ch));
    };
    ask(1, {"11200003", "11200009", "11100016"});
    ask(3, {"11200003", "11200009", "11100016"});
    ask(4, {"11200003", "11200009"});
    ask(5, {"11200003", "11200009", "11100016"});
    ask(7, {"11200003", "11200009", "11100016"});
    ask(8, {"11200003", "11200009"});
    EXPECT_EQ(Queries(), expected);
}

TEST(CardTypeCode, TableOfBusAndSubTypes)
{
    COzmGlobalsMgr::GetInstance()->m_BdlcCardCodes.nSubType1 = 3;
    COzmGlobalsMgr::GetInstance()->m_BdlcCardCodes.nSubType2 = 5;
    struct Case {
        uint8_t bus, sub;
        bool second;
        uint8_t fd;
        uint8_t code;
    };
    const Case cases[] = {
        {2, 0x20, true, 0, 0x25}, {2, 0x1A, false, 1, 0x25}, {2, 0x1A, true, 1, 0x28}, {2, 0x1A, true, 0, 0x25},
        {2, 0x30, true, 0, 0x28}, {2, 0x1B, true, 0, 0x26},  {2, 0x1C, true, 0, 0x27}, {2, 7, true, 0, 0x21},
        {2, 6, true, 0, 0x23},    {2, 0x14, true, 0, 0x22},  {2, 0x15, true, 0, 0x2D}, {2, 0x12, true, 0, 0x2F},
        {2, 0x77, true, 0, 0x20}, {3, 1, true, 0, 0x31},     {3, 2, true, 0, 0x32},    {3, 4, true, 0, 0x34},
        {3, 3, true, 0, 0x33},    {3, 5, true, 0, 0x35},     {3, 6, true, 0, 0x30},    {11, 3, true, 0, 0xB3},
        {11, 9, true, 0, 0xB0},   {7, 3, true, 0, 0x73},     {7, 1, true, 0, 0x70},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.bus) * 1000 + int(c.sub));
        EXPECT_EQ(CardTypeCodeOf(c.bus, c.sub, c.second, c.fd), c.code);
    }
}

} // namespace

namespace {

TEST(ConnectFailureText, EveryStatusHasAText)
{
    struct Case {
        uint32_t status;
        const char *text;
    };
    const Case cases[] = {
        {3, "A Null pointer was encountered"},
        {4, "Parameters entered for initializing the device is incorrect"},
        {29, "Connection to hardware failed. Please check connections."},
        {33, "Connection to hardware failed. Please check connections."},
        {32, "Already initialized"},
        {10, "Connection to hardware failed. Please check connections. (status 10)"},
        {23, "Connection to hardware failed. Please check connections. (status 23)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ConnectFailureText(c.status).toStdString(), c.text);
}

TEST_F(DeviceConnectionTest, RefusedLoginAfterStartUpShowsTheConnectionText)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=A", 0}}, 1);
    ksim::Fault f;
    f.kind = ksim::FaultKind::DropConnection;
    f.when = ksim::DropWhen::AfterLoginRequest;
    sim->inject(f);
    g_bQuietConnect = 0;
    TheApp().m_bQuietConnect = 0;
    COzmGlobalsMgr::GetInstance()->m_DeviceAddress.nPort = kor::DeviceServicePort();
    TheApp().ConnectDevice();
    ASSERT_EQ(testing_support::Messages().Count(), 1);
    // The connection failure text, then where and why.
    EXPECT_EQ(testing_support::Messages().LastText(),
              QStringLiteral("Connection to hardware failed. Please check connections.\nThe device at 127.0.0.1:%1 "
                             "could not be reached: the device closed the connection during the login.")
                  .arg(kor::DeviceServicePort()));
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63295});
}

// The second device kind's entry: the device check never passes with this device, so the connection failure
// text follows (unless the connection is quiet) and no channel is left present or enabled; the device is not
// touched and no Information line is written.
TEST_F(DeviceConnectionTest, SecondDeviceKindEntryLeavesNoChannel)
{
    struct Case {
        uint32_t startUpQuiet;
        uint32_t suppressed;
        int messages;
    };
    for (const Case c : {Case{0, 0, 1}, Case{1, 0, 0}, Case{0, 1, 0}}) {
        StartDevice({{"bus=2 sub=2 rate=500 name=A", 0}}, 1);
        testing_support::Messages().Clear();
        sim->clearReceived();
        COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
        g->m_ChannelHwConfig.nChannelPresentMask = 3;
        g->m_LoginState.bConfigured = 1;
        g->m_LoginState.bChannelTableValid = 1;
        TheApp().m_nChannelMask = 3;
        TheApp().m_bConnectOutsideMonitoring = 0;
        g_bQuietConnect = c.startUpQuiet;
        TheApp().m_bQuietConnect = c.suppressed;
        const size_t linesBefore = InfoLines().size();
        RequestChannelBtr();
        EXPECT_EQ(testing_support::Messages().Count(), c.messages);
        if (c.messages == 1) {
            EXPECT_EQ(testing_support::Messages().LastText(),
                      "Connection to hardware failed. Please check connections.");
        }
        EXPECT_EQ(TheApp().m_nChannelMask, 0u);
        EXPECT_EQ(g->m_ChannelHwConfig.nChannelPresentMask, 0u);
        EXPECT_EQ(g->m_LoginState.bConfigured, 0u);
        EXPECT_EQ(g->m_LoginState.bChannelTableValid, 0u);
        EXPECT_EQ(TheApp().m_bConnectOutsideMonitoring, 1u);
        EXPECT_EQ(InfoLines().size(), linesBefore);
        EXPECT_TRUE(Operations().empty());
        sim->stop();
        sim.reset();
    }
}

TEST(ConfigurationFailureText, EveryStatusHasAText)
{
    struct Case {
        uint32_t status;
        const char *text;
    };
    const Case cases[] = {
        {11, "Device not initialised."},
        {3, "A Null pointer was encountered."},
        {21, "Buffer is full."},
        {2, "Connection to hardware failed. Please check connections. (status 2)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ConfigurationFailureText(c.status).toStdString(), c.text);
}

// After the connection the device's configuration is requested once more; a device that answers it leaves no
// message and the channel requests follow.
TEST_F(DeviceConnectionTest, ConnectionRequestsTheConfigurationBeforeTheChannels)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=A", 0}}, 1);
    g_bQuietConnect = 0;
    TheApp().m_bQuietConnect = 0;
    COzmGlobalsMgr::GetInstance()->m_DeviceAddress.nPort = kor::DeviceServicePort();
    const size_t before = sim->received().size();
    TheApp().ConnectDevice();
    EXPECT_EQ(testing_support::Messages().Count(), 0) << testing_support::Messages().LastText().toStdString();
    // The connection's own request and the one after it.
    ASSERT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
    int configRequests = 0;
    const std::vector<ksim::ReceivedMessage> got = sim->received();
    for (size_t i = before; i < got.size(); ++i)
        if (!got[i].isIoctl && got[i].code == 0x03)
            ++configRequests;
    EXPECT_EQ(configRequests, 2);
    EXPECT_NE(COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.nChannelPresentMask, 0u);
}

// The device connection checks the device as Check Communication does and writes its line, except while
// start-up is quiet; an unreachable device then gives the connection failure text.
TEST_F(DeviceConnectionTest, ConnectionCheckWritesTheCommunicationLine)
{
    struct Case {
        bool reachable;
        uint32_t startUpQuiet;
        uint32_t suppressMessage;
        const char *line; // nullptr: none
        int messages;
    };
    const Case cases[] = {
        {true, 0, 0, "Communication Successful", 0},
        {false, 0, 0, "Communication Failed", 1},
        {false, 1, 0, nullptr, 0},
        {false, 0, 1, "Communication Failed", 0}, // the caller tells of the failure itself
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line ? c.line : "quiet");
        testing_support::Messages().Clear();
        if (c.reachable)
            StartDevice({{"bus=2 sub=2 rate=500 name=A", 0}}, 1);
        else
            UseUnreachableAddress();
        COzmGlobalsMgr::GetInstance()->m_DeviceAddress.nPort = kor::DeviceServicePort();
        g_bQuietConnect = c.startUpQuiet;
        TheApp().m_bQuietConnect = c.suppressMessage;
        TheApp().m_nChannelMask = 1;
        COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.nChannelPresentMask = 1;
        const size_t before = InfoLines().size();
        TheApp().ConnectDevice();
        TheApp().m_bQuietConnect = 0;
        const std::vector<std::string> lines = InfoLines();
        // An unreachable device leaves no channel present and none enabled.
        if (!c.reachable) {
            EXPECT_EQ(TheApp().m_nChannelMask, 0u);
            EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.nChannelPresentMask, 0u);
        }
        if (c.line != nullptr) {
            ASSERT_EQ(lines.size(), before + 1);
            EXPECT_EQ(lines.back(), c.line);
        } else {
            EXPECT_EQ(lines.size(), before);
        }
        EXPECT_EQ(testing_support::Messages().Count(), c.messages);
        if (sim) {
            dev->Disconnect(); // the program leaves first: a device that ends the link would be told
            sim->stop();
            sim.reset();
        }
    }
}

} // namespace

// A connection outside monitoring (configuration load, hardware dialog) keeps the frames of the last run: its
// configuration response does not renew the frame store.
TEST_F(DeviceConnectionTest, ConnectionAfterARunKeepsTheStoredFrames)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=A", 0x22}}, 1);
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_DeviceAddress.nPort = kor::DeviceServicePort();
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u) << testing_support::Messages().LastText().toStdString();
    RunMonitoringStopCommand();
    CFrameStoreNode *node = g->m_FrameStoreList.GetHead();
    ASSERT_NE(node, nullptr);
    node->m_BufferA.SetWriteIndex(5);
    g_bBufferEmpty = 0;
    testing_support::Messages().Clear();

    TheApp().ConnectDevice();
    EXPECT_EQ(testing_support::Messages().Count(), 0) << testing_support::Messages().LastText().toStdString();
    EXPECT_EQ(TheApp().m_bConnectOutsideMonitoring, 1u);
    EXPECT_EQ(g->m_FrameStoreList.GetHead(), node);
    EXPECT_EQ(node->m_BufferA.GetWriteIndex(), 5u);
}

// The device is reached on its service port whatever port is configured; the configured one stays in the address.
TEST_F(DeviceConnectionTest, AnotherConfiguredPortStillConnectsOnTheServicePort)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=A", 0x22}}, 1);
    g_bQuietConnect = 0;
    TheApp().m_bQuietConnect = 0;
    const uint32_t configured = uint32_t(kor::DeviceServicePort()) + 1u;
    COzmGlobalsMgr::GetInstance()->m_DeviceAddress.nPort = configured;
    TheApp().ConnectDevice();
    EXPECT_EQ(testing_support::Messages().Count(), 0) << testing_support::Messages().LastText().toStdString();
    EXPECT_EQ(dev->m_bConfigured, 1u);
    EXPECT_EQ(TheApp().m_DeviceConnectAddress[4], configured);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.nChannelPresentMask, 1u);
}
