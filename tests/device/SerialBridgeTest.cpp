// The serial port bridge over a pseudo-terminal pair: bytes in become client events 0xF5 to the device, bytes the
// device program sends come out on the line in order.
#include "DeviceTestSupport.h"

#include "TestMain.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "device/SerialPortBridge.h"
#include "device/ui/SerialConfigDlg.h"
#include "platform/DesktopServices.h"
#include "shell/MainFrame.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTranslator>
#include <QUrl>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using namespace device_test;

namespace {

// Holds both ends of a pseudo-terminal pair. The master is the test's end of the line; the path in
// slaveName is given to CSerialPort as its device. The slave descriptor stays open as long as the
// object, so the line survives the port closing its own: on Linux, reading a master whose last
// slave has closed fails with EIO.
class Pty {
public:
    Pty()
    {
        char name[256] = {};
        // In raw mode the terminal layer passes bytes unchanged. In the usual line mode a carriage
        // return would arrive as a newline, 0x03 would act as an interrupt, and input would be
        // echoed back to the master.
        termios raw{};
        cfmakeraw(&raw);
        // The name is stored only on success, so an empty slaveName is the mark of failure that
        // Valid() tests.
        if (openpty(&master, &slave, name, &raw, nullptr) == 0)
            slaveName = QString::fromLatin1(name);
    }
    ~Pty()
    {
        // Both descriptors start at -1, so nothing is closed when openpty failed.
        if (master >= 0)
            ::close(master);
        if (slave >= 0)
            ::close(slave);
    }
    bool Valid() const { return !slaveName.isEmpty(); }
    // A partial write counts as a failure too. A fatal assertion needs a function returning void,
    // and it leaves only this function: the calling test runs on.
    void Write(const QByteArray &b) { ASSERT_EQ(::write(master, b.constData(), size_t(b.size())), b.size()); }
    // Bytes from the port, read until n arrived (the Qt events keep the port writing).
    QByteArray Read(int n)
    {
        QByteArray out;
        PumpUntil(
            [&] {
                // The zero timeout keeps poll from blocking. The inner loop takes what is there
                // now and then returns to PumpUntil, because the port can write more only while Qt
                // events run.
                pollfd p{master, POLLIN, 0};
                while (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
                    char buf[256];
                    const ssize_t k = ::read(master, buf, sizeof buf);
                    if (k <= 0)
                        break;
                    out.append(buf, int(k));
                }
                // A chunk of up to 256 bytes is appended whole, so the result can be longer than
                // n. Callers compare size or content, which also exposes a surplus byte that came
                // with the rest.
                return out.size() >= n;
            },
            "the bytes written to the serial port");
        // What arrived is returned even if it is fewer than n bytes, so the caller's comparison
        // shows how far the output got.
        return out;
    }
    int master = -1;
    int slave = -1;
    QString slaveName;
};

// Sets only the port number and the speed; data bits, parity, stop bits and flow control keep the
// defaults of SerialSettings.
SerialSettings Settings(uint32_t port)
{
    SerialSettings s;
    s.nPort = port;
    s.nBaudRate = 19200;
    return s;
}

// Makes port number 2 lead to the pseudo-terminal. Tests of the port alone use the member port;
// those involving the main window or the dialog use TheSerialPort(), the one the program itself
// works with.
class SerialBridgeTest : public LinkTest {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // line. TearDown still runs.
        ASSERT_TRUE(pty.Valid());
        CSerialPort::SetDeviceNameOfPort(2, pty.slaveName);
    }
    void TearDown() override
    {
        port.Close();
        // TheSerialPort() outlives the test, and so would connections to lambdas that hold
        // references to the test's locals. They are cut before the port is closed, so that closing
        // cannot call into them.
        TheSerialPort().disconnect();
        TheSerialPort().Close();
        // The table of device names is shared by all tests in the process; port 2 must not go on
        // naming a terminal that disappears with this fixture.
        CSerialPort::SetDeviceNameOfPort(2, QString());
        // This is a plain pointer that a test may have taken from dev.get(). It is cleared before
        // the base class takes its own things down, so nothing reaches this test's device through
        // it afterwards.
        g_pVXDevice = nullptr;
        LinkTest::TearDown();
    }
    Pty pty;
    CSerialPort port;
};

TEST(SerialLine, Description)
{
    SerialSettings s;
    s.nBaudRate = 9600;
    s.cParity = 'E';
    s.nDataBits = 7;
    s.fStopBits = 1.5f;
    EXPECT_EQ(CSerialPort::LineDescription(s), QStringLiteral("baud=9600 parity=E data=7 stop=1.5"));
    s.fStopBits = 2.0f;
    EXPECT_EQ(CSerialPort::LineDescription(s), QStringLiteral("baud=9600 parity=E data=7 stop=2"));
    // A count other than those known gives no description at all, rather than one with the stop
    // bits left out.
    s.fStopBits = 3.0f;
    EXPECT_TRUE(CSerialPort::LineDescription(s).isEmpty());
}

TEST_F(SerialBridgeTest, AMissingPortGivesZeroAndNoMessage)
{
    CSerialPort::SetDeviceNameOfPort(3, QStringLiteral("/nonexistent/tty"));
    EXPECT_EQ(port.OpenPort(Settings(3), 9, 512), 0u);
    // Starting the reader on a port that did not open reports 0 as well, so a caller that ignored
    // the first result still gets a failure here.
    EXPECT_EQ(port.StartReader(), 0u);
    EXPECT_TRUE(testing_support::Messages().Count() == 0);
}

TEST_F(SerialBridgeTest, ReceivedBytesBecomeClientEventsToTheDevice)
{
    StartSim();
    ASSERT_EQ(ConnectDevice(), VX_OK);
    MapIdentity();
    // A running program block names the channel the client events go to.
    dev->m_nProgramChannel = 0x40;
    // The handler in the main window finds the device through this global, not through the
    // fixture, so it has to be set before the first byte arrives.
    g_pVXDevice = dev.get();
    // This reference hides the fixture's member of the same name; everything below acts on the
    // program's port.
    CSerialPort &port = TheSerialPort(); // the program's port, which the main window listens to
    ASSERT_EQ(port.OpenPort(Settings(2), 9, 512), 1u);
    EXPECT_EQ(testing_support::Messages().Count(), 0) << testing_support::Messages().LastText().toStdString();
    // The main window's own connection and handler send each byte on.
    CMainFrame frame;
    // The reader starts only after the frame exists, so no byte can be read before its handler is
    // connected.
    ASSERT_EQ(port.StartReader(), 1u);
    // Drops what connecting and mapping sent, so that indices 0 to 2 below are the serial events
    // alone.
    sim->clearReceived();
    // The explicit length is needed because the zero byte would end a C string. 0x00 and 0xFF are
    // worth testing since terminal drivers can give them a special role, as markers for breaks and
    // parity errors.
    pty.Write(QByteArray("\x41\x00\xFF", 3));
    ASSERT_TRUE(PumpUntil([&] { return sim->received().size() >= 3; }));
    const auto events = Received();
    // Exactly three: each byte gets an event of its own, and an extra event fails here although
    // the wait above would accept it.
    ASSERT_EQ(events.size(), 3u);
    const uint8_t expected[3] = {0x41, 0x00, 0xFF};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i].header.type, 4);
        EXPECT_EQ(events[i].code, 0xF5);
        // The data byte is at index 8 of the body, so the size is asserted before it is read.
        ASSERT_GE(events[i].body.size(), 9u);
        EXPECT_EQ(events[i].body[8], expected[i]) << i;
    }
}

TEST_F(SerialBridgeTest, QueuedBytesGoOutInOrderAndReceivingGoesOn)
{
    CSerialPort &port = TheSerialPort(); // the main window queues into the program's port
    // A write buffer of 4 bytes is smaller than the first block queued below, which forces the
    // output to be sent in several pieces.
    ASSERT_EQ(port.OpenPort(Settings(2), 9, 4), 1u);
    QByteArray got;
    // The lambda has no context object, so the connection lasts until it is cut explicitly. It
    // refers to the local got, hence the disconnect() at the end of the test.
    QObject::connect(&port, &CSerialPort::serialRxChar, [&](uint8_t b, uint32_t p) {
        EXPECT_EQ(p, 2u);
        got.append(char(b));
    });
    ASSERT_EQ(port.StartReader(), 1u);
    // A byte waiting to be read when a write runs is not lost.
    pty.Write("r");
    const uint8_t first[6] = {1, 2, 3, 4, 5, 6}; // longer than the write buffer size: not cut
    CMainFrame frame;                            // its own handler queues what the device program sends
    frame.OnSerialTxData(first, 6);
    port.QueueWrite("\x07\x08", 2);
    // An empty block must add nothing to the queue and must not hold up the blocks around it.
    port.QueueWrite("", 0);
    // The port holds one write buffer; the rest waits its turn.
    EXPECT_EQ(port.PortWriteBytes(), 4);
    // The pending count covers the whole queue, including what the port's buffer already holds: 6
    // + 2 + 0 = 8, of which 4 are in the buffer. Both counts are taken before Read runs the event
    // loop.
    EXPECT_EQ(port.PendingWriteBytes(), 8);
    EXPECT_EQ(pty.Read(8), QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", 8));
    // All bytes have reached the other end, so neither the buffer nor the queue may still count
    // any.
    EXPECT_EQ(port.PendingWriteBytes(), 0);
    EXPECT_TRUE(PumpUntil([&] { return got == "r"; }));
    port.disconnect();
    port.Close();
}

TEST_F(SerialBridgeTest, DeviceProgramOutputGoesOutOfTheLineInOrder)
{
    StartSim();
    ASSERT_EQ(ConnectDevice(), VX_OK);
    MapIdentity();
    ASSERT_EQ(TheSerialPort().OpenPort(Settings(2), 9, 512), 1u);
    CMainFrame frame; // receives the device program's serial output from the dispatcher
    // Since 7 and 256 have no common factor, the pattern repeats only after 256 bytes (index 37
    // gives 259, stored as 3). A lost, doubled or swapped stretch therefore shows in the
    // comparison.
    ksim::Bytes out(700);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = uint8_t(i * 7);
    // The first event alone, 600 bytes, exceeds the 512-byte write buffer, and the second follows
    // at once with the last 100. Order must hold both within an event and from one to the next.
    // The reader is never started here: sending does not depend on it.
    sim->sendEvent(3, 0x40, 0xF5, ksim::Bytes(out.begin(), out.begin() + 600));
    sim->sendEvent(3, 0x40, 0xF5, ksim::Bytes(out.begin() + 600, out.end()));
    const QByteArray line = pty.Read(700);
    // The size is checked first, so a wrong number of bytes is reported as a number and not as two
    // long strings.
    ASSERT_EQ(line.size(), 700);
    EXPECT_EQ(line, QByteArray(reinterpret_cast<const char *>(out.data()), 700));
}

TEST_F(SerialBridgeTest, ConfigDialogProbesAndTakesTheChoices)
{
    // With ports 1, 3 and 4 leading to paths that cannot be opened, only port 2 passes when the
    // dialog tries them.
    CSerialPort::SetDeviceNameOfPort(1, QStringLiteral("/nonexistent/tty1"));
    CSerialPort::SetDeviceNameOfPort(3, QStringLiteral("/nonexistent/tty3"));
    CSerialPort::SetDeviceNameOfPort(4, QStringLiteral("/nonexistent/tty4"));
    g_SerialSettings.nPort = 2;
    g_SerialSettings.fStopBits = 1.5f;
    g_SerialSettings.cParity = 'S';
    g_SerialSettings.nBaudRate = 38400;
    g_SerialSettings.nDataBits = 6;
    g_SerialSettings.strFlowControl = QStringLiteral("Xon/Xoff");
    CSerialConfigDlg dlg;
    ASSERT_EQ(dlg.m_pComPort->count(), 1); // only the port that opened stays
    EXPECT_EQ(dlg.m_pComPort->currentText(), QStringLiteral("COM2"));
    EXPECT_EQ(dlg.m_pStopBits->currentText(), QStringLiteral("1.5"));
    EXPECT_EQ(dlg.m_pParity->currentText(), QStringLiteral("Space"));
    EXPECT_EQ(dlg.m_pBaudRate->currentText(), QStringLiteral("38400"));
    EXPECT_EQ(dlg.m_pDataBits->currentText(), QStringLiteral("6"));
    EXPECT_EQ(dlg.m_pFlowControl->currentText(), QStringLiteral("Xon/Xoff"));
    // Every field but the port, which has a single entry, is given a new value, so each
    // expectation after OnOK proves that the field was read back.
    dlg.m_pStopBits->setCurrentText(QStringLiteral("2"));
    dlg.m_pParity->setCurrentText(QStringLiteral("Odd"));
    dlg.m_pDataBits->setCurrentText(QStringLiteral("7"));
    dlg.m_pBaudRate->setCurrentText(QStringLiteral("57600"));
    dlg.m_pFlowControl->setCurrentText(QStringLiteral("None"));
    // Changed behind the dialog's back: OnOK must overwrite the 3 with the 2 selected in its list
    // instead of leaving the stored number alone.
    g_SerialSettings.nPort = 3; // OK takes the port from its list
    // Cleared first, so that the 1 expected below can come only from OnOK.
    g_bConfigModified = 0;
    dlg.OnOK();
    EXPECT_EQ(g_SerialSettings.nPort, 2u);
    EXPECT_EQ(g_SerialSettings.fStopBits, 2.0f);
    EXPECT_EQ(g_SerialSettings.cParity, 'O');
    EXPECT_EQ(g_SerialSettings.nDataBits, 7u);
    EXPECT_EQ(g_SerialSettings.nBaudRate, 57600u);
    EXPECT_EQ(g_SerialSettings.strFlowControl, QStringLiteral("None"));
    EXPECT_EQ(g_bConfigModified, 1u);
    TheSerialPort().Close();
}

TEST_F(SerialBridgeTest, ALineSettingThePortRefusesIsReportedOnceAndThePortStaysOpen)
{
    // Values that terminal settings cannot express: termios knows 5 to 8 data bits, and one or two
    // stop bits.
    struct Case {
        const char *what;
        uint32_t dataBits;
        float stopBits;
    };
    for (const Case &c : {Case{"4 data bits", 4, 1.0f}, Case{"stop bits 3", 8, 3.0f}}) {
        // Messages are counted per case; without this the second case would also see the message
        // of the first.
        testing_support::Messages().Clear();
        SerialSettings s = Settings(2);
        s.nDataBits = c.dataBits;
        s.fStopBits = c.stopBits;
        // Opening still returns 1: refused line settings produce a message but no failure, unlike
        // a missing device, which gives 0 and no message. The second case opens a port that is
        // still open from the first.
        EXPECT_EQ(port.OpenPort(s, 9, 512), 1u) << c.what;
        EXPECT_TRUE(port.IsOpen()) << c.what;
        ASSERT_EQ(testing_support::Messages().Count(), 1) << c.what;
        EXPECT_EQ(testing_support::Messages().LastText(),
                  QStringLiteral("The Serial Port parameters not supported on this Computer."))
            << c.what;
    }
}

TEST_F(SerialBridgeTest, ConfigDialogHelpKeyOpensTheManual)
{
    QList<QUrl> opened;
    // The replacement opener records the address and reports success, so no viewer is started. It
    // refers to the local list, so it is removed again before the test ends.
    platform::SetUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    TheApp().m_strManualAddress = QStringLiteral("file:///manuals/Tavorlin.pdf");
    CSerialConfigDlg dlg;
    dlg.show();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // The key goes straight to the dialog, so the test does not depend on keyboard focus.
    // sendEvent returns only after the event has been handled, so the address is already recorded.
    QCoreApplication::sendEvent(&dlg, &f1);
    platform::SetUrlOpener(nullptr);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("file:///manuals/Tavorlin.pdf"))});
    EXPECT_TRUE(dlg.isVisible()); // help leaves the dialog open
    TheSerialPort().Close();
}

TEST_F(SerialBridgeTest, ConfigDialogShowsWholeStopBitsAndTheFourthPortForAnyOtherNumber)
{
    for (uint32_t p : {1u, 2u, 3u})
        CSerialPort::SetDeviceNameOfPort(p, QStringLiteral("/nonexistent/tty%1").arg(p));
    // Now only port 4 opens; the fixture's entry for port 2 was replaced in the loop above.
    CSerialPort::SetDeviceNameOfPort(4, pty.slaveName);
    struct Case {
        float stopBits;
        const char *text;
    };
    // The float must become exactly the text of a list entry: 2.0 is \"2\" and 1.5 is \"1.5\".
    for (const Case &c : {Case{2.0f, "2"}, Case{1.0f, "1"}, Case{1.5f, "1.5"}}) {
        g_SerialSettings.nPort = 7; // any number other than 1 to 3 is COM4
        g_SerialSettings.fStopBits = c.stopBits;
        CSerialConfigDlg dlg;
        ASSERT_EQ(dlg.m_pComPort->count(), 1) << c.text;
        EXPECT_EQ(dlg.m_pComPort->currentText(), QStringLiteral("COM4")) << c.text;
        EXPECT_EQ(dlg.m_pStopBits->currentText(), QString::fromLatin1(c.text));
        // Closed in each round, so that the next dialog starts from a closed port.
        TheSerialPort().Close();
    }
    // Port 2 is missing from this list because TearDown resets it.
    for (uint32_t p : {1u, 3u, 4u})
        CSerialPort::SetDeviceNameOfPort(p, QString());
}

// With several ports that open, the dialog shows the stored one, not merely the first of the list.
TEST_F(SerialBridgeTest, ConfigDialogShowsTheStoredPortAmongSeveralThatOpen)
{
    // A second terminal pair, so that ports 2 and 3 both open and the list has two entries.
    Pty other;
    ASSERT_TRUE(other.Valid());
    CSerialPort::SetDeviceNameOfPort(1, QStringLiteral("/nonexistent/tty1"));
    CSerialPort::SetDeviceNameOfPort(3, other.slaveName);
    CSerialPort::SetDeviceNameOfPort(4, QStringLiteral("/nonexistent/tty4"));
    g_SerialSettings.nPort = 3;
    {
        CSerialConfigDlg dlg;
        ASSERT_EQ(dlg.m_pComPort->count(), 2);
        EXPECT_EQ(dlg.m_pComPort->itemText(0), QStringLiteral("COM2"));
        // COM3 is the second entry. A dialog that ignored the stored number and kept the first
        // would show COM2, and OnOK would then store 2.
        EXPECT_EQ(dlg.m_pComPort->currentText(), QStringLiteral("COM3"));
        dlg.OnOK();
        EXPECT_EQ(g_SerialSettings.nPort, 3u);
        TheSerialPort().Close();
    }
    for (uint32_t p : {1u, 3u, 4u})
        CSerialPort::SetDeviceNameOfPort(p, QString());
}

// Each setting's field stands in the row of its own name, so the user sees and changes every one of them.
TEST_F(SerialBridgeTest, ConfigDialogShowsEachSettingInTheRowOfItsName)
{
    for (uint32_t p : {1u, 3u, 4u})
        CSerialPort::SetDeviceNameOfPort(p, QStringLiteral("/nonexistent/tty%1").arg(p));
    CSerialConfigDlg dlg;
    auto *form = dlg.findChild<QFormLayout *>();
    ASSERT_NE(form, nullptr);
    // The ampersand marks the letter that, with Alt, moves the focus to the label's buddy. The
    // order of this table is the expected order of the rows.
    const std::pair<QComboBox *, const char *> rows[] = {
        {dlg.m_pComPort, "&COM Port"}, {dlg.m_pBaudRate, "&Bits per Second"}, {dlg.m_pDataBits, "&Data Bits"},
        {dlg.m_pParity, "&Parity"},    {dlg.m_pStopBits, "&Stop Bits"},       {dlg.m_pFlowControl, "&Flow Control"}};
    // Asserted before the loop, because itemAt gives a null pointer for a row that does not exist.
    ASSERT_EQ(form->rowCount(), 6);
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(rows[row].second);
        EXPECT_EQ(form->itemAt(row, QFormLayout::FieldRole)->widget(), rows[row].first);
        auto *label = qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::LabelRole)->widget());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QLatin1String(rows[row].second));
        // With a wrong buddy the shortcut would lead to another field although the row looks
        // right.
        EXPECT_EQ(label->buddy(), rows[row].first);
    }
    TheSerialPort().Close();
    for (uint32_t p : {1u, 3u, 4u})
        CSerialPort::SetDeviceNameOfPort(p, QString());
}

// The serial dialog's parity and flow control names in another language (every first letter differs from the
// English one's, so a parity read from the shown text would be caught).
class SerialNamesInAnotherLanguage : public QTranslator {
public:
    // The translation is in force exactly as long as the object lives, so it has to be created
    // before the dialogs whose texts it should change.
    SerialNamesInAnotherLanguage() { QCoreApplication::installTranslator(this); }
    ~SerialNamesInAnotherLanguage() override { QCoreApplication::removeTranslator(this); }
    // The base class calls itself empty as long as no translation file is loaded, which is the
    // case here; this tells Qt that there are texts to offer.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        static const std::pair<const char *, const char *> kNames[] = {
            {"Even", "Gerade"}, {"Odd", "Ungerade"},   {"None", "Keine"},
            {"Mark", "Zeichen"}, {"Space", "Leer"}, {"Hardware", "Geraet"}, {"Xon/Xoff", "Xon/Xoff"}};
        // Only texts of the dialog's own context are translated. A null string means that this
        // translator has no answer, and Qt then falls back to the source text.
        if (QByteArray(context) != "CSerialConfigDlg")
            return QString();
        for (const auto &[english, other] : kNames)
            if (QByteArray(source) == english)
                return QString::fromLatin1(other);
        return QString();
    }
};

TEST_F(SerialBridgeTest, ConfigDialogShowsParityAndFlowControlInTheLanguageAndStoresTheirNames)
{
    SerialNamesInAnotherLanguage language;
    // In the first row N and None are both shown as Keine. Choosing Ungerade and Geraet must store
    // O and Hardware, not U and Geraet: the shown text is mapped back to its English name before
    // anything is stored.
    struct Case {
        char storedParity;
        const char *storedFlow, *shownParity, *shownFlow; // what the dialog shows for the stored settings
        const char *chosenParity, *chosenFlow;            // what the user picks or types
        char parity;
        const char *flow; // what OK stores
    };
    const Case cases[] = {
        {'N', "None", "Keine", "Keine", "Ungerade", "Geraet", 'O', "Hardware"},
        {'E', "Hardware", "Gerade", "Geraet", "Zeichen", "Keine", 'M', "None"},
        {'S', "Xon/Xoff", "Leer", "Xon/Xoff", "Keine", "Xon/Xoff", 'N', "Xon/Xoff"},
        {'O', "None", "Ungerade", "Keine", "Leer", "Keine", 'S', "None"},
        // Typed in English, the stored name is taken as it is.
        {'M', "Hardware", "Zeichen", "Geraet", "Even", "None", 'E', "None"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shownParity);
        g_SerialSettings.cParity = c.storedParity;
        g_SerialSettings.strFlowControl = QString::fromLatin1(c.storedFlow);
        CSerialConfigDlg dlg;
        EXPECT_EQ(dlg.m_pParity->currentText(), QString::fromLatin1(c.shownParity));
        EXPECT_EQ(dlg.m_pFlowControl->currentText(), QString::fromLatin1(c.shownFlow));
        dlg.m_pParity->setCurrentText(QString::fromLatin1(c.chosenParity));
        dlg.m_pFlowControl->setCurrentText(QString::fromLatin1(c.chosenFlow));
        dlg.OnOK();
        EXPECT_EQ(g_SerialSettings.cParity, c.parity);
        EXPECT_EQ(g_SerialSettings.strFlowControl, QString::fromLatin1(c.flow));
        TheSerialPort().Close();
    }
}

// An empty text names no parity, so OnOK has no letter to take and must leave the stored E as it
// was.
TEST_F(SerialBridgeTest, ConfigDialogKeepsTheParityWhenItsTextIsEmpty)
{
    g_SerialSettings.cParity = 'E';
    CSerialConfigDlg dlg;
    dlg.m_pParity->setCurrentText(QString());
    dlg.OnOK();
    EXPECT_EQ(g_SerialSettings.cParity, 'E');
    TheSerialPort().Close();
}

} // namespace
