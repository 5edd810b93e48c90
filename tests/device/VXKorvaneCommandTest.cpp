// The send routine, the command sender and the response wait.
#include "DeviceTestSupport.h"

#include "device/KorProtocol.h"
#include "framework/OzmGlobalsMgr.h"
#include "device/KorSock.h"
#include "app/MonitoringFlags.h"
#include "platform/Clock.h"

#include "QueuedKeyPress.h"
#include "TestMain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>
#include <QWidget>

#include <functional>

using namespace device_test;

namespace {
ksim::Fault NoAnswerTo(uint8_t code)
{
    ksim::Fault f;
    f.kind = ksim::FaultKind::NoResponse;
    f.code = code;
    f.persistent = true;
    return f;
}
} // namespace

TEST_F(LinkTest, PartialWritesContinueAfterTheBytesWritten)
{
    StartSim();
    ASSERT_EQ(ConnectDevice(), VX_OK);
    MapIdentity();
    std::vector<std::pair<const uint8_t *, int64_t>> writes;
    int call = 0;
    dev->Socket()->SetWriteLimiterForTest([&](const uint8_t *bytes, int64_t length) -> int64_t {
        writes.emplace_back(bytes, length);
        const int64_t takes[] = {100, 50};
        return call < 2 ? takes[call++] : length;
    });
    uint8_t data[256];
    for (int i = 0; i < 256; ++i)
        data[i] = uint8_t(i);
    sim->clearReceived();
    ASSERT_EQ(dev->TransmitMessage(1, 0x123, data, 256, 0), VX_OK); // 8 + 16 + 2 + 256 = 282, 284 sent
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0].second, 284);
    EXPECT_EQ(writes[1].first - writes[0].first, 100);
    EXPECT_EQ(writes[1].second, 184);
    EXPECT_EQ(writes[2].first - writes[0].first, 150);
    EXPECT_EQ(writes[2].second, 134);
    ASSERT_TRUE(WaitReceived(1));
    const auto m = Received();
    ASSERT_TRUE(m[0].frame.has_value());
    EXPECT_EQ(m[0].frame->id, 0x123u);
    EXPECT_EQ(m[0].frame->data, ksim::Bytes(data, data + 256));
}

TEST_F(LinkTest, FailedWritesGiveTwentyNineAndOnlyCommandsGoOffline)
{
    StartSim();
    ASSERT_EQ(ConnectDevice(), VX_OK);
    MapIdentity();
    for (int64_t refusal : {int64_t(0), int64_t(-1)}) {
        dev->Socket()->SetWriteLimiterForTest([refusal](const uint8_t *, int64_t) { return refusal; });
        g_bOffline = 0;
        EXPECT_EQ(dev->TransmitMessage(1, 0x10, nullptr, 0, 0), VX_SOCKET_ERROR);
        EXPECT_EQ(g_bOffline, 0u);
        EXPECT_EQ(dev->TransmitUsdtMessage(2, 0x7E0, nullptr, 0, 0), VX_SOCKET_ERROR);
        EXPECT_EQ(g_bOffline, 0u);
        EXPECT_EQ(dev->SendCommand04(1), VX_SOCKET_ERROR);
        EXPECT_EQ(g_bOffline, 1u);
        EXPECT_EQ(dev->m_bCommandWaiting, 0u);
    }
    CVXKorvane noSocket;
    const uint8_t b[4] = {};
    EXPECT_EQ(noSocket.SendBytes(b, 4), VX_NOT_CONNECTED);
    EXPECT_EQ(dev->SendBytes(nullptr, 4), VX_NULL_POINTER);
}

TEST_F(LinkTest, CommandThatDoesNotWaitReturnsAtOnce)
{
    StartSim();
    ASSERT_EQ(ConnectDevice(), VX_OK);
    sim->clearReceived();
    bool pumped = false;
    QTimer::singleShot(0, [&] { pumped = true; });
    ASSERT_EQ(dev->SendCommand04(3), VX_OK);
    EXPECT_FALSE(pumped); // no wait, no pump
    ASSERT_TRUE(WaitReceived(1));
    const auto m = Received()[0];
    EXPECT_TRUE(m.isCommand(0x04));
    EXPECT_EQ(m.raw.size(), 16u);
    EXPECT_EQ(m.header.dst, 1);
    EXPECT_EQ(m.header.dstCh, 3);
    EXPECT_EQ(m.header.length, 5);
    EXPECT_EQ(m.params, ksim::Bytes{0});
    ASSERT_TRUE(Settle());
}

TEST_F(LinkTest, WaitedCommandReturnsWhenItsAnswerArrives)
{
    StartSim();
    ASSERT_EQ(ConnectDevice(), VX_OK);
    uint32_t ids[1] = {0x7E0};
    dev->m_bResponseFlag = 0; // as after a command that went unanswered: the registration waits
    EXPECT_EQ(dev->UsdtRegister(1, 0, 0, 1, ids, 1), VX_OK);
    EXPECT_EQ(dev->m_bResponseFlag, 1u);
    EXPECT_EQ(dev->m_nLastResponseCommand, 0xB0);
    EXPECT_EQ(dev->m_nLastResponseContext, 0x22);
}

TEST_F(LinkTest, SecondCommandDuringAWaitIsRefusedAndTheFirstTimesOut)
{
    StartSim();
    ASSERT_EQ(ConnectDevice(), VX_OK);
    sim->inject(NoAnswerTo(0xB0));
    platform::FakeClock clock;
    platform::Clock::Install(&clock);
    uint32_t nested = 0xFFFF;
    QTimer::singleShot(0, [&] { nested = dev->SendCommand04(2); });
    uint32_t ids[1] = {0x7E0};
    dev->m_bResponseFlag = 0;
    g_bOffline = 0;
    const size_t before = Received().size();
    EXPECT_EQ(dev->UsdtRegister(1, 0, 0, 1, ids, 1), VX_TIMEOUT);
    EXPECT_EQ(nested, uint32_t(VX_COMMAND_WAITING));
    EXPECT_EQ(g_bOffline, 1u);
    EXPECT_EQ(dev->m_bCommandWaiting, 0u);
    // The refused command sent nothing; the next command goes out at once.
    ASSERT_TRUE(WaitReceived(before + 1));
    EXPECT_EQ(Commands(0x04).size(), 0u);
    EXPECT_EQ(dev->SendCommand04(2), VX_OK);
    ASSERT_TRUE(WaitReceived(before + 2));
    EXPECT_EQ(Commands(0x04).size(), 1u);
}

TEST_F(LinkTest, AlreadySetFlagReturnsWithoutPumping)
{
    uint32_t flag = 1;
    bool pumped = false;
    QTimer::singleShot(0, [&] { pumped = true; });
    EXPECT_EQ(dev->WaitForFlag(&flag, 2000), 1u);
    EXPECT_EQ(dev->WaitForFlag(nullptr, 2000), 0u);
    flag = 0;
    EXPECT_EQ(dev->WaitForFlag(&flag, 0), 0u);
    EXPECT_FALSE(pumped);
    // A flag set by a timer during the wait ends it.
    QTimer::singleShot(0, [&] { flag = 1; });
    EXPECT_EQ(dev->WaitForFlag(&flag, 2000), 1u);
}

TEST_F(LinkTest, ConfigurationWaitKeepsTheEventQueueRunning)
{
    StartSim();
    sim->inject(NoAnswerTo(0x03));
    dev->SetResponseTimeouts(2000, 20000);
    GatedClock clock([&] { return dev->m_bLoggedIn == 1; });
    platform::Clock::Install(&clock);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(0);
    EXPECT_EQ(ConnectDevice(), VX_TIMEOUT);
    EXPECT_GT(ticks, 1000); // the user interface stayed responsive throughout the wait
    EXPECT_EQ(dev->ConfigTimeoutMs(), 20000u);
    EXPECT_EQ(CVXKorvane::kConfigTimeoutMs, 2000000u);
    EXPECT_EQ(CVXKorvane::kCommandTimeoutMs, 2000u);
}

// Only a wait for the configured flag gets the long configuration time-out; every other flag gets the command
// time-out. The two are set apart so that a wait taking the other one shows.
TEST_F(LinkTest, OnlyTheConfiguredFlagWaitsTheConfigurationTimeOut)
{
    StartSim();
    ASSERT_EQ(ConnectDevice(), VX_OK);
    sim->inject(NoAnswerTo(kor::CMD_INIT));
    dev->SetResponseTimeouts(2300, 5700);
    uint8_t message[64] = {};
    const uint32_t n = kor::BuildCommand(message, COzmGlobalsMgr::GetInstance()->m_LoginState.nClientId, kor::AddrCard, 1, kor::CMD_INIT, 0, nullptr, 0);
    ASSERT_GT(n, 0u);
    platform::FakeClock clock(1000);
    platform::Clock::Install(&clock);
    struct Row {
        const char *what;
        uint32_t *flag;
        uint32_t expectedMs;
    };
    uint32_t otherFlag = 0;
    dev->m_bResponseFlag = 0;
    dev->m_bConfigured = 0;
    const Row rows[] = {
        {"the response flag", &dev->m_bResponseFlag, 2300},
        {"a flag of its own", &otherFlag, 2300},
        {"the configured flag", &dev->m_bConfigured, 5700},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        g_bOffline = 0;
        const uint32_t before = clock.tickMs();
        EXPECT_EQ(dev->SendCommand(message, n, row.flag), uint32_t(VX_TIMEOUT));
        EXPECT_EQ(clock.tickMs() - before, row.expectedMs);
        EXPECT_EQ(g_bOffline, 1u);
    }
    platform::Clock::Install(nullptr);
    g_bOffline = 0;
}

TEST_F(LinkTest, LateAnswerSetsItsFlagWhenItArrives)
{
    StartSim();
    ASSERT_EQ(ConnectDevice(), VX_OK);
    ksim::Fault f;
    f.kind = ksim::FaultKind::DelayResponse;
    f.code = 0xB0;
    f.ms = 5000; // simulator clock (manual): the answer comes when the test advances it
    sim->inject(f);
    platform::FakeClock clock;
    platform::Clock::Install(&clock);
    uint32_t ids[1] = {0x7E0};
    dev->m_bResponseFlag = 0;
    EXPECT_EQ(dev->UsdtRegister(1, 0, 0, 1, ids, 1), VX_TIMEOUT);
    EXPECT_EQ(dev->m_bResponseFlag, 0u);
    platform::Clock::Install(nullptr);
    sim->advance(5000);
    EXPECT_TRUE(PumpUntil([&] { return dev->m_bResponseFlag == 1; }));
}

// A wait started inside the socket's own readyRead handling never sees another readyRead: it must read the
// socket itself, or its answer would only come with its time-out.
TEST_F(LinkTest, WaitInsideTheReadNotificationPollsTheSocket)
{
    StartSim();
    ASSERT_EQ(ConnectDevice(), VX_OK);
    QTcpSocket *tcp = dev->Socket()->findChild<QTcpSocket *>();
    ASSERT_NE(tcp, nullptr);
    uint32_t nestedResult = 0xFFFF;
    bool ran = false;
    QObject::connect(tcp, &QTcpSocket::readyRead, [&] {
        if (ran)
            return;
        ran = true;
        uint32_t ids[1] = {0x7E8};
        dev->m_bResponseFlag = 0;
        nestedResult = dev->UsdtRegister(1, 0, 0, 1, ids, 2);
    });
    dev->SendCommand04(1); // its answer triggers the readyRead above
    ASSERT_TRUE(PumpUntil([&] { return ran; }));
    EXPECT_EQ(nestedResult, uint32_t(VX_OK));
    EXPECT_EQ(dev->m_nLastResponseCommand, 0xB0);
}

namespace {

// A window shown before a command, whose handlers say when they run.
class ClosedWindow : public QWidget {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent *e) override
    {
        ++closes;
        e->ignore();
    }
};

class EndedDialog : public QDialog {
public:
    int ends = 0;
    void reject() override
    {
        ++ends;
        QDialog::reject();
    }
};


} // namespace

// The user closes a window (its title bar) or presses Escape in a dialog while a command waits for an answer that
// the device does not give: the wait ends at once as a time-out would, the next command of the sequence does not
// wait, the close or Escape reaches its window once after the command, and a late answer only sets its flag. Once
// the program has been idle again a command waits out its time as before.
TEST_F(LinkTest, AUserCloseDuringACommandEndsItsWaitAndTheSequencesNextWait)
{
    StartSim();
    ASSERT_EQ(ConnectDevice(), VX_OK);
    ksim::Fault late;
    late.kind = ksim::FaultKind::DelayResponse;
    late.code = kor::CMD_INIT;
    late.ms = 5000; // simulator clock: the answer comes when the test advances it
    late.persistent = true;
    sim->inject(late);
    dev->SetResponseTimeouts(2000, 20000);
    uint8_t message[64] = {};
    const uint32_t n = kor::BuildCommand(message, COzmGlobalsMgr::GetInstance()->m_LoginState.nClientId,
                                         kor::AddrCard, 1, kor::CMD_INIT, 0, nullptr, 0);
    ASSERT_GT(n, 0u);
    ClosedWindow main;
    main.resize(120, 80);
    main.show();
    EndedDialog dialog;
    dialog.resize(80, 40);
    platform::FakeClock clock(1000);
    platform::Clock::Install(&clock);
    const struct Row {
        const char *what;
        bool escapeInDialog;
    } rows[] = {{"the main window's close", false}, {"Escape in a dialog", true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        dialog.show();
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
        main.closes = 0;
        dialog.ends = 0;
        const auto answered = [&] { return main.closes + dialog.ends; };
        ASSERT_TRUE(row.escapeInDialog
                        ? testing_support::QueueKeyPress(dialog.windowHandle(), Qt::Key_Escape, QString())
                        : testing_support::QueueCloseRequest(main.windowHandle()));
        g_bOffline = 0;
        const size_t sent = Received().size();
        uint32_t before = clock.tickMs();
        dev->m_bResponseFlag = 0;
        EXPECT_EQ(dev->SendCommand(message, n, &dev->m_bResponseFlag), uint32_t(VX_TIMEOUT));
        EXPECT_LT(clock.tickMs() - before, 10u) << "the wait went on after the user's close";
        EXPECT_EQ(g_bOffline, 1u);
        EXPECT_EQ(dev->m_bCommandWaiting, 0u);
        EXPECT_EQ(answered(), 0) << "the window's handler ran inside the command";
        // The sequence's next command: sent, and its wait ends at once.
        before = clock.tickMs();
        dev->m_bResponseFlag = 0;
        EXPECT_EQ(dev->SendCommand(message, n, &dev->m_bResponseFlag), uint32_t(VX_TIMEOUT));
        EXPECT_EQ(clock.tickMs(), before);
        ASSERT_TRUE(WaitReceived(sent + 2));
        EXPECT_EQ(answered(), 0);
        // The command is over: the close or the key reaches its window once.
        ASSERT_TRUE(testing_support::IdleLoopUntil([&] { return answered() > 0; }));
        EXPECT_EQ(main.closes, row.escapeInDialog ? 0 : 1);
        EXPECT_EQ(dialog.ends, row.escapeInDialog ? 1 : 0);
        // The late answers set the flag no one waits for, and nothing else.
        sim->advance(5000);
        EXPECT_TRUE(PumpUntil([&] { return dev->m_bResponseFlag == 1; }));
        EXPECT_EQ(dev->m_bCommandWaiting, 0u);
        EXPECT_EQ(answered(), 1);
        // A new command waits out its time.
        before = clock.tickMs();
        dev->m_bResponseFlag = 0;
        EXPECT_EQ(dev->SendCommand(message, n, &dev->m_bResponseFlag), uint32_t(VX_TIMEOUT));
        EXPECT_EQ(clock.tickMs() - before, 2000u);
        sim->advance(5000);
        EXPECT_TRUE(PumpUntil([&] { return dev->m_bResponseFlag == 1; }));
    }
    platform::Clock::Install(nullptr);
    g_bOffline = 0;
}

// Whether the device still answers: one configuration request, its answer bounded by the command's wait. Only a
// wait that runs out its whole time on a made link ends the link, as a lost one, and says so once; an answer, a
// user's close during the wait, another command waiting or no link leave everything as it is.
TEST_F(LinkTest, ADeviceThatLetsItsCommandsBoundPassLosesTheLinkOnce)
{
    StartSim();
    ASSERT_EQ(ConnectDevice(), VX_OK);
    testing_support::Messages().Clear();
    const auto asked = [&] { return Commands(kor::CMD_CONFIGURATION).size(); };
    const size_t connectAsk = asked();

    // Another command waits: nothing is sent, nothing is told.
    dev->m_bCommandWaiting = 1;
    EXPECT_TRUE(dev->CheckDeviceAnswers());
    dev->m_bCommandWaiting = 0;

    // The device answers (within the command's wait on the real clock: its answer takes real time).
    g_bOffline = 0;
    EXPECT_TRUE(dev->CheckDeviceAnswers());
    EXPECT_EQ(asked(), connectAsk + 1);
    const auto request = Commands(kor::CMD_CONFIGURATION).back();
    EXPECT_EQ(request.header.dst, kor::AddrServer);
    EXPECT_EQ(request.header.dstCh, 0);
    EXPECT_EQ(g_bOffline, 0u);
    EXPECT_EQ(dev->m_bConfigured, 1u);

    // It does not answer, but the user closes a window during the wait: no stall is told. From here the waits run
    // on a clock that only the waits move.
    platform::FakeClock clock(1000);
    platform::Clock::Install(&clock);
    sim->inject(NoAnswerTo(kor::CMD_CONFIGURATION));
    ClosedWindow main;
    main.resize(120, 80);
    main.show();
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(testing_support::QueueCloseRequest(main.windowHandle()));
    uint32_t before = clock.tickMs();
    EXPECT_TRUE(dev->CheckDeviceAnswers());
    EXPECT_LT(clock.tickMs() - before, 10u);
    EXPECT_FALSE(dev->LastWaitTimedOut());
    EXPECT_EQ(dev->m_bConfigured, 1u);
    EXPECT_TRUE(testing_support::Messages().Ids().isEmpty());
    ASSERT_TRUE(testing_support::IdleLoopUntil([&] { return main.closes > 0; }));

    // It does not answer within the bound: the link ends, told once, not a millisecond before the bound.
    g_bOffline = 0;
    before = clock.tickMs();
    EXPECT_FALSE(dev->CheckDeviceAnswers());
    EXPECT_EQ(clock.tickMs() - before, dev->CommandTimeoutMs());
    EXPECT_TRUE(dev->LastWaitTimedOut());
    EXPECT_EQ(g_bOffline, 1u);
    EXPECT_EQ(dev->m_bConfigured, 0u);
    EXPECT_EQ(dev->m_bConnected, 0u);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63278});
    // No link: nothing more is asked or told.
    const size_t sentBefore = asked();
    EXPECT_TRUE(dev->CheckDeviceAnswers());
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63278});
    EXPECT_EQ(asked(), sentBefore);
    platform::Clock::Install(nullptr);
    g_bOffline = 0;
}
