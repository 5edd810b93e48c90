// Playback from the form to the device and back, against the simulator: the stored frames go out in schedulers
// of 31, the frames-transmitted counter grows with each one that ends, a Play Once pass ends with monitoring
// stopped and the form ready again, Play Continuous turns over the same stored frames until the user stops.
#include "MonitoringTestSupport.h"

#include "ParamCases.h"
#include "ScriptedFileChooser.h"
#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/AppSettings.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "framework/StatusViewSink.h"
#include "filters/RxFilterNode.h"
#include "framework/HelpReachability.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "mainframe/MainFrameState.h"
#include "monitor/FrameRowText.h"
#include "monitor/ui/MonitorListModel.h"
#include "monitor/ui/Scrollist.h"
#include "app/CaptureTimeBase.h"
#include "monitoring/MonitoringCommands.h"
#include "app/MonitoringFlags.h"
#include "monitor/ui/BuffComment.h"
#include "monitoring/ui/Playback.h"
#include "platform/DesktopServices.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"
#include "shell/DocTemplate.h"
#include "shell/MainFrame.h"

#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace monitoring_test;

namespace {

constexpr uint32_t kFirstId = 0x200;

class PlaybackEngineTest : public MonitoringTest {
protected:
    void SetUp() override
    {
        MonitoringTest::SetUp();
        frame = std::make_unique<CMainFrame>();
        StartDevice({{"bus=2 sub=2 rate=500 name=A", 0x22}}, 1);
        g_bPlaybackRestart = 1;
        g_bBufferReadyOffline = 1;
    }
    void TearDown() override
    {
        CViewMgr::GetInstance()->m_bStatusViewOpen = 0;
        CViewMgr::GetInstance()->m_pStatusView = nullptr;
        view.reset();
        frame.reset();
        MonitoringTest::TearDown();
    }
    static CFrameRingBuffer &Ring()
    {
        COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
        if (g->m_FrameStoreList.GetHead() == nullptr)
            g->m_FrameStoreList.SetHead(new CFrameStoreNode);
        return g->m_FrameStoreList.GetHead()->m_BufferA;
    }
    // n frames of channel 1 in the store, 1 ms apart, the k-th with the identifier kFirstId + k.
    void Store(uint32_t n)
    {
        CFrameRingBuffer &ring = Ring();
        ASSERT_GE(ring.GetCapacity(), n);
        const uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        for (uint32_t i = 0; i < n; ++i)
            ASSERT_NE(ring.Write(i * 100, kFirstId + i, data, 8, 0, 0, 1), 0u);
        g_nStoreStopIndex = n;
        g_bBufferEmpty = 0;
    }
    void OpenForm(bool continuous)
    {
        view = std::make_unique<CPlayback>();
        (continuous ? view->m_pContinuous : view->m_pOnce)->setChecked(true);
        QObject::connect(view->m_pFramesSent, &QLineEdit::textChanged, view.get(),
                         [this](const QString &t) { counts.push_back(t.toUInt()); });
    }
    bool Idle() const
    {
        return view->m_pStartStop->text() == QStringLiteral("&Start Playback") && g_bOffline == 1 &&
               g_bPlaybackActive == 0;
    }
    // Runs the device clock on, 20 ms a pass, until pred holds or the device has run for deviceMs.
    bool RunUntil(const std::function<bool()> &pred, uint32_t deviceMs)
    {
        uint32_t ran = 0;
        testing_support::PumpUntil(
            [&] {
                if (pred() || ran >= deviceMs)
                    return true;
                sim->advance(20);
                ran += 20;
                return false;
            },
            "the device clock to bring the playback on");
        return pred();
    }
    // The message count of each playback scheduler upload: after the 8-byte scheduler header a standard frame
    // of 8 data bytes takes a 44-byte record.
    std::vector<uint32_t> Uploads() const
    {
        std::vector<uint32_t> out;
        for (const ksim::ReceivedMessage &m : sim->received())
            if (m.isCommand(0x70) && m.params.size() >= 8 && (m.params.size() - 8) % 44 == 0)
                out.push_back(uint32_t((m.params.size() - 8) / 44));
        return out;
    }

    std::unique_ptr<CPlayback> view;
    std::unique_ptr<CMainFrame> frame;
    std::vector<uint32_t> counts; // the counter's texts, in the order shown
};

struct OnceCase : testing_support::NamedCase {
    uint32_t frames;
};
class PlaybackOnceTest : public PlaybackEngineTest, public ::testing::WithParamInterface<OnceCase> {};

// Play Once over n stored frames: schedulers of 31 and one of the rest, at most 32 in one load; the counter
// reads 31, 62, ... and finally n, also when n ends exactly on a full scheduler or on a full load; then
// monitoring stops and the form is ready for the next start.
TEST_P(PlaybackOnceTest, PassEndsWithEveryFrameCounted)
{
    const uint32_t n = GetParam().frames;
    Store(n);
    OpenForm(false);
    QTest::mouseClick(view->m_pStartStop, Qt::LeftButton);
    ASSERT_EQ(g_bOffline, 0u);
    EXPECT_EQ(view->m_pStartStop->text(), QStringLiteral("&Stop Playback"));
    EXPECT_FALSE(view->m_pOnce->isEnabled());

    // Frames 1 ms apart: the whole pass takes about n ms of the device's clock.
    EXPECT_TRUE(RunUntil([&] { return Idle(); }, 4 * n + 2000))
        << "counter " << view->m_pFramesSent->text().toStdString() << " button "
        << view->m_pStartStop->text().toStdString() << " offline " << g_bOffline << " active " << g_bPlaybackActive;

    std::vector<uint32_t> expectedCounts, expectedUploads;
    for (uint32_t k = 1; k * 31 <= n; ++k) {
        expectedCounts.push_back(k * 31);
        expectedUploads.push_back(31);
    }
    if (n % 31 != 0) {
        expectedCounts.push_back(n);
        expectedUploads.push_back(n % 31);
    }
    EXPECT_EQ(counts, expectedCounts);
    EXPECT_EQ(Uploads(), expectedUploads);
    EXPECT_EQ(view->m_pFramesSent->text(), QString::number(n)); // the counter keeps its last value
    EXPECT_TRUE(view->m_pStartStop->isEnabled());
    EXPECT_TRUE(view->m_pOnce->isEnabled());
    EXPECT_TRUE(view->m_pContinuous->isEnabled());
    EXPECT_EQ(g_nPlaybackFramesSent, 0u);
    EXPECT_EQ(g_nPlaybackStep, 1u);
    EXPECT_EQ(g_nPlaybackReadIndex, 0u);
    EXPECT_EQ(g_bPlaybackMorePending, 0u);
    EXPECT_EQ(g_bPlaybackRestart, 1u);
    // The next start plays the store again from its first frame.
    counts.clear();
    platform::TimerHost::Main().Fire(250);
    QTest::mouseClick(view->m_pStartStop, Qt::LeftButton);
    ASSERT_EQ(g_bOffline, 0u);
    EXPECT_TRUE(RunUntil([&] { return Idle(); }, 4 * n + 2000));
    expectedCounts.insert(expectedCounts.begin(), 0); // the start shows 0 first
    EXPECT_EQ(counts, expectedCounts);
}

INSTANTIATE_TEST_SUITE_P(Lengths, PlaybackOnceTest,
                         ::testing::Values(OnceCase{{"OneScheduler"}, 31}, OnceCase{{"TwoFullSchedulers"}, 62},
                                           OnceCase{{"SeventyFrames"}, 70}, OnceCase{{"OneFullLoad"}, 992},
                                           OnceCase{{"FullLoadAndOne"}, 993}),
                         testing_support::CaseName());

// Play Continuous turns over the same stored frames, the counter going on, until the user stops it: monitoring
// stops, the schedulers go, the form shows Play Once and its start button.
TEST_F(PlaybackEngineTest, ContinuousTurnsOverTheStoreUntilStopped)
{
    Store(40);
    OpenForm(true);
    QTest::mouseClick(view->m_pStartStop, Qt::LeftButton);
    ASSERT_EQ(g_bOffline, 0u);
    // A frame that the device reports during the run is stored behind the played ones.
    const uint8_t data[8] = {};
    ASSERT_NE(Ring().Write(99999, 0x7AB, data, 8, 0, 0, 1), 0u);
    ASSERT_TRUE(RunUntil([&] { return !counts.empty() && counts.back() >= 120; }, 5000));
    ASSERT_GE(counts.size(), 6u);
    EXPECT_EQ(std::vector<uint32_t>(counts.begin(), counts.begin() + 6),
              (std::vector<uint32_t>{31, 40, 71, 80, 111, 120}));
    // Each turn is the 40 stored frames, however many frames the device reported meanwhile.
    const std::vector<uint32_t> uploads = Uploads();
    ASSERT_GE(uploads.size(), 6u);
    EXPECT_EQ(std::vector<uint32_t>(uploads.begin(), uploads.begin() + 6),
              (std::vector<uint32_t>{31, 9, 31, 9, 31, 9}));
    EXPECT_EQ(g_bOffline, 0u);

    QTest::mouseClick(view->m_pStartStop, Qt::LeftButton);
    EXPECT_TRUE(Idle());
    EXPECT_EQ(TheAppFrame().m_bPlaybackContinuous, 0u);
    EXPECT_EQ(g_nPlaybackFramesSent, 0u);
    // A scheduler end that the device reports after the stop changes nothing.
    const size_t shown = counts.size();
    RunUntil([] { return false; }, 200);
    EXPECT_EQ(counts.size(), shown);
    EXPECT_TRUE(Idle());
    view.reset();
    OpenForm(false);
    EXPECT_TRUE(view->m_pOnce->isChecked());
}

// A store whose every frame the playback leaves out (a digital input-output channel) has nothing to play: the
// start ends at once instead of waiting for a scheduler that was never made.
TEST_F(PlaybackEngineTest, NothingToPlayEndsTheStart)
{
    Store(5);
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[0] = 0x73;
    OpenForm(false);
    QTest::mouseClick(view->m_pStartStop, Qt::LeftButton);
    EXPECT_TRUE(Idle());
    EXPECT_TRUE(Uploads().empty());
    EXPECT_TRUE(view->m_pStartStop->isEnabled());
}

// The form opened by its command sits in a frame that takes the form's size: nothing of it is cut.
TEST_F(PlaybackEngineTest, FrameFitsTheForm)
{
    RegisterPlaybackView();
    TheApp().m_pMainWnd = frame.get();
    TheApp().m_DocTemplates = CreateDocTemplates();
    frame->resize(1000, 700);
    frame->show();
    TheApp().OnStartPlayback();
    auto *form = dynamic_cast<CPlayback *>(g_pPlaybackView);
    ASSERT_NE(form, nullptr);
    auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->size(), sub->sizeHint());
    EXPECT_GE(form->width(), form->sizeHint().width());
    EXPECT_GE(form->height(), form->sizeHint().height());
    EXPECT_NE(sub->size(), QSize(150, 100));
    sub->close();
    TheApp().m_pMainWnd = nullptr;
}

} // namespace

namespace {

// A capture made against the simulator, then played back: the scrolling monitor goes on listing the captured
// frames while the playback runs and after it, the playback sends just those frames, and the buffer keeps the
// capture's start and stop times unless the playback run stored frames of its own.
class PlaybackOfCaptureTest : public PlaybackEngineTest {
protected:
    void SetUp() override
    {
        PlaybackEngineTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        SetAppIniFilePath(dir.filePath(QStringLiteral("VXTavorlin.ini")));
        TheApp().m_strIniPath = dir.filePath(QStringLiteral("VXTavorlin.ini"));
        SetBufferCommentAsker([](QString *comment) {
            *comment = QStringLiteral("after playback");
            return true;
        });
    }
    void TearDown() override
    {
        SetBufferCommentAsker(nullptr);
        scrolling.reset();
        PlaybackEngineTest::TearDown();
        SetAppIniFilePath(QString());
    }
    // n frames from the bus of channel 1, 2 ms apart, the k-th with the identifier kFirstId + k, stored.
    bool Capture(uint32_t n)
    {
        const auto opened = [&] { return sim->channel(1) && sim->channel(1)->pass; };
        if (!testing_support::PumpUntil(opened, "the program to open channel 1"))
            return false;
        for (uint32_t k = 0; k < n; ++k) {
            sim->sendFrame(1, kFirstId + k, {uint8_t(k), 0xA5});
            sim->advance(2);
        }
        return testing_support::PumpUntil([&] { return Ring().GetWriteIndex() == n; },
                                          "the program to store the frames the device forwarded");
    }
    static std::vector<uint32_t> Ids(const CMonitorListModel &m)
    {
        std::vector<uint32_t> out;
        for (int r = 0; r < m.rowCount(); ++r)
            out.push_back(m.index(r, frame_row::kColFrameId).data().toString().toUInt(nullptr, 16));
        return out;
    }
    static std::vector<uint32_t> Range(uint32_t count)
    {
        std::vector<uint32_t> out;
        for (uint32_t k = 0; k < count; ++k)
            out.push_back(kFirstId + k);
        return out;
    }
    QString SavedBufferText()
    {
        const QString path = dir.filePath(QStringLiteral("after.txt"));
        testing_support::ScriptedFileChooser chooser;
        chooser.Answer(path);
        frame->SaveBuffer();
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    QTemporaryDir dir;
    std::unique_ptr<CScrollist> scrolling;
};

struct CaptureCase : testing_support::NamedCase {
    bool frameStoredDuringPlayback;
};
class PlaybackOfCaptureCaseTest : public PlaybackOfCaptureTest, public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(PlaybackOfCaptureCaseTest, MonitorAndBufferKeepTheCapture)
{
    scrolling = std::make_unique<CScrollist>();
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u) << testing_support::Messages().LastText().toStdString();
    ASSERT_TRUE(Capture(30));
    RunMonitoringStopCommand();
    ASSERT_EQ(Ids(*scrolling->PausedModel()), Range(30));
    QWidget *const storeList = scrolling->CurrentList();
    // The capture's times, told apart from any time a later run could take.
    CTavorlinApp &app = TheApp();
    app.m_strCaptureStartText = QStringLiteral("Mon Jan  5 09:00:00 2026");
    app.m_strCaptureStopText = QStringLiteral("Mon Jan  5 09:00:10 2026");
    app.m_tCaptureStart = 1;
    app.m_tCaptureStop = 11;
    const QString savedBefore = SavedBufferText();
    ASSERT_TRUE(savedBefore.contains(QStringLiteral("Mon Jan  5 09:00:10 2026")));

    platform::TimerHost::Main().Fire(250);
    OpenForm(false);
    QTest::mouseClick(view->m_pStartStop, Qt::LeftButton);
    ASSERT_EQ(g_bOffline, 0u);
    // While it plays, the monitor lists the stored frames (a playback is not shown live).
    EXPECT_EQ(scrolling->CurrentList(), storeList);
    EXPECT_EQ(Ids(*scrolling->PausedModel()), Range(30));
    if (GetParam().frameStoredDuringPlayback) {
        // A frame that the device reports during the run is stored behind the captured ones.
        const uint8_t data[2] = {1, 2};
        ASSERT_NE(Ring().Write(99999, 0x7AB, data, 2, 0, 0, 1), 0u);
    }
    ASSERT_TRUE(RunUntil([&] { return Idle(); }, 2000));
    // The captured frames were played, the frame stored during the run was not.
    EXPECT_EQ(view->m_pFramesSent->text(), QStringLiteral("30"));
    const auto received = sim->received();
    EXPECT_EQ(std::count_if(received.begin(), received.end(), [](const auto &m) { return m.isCommand(0x70); }), 1);

    // After the stop the monitor still lists the capture.
    EXPECT_EQ(scrolling->CurrentList(), storeList);
    EXPECT_EQ(Ids(*scrolling->PausedModel()), Range(30));
    EXPECT_EQ(app.m_strCaptureStartText, QStringLiteral("Mon Jan  5 09:00:00 2026"));
    EXPECT_EQ(app.m_tCaptureStart, time_t(1));
    const QString saved = SavedBufferText();
    EXPECT_TRUE(saved.contains(QStringLiteral("Mon Jan  5 09:00:00 2026")));
    if (GetParam().frameStoredDuringPlayback) {
        // The buffer now ends with the frame stored during the playback run: it ended when that run did.
        EXPECT_NE(app.m_tCaptureStop, time_t(11));
        EXPECT_FALSE(saved.contains(QStringLiteral("Mon Jan  5 09:00:10 2026")));
        EXPECT_TRUE(saved.contains(QStringLiteral("7AB")));
    } else {
        EXPECT_EQ(app.m_strCaptureStopText, QStringLiteral("Mon Jan  5 09:00:10 2026"));
        EXPECT_EQ(app.m_tCaptureStop, time_t(11));
        EXPECT_EQ(saved, savedBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Traffic, PlaybackOfCaptureCaseTest,
                         ::testing::Values(CaptureCase{{"QuietBus"}, false},
                                           CaptureCase{{"FrameStoredDuringPlayback"}, true}),
                         testing_support::CaseName());

} // namespace

namespace {

class RecordingInfoView : public IStatusViewSink {
public:
    void AppendInfoLine(const QString &text) override { lines << text; }
    void SetChannelCounts(const QString &, const QString &) override {}
    QStringList lines;
};

// With a LIN emulation configured, the start tells the open Information view (and only the view, not the
// program's list of lines) that the emulating channels' LIN frames are not played, and those frames are not.
TEST_F(PlaybackEngineTest, LinEmulationChannelsAreNotPlayed)
{
    struct Case {
        bool emulation;
        bool viewOpen;
        uint32_t played;
    };
    // Channel 2 is present but not monitored: only the stored frames name it.
    StartDevice({{"bus=2 sub=2 rate=500 name=A", 0x22}, {"bus=2 sub=2 rate=500 name=B", 0x22}}, 1);
    RecordingInfoView info;
    for (const Case c : {Case{true, true, 5}, Case{true, false, 5}, Case{false, true, 8}}) {
        SCOPED_TRACE(testing::Message() << "emulation " << c.emulation << " view " << c.viewOpen);
        COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
        CFrameStoreNode *old = g->m_FrameStoreList.GetHead();
        g->m_FrameStoreList.Clear();
        delete old;
        Store(5);
        // Three frames of channel 2, a LIN channel that emulates nodes when configured so.
        g->m_ChannelHwConfig.abCardType[1] = 0xB1;
        g->m_ChannelHwConfig.abChannelMap[1] = 2;
        TheApp().m_aLinEmulation[1].EmulationConfigured = c.emulation ? 1 : 0;
        g_bLinEmulationConfigured = c.emulation ? 1 : 0;
        const uint8_t data[8] = {};
        for (uint32_t i = 0; i < 3; ++i)
            ASSERT_NE(Ring().Write(600 + i * 100, 0x30 + i, data, 8, 0, 0x200, 2), 0u);
        g_nStoreStopIndex = 8;
        info.lines.clear();
        CViewMgr::GetInstance()->m_bStatusViewOpen = c.viewOpen ? 1 : 0;
        CViewMgr::GetInstance()->m_pStatusView = c.viewOpen ? &info : nullptr;
        const std::vector<std::string> before = InfoLines();
        view.reset();
        counts.clear();
        OpenForm(false);
        platform::TimerHost::Main().Fire(250);
        QTest::mouseClick(view->m_pStartStop, Qt::LeftButton);
        ASSERT_EQ(g_bOffline, 0u);
        ASSERT_TRUE(RunUntil([&] { return Idle(); }, 2000));
        EXPECT_EQ(view->m_pFramesSent->text(), QString::number(c.played));
        const QString line = QStringLiteral("LIN Frames will not be Playback on emulation configured channel");
        EXPECT_EQ(info.lines.contains(line), c.emulation && c.viewOpen);
        const std::vector<std::string> after = InfoLines();
        EXPECT_EQ(std::count(after.begin(), after.end(), line.toStdString()),
                  std::count(before.begin(), before.end(), line.toStdString()));
        CViewMgr::GetInstance()->m_bStatusViewOpen = 0;
        CViewMgr::GetInstance()->m_pStatusView = nullptr;
    }
    g_bLinEmulationConfigured = 0;
    TheApp().m_aLinEmulation[1].EmulationConfigured = 0;
}

} // namespace

namespace {

// When the playback's Monitoring Start cannot reach the device, nothing is played and the form stays on its
// stop button until the user presses it, which resets everything.
TEST_F(PlaybackEngineTest, UnreachableDeviceLeavesTheFormPlayingUntilStopped)
{
    Store(10);
    UseUnreachableAddress();
    OpenForm(false);
    QTest::mouseClick(view->m_pStartStop, Qt::LeftButton);
    EXPECT_EQ(g_bOffline, 1u);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63295});
    EXPECT_EQ(view->m_pStartStop->text(), QStringLiteral("&Stop Playback"));
    EXPECT_FALSE(view->m_pOnce->isEnabled());
    EXPECT_TRUE(Uploads().empty());

    QTest::mouseClick(view->m_pStartStop, Qt::LeftButton);
    EXPECT_EQ(view->m_pStartStop->text(), QStringLiteral("&Start Playback"));
    EXPECT_TRUE(view->m_pOnce->isEnabled());
    EXPECT_TRUE(view->m_pStartStop->isEnabled());
    EXPECT_EQ(g_bPlaybackActive, 0u);
    EXPECT_EQ(g_bPlaybackRestart, 1u);
}

// The help key opens the manual.
TEST_F(PlaybackEngineTest, HelpKeyOpensTheManual)
{
    help::SetNetworkReachSource([] { return help::NetworkReach::Online; });
    QList<QUrl> opened;
    platform::SetUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    TheApp().m_strManualAddress = QStringLiteral("https://manual.example/Tavorlin.pdf");
    OpenForm(false);
    view->show();
    QTest::keyClick(view.get(), Qt::Key_F1);
    platform::SetUrlOpener(nullptr);
    help::SetNetworkReachSource(nullptr);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://manual.example/Tavorlin.pdf"))});
}

} // namespace

namespace {

// On a channel of the J1850 PWM controller card the received J1850 frames are not played and the transmitted ones
// are; a digital input-output channel's frames never are.
TEST_F(PlaybackEngineTest, CardKindsDecideWhatIsPlayed)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=A", 0x22},
                 {"bus=2 sub=2 rate=500 name=B", 0x22},
                 {"bus=2 sub=2 rate=500 name=C", 0x22}},
                1);
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    hw.abCardType[1] = 0x31;
    hw.abCardType[2] = 0x73;
    const uint8_t data[8] = {};
    CFrameRingBuffer &ring = Ring();
    struct Rec {
        uint32_t channel, flags;
    };
    // Received J1850, transmitted J1850, a received frame of another bus class, an input-output frame, then
    // two CAN frames of channel 1.
    for (const Rec r : {Rec{2, 0x100}, Rec{2, 0x102}, Rec{2, 0x000}, Rec{3, 0x300}, Rec{1, 0}, Rec{1, 0}})
        ASSERT_NE(ring.Write(ring.GetWriteIndex() * 100, 0x40, data, 3, 0, r.flags, r.channel), 0u);
    g_nStoreStopIndex = ring.GetWriteIndex();
    g_bBufferEmpty = 0;
    OpenForm(false);
    QTest::mouseClick(view->m_pStartStop, Qt::LeftButton);
    ASSERT_EQ(g_bOffline, 0u);
    ASSERT_TRUE(RunUntil([&] { return Idle(); }, 2000));
    EXPECT_EQ(view->m_pFramesSent->text(), QStringLiteral("4"));
}

// A playback's start initialises the channels but starts no bus-load measurement on them.
TEST_F(PlaybackEngineTest, PlaybackStartMeasuresNoBusLoad)
{
    Store(3);
    OpenForm(false);
    QTest::mouseClick(view->m_pStartStop, Qt::LeftButton);
    ASSERT_EQ(g_bOffline, 0u);
    ASSERT_TRUE(RunUntil([&] { return Idle(); }, 2000));
    EXPECT_EQ(view->m_pFramesSent->text(), QStringLiteral("3"));
    int initialised = 0;
    int busLoadStarts = 0;
    for (const ksim::ReceivedMessage &m : sim->received()) {
        initialised += m.isIoctl && m.ioctl == 0x11200002 ? 1 : 0;
        busLoadStarts += m.header.type == ksim::kTypeCommand && m.header.dst == 0x23 && m.code == 0xA0 ? 1 : 0;
    }
    EXPECT_EQ(initialised, 1);
    EXPECT_EQ(busLoadStarts, 0);
}

// Frames that the software receive filter blocks are not played: here a Block entry for 0x100 on channel 1,
// whose channel passes what no entry names.
TEST_F(PlaybackEngineTest, FramesTheReceiveFilterBlocksAreNotPlayed)
{
    auto *entry = new RxFilterNode;
    entry->m_strType = QStringLiteral("Block");
    entry->m_strProtocol = QStringLiteral("0");
    entry->m_strFrameData = QStringLiteral("100");
    entry->m_strMsgMsk = QStringLiteral("7FF");
    entry->m_strDataStr = QStringLiteral("00 00 00 00 00 00 00 00");
    entry->m_strDataMsk = QStringLiteral("00 00 00 00 00 00 00 00");
    entry->m_nChannel = 0;
    entry->m_pNext = new RxFilterNode; // the spare last node
    g_pRxFilterHead = entry;
    g_bSoftwareFilterOn = 1;
    g_bStoreFilteredOnly = 1;
    TheApp().m_bFilterPass[0] = 1;
    const uint8_t data[8] = {};
    CFrameRingBuffer &ring = Ring();
    for (uint32_t id : {0x100u, 0x200u, 0x100u, 0x300u, 0x101u})
        ASSERT_NE(ring.Write(ring.GetWriteIndex() * 100, id, data, 8, 0, 0, 1), 0u);
    g_nStoreStopIndex = ring.GetWriteIndex();
    g_bBufferEmpty = 0;
    OpenForm(false);
    QTest::mouseClick(view->m_pStartStop, Qt::LeftButton);
    ASSERT_EQ(g_bOffline, 0u);
    const bool ended = RunUntil([&] { return Idle(); }, 2000);
    const std::vector<uint32_t> uploads = Uploads();
    g_bSoftwareFilterOn = 0;
    g_bStoreFilteredOnly = 0;
    TheApp().m_bFilterPass[0] = 0;
    FreeRxFilterList();
    ASSERT_TRUE(ended);
    EXPECT_EQ(view->m_pFramesSent->text(), QStringLiteral("3"));
    EXPECT_EQ(uploads, std::vector<uint32_t>{3});
}

} // namespace

namespace {

// A store that wrapped (its writer came round to slot 10 of 40) is played by Play Continuous one whole turn at a
// time, each turn from its oldest record to its newest: no record is sent twice in a turn.
TEST_F(PlaybackEngineTest, ContinuousTurnsOfAWrappedStoreStartAtTheOldestRecord)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_FrameBufferSettings.nCapacity = 40;
    CFrameStoreNode *old = g->m_FrameStoreList.GetHead();
    g->m_FrameStoreList.Clear();
    delete old;
    CFrameRingBuffer &ring = Ring();
    ASSERT_EQ(ring.GetCapacity(), 40u);
    const uint8_t data[8] = {};
    for (uint32_t i = 0; i < 40; ++i)
        ring.Write(i * 100, kFirstId + i, data, 8, 0, 0, 1);
    for (uint32_t i = 0; i < 10; ++i)
        ring.RecordAt(i)->nTimeStamp = (40 + i) * 100; // written again after the wrap: the newest records
    ring.SetWriteIndex(10);
    g->m_FrameBufferSettings.bBufferWrapped = 1;
    g_nStoreStopIndex = 10;
    g_bBufferEmpty = 0;
    g_bFillOnce = 0;
    g_bContinuous = 1;
    OpenForm(true);
    QTest::mouseClick(view->m_pStartStop, Qt::LeftButton);
    ASSERT_EQ(g_bOffline, 0u);
    ASSERT_TRUE(RunUntil([&] { return !counts.empty() && counts.back() >= 120; }, 5000));
    ASSERT_GE(counts.size(), 6u);
    EXPECT_EQ(std::vector<uint32_t>(counts.begin(), counts.begin() + 6),
              (std::vector<uint32_t>{31, 40, 71, 80, 111, 120}));
    QTest::mouseClick(view->m_pStartStop, Qt::LeftButton);
    EXPECT_TRUE(Idle());
    EXPECT_FALSE(ring.IsHeld());
}

} // namespace
