// A device that cannot be reached: the user is told where the device was looked for and why it was not reached
// (refused, no answer, login refused or not answered, an address that is no address), and every Monitoring Start
// tries again and says its outcome.
#include "MonitoringTestSupport.h"

#include "PumpUntil.h"
#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "device/KorProtocol.h"
#include "framework/DeviceAddressRules.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitoring/CommunicationCheck.h"
#include "monitoring/ConnectionReport.h"
#include "monitoring/MonitoringCommands.h"
#include "monitoring/MonitoringFrameHooks.h"
#include "app/MonitoringFlags.h"
#include "platform/TimerHost.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <unistd.h>

#include <algorithm>

using namespace monitoring_test;
using platform::TimerHost;
using testing_support::Messages;

namespace {

const QString kFailed = QStringLiteral("Connection to hardware failed. Please check connections.");
const std::vector<TestChannel> kOneCan = {{"bus=2 sub=2 rate=500 name=CAN1", 0x22}};

// A device that takes the connection and never answers: it reads what it is sent and writes nothing.
class SilentListener {
public:
    SilentListener()
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { m_nRead += s->readAll().size(); });
        });
    }
    uint16_t Port() const { return m_server.serverPort(); }
    qint64 BytesRead() const { return m_nRead; }

private:
    QTcpServer m_server;
    qint64 m_nRead = 0;
};

// A listener whose queue of accepted connections is full: the system drops the next handshake, so a
// connection attempt gets no answer at all (neither an acceptance nor a refusal).
class FullListener {
public:
    FullListener()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(m_listen, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
        EXPECT_EQ(::listen(m_listen, 0), 0);
        socklen_t len = sizeof a;
        ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&a), &len);
        m_port = ntohs(a.sin_port);
        // Fill the queue (a backlog of 0 holds one connection; a second one makes sure).
        for (int &c : m_fill) {
            c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(c, reinterpret_cast<sockaddr *>(&a), sizeof a);
        }
    }
    ~FullListener()
    {
        for (int c : m_fill)
            ::close(c);
        ::close(m_listen);
    }
    uint16_t Port() const { return m_port; }

private:
    int m_listen = -1;
    int m_fill[2] = {-1, -1};
    uint16_t m_port = 0;
};

class ConnectionFailureTest : public MonitoringTest {
protected:
    void Point(uint16_t port)
    {
        kor::SetDeviceServicePortForTest(port);
        DeviceAddress &a = COzmGlobalsMgr::GetInstance()->m_DeviceAddress;
        a.nIp1 = 127;
        a.nIp2 = 0;
        a.nIp3 = 0;
        a.nIp4 = 1;
    }
    static QString Unreached(uint16_t port, const QString &why)
    {
        return kFailed + QStringLiteral("\nThe device at 127.0.0.1:%1 could not be reached: %2.").arg(port).arg(why);
    }
    // The connection of the hardware dialog (not quiet): what the user is told.
    QStringList ConnectOnce()
    {
        Messages().Clear();
        g_bQuietConnect = 0;
        TheApp().m_bQuietConnect = 0;
        TheApp().ConnectDevice();
        return Messages().Texts();
    }
    int CountInfo(const std::string &text) const
    {
        const std::vector<std::string> lines = InfoLines();
        return int(std::count(lines.begin(), lines.end(), text));
    }
};

TEST_F(ConnectionFailureTest, ARefusedConnectionNamesTheAddressAndTheRefusal)
{
    UseUnreachableAddress();
    // What an earlier connection left: the new attempt starts without it.
    COzmGlobalsMgr::GetInstance()->m_LoginState.bConfigured = 1;
    COzmGlobalsMgr::GetInstance()->m_LoginState.bChannelTableValid = 1;
    const QStringList texts = ConnectOnce();
    EXPECT_EQ(texts, QStringList{Unreached(kor::DeviceServicePort(), QStringLiteral("the connection was refused"))});
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_LoginState.bConfigured, 0);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_LoginState.bChannelTableValid, 0);
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63295});
    EXPECT_TRUE(connection_report::Failed());
    EXPECT_EQ(TheApp().m_nChannelMask, 0u);
}

TEST_F(ConnectionFailureTest, AnUnansweredConnectionNamesTheWaitOfTheCheck)
{
    FullListener listener;
    Point(listener.Port());
    // The check's 2 s run out as soon as it waits: nothing of the socket can end it first.
    QTimer::singleShot(0, [] {
        ASSERT_TRUE(TimerHost::Main().IsTimerActive(CCommunicationCheck::kTimerConnectTimeout));
        TimerHost::Main().Fire(CCommunicationCheck::kTimerConnectTimeout);
    });
    const QStringList texts = ConnectOnce();
    EXPECT_EQ(texts, QStringList{Unreached(listener.Port(), QStringLiteral("no answer within 2 s"))});
}

// A port of this machine where nothing listens: a connection there is refused.
uint16_t RefusingPort()
{
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const uint16_t port = probe.serverPort();
    probe.close();
    return port;
}

// Should a wait never end (the fault this guards against), every loop is ended after the safety bound so that the
// test fails instead of hanging.
class HangGuard {
public:
    HangGuard()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            ADD_FAILURE() << "a check was left waiting";
            QCoreApplication::exit(1);
        });
        m_timer.start(testing_support::kSafetyBoundMs);
    }

private:
    QTimer m_timer;
};

// Check Communication with an address that is no address tries nothing and says the check failed.
TEST_F(ConnectionFailureTest, CheckCommunicationTriesNoInvalidAddress)
{
    StartDevice(kOneCan, 1);
    COzmGlobalsMgr::GetInstance()->m_DeviceAddress.nIp2 = kInvalidAddressPart;
    CCommunicationCheck::s_nCheckResult = 1;
    g_bQuietConnect = 0;
    EXPECT_EQ(CCommunicationCheck::OnCheckCommunication(), 0u);
    EXPECT_EQ(CCommunicationCheck::s_nCheckResult, 0u);
    EXPECT_EQ(CCommunicationCheck::s_strFailure, QStringLiteral("the device address is not valid"));
    EXPECT_EQ(CountInfo("Communication Failed"), 1);
    EXPECT_TRUE(sim->connections().empty()) << "nothing was tried";
}

// A check started while another waits (Monitoring Start chosen while the start-up's check of the device waits):
// each ends with its own outcome; the outer one is still ended by its own time-out, and not left waiting.
TEST_F(ConnectionFailureTest, ACheckStartedWhileAnotherWaitsLetsBothEnd)
{
    HangGuard guard;
    FullListener silent;
    const uint16_t refusing = RefusingPort();
    uint32_t inner = 9;
    QString innerFailure;
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(CCommunicationCheck::s_nCheckResult, 2u) << "a check is running";
        inner = CCommunicationCheck::CheckHost(QStringLiteral("127.0.0.1"), refusing);
        innerFailure = CCommunicationCheck::s_strFailure;
        // The outer check still waits, on a time-out of its own.
        QTimer::singleShot(0, [] {
            ASSERT_TRUE(TimerHost::Main().IsTimerActive(CCommunicationCheck::kTimerConnectTimeout));
            TimerHost::Main().Fire(CCommunicationCheck::kTimerConnectTimeout);
        });
    });
    const uint32_t outer = CCommunicationCheck::CheckHost(QStringLiteral("127.0.0.1"), silent.Port());
    EXPECT_EQ(inner, 0u);
    EXPECT_EQ(innerFailure, QStringLiteral("the connection was refused"));
    EXPECT_EQ(outer, 0u);
    EXPECT_EQ(CCommunicationCheck::s_strFailure, QStringLiteral("no answer within 2 s"));
    EXPECT_EQ(CCommunicationCheck::s_nCheckResult, 0u);
    EXPECT_FALSE(TimerHost::Main().IsTimerActive(CCommunicationCheck::kTimerConnectTimeout));
    EXPECT_FALSE(TimerHost::Main().IsTimerActive(CCommunicationCheck::kTimerConnectTimeout + 1));
    // Both refused: the one that started first ends too.
    uint32_t second = 9;
    QTimer::singleShot(0, [&] { second = CCommunicationCheck::CheckHost(QStringLiteral("127.0.0.1"), refusing); });
    EXPECT_EQ(CCommunicationCheck::CheckHost(QStringLiteral("127.0.0.1"), RefusingPort()), 0u);
    EXPECT_EQ(second, 0u);
    EXPECT_EQ(CCommunicationCheck::s_strFailure, QStringLiteral("the connection was refused"));
}

TEST_F(ConnectionFailureTest, ADeviceThatNeverAnswersTheLoginIsNamedAsSuch)
{
    SilentListener listener;
    Point(listener.Port());
    // The login's wait runs out once the device has read the whole login (60 bytes).
    clock.RunOutWaitsWhile([&] { return listener.BytesRead() >= 60; });
    const QStringList texts = ConnectOnce();
    EXPECT_EQ(texts,
              QStringList{Unreached(
                  listener.Port(),
                  QStringLiteral("the device accepted the connection but did not answer the login within 2 s"))});
    EXPECT_EQ(dev->m_bConnected, 0u);
    // The Information line tells what the message tells: the connection failed, though the port took it.
    EXPECT_EQ(CountInfo("Communication Successful"), 0);
    EXPECT_EQ(CountInfo("Communication Failed"), 1);
}

TEST_F(ConnectionFailureTest, ARefusedLoginNamesTheDevicesStatus)
{
    StartDevice(kOneCan, 1);
    ksim::Fault f;
    f.kind = ksim::FaultKind::ResponseStatus;
    f.code = kor::CMD_LOGIN;
    f.value = 7;
    sim->inject(f);
    clock.RunOutWaitsWhile([&] { return dev->LoginRefusal() != 0; });
    const QStringList texts = ConnectOnce();
    EXPECT_EQ(texts, QStringList{Unreached(sim->port(), QStringLiteral("the device refused the login (status 7)"))});
}

// A login answer that cannot be read (of another length than the login answer's) is told as such, with what was
// expected: the device did answer. The answers are the simulator's scripted ones.
TEST_F(ConnectionFailureTest, ALoginAnswerThatCannotBeReadSaysWhatWasExpected)
{
    const struct {
        const char *script;
        const char *why;
    } cases[] = {
        {"fault loginlength code=50 value=13",
         "the device's answer to the login could not be read (13 bytes after its header where 12 were expected)"},
        {"fault loginlength code=50 value=0",
         "the device's answer to the login could not be read (0 bytes after its header where 12 were expected)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.script);
        StartDevice(kOneCan, 1);
        ASSERT_TRUE(sim->runScript(c.script).empty());
        clock.RunOutWaitsWhile([&] { return !dev->LoginAnswerUnread().isEmpty(); });
        EXPECT_EQ(ConnectOnce(), QStringList{Unreached(sim->port(), QString::fromLatin1(c.why))});
        EXPECT_EQ(Messages().Ids(), QList<unsigned>{63295});
        EXPECT_EQ(dev->m_bConnected, 0u);
        EXPECT_EQ(dev->m_bLoggedIn, 0u);
    }
}

// A status with a text of its own heads the report in place of the connection failure text (and the message is
// then no string of the table).
TEST_F(ConnectionFailureTest, AnUnansweredConfigurationRequestIsHeadedByItsStatus)
{
    StartDevice(kOneCan, 1);
    ksim::Fault f;
    f.kind = ksim::FaultKind::NoResponse;
    f.code = kor::CMD_CONFIGURATION;
    sim->inject(f);
    dev->SetResponseTimeouts(2000, 3000);
    clock.RunOutWaitsWhile([&] { return dev->m_bLoggedIn == 1; });
    EXPECT_EQ(ConnectOnce(), QStringList{kFailed + QStringLiteral(" (status 10)\nThe device at 127.0.0.1:%1 could not "
                                                                   "be reached: the device accepted the connection "
                                                                   "but did not answer the configuration request "
                                                                   "within 3 s.")
                                                        .arg(sim->port())});
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{0});
}

// A link that was made but whose configuration image cannot be taken is told with the image's text.
TEST_F(ConnectionFailureTest, AConfigurationImageThatCannotBeTakenIsTold)
{
    StartDevice(kOneCan, 1);
    g_bFrameStoreAllocated = 0; // the frame store could not take its records: the first image request fails
    EXPECT_EQ(ConnectOnce(), QStringList{QStringLiteral("Device not initialised.")});
}

// An address part that is no number from 0 to 255 is not taken for 0 (this machine, where another program's
// device may listen): nothing is tried and the user is told.
TEST_F(ConnectionFailureTest, AnInvalidAddressIsToldAndNothingIsTried)
{
    StartDevice(kOneCan, 1);
    struct Case {
        uint32_t part;
        const char *shown;
    };
    const Case cases[] = {{kInvalidAddressPart, "?.0.0.0"}, {256, "256.0.0.0"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        DeviceAddress &a = COzmGlobalsMgr::GetInstance()->m_DeviceAddress;
        a.nIp1 = c.part;
        a.nIp2 = a.nIp3 = a.nIp4 = 0;
        const QStringList texts = ConnectOnce();
        ASSERT_EQ(texts.size(), 1);
        EXPECT_EQ(texts[0], QStringLiteral("The device address %1 is not valid: each of its four parts must be a "
                                           "number from 0 to 255. No connection is made until a valid address is "
                                           "set in the TCP/IP configuration.")
                                .arg(QLatin1String(c.shown)));
        EXPECT_EQ(TheApp().m_nChannelMask, 0u);
        EXPECT_TRUE(sim->connections().empty()) << "no connection was tried";
        EXPECT_EQ(CountInfo("Communication Failed") + CountInfo("Communication Successful"), 0);
    }
    // Monitoring Start refuses the address the same way before its reachability check.
    TheApp().m_nChannelMask = 1;
    Messages().Clear();
    RunMonitoringStart();
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_TRUE(Messages().LastText().startsWith(QStringLiteral("The device address 256.0.0.0 is not valid")));
    EXPECT_EQ(g_bOffline, 1u);
    EXPECT_EQ(g_bStartConnectFailed, 1u);
    EXPECT_TRUE(sim->connections().empty());
    // A valid address again: the next connection reaches the device.
    TimerHost::Main().Fire(250);
    COzmGlobalsMgr::GetInstance()->m_DeviceAddress.nIp1 = 127;
    COzmGlobalsMgr::GetInstance()->m_DeviceAddress.nIp4 = 1;
    EXPECT_TRUE(ConnectOnce().isEmpty());
    EXPECT_FALSE(connection_report::Failed());
}

// The device was not reached at start-up, so no channel is known: Monitoring Start tries the connection again
// and says why it failed (not that no channel is configured); once the device is there, the start goes online.
TEST_F(ConnectionFailureTest, EveryStartTriesAgainAndSaysTheOutcome)
{
    UseUnreachableAddress();
    const uint16_t port = kor::DeviceServicePort();
    TheApp().m_anChannelConfig[0] = 1; // the configuration selects channel 1
    TheApp().m_nChannelMask = 0;
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.nChannelPresentMask = 0;
    ASSERT_EQ(COzmGlobalsMgr::GetInstance()->m_LoginState.bChannelTableValid, 0u);

    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        Messages().Clear();
        RunMonitoringStart();
        EXPECT_EQ(Messages().Texts(), QStringList{Unreached(port, QStringLiteral("the connection was refused"))});
        EXPECT_EQ(CountInfo("Communication Failed"), attempt + 1);
        EXPECT_EQ(g_bOffline, 1u);
        EXPECT_EQ(g_bMonitoringStartBusy, 0u) << "the start ended before its busy guard";
    }

    // The device is there now (on the address the program looks at).
    ksim::SimConfig cfg;
    cfg.bind = "127.0.0.1";
    cfg.port = port;
    cfg.ecus = false;
    sim = std::make_unique<ksim::Simulator>(cfg);
    std::string error;
    ASSERT_TRUE(sim->start(&error)) << error;
    Messages().Clear();
    RunMonitoringStart();
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    EXPECT_EQ(g_bOffline, 0u);
    EXPECT_EQ(TheApp().m_nChannelMask & 1u, 1u);
    EXPECT_GE(CountInfo("Communication Successful"), 1);
    RunMonitoringStopCommand();
}

// A start whose device takes the connection and never answers the login says so, and the next start tries again.
TEST_F(ConnectionFailureTest, AStartAgainstASilentDeviceNamesTheUnansweredLogin)
{
    SilentListener listener;
    Point(listener.Port());
    TheApp().m_nChannelMask = 1;
    TheApp().m_anChannelConfig[0] = 1;
    COzmGlobalsMgr::GetInstance()->m_LoginState.bChannelTableValid = 1;
    clock.RunOutWaitsWhile([&] { return listener.BytesRead() >= 60; });
    // The connect window: what it says, in order (an empty text closes it).
    QStringList window;
    TheMonitoringFrameHooks().showConnectWindow = [&](const QString &t) { window << t; };
    struct Unhook {
        ~Unhook() { TheMonitoringFrameHooks().showConnectWindow = nullptr; }
    } unhook;
    const QString text = Unreached(
        listener.Port(), QStringLiteral("the device accepted the connection but did not answer the login within 2 s"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        const qint64 before = listener.BytesRead();
        clock.RunOutWaitsWhile([&] { return listener.BytesRead() >= before + 60; });
        Messages().Clear();
        RunMonitoringStart();
        EXPECT_EQ(Messages().Texts(), QStringList{text});
        EXPECT_EQ(Messages().Ids(), QList<unsigned>{63295});
        EXPECT_EQ(CountInfo("Communication Successful"), 0);
        EXPECT_EQ(CountInfo("Communication Failed"), attempt + 1);
        EXPECT_EQ(g_bOffline, 1u);
        ASSERT_FALSE(window.isEmpty());
        EXPECT_TRUE(window.last().isEmpty()) << "the connect window was left up";
        window.clear();
        TimerHost::Main().Fire(250); // the start guard runs out
    }
}

} // namespace
