// The receive dispatcher's frame and response branch, on a device whose channel map is not the identity.
#include "DispatchTestSupport.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "automation/ProgramBlocksState.h"
#include "device/KorPacketBuffer.h"
#include "device/KorSock.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

using namespace device_test;

namespace {
class ResultSink : public IProgramBlocksResultSink {
public:
    void OnProgramBlockResult(uint32_t success) override { results.push_back(success); }
    std::vector<uint32_t> results;
};
} // namespace

TEST_F(DispatchTest, FrameTypesAndAnEmptyPacket)
{
    SetUpLink();
    EXPECT_EQ(Dispatch(Message(1, 2, kor::FrameText, {'h', 'i'})), 1u);
    EXPECT_EQ(Dispatch(Message(1, 2, kor::FrameCommand, {0x01, 0, 0, 0})), 1u);
    EXPECT_EQ(Dispatch(Message(1, 2, 6, {0, 0, 0, 0})), 0u);
    CKorPacketBuffer empty;
    EXPECT_EQ(dev->DispatchReceivedMessage(&empty), 0u);
    EXPECT_EQ(dev->DispatchReceivedMessage(nullptr), 0u);
    EXPECT_TRUE(InfoLines().isEmpty());
}

TEST_F(DispatchTest, EveryResponseSetsStatusAndFlagEvenFromAnUnmappedChannel)
{
    SetUpLink();
    for (uint8_t channel : {uint8_t(2), uint8_t(1), uint8_t(15), uint8_t(200)}) {
        dev->m_bResponseFlag = 0;
        EXPECT_EQ(Dispatch(Response(channel, 0xA3, 0, 7, Bytes(36, 0))), 0u);
        EXPECT_EQ(dev->m_bResponseFlag, 1u);
        EXPECT_EQ(dev->m_nLastResponseStatus, 7u);
    }
    // A response too short for its status still releases the waiting command.
    dev->m_bResponseFlag = 0;
    EXPECT_EQ(Dispatch(Message(1, 2, kor::FrameResponse, {0x47, 0})), 0u);
    EXPECT_EQ(dev->m_bResponseFlag, 1u);
    EXPECT_EQ(Dispatch(Response(2, 0x01, 0, 0)), 1u);
    EXPECT_EQ(dev->m_nLastResponseStatus, 0u);
    EXPECT_TRUE(InfoLines().isEmpty());
}

// Device channel 1 of the shifted map is on no logical channel. Its answers still do what needs only the
// device channel that answered; what names or indexes a logical channel is left out.
TEST_F(DispatchTest, AnUnmappedChannelsAnswerDoesTheStepsThatNeedOnlyItsDeviceChannel)
{
    SetUpLink();
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();

    // The fault-tolerant read-back goes back to the answering device channel.
    EXPECT_EQ(Dispatch(Response(1, 0x47, 0xF6, 0, {0x03})), 1u);
    auto q = WaitCommands(0x47, 1);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].ioctl, 0x11220002u);
    EXPECT_EQ(q[0].header.dstCh, 1);
    EXPECT_EQ(Params(q[0]), ksim::Bytes{0x02});

    // The LIN schedule count asks the answering channel for its names; the names answer removes each one there.
    sim->clearReceived();
    EXPECT_EQ(Dispatch(Response(1, 0x47, 0xF8, 0, {0x02, 0x00})), 1u);
    EXPECT_EQ(dev->m_nLinScheduleCount, 2);
    q = WaitCommands(0x47, 1);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].ioctl, 0x11C00020u);
    EXPECT_EQ(q[0].ctx, 0xF9);
    EXPECT_EQ(q[0].header.dstCh, 1);
    EXPECT_EQ(Params(q[0]).size(), 2u * 32u);
    sim->clearReceived();
    Bytes names(2 * 32, 0);
    names[0] = 'N';
    names[32] = 'M';
    EXPECT_EQ(Dispatch(Response(1, 0x47, 0xF9, 0, names)), 1u);
    q = WaitCommands(0x47, 2);
    ASSERT_EQ(q.size(), 2u);
    for (const ksim::ReceivedMessage &m : q) {
        EXPECT_EQ(m.ioctl, 0x11C0001Bu);
        EXPECT_EQ(m.header.dstCh, 1);
    }
    EXPECT_EQ(Params(q[0]).at(0), 'N');
    EXPECT_EQ(Params(q[1]).at(0), 'M');

    // The card start answer opens the enabled channels whoever answered it.
    sim->clearReceived();
    TheApp().m_dwChannelMask = 0x001;
    EXPECT_EQ(Dispatch(Response(1, 0x06, 0, 0, {0, 0, 0, 1, 0x12, 0x34, 0x56, 0x78})), 1u);
    EXPECT_EQ(dev->m_dwTimeReferenceWord, 0x12345678u);
    const auto modes = WaitCommands(0x4D, 1);
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_EQ(modes[0].header.dstCh, 2);

    // The registration flag is kept at the device channel, as the registration reads it; the success line would
    // need a logical channel's name and is left out.
    EXPECT_EQ(Dispatch(Response(1, 0xB0, 0x22, 0, {}, kor::SD_USDT)), 1u);
    EXPECT_EQ(diag->m_abUsdtRegistered[1], 1u);
    EXPECT_EQ(Dispatch(Response(1, 0xB0, 0xF7, 0, {}, kor::SD_USDT)), 1u);
    EXPECT_TRUE(InfoLines().isEmpty()) << InfoLines().join('|').toStdString();
}

TEST_F(DispatchTest, Card06AnswerOpensTheEnabledChannelsThroughTheMap)
{
    SetUpLink();
    TheApp().m_dwChannelMask = 0x005; // logical channels 1 and 3: device channels 2 and 4
    EXPECT_EQ(Dispatch(Response(2, 0x06, 0, 0, {0, 0, 0, 1, 0x12, 0x34, 0x56, 0x78})), 1u);
    EXPECT_EQ(dev->m_dwTimeReferenceWord, 0x12345678u);
    const auto modes = WaitCommands(0x4D, 2);
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[0].header.dstCh, 2);
    EXPECT_EQ(modes[1].header.dstCh, 4);
    EXPECT_EQ(Params(modes[0]), ksim::Bytes{5});
    EXPECT_EQ(WaitCommands(0x45, 2).size(), 2u);

    // The last logical channel is opened too: logical channel 12 on device channel 1.
    sim->clearReceived();
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[11] = 1;
    TheApp().m_dwChannelMask = 0x800;
    EXPECT_EQ(Dispatch(Response(2, 0x06, 0, 0, Bytes(8, 0))), 1u);
    const auto last = WaitCommands(0x4D, 1);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].header.dstCh, 1);
    TheApp().m_dwChannelMask = 0x005;

    for (int which = 0; which < 2; ++which) {
        sim->clearReceived();
        g_bPlaybackActive = which == 0;
        TheApp().m_bStartForDownload = which == 1;
        EXPECT_EQ(Dispatch(Response(2, 0x06, 0, 0, Bytes(8, 0))), 1u);
        dev->SendCommand04(2); // a marker: everything before it has been read
        WaitCommands(0x04, 1);
        EXPECT_TRUE(Commands(0x4D).empty());
    }
}

TEST_F(DispatchTest, Card06AnswerWithoutItsTimeReferenceStillOpensTheChannels)
{
    SetUpLink();
    TheApp().m_dwChannelMask = 0x002; // logical channel 2: device channel 3
    dev->m_dwTimeReferenceWord = 0xCAFE;
    EXPECT_EQ(Dispatch(Response(2, 0x06, 0, 0, {0, 0, 0, 1})), 1u);
    EXPECT_EQ(dev->m_dwTimeReferenceWord, 0xCAFEu); // not read past the result
    const auto modes = WaitCommands(0x4D, 1);
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_EQ(modes[0].header.dstCh, 3);
    EXPECT_EQ(Params(modes[0]), ksim::Bytes{5});
    // A failed answer opens nothing.
    sim->clearReceived();
    EXPECT_EQ(Dispatch(Response(2, 0x06, 0, 3, Bytes(8, 0))), 0u);
    dev->SendCommand04(2);
    WaitCommands(0x04, 1);
    EXPECT_TRUE(Commands(0x4D).empty());
}

TEST_F(DispatchTest, FaultTolerantReadBackAnswersWhateverTheStatus)
{
    SetUpLink();
    EXPECT_EQ(Dispatch(Response(8, 0x47, 0xF6, 5, {0x03})), 0u);
    const auto ioctls = WaitCommands(0x47, 1);
    ASSERT_EQ(ioctls.size(), 1u);
    EXPECT_EQ(ioctls[0].ioctl, 0x11220002u);
    EXPECT_EQ(ioctls[0].header.dstCh, 8);
    EXPECT_EQ(Params(ioctls[0]), ksim::Bytes{0x02});
}

TEST_F(DispatchTest, RunProgramAnswers)
{
    SetUpLink();
    EXPECT_EQ(Dispatch(Response(0, 0x94, 0, 5, {0x41}, 0x21)), 0u);
    EXPECT_EQ(dev->m_nProgramChannel, 0x41);
    EXPECT_EQ(InfoLines(), QStringList{"Program block execution failed."});
    ClearInfoLines();
    EXPECT_EQ(Dispatch(Response(0, 0x95, 0, 1, {}, 0x21)), 0u);
    EXPECT_EQ(InfoLines(), QStringList{"Program block stopped successfully!"});
}

namespace {
// A fake clock that tells the test what had happened when a sleep began.
class WatchedClock : public platform::FakeClock {
public:
    void sleepMs(uint32_t ms) override
    {
        sleeps.push_back(ms);
        if (onSleep)
            onSleep();
        platform::FakeClock::sleepMs(ms);
    }
    std::vector<uint32_t> sleeps;
    std::function<void()> onSleep;
};
} // namespace

TEST_F(DispatchTest, RunProgramSuccessTellsItWaitsAQuarterSecondAndThenSendsTheStartEvent)
{
    SetUpLink();
    CVXDevice *const before = g_pVXDevice;
    g_pVXDevice = dev.get(); // the start event goes out through the program's device object
    WatchedClock clock;
    platform::Clock::Install(&clock);
    int writes = 0;
    dev->Socket()->SetWriteLimiterForTest([&](const uint8_t *, int64_t n) {
        ++writes;
        return n;
    });
    QStringList linesAtSleep;
    int writesAtSleep = -1;
    uint8_t channelAtSleep = 0;
    clock.onSleep = [&] {
        linesAtSleep = InfoLines();
        writesAtSleep = writes;
        channelAtSleep = dev->m_nProgramChannel;
    };

    EXPECT_EQ(Dispatch(Response(0, 0x94, 0, 0, {0x41, 0x07}, 0x21)), 1u);
    platform::Clock::Install(nullptr);
    g_pVXDevice = before;
    dev->Socket()->SetWriteLimiterForTest(nullptr);

    EXPECT_EQ(dev->m_nProgramChannel, 0x41);
    EXPECT_EQ(InfoLines(), QStringList{"Program block execution successful!"});
    // The line, then 250 ms, then the event: nothing was written before the pause.
    EXPECT_EQ(clock.sleeps, std::vector<uint32_t>{250});
    EXPECT_EQ(linesAtSleep, QStringList{"Program block execution successful!"});
    EXPECT_EQ(channelAtSleep, 0x41);
    EXPECT_EQ(writesAtSleep, 0);
    EXPECT_EQ(writes, 1);

    // Client event kind 4: code 0xF0 without data, to the client channel the answer gave.
    ASSERT_TRUE(sim->waitFor([](const std::vector<ksim::ReceivedMessage> &all) {
        return std::any_of(all.begin(), all.end(),
                           [](const ksim::ReceivedMessage &m) { return m.header.type == kor::FrameEvent; });
    }));
    std::vector<ksim::ReceivedMessage> events;
    for (const ksim::ReceivedMessage &m : Received())
        if (m.header.type == kor::FrameEvent)
            events.push_back(m);
    ASSERT_EQ(events.size(), 1u);
    const ksim::ReceivedMessage &e = events[0];
    EXPECT_EQ(e.raw.size(), 16u);
    EXPECT_EQ(e.header.src, kor::AddrClient);
    EXPECT_EQ(e.header.srcCh, COzmGlobalsMgr::GetInstance()->m_LoginState.nClientId);
    EXPECT_EQ(e.header.dst, kor::AddrClient);
    EXPECT_EQ(e.header.dstCh, 0x41);
    EXPECT_EQ(e.header.length, 8u);
    EXPECT_EQ(e.code, 0xF0);
    EXPECT_EQ(e.body, (ksim::Bytes{0xF0, 0, 0, 0, 0, 0, 0, 0}));
}

// The whole road: the program downloads a file, the device answers the start with 0 and the blocks go out; the
// dialog hears of it only while the program is online.
TEST_F(DispatchTest, ADownloadAlwaysEndsWithAResultThatIsSuccessOnlyWhileOnline)
{
    SetUpLink();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("p.out");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100, 'x'));
    }
    struct Case {
        uint32_t offline;
        std::vector<uint32_t> posted;
        uint32_t done;
    };
    // A transfer that monitoring's stop overtook still ends the download, as a failure.
    const Case cases[] = {{1, {0}, 0}, {0, {1}, 1}};
    for (const Case &c : cases) {
        platform::FakeClock clock; // the pause after each block
        platform::Clock::Install(&clock);
        ResultSink sink;
        SetProgramBlocksResultSink(&sink);
        sim->clearReceived();
        g_bOffline = c.offline;
        g_bProgramBlockLoaded = 7; // neither value: a write shows
        g_bProgramBlockDownloading = 1;
        ASSERT_EQ(dev->DownloadProgram(path, 100), VX_OK);
        // The block answers the download start; once it is read and both sides are at rest, the answer has been
        // handled and what it posted is in the queue.
        ASSERT_TRUE(PumpUntil([&] { return !Commands(0x91).empty(); }));
        ASSERT_TRUE(Settle());
        QCoreApplication::processEvents();
        EXPECT_EQ(Commands(0x91).size(), 1u) << c.offline;
        EXPECT_EQ(sink.results, c.posted) << c.offline;
        EXPECT_EQ(g_bProgramBlockLoaded, c.done) << c.offline;
        EXPECT_EQ(g_bProgramBlockDownloading, 0u) << c.offline; // received frames are stored again
        SetProgramBlocksResultSink(nullptr);
        platform::Clock::Install(nullptr);
    }
}

// The link ends inside the send of the blocks: the link's end tells the failure, and the send that failed with
// it does not tell it again; a later download is told its own result.
TEST_F(DispatchTest, ALinkThatEndsInsideTheBlocksSendTellsTheFailureOnce)
{
    SetUpLink();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("p.out");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100, 'x'));
    }
    platform::FakeClock clock; // the pause after each block
    platform::Clock::Install(&clock);
    ResultSink sink;
    SetProgramBlocksResultSink(&sink);
    g_bOffline = 0;
    g_bProgramBlockDownloading = 1;
    ASSERT_EQ(dev->DownloadProgram(path, 100), VX_OK);
    // The write of the block finds the link gone: the link's end is handled, the write fails.
    dev->Socket()->SetWriteLimiterForTest([this](const uint8_t *, int64_t) {
        dev->OnSocketError();
        return int64_t(-1);
    });
    Dispatch(Response(0, 0x90, 0, 0, {0, 1, 0, 0}, 0x21));
    dev->Socket()->SetWriteLimiterForTest({});
    QCoreApplication::processEvents();
    EXPECT_EQ(sink.results, (std::vector<uint32_t>{0}));
    EXPECT_EQ(g_bProgramBlockDownloading, 0u);
    // The next transfer's failing send is told again: the mark of the lost link does not outlive its download.
    sink.results.clear();
    dev->Socket()->SetWriteLimiterForTest([](const uint8_t *, int64_t) { return int64_t(-1); });
    Dispatch(Response(0, 0x90, 0, 0, {0, 1, 0, 0}, 0x21));
    dev->Socket()->SetWriteLimiterForTest({});
    QCoreApplication::processEvents();
    EXPECT_EQ(sink.results, (std::vector<uint32_t>{0}));
    SetProgramBlocksResultSink(nullptr);
    platform::Clock::Install(nullptr);
}

TEST_F(DispatchTest, DownloadStartResultsArePostedToTheDialog)
{
    SetUpLink();
    ResultSink sink;
    SetProgramBlocksResultSink(&sink);
    // A failing status posts 0 whatever the offline flag; a file that cannot be sent posts 0 as well.
    for (uint32_t offline : {0u, 1u}) {
        g_bOffline = offline;
        g_bProgramBlockLoaded = 1;
        g_bProgramBlockDownloading = 1;
        Dispatch(Response(0, 0x90, 0, 4, {0, 1, 0, 0}, 0x21));
        EXPECT_EQ(g_bProgramBlockLoaded, 0u);
        EXPECT_EQ(g_bProgramBlockDownloading, 0u); // a refusal ends the download
    }
    g_bOffline = 0;
    Dispatch(Response(0, 0x90, 0, 0, {0, 1, 0, 0}, 0x21)); // no program file was chosen
    QCoreApplication::processEvents();
    EXPECT_EQ(sink.results, (std::vector<uint32_t>{0, 0, 0}));
    SetProgramBlocksResultSink(nullptr);
}

TEST_F(DispatchTest, UsdtRegistrationAnswersKeepTheFlagWhereTheRegistrationReadsIt)
{
    SetUpLink();
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    // Logical channel 2 is device channel 3 here.
    EXPECT_EQ(Dispatch(Response(3, 0xB0, 0x22, 0, {}, kor::SD_USDT)), 1u);
    EXPECT_EQ(diag->m_abUsdtRegistered[3], 1u);
    EXPECT_EQ(InfoLines(), QStringList{"Register USDT on CH#B channel."});
    uint32_t ids[1] = {0x7E0};
    EXPECT_EQ(dev->UsdtRegister(1, 0, 0, 1, ids, 3), VX_ALREADY);

    // A failed registration names the channel of the diagnostic channel number's device-to-logical map entry:
    // number 4 is device channel 4, logical channel 3 ("CH#C"), not logical channel 4.
    ClearInfoLines();
    diag->m_nDiagChannel = 4;
    EXPECT_EQ(Dispatch(Response(3, 0xB0, 0x22, 1, {}, kor::SD_USDT)), 0u);
    EXPECT_EQ(diag->m_abUsdtRegistered[3], 0u);
    EXPECT_EQ(InfoLines(), QStringList{"Register Failed USDT on CH#C channel."});
    // A number whose entry is on no logical channel names none; the failure is still told.
    ClearInfoLines();
    diag->m_nDiagChannel = 1;
    EXPECT_EQ(Dispatch(Response(3, 0xB0, 0x22, 1, {}, kor::SD_USDT)), 0u);
    EXPECT_EQ(InfoLines(), QStringList{"Register Failed USDT on  channel."});

    ClearInfoLines();
    diag->m_abUsdtRegistered[3] = 1;
    Dispatch(Response(3, 0xB0, 0xF7, 0, {}, kor::SD_USDT));
    Dispatch(Response(3, 0xB0, 0xF7, 9, {}, kor::SD_USDT));
    EXPECT_EQ(InfoLines(), QStringList{"Unregister USDT on CH#B channel."});
    EXPECT_EQ(diag->m_abUsdtRegistered[3], 1u);
}

TEST_F(DispatchTest, SchedulerStartMarksRunningOnlyOnSuccess)
{
    SetUpLink();
    uint32_t id = 99;
    ASSERT_EQ(dev->NewScheduler(1, 1, 0, 0, &id), VX_OK);
    CDeviceScheduler *s = dev->Schedulers().At(id);
    ASSERT_NE(s, nullptr);
    s->bStartPending = 1;
    EXPECT_EQ(Dispatch(Response(2, 0x70, uint8_t(id), 1, {0, 0, 0, 9}, 0x10)), 0u);
    EXPECT_EQ(s->bRunning, 0u);
    EXPECT_EQ(s->bStartPending, 0u);
    EXPECT_EQ(Dispatch(Response(2, 0x70, uint8_t(id), 0, {0, 0, 0, 9}, 0x10)), 1u);
    EXPECT_EQ(s->bRunning, 1u);
    EXPECT_EQ(s->nDeviceNumber, 9u);
}

TEST_F(DispatchTest, LinScheduleNamesAreQueriedAndRemoved)
{
    SetUpLink();
    EXPECT_EQ(Dispatch(Response(11, 0x47, 0xF8, 0, {0x03, 0x00})), 1u);
    EXPECT_EQ(dev->m_nLinScheduleCount, 3);
    auto q = WaitCommands(0x47, 1);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].header.dstCh, 11);
    EXPECT_EQ(q[0].ctx, 0xF9);
    EXPECT_EQ(Params(q[0]).size(), 3u * 32u);

    // A count beyond what one message holds asks for no more names than fit.
    sim->clearReceived();
    Dispatch(Response(11, 0x47, 0xF8, 0, {0xFF, 0x7F}));
    q = WaitCommands(0x47, 1);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_LE(q[0].raw.size(), size_t(8 + 4096));

    // The names answer: only the names the result holds are removed.
    sim->clearReceived();
    dev->m_nLinScheduleCount = 3;
    Bytes names(2 * 32, 0);
    names[0] = 'A';
    names[32] = 'B';
    Dispatch(Response(11, 0x47, 0xF9, 0, names));
    q = WaitCommands(0x47, 2);
    EXPECT_EQ(q.size(), 2u);
}

TEST_F(DispatchTest, FailedLinScheduleAnswersQueryAndRemoveNothing)
{
    SetUpLink();
    dev->m_nLinScheduleCount = 2;
    EXPECT_EQ(Dispatch(Response(11, 0x47, 0xF8, 5, {0x03, 0x00})), 0u);
    EXPECT_EQ(dev->m_nLinScheduleCount, 2); // the count of the last good answer stays
    EXPECT_EQ(Dispatch(Response(11, 0x47, 0xF9, 5, Bytes(2 * 32, 'A'))), 0u);
    dev->SendCommand04(11); // a marker: everything before it has been read
    WaitCommands(0x04, 1);
    EXPECT_TRUE(Commands(0x47).empty());
}

TEST_F(DispatchTest, SchedulerStartKeepsTheWholeDeviceSchedulerNumber)
{
    SetUpLink();
    uint32_t id = 99;
    ASSERT_EQ(dev->NewScheduler(1, 1, 0, 0, &id), VX_OK);
    CDeviceScheduler *s = dev->Schedulers().At(id);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Dispatch(Response(2, 0x70, uint8_t(id), 0, {0x81, 0x02, 0x03, 0x09}, 0x10)), 1u);
    EXPECT_EQ(s->bRunning, 1u);
    EXPECT_EQ(s->nDeviceNumber, 0x81020309u);
}

// The download succeeds on the device's answer to its last block, never on the sending alone: a refused block
// fails it, answers when no download waits change nothing.
TEST_F(DispatchTest, DownloadSucceedsOnlyOnTheAnswerToTheLastBlock)
{
    SetUpLink();
    // The test plays the loader: its scripted answers are the only ones. The simulator's own answers to the same
    // start and blocks would reach the dispatcher whenever events are handled, in an order set by the sockets.
    for (int code : {0x90, 0x91}) {
        ksim::Fault silent;
        silent.kind = ksim::FaultKind::NoResponse;
        silent.code = code;
        silent.persistent = true;
        sim->inject(silent);
    }
    platform::FakeClock clock; // the pause after each block
    platform::Clock::Install(&clock);
    // Restored however the test ends: a sink or clock left installed would outlive this test.
    struct Restore {
        ~Restore()
        {
            SetProgramBlocksResultSink(nullptr);
            platform::Clock::Install(nullptr);
        }
    } restore;
    QTemporaryDir dir;
    const QString path = dir.filePath("p.out");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(5000, 'x')); // two blocks
    }
    struct Case {
        const char *what;
        std::vector<uint32_t> answers; // the statuses of the block answers
        std::vector<uint32_t> posted;
        uint32_t loaded;
        bool stoppedFirst = false; // monitoring's stop overtook the download before the answers
    } cases[] = {
        {"no answer yet", {}, {}, 7},
        {"one of two answers", {0}, {}, 7},
        {"both answers", {0, 0}, {1}, 1},
        {"a refused block", {0, 3}, {0}, 0},
        {"a refusal, then a late answer", {3, 0}, {0}, 0},
        {"one more answer than blocks", {0, 0, 0}, {1}, 1},
        {"a refusal after the last answer", {0, 0, 3}, {1}, 1},
        {"both answers after the stop", {0, 0}, {0}, 0, true},
    };
    for (const Case &c : cases) {
        // Each case starts on a link at rest: nothing of the case before is still on its way either way.
        ASSERT_TRUE(Settle()) << c.what;
        sim->clearReceived();
        ResultSink sink;
        SetProgramBlocksResultSink(&sink);
        g_bOffline = 0;
        g_bProgramBlockLoaded = 7; // neither value: a write shows
        ASSERT_EQ(dev->DownloadProgram(path, 5000), VX_OK) << c.what;
        Dispatch(Response(0, 0x90, 0, 0, {0, 1, 0, 0}, 0x21));
        // Both blocks went out, with the handle of the answer.
        ASSERT_TRUE(Settle()) << c.what;
        const std::vector<ksim::ReceivedMessage> blocks = Commands(0x91);
        ASSERT_EQ(blocks.size(), 2u) << c.what;
        EXPECT_EQ(Commands(0x90).size(), 1u) << c.what;
        for (const ksim::ReceivedMessage &b : blocks)
            EXPECT_EQ(b.params.at(2), 1u) << c.what;
        EXPECT_TRUE(sink.results.empty()) << c.what << ": the sending alone is no success";
        g_bOffline = c.stoppedFirst ? 1 : 0;
        for (uint32_t status : c.answers)
            Dispatch(Response(0, 0x91, 0, status, {}, 0x21));
        g_bOffline = 0;
        // The results are posted: handling the events delivers every one of them.
        QCoreApplication::processEvents();
        EXPECT_EQ(sink.results, c.posted) << c.what;
        EXPECT_EQ(g_bProgramBlockLoaded, c.loaded) << c.what;
        SetProgramBlocksResultSink(nullptr);
    }
}

// Answers from device channels that no logical channel holds: the device's own channel 0, one whose reverse map
// entry names no logical channel (a broken entry, 12), and numbers beyond the map (16 and up). They name no
// channel; the registration flag is kept at the answering channel where it has a slot (up to 16) and nowhere else.
TEST_F(DispatchTest, AnswersFromChannelsOutsideTheMapNameNoChannel)
{
    SetUpLink();
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abDeviceToLogical[13] = 12;
    struct Case {
        uint8_t channel;
        bool slot;
    };
    for (const Case &c : {Case{0, true}, Case{13, true}, Case{16, true}, Case{17, false}, Case{255, false}}) {
        EXPECT_EQ(Dispatch(Response(c.channel, 0xB0, 0x22, 0, {}, kor::SD_USDT)), 1u) << int(c.channel);
        if (c.slot) {
            EXPECT_EQ(diag->m_abUsdtRegistered[c.channel], 1u) << int(c.channel);
        }
        EXPECT_EQ(Dispatch(Response(c.channel, 0xB0, 0xF7, 0, {}, kor::SD_USDT)), 1u) << int(c.channel);
        EXPECT_TRUE(InfoLines().isEmpty()) << int(c.channel) << ": " << InfoLines().join('|').toStdString();
    }
}

// An IOCTL answer of any other context than the read-back and the LIN schedule tables only records its status
// and releases the wait: it removes no schedule and touches no registration.
TEST_F(DispatchTest, IoctlAnswersOfOtherContextsDoNothingMore)
{
    SetUpLink();
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    dev->m_nLinScheduleCount = 2;
    const Bytes names(2 * 32, 'A');
    for (uint8_t context : {uint8_t(0x00), uint8_t(0x82), uint8_t(0x22), uint8_t(0xF7), uint8_t(0x30)}) {
        diag->m_abUsdtRegistered[3] = 0;
        dev->m_bResponseFlag = 0;
        EXPECT_EQ(Dispatch(Response(3, 0x47, context, 0, names)), 1u) << int(context);
        EXPECT_EQ(dev->m_bResponseFlag, 1u) << int(context);
        EXPECT_EQ(diag->m_abUsdtRegistered[3], 0u) << int(context);
        EXPECT_EQ(dev->m_nLinScheduleCount, 2) << int(context);
    }
    dev->SendCommand04(3); // a marker: everything before it has been read
    WaitCommands(0x04, 1);
    EXPECT_TRUE(Commands(0x47).empty());
    EXPECT_TRUE(InfoLines().isEmpty()) << InfoLines().join('|').toStdString();
}
