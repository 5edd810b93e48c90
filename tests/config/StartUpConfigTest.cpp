// The start-up with the demo's configuration against the simulator: the configuration's channels are the ones
// in use once the device has answered.
#include "app/AppGlobals.h"
#include "app/AppSettings.h"
#include "app/TavorlinApp.h"
#include "device/VXKorvane.h"
#include "mainframe/MainFrame.h"
#include "korvane_sim/Simulator.h"
#include "TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

TEST(StartUpConfiguration, TheDemoConfigurationPutsItsChannelsInUse)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ksim::Simulator sim;
    std::string error;
    ASSERT_TRUE(sim.start(&error)) << error;

    QFile demo(QStringLiteral(TAVORLIN_TESTDATA_DIR "/../../scripts/demo-config.xml"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    QByteArray config = demo.readAll();
    config.replace("PortVal=\"7000\"", "PortVal=\"" + QByteArray::number(sim.port()) + "\"");
    const QString configPath = dir.filePath(QStringLiteral("demo.xml"));
    QFile out(configPath);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(config);
    out.close();

    const QString ini = dir.filePath(QStringLiteral("VXTavorlin.ini"));
    SetAppIniFilePath(ini);
    QFile iniFile(ini);
    ASSERT_TRUE(iniFile.open(QIODevice::WriteOnly));
    iniFile.write(QStringLiteral("[TCP_IP]\r\nIP1=127\r\nIP2=0\r\nIP3=0\r\nIP4=1\r\nPORT=%1\r\n[CONFIGFILENAME]\r\nCFILENAME=%2\r\n")
                      .arg(sim.port())
                      .arg(configPath)
                      .toUtf8());
    iniFile.close();

    CTavorlinApp &app = TheApp();
    app.m_strInstanceName = QStringLiteral("TavorlinConfig ") + QUuid::createUuid().toString();
    ASSERT_TRUE(app.InitInstance({QStringLiteral("tavorlin")}));
    EXPECT_FALSE(testing_support::Messages().Ids().contains(63296u));
    EXPECT_FALSE(testing_support::Messages().Ids().contains(63159u));
    EXPECT_EQ(app.m_nChannelMask, 0x3u);
    EXPECT_EQ(app.m_astrCardTypeName[0], QStringLiteral("Dual Wire CAN"));

    app.ExitInstance();
    delete app.m_pMainWnd;
    app.m_pMainWnd = nullptr;
    EXPECT_EQ(GetMainFrame(), nullptr);
    delete g_pVXDevice;
    g_pVXDevice = nullptr;
    app.FreeOwnedLists();
    SetAppIniFilePath(QString());
    sim.stop();
}

} // namespace
