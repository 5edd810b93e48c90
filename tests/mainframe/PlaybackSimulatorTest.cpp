// Playback end to end against the device simulator: the stored frames go to device-side schedulers of 31
// messages, each begun when the device reports that the one before it ended.
#include "PumpUntil.h"
#include "app/AppCoreGlobals.h"
#include "app/AppSettings.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "device/VXKorvane.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameState.h"
#include "app/CaptureTimeBase.h"
#include "app/MonitoringFlags.h"
#include "shell/MainFrame.h"

#include "korvane_sim/Simulator.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace {

struct View : IPlaybackView {
    QStringList frames;
    int stops = 0;
    void SetStartStopText(const QString &) override {}
    void EnableStartStop(bool) override {}
    void SetFramesSent(const QString &t) override { frames << t; }
    void StopPlayback() override { ++stops; }
};

class PlaybackSimulatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SetAppIniFilePath(dir.filePath(QStringLiteral("VXTavorlin.ini")));
        ksim::SimConfig cfg;
        cfg.profile = "default12";
        cfg.ecus = false;
        sim = std::make_unique<ksim::Simulator>(cfg);
        std::string error;
        ASSERT_TRUE(sim->start(&error)) << error;
        dev = std::make_unique<CVXKorvane>();
        ASSERT_EQ(dev->CreateSocket(0, 0), VX_OK);
        uint32_t address[5] = {127, 0, 0, 1, sim->port()};
        ASSERT_EQ(dev->Connect(address, 5), VX_OK);
        g_pVXDevice = dev.get();
        COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
        const uint32_t count = g->GetDeviceChannelCount();
        for (uint32_t i = 0; i < 12; ++i) {
            g->m_ChannelHwConfig.abChannelMap[i] = uint8_t(i < count ? i + 1 : 0);
            if (i < count)
                g->m_ChannelHwConfig.abDeviceToLogical[i + 1] = uint8_t(i);
            g->m_ChannelHwConfig.abCardType[i] = 0x22;
        }
        TheApp().m_nChannelMask = 1;
        frame = std::make_unique<CMainFrame>();
        g_pPlaybackView = &view;
    }
    void TearDown() override
    {
        g_pPlaybackView = nullptr;
        frame.reset();
        sim->stop();
        g_pVXDevice = nullptr;
        dev.reset();
        COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
        CFrameStoreNode *node = g->m_FrameStoreList.GetHead();
        g->m_FrameStoreList.Clear();
        delete node;
        sim.reset();
        SetAppIniFilePath(QString());
    }
    void Store(int n)
    {
        COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
        if (g->m_FrameStoreList.GetHead() == nullptr)
            g->m_FrameStoreList.SetHead(new CFrameStoreNode);
        CFrameRingBuffer &ring = g->m_FrameStoreList.GetHead()->m_BufferA;
        const uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        for (int i = 0; i < n; ++i)
            ASSERT_NE(ring.Write(uint32_t(i) * 100, 0x200u + uint32_t(i), data, 8, 0, 0, 1), 0u);
        g_bBufferEmpty = 0;
    }
    // Runs the device clock on, 5 ms a pass, until pred holds.
    bool RunUntil(const std::function<bool()> &pred)
    {
        return testing_support::PumpUntil(
            [&] {
                if (pred())
                    return true;
                sim->advance(5);
                return false;
            },
            "the device clock to bring about the condition");
    }
    // The message count of each scheduler upload: after the 8-byte scheduler header, a standard frame of 8 data
    // bytes takes a 44-byte record.
    std::vector<size_t> UploadedCounts() const
    {
        std::vector<size_t> out;
        for (const ksim::ReceivedMessage &m : sim->received())
            if (m.isCommand(0x70)) {
                EXPECT_EQ((m.params.size() - 8) % 44, 0u);
                out.push_back((m.params.size() - 8) / 44);
            }
        return out;
    }

    QTemporaryDir dir;
    std::unique_ptr<ksim::Simulator> sim;
    std::unique_ptr<CVXKorvane> dev;
    std::unique_ptr<CMainFrame> frame;
    View view;
};

TEST_F(PlaybackSimulatorTest, SeventyFramesInThreeSchedulersDrivenByTheEndedEvents)
{
    Store(70);
    TheAppFrame().m_bPlaybackContinuous = 0;
    frame->StartPlayback();
    EXPECT_EQ(g_bPlaybackActive, 1u);
    ASSERT_TRUE(RunUntil([&] { return view.stops == 1; }))
        << "frames sent: " << view.frames.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(view.frames, (QStringList{QStringLiteral("31"), QStringLiteral("62"), QStringLiteral("70")}));
    EXPECT_EQ(UploadedCounts(), (std::vector<size_t>{31, 31, 8}));
    EXPECT_EQ(g_bPlaybackRestart, 1u);
    EXPECT_EQ(g_nPlaybackFramesSent, 0u);
}

// A store that wrapped (its write position came round to slot 10 of 40) is played once from its oldest record
// to the newest: all 40 records, in two schedulers, and the pass ends although the ring's read position has
// come round to its write position.
TEST_F(PlaybackSimulatorTest, WrappedStoreIsPlayedOnceFromItsOldestRecord)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_FrameBufferSettings.nCapacity = 40;
    CFrameStoreNode *old = g->m_FrameStoreList.GetHead();
    g->m_FrameStoreList.Clear();
    delete old;
    g->m_FrameStoreList.SetHead(new CFrameStoreNode);
    CFrameRingBuffer &ring = g->m_FrameStoreList.GetHead()->m_BufferA;
    ASSERT_EQ(ring.GetCapacity(), 40u);
    const uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (uint32_t i = 0; i < 40; ++i)
        ring.Write(i * 100, 0x200u + i, data, 8, 0, 0, 1); // the last write fills the store
    // Slots 0 to 9 were written again after the wrap: they hold the newest records.
    for (uint32_t i = 0; i < 10; ++i)
        ring.RecordAt(i)->nTimeStamp = (40 + i) * 100;
    g_bBufferEmpty = 0;
    ring.SetWriteIndex(10);
    g->m_FrameBufferSettings.bBufferWrapped = 1;
    g_nStoreStopIndex = 10;
    // The store wrapped in Continuous storage, where the echoes of the played frames go on being stored.
    g_bFillOnce = 0;
    g_bContinuous = 1;
    g_bPlaybackRestart = 1;
    TheAppFrame().m_bPlaybackContinuous = 0;
    frame->StartPlayback();
    ASSERT_EQ(g_bPlaybackActive, 1u);
    ASSERT_TRUE(RunUntil([&] { return view.stops == 1; }))
        << "frames sent: " << view.frames.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(UploadedCounts(), (std::vector<size_t>{31, 9}));
    EXPECT_EQ(view.frames, (QStringList{QStringLiteral("31"), QStringLiteral("40")}));
    EXPECT_FALSE(ring.IsHeld());
}

// Without a wrap the store plays from its first slot and the hold mark is never set.
TEST_F(PlaybackSimulatorTest, UnwrappedStoreIsPlayedFromItsFirstRecord)
{
    Store(5);
    g_nStoreStopIndex = 5;
    g_bPlaybackRestart = 1;
    TheAppFrame().m_bPlaybackContinuous = 0;
    frame->StartPlayback();
    CFrameRingBuffer &ring = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead()->m_BufferA;
    EXPECT_FALSE(ring.IsHeld());
    ASSERT_TRUE(RunUntil([&] { return view.stops == 1; }));
    EXPECT_EQ(UploadedCounts(), (std::vector<size_t>{5}));
}

// A time stamp below the one before it (the device's time counter wrapped) is replayed after the short gap of
// frames recorded less than 1 ms apart, not after a delay of days.
TEST_F(PlaybackSimulatorTest, TimeStampBelowThePreviousOneGetsTheShortGap)
{
    Store(3);
    CFrameRingBuffer &ring = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead()->m_BufferA;
    ring.RecordAt(1)->nTimeStamp = 50000;
    ring.RecordAt(2)->nTimeStamp = 100;
    TheAppFrame().m_bPlaybackContinuous = 0;
    frame->StartPlayback();
    ASSERT_TRUE(RunUntil([&] { return view.stops == 1; }));
    EXPECT_EQ(UploadedCounts(), (std::vector<size_t>{3}));
}

} // namespace
