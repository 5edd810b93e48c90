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
    dlg.OnTimer(333);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63295});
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
