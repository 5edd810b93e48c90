// Monitoring Start and Stop with program blocks switched on, against the simulator: a downloaded "current.out" is
// run by the start (the device gives it its block channel and is told that it started), and the stop tells the
// running block of the stop before it ends it. Switched off, neither happens.
#include "MonitoringTestSupport.h"

#include "TestMain.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "monitoring/MonitoringTimers.h"
#include "automation/ProgramBlocksState.h"
#include "monitoring/MonitoringCommands.h"
#include "app/MonitoringFlags.h"
#include "platform/TimerHost.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace monitoring_test;

namespace {

const std::vector<TestChannel> kOneCan = {{"bus=2 sub=2 rate=500 name=A", 0x22}};

class ProgramBlocksRunTest : public MonitoringTest {
protected:
    void TearDown() override
    {
        g_bProgramBlocksEnabled = 0;
        MonitoringTest::TearDown();
    }
    // The program loader's commands and the client events the simulator read since the last clear:
    // "RUN <name>", "STOP <handle>", "EVT <code> ch<block channel>".
    std::vector<std::string> ProgramTraffic()
    {
        EXPECT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
        std::vector<std::string> out;
        for (const ksim::ReceivedMessage &m : sim->received()) {
            char line[80];
            if (m.header.type == ksim::kTypeEvent) {
                std::snprintf(line, sizeof line, "EVT %02X ch%02X", unsigned(m.code), unsigned(m.header.dstCh));
            } else if (m.isCommand(0x94)) {
                std::snprintf(line, sizeof line, "RUN %s", reinterpret_cast<const char *>(m.params.data()));
            } else if (m.isCommand(0x95) && m.params.size() == 2) {
                std::snprintf(line, sizeof line, "STOP %u", unsigned(m.params[0] | (m.params[1] << 8)));
            } else {
                continue;
            }
            out.emplace_back(line);
        }
        return out;
    }
    // Downloads a file of size bytes through the device link while monitoring runs; the device keeps it as
    // "current.out".
    void Download(int size)
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString path = m_dir.filePath(QStringLiteral("block.out"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, 'b'));
        f.close();
        dev->SetProgramBlockPauseMs(0); // the pause after each block passes at the next turn of the event loop
        ASSERT_EQ(dev->DownloadProgram(path, uint32_t(size)), VX_OK);
        ASSERT_TRUE(testing_support::PumpUntil([&] { return sim->storedProgram("current.out").has_value(); },
                                               "the device to store the downloaded file"));
        ASSERT_TRUE(
            testing_support::PumpUntil([&] { return g_bProgramBlockDownloading == 0 && !dev->ProgramTransferRunning(); },
                                       "the end of the download"));
    }
    // The start guard that ends a start's busy time runs out (as it does before the user can start again).
    static void EndStartGuard()
    {
        platform::TimerHost &timers = platform::TimerHost::Main();
        if (timers.IsTimerActive(TIMER_START_GUARD))
            timers.Fire(TIMER_START_GUARD);
        ASSERT_EQ(g_bMonitoringStartBusy, 0u);
    }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ProgramBlocksRunTest, StartRunsTheDownloadedBlockAndStopTellsItAndEndsIt)
{
    StartDevice(kOneCan, 1);
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    Download(5000);
    EXPECT_EQ(g_bProgramBlockLoaded, 1u);
    RunMonitoringStopCommand();
    ASSERT_EQ(g_bOffline, 1u);

    g_bProgramBlocksEnabled = 1;
    sim->clearReceived();
    EndStartGuard();
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    // The run answer gives the block its channel; the device is then told that the block started.
    ASSERT_TRUE(testing_support::PumpUntil([&] { return dev->m_nProgramChannel != 0; }, "the run answer"));
    const unsigned block = dev->m_nProgramChannel;
    EXPECT_GE(block, 0x40u);
    char started[32];
    std::snprintf(started, sizeof started, "EVT F0 ch%02X", block);
    EXPECT_EQ(ProgramTraffic(), (std::vector<std::string>{"RUN current.out", started}));
    const std::vector<std::string> info = InfoLines();
    EXPECT_NE(std::find(info.begin(), info.end(), "Program block execution successful!"), info.end());

    // Stop: client event 5 reaches the running block first, then the block is stopped (its own stop sends the
    // event once more before the loader's stop command).
    sim->clearReceived();
    RunMonitoringStopCommand();
    ASSERT_EQ(g_bOffline, 1u);
    char stopping[32];
    std::snprintf(stopping, sizeof stopping, "EVT F1 ch%02X", block);
    EXPECT_EQ(ProgramTraffic(), (std::vector<std::string>{stopping, stopping, "STOP 0"}));
}

TEST_F(ProgramBlocksRunTest, SwitchedOffTheStartRunsNothingAndTheStopSendsNoEvent)
{
    StartDevice(kOneCan, 1);
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u) << testing_support::Messages().LastText().toStdString();
    Download(100);
    RunMonitoringStopCommand();

    g_bProgramBlocksEnabled = 0;
    sim->clearReceived();
    EndStartGuard();
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u);
    RunMonitoringStopCommand();
    EXPECT_EQ(ProgramTraffic(), std::vector<std::string>{});
    EXPECT_EQ(dev->m_nProgramChannel, 0u);
}
