// The signal graph view: its buttons, keys and wheel offline and online, the time axis following the seconds, the
// point limit, the colours by position, the replay of recorded samples, sampling of database and hand-made signals
// and what closing and reopening keep.
#include "signals/ui/SignalGraph.h"

#include "../stats/GraphTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "signals/SignalDefinitions.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "platform/DesktopServices.h"
#include "framework/ui/ViewFrame.h"
#include "mainframe/TavorlinDoc.h"
#include "monitor/SignalGraphSampling.h"
#include "app/MonitoringFlags.h"
#include "platform/TimerHost.h"
#include "signals/SignalStore.h"
#include "signals/ui/ConfigureSignalGraph.h"
#include "stats/ui/GraphContainer.h"
#include "stats/ui/GraphFrame.h"
#include "stats/ui/GraphPanel.h"
#include "stats/ui/GraphRuler.h"
#include "stats/ui/GraphWnd.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

namespace {

using graph_test::Range;
using graph_test::RangeOf;

SignalGraphSettings &Settings()
{
    return COzmGlobalsMgr::GetInstance()->m_SignalGraphSettings;
}

std::vector<double> TimesOf(const CGraphWnd &g, int curve)
{
    std::vector<double> out;
    const GraphPointRing &p = g.GetGraph(curve)->Points();
    for (size_t i = 0; i < p.Size(); ++i)
        out.push_back(p.At(i).x);
    return out;
}

class SignalGraphViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CTavorlinApp &app = TheApp();
        app.m_aSignalGraphRows[0] = {QStringLiteral("Speed<>ENG"), 1, 1, 0, 0.0};
        app.m_aSignalGraphRows[1] = {QStringLiteral("Rpm<>ENG"), 1, 1, 0, 0.0};
        app.m_aSignalGraphRows[2] = {QStringLiteral("Load<>ENG"), 1, 2, 0, 0.0};
        app.m_nSignalRows = 3;
        Configure(0, {{1, 1, QStringLiteral("Speed<>ENG")}, {1, 1, QStringLiteral("Rpm<>ENG")}});
        g_bOffline = 1;
    }
    void TearDown() override
    {
        view.reset();
        SetConfigureSignalGraphRunner(nullptr);
        signal_graph::FreeNodeListTable();
        g_bOffline = 1;
    }
    static void Configure(int k, const std::vector<GraphSignalSlot> &entries)
    {
        SignalGraphSignals &c = TheApp().m_aSignalGraphConfig[k];
        c.nSignalCount = int32_t(entries.size());
        for (size_t j = 0; j < entries.size(); ++j)
            c.aSlots[j] = entries[j];
    }
    void Open(int k = 0) { view = std::make_unique<CSignalGraph>(k); }
    CGraphWnd &Graph() const { return *view->Graph(); }
    void Fire(unsigned id, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            view->Timers().Fire(id);
    }

    std::unique_ptr<CSignalGraph> view;
};

TEST_F(SignalGraphViewTest, OpensWithTheSavedRangeTheAxesTheCurvesAndTheControlPlaced)
{
    Settings().m_adGraphXMin[1] = 2.0;
    Settings().m_adGraphXMax[1] = 9.0;
    Settings().m_adGraphYMin[1] = -5.0;
    Settings().m_adGraphYMax[1] = 5.0;
    Settings().m_anGraphViewState[1] = 0x3;
    Settings().m_anGraphFrameParts[1] = 0x2;
    Settings().m_abGraphCurveVisible[1][1] = 0;
    Configure(1, {{1, 1, QStringLiteral("Speed<>ENG")}, {1, 1, QStringLiteral("Rpm<>ENG")}});
    Open(1);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Signal Graph 2"));
    EXPECT_EQ(TheApp().m_apSignalGraphView[1], view.get());
    EXPECT_EQ(Graph().objectName(), QStringLiteral("Graph Window"));
    EXPECT_EQ(Graph().ControlId(), 11000);
    graph_test::ExpectViewAxes(Graph(), {"Time", "Sec", "Signal Value", "Eng Units", 4});
    EXPECT_EQ(RangeOf(Graph()), (Range{2.0, 9.0, -5.0, 5.0}));
    EXPECT_EQ(Graph().ZoomDepth(), 1u);
    ASSERT_EQ(Graph().GraphCount(), 2);
    EXPECT_EQ(Graph().GetGraph(1)->GetTitle(), QStringLiteral("Rpm<>ENG"));
    EXPECT_EQ(Graph().GetGraph(0)->GetColor(), 0x0000FFu); // red
    EXPECT_EQ(Graph().GetGraph(1)->GetColor(), 0x000000u); // black
    EXPECT_FALSE(Graph().GetGraph(1)->IsVisible());
    EXPECT_EQ(Graph().GetViewState(), 0x2u); // auto scale cleared at opening
    EXPECT_EQ(Settings().m_anGraphViewState[1], 0x2u);
    EXPECT_EQ(Graph().FrameParts(), 0x2u);
    EXPECT_TRUE(view->Timers().ActiveTimers().isEmpty()); // offline: no sampling
    // The control fills the view but the button row; the buttons sit on the bottom row, "&Back" rightmost.
    view->show();
    view->resize(700, 400);
    EXPECT_EQ(Graph().geometry(), QRect(0, 0, 700, 370));
    const QPushButton *back = view->ButtonOf(CSignalGraph::kBack);
    const QPushButton *select = view->ButtonOf(CSignalGraph::kSelect);
    EXPECT_EQ(back->geometry().topLeft(), QPoint(700 - back->width() - 2, 400 - back->height() - 2));
    EXPECT_EQ(select->x(), 700 - 8 * select->width() - 16);
}

TEST_F(SignalGraphViewTest, MovesAndZoomOfflineAndOnline)
{
    enum Act { Up, Down, KeyUp, KeyDown, Right, Left, KeyRight, KeyLeft, ZoomIn, ZoomOut, WheelToward, WheelAway };
    struct Case {
        const char *what;
        bool online;
        Range start;
        Act act;
        Range want;
        bool pushed;
    };
    const Range r0{0.0, 12.0, 0.0, 50.0};
    const Range r1{1.0, 12.0, 0.0, 50.0};
    const Case cases[] = {
        {"up", false, r0, Up, {0.0, 12.0, 0.2, 50.2}, true},
        {"down online", true, r0, Down, {0.0, 12.0, -0.2, 49.8}, true},
        {"up arrow online", true, r0, KeyUp, {0.0, 12.0, 0.2, 50.2}, true},
        {"down arrow", false, r0, KeyDown, {0.0, 12.0, -0.2, 49.8}, true},
        {"==> offline", false, r0, Right, {0.2, 12.2, 0.0, 50.0}, true},
        {"==> online does nothing", true, r0, Right, r0, false},
        {"right arrow online does nothing", true, r0, KeyRight, r0, false},
        {"<== at exactly 0.0 does nothing", false, r0, Left, r0, false},
        {"<== above 0", false, r1, Left, {0.8, 11.8, 0.0, 50.0}, true},
        {"left arrow above 0", false, r1, KeyLeft, {0.8, 11.8, 0.0, 50.0}, true},
        {"<== online does nothing", true, r1, Left, r1, false},
        {"zoom in", false, r0, ZoomIn, {0.0, 11.8, 0.0, 49.8}, true},
        {"zoom in online", true, r0, ZoomIn, {0.0, 11.8, 0.0, 49.8}, true},
        {"zoom in stops at the time minimum", false, {5.0, 5.1, 0.0, 50.0}, ZoomIn, {5.0, 5.1, 0.0, 49.8}, true},
        {"zoom in stops at the value minimum", false, {0.0, 12.0, 3.0, 3.1}, ZoomIn, {0.0, 11.8, 3.0, 3.1}, true},
        {"zoom in down to an empty axis", false, {0.0, 12.0, 0.0, 0.2}, ZoomIn, {0.0, 11.8, 0.0, 0.0}, true},
        {"zoom out", false, r0, ZoomOut, {0.0, 12.2, 0.0, 50.2}, true},
        {"zoom out refuses an empty time axis", false, {1.0, 0.8, 0.0, 50.0}, ZoomOut, {1.0, 0.8, 0.0, 50.0}, false},
        {"zoom out refuses an empty value axis", false, {0.0, 12.0, 1.0, 0.8}, ZoomOut, {0.0, 12.0, 1.0, 0.8}, false},
        {"wheel towards the user", false, r0, WheelToward, {0.0, 12.0, -2.0, 48.0}, true},
        {"wheel away online", true, r0, WheelAway, {0.0, 12.0, 2.0, 52.0}, true},
    };
    for (const Case &c : cases) {
        g_bOffline = c.online ? 0 : 1;
        Open();
        Graph().SetAxisRange(c.start[0], c.start[1], c.start[2], c.start[3], false);
        const size_t depth = Graph().ZoomDepth();
        const auto key = [&](int k) {
            QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
            QCoreApplication::sendEvent(&Graph(), &e);
        };
        const auto wheel = [&](int dy) {
            QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&Graph(), &e);
        };
        switch (c.act) {
        case Up: view->ButtonOf(CSignalGraph::kUp)->click(); break;
        case Down: view->ButtonOf(CSignalGraph::kDown)->click(); break;
        case KeyUp: key(Qt::Key_Up); break;
        case KeyDown: key(Qt::Key_Down); break;
        case Right: view->ButtonOf(CSignalGraph::kRight)->click(); break;
        case Left: view->ButtonOf(CSignalGraph::kLeft)->click(); break;
        case KeyRight: key(Qt::Key_Right); break;
        case KeyLeft: key(Qt::Key_Left); break;
        case ZoomIn: view->ButtonOf(CSignalGraph::kZoomIn)->click(); break;
        case ZoomOut: view->ButtonOf(CSignalGraph::kZoomOut)->click(); break;
        case WheelToward: wheel(-120); break;
        case WheelAway: wheel(120); break;
        }
        const Range got = RangeOf(Graph());
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], c.want[i], 1e-12) << c.what << " limit " << i;
        EXPECT_EQ(Graph().ZoomDepth(), depth + (c.pushed ? 1 : 0)) << c.what;
        if (c.pushed) {
            // The pushed range is the new one: going back from a range shown after it returns it.
            Range top{};
            Graph().SaveZoom(9.0, 9.0, 9.0, 9.0);
            ASSERT_EQ(Graph().RestoreZoom(&top[0], &top[1], &top[2], &top[3]), 1);
            EXPECT_EQ(top, got) << c.what;
        }
        view.reset();
    }
}

TEST_F(SignalGraphViewTest, BackSetsAllLimitsOfflineAndOnlyTheValuesOnline)
{
    struct Case {
        bool online;
        Range want;
    };
    for (const Case &c : {Case{false, {3.0, 4.0, 5.0, 6.0}}, Case{true, {0.0, 12.0, 5.0, 6.0}}}) {
        g_bOffline = c.online ? 0 : 1;
        Settings() = SignalGraphSettings(); // the closed view of the case before saved its range
        Open();
        Graph().SaveZoom(3.0, 4.0, 5.0, 6.0);
        Graph().SaveZoom(7.0, 8.0, 9.0, 10.0); // the range shown now, on top
        const size_t depth = Graph().ZoomDepth();
        view->ButtonOf(CSignalGraph::kBack)->click();
        EXPECT_EQ(RangeOf(Graph()), c.want) << c.online; // the range before the one shown
        EXPECT_EQ(Graph().ZoomDepth(), depth - 1) << c.online; // popped, nothing pushed
        // Down to the range pushed at opening, then nothing is left: the range stays.
        view->ButtonOf(CSignalGraph::kBack)->click();
        EXPECT_EQ(RangeOf(Graph()), (Range{0.0, 12.0, 0.0, 50.0}));
        view->ButtonOf(CSignalGraph::kBack)->click();
        EXPECT_EQ(RangeOf(Graph()), (Range{0.0, 12.0, 0.0, 50.0}));
        Graph().SetAxisRange(1, 2, 3, 4, false);
        view->ButtonOf(CSignalGraph::kBack)->click();
        EXPECT_EQ(RangeOf(Graph()), (Range{1, 2, 3, 4}));
        view.reset();
    }
}

TEST_F(SignalGraphViewTest, SelectOnlyOfflineAndColoursStayWithTheirPositions)
{
    int runs = 0;
    SetConfigureSignalGraphRunner([&](CConfigureSignalGraph &dlg) {
        ++runs;
        // Swap the two signals: remove the first and add it again behind the second.
        TheApp().m_dwChannelMask = 1;
        TheApp().m_astrCardTypeName[0] = QStringLiteral("VX-CAN-82527");
        if (!dlg.InitDialog())
            return 0;
        dlg.SelectedList()->item(0)->setSelected(true);
        dlg.OnRemove();
        for (int i = 0; i < dlg.SourceList()->count(); ++i)
            dlg.SourceList()->item(i)->setSelected(dlg.SourceList()->item(i)->text() == QLatin1String("Speed<>ENG"));
        dlg.OnAdd();
        dlg.OnOK();
        return int(dlg.result());
    });
    g_bOffline = 0;
    Open();
    view->ButtonOf(CSignalGraph::kSelect)->click();
    EXPECT_EQ(runs, 0); // not while monitoring runs
    view.reset();

    g_bOffline = 1;
    Settings().m_abGraphCurveVisible[0][1] = 0;
    Open();
    ASSERT_EQ(Graph().GetGraph(0)->GetTitle(), QStringLiteral("Speed<>ENG"));
    view->ButtonOf(CSignalGraph::kSelect)->click();
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(Graph().GraphCount(), 2);
    EXPECT_EQ(Graph().GetGraph(0)->GetTitle(), QStringLiteral("Rpm<>ENG"));
    EXPECT_EQ(Graph().GetGraph(1)->GetTitle(), QStringLiteral("Speed<>ENG"));
    EXPECT_EQ(Graph().GetGraph(0)->GetColor(), 0x0000FFu); // red stays at position 0
    EXPECT_EQ(Graph().GetGraph(1)->GetColor(), 0x000000u); // black at position 1
    EXPECT_TRUE(Graph().GetGraph(1)->IsVisible());         // every position visible again
    EXPECT_EQ(Settings().m_abGraphCurveVisible[0][1], 1u);
    EXPECT_EQ(RangeOf(Graph())[1], 12.0);
}

TEST_F(SignalGraphViewTest, TheTimeAxisFollowsTheWholeSecondsAndPointsFallOnThem)
{
    g_bOffline = 0;
    Settings().m_nSignalGraphPoints = 5000;
    Open();
    EXPECT_EQ(view->Timers().TimerInterval(CSignalGraph::kTimerSample), 50);
    EXPECT_EQ(view->Timers().TimerInterval(CSignalGraph::kTimerSecond), 1000);
    for (int s = 1; s <= 14; ++s) {
        Fire(CSignalGraph::kTimerSample, 20);
        Fire(CSignalGraph::kTimerSecond);
        EXPECT_DOUBLE_EQ(view->PointTime(), double(s)) << s; // the next step starts from the new second
        if (s == 12) {
            EXPECT_EQ(RangeOf(Graph()), (Range{0.0, 12.0, 0.0, 50.0}));
        } else if (s == 13) {
            EXPECT_EQ(RangeOf(Graph()), (Range{1.0, 13.0, 0.0, 50.0}));
        } else if (s == 14) {
            EXPECT_EQ(RangeOf(Graph()), (Range{2.0, 14.0, 0.0, 50.0}));
        }
    }
    EXPECT_EQ(Graph().FrameOption(), 9);
    // A step plots at the time after it; every point is later than the one before: no second is drawn over
    // another and none lags.
    const std::vector<double> t = TimesOf(Graph(), 0);
    ASSERT_EQ(t.size(), 280u);
    EXPECT_DOUBLE_EQ(t[0], 0.05);
    EXPECT_NEAR(t[19], 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(t[20], 1.05);
    EXPECT_DOUBLE_EQ(t[40], 2.05);
    EXPECT_NEAR(t[279], 14.0, 1e-9);
    for (size_t i = 1; i < t.size(); ++i)
        ASSERT_GT(t[i], t[i - 1]) << i;
}

// The time axis reads the visible range in seconds: a 2.35 s curve on 0 to 12 s has labels up to 10 s and more,
// none outside the range, and the plain unit as its title.
TEST_F(SignalGraphViewTest, TheTimeAxisReadsTheVisibleRangeInSeconds)
{
    g_bOffline = 0;
    Open();
    Fire(CSignalGraph::kTimerSample, 47);
    view->show();
    view->resize(700, 400);
    (void)view->grab(); // paints the rulers
    ASSERT_NEAR(Graph().GetGraph(0)->GetPoint(Graph().GetGraph(0)->GetSize() - 1).x, 2.35, 1e-9);
    ASSERT_EQ(RangeOf(Graph()), (Range{0.0, 12.0, 0.0, 50.0}));
    graph_test::ExpectTimeRulerReadsSeconds(Graph(), {0.0, 12.0, 9.0, "2.0"});
}

// The value axis's title reads whole: the vertical ruler is as wide as its title needs, and the plot starts
// right of it.
TEST_F(SignalGraphViewTest, TheValueAxisTitleReadsEngUnitsWhole)
{
    Open();
    view->show();
    view->resize(700, 400);
    (void)view->grab(); // paints the rulers
    const CGraphContainer *container = Graph().GetGraphFrame()->Container();
    const FVRuler *ruler = container->VerticalRuler();
    EXPECT_EQ(ruler->LastDrawn().strTitle, QStringLiteral("Eng Units"));
    QFont font;
    font.setPixelSize(FRuler::FontHeight(ruler->logicalDpiX()));
    const QFontMetrics fm(font, ruler);
    // The title stands 5 pixels in from the ruler's left edge.
    EXPECT_LE(5 + fm.horizontalAdvance(QStringLiteral("Eng Units")), ruler->width());
    EXPECT_GE(container->Panel()->x(), ruler->geometry().right() + 1);
    // The title's end is on the ruler's picture: "its" is drawn in the title's colour on the title's row, left of
    // the tick marks.
    const QImage picture = const_cast<FVRuler *>(ruler)->grab().toImage();
    const int titleStart = 5 + fm.horizontalAdvance(QStringLiteral("Eng Un"));
    const int titleEnd = std::min(5 + fm.horizontalAdvance(QStringLiteral("Eng Units")),
                                  picture.width() - FRuler::TickLength(ruler->logicalDpiX()) - 2);
    const int titleTop = fm.horizontalAdvance(QStringLiteral("Eng Units-10")) + FRuler::TitleGap(ruler->logicalDpiX()) - 49;
    bool ink = false;
    for (int y = std::max(0, titleTop); y < std::min(picture.height(), titleTop + fm.height()) && !ink; ++y)
        for (int x = titleStart; x < titleEnd && !ink; ++x)
            ink = QColor(picture.pixel(x, y)) == FRuler::kTickColour;
    EXPECT_TRUE(ink) << "\"its\" of the title is not drawn";
}

// A value beyond the value axis widens it before its point is added: the curve stays in the pane, live and in a
// replay; values inside the axis leave it as it is.
TEST_F(SignalGraphViewTest, TheValueAxisTakesInValuesBeyondIt)
{
    g_bOffline = 0;
    Open();
    ASSERT_EQ(RangeOf(Graph()), (Range{0.0, 12.0, 0.0, 50.0}));
    TheApp().m_aSignalGraphRows[0].dLastValue = 44.0;
    Fire(CSignalGraph::kTimerSample);
    EXPECT_EQ(RangeOf(Graph()), (Range{0.0, 12.0, 0.0, 50.0})) << "a value inside changes nothing";
    TheApp().m_aSignalGraphRows[0].dLastValue = 255.0;
    Fire(CSignalGraph::kTimerSample);
    // A twentieth of the new span is spare above the highest value.
    EXPECT_EQ(RangeOf(Graph()), (Range{0.0, 12.0, 0.0, 255.0 + 255.0 / 20.0}));
    TheApp().m_aSignalGraphRows[1].dLastValue = -45.0;
    Fire(CSignalGraph::kTimerSample);
    const double span = 255.0 + 255.0 / 20.0 + 45.0;
    EXPECT_EQ(RangeOf(Graph()), (Range{0.0, 12.0, -45.0 - span / 20.0, 255.0 + 255.0 / 20.0}));
    EXPECT_EQ(Graph().ZoomDepth(), 1u) << "the widening is no zoom step";
    // A hidden curve's values do not move the axis.
    view.reset();
    Settings() = SignalGraphSettings();
    Settings().m_abGraphCurveVisible[0][0] = 0;
    TheApp().m_aSignalGraphRows[0].dLastValue = 1000.0;
    TheApp().m_aSignalGraphRows[1].dLastValue = 10.0;
    Open();
    Fire(CSignalGraph::kTimerSample);
    EXPECT_EQ(RangeOf(Graph()), (Range{0.0, 12.0, 0.0, 50.0}));
    view.reset();

    // Opened offline over recorded samples of 0 to 255.
    g_bOffline = 1;
    Settings() = SignalGraphSettings();
    signal_graph::FreeNodeListTable();
    for (int s = 0; s <= 255; s += 5)
        signal_graph::AppendSample(0, double(s), 0.05 * (s + 1));
    signal_graph::AppendSample(0, 255.0, 20.0);
    // The replay runs before the opening clears the control's widening: the range takes in every sample.
    Open();
    EXPECT_EQ(RangeOf(Graph()), (Range{0.0, 20.0, 0.0, 255.0}));
}

TEST_F(SignalGraphViewTest, ACurveKeepsOneFewerPointsThanTheLimit)
{
    struct Case {
        uint32_t limit;
        int steps;
        size_t kept;
    };
    for (const Case &c : {Case{5000, 6000, 4999}, Case{10, 10, 9}, Case{10, 9, 9}, Case{10, 8, 8}, Case{2, 5, 1}}) {
        g_bOffline = 0;
        Settings().m_nSignalGraphPoints = c.limit;
        Open();
        Fire(CSignalGraph::kTimerSample, c.steps);
        EXPECT_EQ(Graph().GetGraph(0)->Points().Size(), c.kept) << c.limit << " " << c.steps;
        EXPECT_EQ(Graph().GetGraph(1)->Points().Size(), c.kept) << c.limit << " " << c.steps;
        // The oldest went: the last point is the newest step's.
        EXPECT_NEAR(Graph().GetGraph(0)->Points().At(c.kept - 1).x, c.steps * 0.05, 1e-9);
        EXPECT_LE(view->PointCount(), c.limit);
        view.reset();
    }
}

TEST_F(SignalGraphViewTest, ACurveWithoutItsRowAndAGraphWithoutCurvesGetNoPoints)
{
    g_bOffline = 0;
    Configure(0, {{1, 1, QStringLiteral("Gone<>ENG")},
                  {2, 1, QStringLiteral("Rpm<>ENG")}, // wrong channel
                  {1, 1, QStringLiteral("Rpm<>ENG")}});
    Open();
    Fire(CSignalGraph::kTimerSample, 3);
    EXPECT_EQ(Graph().GetGraph(0)->Points().Size(), 0u);
    EXPECT_EQ(Graph().GetGraph(1)->Points().Size(), 0u);
    EXPECT_EQ(Graph().GetGraph(2)->Points().Size(), 3u);
    view.reset();
    Configure(0, {});
    Open();
    Fire(CSignalGraph::kTimerSample, 3);
    EXPECT_EQ(Graph().GraphCount(), 0);
    EXPECT_EQ(view->PointCount(), 0u);
}

TEST_F(SignalGraphViewTest, ATimerWhileOfflineResetsTheSamples)
{
    g_bOffline = 0;
    Open();
    Fire(CSignalGraph::kTimerSample, 5);
    Fire(CSignalGraph::kTimerSecond);
    TheApp().m_aSignalGraphRows[1].dLastValue = 7.0;
    Settings().m_abGraphRowPending[0][2] = 1;
    Settings().m_abGraphRowPending[1][2] = 1;
    g_bOffline = 1;
    Fire(CSignalGraph::kTimerSample);
    EXPECT_EQ(view->PointTime(), 0.0);
    EXPECT_EQ(view->Seconds(), 0.0);
    EXPECT_EQ(view->PointCount(), 0u);
    EXPECT_EQ(TheApp().m_aSignalGraphRows[1].dLastValue, 0.0);
    EXPECT_EQ(Settings().m_abGraphRowPending[0][2], 0u);
    EXPECT_EQ(Settings().m_abGraphRowPending[1][2], 1u); // another graph's flags stay
    EXPECT_EQ(Graph().GetGraph(0)->Points().Size(), 5u); // the points stay
}

TEST_F(SignalGraphViewTest, OpenedOfflineItShowsTheRecordedSamplesAtTheirTimesAlsoAfterAWrap)
{
    struct Case {
        int samples;
        size_t shown;
        double first;
    };
    for (const Case &c : {Case{40, 40, 0.05}, Case{250, 250, 0.05}, Case{251, 250, 0.10}, Case{333, 250, 4.2}}) {
        signal_graph::FreeNodeListTable();
        for (int s = 1; s <= c.samples; ++s) {
            signal_graph::AppendSample(0, 100.0 + s, s * 0.05); // row 0: Speed
            signal_graph::AppendSample(1, 200.0 + s, s * 0.05); // row 1: Rpm
        }
        Open();
        ASSERT_EQ(Graph().GetGraph(0)->Points().Size(), c.shown) << c.samples;
        const GraphPointRing &p = Graph().GetGraph(1)->Points();
        ASSERT_EQ(p.Size(), c.shown);
        EXPECT_TRUE(p.TimesNeverFall()) << c.samples; // no line back across the graph
        EXPECT_NEAR(p.At(0).x, c.first, 1e-9) << c.samples;
        EXPECT_NEAR(p.At(c.shown - 1).x, c.samples * 0.05, 1e-9) << c.samples;
        EXPECT_EQ(p.At(c.shown - 1).y, 200.0 + c.samples);
        EXPECT_EQ(Graph().GetGraph(0)->Points().At(0).y, 100.0 + c.samples - double(c.shown) + 1);
        view.reset();
    }
}

// Signals of one name on two channels (and on two protocols of one channel) are told apart: each curve shows the
// samples of its own channel and protocol only.
TEST_F(SignalGraphViewTest, OpenedOfflineSameNamedSignalsOfTwoChannelsKeepTheirOwnSamples)
{
    CTavorlinApp &app = TheApp();
    app.m_aSignalGraphRows[0] = {QStringLiteral("Speed<>ENG"), 1, 1, 0, 0.0}; // protocol 1, channel 1
    app.m_aSignalGraphRows[1] = {QStringLiteral("Speed<>ENG"), 1, 2, 0, 0.0}; // protocol 1, channel 2
    app.m_aSignalGraphRows[2] = {QStringLiteral("Speed<>ENG"), 2, 2, 0, 0.0}; // protocol 2, channel 2
    app.m_nSignalRows = 3;
    Configure(0, {{2, 1, QStringLiteral("Speed<>ENG")}, {1, 1, QStringLiteral("Speed<>ENG")},
                  {2, 2, QStringLiteral("Speed<>ENG")}});
    signal_graph::FreeNodeListTable();
    for (int s = 1; s <= 3; ++s)
        for (int row = 0; row < 3; ++row)
            signal_graph::AppendSample(row, 100.0 * (row + 1) + s, s * 0.05);
    Open();
    const double bases[3] = {200.0, 100.0, 300.0};
    for (int curve = 0; curve < 3; ++curve) {
        SCOPED_TRACE(curve);
        const GraphPointRing &p = Graph().GetGraph(curve)->Points();
        ASSERT_EQ(p.Size(), 3u);
        for (size_t i = 0; i < p.Size(); ++i)
            EXPECT_EQ(p.At(i).y, bases[curve] + double(i + 1));
    }
}

TEST_F(SignalGraphViewTest, ADatabaseSignalAndAHandMadeSignalOfOneFrameAreBothPlotted)
{
    // Frame 0x120 on channel 1: byte 2 is a database signal, byte 1 a signal added by hand.
    CTavorlinApp &app = TheApp();
    app.m_anDbByteOrder[0] = 2;
    auto *spare = new SignalDefNode;
    auto *def = new SignalDefNode;
    def->strName = QStringLiteral("Engine speed"); // the parameter's name: never a row's label
    def->strAcronym = QStringLiteral("Speed");
    def->strKey = QStringLiteral("Speed<>ENG");
    def->nFrameId = 0x120;
    def->nProtocol = 1;
    def->nDataType = 2;
    def->nStartByte = 2;
    def->nStartBit = 0;
    def->nLength = 8;
    def->pNext = spare;
    g_apSignalDefHead[0] = def;
    ManualSignalRecord m;
    m.strSignalAcronym = QStringLiteral("Rpm");
    m.strFrameAcronym = QStringLiteral("ENG");
    m.nFrameId = 0x120;
    m.nProtocol = 1;
    m.nDataType = 8;
    m.nByteOrder = 2;
    m.nStartByte = 1;
    m.nStartBit = 0;
    m.nLength = 8;
    m.fResolution = 0.5f;
    m.nRowNo = 1;
    AppendManualSignal(0, m);
    for (uint32_t r = 0; r < 2; ++r) {
        SignalRowFrame &f = g_aSignalRowFrames[r];
        f.nIdentifier = 0x120;
        f.nChannel = 1;
        f.nProtocol = 1;
        f.nLength = 3;
        f.abData[0] = 0x00;
        f.abData[1] = 0x64; // 100 x 0.5
        f.abData[2] = 0x2A; // 42
    }
    g_bOffline = 0;
    Open();
    Settings().m_abGraphRowPending[0][0] = 1;
    Fire(CSignalGraph::kTimerSample);
    ASSERT_EQ(Graph().GetGraph(0)->Points().Size(), 1u);
    EXPECT_EQ(Graph().GetGraph(0)->Points().At(0).y, 42.0);
    EXPECT_EQ(Graph().GetGraph(1)->Points().At(0).y, 50.0);
    EXPECT_EQ(Settings().m_abGraphRowPending[0][0], 0u);
    // A step without a new frame plots the latest values again.
    Fire(CSignalGraph::kTimerSample);
    EXPECT_EQ(Graph().GetGraph(0)->Points().At(1).y, 42.0);
    EXPECT_DOUBLE_EQ(Graph().GetGraph(0)->Points().At(0).x, 0.05);
    EXPECT_DOUBLE_EQ(Graph().GetGraph(0)->Points().At(1).x, 0.1);
    view.reset();
    g_apSignalDefHead[0] = nullptr;
    delete def;
    delete spare;
    app.FreeManualSignalLists();
}

TEST_F(SignalGraphViewTest, ClosingKeepsRangeColoursVisibilityAndViewStateForTheNextOpening)
{
    Open(2);
    Configure(2, {{1, 1, QStringLiteral("Speed<>ENG")}, {1, 1, QStringLiteral("Rpm<>ENG")}});
    view->ApplyGraphSettings(0);
    view->AddCurves();
    Graph().SetAxisRange(1.5, 7.5, -1.0, 9.0, false);
    Graph().GetGraph(1)->SetColor(0x00FF00);
    Graph().GetGraph(0)->SetVisible(false);
    Graph().UpdateView(0x5, false);
    Graph().ShowFrameParts(0x3);
    view.reset();
    EXPECT_EQ(TheApp().m_apSignalGraphView[2], nullptr);
    EXPECT_EQ(Settings().m_adGraphXMin[2], 1.5);
    EXPECT_EQ(Settings().m_adGraphYMax[2], 9.0);
    EXPECT_EQ(Settings().m_aclrGraphCurve[2][1], 0x00FF00u);
    EXPECT_EQ(Settings().m_abGraphCurveVisible[2][0], 0u);
    EXPECT_EQ(Settings().m_anGraphViewState[2], 0x5u);
    EXPECT_EQ(Settings().m_anGraphFrameParts[2], 1u);
    Open(2);
    EXPECT_EQ(RangeOf(Graph()), (Range{1.5, 7.5, -1.0, 9.0}));
    EXPECT_EQ(Graph().GetGraph(1)->GetColor(), 0x00FF00u);
    EXPECT_FALSE(Graph().GetGraph(0)->IsVisible());
    EXPECT_EQ(Graph().GetViewState(), 0x4u);
}

TEST_F(SignalGraphViewTest, MonitoringStartOpensTheTimeAxisAtZeroAndStoreAndApplyServeTheConfiguration)
{
    g_bOffline = 0;
    Settings().m_adGraphXMin[0] = 4.0;
    Settings().m_adGraphXMax[0] = 6.0;
    Open();
    EXPECT_EQ(RangeOf(Graph())[0], 0.0); // online the saved time axis becomes 0..12
    EXPECT_EQ(RangeOf(Graph())[1], 12.0);
    Fire(CSignalGraph::kTimerSample, 4);
    Graph().SetAxisRange(3, 9, 1, 2, false);
    ISignalGraph *graph = TheApp().m_apSignalGraphView[0];
    ASSERT_EQ(graph, view.get());
    graph->ResetSamples();
    graph->SetTimeRange(0.0, 12.0);
    graph->ClearCurves();
    EXPECT_EQ(RangeOf(Graph()), (Range{0.0, 12.0, 1.0, 2.0}));
    EXPECT_EQ(Graph().GetGraph(0)->Points().Size(), 0u);
    graph->StopSamplingTimers();
    EXPECT_TRUE(view->Timers().ActiveTimers().isEmpty());
    graph->StartSamplingTimers();
    EXPECT_EQ(view->Timers().ActiveTimers().size(), 2);
    Graph().GetGraph(0)->SetColor(0x123456);
    graph->StoreGraphSettings();
    EXPECT_EQ(Settings().m_aclrGraphCurve[0][0], 0x123456u);
    graph->ApplyGraphSettings(2);
    EXPECT_EQ(Graph().GraphCount(), 0);
}

} // namespace

namespace {

TEST_F(SignalGraphViewTest, ApplyGraphSettingsRemovesEveryCurveByItsNumber)
{
    Configure(0, {{1, 1, QStringLiteral("Speed<>ENG")},
                  {1, 1, QStringLiteral("Rpm<>ENG")},
                  {1, 2, QStringLiteral("Load<>ENG")}});
    Open();
    ASSERT_EQ(Graph().GraphCount(), 3);
    view->ApplyGraphSettings(3);
    EXPECT_EQ(Graph().GraphCount(), 0);
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(Graph().GetGraph(j), nullptr) << j;
    // The slots are free again: the next curves take numbers 0, 1, 2.
    view->AddCurves();
    EXPECT_EQ(Graph().GraphCount(), 3);
    EXPECT_EQ(Graph().GetGraph(2)->GetTitle(), QStringLiteral("Load<>ENG"));
}

TEST_F(SignalGraphViewTest, BackAfterUpGoesBackAtOnce)
{
    for (const bool online : {false, true}) {
        g_bOffline = online ? 0 : 1;
        Settings() = SignalGraphSettings();
        Open();
        const Range opened = RangeOf(Graph());
        view->ButtonOf(CSignalGraph::kUp)->click();
        EXPECT_NE(RangeOf(Graph()), opened) << online;
        view->ButtonOf(CSignalGraph::kBack)->click();
        EXPECT_EQ(RangeOf(Graph()), opened) << online;
        view.reset();
    }
}

} // namespace

namespace {

// A child frame of the main window's kind: it shows what its document titles.
class TitledFrame : public QWidget, public IViewFrame {
public:
    explicit TitledFrame(uint32_t kind) : m_nKind(kind)
    {
        m_doc.onTitleChanged = [this](const QString &t) { setWindowTitle(t); };
    }
    uint32_t ViewKind() const override { return m_nKind; }
    CTavorlinDoc *Document() const override { return const_cast<CTavorlinDoc *>(&m_doc); }

private:
    uint32_t m_nKind;
    CTavorlinDoc m_doc;
};

// Taking the focus makes a graph the active view and has its document title its frame as a graph of its number,
// whatever view was made last; the graph control's frame takes the keyboard focus.
TEST_F(SignalGraphViewTest, TheFocusTitlesTheFrameAsItsGraph)
{
    for (const int k : {1, 3}) {
        SCOPED_TRACE(k);
        TitledFrame frame(uint32_t(15 + k));
        frame.setWindowTitle(QStringLiteral("before"));
        auto *graph = new CSignalGraph(k, &frame);
        g_nCurrentViewKind = 1;
        g_nActiveViewKind = 0;
        QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(graph, &focus);
        EXPECT_EQ(g_nActiveViewKind, uint32_t(15 + k));
        EXPECT_EQ(frame.windowTitle(), CTavorlinDoc::ComposeTitle(uint32_t(15 + k), CTavorlinDoc::TitleBase(uint32_t(15 + k))));
        EXPECT_TRUE(frame.windowTitle().startsWith(QStringLiteral("Signal Graph %1").arg(k + 1)));
        EXPECT_EQ(g_nCurrentViewKind, 1u);
        // Focus reaching the graph control first makes the graph active and titled the same way.
        frame.setWindowTitle(QStringLiteral("before"));
        g_nActiveViewKind = 0;
        QFocusEvent inner(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(graph->findChild<CGraphWnd *>(), &inner);
        EXPECT_EQ(g_nActiveViewKind, uint32_t(15 + k));
        EXPECT_TRUE(frame.windowTitle().startsWith(QStringLiteral("Signal Graph %1").arg(k + 1)));
    }
}

// F1 opens the manual from the view and from its graph control; a key that neither takes is left to the parent,
// moves nothing and opens nothing. Focus on the view goes on to the graph control's frame.
TEST_F(SignalGraphViewTest, FOneOpensTheManualAndOtherKeysGoOnToTheParent)
{
    platform::SetUrlOpener([](const QUrl &) { return true; });
    TheApp().m_strManualAddress = QStringLiteral("https://manual.example/Tavorlin.pdf");
    COzmSFPMgr &help = *COzmSFPMgr::GetInstance();
    help.EndDdeConversation();
    QWidget frame;
    auto *graph = new CSignalGraph(0, &frame);
    CGraphWnd &control = *graph->Graph();
    control.SetAxisRange(0.0, 12.0, 0.0, 50.0, false);
    const size_t depth = control.ZoomDepth();
    const auto press = [](QObject *to, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(to, &e);
        return e.isAccepted();
    };
    EXPECT_FALSE(press(graph, Qt::Key_A)) << "the view leaves the key to its parent";
    press(&control, Qt::Key_A);
    EXPECT_EQ(help.m_dwDdeInstance, 0u) << "no manual opened";
    EXPECT_EQ(RangeOf(control), (Range{0.0, 12.0, 0.0, 50.0}));
    EXPECT_EQ(control.ZoomDepth(), depth);
    for (QObject *to : {static_cast<QObject *>(&control), static_cast<QObject *>(graph)}) {
        EXPECT_TRUE(press(to, Qt::Key_F1));
        EXPECT_NE(help.m_dwDdeInstance, 0u) << "the manual opened";
        help.EndDdeConversation();
    }
    EXPECT_EQ(RangeOf(control), (Range{0.0, 12.0, 0.0, 50.0}));
    platform::SetUrlOpener(nullptr);

    QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(graph, &focus);
    EXPECT_EQ(frame.focusWidget(), control.GetGraphFrame());
}

} // namespace
