// Opening and activating views through the view registry, the statistics layout and the stacking-order restore.
#include "AppTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ViewMgr.h"
#include "monitor/MonitorViewHooks.h"
#include "shell/DocTemplate.h"
#include "shell/MainFrame.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

class ViewsTest : public MainFrameFixture {};

TEST_F(ViewsTest, ASecondCommandActivatesTheOpenView)
{
    CTavorlinApp &app = TheApp();
    app.OnSignalMonitor();
    EXPECT_EQ(Frames(), 1);
    EXPECT_EQ(g_bSignalViewClosed, 0u);
    ASSERT_NE(g_pSignalFrame, nullptr);
    app.OnInformationView();
    EXPECT_EQ(Frames(), 2);
    EXPECT_EQ(g_bInfoViewActive, 1u);
    app.OnSignalMonitor();
    EXPECT_EQ(Frames(), 2);
    EXPECT_EQ(frame->MdiArea()->activeSubWindow(), g_pSignalFrame);
    EXPECT_TRUE(g_pSignalFrame->windowTitle().startsWith(QStringLiteral("Signal Monitor  - Configuration = None")));
    // Closing the frame marks the view closed: the next command makes a new one.
    delete g_pSignalFrame;
    EXPECT_EQ(g_bSignalViewClosed, 1u);
    EXPECT_EQ(Frames(), 1);
    app.OnSignalMonitor();
    EXPECT_EQ(Frames(), 2);
}

TEST_F(ViewsTest, EveryMenuCommandOpensItsKind)
{
    CTavorlinApp &app = TheApp();
    struct Case {
        void (CTavorlinAppCore::*command)();
        uint32_t kind;
    } cases[] = {{&CTavorlinAppCore::OnScrollingMonitor, 1}, {&CTavorlinAppCore::OnOfflineBufferView, 3},
                 {&CTavorlinAppCore::OnStatisticsView, 6},   {&CTavorlinAppCore::OnTransmitFrameTable, 7},
                 {&CTavorlinAppCore::OnStartPlayback, 9},    {&CTavorlinAppCore::OnDiagnosticView, 10}};
    for (const Case &c : cases) {
        const int before = Frames();
        (app.*c.command)();
        (app.*c.command)();
        EXPECT_EQ(Frames(), before + 1) << c.kind;
        auto *active = qobject_cast<CPersistentFrame *>(frame->MdiArea()->activeSubWindow());
        ASSERT_NE(active, nullptr);
        EXPECT_EQ(active->ViewKind(), c.kind);
    }
}

TEST_F(ViewsTest, UnknownNameMarksTheReopenedViewClosed)
{
    g_nActiveViewKind = 4;
    g_bStatusViewClosed = 0;
    g_bInfoViewActive = g_bInfoViewOpen = 1;
    EXPECT_FALSE(TheApp().OpenMonitorView(QStringLiteral("NoSuchView")));
    EXPECT_EQ(g_bStatusViewClosed, 1u);
    EXPECT_EQ(g_bInfoViewActive, 0u);
    EXPECT_FALSE(TheApp().OpenMonitorView(QString()));
    EXPECT_EQ(Frames(), 0);
}

TEST_F(ViewsTest, AViewThatCannotBeReopenedIsMarkedClosedByItsKind)
{
    struct Case {
        uint32_t kind;
        uint32_t *closed;  // the flag set back to 1, null when none
        uint32_t *cleared; // the open or active flag set back to 0, null when none
    };
    const Case cases[] = {
        {0, &g_bScrollingViewClosed, &g_bScrollingViewOpen},
        {1, &g_bInPlaceViewClosed, &g_bInPlaceViewActive},
        {2, &g_bSignalViewClosed, &g_bSignalViewOpen},
        {3, &g_bOfflineViewClosed, nullptr},
        {4, &g_bStatusViewClosed, &g_bInfoViewOpen},
        {4, &g_bStatusViewClosed, &g_bInfoViewActive},
        {5, nullptr, nullptr},
        {6, &g_bTransmitViewClosed, nullptr},
        {7, &g_bPlaybackViewClosed, nullptr},
        {8, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        uint32_t *all[] = {&g_bScrollingViewClosed, &g_bInPlaceViewClosed, &g_bSignalViewClosed,
                           &g_bOfflineViewClosed,   &g_bStatusViewClosed,  &g_bTransmitViewClosed,
                           &g_bPlaybackViewClosed};
        for (uint32_t *f : all)
            *f = 0;
        g_bScrollingViewOpen = g_bInPlaceViewActive = g_bSignalViewOpen = g_bInfoViewOpen = g_bInfoViewActive = 1;
        g_nActiveViewKind = c.kind;
        EXPECT_FALSE(TheApp().OpenMonitorView(QStringLiteral("NoSuchView")));
        for (uint32_t *f : all)
            EXPECT_EQ(*f, f == c.closed ? 1u : 0u);
        if (c.cleared != nullptr) {
            EXPECT_EQ(*c.cleared, 0u);
        }
    }
}

class FakeInPlace : public QWidget, public IInPlaceMonitorView {
public:
    QStringList calls;
    void KillRefreshTimers() override { calls << QStringLiteral("kill"); }
    void StartRefreshTimer(int ms) override { calls << QStringLiteral("start %1").arg(ms); }
    void RefreshList() override { calls << QStringLiteral("refresh"); }
};

TEST_F(ViewsTest, InPlaceMonitorTimerFollowsTheMonitoringState)
{
    FakeInPlace *view = nullptr;
    RegisterViewFactory(QStringLiteral("InPlaceView"), [&view](CTavorlinDoc *) {
        view = new FakeInPlace;
        g_pInPlaceView = view;
        g_bInPlaceViewActive = 1;
        return view;
    });
    g_bOffline = 0;
    TheApp().OnInPlaceMonitor();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->calls, (QStringList{QStringLiteral("kill"), QStringLiteral("start 30")}));
    // While it is open and shown the command does nothing at all.
    TheApp().OnInPlaceMonitor();
    EXPECT_EQ(view->calls.size(), 2);
    EXPECT_EQ(Frames(), 1);
    // Closed while monitoring runs, the frame only hides; the command shows it again at once, with its timers
    // restarted, and makes no second view.
    QWidget *hiddenFrame = g_pInPlaceFrame;
    EXPECT_FALSE(qobject_cast<QMdiSubWindow *>(hiddenFrame)->close());
    ASSERT_EQ(g_pInPlaceFrame, hiddenFrame);
    EXPECT_TRUE(hiddenFrame->isHidden());
    g_bInPlaceViewOpen = 0; // as the monitor's own close does: the device link stops writing its rows
    view->calls.clear();
    TheApp().OnInPlaceMonitor();
    EXPECT_EQ(g_bInPlaceViewOpen, 1u); // shown again, its rows are written again
    EXPECT_FALSE(hiddenFrame->isHidden());
    EXPECT_EQ(frame->MdiArea()->activeSubWindow(), hiddenFrame);
    EXPECT_EQ(view->calls, (QStringList{QStringLiteral("kill"), QStringLiteral("start 30")}));
    EXPECT_EQ(Frames(), 1);
    view->calls.clear();
    delete g_pInPlaceFrame;
    EXPECT_EQ(g_pInPlaceView, nullptr);
    g_bOffline = 1;
    TheApp().OnInPlaceMonitor();
    EXPECT_EQ(view->calls, (QStringList{QStringLiteral("kill"), QStringLiteral("refresh")}));
    RegisterViewFactory(QStringLiteral("InPlaceView"), nullptr);
}

TEST_F(ViewsTest, GridCommandsOpenAndSwap)
{
    CTavorlinApp &app = TheApp();
    app.OnScrollingWithGrid();
    EXPECT_EQ(Frames(), 1);
    EXPECT_EQ(g_bScrollingViewOpen, 1u);
    EXPECT_EQ(app.m_bScrollGridLines, 1u);
    CCmdUI with, without;
    app.OnUpdateScrollingWithGrid(&with);
    app.OnUpdateScrollingNoGrid(&without);
    EXPECT_EQ(with.enabled, std::optional<bool>(false));
    EXPECT_EQ(without.enabled, std::optional<bool>(true));
    app.OnScrollingNoGrid();
    EXPECT_EQ(Frames(), 1);
    EXPECT_EQ(app.m_bScrollGridLines, 0u);
    delete g_pScrollingFrame;
    app.OnScrollingNoGrid();
    EXPECT_EQ(app.m_bScrollGridLines, 0u); // opened without grid lines
}

TEST_F(ViewsTest, StatisticsLayoutRows)
{
    CTavorlinApp &app = TheApp();
    app.m_nChannelMask = 0x15; // channels 1, 3, 5
    app.m_astrCardTypeName[2] = QStringLiteral("LIN");
    app.LayoutStatisticsRows();
    const StatisticsLayout &l = app.m_StatisticsLayout;
    EXPECT_EQ(l.nRowCount, 2u);
    EXPECT_EQ(l.nHeight, 363u);
    const bool japanese = COzmSFPMgr::GetInstance()->GetSystemLanguageName() == QStringLiteral("Japanese");
    EXPECT_EQ(l.nWidth, japanese ? 320u : 280u);
    EXPECT_EQ(l.aanRowIds[0][0], 1118u);
    EXPECT_EQ(l.aanRowIds[0][8], 1492u);
    EXPECT_EQ(l.aanRowIds[1][3], 1128u);
    EXPECT_EQ(l.aanRowIds[1][8], 1493u);
    app.m_nChannelMask = 0;
    app.LayoutStatisticsRows();
    EXPECT_EQ(app.m_StatisticsLayout.nRowCount, 0u);
    EXPECT_EQ(app.m_StatisticsLayout.nWidth, 120u);

    // Every card without bus statistics is left out (the IO card and the three LIN cards); the rows follow in row
    // order, and mask bits above the twelve channels count for nothing.
    const char *const cards[12] = {"VX-CAN-SJA1000", "VX_IO_DIG-PIC", "VX-CAN-SJA1000", "VX-LIN-08",
                                   "VX-CAN-SJA1000", "VX-LIN-02",     "VX-CAN-SJA1000", "LIN",
                                   "VX-CAN-SJA1000", "VX-HBCC",       "VX-DLC",         "VX-DCX"};
    for (int c = 0; c < 12; ++c)
        app.m_astrCardTypeName[c] = QString::fromLatin1(cards[c]);
    app.m_nChannelMask = 0xFFFF;
    app.LayoutStatisticsRows();
    EXPECT_EQ(l.nRowCount, 8u);
    EXPECT_EQ(l.nWidth, 120u + 8u * (japanese ? 100u : 80u));
    EXPECT_EQ(l.aanRowIds[4][0], 1149u); // channel 9 takes the fifth row
    EXPECT_EQ(l.aanRowIds[7][8], 1500u); // channel 12 the eighth
    EXPECT_EQ(l.aanRowIds[8][0], 0u);
}

TEST_F(ViewsTest, StackingOrderRestore)
{
    CTavorlinApp &app = TheApp();
    app.OnSignalMonitor();
    app.OnScrollingMonitor();
    app.OnInformationView(); // on top now
    WriteIni(QStringLiteral("[ZORDERFORVIEWS]\nScrollingViewZOrder=2\nSignalMonitorZOrder=1\nTxFrameTableZOrder=3\n"
                            "StatusViewZOrder=0\n"));
    EXPECT_TRUE(app.RestoreViewZOrder());
    EXPECT_EQ(frame->MdiArea()->activeSubWindow(), g_pSignalFrame);
    EXPECT_EQ(g_bTransmitViewClosed, 1u); // a closed view is not created
    EXPECT_EQ(Frames(), 3);
    WriteIni(QStringLiteral("[ZORDERFORVIEWS]\nScrollingViewZOrder=0\n"));
    EXPECT_FALSE(app.RestoreViewZOrder());
    WriteIni(QStringLiteral("[ZORDERFORVIEWS]\nScrollingViewZOrder=12\nSignalMonitorZOrder=11\n"));
    EXPECT_TRUE(app.RestoreViewZOrder());
    EXPECT_EQ(frame->MdiArea()->activeSubWindow(), g_pSignalFrame);
}

TEST_F(ViewsTest, StackingOrderPlacesAreReadAsTheRestoreDefinesThem)
{
    CTavorlinApp &app = TheApp();
    app.OnScrollingMonitor();
    app.OnSignalMonitor();
    app.OnInformationView(); // on top now
    QMdiSubWindow *const status = frame->MdiArea()->activeSubWindow();

    // A saved order whose only place belongs to a closed view: an order was found, and nothing moves or opens.
    WriteIni(QStringLiteral("[ZORDERFORVIEWS]\nTxFrameTableZOrder=3\n"));
    EXPECT_TRUE(app.RestoreViewZOrder());
    EXPECT_EQ(frame->MdiArea()->activeSubWindow(), status);
    EXPECT_EQ(g_bTransmitViewClosed, 1u);
    EXPECT_EQ(Frames(), 3);

    // Places outside 1..20 and texts without a number are no saved order.
    WriteIni(QStringLiteral("[ZORDERFORVIEWS]\nScrollingViewZOrder=21\nSignalMonitorZOrder=x1\n"));
    EXPECT_FALSE(app.RestoreViewZOrder());
    EXPECT_EQ(frame->MdiArea()->activeSubWindow(), status);

    // Two views saved at the same place: the one later in the key order ends above the other, whichever of them
    // is on top before.
    WriteIni(QStringLiteral("[ZORDERFORVIEWS]\nStatusViewZOrder=1\nScrollingViewZOrder=1\n"));
    EXPECT_TRUE(app.RestoreViewZOrder());
    EXPECT_EQ(frame->MdiArea()->activeSubWindow(), g_pScrollingFrame);
    WriteIni(QStringLiteral("[ZORDERFORVIEWS]\nSignalMonitorZOrder=1\nScrollingViewZOrder=1\n"));
    EXPECT_TRUE(app.RestoreViewZOrder());
    EXPECT_EQ(frame->MdiArea()->activeSubWindow(), g_pSignalFrame);

    // A place is read through a buffer of four characters: "0012" is place 1, above the view at place 2.
    WriteIni(QStringLiteral("[ZORDERFORVIEWS]\nStatusViewZOrder=0012\nScrollingViewZOrder=2\n"));
    EXPECT_TRUE(app.RestoreViewZOrder());
    EXPECT_EQ(frame->MdiArea()->activeSubWindow(), status);
}

// The keys of the views that the restore only activates: each brings its own frame forward while its view is open,
// at any place from 20 down to 1, and leaves every frame where it is while the view is not open.
TEST_F(ViewsTest, StackingOrderActivatesTheFrameOfEachGraphAndDiagnosticView)
{
    CTavorlinApp &app = TheApp();
    CViewMgr *views = CViewMgr::GetInstance();
    QMdiArea *mdi = frame->MdiArea();
    auto makeFrame = [mdi](const char *name) {
        QMdiSubWindow *sub = mdi->addSubWindow(new QWidget);
        sub->setObjectName(QLatin1String(name));
        sub->show();
        return sub;
    };
    QMdiSubWindow *const other = makeFrame("other");
    g_pDiagRespFrame = makeFrame("diagnostic");
    g_pStatGraphFrame = makeFrame("statistics graph");
    for (int g = 0; g < 4; ++g)
        views->m_apSignalGraphFrames[g] = makeFrame(QByteArray("signal graph ").append(char('1' + g)).constData());
    g_pLinInfoFrame = makeFrame("lin");
    struct Case {
        const char *key;
        int place;
        uint32_t *open;
        QWidget *expected;
    } cases[] = {
        {"DiagnosticsViewZOrder", 20, &views->m_bRespViewOpen, g_pDiagRespFrame},
        {"StatisticsGraphViewZOrder", 5,
         &COzmGlobalsMgr::GetInstance()->m_SavedFramePlacements.bStatisticsGraphOpened, g_pStatGraphFrame},
        {"SignalGraph1ViewZOrder", 1, &app.m_abSignalGraphOpen[0], views->m_apSignalGraphFrames[0]},
        {"SignalGraph2ViewZOrder", 7, &app.m_abSignalGraphOpen[1], views->m_apSignalGraphFrames[1]},
        {"SignalGraph3ViewZOrder", 13, &app.m_abSignalGraphOpen[2], views->m_apSignalGraphFrames[2]},
        {"SignalGraph4ViewZOrder", 19, &app.m_abSignalGraphOpen[3], views->m_apSignalGraphFrames[3]},
        {"LinFrmInfoViewZOrder", 2, &views->m_bLinInfoViewOpen, g_pLinInfoFrame},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        WriteIni(QStringLiteral("[ZORDERFORVIEWS]\n%1=%2\n").arg(QLatin1String(c.key)).arg(c.place));
        for (const Case &d : cases)
            *d.open = 1;
        mdi->setActiveSubWindow(other);
        EXPECT_TRUE(app.RestoreViewZOrder());
        EXPECT_EQ(mdi->activeSubWindow(), c.expected);
        *c.open = 0;
        mdi->setActiveSubWindow(other);
        EXPECT_TRUE(app.RestoreViewZOrder());
        EXPECT_EQ(mdi->activeSubWindow(), other);
    }
    for (const Case &c : cases)
        *c.open = 0;
    for (QWidget *&f : views->m_apSignalGraphFrames)
        f = nullptr;
}

} // namespace
