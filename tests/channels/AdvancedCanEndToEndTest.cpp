// The advanced CAN dialog on the channels of the device simulator: the device channel's sub type, read through
// the channel map from the device's channel table, decides whether the transceiver and the termination can be
// chosen.
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "channels/ui/AdCanConfig.h"
#include "channels/ui/CanConfig.h"
#include "device/FrameStoreNode.h"
#include "device/KorProtocol.h"
#include "device/VXKorvane.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitoring/HardwareConfiguration.h"
#include "platform/TimerHost.h"

#include "TestMain.h"
#include "korvane_sim/Simulator.h"

#include <QComboBox>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

class AdvancedCanEndToEndTest : public ::testing::Test {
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
        CADCANCONFIG::SetModalRunner(nullptr);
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

    // The simulator on 127.0.0.1 (an ephemeral port) with one profile line per device channel.
    void StartDevice(const std::vector<std::string> &lines)
    {
        std::string profile;
        for (size_t k = 0; k < lines.size(); ++k)
            profile += "ch=" + std::to_string(k + 1) + " " + lines[k] + "\n";
        m_profile = std::make_unique<QTemporaryFile>();
        ASSERT_TRUE(m_profile->open());
        m_profile->write(profile.c_str());
        m_profile->flush();
        ksim::SimConfig cfg;
        cfg.bind = "127.0.0.1";
        cfg.port = 0;
        cfg.profile = m_profile->fileName().toStdString();
        cfg.ecus = false;
        m_sim = std::make_unique<ksim::Simulator>(cfg);
        std::string error;
        ASSERT_TRUE(m_sim->start(&error)) << error;
        kor::SetDeviceServicePortForTest(m_sim->port());
        COzmGlobalsMgr::GetInstance()->m_DeviceAddress = DeviceAddress{127, 0, 0, 1, 7000};
    }

    std::unique_ptr<CVXKorvane> m_dev;
    std::unique_ptr<ksim::Simulator> m_sim;
    std::unique_ptr<QTemporaryFile> m_profile;
};

} // namespace

TEST_F(AdvancedCanEndToEndTest, SubTypeOfTheDeviceChannelFixesTransceiverAndTermination)
{
    // A non-CAN channel first, so the logical channels sit one place before their device channels.
    StartDevice({"bus=5 sub=1 rate=0 name=X", "bus=2 sub=5 rate=500 name=A", "bus=2 sub=6 rate=33 name=B",
                 "bus=2 sub=7 rate=500 name=C", "bus=2 sub=20 rate=500 name=D", "bus=2 sub=2 rate=500 name=E"});
    TheApp().ConnectDevice();
    ASSERT_EQ(testing_support::Messages().Count(), 0) << testing_support::Messages().LastText().toStdString();
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;

    struct Case {
        uint8_t card;
        uint8_t devicePosition;
        bool transceiver, termination;
        int terminationIndex;
    };
    const Case cases[] = {
        {0x21, 2, false, false, 0}, // sub type 5
        {0x23, 3, false, false, 0}, // sub type 6: single wire would show Internal; the sub type fixes External
        {0x21, 4, false, false, 0}, // sub type 7
        {0x22, 5, false, true, 1},  // sub type 20: only the transceiver is fixed
        {0x22, 6, true, true, 1},   // sub type 2: both can be chosen
    };
    for (uint32_t i = 0; i < 5; ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(i);
        ASSERT_EQ(hw.abCardType[i], c.card);
        ASSERT_EQ(hw.abChannelMap[i], c.devicePosition);
        hw.abSjaIntTrsci[i] = 0;
        hw.abCanIntTrsci[i] = 0;
        hw.abSjaTrm[i] = 1;
        g_CanConfigWork.m_ChannelWork[i].bEnabled = 1;
        CCANConfig config(g_CanConfigWork);
        bool ran = false;
        CADCANCONFIG::SetModalRunner([&](CADCANCONFIG &dlg) {
            ran = true;
            dlg.show();
            EXPECT_EQ(dlg.TransceiverList()->isEnabled(), c.transceiver);
            EXPECT_EQ(dlg.TerminationList()->isEnabled(), c.termination);
            EXPECT_EQ(dlg.TerminationList()->currentIndex(), c.terminationIndex);
            EXPECT_EQ(dlg.TransceiverList()->currentIndex(), 0);
            dlg.OnCancel();
        });
        config.OpenAdvancedConfiguration(i);
        EXPECT_TRUE(ran);
    }
}
