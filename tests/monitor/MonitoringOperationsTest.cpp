// The monitoring operations against the simulator, read back from its decoded log: the LIN emulation start of
// every configured channel before the one wait and the schedule commands, the USDT withdrawal of the enabled
// channels only; and the enable rule of Display > LIN Emulation View.
#include "MonitoringTestSupport.h"

#include "ParamCases.h"
#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/CmdUI.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "lin/LinFrmInfoFormView.h"
#include "lin/LinNodeEmulation.h"
#include "monitor/MonitorCommandStates.h"
#include "monitor/MonitoringOperations.h"
#include "monitoring/MonitoringCommands.h"
#include "app/MonitoringFlags.h"

#include <algorithm>

using namespace monitoring_test;

namespace {

constexpr uint32_t kFrameTable = 0x11C00021;    // the emulation's frame table: its start on the device
constexpr uint32_t kStartSchedule = 0x11C0001C; // a schedule started
constexpr uint32_t kStopSchedule = 0x11C0001D;

const std::vector<TestChannel> kTwoLinChannels = {
    {"bus=2 sub=2 rate=500 name=CAN1", 0x22},
    {"bus=11 sub=2 rate=19.2 name=LINA", 0xB2},
    {"bus=11 sub=2 rate=19.2 name=LINB", 0xB2},
};

void EmulateOn(int index, const char *schedule, uint32_t onDevice)
{
    LinEmulationEntry &e = TheApp().m_aLinEmulation[index];
    e.EmulationConfigured = 1;
    e.MasterChannel = uint32_t(index + 1);
    e.SelectedSchedule = QString::fromLatin1(schedule);
    LinNodeEmulation node;
    node.NodeName = QStringLiteral("Slave1");
    node.EmulateOnKorvane = onDevice;
    LinNodeEmulationList(uint32_t(index)) = {node};
    g_bLinEmulationConfigured = 1;
}

struct LinIoctl {
    uint32_t code;
    int channel;
    ksim::Bytes params;
    // Whether the command's parameters carry the name (a schedule's).
    bool Names(const char *name) const
    {
        const std::string n(name);
        return std::search(params.begin(), params.end(), n.begin(), n.end()) != params.end();
    }
};

class MonitoringOperationsTest : public MonitoringTest {
protected:
    std::vector<LinIoctl> LinIoctls()
    {
        EXPECT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
        std::vector<LinIoctl> out;
        for (const ksim::ReceivedMessage &m : sim->received())
            if (m.isIoctl && (m.ioctl == kFrameTable || m.ioctl == kStartSchedule || m.ioctl == kStopSchedule))
                out.push_back({m.ioctl, int(m.header.dstCh), m.params});
        return out;
    }
    static int Count(const std::vector<LinIoctl> &v, uint32_t code, int channel)
    {
        return int(std::count_if(v.begin(), v.end(),
                                 [&](const LinIoctl &i) { return i.code == code && i.channel == channel; }));
    }
};

TEST_F(MonitoringOperationsTest, BothLinChannelsStartBeforeTheFirstScheduleAndEachGetsOneSchedule)
{
    StartDevice(kTwoLinChannels, 0x7);
    EmulateOn(1, "SchedOfLinA", 1);
    EmulateOn(2, "SchedOfLinB", 1);
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    const std::vector<LinIoctl> got = LinIoctls();
    const auto firstSchedule =
        std::find_if(got.begin(), got.end(), [](const LinIoctl &i) { return i.code == kStartSchedule; });
    ASSERT_NE(firstSchedule, got.end());
    const std::vector<LinIoctl> before(got.begin(), firstSchedule);
    EXPECT_EQ(Count(before, kFrameTable, 2), 1);
    EXPECT_EQ(Count(before, kFrameTable, 3), 1);
    EXPECT_EQ(Count(got, kStartSchedule, 2), 1);
    EXPECT_EQ(Count(got, kStartSchedule, 3), 1);
    // Each channel runs its own emulation's schedule.
    for (const LinIoctl &i : got) {
        if (i.code != kStartSchedule)
            continue;
        EXPECT_TRUE(i.Names(i.channel == 2 ? "SchedOfLinA" : "SchedOfLinB")) << i.channel;
    }
    EXPECT_EQ(g_strLinRunningSchedule, QStringLiteral("SchedOfLinB"));

    // The operation on its own: one wait of 200 ms for both channels, between the starts and the schedules.
    sim->clearReceived();
    clock.m_sleeps.clear();
    StartLinEmulation();
    EXPECT_EQ(clock.m_sleeps, std::vector<uint32_t>{200});
    const std::vector<LinIoctl> again = LinIoctls();
    EXPECT_EQ(Count(again, kStartSchedule, 2), 1);
    EXPECT_EQ(Count(again, kStartSchedule, 3), 1);
}

TEST_F(MonitoringOperationsTest, AChannelWhoseNodesAreAllLocalGetsNoScheduleCommand)
{
    StartDevice(kTwoLinChannels, 0x7);
    EmulateOn(1, "T1", 0);
    g_strLinRunningSchedule = QStringLiteral("earlier");
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    const std::vector<LinIoctl> got = LinIoctls();
    EXPECT_EQ(Count(got, kFrameTable, 2), 1);
    EXPECT_EQ(Count(got, kStartSchedule, 2), 0);
    EXPECT_EQ(g_strLinRunningSchedule, QStringLiteral("earlier"));
}

TEST_F(MonitoringOperationsTest, AChannelBackInNormalKeepsItsNodesAndStartsNothing)
{
    StartDevice(kTwoLinChannels, 0x7);
    EmulateOn(1, "T1", 1);
    TheApp().m_aLinEmulation[1].EmulationConfigured = 0; // Emulation -> Normal keeps the entries
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    const std::vector<LinIoctl> got = LinIoctls();
    EXPECT_EQ(Count(got, kFrameTable, 2), 0);
    EXPECT_EQ(Count(got, kStartSchedule, 2), 0);
    ASSERT_EQ(LinNodeEmulationList(1).size(), 1);
    EXPECT_EQ(LinNodeEmulationList(1)[0].EmulateOnKorvane, 1u);
}

TEST_F(MonitoringOperationsTest, StopEndsTheScheduleOnTheMastersDeviceChannel)
{
    StartDevice(kTwoLinChannels, 0x7);
    EmulateOn(1, "T1", 1);
    TheApp().m_aLinEmulation[1].MasterChannel = 3; // the master of channel 2's emulation sits on channel 3
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    ASSERT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
    sim->clearReceived();
    RunMonitoringStopCommand();
    const std::vector<LinIoctl> got = LinIoctls();
    EXPECT_EQ(Count(got, kStopSchedule, 3), 1);
    EXPECT_EQ(Count(got, kStopSchedule, 2), 0);
}

TEST_F(MonitoringOperationsTest, TheWithdrawalCoversTheEnabledChannelsOnly)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=CAN1", 0x22},
                 {"bus=2 sub=2 rate=500 name=CAN2", 0x22},
                 {"bus=2 sub=2 rate=500 name=CAN3", 0x22}},
                0b100);
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    for (uint32_t &r : diag->m_abUsdtRegistered)
        r = 1;
    // The registration's own values go with the withdrawal, each its own so that a swap shows.
    diag->m_nTransmitOptions = 0x5A;
    diag->m_nFunctionalIdCount = 2;
    diag->m_anFunctionalIds[0] = 0x7DF;
    diag->m_anFunctionalIds[1] = 0x101;
    diag->m_bHotKeyUsdtRegSent = 1; // the run's registration: the next run registers again
    ASSERT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
    sim->clearReceived();
    RunMonitoringStopCommand();
    ASSERT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
    std::vector<int> withdrawn;
    for (const ksim::ReceivedMessage &m : sim->received())
        if (m.code == 0xB0) {
            withdrawn.push_back(int(m.header.dstCh));
            EXPECT_EQ(m.ctx, 0xF7); // the withdrawal form, which the device answers as an unregistration
            ASSERT_EQ(m.params.size(), 12u);
            EXPECT_EQ(m.params[0], 0);    // withdraw
            EXPECT_EQ(m.params[1], 0x5A); // the request flags
            EXPECT_EQ(m.params[2], 2);    // the option byte
            EXPECT_EQ(m.params[3], 2);    // the identifiers, big-endian
            EXPECT_EQ(ksim::Bytes(m.params.begin() + 4, m.params.end()),
                      (ksim::Bytes{0, 0, 0x07, 0xDF, 0, 0, 0x01, 0x01}));
        }
    EXPECT_EQ(withdrawn, std::vector<int>{3});
    EXPECT_EQ(diag->m_bUnregistering, 0u); // back to the registration form for the next start
    EXPECT_EQ(diag->m_bHotKeyUsdtRegSent, 0u);
    for (uint32_t r : diag->m_abUsdtRegistered)
        EXPECT_EQ(r, 0u);
}

struct LinViewRule {
    const char *name;
    uint32_t enabledMask;
    uint8_t card;
    uint32_t emulation;
    uint32_t connectFailed;
    bool enabled;
};

class LinEmulationViewRule : public ::testing::TestWithParam<LinViewRule> {};

TEST_P(LinEmulationViewRule, EnabledOnlyForAnEmulatingLinCardOfAReachedDevice)
{
    const LinViewRule r = GetParam();
    struct FakeLinView : ILinFrmInfoFormView {
        void UpdateSendButtons() override {}
        void OnClose() override { ++m_closes; }
        int m_closes = 0;
    } view;
    CTavorlinApp &app = TheApp();
    app.m_nChannelMask = r.enabledMask;
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[4] = r.card;
    app.m_aLinEmulation[4].EmulationConfigured = r.emulation;
    g_bStartConnectFailed = r.connectFailed;
    SetLinFrmInfoFormView(&view);
    CViewMgr::GetInstance()->m_bLinInfoViewOpen = 1;
    CCmdUI cmd;
    OnUpdateLinEmulationView(&cmd);
    SetLinFrmInfoFormView(nullptr);
    ASSERT_TRUE(cmd.enabled.has_value());
    EXPECT_EQ(*cmd.enabled, r.enabled);
    EXPECT_EQ(LinEmulationViewEnabled(), r.enabled);
    // A disabled command closes the open view; an enabled one leaves it.
    EXPECT_EQ(view.m_closes, r.enabled ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Rules, LinEmulationViewRule,
                         ::testing::Values(LinViewRule{"lin_card_b2_emulating", 0x10, 0xB2, 1, 0, true},
                                           LinViewRule{"lin_card_b3_emulating", 0x01, 0xB3, 1, 0, true},
                                           LinViewRule{"no_channel_enabled", 0, 0xB2, 1, 0, false},
                                           LinViewRule{"lin_card_not_emulating", 0x10, 0xB2, 0, 0, false},
                                           LinViewRule{"can_card_emulating", 0x10, 0x22, 1, 0, false},
                                           LinViewRule{"start_could_not_reach_the_device", 0x10, 0xB2, 1, 1, false}),
                         testing_support::CaseName());

TEST(LinEmulationViewRuleClosed, AClosedViewIsNotClosedAgain)
{
    struct FakeLinView : ILinFrmInfoFormView {
        void UpdateSendButtons() override {}
        void OnClose() override { ++m_closes; }
        int m_closes = 0;
    } view;
    SetLinFrmInfoFormView(&view);
    CViewMgr::GetInstance()->m_bLinInfoViewOpen = 0;
    CCmdUI cmd;
    OnUpdateLinEmulationView(&cmd);
    SetLinFrmInfoFormView(nullptr);
    EXPECT_EQ(cmd.enabled, std::optional<bool>(false));
    EXPECT_EQ(view.m_closes, 0);
}

// The enable rules of the monitoring displays over the states they read: the transmit frame table always, the
// statistics graph only online with channels in use and no I/O card, the signal graph without an I/O card, the
// LIN emulation view for an emulating LIN card of a reached device.
TEST(DisplayCommandRules, EachCommandFollowsItsOwnStates)
{
    const struct State {
        const char *what;
        uint32_t offline, mask, ioCard, connectFailed;
        bool statistics, signal, lin;
    } states[] = {
        {"online, channels, no I/O card", 0, 0x10, 0, 0, true, true, true},
        {"offline", 1, 0x10, 0, 0, false, true, true},
        {"no channel in use", 0, 0, 0, 0, false, true, false},
        {"an I/O card", 0, 0x10, 1, 0, false, false, true},
        {"the start did not reach the device", 0, 0x10, 0, 1, true, true, false},
    };
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[4] = 0xB2;
    app.m_aLinEmulation[4].EmulationConfigured = 1;
    for (const State &s : states) {
        SCOPED_TRACE(s.what);
        g_bOffline = s.offline;
        app.m_nChannelMask = s.mask;
        app.m_bIoCard = s.ioCard;
        g_bStartConnectFailed = s.connectFailed;
        CCmdUI statistics, signal, lin;
        OnUpdateStatisticsGraph(&statistics);
        OnUpdateSignalGraph(&signal);
        OnUpdateLinEmulationView(&lin);
        EXPECT_EQ(statistics.enabled, std::optional<bool>(s.statistics));
        EXPECT_EQ(signal.enabled, std::optional<bool>(s.signal));
        EXPECT_EQ(lin.enabled, std::optional<bool>(s.lin));
    }
}

} // namespace
