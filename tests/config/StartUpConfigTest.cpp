// The start-up with the demo's configuration against the simulator: the configuration's channels are the ones
// in use once the device has answered.
#include "TestMain.h"
#include "app/AppSettings.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "device/KorProtocol.h"
#include "device/VXKorvane.h"
#include "korvane_sim/Simulator.h"
#include "shell/MainFrame.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// Starts the program against a simulator with the configuration text as its last configuration, runs check, and
// ends the program again.
template <typename Check>
void StartWithConfiguration(const QByteArray &config, Check check)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The device listens on 127.0.0.1 with an ephemeral port, which becomes the device's service port.
    const QString address = QStringLiteral("127.0.0.1");
    ksim::SimConfig cfg;
    cfg.bind = address.toStdString();
    cfg.port = 0;
    ksim::Simulator sim(cfg);
    std::string error;
    ASSERT_TRUE(sim.start(&error)) << error;
    kor::SetDeviceServicePortForTest(sim.port());

    const QString configPath = dir.filePath(QStringLiteral("demo.xml"));
    QFile out(configPath);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(config);
    out.close();

    const QString ini = dir.filePath(QStringLiteral("VXTavorlin.ini"));
    SetAppIniFilePath(ini);
    QFile iniFile(ini);
    ASSERT_TRUE(iniFile.open(QIODevice::WriteOnly));
    const QStringList parts = address.split(QLatin1Char('.'));
    iniFile.write(
        QStringLiteral(
            "[TCP_IP]\r\nIP1=%1\r\nIP2=%2\r\nIP3=%3\r\nIP4=%4\r\nPORT=%5\r\n[CONFIGFILENAME]\r\nCFILENAME=%6\r\n")
            .arg(parts[0], parts[1], parts[2], parts[3], QString::number(kor::DeviceServicePort()), configPath)
            .toUtf8());
    iniFile.close();

    CTavorlinApp &app = TheApp();
    app.m_strInstanceName = QStringLiteral("TavorlinConfig ") + QUuid::createUuid().toString();
    ASSERT_TRUE(app.InitInstance({QStringLiteral("tavorlin")}));
    check(app);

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

QByteArray DemoConfiguration()
{
    QFile demo(QStringLiteral(TAVORLIN_TESTDATA_DIR "/../../scripts/demo-config.xml"));
    EXPECT_TRUE(demo.open(QIODevice::ReadOnly));
    return demo.readAll();
}

TEST(StartUpConfiguration, TheDemoConfigurationPutsItsChannelsInUse)
{
    const QByteArray config = DemoConfiguration();
    // The demo's configuration names the device at 127.0.0.1.
    ASSERT_TRUE(config.contains("IpAddress=\"127.0.0.1\""));
    StartWithConfiguration(config, [](CTavorlinApp &app) {
        EXPECT_FALSE(testing_support::Messages().Ids().contains(63296u));
        EXPECT_FALSE(testing_support::Messages().Ids().contains(63159u));
        EXPECT_EQ(app.m_nChannelMask, 0x3u);
        EXPECT_EQ(app.m_astrCardTypeName[0], QStringLiteral("Dual Wire CAN"));
    });
}

// The IO card's report interval of the loaded configuration is taken as the loader reads it: a whole number of
// 16 bits, low byte first; any other text gives 0, never its first digits or its value cut to 16 bits.
TEST(StartUpConfiguration, TheIoIntervalOfTheConfigurationIsTakenOnlyWhole)
{
    struct Case {
        const char *interval;
        unsigned low, high;
    };
    const Case cases[] = {{"1250", 0xE2, 0x04}, {"65535", 0xFF, 0xFF}, {"70000", 0, 0}, {"12abc", 0, 0}, {"-1", 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.interval);
        QByteArray config = DemoConfiguration();
        const QByteArray empty = "ModuleName=\"\" ChannelName=\"CH#C\" ChannelBaudRate=\"0.000000\">\r\n"
                                 "          <AdvancedConfiguration />";
        ASSERT_TRUE(config.contains(empty));
        config.replace(empty, "ModuleName=\"VX_IO_DIG-PIC\" ChannelName=\"CH#C\" ChannelBaudRate=\"0.000000\">\r\n"
                              "          <AdvancedConfiguration Dig1Checked=\"true\" IOInterval=\"" +
                                  QByteArray(c.interval) + "\" IOCard=\"true\" IOCombination=\"false\" />");
        StartWithConfiguration(config, [&c](CTavorlinApp &app) {
            EXPECT_EQ(app.m_strIoCardBytes, QString::fromLatin1(c.interval));
            EXPECT_EQ(app.m_abIoCardBytes[0], c.low);
            EXPECT_EQ(app.m_abIoCardBytes[1], c.high);
        });
    }
}

} // namespace
