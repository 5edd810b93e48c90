// Monitoring Start and the serial bridge: with program blocks in use the start opens the configured serial port
// with the configured line settings and starts reading it, so the bytes that arrive on the line are announced;
// without program blocks the port stays closed.
#include "MonitoringTestSupport.h"

#include "TestMain.h"

#include "app/DeviceAndChannelState.h"
#include "device/SerialPortBridge.h"
#include "device/SerialSettings.h"
#include "monitoring/MonitoringCommands.h"
#include "app/MonitoringFlags.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

using namespace monitoring_test;

namespace {

const std::vector<TestChannel> kOneCan = {{"bus=2 sub=2 rate=500 name=A", 0x22}};

class StartSerialTest : public MonitoringTest {
protected:
    void SetUp() override
    {
        MonitoringTest::SetUp();
        testing_support::Messages().Clear();
        char name[256] = {};
        termios raw{};
        cfmakeraw(&raw);
        cfsetspeed(&raw, B9600);
        ASSERT_EQ(openpty(&master, &slave, name, &raw, nullptr), 0);
        // The configured port is COM3; COM1 and COM2 lead nowhere, so a start that opened another port fails.
        CSerialPort::SetDeviceNameOfPort(1, QStringLiteral("/nonexistent/tty1"));
        CSerialPort::SetDeviceNameOfPort(2, QStringLiteral("/nonexistent/tty2"));
        CSerialPort::SetDeviceNameOfPort(3, QString::fromLatin1(name));
        g_SerialSettings.nPort = 3;
        g_SerialSettings.nBaudRate = 38400;
        g_SerialSettings.nDataBits = 8; // a pseudo-terminal keeps 8 data bits without parity whatever it is told
        g_SerialSettings.cParity = 'N';
        g_SerialSettings.fStopBits = 2.0f;
        QObject::connect(&TheSerialPort(), &CSerialPort::serialRxChar, [this](uint8_t b, uint32_t port) {
            got.append(char(b));
            ports.append(char('0' + port));
        });
    }
    void TearDown() override
    {
        TheSerialPort().disconnect();
        TheSerialPort().Close();
        for (uint32_t p = 1; p <= 3; ++p)
            CSerialPort::SetDeviceNameOfPort(p, QString());
        g_SerialSettings = SerialSettings();
        g_bProgramBlocksEnabled = 0;
        ::close(master);
        ::close(slave);
        MonitoringTest::TearDown();
    }
    int master = -1;
    int slave = -1;
    QByteArray got;
    QByteArray ports;
};

TEST_F(StartSerialTest, WithProgramBlocksTheStartOpensTheConfiguredPortAndReadsIt)
{
    StartDevice(kOneCan, 1);
    g_bProgramBlocksEnabled = 1;
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);

    CSerialPort &port = TheSerialPort();
    ASSERT_TRUE(port.IsOpen());
    EXPECT_EQ(port.PortNumber(), 3u);
    ASSERT_TRUE(port.IsReaderAlive());
    EXPECT_EQ(port.WriteBufferSize(), 512u);
    // The line carries the configured settings.
    termios t{};
    ASSERT_EQ(tcgetattr(slave, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), speed_t(B38400));
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_NE(t.c_cflag & CSTOPB, 0u);
    EXPECT_EQ(testing_support::Messages().Count(), 0) << testing_support::Messages().LastText().toStdString();

    // The reader runs, watching received characters: a byte on the line is announced with the port number.
    ASSERT_EQ(::write(master, "\x5A\x00", 2), 2);
    EXPECT_TRUE(testing_support::PumpUntil([&] { return got.size() >= 2; }, "the bytes read from the line"));
    EXPECT_EQ(got, QByteArray("\x5A\x00", 2));
    EXPECT_EQ(ports, QByteArray("33"));
}

TEST_F(StartSerialTest, WithoutProgramBlocksThePortStaysClosed)
{
    StartDevice(kOneCan, 1);
    g_bProgramBlocksEnabled = 0;
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    EXPECT_FALSE(TheSerialPort().IsOpen());
    EXPECT_FALSE(TheSerialPort().IsReaderAlive());
}

} // namespace
