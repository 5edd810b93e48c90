// The playback form as the user sees it while it plays and after: both play-mode buttons locked while it plays,
// the close of a form whose start could not go online, and a wrapped store played once with Fill Once selected.
#include "MonitoringTestSupport.h"
#include "PumpUntil.h"
#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/CaptureTimeBase.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameState.h"
#include "monitoring/ui/Playback.h"
#include "shell/MainFrame.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace monitoring_test;

namespace {

constexpr uint32_t kFirstId = 0x300;

// What the form shows: button text, the counter, and which controls are enabled and checked.
struct Form {
    QString button, counter;
    bool buttonEnabled, continuousEnabled, onceEnabled, continuousChecked, onceChecked;
    bool operator==(const Form &) const = default;
};

void PrintTo(const Form &f, std::ostream *os)
{
    *os << f.button.toStdString() << " / " << f.counter.toStdString() << " enabled " << f.buttonEnabled
        << f.continuousEnabled << f.onceEnabled << " checked " << f.continuousChecked << f.onceChecked;
}

class PlaybackFormTest : public MonitoringTest {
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
    void OpenForm(bool continuous)
    {
        view = std::make_unique<CPlayback>();
        (continuous ? view->m_pContinuous : view->m_pOnce)->setChecked(true);
        QObject::connect(view->m_pFramesSent, &QLineEdit::textChanged, view.get(),
                         [this](const QString &t) { counts.push_back(t.toUInt()); });
    }
    Form Shown() const
    {
        return {view->m_pStartStop->text(),        view->m_pFramesSent->text(), view->m_pStartStop->isEnabled(),
                view->m_pContinuous->isEnabled(), view->m_pOnce->isEnabled(),  view->m_pContinuous->isChecked(),
                view->m_pOnce->isChecked()};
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

    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<CPlayback> view;
    std::vector<uint32_t> counts;
};

// Both play modes, each started twice: while the form plays neither mode can be chosen; the stop gives both back.
TEST_F(PlaybackFormTest, BothModesAreLockedWhileThePlaybackRunsAndFreedByItsStop)
{
    const uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (uint32_t i = 0; i < 4; ++i)
        ASSERT_NE(Ring().Write(i * 100, kFirstId + i, data, 8, 0, 0, 1), 0u);
    g_nStoreStopIndex = 4;
    g_bBufferEmpty = 0;
    UseUnreachableAddress(); // the start shows the form playing, and nothing goes out
    for (const bool continuous : {true, false, true}) {
        SCOPED_TRACE(continuous ? "continuous" : "once");
        OpenForm(continuous);
        QTest::mouseClick(view->m_pStartStop, Qt::LeftButton);
        EXPECT_EQ(Shown(), (Form{"&Stop Playback", "0", true, false, false, continuous, !continuous}));
        EXPECT_EQ(TheAppFrame().m_bPlaybackContinuous, continuous ? 1u : 0u);
        QTest::mouseClick(view->m_pStartStop, Qt::LeftButton);
        EXPECT_EQ(Shown(), (Form{"&Start Playback", "0", true, true, true, continuous, !continuous}));
        EXPECT_EQ(TheAppFrame().m_bPlaybackContinuous, 0u);
        view.reset();
        testing_support::Messages().Clear();
    }
}

// A start that could not go online leaves the form playing offline: closing it ends the playback without a
// Monitoring Stop (nothing is logged out, the capture's stop time stays).
TEST_F(PlaybackFormTest, ClosingAFormWhoseStartStayedOfflineRunsNoMonitoringStop)
{
    const uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (uint32_t i = 0; i < 4; ++i)
        ASSERT_NE(Ring().Write(i * 100, kFirstId + i, data, 8, 0, 0, 1), 0u);
    g_nStoreStopIndex = 4;
    g_bBufferEmpty = 0;
    UseUnreachableAddress();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        OpenForm(pass == 1);
        QTest::mouseClick(view->m_pStartStop, Qt::LeftButton);
        ASSERT_EQ(g_bOffline, 1u);
        ASSERT_EQ(g_bPlaybackActive, 1u);
        g_strStopTime = QStringLiteral("before");
        TheApp().m_strCaptureStopText = QStringLiteral("kept");
        const size_t infoLines = InfoLines().size();
        g_bMonitoringStopped = 0;
        view.reset();
        EXPECT_EQ(g_bPlaybackActive, 0u);
        EXPECT_EQ(g_pPlaybackView, nullptr);
        EXPECT_EQ(g_strStopTime, QStringLiteral("before"));
        EXPECT_EQ(TheApp().m_strCaptureStopText, QStringLiteral("kept"));
        EXPECT_EQ(g_bMonitoringStopped, 0u);
        EXPECT_EQ(InfoLines().size(), infoLines);
        testing_support::Messages().Clear();
    }
}

// A store that wrapped (its writer came round to slot 10 of 40), played once with Fill Once selected: the pass
// goes round the end of the store and plays all 40 records, oldest first.
TEST_F(PlaybackFormTest, AWrappedStorePlayedOnceInFillOnceModePlaysEveryRecord)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_FrameBufferSettings.nCapacity = 40;
    CFrameStoreNode *old = g->m_FrameStoreList.GetHead();
    g->m_FrameStoreList.Clear();
    delete old;
    CFrameRingBuffer &ring = Ring();
    ASSERT_EQ(ring.GetCapacity(), 40u);
    const uint8_t data[8] = {};
    g_bFillOnce = 0;
    g_bContinuous = 1;
    for (uint32_t i = 0; i < 40; ++i)
        ring.Write(i * 100, kFirstId + i, data, 8, 0, 0, 1);
    for (uint32_t i = 0; i < 10; ++i)
        ring.RecordAt(i)->nTimeStamp = (40 + i) * 100; // written again after the wrap: the newest records
    ring.SetWriteIndex(10);
    g->m_FrameBufferSettings.bBufferWrapped = 1;
    g_nStoreStopIndex = 10;
    g_bBufferEmpty = 0;
    g_bContinuous = 0;
    g_bFillOnce = 1;
    OpenForm(false);
    QTest::mouseClick(view->m_pStartStop, Qt::LeftButton);
    ASSERT_EQ(g_bOffline, 0u);
    EXPECT_TRUE(RunUntil([&] { return Idle(); }, 4 * 40 + 2000))
        << "counter " << view->m_pFramesSent->text().toStdString();
    EXPECT_EQ(counts, (std::vector<uint32_t>{31, 40}));
    EXPECT_EQ(view->m_pFramesSent->text(), QStringLiteral("40"));
    EXPECT_FALSE(ring.IsHeld());
}

} // namespace
