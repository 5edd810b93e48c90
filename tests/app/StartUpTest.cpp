// The start-up sequence with and without a device that answers, a configuration that cannot be read, and the
// orderly end.
#include "AppTestSupport.h"
#include "DeviceAddressCases.h"
#include "KeptHook.h"
#include "SignalDatabaseBuilder.h"
#include "PumpUntil.h"
#include "TestMain.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "device/KorProtocol.h"
#include "device/NetworkFrameIdList.h"
#include "device/VXKorvane.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "korvane_sim/Simulator.h"
#include "mainframe/ConfigFilePath.h"
#include "monitoring/CommunicationCheck.h"
#include "monitoring/MonitoringCommands.h"
#include "monitoring/MonitoringControl.h"
#include "shell/MainFrame.h"
#include "shell/SplashWnd.h"
#include "transmit/AssocFrameList.h"

#include "app/SingleInstance.h"
#include "automation/FrRespLine.h"
#include "config/BinaryConfigFile.h"
#include "config/XMLSaveLoad.h"
#include "database/DataSourceRegistry.h"
#include "device/FrameStoreNode.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "lin/LinFrmInfoFormView.h"
#include "lin/ui/LinFrmInfoFormView.h"
#include "monitor/ScrollingMonitorRefresh.h"
#include "platform/ProgramGlobals.h"
#include "platform/TimerHost.h"
#include "platform/ui/HotKeySource.h"
#include "shell/DocTemplate.h"
#include "transmit/ui/TransmitView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>

#include <QMdiArea>
#include <QTimer>
#include <atomic>
#include <functional>
#include <thread>
#include <QUuid>

namespace {

class StartUpTest : public StartedAppFixture {
protected:
    void SetUp() override
    {
        IniFixture::SetUp();
        TheApp().m_strInstanceName = QStringLiteral("TavorlinStartUp ") + QUuid::createUuid().toString();
    }
    // The test device listens on 127.0.0.1 with an ephemeral port, which becomes the device's service port.
    static constexpr const char *kDeviceAddress = "127.0.0.1";
    // Another loopback address, where the test device does not listen.
    static constexpr const char *kOtherAddress = "127.0.0.2";
    static ksim::SimConfig LoopbackDevice()
    {
        ksim::SimConfig cfg;
        cfg.bind = kDeviceAddress;
        cfg.port = 0;
        return cfg;
    }
    static bool StartDevice(ksim::Simulator &sim, std::string *error = nullptr)
    {
        if (!sim.start(error))
            return false;
        kor::SetDeviceServicePortForTest(sim.port());
        return true;
    }
    // The address of a device that does not answer: 127.0.0.1 with a service port where nothing listens.
    static std::string NoDeviceAddress()
    {
        UseUnansweredServicePort();
        return kDeviceAddress;
    }
    void WriteAddress(const std::string &address, const QString &more = QString())
    {
        const QStringList parts = QString::fromStdString(address).split(QLatin1Char('.'));
        WriteIni(QStringLiteral("[TCP_IP]\nIP1=%1\nIP2=%2\nIP3=%3\nIP4=%4\nPORT=%5\n")
                     .arg(parts.value(0), parts.value(1), parts.value(2), parts.value(3))
                     .arg(kor::DeviceServicePort()) +
                 more);
    }
};

TEST_F(StartUpTest, WithoutAReachableDeviceTheProgramRunsOffline)
{
    WriteAddress(NoDeviceAddress());
    ASSERT_TRUE(TheApp().InitInstance({QStringLiteral("tavorlin")}));
    CTavorlinApp &app = TheApp();
    // Quiet connection, then the one message of start-up: where the device was looked for and why it was not
    // reached (not that no channel is configured, which would name the wrong cause).
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63295});
    EXPECT_EQ(testing_support::Messages().LastText(),
              QStringLiteral("Connection to hardware failed. Please check connections.\nThe device at 127.0.0.1:%1 "
                             "could not be reached: the connection was refused.")
                  .arg(kor::DeviceServicePort()));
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
    // Each channel's associated-frame list: its header, then one empty slot per protocol name.
    for (int c = 0; c < 12; ++c) {
        const AssocFrameHeader *head = COzmGlobalsMgr::GetInstance()->m_TransmitState.apAssocFrameHead[c];
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->m_nChannel, uint32_t(c + 1));
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_TransmitState.apAssocFrameCursor[c], head);
        QStringList names;
        for (const AssocFrameNode *e = head->m_pFirst; e != nullptr; e = e->m_pNext) {
            names << e->m_strProtocol;
            EXPECT_EQ(e->m_nChannel, 0);
            EXPECT_EQ(AssocFrameList::Find(c + 1, e->m_strProtocol), nullptr);
        }
        EXPECT_EQ(names, (QStringList{QStringLiteral("CAN - STD"), QStringLiteral("CAN - EXT"), QStringLiteral("J1939"),
                                      QStringLiteral("J1850 - 3H (VPWM)"), QStringLiteral("J1850 - 1H (VPWM)"),
                                      QStringLiteral("J1850 - 3H (PWM)"), QStringLiteral("LIN_1x"),
                                      QStringLiteral("LIN_2x")}));
    }
    EXPECT_EQ(app.m_abIoCardBytes[0], 1);
    EXPECT_EQ(app.m_abIoCardBytes[1], 0);
    EXPECT_EQ(app.m_bConfigSaved, 1);
    // From here on the items that need the configuration-modified flag are usable.
    EXPECT_EQ(g_bConfigModified, 1u);
    EXPECT_NE(CSplashWnd::c_pSplashWnd, nullptr);
    CSplashWnd::c_pSplashWnd->Timers().Fire(CSplashWnd::kTimerId);
    EXPECT_EQ(CSplashWnd::c_pSplashWnd, nullptr);
}

// The start-up installs the monitoring control where the code below it finds it: the frame store's stop of a full
// capture and the device link's step at a lost link (OnLinkLost) reach it only there.
TEST_F(StartUpTest, InstallsTheMonitoringControlForTheFloorsBelow)
{
    SetMonitoringControl(nullptr);
    WriteAddress(NoDeviceAddress());
    ASSERT_TRUE(TheApp().InitInstance({QStringLiteral("tavorlin")}));
    EXPECT_EQ(GetMonitoringControl(), static_cast<IMonitoringControl *>(&CMonitoringControl::Instance()));
}

TEST_F(StartUpTest, ConnectsToTheDeviceThatAnswers)
{
    const std::string address = kDeviceAddress;
    ksim::Simulator sim(LoopbackDevice());
    std::string error;
    ASSERT_TRUE(StartDevice(sim, &error)) << error;
    WriteAddress(address);
    TheApp().m_anChannelConfig[0] = 1; // channel 1 selected in the channel configuration
    ASSERT_TRUE(TheApp().InitInstance({QStringLiteral("tavorlin")}));
    CTavorlinApp &app = TheApp();
    auto *device = dynamic_cast<CVXKorvane *>(g_pVXDevice);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->m_bConnected, 1u);
    EXPECT_EQ(device->m_bConfigured, 1u);
    EXPECT_EQ(app.m_strDeviceAddress, QString::fromStdString(address));
    EXPECT_EQ(app.m_DeviceConnectAddress[4], uint32_t(kor::DeviceServicePort()));
    EXPECT_EQ(app.m_nChannelMask & 1u, 1u);
    EXPECT_EQ(app.m_bConnectRequested, 1u);
    EXPECT_TRUE(testing_support::Messages().Ids().isEmpty());
    EXPECT_FALSE(sim.connections().empty());
    // At the end the stopped program leaves the device.
    app.ExitInstance();
    EXPECT_EQ(device->m_bConnected, 0u);
    sim.stop();
}

// An address part in the settings that is not a number (a host name) is no 0: 0.0.0.0 would be this machine,
// where another program's device may listen. Start-up says so and connects to nothing.
TEST_F(StartUpTest, AnAddressThatIsNotFourNumbersIsToldAndNotTried)
{
    ksim::Simulator sim(LoopbackDevice());
    std::string error;
    ASSERT_TRUE(StartDevice(sim, &error)) << error;
    WriteIni(QStringLiteral("[TCP_IP]\nIP1=no-such-host.invalid\nIP2=0\nIP3=0\nIP4=0\nPORT=%1\n")
                 .arg(kor::DeviceServicePort()));
    TheApp().m_anChannelConfig[0] = 1;
    ASSERT_TRUE(TheApp().InitInstance({QStringLiteral("tavorlin")}));
    EXPECT_EQ(testing_support::Messages().Texts(),
              QStringList{QStringLiteral(
                  "The device address ?.0.0.0 is not valid: each of its four parts must be a number from 0 to 255. "
                  "No connection is made until a valid address is set in the TCP/IP configuration.")});
    EXPECT_TRUE(sim.connections().empty()) << "nothing was tried";
    EXPECT_EQ(dynamic_cast<CVXKorvane *>(g_pVXDevice)->m_bConnected, 0u);
    EXPECT_EQ(TheApp().m_nChannelMask, 0u);
    EXPECT_EQ(g_bOffline, 1u);
    sim.stop();
}

// The address table through a start-up on a configuration file, with a device listening on this machine (where
// an address read as 0.0.0.0 would reach it) and the settings file naming that device too: an address of the file
// that is not four numbers from 0 to 255 is told, and nothing is connected, neither the file's address nor the
// settings' one; a valid address of the file is connected to.
TEST_F(StartUpTest, TheConfigurationsAddressIsReadByTheAddressRule)
{
    ksim::Simulator sim(LoopbackDevice());
    std::string error;
    ASSERT_TRUE(StartDevice(sim, &error)) << error;
    const QByteArray xml = BuiltInTemplateBytes();
    const QByteArray placeholder = "IpAddress=\"192.168.1.1\" PortVal=\"7000\"";
    ASSERT_TRUE(xml.contains(placeholder));
    for (const testing_support::DeviceAddressCase &c : testing_support::kDeviceAddressCases) {
        SCOPED_TRACE(c.text);
        QByteArray file = xml;
        file.replace(placeholder, QStringLiteral("IpAddress=\"%1\" PortVal=\"%2\"")
                                      .arg(QLatin1String(c.text))
                                      .arg(kor::DeviceServicePort())
                                      .toLatin1());
        const QString path = TempPath(QStringLiteral("address.xml"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(file);
        f.close();
        WriteAddress(kDeviceAddress, QStringLiteral("[CONFIGFILENAME]\nCFILENAME=%1\n[WARNING BTR]\nWARNING=0\n").arg(path));
        const size_t before = sim.connections().size();
        ASSERT_TRUE(TheApp().InitInstance({QStringLiteral("tavorlin")}));
        const auto *device = dynamic_cast<CVXKorvane *>(g_pVXDevice);
        ASSERT_NE(device, nullptr);
        if (testing_support::IsValidCase(c)) {
            EXPECT_EQ(device->m_bConfigured, 1u);
            EXPECT_GT(sim.connections().size(), before);
            EXPECT_EQ(TheApp().m_strDeviceAddress, QStringLiteral("127.0.0.1"));
        } else {
            EXPECT_EQ(testing_support::Messages().Texts(),
                      QStringList{QStringLiteral("The device address %1 is not valid: each of its four parts must be a "
                                                 "number from 0 to 255. No connection is made until a valid address "
                                                 "is set in the TCP/IP configuration.")
                                      .arg(QLatin1String(c.parsed))});
            EXPECT_EQ(sim.connections().size(), before) << "something was connected";
            EXPECT_EQ(device->m_bConnected, 0u);
            EXPECT_EQ(g_bOffline, 1u);
        }
        // The file was loaded: its name is the title's.
        EXPECT_EQ(TheApp().m_pMainWnd->windowTitle(), QStringLiteral("Tavorlin - Configuration = address.xml"));
        TearDown();
        testing_support::Messages().Clear();
        ResetProgramGlobalsForTest();
        SetUp();
        kor::SetDeviceServicePortForTest(sim.port());
    }
    sim.stop();
}

// A device that refuses the connection is told at start-up as one that accepts and never answers is, also when the
// start-up loads a configuration that names it.
TEST_F(StartUpTest, ARefusedDeviceIsToldAtStartUp)
{
    for (const bool withConfiguration : {false, true}) {
        SCOPED_TRACE(withConfiguration ? "configuration loaded" : "no configuration");
        const std::string address = NoDeviceAddress();
        QString more = QStringLiteral("[WARNING BTR]\nWARNING=0\n");
        if (withConfiguration) {
            QByteArray file = BuiltInTemplateBytes();
            file.replace("IpAddress=\"192.168.1.1\" PortVal=\"7000\"",
                         QStringLiteral("IpAddress=\"127.0.0.1\" PortVal=\"%1\"").arg(kor::DeviceServicePort()).toLatin1());
            const QString path = TempPath(QStringLiteral("refused.xml"));
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(file);
            f.close();
            more += QStringLiteral("[CONFIGFILENAME]\nCFILENAME=%1\n").arg(path);
        }
        WriteAddress(withConfiguration ? kOtherAddress : address, more);
        ASSERT_TRUE(TheApp().InitInstance({QStringLiteral("tavorlin")}));
        EXPECT_EQ(testing_support::Messages().Texts(),
                  QStringList{QStringLiteral("Connection to hardware failed. Please check connections.\nThe device at "
                                             "127.0.0.1:%1 could not be reached: the connection was refused.")
                                  .arg(kor::DeviceServicePort())});
        EXPECT_EQ(g_bOffline, 1u);
        TearDown();
        testing_support::Messages().Clear();
        ResetProgramGlobalsForTest();
        SetUp();
    }
}

// Monitoring Start chosen while the start-up's check of a refusing device waits: the start's own check ends with its
// message, and the start-up's check ends too (it is not left waiting), so the start-up finishes and tells its cause.
TEST_F(StartUpTest, AMonitoringStartWhileTheStartUpChecksTheDeviceLetsBothEnd)
{
    WriteAddress(NoDeviceAddress());
    TheApp().m_anChannelConfig[0] = 1;
    bool started = false;
    std::function<void()> pressWhileChecking;
    pressWhileChecking = [&] {
        if (!platform::TimerHost::Main().IsTimerActive(CCommunicationCheck::kTimerConnectTimeout)) {
            QTimer::singleShot(0, pressWhileChecking);
            return;
        }
        started = true;
        RunMonitoringStart();
    };
    QTimer::singleShot(0, pressWhileChecking);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        ADD_FAILURE() << "the start-up was left waiting";
        QCoreApplication::exit(1);
    });
    guard.start(testing_support::kSafetyBoundMs);
    ASSERT_TRUE(TheApp().InitInstance({QStringLiteral("tavorlin")}));
    guard.stop();
    EXPECT_TRUE(started);
    const QString refused = QStringLiteral("Connection to hardware failed. Please check connections.\nThe device at "
                                           "127.0.0.1:%1 could not be reached: the connection was refused.")
                                .arg(kor::DeviceServicePort());
    EXPECT_EQ(testing_support::Messages().Texts(), (QStringList{refused, refused}));
    EXPECT_EQ(g_bOffline, 1u);
    EXPECT_FALSE(platform::TimerHost::Main().IsTimerActive(CCommunicationCheck::kTimerConnectTimeout));
}

TEST_F(StartUpTest, AnUnreadableConfigurationIsReportedAndStartUpGoesOn)
{
    const std::string address = kDeviceAddress;
    ksim::Simulator sim(LoopbackDevice());
    ASSERT_TRUE(StartDevice(sim));
    WriteAddress(address, QStringLiteral("[CONFIGFILENAME]\nCFILENAME=%1\n").arg(TempPath(QStringLiteral("gone.xml"))));
    ASSERT_TRUE(TheApp().InitInstance({QStringLiteral("tavorlin")}));
    // The configuration made from the template brings the bit-timing warning; the message about unconfigured
    // channels follows when it is closed.
    EXPECT_EQ(testing_support::Messages().Ids(), (QList<unsigned>{63296}));
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *warning = qobject_cast<QDialog *>(w); warning != nullptr && warning->isVisible())
            warning->accept();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(testing_support::Messages().Ids(), (QList<unsigned>{63296, 63159}));
    // The connection was still made, with the built-in template as the configuration; the settings file keeps
    // naming the user's file, which the next start tries again.
    EXPECT_EQ(dynamic_cast<CVXKorvane *>(g_pVXDevice)->m_bConfigured, 1u);
    EXPECT_EQ(AppIni().GetString(QStringLiteral("CONFIGFILENAME"), QStringLiteral("CFILENAME"), QStringLiteral("x")),
              TempPath(QStringLiteral("gone.xml")));
    EXPECT_TRUE(TheApp().m_pMainWnd->windowTitle().endsWith(QStringLiteral("new.xml")));
    sim.stop();
}

TEST_F(StartUpTest, ALoadedConfigurationReopensItsViewsAndItsLanguageIsNoChange)
{
    // The template, saved in German with the transmit frame table open.
    QByteArray xml = BuiltInTemplateBytes();
    ASSERT_FALSE(xml.isEmpty());
    xml.replace("SelectedLanguage=\"English\"", "SelectedLanguage=\"German\"");
    xml.replace("</Tavorlin>", "<OpenedViews><View DocumentName=\"TransmitView\" DocumentFlag=\"6\" "
                               "WindowMinimize=\"0\"/></OpenedViews></Tavorlin>");
    const std::string address = kDeviceAddress;
    ksim::Simulator sim(LoopbackDevice());
    ASSERT_TRUE(StartDevice(sim));
    // The configuration names the device it was saved with; the settings file names another address.
    xml.replace("IpAddress=\"192.168.1.1\" PortVal=\"7000\"", QStringLiteral("IpAddress=\"%1\" PortVal=\"%2\"")
                                                                  .arg(QString::fromStdString(address))
                                                                  .arg(kor::DeviceServicePort())
                                                                  .toLatin1());
    const QString path = TempPath(QStringLiteral("german.xml"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml);
    f.close();
    WriteAddress(kOtherAddress, QStringLiteral("[CONFIGFILENAME]\nCFILENAME=%1\n[WARNING BTR]\nWARNING=0\n").arg(path));
    ASSERT_TRUE(TheApp().InitInstance({QStringLiteral("tavorlin")}));
    CTavorlinApp &app = TheApp();
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nLanguage, 1u);
    // The language switch of the load is no change of the configuration, and the connection takes the loaded
    // device address.
    EXPECT_EQ(g_bSettingsChanged, 0u);
    EXPECT_EQ(app.m_wChangeMask & 0x10u, 0u);
    EXPECT_EQ(app.m_bConfigSaved, 1);
    EXPECT_EQ(dynamic_cast<CVXKorvane *>(g_pVXDevice)->m_bConfigured, 1u);
    EXPECT_EQ(app.m_strDeviceAddress, QString::fromStdString(address));
    // The view reopened by the load is the transmit frame table itself, not an empty frame.
    const QList<QMdiSubWindow *> frames = GetMainFrame()->MdiArea()->subWindowList();
    ASSERT_EQ(frames.size(), 1);
    EXPECT_NE(dynamic_cast<CTransmitView *>(frames.front()->widget()), nullptr);
    EXPECT_EQ(g_bTransmitViewClosed, 0u);
    EXPECT_EQ(app.m_strTitleConfigFile, QStringLiteral("None"));
    EXPECT_TRUE(app.m_pMainWnd->windowTitle().endsWith(QStringLiteral("german.xml")));
    EXPECT_EQ(app.m_bLoadingConfiguration, 0u);
    sim.stop();
}

// The LIN emulation view that the configuration was saved with comes back at start-up where it stood.
TEST_F(StartUpTest, ASavedOpenLinViewReopensInItsPlacement)
{
    QByteArray xml = BuiltInTemplateBytes();
    const qsizetype lin = xml.indexOf("<LINEmulationView LINEmulationViewOpened=\"false\"");
    ASSERT_GE(lin, 0);
    xml.replace(lin, 48, "<LINEmulationView LINEmulationViewOpened=\"true\" ");
    const QByteArray place = "NormalPosition=\"bottom = 0,left = 0,top = 0,right = 0\" ShowCmd=\"0\"";
    const qsizetype at = xml.indexOf(place, lin);
    ASSERT_GT(at, lin);
    xml.replace(at, place.size(), "NormalPosition=\"bottom = 260,left = 30,top = 40,right = 430\" ShowCmd=\"1\"");
    const QString path = TempPath(QStringLiteral("lin-view.xml"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml);
    f.close();
    WriteAddress(NoDeviceAddress(), QStringLiteral("[CONFIGFILENAME]\nCFILENAME=%1\n[WARNING BTR]\nWARNING=0\n").arg(path));
    ASSERT_TRUE(TheApp().InitInstance({QStringLiteral("tavorlin")}));
    CLinFrmInfoFormView *view = nullptr;
    QMdiSubWindow *frame = nullptr;
    for (QMdiSubWindow *w : GetMainFrame()->MdiArea()->subWindowList())
        if (auto *v = dynamic_cast<CLinFrmInfoFormView *>(w->widget())) {
            view = v;
            frame = w;
        }
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(frame->geometry(), QRect(30, 40, 400, 220));
    EXPECT_EQ(GetLinFrmInfoFormView(), view);
    EXPECT_EQ(CViewMgr::GetInstance()->m_bLinInfoViewOpen, 1u);
}

TEST_F(StartUpTest, AConfigurationPathLongerThan255CharactersIsReadWhole)
{
    const std::string address = kDeviceAddress;
    ksim::Simulator sim(LoopbackDevice());
    ASSERT_TRUE(StartDevice(sim));
    QString folder = TempPath(QStringLiteral("configurations"));
    while (folder.size() < 300)
        folder += QStringLiteral("/a-folder-with-a-long-name");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/bench.xml");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(BuiltInTemplateBytes());
    f.close();
    WriteAddress(address, QStringLiteral("[CONFIGFILENAME]\nCFILENAME=%1\n[WARNING BTR]\nWARNING=0\n").arg(path));
    ASSERT_TRUE(TheApp().InitInstance({QStringLiteral("tavorlin")}));
    EXPECT_FALSE(testing_support::Messages().Ids().contains(63296u));
    EXPECT_EQ(g_pszConfigFilePath, path);
    EXPECT_EQ(TheApp().m_strConfigBaseName, folder + QStringLiteral("/bench"));
    EXPECT_FALSE(QFile::exists(TempPath(QStringLiteral("new.xml"))));
    sim.stop();
}

// Readers that stand for the configuration reader's two failures: a file it could not read, a file of a newer
// version.
bool ReadFails()
{
    TheApp().m_bConfigReadFailed = 1;
    platform::MessageService::ShowId(63296, platform::MsgOk);
    return false;
}
bool NewerVersion()
{
    return CheckBinaryConfigVersion(QStringLiteral("ver9.1"));
}

TEST_F(StartUpTest, AFailedOrRefusedConfigurationLeavesTheRestOfStartUpAsStated)
{
    struct Case {
        const char *name;
        bool (*reader)();
        QList<unsigned> messages;
        bool diagnosticsSetUp;         // the default identifiers and the bit-timing warning step ran
        const char *fileHex = nullptr; // without a reader: the file the program's own reader is given
    };
    const Case cases[] = {
        // The read failure is reported and start-up goes on with every remaining step.
        {"read fails", &ReadFails, {63296}, true},
        // A newer file: hot keys and the connection only; no diagnostic set-up, no channel message.
        {"newer version", &NewerVersion, {63299}, false},
        // The same two through the binary reader: a file of "ver2.8" that ends after its version, and one of
        // "ver9.1".
        {"damaged binary file", nullptr, {63296}, true, "06766572322e38"},
        {"binary file of a newer version", nullptr, {63299}, false, "06766572392e3100000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string address = kDeviceAddress;
        ksim::Simulator sim(LoopbackDevice());
        ASSERT_TRUE(StartDevice(sim));
        WriteAddress(address,
                     QStringLiteral("[CONFIGFILENAME]\nCFILENAME=%1\n").arg(TempPath(QStringLiteral("old.tvl"))));
        if (c.fileHex != nullptr) {
            QFile f(TempPath(QStringLiteral("old.tvl")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray::fromHex(c.fileHex));
        }
        TheApp().m_anChannelConfig[0] = 1;
        testing_support::KeptHook<bool (*)()> loadHook(CTavorlinApp::s_pfnLoadStartupConfiguration);
        CTavorlinApp::s_pfnLoadStartupConfiguration = c.reader;
        const bool started = TheApp().InitInstance({QStringLiteral("tavorlin")});
        loadHook.Restore();
        ASSERT_TRUE(started);
        CTavorlinApp &app = TheApp();
        EXPECT_EQ(testing_support::Messages().Ids(), c.messages);
        EXPECT_EQ(dynamic_cast<CVXKorvane *>(g_pVXDevice)->m_bConfigured, 1u);
        EXPECT_EQ(app.m_nChannelMask & 1u, 1u);
        EXPECT_EQ(g_bQuietConnect, 0u);
        EXPECT_EQ(app.m_bQuietConnect, 0u);
        EXPECT_NE(app.m_nHotKeyResult, 0u);
        EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_nCurPhysId == 0x20000000u, c.diagnosticsSetUp);
        EXPECT_EQ(app.m_bLoadingConfiguration, 0u);
        // Nothing of the file is shown in the title.
        EXPECT_EQ(app.m_pMainWnd->windowTitle(), QStringLiteral("Tavorlin - Configuration = None"));
        sim.stop();
        TearDown();
        testing_support::Messages().Clear();
        platform::TimerHost::Main().KillAllTimers();
        ResetProgramGlobalsForTest();
        SetUp();
    }
}

// A load that switched to German or Japanese made no change of the user's: the language bit and the settings flag
// go; a load that stays in English keeps what it changed.
uint32_t s_loadedLanguage = 0;
bool LoadsInItsLanguage()
{
    COzmGlobalsMgr::GetInstance()->m_nLanguage = s_loadedLanguage;
    g_bSettingsChanged = 1;
    TheApp().m_wChangeMask |= 0x14;
    return true;
}

TEST_F(StartUpTest, OnlyAGermanOrJapaneseLoadTakesBackTheLanguageChange)
{
    struct Case {
        uint32_t language;
        uint32_t settingsChanged;
        uint16_t changeMask;
    } cases[] = {{1, 0, 0x04}, {2, 0, 0x04}, {0, 1, 0x14}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        const QString path = TempPath(QStringLiteral("lang.xml"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        WriteAddress(NoDeviceAddress(), QStringLiteral("[CONFIGFILENAME]\nCFILENAME=%1\n[WARNING BTR]\nWARNING=0\n").arg(path));
        s_loadedLanguage = c.language;
        testing_support::KeptHook<bool (*)()> loadHook(CTavorlinApp::s_pfnLoadStartupConfiguration);
        CTavorlinApp::s_pfnLoadStartupConfiguration = &LoadsInItsLanguage;
        const bool started = TheApp().InitInstance({QStringLiteral("tavorlin")});
        loadHook.Restore();
        ASSERT_TRUE(started);
        EXPECT_EQ(g_bSettingsChanged, c.settingsChanged);
        EXPECT_EQ(TheApp().m_wChangeMask & 0x14u, c.changeMask);
        TearDown();
        testing_support::Messages().Clear();
        platform::TimerHost::Main().KillAllTimers();
        ResetProgramGlobalsForTest();
        SetUp();
    }
}

// The frame trigger image is filled once, after a last configuration that loads; without one it stays empty
// and none of its messages shows.
TEST_F(StartUpTest, TheFrameTriggerImageIsFilledOnlyAfterALastConfigurationLoads)
{
    struct Case {
        const char *name;
        const char *config; // the INI file's last configuration: "" none, "template" one that loads
        uint32_t set;
    };
    const Case cases[] = {{"loaded", "template", 1}, {"none named", "", 0}, {"missing", "missing.xml", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString table = TempPath(QStringLiteral("old.mdb"));
        {
            testing_support::SignalDatabaseBuilder db(table, {}, testing_support::DatabaseSchema::AllChannel);
            db.Rows("Channel", "ChannelNo ChannelDesc", {{1, "engine"}});
        }
        CDataSourceRegistry::Instance().Register(QStringLiteral("Tavorlin"), table);
        QString more;
        if (QByteArray(c.config) == "template") {
            const QString path = TempPath(QStringLiteral("last.xml"));
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(BuiltInTemplateBytes());
            f.close();
            more = QStringLiteral("[CONFIGFILENAME]\nCFILENAME=%1\n[WARNING BTR]\nWARNING=0\n").arg(path);
        } else if (c.config[0] != 0) {
            more = QStringLiteral("[CONFIGFILENAME]\nCFILENAME=%1\n").arg(TempPath(QString::fromLatin1(c.config)));
        }
        WriteAddress(NoDeviceAddress(), more);
        ASSERT_TRUE(TheApp().InitInstance({QStringLiteral("tavorlin")}));
        CTavorlinApp &app = TheApp();
        EXPECT_EQ(app.m_bFrameTriggerSet, c.set);
        EXPECT_EQ(app.m_strTrigChannel, c.set != 0 ? g_astrChannelNames[0] : QString());
        EXPECT_EQ(app.m_strTrigFrameId, c.set != 0 ? QStringLiteral("XXX") : QString());
        EXPECT_FALSE(testing_support::Messages().Texts().contains(QStringLiteral("No Channel is configured.")));
        CDataSourceRegistry::Instance().Remove(QStringLiteral("Tavorlin"));
        TearDown();
        testing_support::Messages().Clear();
        platform::TimerHost::Main().KillAllTimers();
        ResetProgramGlobalsForTest();
        SetUp();
    }
}

// The copy that runs tells a second start where it shows its windows: on the offscreen platform it has no display,
// whatever display a Wayland session names.
TEST_F(StartUpTest, TheRunningCopyTellsASecondStartWhereItShowsItsWindows)
{
    WriteAddress(NoDeviceAddress());
    const bool hadWayland = qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    qputenv("WAYLAND_DISPLAY", "wayland-7");
    const bool started = TheApp().InitInstance({QStringLiteral("tavorlin")});
    if (hadWayland)
        qputenv("WAYLAND_DISPLAY", wayland);
    else
        qunsetenv("WAYLAND_DISPLAY");
    ASSERT_TRUE(started);
    // The second start asks from another thread; the holder answers on this thread's event loop.
    std::atomic<bool> done{false};
    CSingleInstance::Result result = CSingleInstance::First;
    QString place;
    std::thread second([&] {
        CSingleInstance other;
        result = other.Acquire(TheApp().m_strInstanceName, testing_support::kSafetyBoundMs);
        place = other.OtherCopyPlace();
        done = true;
    });
    const bool answered = testing_support::PumpUntil([&] { return done.load(); }, "the second start's answer");
    second.join();
    ASSERT_TRUE(answered);
    EXPECT_EQ(result, CSingleInstance::RaisedOther);
    EXPECT_EQ(place, QStringLiteral("process %1 on no display (offscreen)").arg(QCoreApplication::applicationPid()));
}

TEST_F(StartUpTest, AMissingFileOnTheCommandLineEndsStartUp)
{
    WriteAddress(NoDeviceAddress());
    EXPECT_FALSE(TheApp().InitInstance({QStringLiteral("tavorlin"), TempPath(QStringLiteral("none.cfg"))}));
    EXPECT_EQ(testing_support::Messages().Count(), 1);
}

TEST_F(StartUpTest, ASecondStartInTheSameRunEndsAtOnce)
{
    WriteAddress(NoDeviceAddress());
    CSingleInstance holder;
    ASSERT_EQ(holder.Acquire(TheApp().m_strInstanceName), CSingleInstance::First);
    int raised = 0;
    QObject::connect(&holder, &CSingleInstance::raiseRequested, [&] { ++raised; });
    // The holder answers on this thread's event loop, so the second start is made from a helper thread's view:
    // here it only finds the lock held and the server not answering within its wait.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(TheApp().InitInstance({QStringLiteral("tavorlin")}));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(TheApp().m_pMainWnd, nullptr);
    EXPECT_TRUE(testing_support::Messages().Ids().isEmpty());
    // The standard error names the copy that runs: this process, by its lock; no display, as the holder's answer
    // never came (it answers on this thread's event loop).
    EXPECT_TRUE(TheApp().m_bOtherCopyRunning);
    EXPECT_NE(said.find("Tavorlin: another copy of the program is running for this user (process " +
                        std::to_string(QCoreApplication::applicationPid()) +
                        "); it was asked to come to the front.\n"),
              std::string::npos)
        << said;
    // A start that takes the instance clears the mark.
    holder.Release();
    ASSERT_TRUE(TheApp().InitInstance({QStringLiteral("tavorlin")}));
    EXPECT_FALSE(TheApp().m_bOtherCopyRunning);
}

} // namespace

TEST(AppOwnedLists, TheEndLeavesNoPointerToTheDeletedFrameStore)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    auto *node = new CFrameStoreNode;
    g->m_FrameStoreList.SetHead(node);
    g_pMonitorStoreNode = node;
    TheApp().ExitInstance();
    EXPECT_EQ(g->m_FrameStoreList.GetHead(), nullptr);
    EXPECT_EQ(g_pMonitorStoreNode, nullptr);
}

// The end deletes the record sets of each channel's slot, the first one too.
TEST(AppOwnedLists, TheEndDeletesTheRecordSetsOfEveryChannelsSlot)
{
    CDbMgr *db = CDbMgr::GetInstance();
    TheApp().m_nChannelCount = 3;
    for (const int slot : {0, 1, 2})
        db->CreateRecordsets(slot);
    TheApp().ExitInstance();
    for (const int slot : {0, 1, 2}) {
        for (CSlotRecordset *set : db->SlotRecordsets(slot))
            EXPECT_EQ(set, nullptr) << "slot " << slot;
    }
}

// The first start puts the shipped diagnostic data files beside the settings file before the diagnostics read
// them; a file the user has there is kept.
TEST_F(StartUpTest, TheFirstStartPutsTheDiagnosticDataFilesIntoTheSettingsFolder)
{
    WriteAddress(NoDeviceAddress());
    QFile own(TempPath(QStringLiteral("VXISODiagErrors.ini")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("[Response code parameter defination]\r\n78=Mine\r\n");
    own.close();
    COzmGlobalsMgr::GetInstance()->m_DtcNames.clear();
    ASSERT_TRUE(TheApp().InitInstance({QStringLiteral("tavorlin")}));
    for (const char *name : {"VXISODiagInput.ini", "VXISODiagConfig.ini", "VXDiagInput.ini", "VXDiagErrors.ini"})
        EXPECT_TRUE(QFile::exists(TempPath(QLatin1String(name)))) << name;
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), QByteArray("[Response code parameter defination]\r\n78=Mine\r\n"));
    // The DTC names of the shipped file were read at this start.
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_DtcNames.value(0x0420),
              QStringLiteral("Catalyst System Efficiency Below Threshold (Bank 1)"));
    COzmGlobalsMgr::GetInstance()->m_DtcNames.clear();
}

TEST(AppOwnedLists, TheApplicationFreesTheResponderLines)
{
    g_pFrRespLineHead = new FrRespLine;
    g_pFrRespLineHead->pNext = new FrRespLine;
    g_pFrRespLineCursor = g_pFrRespLineHead->pNext;
    TheApp().FreeOwnedLists();
    EXPECT_EQ(g_pFrRespLineHead, nullptr);
    EXPECT_EQ(g_pFrRespLineCursor, nullptr);
}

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
