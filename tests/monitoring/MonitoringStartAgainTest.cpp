// Monitoring Start again right after a Stop against the simulator: by the command handlers at once or after the
// event loop ran, and by the tool bar buttons through the window system's queue, where a Stop and a Start the
// user clicked while the last start ran are handled in one pass. Every Start goes online and sends the device
// the same commands as the first.
#include "MonitoringTestSupport.h"

#include "MainToolBar.h"
#include "QueuedKeyPress.h"
#include "app/AppCoreGlobals.h"
#include "app/MonitoringFlags.h"
#include "mainframe/MainFrameState.h"
#include "monitoring/MonitoringCommands.h"
#include "platform/MessageService.h"
#include "shell/MainFrame.h"
#include "TestMain.h"

#include <QCoreApplication>
#include <QWindow>

#include <ostream>

using namespace monitoring_test;
using testing_support::Messages;

namespace {

class StartAgainTest : public MonitoringTest {
public:
    // The commands the simulator read since the last call, as their bytes, once it has read all the program sent.
    // The header's source channel carries the client number the device hands out at each login; it is left out,
    // as a new login gets a new one.
    std::vector<ksim::Bytes> CommandsSinceLast()
    {
        EXPECT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
        const std::vector<ksim::ReceivedMessage> all = sim->received();
        std::vector<ksim::Bytes> out;
        for (size_t k = m_seen; k < all.size(); ++k)
            if (all[k].header.type == ksim::kTypeCommand) {
                ksim::Bytes bytes = all[k].raw;
                if (bytes.size() > 1)
                    bytes[1] = 0;
                out.push_back(bytes);
            }
        m_seen = all.size();
        return out;
    }

private:
    size_t m_seen = 0;
};

enum class Between { Nothing, EventLoop };

struct AgainCase {
    const char *what;
    Between between;
};

void PrintTo(const AgainCase &c, std::ostream *os)
{
    *os << c.what;
}

class StartAgainByCommandsTest : public StartAgainTest, public ::testing::WithParamInterface<AgainCase> {};

TEST_P(StartAgainByCommandsTest, EveryStartAfterAStopGoesOnlineWithTheFirstStartsCommands)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=A", 0x22}}, 0x1);
    const auto between = [] {
        if (GetParam().between == Between::EventLoop)
            QCoreApplication::processEvents();
    };
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u) << Messages().LastText().toStdString();
    const std::vector<ksim::Bytes> first = CommandsSinceLast();
    ASSERT_FALSE(first.empty());
    for (int again = 1; again <= 2; ++again) {
        between();
        RunMonitoringStopCommand();
        ASSERT_EQ(g_bOffline, 1u) << again;
        between();
        CommandsSinceLast(); // the Stop's, with what the device link sent for its answers meanwhile
        RunMonitoringStart();
        EXPECT_EQ(g_bOffline, 0u) << "start " << again + 1 << " stayed offline";
        EXPECT_EQ(g_bMonitoringStarted, 1u) << again;
        EXPECT_EQ(CommandsSinceLast(), first) << "start " << again + 1;
    }
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, StartAgainByCommandsTest,
                         ::testing::Values(AgainCase{"AtOnce", Between::Nothing},
                                           AgainCase{"AfterTheEventLoopRan", Between::EventLoop}),
                         [](const ::testing::TestParamInfo<AgainCase> &info) { return info.param.what; });

// The user clicks Start on the tool bar, then Stop and Start while that start still runs: the window system hands
// both clicks over in one pass, before the start guard's procedure is delivered.
TEST_F(StartAgainTest, StopAndStartClickedWhileTheStartRanGoOnlineAgain)
{
    CMainFrame frame;
    frame.show();
    ASSERT_NE(frame.windowHandle(), nullptr);
    const QPointF start = testing_support::MainToolBarButtonPoint(&frame, 32780);
    const QPointF stop = testing_support::MainToolBarButtonPoint(&frame, 32781);
    ASSERT_GE(start.x(), 0);
    ASSERT_GE(stop.x(), 0);
    StartDevice({{"bus=2 sub=2 rate=500 name=A", 0x22}}, 0x1);
    QWindow *window = frame.windowHandle();
    // A pass that hands over what was queued; the clicks of one pass are all handled before it ends.
    const auto pass = [] {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    };

    ASSERT_TRUE(testing_support::QueueClick(window, start));
    pass();
    ASSERT_EQ(g_bOffline, 0u) << Messages().LastText().toStdString();
    const std::vector<ksim::Bytes> first = CommandsSinceLast();
    ASSERT_FALSE(first.empty());
    for (int again = 1; again <= 2; ++again) {
        ASSERT_TRUE(testing_support::QueueClick(window, stop));
        ASSERT_TRUE(testing_support::QueueClick(window, start));
        pass();
        EXPECT_EQ(g_bOffline, 0u) << "start " << again + 1 << " stayed offline";
        const std::vector<ksim::Bytes> sent = CommandsSinceLast();
        // The Stop's commands, then the Start's.
        ASSERT_GE(sent.size(), first.size()) << again;
        EXPECT_EQ(std::vector<ksim::Bytes>(sent.end() - std::ptrdiff_t(first.size()), sent.end()), first)
            << "start " << again + 1;
        EXPECT_GT(sent.size(), first.size()) << "no Stop was sent before start " << again + 1;
    }
    ASSERT_TRUE(testing_support::QueueClick(window, stop));
    pass();
    EXPECT_EQ(g_bOffline, 1u);
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
}

} // namespace
