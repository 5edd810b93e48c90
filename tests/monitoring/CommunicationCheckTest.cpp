// The communication check: accepted, refused and unanswered connections to the service port of the device
// address.
#include "MonitoringTestSupport.h"

#include "QueuedKeyPress.h"
#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "device/KorProtocol.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitoring/CommunicationCheck.h"
#include "platform/TimerHost.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

using namespace monitoring_test;
using platform::TimerHost;

namespace {

class CommunicationCheckTest : public MonitoringTest {};

TEST_F(CommunicationCheckTest, TableOfOutcomes)
{
    struct Case {
        const char *name;
        bool listening;
        uint32_t result;
        const char *line;
    };
    const Case cases[] = {
        {"accepted", true, 1, "Communication Successful"},
        {"refused", false, 0, "Communication Failed"}, // a refusal is not an answer of the device
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StartDevice({{"bus=2 sub=2 rate=500 name=A", 0x22}}, 1);
        if (!c.listening)
            sim->stop();
        const size_t before = InfoLines().size();
        EXPECT_EQ(CCommunicationCheck::OnCheckCommunication(), c.result);
        EXPECT_EQ(CCommunicationCheck::s_nCheckResult, c.result);
        ASSERT_EQ(InfoLines().size(), before + 1);
        EXPECT_EQ(InfoLines().back(), c.line);
        EXPECT_FALSE(TimerHost::Main().IsTimerActive(CCommunicationCheck::kTimerConnectTimeout));
        sim.reset();
    }
}

TEST_F(CommunicationCheckTest, TimeOutCountsAsUnreachable)
{
    // A listener that never accepts would hang the handshake in some stacks; the time-out timer ends the wait
    // whatever the socket does. It is fired as soon as the check waits.
    UseUnreachableAddress();
    int waitMs = 0;
    QTimer::singleShot(0, [&waitMs] {
        if (TimerHost::Main().IsTimerActive(CCommunicationCheck::kTimerConnectTimeout)) {
            waitMs = TimerHost::Main().TimerInterval(CCommunicationCheck::kTimerConnectTimeout);
            TimerHost::Main().Fire(CCommunicationCheck::kTimerConnectTimeout);
        }
    });
    EXPECT_EQ(CCommunicationCheck::CheckHost(QStringLiteral("127.0.0.1"), kor::DeviceServicePort()), 0u);
    // The device has two seconds to answer.
    EXPECT_EQ(waitMs, 2000);
    EXPECT_FALSE(TimerHost::Main().IsTimerActive(CCommunicationCheck::kTimerConnectTimeout));
}

class KeyCountingWindow : public QWindow {
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent *) override { ++keys; }
};

TEST_F(CommunicationCheckTest, TheWaitKeepsTheUsersKeysBackUntilTheCheckIsOver)
{
    // A key the user presses while the start-up's check waits (a menu's accelerator, Monitoring Start) must not
    // start a second command inside the check: it waits, and reaches its window once the check has ended.
    UseUnreachableAddress();
    KeyCountingWindow window;
    window.resize(40, 40);
    window.show();
    window.requestActivate(); // keys go to the focus window
    QCoreApplication::processEvents();
    ASSERT_EQ(QGuiApplication::focusWindow(), &window);
    // Pressed as the check begins: the wait's first pass finds it queued.
    ASSERT_TRUE(testing_support::QueueKeyPress(&window, Qt::Key_S, QStringLiteral("s")));
    EXPECT_EQ(CCommunicationCheck::CheckHost(QStringLiteral("127.0.0.1"), kor::DeviceServicePort()), 0u);
    EXPECT_EQ(window.keys, 0) << "the key reached its window during the check";
    QCoreApplication::processEvents();
    EXPECT_EQ(window.keys, 1);
}

TEST_F(CommunicationCheckTest, QuietAtStartUpWritesNoLine)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=A", 0x22}}, 1);
    g_bQuietConnect = 1;
    const size_t before = InfoLines().size();
    EXPECT_EQ(CCommunicationCheck::OnCheckCommunication(), 1u);
    EXPECT_EQ(InfoLines().size(), before);
}

TEST_F(CommunicationCheckTest, ChecksTheServicePortWhateverPortIsConfigured)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=A", 0x22}}, 1);
    ASSERT_EQ(kor::DeviceServicePort(), sim->port());
    COzmGlobalsMgr::GetInstance()->m_DeviceAddress.nPort = uint32_t(sim->port()) + 1u;
    EXPECT_EQ(CCommunicationCheck::OnCheckCommunication(), 1u);
}

} // namespace
