// The start-up sequence with and without a device that answers, a configuration that cannot be read, and the
// orderly end.
#include "AppTestSupport.h"
#include "TestMain.h"

#include "app/AppCoreGlobals.h"
#include "app/SplashWnd.h"
#include "app/TavorlinApp.h"
#include "device/NetworkFrameIdList.h"
#include "device/VXKorvane.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/ConfigFilePath.h"
#include "transmit/AssocFrameList.h"
#include "mainframe/MainFrame.h"
#include "korvane_sim/Simulator.h"

#include "app/DocTemplate.h"
#include "app/SingleInstance.h"

#include <QMdiArea>
#include <QTcpServer>
#include <QUuid>

namespace {

class StartUpTest : public IniFixture {
protected:
    void SetUp() override
    {
        IniFixture::SetUp();
        TheApp().m_strInstanceName = QStringLiteral("TavorlinStartUp ") + QUuid::createUuid().toString();
    }
    void TearDown() override
    {
        TheApp().ExitInstance();
        delete TheApp().m_pMainWnd;
        TheApp().m_pMainWnd = nullptr;
        delete g_pVXDevice;
        g_pVXDevice = nullptr;
        TheApp().FreeOwnedLists();
        IniFixture::TearDown();
    }
    // A local port that nothing listens on.
    static uint16_t ClosedPort()
    {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        const uint16_t port = s.serverPort();
        s.close();
        return port;
    }
    void WriteAddress(uint16_t port, const QString &more = QString())
    {
        WriteIni(QStringLiteral("[TCP_IP]\nIP1=127\nIP2=0\nIP3=0\nIP4=1\nPORT=%1\n").arg(port) + more);
    }
};

TEST_F(StartUpTest, WithoutAReachableDeviceTheProgramRunsOffline)
{
    WriteAddress(ClosedPort());
    ASSERT_TRUE(TheApp().InitInstance({QStringLiteral("tavorlin")}));
    CTavorlinApp &app = TheApp();
    // Quiet connection: only the message about unconfigured channels.
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63159});
    EXPECT_EQ(app.m_nChannelMask, 0u);
    EXPECT_EQ(g_bQuietConnect, 0u);
    EXPECT_EQ(app.m_bQuietConnect, 0u);
    EXPECT_EQ(g_bRequestAllChannelBtr, 1u);
    EXPECT_EQ(g_bOffline, 1u);
    ASSERT_NE(app.m_pMainWnd, nullptr);
    EXPECT_EQ(app.m_pMainWnd->windowTitle(), QStringLiteral("Tavorlin - Configuration = None"));
    EXPECT_TRUE(g_pszConfigFilePath.isEmpty());
    EXPECT_EQ(app.m_DocTemplates.size(), 17u);
    EXPECT_EQ(app.m_DocTemplates.back()->GetDocName(), QStringLiteral("ScrollingView"));
    EXPECT_EQ(app.m_DocTemplates.front()->GetDocName(), QStringLiteral("LaunchServicesView"));
    // No file on the command line: no document window.
    EXPECT_TRUE(GetMainFrame()->MdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(g_astrChannelNames[11], QStringLiteral("CH#L"));
    // Each channel's associated-frame list: its head, then one empty entry per protocol name.
    for (int c = 0; c < 12; ++c) {
        const AssocFrameList *head = COzmGlobalsMgr::GetInstance()->m_TransmitState.apAssocFrameHead[c];
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->nChannel, c + 1);
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_TransmitState.apAssocFrameCursor[c], head);
        QStringList names;
        for (const AssocFrameList *e = head->pNext; e != nullptr; e = e->pNext) {
            names << e->strProtocol;
            EXPECT_EQ(e->pFrames, nullptr);
        }
        EXPECT_EQ(names, (QStringList{QStringLiteral("CAN - STD"), QStringLiteral("CAN - EXT"), QStringLiteral("J1939"),
                                      QStringLiteral("J1850 - 3H (VPWM)"), QStringLiteral("J1850 - 1H (VPWM)"),
                                      QStringLiteral("J1850 - 3H (PWM)"), QStringLiteral("LIN_1x"),
                                      QStringLiteral("LIN_2x")}));
    }
    EXPECT_EQ(app.m_abIoCardBytes[0], 1);
    EXPECT_EQ(app.m_abIoCardBytes[1], 0);
    EXPECT_EQ(app.m_bConfigSaved, 1);
    EXPECT_NE(CSplashWnd::c_pSplashWnd, nullptr);
    CSplashWnd::c_pSplashWnd->Timers().Fire(CSplashWnd::kTimerId);
    EXPECT_EQ(CSplashWnd::c_pSplashWnd, nullptr);
}

TEST_F(StartUpTest, ConnectsToTheDeviceThatAnswers)
{
    ksim::Simulator sim;
    std::string error;
    ASSERT_TRUE(sim.start(&error)) << error;
    WriteAddress(sim.port());
    TheApp().m_anChannelConfig[0] = 1; // channel 1 selected in the channel configuration
    ASSERT_TRUE(TheApp().InitInstance({QStringLiteral("tavorlin")}));
    CTavorlinApp &app = TheApp();
    auto *device = dynamic_cast<CVXKorvane *>(g_pVXDevice);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->m_bConnected, 1u);
    EXPECT_EQ(device->m_bConfigured, 1u);
    EXPECT_EQ(app.m_strDeviceAddress, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(app.m_DeviceConnectAddress[4], uint32_t(sim.port()));
    EXPECT_EQ(app.m_nChannelMask & 1u, 1u);
    EXPECT_EQ(app.m_bConnectRequested, 1u);
    EXPECT_TRUE(testing_support::Messages().Ids().isEmpty());
    EXPECT_FALSE(sim.connections().empty());
    // At the end the stopped program leaves the device.
    app.ExitInstance();
    EXPECT_EQ(device->m_bConnected, 0u);
    sim.stop();
}

TEST_F(StartUpTest, AnUnreadableConfigurationIsReportedAndStartUpGoesOn)
{
    ksim::Simulator sim;
    ASSERT_TRUE(sim.start());
    WriteAddress(sim.port(), QStringLiteral("[CONFIGFILENAME]\nCFILENAME=%1\n").arg(TempPath(QStringLiteral("gone.xml"))));
    ASSERT_TRUE(TheApp().InitInstance({QStringLiteral("tavorlin")}));
    EXPECT_EQ(testing_support::Messages().Ids(), (QList<unsigned>{63296, 63159}));
    // The connection was still made, with the built-in template as the configuration, which the next start loads.
    EXPECT_EQ(dynamic_cast<CVXKorvane *>(g_pVXDevice)->m_bConfigured, 1u);
    EXPECT_TRUE(AppIni().GetString(QStringLiteral("CONFIGFILENAME"), QStringLiteral("CFILENAME"), QStringLiteral("x")).endsWith(QStringLiteral("/new.xml")));
    EXPECT_TRUE(TheApp().m_pMainWnd->windowTitle().endsWith(QStringLiteral("new.xml")));
    sim.stop();
}

TEST_F(StartUpTest, AMissingFileOnTheCommandLineEndsStartUp)
{
    WriteAddress(ClosedPort());
    EXPECT_FALSE(TheApp().InitInstance({QStringLiteral("tavorlin"), TempPath(QStringLiteral("none.cfg"))}));
    EXPECT_EQ(testing_support::Messages().Count(), 1);
}

TEST_F(StartUpTest, ASecondStartInTheSameRunEndsAtOnce)
{
    WriteAddress(ClosedPort());
    CSingleInstance holder;
    ASSERT_EQ(holder.Acquire(TheApp().m_strInstanceName), CSingleInstance::First);
    int raised = 0;
    QObject::connect(&holder, &CSingleInstance::raiseRequested, [&] { ++raised; });
    // The holder answers on this thread's event loop, so the second start is made from a helper thread's view:
    // here it only finds the lock held and the server not answering within its wait.
    EXPECT_FALSE(TheApp().InitInstance({QStringLiteral("tavorlin")}));
    EXPECT_EQ(TheApp().m_pMainWnd, nullptr);
    EXPECT_TRUE(testing_support::Messages().Ids().isEmpty());
}

} // namespace

TEST(AppOwnedLists, TheApplicationFreesTheNetworkIdentifierLists)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    auto *first = new NetworkFrameIdNode;
    first->pNext = new NetworkFrameIdNode;
    g->m_apNetworkIdHead[0] = first;
    g->m_apNetworkIdHead[11] = new NetworkFrameIdNode;
    TheApp().FreeOwnedLists();
    for (NetworkFrameIdNode *head : g->m_apNetworkIdHead)
        EXPECT_EQ(head, nullptr);
}
