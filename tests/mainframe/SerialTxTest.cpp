// The device program's serial output: the main frame copies the bytes into the port's queue, so the sender's
// buffer may change or go as soon as the call returns.
#include "MainFrameTestSupport.h"

#include "PumpUntil.h"

#include "device/SerialPortBridge.h"
#include "app/MonitoringFlags.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QTimer>

#include <cstring>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

class SerialTxTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        char name[256] = {};
        termios raw{};
        cfmakeraw(&raw);
        ASSERT_EQ(openpty(&master, &slave, name, &raw, nullptr), 0);
        CSerialPort::SetDeviceNameOfPort(1, QString::fromLatin1(name));
        SerialSettings s;
        s.nPort = 1;
        s.nBaudRate = 9600;
        s.nDataBits = 8;
        s.fStopBits = 1.0f;
        s.cParity = 'N';
        ASSERT_EQ(TheSerialPort().OpenPort(s, CSerialPort::kEventRxChar | CSerialPort::kEventCts, 512), 1u);
    }
    void TearDown() override
    {
        TheSerialPort().Close();
        CSerialPort::SetDeviceNameOfPort(1, QString());
        ::close(master);
        ::close(slave);
        MainFrameTest::TearDown();
    }
    QByteArray ReadLine(int n)
    {
        QByteArray out;
        testing_support::PumpUntil(
            [&] {
                pollfd p{master, POLLIN, 0};
                while (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
                    char buf[256];
                    const ssize_t k = ::read(master, buf, sizeof buf);
                    if (k <= 0)
                        break;
                    out.append(buf, int(k));
                }
                return out.size() >= n;
            },
            "the bytes written to the serial port");
        return out;
    }
    int master = -1;
    int slave = -1;
};

TEST_F(SerialTxTest, BytesAreCopiedBeforeTheCallReturns)
{
    uint8_t buffer[600];
    for (int i = 0; i < 600; ++i)
        buffer[i] = uint8_t('A' + i % 26);
    frame->OnSerialTxData(buffer, 600); // longer than the 512-byte write buffer: nothing is cut
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(TheSerialPort().PortWriteBytes(), 512); // one write buffer at a time
    EXPECT_EQ(TheSerialPort().PendingWriteBytes(), 600);
    const QByteArray line = ReadLine(600);
    ASSERT_EQ(line.size(), 600);
    for (int i = 0; i < 600; ++i)
        ASSERT_EQ(line[i], char('A' + i % 26)) << i;
}

using SerialCommandTest = MainFrameTest;

TEST_F(SerialCommandTest, SerialPortConfigurationIsGreyedWhileMonitoringRuns)
{
    for (const uint32_t offline : {0u, 1u, 0u}) {
        g_bOffline = offline;
        frame->UpdateCommandStates();
        EXPECT_EQ(frame->Action(32968)->isEnabled(), offline != 0) << offline;
    }
}

// The command shows the serial port dialog and waits for it.
TEST_F(SerialCommandTest, SerialPortConfigurationShowsItsDialog)
{
    QString shown;
    QTimer answer; // dies with the test: it acts on no later test's dialog
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, [&shown] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            shown = QString::fromLatin1(dialog->metaObject()->className());
            dialog->reject();
        }
    });
    answer.start(0);
    frame->OnSerialPortConfiguration();
    EXPECT_EQ(shown, QStringLiteral("CSerialConfigDlg"));
}

} // namespace
