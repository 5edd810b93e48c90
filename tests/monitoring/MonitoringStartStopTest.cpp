// Monitoring Start and Stop end to end against the simulator: the device operations in their order per card
// kind, the refusals and their messages, the start guard, the save prompt.
#include "MonitoringTestSupport.h"

#include "MainToolBar.h"
#include "FileMenuKeys.h"
#include "QueuedKeyPress.h"
#include "ScriptedFileChooser.h"
#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "device/KorSock.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagResponseWindow.h"
#include "diagnostics/DiagServiceTable.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "lin/LinFrmInfoFormView.h"
#include "mainframe/MainFrameState.h"
#include "monitor/ui/Connect.h"
#include "monitor/ui/TavorlinView.h"
#include "app/CaptureTimeBase.h"
#include "monitoring/MonitoringCommands.h"
#include "app/BufferSaveFailure.h"
#include "app/MonitoringFlags.h"
#include "monitoring/MonitoringFrameHooks.h"
#include "platform/MessageService.h"
#include "platform/TimerHost.h"
#include "shell/MainFrame.h"
#include "transmit/TftFrameNode.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QThread>
#include <QToolBar>

#include <algorithm>
#include <ctime>
#include <map>
#include <set>

using namespace monitoring_test;
using platform::TimerHost;
using testing_support::Messages;

namespace {

// The operations the monitoring Parts call, by the message each one starts with; the device link's own
// follow-up commands (further card settings, acceptance, the level IOCTL's companion) are left out.
const std::set<std::string> kAnchors = {
    "CMD 02/50",      "CMD 02/03",      "IOCTL 11200002", "IOCTL 11300002", "IOCTL 11400002",
    "IOCTL 11C00002", "IOCTL 11900005", "IOCTL 11100020", "CMD 23/A0",      "IOCTL 11220002",
    "IOCTL 11800009", "CMD 01/06",      "IOCTL 11100017", "CMD 01/04",      "CMD 01/4D",
    "IOCTL 11220001", "CMD 10/70",      "CMD 10/71",      "CMD 10/72",
};

std::vector<std::string> Anchors(const std::vector<std::string> &ops)
{
    std::vector<std::string> out;
    for (const std::string &op : ops) {
        const std::string head = op.substr(0, op.rfind(' '));
        if (kAnchors.count(head) != 0)
            out.push_back(op);
    }
    return out;
}

class StartStopTest : public MonitoringTest {
public:
    void StartDeviceFor(const std::vector<TestChannel> &channels, uint32_t enabledMask)
    {
        StartDevice(channels, enabledMask);
    }
    // The commands of the anchor set, once the simulator has read all the program sent (at least n of them).
    std::vector<std::string> WaitAnchors(size_t n)
    {
        EXPECT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
        const std::vector<std::string> got = Anchors(Operations());
        EXPECT_GE(got.size(), n);
        return got;
    }
    bool HasInfo(const std::string &prefix) const
    {
        for (const std::string &l : InfoLines())
            if (l.rfind(prefix, 0) == 0)
                return true;
        return false;
    }
    int CountInfo(const std::string &text) const
    {
        const std::vector<std::string> lines = InfoLines();
        return int(std::count(lines.begin(), lines.end(), text));
    }
};

// Six card kinds: SJA1000, 82527 single wire (load resistance on), VX-DLC, VX-LIN-02, the IO card and Dual Wire
// CAN at 125 kbit/s.
const std::vector<TestChannel> kSixKinds = {
    {"bus=2 sub=2 rate=500 name=SJA1000", 0x22}, {"bus=2 sub=3 rate=500 name=SW", 0x23},
    {"bus=3 sub=2 rate=10.4 name=DLC", 0x32},    {"bus=11 sub=2 rate=19.2 name=LIN", 0xB2},
    {"bus=7 sub=3 rate=0 name=IO", 0x73},        {"bus=2 sub=0x20 rate=125 name=DW", 0x25},
};

TEST_F(StartStopTest, StartSendsEachCardKindItsSequenceInChannelOrder)
{
    StartDevice(kSixKinds, 0x3F);
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    hw.abLoadResistance[1] = 1;
    hw.adBitRate[5] = 125.0;
    hw.abBtr0_Sja[0] = 0x80;
    hw.abBtr1_Sja[0] = 0x2B;
    // Each channel's two error reporting levels differ, so that the level a card kind takes shows.
    for (int c = 0; c < 12; ++c) {
        hw.abSjaErrRepLev[c] = uint8_t(0x10 + c);
        hw.abCanErrRepLev[c] = uint8_t(0x20 + c);
    }
    g_bDig1Checked = 1;

    RunMonitoringStart();

    const std::vector<std::string> expected = {
        "CMD 02/50 ch0",      "CMD 02/03 ch0",                            // connect
        "IOCTL 11200002 ch1", "CMD 23/A0 ch1",                            // SJA1000
        "IOCTL 11200002 ch2", "CMD 23/A0 ch2",      "IOCTL 11220002 ch2", // 82527 SW
        "IOCTL 11400002 ch3", "CMD 23/A0 ch3",                            // VX-DLC
        "IOCTL 11800009 ch4", "IOCTL 11C00002 ch4", "CMD 23/A0 ch4",      // LIN
        "IOCTL 11900005 ch5", "IOCTL 11900005 ch5", "CMD 23/A0 ch5",      // IO card
        "IOCTL 11100020 ch6", "CMD 23/A0 ch6",                            // Dual Wire
        "CMD 01/06 ch1",                                                  // card start
        "IOCTL 11100017 ch1", "IOCTL 11100017 ch2", "IOCTL 11100017 ch6", // error levels
        "CMD 01/04 ch1",      "CMD 01/04 ch2",      "CMD 01/04 ch3",
        "CMD 01/04 ch4",      "CMD 01/04 ch5",      "CMD 01/04 ch6",
    };
    EXPECT_EQ(WaitAnchors(expected.size()), expected);

    // The parameter bytes (behind the IOCTL code) of two kinds: register values, and the bit rate in bit/s.
    for (const ksim::ReceivedMessage &m : sim->received()) {
        if (m.isIoctl && m.ioctl == 0x11200002 && m.header.dstCh == 1) {
            ASSERT_GE(m.params.size(), 6u);
            EXPECT_EQ(m.params[4], 0x80);
            EXPECT_EQ(m.params[5], 0x2B);
        }
        if (m.isIoctl && m.ioctl == 0x11100020) {
            ASSERT_GE(m.params.size(), 8u);
            EXPECT_EQ(uint32_t(m.params[4]) | uint32_t(m.params[5]) << 8 | uint32_t(m.params[6]) << 16 |
                          uint32_t(m.params[7]) << 24,
                      125000u);
        }
        // The SJA1000 kinds (channels 1 and 6) take their SJA1000 level, the 82527 kind (channel 2) its own.
        if (m.isIoctl && m.ioctl == 0x11100017) {
            ASSERT_GE(m.params.size(), 5u);
            const std::map<uint8_t, uint8_t> levels = {{1, 0x10}, {2, 0x21}, {6, 0x15}};
            ASSERT_EQ(levels.count(m.header.dstCh), 1u) << int(m.header.dstCh);
            EXPECT_EQ(m.params[4], levels.at(m.header.dstCh)) << int(m.header.dstCh);
        }
    }
    EXPECT_EQ(g_bOffline, 0u);
    EXPECT_EQ(g_bMonitoringStarted, 1u);
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    EXPECT_TRUE(HasInfo("Communication Successful"));
    EXPECT_TRUE(HasInfo("Logging In "));
    EXPECT_TRUE(HasInfo("Hardware connected"));
    for (unsigned id : {250u, 337u, 5500u, 6666u})
        EXPECT_TRUE(TimerHost::Main().IsTimerActive(id)) << id;
    EXPECT_EQ(TimerHost::Main().TimerInterval(250), 500);
    // The settling sleep after the bus-load timer went through the clock.
    EXPECT_NE(std::find(clock.m_sleeps.begin(), clock.m_sleeps.end(), 500u), clock.m_sleeps.end());
}

// The other card kinds: 82527, SJA1000 single wire and Single Wire CAN with load resistance, VX-HBCC in node mode,
// VX-DCX, VX-LIN-08, Fault Tolerant CAN (its load resistance setting is not a card of that kind's) and VN-BDLC.
const std::vector<TestChannel> kEightKinds = {
    {"bus=2 sub=1 rate=500 name=82527", 0x21},  {"bus=2 sub=0x13 rate=500 name=SJASW", 0x2D},
    {"bus=2 sub=0x22 rate=33.3 name=SW", 0x26}, {"bus=3 sub=1 rate=41.6 name=HBCC", 0x31},
    {"bus=3 sub=4 rate=10.4 name=DCX", 0x34},   {"bus=11 sub=1 rate=19.2 name=LIN08", 0xB1},
    {"bus=2 sub=0x23 rate=125 name=FT", 0x27},  {"bus=3 sub=3 rate=10.4 name=BDLC", 0x33},
};

TEST_F(StartStopTest, StartAndStopOfTheOtherCardKindsInTheirOrder)
{
    StartDevice(kEightKinds, 0xFF);
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_BdlcCardCodes.nCardCode1 = 0x33;
    g->m_BdlcCardCodes.nCardCode2 = 0x35;
    ChannelHwConfig &hw = g->m_ChannelHwConfig;
    for (int c : {1, 2, 6})
        hw.abLoadResistance[c] = 1;
    hw.abHbccMode[3] = 1;
    hw.abHbccNodeId[3] = 0x10;
    hw.adBitRate[2] = 33.3;
    hw.adBitRate[6] = 125.0;

    RunMonitoringStart();
    const std::vector<std::string> start = {
        "CMD 02/50 ch0",      "CMD 02/03 ch0",                            // connect
        "IOCTL 11200002 ch1", "CMD 23/A0 ch1",                            // 82527
        "IOCTL 11200002 ch2", "CMD 23/A0 ch2",      "IOCTL 11220002 ch2", // SJA1000 SW
        "IOCTL 11100020 ch3", "CMD 23/A0 ch3",      "IOCTL 11220002 ch3", // Single Wire
        "IOCTL 11300002 ch4", "CMD 23/A0 ch4",                            // VX-HBCC
        "IOCTL 11400002 ch5", "CMD 23/A0 ch5",                            // VX-DCX
        "IOCTL 11800009 ch6", "IOCTL 11C00002 ch6", "CMD 23/A0 ch6",      // VX-LIN-08
        "IOCTL 11100020 ch7", "CMD 23/A0 ch7",                            // Fault Tolerant
        "IOCTL 11400002 ch8", "CMD 23/A0 ch8",                            // VN-BDLC
        "CMD 01/06 ch1",                                                  // card start
        "IOCTL 11100017 ch1", "IOCTL 11100017 ch2", "IOCTL 11100017 ch3", // error levels
        "CMD 01/04 ch1",      "CMD 01/04 ch2",      "CMD 01/04 ch3",      "CMD 01/04 ch4",
        "CMD 01/04 ch5",      "CMD 01/04 ch6",      "CMD 01/04 ch7",      "CMD 01/04 ch8",
    };
    EXPECT_EQ(WaitAnchors(start.size()), start);
    // The VX-LIN-08 takes the short form of the LIN command: the code and its two register values.
    for (const ksim::ReceivedMessage &m : sim->received())
        if (m.isIoctl && m.ioctl == 0x11C00002) {
            EXPECT_EQ(m.params.size(), 6u);
        }
    ASSERT_EQ(g_bOffline, 0u);
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();

    sim->clearReceived();
    RunMonitoringStopCommand();
    const std::vector<std::string> stop = {
        "CMD 01/4D ch1",      "CMD 01/4D ch2",      "CMD 01/4D ch3",      "CMD 01/4D ch4",
        "CMD 01/4D ch5",      "CMD 01/4D ch6",      "CMD 01/4D ch7",      "CMD 01/4D ch8",
        "IOCTL 11220001 ch1", "IOCTL 11100017 ch1", "IOCTL 11220001 ch2", "IOCTL 11100017 ch2",
        "IOCTL 11220001 ch3", "IOCTL 11100017 ch3", "IOCTL 11220001 ch7", "IOCTL 11100017 ch7",
    };
    EXPECT_EQ(WaitAnchors(stop.size()), stop);
}

TEST_F(StartStopTest, StopQuietsSelectedChannelsCanCardsAndEveryIoCard)
{
    // The IO card on channel 5 is not selected: it is not initialised, but the stop still clears it.
    StartDevice(kSixKinds, 0x3F & ~0x10u);
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    WaitAnchors(22);
    sim->clearReceived();
    Messages().Clear();

    RunMonitoringStopCommand();

    const std::vector<std::string> expected = {
        "CMD 01/4D ch1",      "CMD 01/4D ch2",      "CMD 01/4D ch3",      "CMD 01/4D ch4",
        "CMD 01/4D ch6",      "IOCTL 11220001 ch1", "IOCTL 11100017 ch1", "IOCTL 11220001 ch2",
        "IOCTL 11100017 ch2", "IOCTL 11220001 ch6", "IOCTL 11100017 ch6", "IOCTL 11900005 ch5",
    };
    EXPECT_EQ(WaitAnchors(expected.size()), expected);
    // The level IOCTL of the stop carries 0 (no card events).
    for (const ksim::ReceivedMessage &m : sim->received())
        if (m.isIoctl && m.ioctl == 0x11100017) {
            ASSERT_GE(m.params.size(), 5u);
            EXPECT_EQ(m.params[4], 0);
        }
    EXPECT_EQ(g_bOffline, 1u);
    EXPECT_EQ(g_bMonitoringStarted, 0u);
    EXPECT_EQ(g_bMonitoringStopped, 1u);
    EXPECT_EQ(g_bBufferReadyOffline, 1u);
    EXPECT_FALSE(TimerHost::Main().IsTimerActive(337));
    EXPECT_TRUE(HasInfo("Logged Out "));
    EXPECT_EQ(Messages().Count(), 0);
}

// The time of a Logging In or Logged Out line, read by the C library in its own locale: "%H: %M: %S  %A %B %d %Y".
static time_t ParsedLogTime(const QString &text)
{
    std::tm tm{};
    const std::string s = text.toStdString();
    const char *end = strptime(s.c_str(), "%H: %M: %S  %A %B %d %Y", &tm);
    if (end == nullptr || *end != '\0')
        return time_t(-1);
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

TEST_F(StartStopTest, StopClearsTheIoCardOnItsDeviceChannelAndTheLogLinesTellTheTimeInFull)
{
    // Device channel 1 holds the IO card, device channel 2 the CAN card; the logical channels are the other way
    // round.
    StartDevice({{"bus=7 sub=3 rate=0 name=IO", 0x73}, {"bus=2 sub=2 rate=500 name=A", 0x22}}, 0x1);
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    hw.abCardType[0] = 0x22;
    hw.abChannelMap[0] = 2;
    hw.abCardType[1] = 0x73;
    hw.abChannelMap[1] = 1;
    hw.abDeviceToLogical[1] = 1;
    hw.abDeviceToLogical[2] = 0;
    const time_t before = std::time(nullptr);
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    EXPECT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
    sim->clearReceived();
    Messages().Clear();

    RunMonitoringStopCommand();
    const time_t after = std::time(nullptr);

    const std::vector<std::string> expected = {
        "CMD 01/4D ch2", "IOCTL 11220001 ch2", "IOCTL 11100017 ch2", "IOCTL 11900005 ch1"};
    EXPECT_EQ(WaitAnchors(expected.size()), expected);
    EXPECT_EQ(g_bOffline, 1u);
    for (const QString &t : {g_strStartTime, g_strStopTime}) {
        const time_t at = ParsedLogTime(t);
        EXPECT_GE(at, before - 1) << t.toStdString();
        EXPECT_LE(at, after + 1) << t.toStdString();
    }
    EXPECT_LE(ParsedLogTime(g_strStartTime), ParsedLogTime(g_strStopTime));
    EXPECT_EQ(CountInfo("Logging In " + g_strStartTime.toStdString()), 1);
    EXPECT_EQ(CountInfo("Logged Out " + g_strStopTime.toStdString()), 1);
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(StartStopTest, NoEnabledChannelRefusesBeforeTheGuard)
{
    StartDevice(kSixKinds, 0);
    // The device was reached (its channel table is known) and none of its channels is enabled.
    COzmGlobalsMgr::GetInstance()->m_LoginState.bChannelTableValid = 1;
    RunMonitoringStart();
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63159});
    EXPECT_EQ(g_bOffline, 1u);
    EXPECT_EQ(g_bMonitoringStartBusy, 0u);
    EXPECT_TRUE(TimerHost::Main().ActiveTimers().isEmpty());
    EXPECT_TRUE(Operations().empty());
}

TEST_F(StartStopTest, UnreachableDeviceFailsOnceAndTheGuardHoldsOffTheNextStart)
{
    StartDevice(kSixKinds, 0x1);
    sim->stop(); // nothing listens at the address any more: the connection is refused
    RunMonitoringStart();
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63295});
    EXPECT_EQ(CountInfo("Communication Failed"), 1);
    EXPECT_EQ(g_bStartConnectFailed, 1u);
    EXPECT_EQ(g_bOffline, 1u);
    EXPECT_EQ(g_bMonitoringStartBusy, 1u);
    EXPECT_TRUE(TimerHost::Main().IsTimerActive(250));

    // Within the 500 ms: phase A runs again, then the start ends without a word.
    RunMonitoringStart();
    EXPECT_EQ(Messages().Count(), 1);
    EXPECT_EQ(CountInfo("Communication Failed"), 1);

    TimerHost::Main().Fire(250);
    EXPECT_EQ(g_bMonitoringStartBusy, 0u);
    EXPECT_FALSE(TimerHost::Main().IsTimerActive(250));
    RunMonitoringStart();
    EXPECT_EQ(Messages().Count(), 2);
    EXPECT_EQ(CountInfo("Communication Failed"), 2);
}

// An address typed in this run that is no address (a part above 255) is refused by the connect as bad
// parameters: the last line says so, after the login line, no box, and the start ends offline.
TEST_F(StartStopTest, AConnectRefusingTheTypedAddressTellsItsParametersWithoutABox)
{
    StartDevice(kSixKinds, 0x1);
    g_bSettingsChanged = 1;
    const uint32_t typed[4] = {127, 0, 0, 300};
    std::copy(typed, typed + 4, g_anDeviceAddress);
    RunMonitoringStart();
    g_bSettingsChanged = 0;
    const std::vector<std::string> lines = InfoLines();
    const auto login = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string &l) { return l.rfind("Logging In ", 0) == 0; });
    ASSERT_NE(login, lines.end());
    EXPECT_EQ(lines.back(), "Parameters entered for initializing the device is incorrect.");
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    EXPECT_EQ(g_bOffline, 1u);
    EXPECT_TRUE(TimerHost::Main().IsTimerActive(250));
}

TEST_F(StartStopTest, AppendFillOnceRefusesAFullBuffer)
{
    struct Case {
        uint32_t kept;
        uint32_t wraps;
        bool refused;
    };
    const Case cases[] = {{100, 0, true}, {99, 0, false}, {10, 1, true}, {0, 0, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kept);
        Messages().Clear();
        UseUnreachableAddress();
        TheApp().m_nChannelMask = 1;
        TheApp().m_bBufferFillClear = 0;
        g_bFillOnce = 1;
        COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity = 100;
        g_nStoreStopIndex = c.kept;
        g_nBufferWraps = c.wraps;
        g_bMonitoringStartBusy = 0;
        RunMonitoringStart();
        if (c.refused) {
            EXPECT_EQ(Messages().Ids(), QList<unsigned>{63293});
            EXPECT_EQ(g_bMonitoringStartBusy, 0u);
        } else {
            // Accepted: the start goes on to the connection, which fails here.
            EXPECT_EQ(Messages().Ids(), QList<unsigned>{63295});
        }
        EXPECT_EQ(g_bOffline, 1u);
    }
}

// A Clear start forgets where the last run stopped and its line numbers: an Append start after it writes from the
// beginning of the store.
TEST_F(StartStopTest, AClearStartForgetsTheLastStopPositionSoTheNextAppendWritesFromTheStart)
{
    UseUnreachableAddress();
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_FrameBufferSettings.nCapacity = 100;
    auto *node = new CFrameStoreNode;
    g->m_FrameStoreList.SetHead(node);
    TheApp().m_nChannelMask = 1;
    g_bFillOnce = 1;
    TheApp().m_bBufferFillClear = 1;
    g_nStoreStopIndex = 40;
    g_nLineNumberOffset = 9;
    RunMonitoringStart();
    EXPECT_EQ(g_nStoreStopIndex, 0u);
    EXPECT_EQ(g_nLineNumberOffset, 0u);
    TheApp().m_bBufferFillClear = 0;
    node->m_BufferA.SetWriteIndex(33);
    node->m_BufferA.SetReadIndex(27);
    g_bMonitoringStartBusy = 0;
    RunMonitoringStart();
    EXPECT_EQ(g_nKeptRecordCount, 0u);
    EXPECT_EQ(node->m_BufferA.GetWriteIndex(), 0u);
    EXPECT_EQ(node->m_BufferA.GetReadIndex(), 0u);
}

TEST_F(StartStopTest, AppendKeepsTheStoredRecordsAndAppendsBehindThem)
{
    UseUnreachableAddress();
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_FrameBufferSettings.nCapacity = 100;
    auto *node = new CFrameStoreNode;
    g->m_FrameStoreList.SetHead(node);
    TheApp().m_nChannelMask = 1;
    TheApp().m_bBufferFillClear = 0;
    g_bFillOnce = 1;
    g_nStoreStopIndex = 40;
    RunMonitoringStart();
    EXPECT_EQ(g_nKeptRecordCount, 40u);
    EXPECT_EQ(node->m_BufferA.GetWriteIndex(), 40u);
    EXPECT_EQ(node->m_BufferA.GetReadIndex(), 40u);

    // After a wrap in Continuous storage: writing starts at 0 and the whole capacity is kept.
    g_bFillOnce = 0;
    g_bContinuous = 1;
    g->m_FrameBufferSettings.bBufferWrapped = 1;
    g_bMonitoringStartBusy = 0;
    RunMonitoringStart();
    EXPECT_EQ(g_nKeptRecordCount, 100u);
    EXPECT_EQ(node->m_BufferA.GetWriteIndex(), 0u);
    EXPECT_EQ(node->m_BufferA.GetReadIndex(), 100u);

    // After the offline view saved the buffer before opening a file: a fresh buffer, whatever was kept.
    g->m_bRestartStoreAtStart = 1;
    g_nStoreStopIndex = 40;
    g_nLineNumberOffset = 9;
    g_bMonitoringStartBusy = 0;
    RunMonitoringStart();
    EXPECT_EQ(g->m_bRestartStoreAtStart, 0u);
    EXPECT_EQ(g_nKeptRecordCount, 0u);
    EXPECT_EQ(g_nStoreStopIndex, 0u);
    EXPECT_EQ(g_nLineNumberOffset, 0u);
    EXPECT_EQ(node->m_BufferA.GetWriteIndex(), 0u);
    EXPECT_EQ(node->m_BufferA.GetReadIndex(), 0u);
    EXPECT_EQ(g->m_FrameBufferSettings.bBufferWrapped, 0u);
}

// The wrap mark of the last run: a Clear start's buffer begins unwrapped, an Append start keeps the mark of the
// frames it appends to.
TEST_F(StartStopTest, TheWrapMarkOfTheLastRunIsKeptOnlyByAnAppendStart)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=CAN1", 0x22}}, 0x1);
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_FrameBufferSettings.nCapacity = 100;
    RunMonitoringStart(); // makes the frame store node
    RunMonitoringStopCommand();
    TimerHost::Main().Fire(250);
    g_bFillOnce = 0; // Continuous storage appends to a wrapped buffer
    g_bContinuous = 1;
    for (const uint32_t clear : {1u, 0u}) {
        TheApp().m_bBufferFillClear = clear;
        g->m_FrameBufferSettings.bBufferWrapped = 1;
        RunMonitoringStart();
        ASSERT_EQ(g_bOffline, 0u) << Messages().LastText().toStdString();
        EXPECT_EQ(g->m_FrameBufferSettings.bBufferWrapped, clear == 1 ? 0u : 1u) << clear;
        RunMonitoringStopCommand();
        TimerHost::Main().Fire(250);
    }
    TheApp().m_bBufferFillClear = 1;
}

TEST_F(StartStopTest, AFreshAppendBufferIsNotMarkedWrappedWhenTheStartGoesOnline)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=CAN1", 0x22}}, 0x1);
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_FrameBufferSettings.nCapacity = 100;
    RunMonitoringStart(); // makes the frame store node
    RunMonitoringStopCommand();
    TimerHost::Main().Fire(250);
    TheApp().m_bBufferFillClear = 0;
    g->m_FrameBufferSettings.bBufferWrapped = 1;
    g->m_bRestartStoreAtStart = 1;
    // State of the last run that the start resets.
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    diag->m_nDpidRowIndex = 4;
    diag->m_nDpidRowCount = 5;
    diag->m_bHotKeyUsdtRegSent = 1;
    diag->m_bUsdtRegWith7DF = 1;
    diag->m_nFunctionalIdCount = 20;
    diag->m_anFunctionalIds[19] = 0x7DF; // beyond the first sixteen
    g->m_bJ1850WatchArmed = 1;
    g->m_nJ1850WatchChannel = 3;
    g->m_afBusLoad[1] = 37.5f; // the first channel's average load, read by the statistics graph and log
    TheApp().m_bResetBusStatistics = 0;
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u) << Messages().LastText().toStdString();
    EXPECT_EQ(g->m_FrameBufferSettings.bBufferWrapped, 0u);
    EXPECT_EQ(diag->m_nDpidRowIndex, -1);
    EXPECT_EQ(diag->m_nDpidRowCount, 0u);
    EXPECT_EQ(diag->m_bHotKeyUsdtRegSent, 0u);
    EXPECT_EQ(diag->m_bUsdtRegWith7DF, 0u);
    EXPECT_EQ(diag->m_bFunctionalIdsHave7DF, 1u);
    EXPECT_EQ(g->m_bJ1850WatchArmed, 0u);
    EXPECT_EQ(g->m_nJ1850WatchChannel, 0u);
    EXPECT_EQ(g->m_afBusLoad[1], 0.0f);
    // The first bus-load reports of the run become the statistics' zero points.
    EXPECT_EQ(TheApp().m_bResetBusStatistics, 1u);
    diag->m_nFunctionalIdCount = 0;
    diag->m_anFunctionalIds[19] = 0;
}

TEST_F(StartStopTest, SavePromptSavesOnYesClearsOnBothAndTheStartGoesOn)
{
    struct Case {
        int answer;
        int saves;
    };
    for (const Case c : {Case{platform::AnswerYes, 1}, Case{platform::AnswerNo, 0}}) {
        Messages().Clear();
        UseUnreachableAddress();
        int saves = 0;
        int clears = 0;
        // A save that works marks the capture saved.
        TheMonitoringFrameHooks().saveBuffer = [&] {
            ++saves;
            g_bBufferUnsaved = 0;
        };
        TheMonitoringFrameHooks().clearBuffer = [&] { ++clears; };
        TheApp().m_nChannelMask = 1;
        COzmGlobalsMgr::GetInstance()->m_bPromptSaveBuffer = 1;
        g_bBufferUnsaved = 1;
        g_bMonitoringStartBusy = 0;
        Messages().QueueAnswer(c.answer);
        RunMonitoringStart();
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(clears, 1);
        // The question, then the start went on to the connection.
        EXPECT_EQ(Messages().Ids(), (QList<unsigned>{63294, 63295}));
        EXPECT_EQ(Messages().Requests().first().flags & platform::MsgButtonMask, unsigned(platform::MsgYesNo));
    }
    // Prompt off: the unsaved mark is dropped and nothing is asked.
    Messages().Clear();
    COzmGlobalsMgr::GetInstance()->m_bPromptSaveBuffer = 0;
    g_bBufferUnsaved = 1;
    g_bMonitoringStartBusy = 0;
    RunMonitoringStart();
    EXPECT_EQ(g_bBufferUnsaved, 0u);
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63295});
}

TEST_F(StartStopTest, ACaptureWhoseSaveFailedIsClearedOnlyOnTheUsersAnswer)
{
    constexpr unsigned kAsked = 63294;     // "Buffer is not saved. Do you want to save it?"
    constexpr unsigned kConnecting = 63295; // the start went on to the connection
    struct Case {
        const char *what;
        uint32_t prompt;
        uint32_t clearMode;
        uint32_t saveFailedBefore;
        QList<int> answers;
        bool saveWorks;
        int saves;
        int clears;
        QList<unsigned> ids;
    } cases[] = {
        {"prompt on, Yes, the save fails: kept, the start stops", 1, 1, 0, {platform::AnswerYes}, false, 1, 0, {kAsked}},
        {"prompt on, Yes, the save works: cleared", 1, 1, 0, {platform::AnswerYes}, true, 1, 1, {kAsked, kConnecting}},
        {"prompt off, Clear, failed before, Yes, the save works", 0, 1, 1, {platform::AnswerYes}, true, 1, 1,
         {kAsked, kConnecting}},
        {"prompt off, Clear, failed before, Yes, fails again: kept", 0, 1, 1, {platform::AnswerYes}, false, 1, 0,
         {kAsked}},
        {"prompt off, Clear, failed before, No: the user lets it go", 0, 1, 1, {platform::AnswerNo}, true, 0, 1,
         {kAsked, kConnecting}},
        {"prompt off, Clear, never failed: not asked", 0, 1, 0, {}, true, 0, 0, {kConnecting}},
        {"prompt off, Append, failed before: kept without a question", 0, 0, 1, {}, true, 0, 0, {kConnecting}},
    };
    for (const Case &c : cases) {
        Messages().Clear();
        UseUnreachableAddress();
        int saves = 0;
        int clears = 0;
        TheMonitoringFrameHooks().saveBuffer = [&] {
            ++saves;
            if (c.saveWorks) {
                g_bBufferUnsaved = 0;
                g_bBufferSaveFailed = 0;
            } else {
                g_bBufferSaveFailed = 1;
            }
        };
        TheMonitoringFrameHooks().clearBuffer = [&] {
            ++clears;
            g_bBufferUnsaved = 0;
        };
        TheApp().m_nChannelMask = 1;
        TheApp().m_bBufferFillClear = c.clearMode;
        COzmGlobalsMgr::GetInstance()->m_bPromptSaveBuffer = c.prompt;
        g_bBufferUnsaved = 1;
        g_bBufferSaveFailed = c.saveFailedBefore;
        g_bMonitoringStartBusy = 0;
        for (int a : c.answers)
            Messages().QueueAnswer(a);
        RunMonitoringStart();
        EXPECT_EQ(saves, c.saves) << c.what;
        EXPECT_EQ(clears, c.clears) << c.what;
        EXPECT_EQ(Messages().Ids(), c.ids) << c.what;
        // Kept means still unsaved: the next start (or Clear, or close) asks again.
        if (c.clears == 0 && c.saves > 0) {
            EXPECT_EQ(g_bBufferUnsaved, 1u) << c.what;
        }
    }
    g_bBufferSaveFailed = 0;
    TheApp().m_bBufferFillClear = 1;
    COzmGlobalsMgr::GetInstance()->m_bPromptSaveBuffer = 0;
}

TEST_F(StartStopTest, FailedChannelIsNamedAndTheOthersGoOnline)
{
    // Channel 1 claims a CAN card on a J1850 descriptor: the device link refuses its initialisation.
    StartDevice({{"bus=3 sub=2 rate=10.4 name=J1850", 0x22},
                 {"bus=2 sub=2 rate=500 name=SJA", 0x22},
                 {"bus=3 sub=2 rate=10.4 name=DLC", 0x22}},
                0x7);
    // The connect window closes at the first failed channel, before the next one is initialised.
    int closes = 0;
    bool secondInitialisedBeforeClose = false;
    TheMonitoringFrameHooks().showConnectWindow = [&](const QString &text) {
        if (!text.isEmpty())
            return;
        ++closes;
        for (const std::string &op : Operations())
            secondInitialisedBeforeClose = secondInitialisedBeforeClose || op == "IOCTL 11200002 ch2";
    };
    RunMonitoringStart();
    TheMonitoringFrameHooks().showConnectWindow = nullptr;
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(secondInitialisedBeforeClose);
    EXPECT_EQ(Messages().Texts(), QStringList{"CH#A,CH#C Channel is not found or Module may be faulty"});
    EXPECT_EQ(g_bOffline, 0u);
    // The last channel failed too: no "Hardware connected", yet the timers run.
    EXPECT_FALSE(HasInfo("Hardware connected"));
    EXPECT_TRUE(TimerHost::Main().IsTimerActive(337));
    // Only the channel that initialised gets the bus-load start.
    const std::vector<std::string> ops = WaitAnchors(7);
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "CMD 23/A0 ch2"), 1);
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "CMD 23/A0 ch1"), 0);
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "CMD 23/A0 ch3"), 0);
}

// One failed channel is named with the fault text too; the last channel initialised, so the run is connected.
TEST_F(StartStopTest, OneFailedChannelIsNamedWithTheFaultText)
{
    StartDevice({{"bus=3 sub=2 rate=10.4 name=J1850", 0x22}, {"bus=2 sub=2 rate=500 name=SJA", 0x22}}, 0x3);
    RunMonitoringStart();
    EXPECT_EQ(Messages().Texts(), QStringList{"CH#A Channel is not found or Module may be faulty"});
    EXPECT_EQ(g_bOffline, 0u);
    EXPECT_TRUE(HasInfo("Hardware connected"));
}

// An IO card with neither digital input in use is passed over: no initialisation, no failure, no bus-load start.
TEST_F(StartStopTest, IoCardWithoutDigitalInputsIsNotInitialised)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=A", 0x22}, {"bus=7 sub=3 rate=0 name=IO", 0x73}}, 0x3);
    g_bDig1Checked = 0;
    g_bDig2Checked = 0;
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    const std::vector<std::string> ops = WaitAnchors(2);
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "IOCTL 11900005 ch2"), 0);
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "CMD 23/A0 ch2"), 0);
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "CMD 23/A0 ch1"), 1);
    EXPECT_TRUE(HasInfo("Hardware connected"));
    EXPECT_EQ(Messages().Count(), 0);
}

// A failed channel's text so far becomes an Information line only for some channels and protocol kinds: the
// 82527 kind on channel 2 but not on channels 1 and 3; the J1850 VPWM kind on channel 4.
TEST_F(StartStopTest, FailuresOfSomeChannelsAndKindsAlsoWriteTheTextSoFar)
{
    // Each card code is claimed on a descriptor of another bus: the device link refuses every initialisation.
    StartDevice({{"bus=3 sub=2 rate=10.4 name=A", 0x21},
                 {"bus=3 sub=2 rate=10.4 name=B", 0x21},
                 {"bus=3 sub=2 rate=10.4 name=C", 0x21},
                 {"bus=2 sub=2 rate=500 name=D", 0x32}},
                0xF);
    RunMonitoringStart();
    std::vector<std::string> failureLines;
    for (const std::string &l : InfoLines())
        if (l.rfind("CH#", 0) == 0)
            failureLines.push_back(l);
    EXPECT_EQ(failureLines, (std::vector<std::string>{"CH#A,CH#B", "CH#A,CH#B,CH#C,CH#D"}));
    EXPECT_EQ(Messages().Texts(), QStringList{"CH#A,CH#B,CH#C,CH#D Channel is not found or Module may be faulty"});
}

TEST_F(StartStopTest, UnknownCardStopsTheChannelLoop)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=A", 0x22},
                 {"bus=2 sub=2 rate=500 name=B", 0x2E},
                 {"bus=2 sub=2 rate=500 name=C", 0x22}},
                0x7);
    RunMonitoringStart();
    EXPECT_EQ(Messages().Texts(), (QStringList{"Hardware Access Denied.", "Hardware Access Denied."}));
    EXPECT_TRUE(HasInfo("Hardware Access Denied."));
    const std::vector<std::string> ops = WaitAnchors(6);
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "IOCTL 11200002 ch1"), 1);
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "IOCTL 11200002 ch2"), 0);
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "IOCTL 11200002 ch3"), 0);
    EXPECT_EQ(g_bOffline, 0u);
}

TEST_F(StartStopTest, StopEndsAllActiveSchedulersOnlyWhereTheyWereStarted)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=A", 0x22}, {"bus=2 sub=2 rate=500 name=B", 0x22}}, 0x3);
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    // Another feature's scheduler on channel 2, and an "All Active" row whose start made a scheduler on
    // channel 1 only; channel 2's slot of its record still holds the other scheduler's identifier.
    uint32_t other = 0;
    uint32_t own = 0;
    ASSERT_EQ(dev->NewPeriodicScheduler(2, -1, 100, 0, &other), VX_OK);
    ASSERT_EQ(dev->NewPeriodicScheduler(1, -1, 100, 0, &own), VX_OK);
    TransmitState &tx = COzmGlobalsMgr::GetInstance()->m_TransmitState;
    auto *row = new TftFrameNode;
    row->nChannel = 0;
    row->strType = QStringLiteral("Periodic");
    row->bSchedulerActive = 1;
    row->pNext = new TftFrameNode; // the spare last node
    tx.pTftHead = row;
    auto *rec = new AllActivePeriodicRecord;
    rec->nRowSerial = row->nSerial;
    rec->aSchedulerId[0] = own;
    rec->abStarted[0] = 1;
    rec->aSchedulerId[1] = other;
    g_pAllActivePeriodicHead = g_pAllActivePeriodicTail = rec;

    RunMonitoringStopCommand();

    EXPECT_EQ(CountInfo("End : Periodic Transmission"), 1);
    EXPECT_EQ(row->bSchedulerActive, 0);
    EXPECT_EQ(row->nChannel, 0);
    EXPECT_EQ(g_pAllActivePeriodicHead, nullptr);
    tx.pTftHead = nullptr;
    FreeTftFrameList(row);
}

// Two "All Active" rows, the second started first: each row's stop takes its own record. A running row without a
// record (nothing known of its schedulers) ends none and is stopped all the same.
TEST_F(StartStopTest, StopEndsEachAllActiveRowsOwnSchedulers)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=A", 0x22}, {"bus=2 sub=2 rate=500 name=B", 0x22}}, 0x3);
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    uint32_t ofL1 = 0, ofL2 = 0;
    ASSERT_EQ(dev->NewPeriodicScheduler(1, -1, 100, 0, &ofL1), VX_OK);
    ASSERT_EQ(dev->NewPeriodicScheduler(2, -1, 100, 0, &ofL2), VX_OK);
    TransmitState &tx = COzmGlobalsMgr::GetInstance()->m_TransmitState;
    auto *k = new TftFrameNode;
    auto *l = new TftFrameNode;
    for (TftFrameNode *row : {k, l}) {
        row->nChannel = 0;
        row->strType = QStringLiteral("Periodic");
        row->bSchedulerActive = 1;
    }
    k->pNext = l;
    l->pNext = new TftFrameNode;
    tx.pTftHead = k;
    auto *rec = new AllActivePeriodicRecord;
    rec->nRowSerial = l->nSerial;
    rec->aSchedulerId[0] = ofL1;
    rec->aSchedulerId[1] = ofL2;
    rec->abStarted[0] = rec->abStarted[1] = 1;
    AppendAllActiveRecord(rec);

    RunMonitoringStopCommand();

    EXPECT_EQ(CountInfo("End : Periodic Transmission"), 2);
    EXPECT_EQ(k->bSchedulerActive, 0);
    EXPECT_EQ(l->bSchedulerActive, 0);
    EXPECT_EQ(g_pAllActivePeriodicHead, nullptr);
    EXPECT_EQ(g_pAllActivePeriodicTail, nullptr);
    tx.pTftHead = nullptr;
    FreeTftFrameList(k);
}

TEST_F(StartStopTest, StartRebuildsAndStopFreesTheRemoteResponseCopies)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=A", 0x22}}, 0x1);
    TransmitState &tx = COzmGlobalsMgr::GetInstance()->m_TransmitState;
    auto *a = new TftFrameNode;
    a->nFlags = 0x40;
    a->strFrameId = QStringLiteral("123");
    auto *b = new TftFrameNode;
    b->nFlags = 0x40 | 0x8000;
    auto *c = new TftFrameNode;
    c->nFlags = 0;
    a->pNext = b;
    b->pNext = c;
    c->pNext = new TftFrameNode;
    tx.pTftHead = a;
    RunMonitoringStart();
    ASSERT_NE(tx.pStartCopyHead, nullptr);
    EXPECT_EQ(tx.pStartCopyHead->strFrameId, QStringLiteral("123"));
    EXPECT_EQ(tx.pStartCopyHead->pNext, nullptr);
    EXPECT_NE(tx.pStartCopyHead, a);
    RunMonitoringStopCommand();
    EXPECT_EQ(tx.pStartCopyHead, nullptr);
    tx.pTftHead = nullptr;
    FreeTftFrameList(a);
}

TEST_F(StartStopTest, StartEmptiesTheDiagnosticRequestsAndClosesTheOfflineViewStopRestoresTheDiagChannel)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=A", 0x22}}, 0x1);
    CreateDiagServiceObjects();
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    ASSERT_NE(diag->m_pRequestList, nullptr);
    diag->m_pRequestList->AddRequest(0x22, 0);
    ASSERT_NE(diag->m_pRequestList->GetCurrent(), nullptr);
    diag->m_nDpidRowIndex = 3;
    diag->m_nDpidGroupCount = 2;
    auto *offline = new CTavorlinView;
    offline->show();
    ASSERT_EQ(CViewMgr::GetInstance()->m_bOfflineViewOpen, 1u);

    RunMonitoringStart();
    EXPECT_EQ(g_bMonitoringStarted, 1u);
    EXPECT_EQ(diag->m_pRequestList->GetCurrent(), nullptr);
    EXPECT_EQ(diag->m_nDpidRowIndex, -1);
    EXPECT_EQ(diag->m_nDpidGroupCount, 0u);
    EXPECT_EQ(CViewMgr::GetInstance()->m_bOfflineViewOpen, 0u);
    EXPECT_EQ(CViewMgr::GetInstance()->m_pOfflineView, nullptr);

    diag->m_nActiveDiagChannel = 5;
    diag->m_nDiagChannel = 1;
    RunMonitoringStopCommand();
    EXPECT_EQ(diag->m_nDiagChannel, 5u);
    delete offline;
}

} // namespace

TEST_F(StartStopTest, ARunWhoseLinkFailedIsStoppedByItsFillLevelTimer)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=CAN1", 0x22}}, 0x1);
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    // A command of the run goes unanswered, which takes the program offline (a link that the device ends is
    // stopped at once by the link's own shut-down; this is the road of a command that failed).
    TimerHost::Main().KillTimer(5500); // its tick is given below
    g_bOffline = 1;
    ASSERT_EQ(g_bMonitoringStarted, 1u) << "a failed command alone does not stop the run";
    // The run stored seven frames.
    CFrameStoreNode *node = g->m_FrameStoreList.GetHead();
    ASSERT_NE(node, nullptr);
    node->m_BufferA.SetWriteIndex(7);
    node->m_BufferA.SetReadIndex(7);
    g_bBufferEmpty = 0;
    g_nStoreStopIndex = 0;

    // The fill-level timer of the run finds it offline and runs the stop's steps.
    CMonitoringControl::OnBufferLevelTick(5500);
    EXPECT_EQ(g_bMonitoringStarted, 0u);
    EXPECT_EQ(g_bMonitoringStopped, 1u);
    EXPECT_EQ(g_nStoreStopIndex, 7u);
    EXPECT_EQ(CountInfo("Logged Out " + g_strStopTime.toStdString()), 1);
    EXPECT_FALSE(TimerHost::Main().IsTimerActive(337));
    // Once stopped, the timer finds nothing more to do.
    CMonitoringControl::OnBufferLevelTick(5500);
    const std::vector<std::string> lines = InfoLines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(), [](const std::string &l) { return l.rfind("Logged Out ", 0) == 0; }),
        1);
}

TEST_F(StartStopTest, AStartAfterAFailedLinkStopsTheRunFirst)
{
    // Without a tick of the fill-level timer in between, the next start runs the stop's steps before its own.
    StartDevice({{"bus=2 sub=2 rate=500 name=CAN1", 0x22}}, 0x1);
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_FrameBufferSettings.nCapacity = 100;
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    TimerHost::Main().KillTimer(5500);
    CFrameStoreNode *node = g->m_FrameStoreList.GetHead();
    ASSERT_NE(node, nullptr);
    node->m_BufferA.SetWriteIndex(12);
    node->m_BufferA.SetReadIndex(12);
    g_bBufferEmpty = 0;
    g_bOffline = 1; // a command's answer did not come
    TheApp().m_bBufferFillClear = 0;
    TimerHost::Main().Fire(250);

    RunMonitoringStart();
    EXPECT_EQ(g_bOffline, 0u) << Messages().LastText().toStdString();
    EXPECT_EQ(g_nKeptRecordCount, 12u);
    EXPECT_EQ(g->m_FrameStoreList.GetHead()->m_BufferA.GetWriteIndex(), 12u) << "the new frames overwrite the kept";
    const std::vector<std::string> lines = InfoLines();
    const auto out =
        std::find_if(lines.begin(), lines.end(), [](const std::string &l) { return l.rfind("Logged Out ", 0) == 0; });
    ASSERT_NE(out, lines.end());
    EXPECT_NE(std::find_if(out, lines.end(), [](const std::string &l) { return l.rfind("Logging In ", 0) == 0; }),
              lines.end());
}

TEST_F(StartStopTest, TheLinEmulationViewsSendButtonsFollowStartAndStop)
{
    struct FakeLinView : ILinFrmInfoFormView {
        void UpdateSendButtons() override { m_calls.push_back(g_bOffline); }
        std::vector<uint32_t> m_calls; // the offline flag at each call
    } view;
    SetLinFrmInfoFormView(&view);
    StartDevice({{"bus=2 sub=2 rate=500 name=CAN1", 0x22}}, 0x1);
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    RunMonitoringStopCommand();
    SetLinFrmInfoFormView(nullptr);
    // Once at the end of the start (online), once by the stop (offline).
    EXPECT_EQ(view.m_calls, (std::vector<uint32_t>{0, 1}));
}

TEST_F(StartStopTest, StopUnregistersTheDiagnosticChannelsWithTheWholeIdentifierList)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=CAN1", 0x22}, {"bus=2 sub=2 rate=500 name=CAN2", 0x22}}, 0x1);
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    diag->m_nFunctionalIdCount = 20;
    for (uint32_t i = 0; i < 20; ++i)
        diag->m_anFunctionalIds[i] = 0x700 + i;
    diag->m_abUsdtRegistered[1] = 1; // device channel 1 was registered during the run
    diag->m_bHotKeyUsdtRegSent = 1;
    sim->clearReceived();

    RunMonitoringStopCommand();
    ASSERT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
    int unregistrations = 0;
    for (const ksim::ReceivedMessage &m : sim->received()) {
        if (m.code != 0xB0)
            continue;
        ++unregistrations;
        EXPECT_EQ(m.header.dstCh, 1);
        ASSERT_GE(m.params.size(), 4u + 4u * 20u);
        EXPECT_EQ(m.params[0], 0);  // unregister
        EXPECT_EQ(m.params[3], 20); // every identifier
        EXPECT_EQ(m.params[4 + 4 * 19 + 2], 0x07);
        EXPECT_EQ(m.params[4 + 4 * 19 + 3], 0x13);
    }
    EXPECT_EQ(unregistrations, 1);
    EXPECT_EQ(diag->m_abUsdtRegistered[1], 0u);
    EXPECT_EQ(diag->m_bHotKeyUsdtRegSent, 0u);
    diag->m_nFunctionalIdCount = 0;
}

TEST_F(StartStopTest, TheConnectWindowShowsItsOwnTextWhileTheDeviceIsChecked)
{
    // A box shown while the start runs finds the connect window up and the main window held; it is gone, the main
    // window usable, after.
    struct Probe : platform::MessageResponder {
        int Answer(const platform::MessageRequest &) override
        {
            seen = g_pConnectDlg != nullptr ? g_pConnectDlg->TextLabel()->text() : QStringLiteral("<none>");
            shown = g_pConnectDlg != nullptr && g_pConnectDlg->isVisible();
            mainHeld = main != nullptr && !main->isEnabled();
            return platform::AnswerOk;
        }
        QString seen;
        bool shown = false;
        bool mainHeld = false;
        QWidget *main = nullptr;
    } probe;
    CMainFrame frame;
    probe.main = &frame;
    ASSERT_EQ(GetMainFrame(), &frame);
    UseUnreachableAddress();
    TheApp().m_nChannelMask = 1;
    platform::MessageService::SetResponder(&probe);
    RunMonitoringStart();
    platform::MessageService::SetResponder(&Messages());
    EXPECT_EQ(probe.seen, CConnect().TextLabel()->text());
    EXPECT_TRUE(probe.shown);
    EXPECT_TRUE(probe.mainHeld);
    EXPECT_EQ(g_pConnectDlg, nullptr);
    EXPECT_TRUE(frame.isEnabled());
}

namespace {
// A device link whose socket cannot be made.
class SocketlessKorvane : public CVXKorvane {
public:
    uint32_t CreateSocket(uint32_t, uint32_t) override { return VX_SOCKET_ERROR; }
};
} // namespace

TEST_F(StartStopTest, FailedSocketEndsTheStartWithTheConnectWindowUpAndShowsTheBoxInAQuietStart)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=A", 0x22}}, 0x1);
    dev = std::make_unique<SocketlessKorvane>();
    g_pVXDevice = dev.get();
    for (const bool quiet : {false, true}) {
        SCOPED_TRACE(quiet ? "quiet" : "with the connect window");
        Messages().Clear();
        int closes = 0;
        TheMonitoringFrameHooks().showConnectWindow = [&](const QString &text) { closes += text.isEmpty() ? 1 : 0; };
        TheApp().m_bStartForDownload = quiet ? 1 : 0;
        RunMonitoringStart();
        TheApp().m_bStartForDownload = 0;
        TheMonitoringFrameHooks().showConnectWindow = nullptr;
        EXPECT_EQ(g_bOffline, 1u);
        EXPECT_EQ(g_bMonitoringStarted, 0u);
        EXPECT_TRUE(HasInfo("Logging In " + g_strStartTime.toStdString()));
        // The window's start shows nothing; a quiet start has no window and reports the socket error.
        EXPECT_EQ(Messages().Ids(), quiet ? QList<unsigned>{63295} : QList<unsigned>{})
            << Messages().Texts().join("|").toStdString();
        EXPECT_EQ(closes, quiet ? 0 : 1);
        EXPECT_TRUE(TimerHost::Main().IsTimerActive(250));
        EXPECT_FALSE(TimerHost::Main().IsTimerActive(337));
        TimerHost::Main().Fire(250);
        ASSERT_EQ(g_bMonitoringStartBusy, 0u);
    }
}

TEST_F(StartStopTest, EmptyChannelTableEndsTheStartUnlessItIsQuiet)
{
    StartDevice({}, 0x1);
    int closes = 0;
    TheMonitoringFrameHooks().showConnectWindow = [&](const QString &text) { closes += text.isEmpty() ? 1 : 0; };
    RunMonitoringStart();
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->GetDeviceChannelCount(), 0u);
    EXPECT_EQ(g_bOffline, 1u);
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(TimerHost::Main().IsTimerActive(250));
    EXPECT_FALSE(HasInfo("Hardware connected"));
    TimerHost::Main().Fire(250);

    // Without a window the start goes on and ends online from its going-online steps.
    TheApp().m_bStartForDownload = 1;
    RunMonitoringStart();
    TheApp().m_bStartForDownload = 0;
    TheMonitoringFrameHooks().showConnectWindow = nullptr;
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(g_bOffline, 0u);
    EXPECT_EQ(Messages().Count(), 0);
    RunMonitoringStopCommand();
}

// Stop: the response view's Display button comes back only when the current diagnostic request is a
// ReadDataByPacketIdentifier (0xAA) one and the view is there to take it.
TEST_F(StartStopTest, StopEnablesTheDisplayButtonOnlyAfterAPacketIdentifierRequest)
{
    struct FakeResponseWindow : IDiagResponseWindow {
        void RegisterView() override {}
        void PrepareForMonitoringStart() override {}
        void EnableDisplayButton() override { ++enabled; }
        int enabled = 0;
    };
    struct Case {
        const char *what;
        int serviceId; // -1: no current request
        bool window;
        int enabled;
    };
    const Case cases[] = {{"packet identifier request", 0xAA, true, 1},
                          {"another request", 0xA9, true, 0},
                          {"no request", -1, true, 0},
                          {"no response view", 0xAA, false, 0}};
    StartDevice({{"bus=2 sub=2 rate=500 name=A", 0x22}}, 0x1);
    CreateDiagServiceObjects();
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    ASSERT_NE(diag->m_pRequestList, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FakeResponseWindow window;
        RunMonitoringStart();
        ASSERT_EQ(g_bOffline, 0u) << Messages().LastText().toStdString();
        // The start empties the request list; the run's request is the current one at the stop.
        if (c.serviceId >= 0) {
            ASSERT_NE(diag->m_pRequestList->AddRequest(uint8_t(c.serviceId), 0), nullptr);
        }
        ASSERT_EQ(diag->m_pRequestList->GetCurrent() != nullptr, c.serviceId >= 0);
        SetDiagResponseWindow(c.window ? &window : nullptr);
        RunMonitoringStopCommand();
        SetDiagResponseWindow(nullptr);
        EXPECT_EQ(window.enabled, c.enabled);
        TimerHost::Main().Fire(250); // the start guard ends
        ASSERT_EQ(g_bMonitoringStartBusy, 0u);
    }
}

// Stop: a configured LIN emulation is ended on the device (its schedule stopped and the schedule count asked on
// the master's device channel); without the emulation nothing of it is sent.
TEST_F(StartStopTest, StopEndsAConfiguredLinEmulationOnItsMasterChannel)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=CAN1", 0x22}, {"bus=11 sub=2 rate=19 name=LIN1", 0xB2}}, 0x3);
    for (const uint32_t configured : {1u, 0u}) {
        SCOPED_TRACE(configured);
        RunMonitoringStart();
        ASSERT_EQ(g_bOffline, 0u) << Messages().LastText().toStdString();
        ASSERT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
        g_bLinEmulationConfigured = configured;
        TheApp().m_aLinEmulation[1].EmulationConfigured = 1;
        TheApp().m_aLinEmulation[1].MasterChannel = 2;
        sim->clearReceived();
        RunMonitoringStopCommand();
        ASSERT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
        const std::vector<std::string> ops = Operations();
        const auto count = [&ops](const char *op) { return std::count(ops.begin(), ops.end(), std::string(op)); };
        EXPECT_EQ(count("IOCTL 11C0001D ch2"), configured == 1 ? 1 : 0);
        EXPECT_EQ(count("IOCTL 11C0001F ch2"), configured == 1 ? 1 : 0) << "the schedule count is asked";
        g_bLinEmulationConfigured = 0;
        TheApp().m_aLinEmulation[1].EmulationConfigured = 0;
        TheApp().m_aLinEmulation[1].MasterChannel = uint32_t(-1);
        TimerHost::Main().Fire(250); // the start guard ends
        ASSERT_EQ(g_bMonitoringStartBusy, 0u);
    }
}

// Start: the hot-key delay table begins afresh: slot 0 next, no slot holding a row, every slot on its own timer.
TEST_F(StartStopTest, StartResetsTheHotKeyDelayTable)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=A", 0x22}}, 0x1);
    g_nHotKeySlot = 17;
    for (int i = 0; i < kHotKeySlots; ++i) {
        g_anHotKeyTimerId[i] = 42;
        g_anHotKeySlotRow[i] = uint32_t(i + 1);
    }
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u) << Messages().LastText().toStdString();
    EXPECT_EQ(g_nHotKeySlot, 0u);
    for (int i = 0; i < kHotKeySlots; ++i) {
        EXPECT_EQ(g_anHotKeyTimerId[i], TIMER_HOTKEY_FIRST + unsigned(i)) << i;
        EXPECT_EQ(g_anHotKeySlotRow[i], 0u) << i;
    }
    EXPECT_EQ(kHotKeySlots, 400);
}

// Stop: tester present ends on every channel (here in the UDS mode, where it runs on the program's timers).
TEST_F(StartStopTest, StopEndsTesterPresentOnEveryChannel)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=A", 0x22}}, 0x1);
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u) << Messages().LastText().toStdString();
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const uint8_t mode = diag->m_nProtocolMode;
    diag->m_nProtocolMode = 1;
    diag->m_abTesterPresentOn[0] = 1;
    diag->m_abTesterPresentOn[11] = 1;
    RunMonitoringStopCommand();
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(diag->m_abTesterPresentOn[c], 0u) << c;
    diag->m_nProtocolMode = mode;
}

namespace {

using testing_support::MainToolBarAction;

// A run against the device, then its first Monitoring Stop by the toolbar: Save Configuration answers at once,
// by its toolbar button or by Alt+F, Return (keys queued as the window system hands them over), with its file
// dialog.
void SaveRightAfterTheFirstStop(StartStopTest &t, bool byMenu)
{
    CMainFrame frame;
    frame.show();
    ASSERT_NE(frame.windowHandle(), nullptr);
    QAction *save = MainToolBarAction(&frame, 32798);
    QAction *stop = MainToolBarAction(&frame, 32781);
    ASSERT_NE(save, nullptr);
    ASSERT_NE(stop, nullptr);
    QMenu *file = nullptr;
    for (QMenu *m : frame.findChildren<QMenu *>())
        if (!m->actions().isEmpty() && m->actions().first() == save)
            file = m;
    ASSERT_NE(file, nullptr);
    testing_support::ScriptedFileChooser chooser;
    chooser.AnswerAlways(QString()); // the dialog is cancelled: nothing is written
    t.StartDeviceFor({{"bus=2 sub=2 rate=500 name=A", 0x22}}, 0x1);
    {
        RunMonitoringStart();
        ASSERT_EQ(g_bOffline, 0u);
        t.WaitAnchors(1);
        frame.UpdateCommandStates();
        ASSERT_FALSE(save->isEnabled()) << "online the command is disabled";
        Messages().Clear();
        chooser.ClearRequests();
        stop->trigger();
        EXPECT_EQ(g_bOffline, 1u);
        EXPECT_TRUE(save->isEnabled()) << "the Stop left Save Configuration disabled";
        if (byMenu) {
            testing_support::ChooseFirstFileItemByKeys(&frame, file, save, [&] { return chooser.Asked() != 0; });
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
        } else {
            save->trigger();
        }
        ASSERT_EQ(chooser.Asked(), 1) << "Save Configuration opened no file dialog";
        EXPECT_EQ(chooser.LastRequest().strFilter, QStringLiteral("Configuration File (*.xml)|*.xml||"));
        EXPECT_FALSE(chooser.LastRequest().bOpen);
        EXPECT_EQ(Messages().Count(), 0);
    }
}

TEST_F(StartStopTest, SaveConfigurationByTheToolbarAnswersRightAfterTheFirstStop)
{
    SaveRightAfterTheFirstStop(*this, false);
}

TEST_F(StartStopTest, SaveConfigurationByAltFReturnAnswersRightAfterTheFirstStop)
{
    SaveRightAfterTheFirstStop(*this, true);
}

} // namespace

namespace {

// Time that moves one millisecond per pass of a wait once the program is logged in; before that, each pass sleeps
// for real and the time stands still, so the connection and the login take what time the simulator needs on a
// loaded machine and are never cut short by passes.
class PassesOnceLoggedIn : public platform::Clock {
public:
    explicit PassesOnceLoggedIn(const CVXKorvane *device) : m_device(device) {}
    uint32_t tickMs() override { return m_now; }
    void sleepMs(uint32_t ms) override
    {
        if (m_device->m_bLoggedIn == 1)
            m_now += ms;
        else
            QThread::msleep(ms);
    }

private:
    const CVXKorvane *m_device;
    uint32_t m_now = 1000;
};

// Monitoring Start against a device that never answers the configuration request (a wait of up to 2,000 s): the
// user closes the main window by its title bar meanwhile. The start ends at once with its connection failure told
// once, the program is offline, and then the close is answered (with nothing unsaved: the close timer), once, and
// not inside the start. Once logged in, the clock moves one millisecond per pass of a wait, so a wait that the close
// did not end would run out its whole time.
TEST_F(StartStopTest, AUserCloseDuringTheStartsConfigurationWaitIsAnsweredAtOnce)
{
    CMainFrame frame;
    frame.show();
    ASSERT_NE(frame.windowHandle(), nullptr);
    TheApp().m_bConfigSaved = 1;
    TimerHost::Main().KillTimer(TIMER_CLOSE_FRAME);
    StartDeviceFor({{"bus=2 sub=2 rate=500 name=A", 0x22}}, 0x1);
    ksim::Fault f;
    f.kind = ksim::FaultKind::NoResponse;
    f.code = kor::CMD_CONFIGURATION;
    sim->inject(f);
    PassesOnceLoggedIn passes(dev.get());
    platform::Clock::Install(&passes);
    // Once logged in, the program waits for the configuration: the user closes the window then.
    bool queued = false;
    bool closedInside = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        closedInside = closedInside || TimerHost::Main().IsTimerActive(TIMER_CLOSE_FRAME);
        if (!queued && dev->m_bLoggedIn == 1)
            queued = testing_support::QueueCloseRequest(frame.windowHandle());
    });
    watch.start(0);
    Messages().Clear();
    RunMonitoringStart();
    watch.stop();
    const uint32_t took = passes.tickMs() - 1000;
    platform::Clock::Install(&clock);
    ASSERT_TRUE(queued) << "the login was not answered";
    EXPECT_LT(took, 2000u) << "the start waited on after the close";
    EXPECT_FALSE(closedInside);
    EXPECT_FALSE(TimerHost::Main().IsTimerActive(TIMER_CLOSE_FRAME)) << "the close ran inside the start";
    EXPECT_EQ(g_bOffline, 1u);
    EXPECT_EQ(g_bMonitoringStarted, 0u);
    ASSERT_EQ(Messages().Count(), 1) << Messages().Texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(Messages().LastText().startsWith(QStringLiteral("Connection to hardware failed.")));
    // The box names the user's close as the cause, not a device that did not answer in time.
    EXPECT_TRUE(Messages().LastText().contains(
        QStringLiteral("the wait for the answer to the configuration request was ended when a window was closed")))
        << Messages().LastText().toStdString();
    EXPECT_FALSE(Messages().LastText().contains(QStringLiteral("did not answer")));
    EXPECT_EQ(CountInfo("Logged Out " + g_strStopTime.toStdString()), 0);
    EXPECT_TRUE(testing_support::PumpUntil([] { return TimerHost::Main().IsTimerActive(TIMER_CLOSE_FRAME); },
                                           "the close after the start"));
    for (const QString &text : Messages().Texts())
        EXPECT_FALSE(text.contains(QStringLiteral("save these changes"))) << "the close asked with nothing unsaved";
    TimerHost::Main().KillTimer(TIMER_CLOSE_FRAME);
    EXPECT_TRUE(frame.isVisible());
}

} // namespace
