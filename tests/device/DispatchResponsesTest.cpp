// The receive dispatcher's frame and response branch, on a device whose channel map is not the identity.
#include "DispatchTestSupport.h"

#include "app/TavorlinApp.h"
#include "automation/ProgramBlocksState.h"
#include "device/KorPacketBuffer.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitoring/MonitoringFlags.h"

#include <QCoreApplication>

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
    // An unmapped channel's answers go no further: no read-back, no registration flag, no line.
    EXPECT_EQ(Dispatch(Response(1, 0x47, 0xF6, 0, {0x03})), 1u);
    EXPECT_EQ(Dispatch(Response(1, 0xB0, 0x22, 0, {}, kor::SD_USDT)), 1u);
    EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_abUsdtRegistered[1], 0u);
    dev->SendCommand04(2);
    WaitCommands(0x04, 1);
    EXPECT_TRUE(Commands(0x47).empty());
    EXPECT_TRUE(InfoLines().isEmpty());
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

TEST_F(DispatchTest, DownloadStartResultsArePostedToTheDialog)
{
    SetUpLink();
    ResultSink sink;
    SetProgramBlocksResultSink(&sink);
    // A failing status posts 0 whatever the offline flag; a file that cannot be sent posts 0 as well.
    for (uint32_t offline : {0u, 1u}) {
        g_bOffline = offline;
        g_bPgmBlockDownloadDone = 1;
        Dispatch(Response(0, 0x90, 0, 4, {0, 1, 0, 0}, 0x21));
        EXPECT_EQ(g_bPgmBlockDownloadDone, 0u);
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

    ClearInfoLines();
    diag->m_nDiagChannel = 4; // logical 4: device channel 5
    EXPECT_EQ(Dispatch(Response(3, 0xB0, 0x22, 1, {}, kor::SD_USDT)), 0u);
    EXPECT_EQ(diag->m_abUsdtRegistered[3], 0u);
    EXPECT_EQ(InfoLines(), QStringList{"Register Failed USDT on CH#D channel."});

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
