// Program block download, run and stop, and client events.
#include "DeviceTestSupport.h"

#include "app/MonitoringFlags.h"
#include "device/KorSock.h"
#include "device/sinks/ProgramBlocksSink.h"
#include "platform/Clock.h"
#include "platform/TimerHost.h"
#include "automation/ProgramBlocksState.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <thread>

using namespace device_test;

namespace {

class CountingBlocksSink : public IProgramBlocksSink {
public:
    void AdvanceDownloadBlock() override { ++blocks; }
    int blocks = 0;
};

class ProgramTest : public LinkTest {
protected:
    void SetUp() override
    {
        StartSim();
        ASSERT_EQ(ConnectDevice(), VX_OK);
        sim->clearReceived();
        ASSERT_TRUE(dir.isValid());
    }
    QString WriteFile(const QString &name, int size)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray bytes(size, 0);
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i * 13 + 1);
        f.write(bytes);
        return path;
    }
    // The pauses after the blocks pass one by one, as the timer would end them: the blocks sent by then.
    int EndPauses(CountingBlocksSink &progress)
    {
        platform::TimerHost &timers = platform::TimerHost::Main();
        int pauses = 0;
        while (dev->ProgramTransferRunning()) {
            EXPECT_TRUE(timers.IsTimerActive(TIMER_PROGRAM_BLOCK));
            EXPECT_EQ(timers.TimerInterval(TIMER_PROGRAM_BLOCK), 1000);
            // One block went out before each pause.
            EXPECT_EQ(progress.blocks, pauses + 1);
            timers.Fire(TIMER_PROGRAM_BLOCK);
            ++pauses;
        }
        EXPECT_FALSE(timers.IsTimerActive(TIMER_PROGRAM_BLOCK));
        return pauses;
    }
    QTemporaryDir dir;
};

class ResultSink : public IProgramBlocksResultSink {
public:
    void OnProgramBlockResult(uint32_t success) override { results.push_back(success); }
    std::vector<uint32_t> results;
};

} // namespace

TEST_F(ProgramTest, DownloadStartCarriesTheDeviceFileNameAndKeepsTheWholePath)
{
    const QString path = WriteFile("a-program-block-file-with-a-long-name-beyond-31.out", 10000);
    ASSERT_GT(path.size(), 31);
    ASSERT_EQ(dev->DownloadProgram(path, 10000), VX_OK);
    EXPECT_EQ(dev->ProgramFilePath(), path);
    EXPECT_EQ(dev->DownloadSize(), 10000u);
    ASSERT_TRUE(WaitReceived(1));
    const auto m = Received()[0];
    EXPECT_TRUE(m.isCommand(0x90));
    EXPECT_EQ(m.raw.size(), 128u);
    EXPECT_EQ(m.header.dst, 0x21);
    ASSERT_EQ(m.params.size(), 116u);
    EXPECT_EQ(ksim::Get32(m.params, 0), 10000u);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(m.params.data() + 4)), "current.out");
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(m.params.data() + 36)), CVXKorvane::kProgramDescription);
}

TEST_F(ProgramTest, FileGoesOutInBlocksOf4089WithoutPadding)
{
    const QString path = WriteFile("p.out", 10000);
    ASSERT_EQ(dev->DownloadProgram(path, 10000), VX_OK);
    CountingBlocksSink progress;
    SetProgramBlocksSink(&progress);
    g_bOffline = 0;
    g_bProgramBlockDownloading = 1;
    EXPECT_EQ(dev->SendProgramFile(0x42), 10000);
    // The first block goes out at once, each further one when the pause after the one before has passed.
    EXPECT_EQ(progress.blocks, 1);
    EXPECT_EQ(EndPauses(progress), 3); // one pause after every block
    SetProgramBlocksSink(nullptr);
    EXPECT_EQ(progress.blocks, 3);
    EXPECT_EQ(g_bProgramBlockDownloading, 0u); // every block is out: received frames are stored again
    ASSERT_TRUE(WaitReceived(4));
    const auto blocks = Commands(0x91);
    ASSERT_EQ(blocks.size(), 3u);
    const uint32_t sizes[3] = {4089, 4089, 1822};
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray file = f.readAll();
    uint32_t offset = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(blocks[i].raw.size(), 15u + sizes[i]);
        EXPECT_EQ(blocks[i].header.length, 7u + sizes[i]);
        EXPECT_EQ(ksim::Get16(blocks[i].params, 0), uint16_t(i));
        EXPECT_EQ(blocks[i].params[2], 0x42);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(blocks[i].params.data() + 3), int(sizes[i])),
                  file.mid(int(offset), int(sizes[i])));
        offset += sizes[i];
    }
}

// A file of whole blocks ends with its last full block: no empty block follows it.
TEST_F(ProgramTest, AFileOfWholeBlocksSendsNoEmptyBlock)
{
    const QString path = WriteFile("p.out", 2 * 4089);
    ASSERT_EQ(dev->DownloadProgram(path, 2 * 4089), VX_OK);
    CountingBlocksSink progress;
    SetProgramBlocksSink(&progress);
    g_bOffline = 0;
    EXPECT_EQ(dev->SendProgramFile(0x42), 2 * 4089);
    EXPECT_EQ(EndPauses(progress), 2); // one pause after every block
    SetProgramBlocksSink(nullptr);
    EXPECT_EQ(progress.blocks, 2);
    // Without handling events: the simulator's answers would start the sending again.
    ASSERT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
    const auto blocks = Commands(0x91);
    ASSERT_EQ(blocks.size(), 2u);
    for (const ksim::ReceivedMessage &b : blocks)
        EXPECT_EQ(b.header.length, 7u + 4089u);
}

// The refusals of the download request: nothing goes to the device, and no block follows.
TEST_F(ProgramTest, EmptyMissingAndChangedFilesAreRefused)
{
    platform::FakeClock clock;
    platform::Clock::Install(&clock);
    const QString grown = WriteFile("grown.out", 200);
    struct Case {
        const char *what;
        QString path;
        uint32_t size; // the size the dialog saw at the click
    } cases[] = {
        {"empty", WriteFile("empty.out", 0), 0}, {"missing", dir.filePath("missing.out"), 5},
        {"grown since the click", grown, 100},   {"shrunk since the click", grown, 300},
        {"a folder", dir.path(), 4096},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(dev->DownloadProgram(c.path, c.size), VX_BAD_ARGUMENT) << c.what;
        EXPECT_EQ(dev->SendProgramFile(1), -1) << c.what;
    }
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Commands(0x90).empty());
    EXPECT_TRUE(Commands(0x91).empty());
    EXPECT_EQ(clock.tickMs(), 0u);
    EXPECT_FALSE(dev->ProgramTransferRunning());
    EXPECT_FALSE(platform::TimerHost::Main().IsTimerActive(TIMER_PROGRAM_BLOCK));
}

// The bytes read at the request are the ones sent, whatever becomes of the file before the device answers.
TEST_F(ProgramTest, TheFileAsReadAtTheRequestIsSent)
{
    platform::FakeClock clock;
    platform::Clock::Install(&clock);
    const QString path = WriteFile("p.out", 5000);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    f.close();
    ASSERT_EQ(dev->DownloadProgram(path, 5000), VX_OK);
    WriteFile("p.out", 0); // emptied before the answer
    g_bOffline = 0;
    CountingBlocksSink progress;
    SetProgramBlocksSink(&progress);
    EXPECT_EQ(dev->SendProgramFile(9), 5000);
    EXPECT_EQ(EndPauses(progress), 2);
    SetProgramBlocksSink(nullptr);
    ASSERT_TRUE(WaitReceived(3));
    const auto blocks = Commands(0x91);
    ASSERT_EQ(blocks.size(), 2u);
    QByteArray sent;
    for (const auto &b : blocks)
        sent += QByteArray(reinterpret_cast<const char *>(b.params.data() + 3), int(b.params.size() - 3));
    EXPECT_EQ(sent, original);
}

TEST_F(ProgramTest, FilesThatCannotBeSentWholeFailBeforeAnyBlock)
{
    platform::FakeClock clock;
    platform::Clock::Install(&clock);
    CountingBlocksSink progress;
    SetProgramBlocksSink(&progress);
    // One block more than 16-bit block numbers can count (a sparse file: nothing is really written).
    const QString huge = dir.filePath("huge.out");
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(0x10000) * 4089 + 1));
    }
    // A file that opens but cannot be read: the read error is not taken for the end of the file.
    const QString unreadable = QStringLiteral("/proc/self/mem");
    for (const QString &path : {huge, unreadable}) {
        const uint32_t size = uint32_t(QFileInfo(path).size());
        EXPECT_EQ(dev->DownloadProgram(path, path == huge ? size : 100), VX_BAD_ARGUMENT) << path.toStdString();
        EXPECT_EQ(dev->SendProgramFile(1), -1) << path.toStdString();
    }
    SetProgramBlocksSink(nullptr);
    EXPECT_EQ(progress.blocks, 0);
    EXPECT_EQ(clock.tickMs(), 0u);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Commands(0x91).empty());
}

TEST_F(ProgramTest, FailedBlockWriteEndsTheDownload)
{
    ASSERT_EQ(dev->DownloadProgram(WriteFile("p.out", 9000), 9000), VX_OK);
    platform::FakeClock clock;
    platform::Clock::Install(&clock);
    int writes = 0;
    dev->Socket()->SetWriteLimiterForTest(
        [&](const uint8_t *, int64_t n) -> int64_t { return ++writes == 2 ? -1 : n; });
    ResultSink sink;
    SetProgramBlocksResultSink(&sink);
    CountingBlocksSink progress;
    SetProgramBlocksSink(&progress);
    g_bOffline = 0;
    g_bProgramBlockDownloading = 1;
    g_bProgramBlockLoaded = 7; // neither value: a write shows
    // The first block goes; the second cannot, and the download ends as failed with nothing more sent.
    EXPECT_EQ(dev->SendProgramFile(1), 9000);
    EXPECT_EQ(EndPauses(progress), 1);
    EXPECT_EQ(progress.blocks, 2);
    EXPECT_EQ(writes, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(sink.results, (std::vector<uint32_t>{0}));
    EXPECT_EQ(g_bProgramBlockDownloading, 0u);
    EXPECT_EQ(g_bProgramBlockLoaded, 0u);
    SetProgramBlocksResultSink(nullptr);
    SetProgramBlocksSink(nullptr);
    dev->Socket()->SetWriteLimiterForTest({});
}

// A download given up while it waits in a pause sends no further block and tells no result, whatever the device
// answers to the blocks sent; monitoring stopped during a pause ends it as failed.
TEST_F(ProgramTest, AbandonedOrOfflineDownloadsSendNoFurtherBlock)
{
    // The test plays the device's answer to the request: the simulator's own would start a second transfer.
    ksim::Fault silent;
    silent.kind = ksim::FaultKind::NoResponse;
    silent.code = 0x90;
    silent.persistent = true;
    sim->inject(silent);
    for (const bool abandon : {true, false}) {
        SCOPED_TRACE(abandon ? "abandoned" : "offline");
        ASSERT_TRUE(Settle());
        sim->clearReceived();
        ASSERT_EQ(dev->DownloadProgram(WriteFile("p.out", 9000), 9000), VX_OK);
        ResultSink sink;
        SetProgramBlocksResultSink(&sink);
        g_bOffline = 0;
        g_bProgramBlockDownloading = 1;
        g_bProgramBlockLoaded = 7;
        EXPECT_EQ(dev->SendProgramFile(1), 9000);
        ASSERT_TRUE(dev->ProgramTransferRunning());
        if (abandon) {
            dev->AbandonDownload();
            EXPECT_FALSE(dev->ProgramTransferRunning());
            EXPECT_FALSE(platform::TimerHost::Main().IsTimerActive(TIMER_PROGRAM_BLOCK));
        } else {
            g_bOffline = 1;
            platform::TimerHost::Main().Fire(TIMER_PROGRAM_BLOCK);
            EXPECT_FALSE(dev->ProgramTransferRunning());
        }
        ASSERT_TRUE(Settle()); // the device's answer to the first block is handled
        QCoreApplication::processEvents();
        EXPECT_EQ(Commands(0x91).size(), 1u);
        EXPECT_EQ(sink.results, abandon ? std::vector<uint32_t>{} : std::vector<uint32_t>{0});
        EXPECT_EQ(g_bProgramBlockLoaded, abandon ? 7u : 0u);
        SetProgramBlocksResultSink(nullptr);
    }
    g_bOffline = 1;
}

TEST_F(ProgramTest, RunAndStopProgram)
{
    ASSERT_EQ(dev->RunProgram("current.out", 0), VX_OK);
    ASSERT_TRUE(WaitReceived(1));
    auto m = Received()[0];
    EXPECT_TRUE(m.isCommand(0x94));
    EXPECT_EQ(m.raw.size(), 44u);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(m.params.data())), "current.out");

    platform::FakeClock clock;
    platform::Clock::Install(&clock);
    dev->m_nProgramChannel = 9; // the run response gave the program block its channel
    sim->clearReceived();
    ASSERT_EQ(dev->StopProgram(0), VX_OK);
    EXPECT_EQ(clock.tickMs(), 1000u);
    ASSERT_TRUE(WaitReceived(2));
    const auto msgs = Received();
    EXPECT_EQ(msgs[0].header.type, 4); // the stop event first
    EXPECT_EQ(msgs[0].code, 0xF1);
    EXPECT_EQ(msgs[0].header.dstCh, 9);
    EXPECT_TRUE(msgs[1].isCommand(0x95));
    EXPECT_EQ(msgs[1].raw.size(), 16u);
    EXPECT_EQ(msgs[1].params, (ksim::Bytes{0x00, 0x00}));

    // The handle given is the one stopped, least significant byte first.
    sim->clearReceived();
    ASSERT_EQ(dev->StopProgram(0xA7), VX_OK);
    ASSERT_TRUE(WaitReceived(2));
    EXPECT_EQ(Commands(0x95).at(0).params, (ksim::Bytes{0xA7, 0x00}));
    platform::Clock::Install(nullptr);
}

// Run, stop and event writes that fail say so, and do not put the program offline.
TEST_F(ProgramTest, FailedWritesOfRunStopAndEventsGiveTwentyNine)
{
    platform::FakeClock clock;
    platform::Clock::Install(&clock);
    dev->m_nProgramChannel = 6;
    dev->Socket()->SetWriteLimiterForTest([](const uint8_t *, int64_t) -> int64_t { return -1; });
    g_bOffline = 0;
    EXPECT_EQ(dev->RunProgram("current.out", 0), VX_SOCKET_ERROR);
    EXPECT_EQ(dev->StopProgram(0x31), VX_SOCKET_ERROR);
    for (uint32_t kind : {1u, 3u, 6u})
        EXPECT_EQ(dev->SendClientEvent(kind, 0x52), VX_SOCKET_ERROR) << kind;
    EXPECT_EQ(g_bOffline, 0u);
    platform::Clock::Install(nullptr);
}

TEST_F(ProgramTest, ClientEvents)
{
    EXPECT_EQ(dev->SendClientEvent(1, 0x41), VX_NO_SUCH_CHANNEL); // no run response yet
    dev->m_nProgramChannel = 5;
    ASSERT_EQ(dev->SendClientEvent(1, 0x41), VX_OK);
    ASSERT_EQ(dev->SendClientEvent(2, 0), VX_OK);
    ASSERT_EQ(dev->SendClientEvent(6, 0x7F), VX_OK);
    ASSERT_TRUE(WaitReceived(3));
    const auto m = Received();
    EXPECT_EQ(m[0].raw.size(), 20u);
    EXPECT_EQ(m[0].code, 0xF2);
    EXPECT_EQ(m[0].header.dst, 3);
    EXPECT_EQ(m[0].header.dstCh, 5);
    EXPECT_EQ(m[0].raw[16], 0x41);
    EXPECT_EQ(m[1].raw.size(), 32u);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(m[1].raw.data() + 16)), "Tavorlin Client");
    EXPECT_EQ(m[2].code, 0xF5);
    EXPECT_EQ(m[2].raw[16], 0x7F);
}

TEST_F(ProgramTest, ClientEventFromAnotherThreadIsBuiltOnTheUserInterfaceThread)
{
    dev->m_nProgramChannel = 5;
    const uint8_t *area = dev->TransmitArea();
    const uint8_t before = area[8];
    uint32_t result = 0xFFFF;
    std::thread worker([&] { result = dev->SendClientEvent(3, 0); });
    worker.join();
    EXPECT_EQ(result, uint32_t(VX_OK));
    EXPECT_EQ(area[8], before); // nothing was built on the worker
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(WaitReceived(1));
    EXPECT_EQ(Received()[0].code, 0xF4);
}

TEST_F(ProgramTest, QueuedClientEventOfADeletedDeviceIsDropped)
{
    dev->m_nProgramChannel = 5;
    uint32_t result = 0xFFFF;
    std::thread worker([&] { result = dev->SendClientEvent(1, 0x33); });
    worker.join();
    EXPECT_EQ(result, uint32_t(VX_OK));
    dev.reset(); // before the queued event runs
    ASSERT_TRUE(Settle());
    for (const auto &m : Received())
        EXPECT_NE(m.header.type, 4) << m.summary;
}
