// The hardware and protocol configuration dialog against the device simulator: the rows of the channels the
// device reports, the TCP/IP button with the same and a new address, the refresh run after an address change
// and Cancel's restoring of the LIN settings.
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "channels/ChannelConfigApply.h"
#include "channels/ChannelConfigState.h"
#include "channels/ui/CanConfig.h"
#include "device/FrameStoreNode.h"
#include "device/KorProtocol.h"
#include "device/VXKorvane.h"
#include "device/ui/TcpIpConfigDialog.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/TimerHost.h"

#include "LinkAtRest.h"
#include "TestMain.h"
#include "korvane_sim/Simulator.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

class CanConfigEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dev = std::make_unique<CVXKorvane>();
        g_pVXDevice = m_dev.get();
        for (int i = 0; i < 12; ++i)
            g_astrChannelNames[i] = QStringLiteral("CH#") + QChar(u'A' + i);
    }
    void TearDown() override
    {
        CCANConfig::SetTcpIpRunner(nullptr);
        platform::TimerHost::Main().KillAllTimers();
        if (m_sim)
            m_sim->stop();
        m_dev->Disconnect();
        g_pVXDevice = nullptr;
        COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
        CFrameStoreNode *node = g->m_FrameStoreList.GetHead();
        g->m_FrameStoreList.Clear();
        delete node;
        m_dev.reset();
        m_sim.reset();
    }

    // Starts the simulator on 127.0.0.<host> with one profile line per device channel; the program's address
    // is left as it is.
    void StartDevice(const char *host, const std::vector<std::string> &lines)
    {
        std::string profile;
        for (size_t k = 0; k < lines.size(); ++k)
            profile += "ch=" + std::to_string(k + 1) + " " + lines[k] + "\n";
        m_profile = std::make_unique<QTemporaryFile>();
        ASSERT_TRUE(m_profile->open());
        m_profile->write(profile.c_str());
        m_profile->flush();
        ksim::SimConfig cfg;
        cfg.bind = host;
        cfg.port = 0;
        cfg.profile = m_profile->fileName().toStdString();
        cfg.ecus = false;
        m_sim = std::make_unique<ksim::Simulator>(cfg);
        std::string error;
        ASSERT_TRUE(m_sim->start(&error)) << error;
        kor::SetDeviceServicePortForTest(m_sim->port());
    }
    static void Address(uint32_t host)
    {
        COzmGlobalsMgr::GetInstance()->m_DeviceAddress = DeviceAddress{127, 0, 0, host, 7000};
    }
    static int CountCommands(const std::vector<ksim::ReceivedMessage> &got, int code)
    {
        int n = 0;
        for (const ksim::ReceivedMessage &m : got)
            if (m.header.type == ksim::kTypeCommand && !m.isIoctl && m.code == code)
                ++n;
        return n;
    }

    std::unique_ptr<CVXKorvane> m_dev;
    std::unique_ptr<ksim::Simulator> m_sim;
    std::unique_ptr<QTemporaryFile> m_profile;
};

const std::vector<std::string> kMixedCards = {
    "bus=2 sub=2 rate=500 name=A", // VX-CAN-SJA1000
    "bus=3 sub=1 rate=41 name=B",  // VX-HBCC
    "bus=3 sub=2 rate=10 name=C",  // VX-DLC
    "bus=11 sub=2 rate=19 name=D", // VX-LIN-02
    "bus=7 sub=3 rate=0 name=E",   // VX_IO_DIG-PIC
};

} // namespace

TEST_F(CanConfigEndToEndTest, OpeningShowsTheDevicesChannels)
{
    struct Case {
        const char *what;
        std::vector<std::string> lines;
        std::vector<const char *> cards; // rows 1.. in order
    };
    const Case cases[] = {
        {"mixed cards", kMixedCards, {"VX-CAN-SJA1000", "VX-HBCC", "VX-DLC", "VX-LIN-02", "VX_IO_DIG-PIC"}},
        {"shifted table",
         {"bus=5 sub=1 rate=0 name=X", "bus=2 sub=1 rate=500 name=A", "bus=2 sub=3 rate=33 name=B"},
         {"VX-CAN-82527", "VX-CAN-82527SW"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        StartDevice("127.0.0.1", c.lines);
        Address(1);
        g_bQuietConnect = 0;
        TheApp().m_bQuietConnect = 0;
        g_CanConfigWork = CanConfigWork();
        g_CanConfigWork.m_ChannelWork[0].bEnabled = 1;
        g_bLinSetupChanged = 1; // the opening reconnects
        CCANConfig dlg(g_CanConfigWork);
        EXPECT_EQ(testing_support::Messages().Count(), 0) << testing_support::Messages().LastText().toStdString();
        for (size_t r = 0; r < c.cards.size(); ++r) {
            EXPECT_EQ(dlg.TickBox(int(r))->text(), QLatin1String(c.cards[r])) << r;
            EXPECT_TRUE(dlg.TickBox(int(r))->isEnabled()) << r;
        }
        EXPECT_TRUE(dlg.TickBox(0)->isChecked());
        for (size_t r = c.cards.size(); r < 12; ++r)
            EXPECT_FALSE(dlg.TickBox(int(r))->isEnabled()) << r;
        m_dev->Disconnect();
        m_sim->stop();
        m_sim.reset();
    }
}

TEST_F(CanConfigEndToEndTest, SameAddressReconnectsWithoutTheTimer)
{
    StartDevice("127.0.0.1", kMixedCards);
    Address(1);
    TheApp().ConnectDevice();
    ASSERT_EQ(testing_support::Messages().Count(), 0) << testing_support::Messages().LastText().toStdString();
    ASSERT_NE(COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.nChannelPresentMask, 0u);
    CTavorlinApp &app = TheApp();
    app.m_aLinEmulation[3].EmulationConfigured = 1;
    g_CanConfigWork.m_ChannelWork[3].bEnabled = 1;
    CCANConfig dlg(g_CanConfigWork);
    ASSERT_TRUE(testing_support::WaitForLinkAtRest(m_dev.get(), *m_sim));
    m_sim->clearReceived();
    CCANConfig::SetTcpIpRunner([](CHardware &) { return int(QDialog::Accepted); });
    dlg.OnTcpIpConfiguration();
    ASSERT_TRUE(testing_support::WaitForDeviceToReadAllSent(m_dev.get(), *m_sim));
    EXPECT_GE(CountCommands(m_sim->received(), 0x03), 1); // the configuration asked again
    EXPECT_FALSE(dlg.Timers().IsTimerActive(333));
    EXPECT_EQ(app.m_aLinEmulation[3].EmulationConfigured, 1u);
    EXPECT_TRUE(dlg.TickBox(3)->isChecked());
    EXPECT_EQ(dlg.TickBox(3)->text(), QStringLiteral("VX-LIN-02"));
    EXPECT_EQ(g_abLinChannelChecked[3], 1u);
}

TEST_F(CanConfigEndToEndTest, NewAddressClearsTheSetupAndTheTimerRunShowsTheDefaults)
{
    StartDevice("127.0.0.3", kMixedCards);
    Address(1); // nothing answers there
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    ChannelHwConfig &hw = store->m_ChannelHwConfig;
    CTavorlinApp &app = TheApp();
    app.m_aLinEmulation[3].EmulationConfigured = 1;
    g_CanConfigWork.m_ChannelWork[0].bEnabled = 1;
    app.m_anChannelConfig[0] = 1;
    CCANConfig dlg(g_CanConfigWork);
    CCANConfig::SetTcpIpRunner([](CHardware &tcp) {
        tcp.m_nAddress[3] = 3;
        return int(QDialog::Accepted);
    });
    testing_support::Messages().Clear();
    dlg.OnTcpIpConfiguration();
    EXPECT_EQ(testing_support::Messages().Count(), 0) << testing_support::Messages().LastText().toStdString();
    EXPECT_EQ(store->m_DeviceAddress.nIp4, 3u);
    EXPECT_TRUE(dlg.Timers().IsTimerActive(333));
    EXPECT_EQ(app.m_aLinEmulation[3].EmulationConfigured, 0u);
    EXPECT_EQ(g_CanConfigWork.m_ChannelWork[0].bEnabled, 0u);
    EXPECT_EQ(app.m_anChannelConfig[0], 0u);
    EXPECT_FALSE(dlg.TickBox(0)->isChecked());
    EXPECT_TRUE(dlg.TickBox(0)->isEnabled()); // the new device's channels
    EXPECT_EQ(dlg.TickBox(0)->text(), QStringLiteral("VX-CAN-SJA1000"));

    // The run: settings back to their defaults, reconnected, the rates of the defaults shown.
    hw.abBtr0_Sja[0] = 0x03;
    hw.abBtr1_Sja[0] = 0x1C;
    hw.abDlcBusRateIndex[2] = 1;
    store->m_anVpwmHeaderMode[2] = 1;
    hw.abBtr0_Lin[3] = 0x1F;
    dlg.OnTimer(333);
    EXPECT_FALSE(dlg.Timers().IsTimerActive(333));
    EXPECT_EQ(testing_support::Messages().Count(), 0) << testing_support::Messages().LastText().toStdString();
    EXPECT_EQ(dlg.RateBox(0)->text(), QStringLiteral("500.000"));
    EXPECT_EQ(g_CanConfigWork.m_ChannelWork[0].nBtr0, 0x80u);
    EXPECT_EQ(g_CanConfigWork.m_ChannelWork[0].nBtr1, 0x2Bu);
    EXPECT_EQ(dlg.RateBox(1)->text(), QStringLiteral("41.600"));
    EXPECT_EQ(dlg.RateBox(2)->text(), QStringLiteral("10.400"));
    EXPECT_EQ(store->m_anVpwmHeaderMode[2], 3u);
    EXPECT_EQ(dlg.RateBox(3)->text(), QStringLiteral("10.417"));
}

TEST_F(CanConfigEndToEndTest, UnreachableNewAddressKeepsTheRates)
{
    StartDevice("127.0.0.1", kMixedCards);
    Address(1);
    TheApp().ConnectDevice();
    ASSERT_EQ(testing_support::Messages().Count(), 0);
    CCANConfig dlg(g_CanConfigWork);
    const QString before = dlg.RateBox(0)->text();
    CCANConfig::SetTcpIpRunner([](CHardware &tcp) {
        tcp.m_nAddress[3] = 9; // nothing answers there
        return int(QDialog::Accepted);
    });
    dlg.OnTcpIpConfiguration();
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63295});
    testing_support::Messages().Clear();
    // The second connection after the defaults meets the same failure: the user was told once.
    dlg.OnTimer(333);
    EXPECT_EQ(testing_support::Messages().Count(), 0) << testing_support::Messages().LastText().toStdString();
    EXPECT_EQ(g_bQuietConnect, 0u);
    EXPECT_EQ(dlg.RateBox(0)->text(), before);
    for (int r = 0; r < 12; ++r)
        EXPECT_FALSE(dlg.TickBox(r)->isEnabled()) << r;
}

TEST_F(CanConfigEndToEndTest, CancelAfterTheOpeningRestoresTheLinSettings)
{
    StartDevice("127.0.0.1", kMixedCards);
    Address(1);
    TheApp().ConnectDevice();
    ASSERT_EQ(testing_support::Messages().Count(), 0);
    CTavorlinApp &app = TheApp();
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    hw.abBtr0_Lin[3] = 0x1F;
    hw.abBtr1_Lin[3] = 0x4B;
    app.m_aLinEmulation[3].EmulationConfigured = 1;
    app.m_aLinEmulation[3].LDFFile = QStringLiteral("door.ldf");
    {
        CCANConfig dlg(g_CanConfigWork);
        EXPECT_EQ(dlg.RateBox(3)->text(), QStringLiteral("19.231"));
        ChannelConfigInput in;
        dlg.ReadRows(&in);
        dlg.TickBox(3)->setChecked(false);
        dlg.NameBox(0)->setText(QStringLiteral("Same"));
        dlg.NameBox(1)->setText(QStringLiteral("same"));
        dlg.accept(); // refused: the unticked LIN channel already lost its set-up
        EXPECT_EQ(app.m_aLinEmulation[3].EmulationConfigured, 0u);
        EXPECT_EQ(hw.abBtr0_Lin[3], 0xB1u);
        dlg.reject();
    }
    EXPECT_EQ(hw.abBtr0_Lin[3], 0x1Fu);
    EXPECT_EQ(hw.abBtr1_Lin[3], 0x4Bu);
    EXPECT_EQ(app.m_aLinEmulation[3].EmulationConfigured, 1u);
    EXPECT_EQ(app.m_aLinEmulation[3].LDFFile, QStringLiteral("door.ldf"));
    EXPECT_EQ(g_CanConfigWork.m_bCancelled, 1u);
}

// The refresh run after an address change, one card of each family per channel. Controller cards show the rate of
// their default pair and hand that pair to the channel's bit-timing record; bit-rate-entry cards hand their kept
// pair and show their kept rate; the J1850 cards show their default rate, keep the record, and the DLC and DCX cards
// start with their default header mode (3H and 1H) whatever they had.
TEST_F(CanConfigEndToEndTest, TheTimerRunGivesEachCardFamilyItsDefaults)
{
    StartDevice("127.0.0.3", {"bus=2 sub=1 rate=500 name=A",     // 0x21 VX-CAN-82527
                              "bus=2 sub=3 rate=33 name=B",      // 0x23 VX-CAN-82527SW
                              "bus=2 sub=2 rate=500 name=C",     // 0x22 VX-CAN-SJA1000
                              "bus=2 sub=0x13 rate=33 name=D",   // 0x2D VX-CAN-SJA1000SW
                              "bus=2 sub=0x10 rate=125 name=E",  // 0x2F VX-CAN-SJA1000FT
                              "bus=2 sub=0x20 rate=500 name=F",  // 0x25 Dual Wire CAN
                              "bus=2 sub=0x19 rate=500 name=G",  // 0x28 CAN-FD
                              "bus=2 sub=0x22 rate=33 name=H",   // 0x26 Single Wire CAN
                              "bus=2 sub=0x23 rate=125 name=I",  // 0x27 Fault Tolerant CAN
                              "bus=3 sub=4 rate=10 name=J",      // 0x34 VX-DCX
                              "bus=3 sub=2 rate=10 name=K",      // 0x32 VX-DLC
                              "bus=3 sub=1 rate=41 name=L"});    // 0x31 VX-HBCC
    Address(1);
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    CCANConfig dlg(g_CanConfigWork);
    CCANConfig::SetTcpIpRunner([](CHardware &tcp) {
        tcp.m_nAddress[3] = 3;
        return int(QDialog::Accepted);
    });
    testing_support::Messages().Clear();
    dlg.OnTcpIpConfiguration();
    ASSERT_EQ(testing_support::Messages().Count(), 0) << testing_support::Messages().LastText().toStdString();
    ASSERT_TRUE(dlg.Timers().IsTimerActive(333));

    // Settings as another device left them; records the run must overwrite or keep.
    ChannelHwConfig &hw = store->m_ChannelHwConfig;
    for (int i = 0; i < 12; ++i) {
        hw.abBtr0_82527[i] = hw.abBtr0_82527Sw[i] = hw.abBtr0_Sja[i] = hw.abBtr0_SjaSw[i] = hw.abBtr0_SjaFt[i] = 0x01;
        hw.abBtr1_82527[i] = hw.abBtr1_82527Sw[i] = hw.abBtr1_Sja[i] = hw.abBtr1_SjaSw[i] = hw.abBtr1_SjaFt[i] = 0x14;
        hw.abBtr0_NewDw[i] = hw.abBtr0_NewSw[i] = hw.abBtr0_NewFt[i] = 0x07;
        hw.abBtr1_NewDw[i] = hw.abBtr1_NewSw[i] = hw.abBtr1_NewFt[i] = 0x7F;
        hw.adBitRateNewDw[i] = hw.adBitRateSw[i] = hw.adBitRateFt[i] = 1.0;
        hw.abDcxBusRateIndex[i] = hw.abDlcBusRateIndex[i] = 1;
        hw.abHbccBusRateIndex[i] = 3;
        store->m_anDcxHeaderMode[i] = 2;
        store->m_anVpwmHeaderMode[i] = 1;
        g_CanConfigWork.m_ChannelWork[i].nBtr0 = 0x55;
        g_CanConfigWork.m_ChannelWork[i].nBtr1 = 0x66;
    }
    dlg.OnTimer(333);
    EXPECT_FALSE(dlg.Timers().IsTimerActive(333));
    EXPECT_EQ(testing_support::Messages().Count(), 0) << testing_support::Messages().LastText().toStdString();
    ASSERT_EQ(hw.nChannelPresentMask & 0xFFFu, 0xFFFu);

    struct Row {
        uint8_t card;
        const char *rate;
        uint32_t btr0, btr1; // the channel's record afterwards
    };
    const Row rows[12] = {{0x21, "500.000", 0x80, 0x2B}, {0x23, "33.333", 0x4F, 0x1B}, {0x22, "500.000", 0x80, 0x2B},
                          {0x2D, "33.333", 0x4F, 0x1B},  {0x2F, "125.000", 0x03, 0x1C}, {0x25, "500.000", 0x03, 0x18},
                          {0x28, "500.000", 0x03, 0x18}, {0x26, "33.333", 0x11, 0x2F},  {0x27, "125.000", 0x0F, 0x18},
                          {0x34, "10.400", 0x55, 0x66},  {0x32, "10.400", 0x55, 0x66},  {0x31, "41.600", 0x55, 0x66}};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(hw.abCardType[i], rows[i].card);
        EXPECT_EQ(dlg.RateBox(i)->text(), QLatin1String(rows[i].rate));
        EXPECT_EQ(g_CanConfigWork.m_ChannelWork[i].nBtr0, rows[i].btr0);
        EXPECT_EQ(g_CanConfigWork.m_ChannelWork[i].nBtr1, rows[i].btr1);
    }
    EXPECT_EQ(store->m_anDcxHeaderMode[9], 1u);  // DCX: 1H (VPWM)
    EXPECT_EQ(store->m_anVpwmHeaderMode[10], 3u); // DLC: 3H (VPWM)
}

// The VN-BDLC cards (both configured codes) take the DLC card's rule; a LIN card shows its baud rate; a card code
// the table does not know keeps its record and its shown rate.
TEST_F(CanConfigEndToEndTest, TheTimerRunGivesBdlcLinAndUnknownCardsTheirRows)
{
    StartDevice("127.0.0.3", {"bus=3 sub=3 rate=10 name=A",    // 0x33 VN-BDLC (first code)
                              "bus=11 sub=2 rate=19 name=B",   // 0xB2 VX-LIN-02
                              "bus=2 sub=0x40 rate=500 name=C", // 0x20: no card of the table
                              "bus=3 sub=5 rate=10 name=D"});  // 0x35 VN-BDLC (second code)
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    BdlcCardCodes &bdlc = store->m_BdlcCardCodes;
    const BdlcCardCodes savedBdlc = bdlc;
    bdlc.nType = 3;
    bdlc.nSubType1 = 3;
    bdlc.nSubType2 = 5;
    bdlc.nCardCode1 = 0x33;
    bdlc.nCardCode2 = 0x35;
    Address(1);
    CCANConfig dlg(g_CanConfigWork);
    CCANConfig::SetTcpIpRunner([](CHardware &tcp) {
        tcp.m_nAddress[3] = 3;
        return int(QDialog::Accepted);
    });
    dlg.OnTcpIpConfiguration();
    ASSERT_TRUE(dlg.Timers().IsTimerActive(333));
    ChannelHwConfig &hw = store->m_ChannelHwConfig;
    for (int i = 0; i < 4; ++i) {
        store->m_anVpwmHeaderMode[i] = 1;
        store->m_anDcxHeaderMode[i] = 2;
        g_CanConfigWork.m_ChannelWork[i].nBtr0 = 0x55;
        g_CanConfigWork.m_ChannelWork[i].nBtr1 = 0x66;
    }
    hw.adBitRate[2] = 77.5;
    testing_support::Messages().Clear();
    dlg.OnTimer(333);
    EXPECT_EQ(testing_support::Messages().Count(), 0) << testing_support::Messages().LastText().toStdString();
    EXPECT_EQ(hw.abCardType[0], 0x33u);
    EXPECT_EQ(hw.abCardType[1], 0xB2u);
    EXPECT_EQ(hw.abCardType[2], 0x20u);
    EXPECT_EQ(hw.abCardType[3], 0x35u);
    EXPECT_EQ(dlg.RateBox(0)->text(), QStringLiteral("10.400"));
    EXPECT_EQ(dlg.RateBox(1)->text(), QStringLiteral("10.417"));
    EXPECT_EQ(dlg.RateBox(2)->text(), QStringLiteral("77.500"));
    EXPECT_EQ(dlg.RateBox(3)->text(), QStringLiteral("10.400"));
    for (int i : {0, 3}) {
        EXPECT_EQ(store->m_anVpwmHeaderMode[i], 3u) << i;
        EXPECT_EQ(store->m_anDcxHeaderMode[i], 1u) << i; // the defaults of the reset, untouched by the run
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g_CanConfigWork.m_ChannelWork[i].nBtr0, 0x55u) << i;
        EXPECT_EQ(g_CanConfigWork.m_ChannelWork[i].nBtr1, 0x66u) << i;
    }
    bdlc = savedBdlc;
}
