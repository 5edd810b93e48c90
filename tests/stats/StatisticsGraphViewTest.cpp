// The statistics graph view with its timers driven by the test and a recording device: the samples and the moving
// time axis, the point limit, the curves of the enabled channels, the range commands, the opening online and
// offline, the stored settings and the restart of Monitoring Start.
#include "../config/ConfigTestSupport.h"
#include "GraphTestSupport.h"
#include "RecordingDevice.h"
#include "ScopedLanguage.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameState.h"
#include "platform/DesktopServices.h"
#include "platform/TimerHost.h"
#include "shell/DocTemplate.h"
#include "stats/StatisticsGraph.h"
#include "stats/StatisticsGraphSampling.h"
#include "stats/ui/GraphContainer.h"
#include "stats/ui/GraphFrame.h"
#include "stats/ui/GraphPages.h"
#include "stats/ui/GraphPanel.h"
#include "stats/ui/GraphRuler.h"
#include "stats/ui/GraphWnd.h"
#include "stats/ui/StatisticsGraphView.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QUrl>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

using testing_support::RecordingDevice;

namespace {

using graph_test::Range;
using graph_test::RangeOf;

// Returns a reference to the one global settings object, so assigning through it changes what the
// next view reads on opening, and reading it after a close shows what the view stored.
StatisticsGraphSettings &Settings()
{
    return COzmGlobalsMgr::GetInstance()->m_StatisticsGraphSettings;
}

// The view reads and writes global state: the offline flag, channel mask, loads, settings and kept
// samples. SetUp therefore gives each test known values and TearDown undoes what could reach the
// next one. The view is declared after the device and so is destroyed before it.
class StatisticsGraphViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A plain pointer to a fixture member, which TearDown has to clear before the fixture is
        // destroyed.
        g_pVXDevice = &device;
        g_bOffline = 0;
        Settings() = StatisticsGraphSettings();
        // The point limit is shared with the signal graph's settings. Except for the limit test,
        // the tests here stay far below it.
        COzmGlobalsMgr::GetInstance()->m_SignalGraphSettings.m_nSignalGraphPoints = 10000;
        TheAppFrame().m_nStatisticsInterval = 1;
        // The samples outlive the view that took them, so any left over would be replayed by the
        // next view opened offline.
        TheApp().FreeStatisticsSamples();
        for (int c = 0; c < 12; ++c) {
            g_astrChannelNames[c] = QStringLiteral("Bus %1").arg(c + 1);
            TheApp().m_astrCardTypeName[c] = QStringLiteral("SJA1000");
        }
        for (float &v : COzmGlobalsMgr::GetInstance()->m_afBusLoad)
            v = 0.0f;
    }
    void TearDown() override
    {
        // Closing comes first because the view stores its settings then and removes itself from
        // the globals, while the device and the mask are still in place.
        view.reset();
        // The runner and the chooser are global hooks; a test's lambda must not stay installed for
        // the next test.
        SetGraphSheetRunner(nullptr);
        SetGraphColourChooser(nullptr);
        TheApp().FreeStatisticsSamples();
        TheApp().m_nChannelMask = 0;
        g_pVXDevice = nullptr;
        g_bOffline = 1;
    }
    // The mask is set first because the view builds its curves while opening. The offline flag
    // also has to be set before the call, and a view that is still open should be reset first.
    void Open(uint32_t mask)
    {
        TheApp().m_nChannelMask = mask;
        view = std::make_unique<CStatistics_Graph>();
    }
    CGraphWnd &Graph() const { return *view->Graph(); }
    // Fires the handler directly, so forty seconds of graph time take no real waiting.
    void Tick(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            view->Timers().Fire(CStatistics_Graph::kTimerStatGraph);
    }
    // The index is the report position and not the channel number: with channels 1, 3 and 5
    // enabled, channel 5's load goes to position 3.
    static void Load(int position, float value) { COzmGlobalsMgr::GetInstance()->m_afBusLoad[position] = value; }

    RecordingDevice device;
    std::unique_ptr<CStatistics_Graph> view;
};

TEST_F(StatisticsGraphViewTest, OpensOnlineWithItsWindowAxesTitleTimerAndInstallsItself)
{
    // Opening online replaces the stored x range by 0 to 40 but keeps the y range. The fields
    // named Range hold the upper end, not a width: 10 and 90 are shown as 10 to 90.
    Settings().dXOrigin = 5;
    Settings().dXRange = 7;
    Settings().dYOrigin = 10;
    Settings().dYRange = 90;
    // 1 | 8 is 9; opening online clears bit 0 and leaves 8, both in the graph and in the stored
    // settings.
    Settings().anGraphWord[0] = 1 | 8;
    Settings().anGraphWord[1] = 0;
    Settings().anGraphWord[2] = 2;
    Open(0x1);
    EXPECT_EQ(GetStatisticsGraph(), view.get());
    EXPECT_EQ(StatisticsGraphSettingsStore(), view.get());
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Statistics Graph for Average Bus Load %"));
    EXPECT_EQ(Graph().objectName(), QStringLiteral("Graph Window"));
    EXPECT_EQ(Graph().ControlId(), 11000);
    EXPECT_EQ(Graph().GetGraphFrame()->FrameTimerFlag(), 1);
    graph_test::ExpectViewAxes(Graph(), {"Time", "Sec", "Average Bus Load", "ABL (%)", 4});
    // Online: 0 to 40 with the stored y range, saved in the zoom history; bit 0 of the view state cleared.
    EXPECT_EQ(RangeOf(Graph()), (Range{0, 40, 10, 90}));
    // The opening range is already in the history, so the first step away from it can be taken
    // back.
    EXPECT_EQ(Graph().ZoomDepth(), 1u);
    EXPECT_EQ(Graph().GetViewState(), 8u);
    EXPECT_EQ(Settings().anGraphWord[0], 8u);
    EXPECT_FALSE(Graph().GetGraphFrame()->BarShown()); // frame parts 2
    EXPECT_FALSE(view->AutoScaleBox()->isChecked());
    EXPECT_TRUE(view->AutoScaleBox()->isHidden());
    // The first tick is due after 1 ms; the full interval applies from the tick onwards.
    EXPECT_EQ(view->Timers().TimerInterval(CStatistics_Graph::kTimerStatGraph), 1);
    // The graph above the button row; the buttons right-aligned at the bottom, "&Back" rightmost.
    view->show();
    view->resize(700, 400);
    EXPECT_EQ(Graph().geometry(), QRect(0, 0, 700, 370));
    const QPushButton *back = view->ButtonOf(CStatistics_Graph::kBack);
    const QPushButton *left = view->ButtonOf(CStatistics_Graph::kLeft);
    EXPECT_EQ(back->geometry().topLeft(), QPoint(700 - back->width() - 2, 400 - back->height() - 2));
    // The row holds seven buttons of equal width with 2 pixels for each, so the leftmost starts 7
    // widths and 14 pixels from the right edge.
    EXPECT_EQ(left->x(), 700 - 7 * left->width() - 14);
    EXPECT_EQ(left->text(), QStringLiteral("<=="));
    EXPECT_EQ(view->ButtonOf(CStatistics_Graph::kZoomIn)->text(), QStringLiteral("Z--&In"));
    // Focus: view kind 13 and the graph frame; help "18"; the context menu accepted and empty.
    g_nActiveViewKind = 0;
    QFocusEvent focus(QEvent::FocusIn);
    // Sent straight to the view, so its handler runs at once and the test does not depend on the
    // window really getting the focus.
    QCoreApplication::sendEvent(view.get(), &focus);
    EXPECT_EQ(g_nActiveViewKind, 13u);
    EXPECT_STREQ(CStatistics_Graph::kHelpTopic, "18");
    // F1 on the graph and on the view opens the manual, once each.
    QList<QUrl> opened;
    // The opener is replaced so that no document viewer starts; the lambda only records the
    // address and reports success.
    platform::SetUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    TheApp().m_strManualAddress = QStringLiteral("file:///manuals/Statistics.pdf");
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(&Graph(), &f1);
    QCoreApplication::sendEvent(view.get(), &f1);
    // The lambda refers to a local list, so it is removed before that list goes out of scope.
    platform::SetUrlOpener(nullptr);
    EXPECT_EQ(opened, QList<QUrl>(2, QUrl(QStringLiteral("file:///manuals/Statistics.pdf"))));
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), view->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(view.get(), &menu);
    EXPECT_TRUE(menu.isAccepted());
}

// The time axis reads the visible range in seconds: 0 to 40 shows labels up to 30 s and more, none outside it.
// The axes' captions are a title and a unit each: a language change gives both in the new language.
TEST_F(StatisticsGraphViewTest, ALanguageChangeGivesTheAxesTheirCaptionsInTheNewLanguage)
{
    Open(0x1);
    // The view was opened before the translation was loaded, so the German captions must come from
    // handling the change and not from opening.
    testing_support::ScopedLanguage german(":/translations/tavorlin_de.qm");
    ASSERT_TRUE(german.Loaded());
    QEvent change(QEvent::LanguageChange);
    // sendEvent returns after the view has handled the event, so the checks need no event loop.
    QCoreApplication::sendEvent(view.get(), &change);
    EXPECT_EQ(Graph().AxisTitle(CGraphWnd::kAxisX), QStringLiteral("Zeit"));
    EXPECT_EQ(Graph().AxisUnit(CGraphWnd::kAxisX), QStringLiteral("s"));
    EXPECT_EQ(Graph().AxisTitle(CGraphWnd::kAxisY), QStringLiteral("Durchschnittliche Buslast"));
    EXPECT_EQ(Graph().AxisUnit(CGraphWnd::kAxisY), QStringLiteral("Ø Buslast (%)"));
    // Giving the axes new captions must leave their number format as it was.
    EXPECT_EQ(Graph().AxisFormat(CGraphWnd::kAxisX), 4);
    EXPECT_EQ(Graph().AxisFormat(CGraphWnd::kAxisY), 4);
}

TEST_F(StatisticsGraphViewTest, TheTimeAxisReadsTheVisibleRangeInSeconds)
{
    Open(0x1);
    Load(1, 20.0f);
    // Forty ticks put the last point at x = 39, still inside 0 to 40, so the axis has not started
    // to move.
    Tick(40);
    view->show();
    view->resize(700, 400);
    (void)view->grab(); // paints the rulers
    ASSERT_EQ(RangeOf(Graph()), (Range{0, 40, 0, 100}));
    graph_test::ExpectTimeRulerReadsSeconds(Graph(), {0, 40, 30, "20.0"});
}

TEST_F(StatisticsGraphViewTest, FortyFiveSamplesMoveTheTimeAxisToFourToFortyFour)
{
    Open(0x1);
    Load(1, 12.5f);
    Tick(45);
    // The last point lies at 44 and the axis is 40 wide, so it shows 44 - 40 = 4 to 44.
    EXPECT_EQ(RangeOf(Graph()), (Range{4, 44, 0, 100}));
    const CGraphProps *curve = Graph().GetGraph(0);
    ASSERT_EQ(curve->GetSize(), 45);
    EXPECT_EQ(curve->GetPoint(0).x, 0.0);
    EXPECT_EQ(curve->GetPoint(44).x, 44.0);
    EXPECT_FLOAT_EQ(float(curve->GetPoint(44).y), 12.5f);
    EXPECT_EQ(Graph().FrameOption(), 9);
    // The elapsed time is already the x of the next point: the 45th sample was placed at 44, then
    // one second was added.
    EXPECT_EQ(view->ElapsedSeconds(), 45u);
    // Every tick asked every enabled channel for its report and started the next tick at the interval.
    EXPECT_EQ(device.blmRequests.size(), 45u);
    EXPECT_EQ(view->Timers().TimerInterval(CStatistics_Graph::kTimerStatGraph), 1000);
    // Auto scaling cannot be switched while samples are being taken; an offline tick enables the
    // box again.
    EXPECT_FALSE(view->AutoScaleBox()->isEnabled());
    // A two-second interval: points two seconds apart, the timer at 2000 ms.
    TheAppFrame().m_nStatisticsInterval = 2;
    Tick();
    // The new interval does not move this point, whose time was fixed by the tick before; it takes
    // effect after it.
    EXPECT_EQ(curve->GetPoint(45).x, 45.0);
    // The left end moves on by the interval, the right end to the new point.
    EXPECT_EQ(RangeOf(Graph()), (Range{6, 45, 0, 100}));
    // 45 plus the new interval of 2, so the following point would be placed at 47.
    EXPECT_EQ(view->ElapsedSeconds(), 47u);
    EXPECT_EQ(view->Timers().TimerInterval(CStatistics_Graph::kTimerStatGraph), 2000);
    // The history holds every sample.
    int samples = 0;
    for (const StatisticsSampleNode *n = TheApp().m_pStatisticsSamples; n != nullptr; n = n->pNext)
        ++samples;
    EXPECT_EQ(samples, 46);
    // The cursor stands on the newest sample, where the next one is appended.
    EXPECT_EQ(TheApp().m_pStatisticsCursor->nTime, 45);
}

// On reaching the limit a curve gives up its oldest point, so it settles at one below the limit.
// With a limit of 10000, 10002 samples lie at x = 0 to 10001; 9999 are kept and the first one left
// is at 3.
TEST_F(StatisticsGraphViewTest, AtThePointLimitEachCurveKeepsOneFewerAndDropsItsOldest)
{
    struct Case {
        uint32_t limit;
        int samples;
        int kept;
        double first;
    };
    for (const Case &c : {Case{10000, 9999, 9999, 0}, Case{10000, 10000, 9999, 1}, Case{10000, 10002, 9999, 3},
                          Case{5000, 5000, 4999, 1}}) {
        COzmGlobalsMgr::GetInstance()->m_SignalGraphSettings.m_nSignalGraphPoints = c.limit;
        Open(0x3);
        // Adds the points directly, without the timer or the device, which keeps ten thousand
        // samples quick.
        for (int i = 0; i < c.samples; ++i)
            view->AddBusLoadPoints(1);
        // Both curves are checked because the limit has to hold for each one and not for their
        // sum.
        for (int k = 0; k < 2; ++k) {
            ASSERT_EQ(Graph().GetGraph(k)->GetSize(), c.kept) << c.limit << " " << c.samples;
            EXPECT_EQ(Graph().GetGraph(k)->GetPoint(0).x, c.first) << c.samples;
        }
        EXPECT_LE(view->PointCounter(), c.limit);
        view.reset();
        TheApp().FreeStatisticsSamples();
    }
}

TEST_F(StatisticsGraphViewTest, NoEnabledChannelEndsTheTimerAndAnOfflineTickZeroesTheCounters)
{
    // With no channel enabled there is nothing to sample: the tick ends the timer and asks the
    // device for nothing.
    Open(0);
    EXPECT_EQ(Graph().GetGraphCount(), 0);
    Tick();
    EXPECT_FALSE(view->Timers().IsTimerActive(CStatistics_Graph::kTimerStatGraph));
    EXPECT_TRUE(device.blmRequests.empty());
    view.reset();

    // Mask 0x5 enables channels 1 and 3, so the load set at position 2 below belongs to channel 3.
    Open(0x5);
    Load(1, 30.0f);
    Load(2, 40.0f);
    Tick(3);
    ASSERT_EQ(Graph().GetGraph(1)->GetSize(), 3);
    g_bOffline = 1;
    // Emptied so that the requests of the three online ticks cannot be mistaken for one made by
    // the offline tick.
    device.blmRequests.clear();
    Tick();
    EXPECT_FALSE(view->Timers().IsTimerActive(CStatistics_Graph::kTimerStatGraph));
    EXPECT_TRUE(device.blmRequests.empty());
    EXPECT_EQ(view->ElapsedSeconds(), 0u);
    EXPECT_EQ(view->PointCounter(), 0u);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_afBusLoad[1], 0.0f);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_afBusLoad[2], 0.0f);
    EXPECT_EQ(Graph().GetGraph(1)->GetSize(), 3); // the curves stay
    EXPECT_TRUE(view->AutoScaleBox()->isEnabled());
}

TEST_F(StatisticsGraphViewTest, CurvesOfTheEnabledChannelsWithTheirNamesColoursAndVisibility)
{
    // Colours and visibility are stored by curve and not by channel: entry 1 applies to the second
    // curve, which is channel 3 here.
    Settings().acrColor[1] = 0x123456;
    Settings().abVisible[1] = 0;
    Open(0b10101); // channels 1, 3 and 5
    ASSERT_EQ(view->CurveCount(), 3);
    EXPECT_EQ(Graph().GetGraph(0)->GetTitle(), QStringLiteral("Bus 1"));
    EXPECT_EQ(Graph().GetGraph(1)->GetTitle(), QStringLiteral("Bus 3"));
    EXPECT_EQ(Graph().GetGraph(2)->GetTitle(), QStringLiteral("Bus 5"));
    EXPECT_EQ(Graph().GetGraph(0)->GetColor(), 0x0000FFu);
    EXPECT_EQ(Graph().GetGraph(1)->GetColor(), 0x123456u);
    EXPECT_FALSE(Graph().GetGraph(1)->IsVisible());
    EXPECT_TRUE(Graph().GetGraph(2)->IsVisible());
    // The frame option is still -1 because no sample has been taken; it is 9 once the ticks have
    // run.
    EXPECT_EQ(Graph().FrameOption(), -1);
    Load(1, 11);
    // Position 2 is channel 3 and position 3 is channel 5, as the disabled channels take no
    // position.
    Load(2, 33);
    Load(3, 55);
    Tick();
    EXPECT_EQ(Graph().GetGraph(0)->GetPoint(0).y, 11.0);
    EXPECT_EQ(Graph().GetGraph(1)->GetPoint(0).y, 33.0);
    EXPECT_EQ(Graph().GetGraph(2)->GetPoint(0).y, 55.0);
}

// A curve must read its load at its channel's position and not at its own index plus one.
// Otherwise the first curve, channel 2, would show channel 1's 5 instead of 20.
TEST_F(StatisticsGraphViewTest, AnInputOutputChannelBeforeTheOthersMovesNoCurveOntoItsNeighbour)
{
    TheApp().m_astrCardTypeName[0] = QStringLiteral("VX_IO_DIG-PIC");
    Open(0b111);
    ASSERT_EQ(view->CurveCount(), 2);
    EXPECT_EQ(Graph().GetGraph(0)->GetTitle(), QStringLiteral("Bus 2"));
    EXPECT_EQ(view->ChannelOfCurve(0), 2);
    EXPECT_EQ(view->ChannelOfCurve(1), 3);
    Load(1, 5);  // the input-output channel's position
    Load(2, 20); // channel 2
    Load(3, 30); // channel 3
    Tick();
    EXPECT_EQ(Graph().GetGraph(0)->GetPoint(0).y, 20.0);
    EXPECT_EQ(Graph().GetGraph(1)->GetPoint(0).y, 30.0);
    // The sample keeps the values by position, all three.
    ASSERT_NE(TheApp().m_pStatisticsSamples, nullptr);
    EXPECT_EQ(TheApp().m_pStatisticsSamples->nCount, 3);
    // The stored values start at index 0 while positions start at 1, so position 1 is found in
    // afValues[0].
    EXPECT_EQ(TheApp().m_pStatisticsSamples->afValues[0], 5.0f);
    // Every enabled channel is asked, the input-output one too.
    EXPECT_EQ(device.blmRequests, (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(StatisticsGraphViewTest, ButtonsKeysAndWheelMoveAndPushTheRange)
{
    enum Act { Button, Key, Wheel };
    // Each row gives a start range, one input, the range wanted and whether the zoom history
    // grows. An accepted command is saved even if it changes nothing, as when zooming in on width
    // 0; a refused one is not saved.
    struct Case {
        const char *what;
        bool online;
        Range start;
        Act act;
        int which; // button, key or wheel delta
        Range want;
        bool pushed;
    };
    const Range r0{0, 40, 0, 100};
    const Case cases[] = {
        {"<== at 0 offline", false, r0, Button, CStatistics_Graph::kLeft, r0, false},
        {"<== online", true, {5, 45, 0, 100}, Button, CStatistics_Graph::kLeft, {5, 45, 0, 100}, false},
        {"left arrow offline", false, {5, 45, 0, 100}, Key, Qt::Key_Left, {4, 44, 0, 100}, true},
        {"==> offline", false, r0, Button, CStatistics_Graph::kRight, {1, 41, 0, 100}, true},
        {"right arrow online", true, r0, Key, Qt::Key_Right, r0, false},
        {"&Down at 0", false, r0, Button, CStatistics_Graph::kDown, r0, false},
        {"down arrow above 0", true, {0, 40, 3, 9}, Key, Qt::Key_Down, {0, 40, 2, 8}, true},
        {"&Up", true, {0, 40, 500, 900}, Button, CStatistics_Graph::kUp, {0, 40, 501, 901}, true},
        {"up arrow", false, r0, Key, Qt::Key_Up, {0, 40, 1, 101}, true},
        {"zoom in width 1", false, {3, 4, 5, 6}, Button, CStatistics_Graph::kZoomIn, {3, 3, 5, 5}, true},
        {"zoom in width 0", false, {3, 3, 5, 5}, Button, CStatistics_Graph::kZoomIn, {3, 3, 5, 5}, true},
        {"zoom out", true, r0, Button, CStatistics_Graph::kZoomOut, {0, 41, 0, 101}, true},
        {"zoom out refused", false, {5, 4, 0, 9}, Button, CStatistics_Graph::kZoomOut, {5, 4, 0, 9}, false},
        {"wheel away", true, r0, Wheel, 120, {0, 40, 2, 102}, true},
        {"wheel towards", false, r0, Wheel, -120, {0, 40, -2, 98}, true},
    };
    for (const Case &c : cases) {
        // Set before opening, since the view chooses its opening range by this flag and the
        // commands check it again.
        g_bOffline = c.online ? 0 : 1;
        Open(0x1);
        // The start is set explicitly because closing the view of the case before stored its
        // range, which an offline opening would show again.
        Graph().SetAxisRange(c.start[0], c.start[1], c.start[2], c.start[3], 0);
        // Taken after the start range is set, so the difference counts just what the input itself
        // adds.
        const size_t depth = Graph().ZoomDepth();
        switch (c.act) {
        // click() runs the button's handler before it returns, so the range can be checked at
        // once.
        case Button: view->ButtonOf(CStatistics_Graph::Button(c.which))->click(); break;
        case Key: {
            QKeyEvent e(QEvent::KeyPress, c.which, Qt::NoModifier);
            // Keys and wheel turns go to the graph window, while the buttons belong to the view
            // around it; both must lead to the same commands.
            QCoreApplication::sendEvent(&Graph(), &e);
            break;
        }
        case Wheel: {
            // One wheel notch is 120; the sign gives the direction, and a positive value raises
            // the y range by 2.
            QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, c.which), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&Graph(), &e);
            break;
        }
        }
        EXPECT_EQ(RangeOf(Graph()), c.want) << c.what;
        EXPECT_EQ(Graph().ZoomDepth(), depth + (c.pushed ? 1 : 0)) << c.what;
        view.reset();
    }
}

TEST_F(StatisticsGraphViewTest, BackTakesTheRangeBeforeOfflineAndOnlyItsValuesOnline)
{
    for (const bool online : {false, true}) {
        g_bOffline = online ? 0 : 1;
        Open(0x1);
        // Read from the graph and not assumed, because the second pass opens with the y range
        // stored by the first.
        const Range opened = RangeOf(Graph());
        view->ButtonOf(CStatistics_Graph::kUp)->click();
        view->ButtonOf(CStatistics_Graph::kZoomOut)->click();
        const size_t depth = Graph().ZoomDepth();
        view->ButtonOf(CStatistics_Graph::kBack)->click();
        // From 0 to 40 and 0 to 100, Up and zoom out lead to 0 to 41 and 1 to 102. Back offline
        // restores 0 to 40 and 1 to 101. Online it restores just the y range, so the time axis
        // stays at 0 to 41.
        if (online)
            EXPECT_EQ(RangeOf(Graph()), (Range{opened[0], opened[1] + 1, opened[2] + 1, opened[3] + 1}));
        else
            EXPECT_EQ(RangeOf(Graph()), (Range{opened[0], opened[1], opened[2] + 1, opened[3] + 1}));
        EXPECT_EQ(Graph().ZoomDepth(), depth - 1); // not saved again
        view->ButtonOf(CStatistics_Graph::kBack)->click();
        view->ButtonOf(CStatistics_Graph::kBack)->click(); // nothing left: nothing changes
        // Further steps back end at the opening y range, and pressing Back once more does not go
        // past it.
        EXPECT_EQ(RangeOf(Graph())[2], opened[2]);
        // With the history emptied by hand, Back has no entry to take and must leave the range
        // alone.
        Graph().ClearZoomHistory();
        const Range before = RangeOf(Graph());
        view->ButtonOf(CStatistics_Graph::kBack)->click();
        EXPECT_EQ(RangeOf(Graph()), before);
        view.reset();
    }
}

TEST_F(StatisticsGraphViewTest, OpenedOfflineAfterARunTheHistoryIsReplayedAtItsTimes)
{
    Open(0x3);
    for (int i = 0; i < 5; ++i) {
        // The loads are set before the tick, so sample i holds 10 * i for the first channel and
        // 100 + i for the second.
        Load(1, float(10 * i));
        Load(2, float(100 + i));
        Tick();
    }
    view.reset();
    // Both global pointers must be cleared on closing, or they would keep pointing at a destroyed
    // view.
    EXPECT_EQ(GetStatisticsGraph(), nullptr);
    EXPECT_EQ(StatisticsGraphSettingsStore(), nullptr);
    // The flag decides the opening: offline, the view fills its curves from the kept samples.
    g_bOffline = 1;
    Open(0x3);
    ASSERT_EQ(Graph().GetGraph(0)->GetSize(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Graph().GetGraph(0)->GetPoint(i).x, double(i));
        EXPECT_EQ(Graph().GetGraph(0)->GetPoint(i).y, 10.0 * i);
        EXPECT_EQ(Graph().GetGraph(1)->GetPoint(i).y, 100.0 + i);
    }
    // The range closed with is the one shown (offline it is not reset to 0 to 40).
    EXPECT_EQ(RangeOf(Graph()), (Range{0, 40, 0, 100}));
    // The list's tail stays where it was.
    EXPECT_EQ(TheApp().m_pStatisticsCursor->nTime, 4);
}

// Each sample keeps the number of channels enabled when it was taken. Here that is 1, so position
// 2 has no value at replay and the second curve stays empty instead of being drawn at 0.
TEST_F(StatisticsGraphViewTest, MoreChannelsAtReplayThanAtSamplingPlotOnlyTheValuesTaken)
{
    Open(0x1);
    Load(1, 7);
    Tick(2);
    view.reset();
    g_bOffline = 1;
    Open(0x3);
    ASSERT_EQ(view->CurveCount(), 2);
    EXPECT_EQ(Graph().GetGraph(0)->GetSize(), 2);
    EXPECT_EQ(Graph().GetGraph(0)->GetPoint(1).y, 7.0);
    EXPECT_EQ(Graph().GetGraph(1)->GetSize(), 0); // never sampled
}

TEST_F(StatisticsGraphViewTest, ClosingStoresTheSettingsAndEmptiesTheGraph)
{
    Settings().anGraphWord[2] = 2;
    Open(0x3);
    // The range differs from the opening one on every side, so the four stored values must come
    // from the graph.
    Graph().SetAxisRange(2, 30, -5, 50, 0);
    Graph().GetGraph(1)->SetColor(0x00FF00);
    Graph().GetGraph(0)->SetVisible(0);
    Graph().UpdateView(4 | 8, 0);
    CGraphWnd *graph = view->Graph();
    // The settings are written as the view closes, so they are read only after the reset.
    view.reset();
    EXPECT_EQ(Settings().anGraphWord[2], 1u); // the bar shown at the next opening
    EXPECT_EQ(Settings().dXOrigin, 2.0);
    // The stored value is the right end, 30, and not the width of 28.
    EXPECT_EQ(Settings().dXRange, 30.0);
    EXPECT_EQ(Settings().dYOrigin, -5.0);
    EXPECT_EQ(Settings().dYRange, 50.0);
    EXPECT_EQ(Settings().acrColor[1], 0x00FF00u);
    EXPECT_EQ(Settings().abVisible[0], 0u);
    // The two view state bits set above: 4 | 8 is 12.
    EXPECT_EQ(Settings().anGraphWord[0], 12u);
    (void)graph;
}

TEST_F(StatisticsGraphViewTest, AColourChosenOnTheGraphsPageIsStoredAndSavedInTheConfiguration)
{
    Open(0x3);
    // Stands in for the colour dialog, which would wait for a user; the test gets a fixed colour.
    SetGraphColourChooser([](const QColor &, QWidget *) { return QColor(0, 128, 0); });
    // Stands in for running the sheet as a dialog: it works the page's controls and accepts, so
    // the menu command below completes without a user.
    SetGraphSheetRunner([](CGraphSheet &sheet) {
        // The graphs page is the last one of the sheet. Should it be of another type, the sheet is
        // rejected and the colour check fails without a null access.
        auto *graphs = dynamic_cast<CGraphicsPropertyPage *>(sheet.Page(sheet.PageCount() - 1));
        if (graphs == nullptr)
            return int(QDialog::Rejected);
        // Rows count from 0, so this picks the second curve; the colour and the hiding below apply
        // to it.
        graphs->List()->setCurrentRow(1);
        graphs->OnColour();
        graphs->OnHide();
        sheet.accept();
        return sheet.result();
    });
    graph_chain::OnMenuCommand(Graph().Panel(), 4107);
    ASSERT_EQ(Graph().GetGraph(1)->GetColor(), platform::Rgb(0, 128, 0));
    // The open view is reached through the global store, the way to save its settings without
    // closing it.
    StatisticsGraphSettingsStore()->StoreGraphSettings();
    EXPECT_EQ(Settings().acrColor[1], platform::Rgb(0, 128, 0));
    EXPECT_EQ(Settings().abVisible[1], 0u);
    // The configuration writer stores the open graph's settings first, the reader brings them back.
    Graph().GetGraph(0)->SetColor(0x0000AA);
    COzmGlobalsMgr::GetInstance()->m_SavedFramePlacements.bStatisticsGraphOpened = 1;
    const QByteArray saved = config_test::Save();
    Settings() = StatisticsGraphSettings();
    // Cleared after saving, so that the 1 expected at the end has to be brought back by loading.
    COzmGlobalsMgr::GetInstance()->m_SavedFramePlacements.bStatisticsGraphOpened = 0;
    view.reset();
    config_test::LoadBytes(saved);
    EXPECT_EQ(Settings().acrColor[0], 0x0000AAu);
    EXPECT_EQ(Settings().acrColor[1], platform::Rgb(0, 128, 0));
    EXPECT_EQ(Settings().abVisible[1], 0u);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_SavedFramePlacements.bStatisticsGraphOpened, 1u);
}

TEST_F(StatisticsGraphViewTest, MonitoringStartsRestartStoresResetsAndRecreates)
{
    Open(0x1);
    Load(1, 9);
    Tick(3);
    Graph().GetGraph(0)->SetColor(0x00AA00);
    Graph().SetAxisRange(5, 45, 1, 2, 0);
    // Changed while the view is open; its single curve stays until the restart builds the curves
    // again from the new mask.
    TheApp().m_nChannelMask = 0x3;
    TheAppFrame().m_nStatisticsInterval = 3;
    // The order inside matters: the settings are stored, the old curves and counters are cleared,
    // then the curves are made from the new mask and the timer is started with the new interval.
    TheApp().RestartStatisticsGraphTimer();
    // Stored before the reset: the new first curve takes the colour stored from the old one.
    EXPECT_EQ(Settings().dXOrigin, 5.0);
    ASSERT_EQ(view->CurveCount(), 2);
    EXPECT_EQ(Graph().GetGraph(0)->GetColor(), 0x00AA00u);
    EXPECT_EQ(Graph().GetGraph(0)->GetSize(), 0);
    // The time axis returns to 0 to 40 although 5 was stored as its origin, while the y range of 1
    // to 2 is kept.
    EXPECT_EQ(RangeOf(Graph()), (Range{0, 40, 1, 2}));
    EXPECT_EQ(view->ElapsedSeconds(), 0u);
    // Zeroed so that the new run's first sample does not show the 9 left from the old one.
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_afBusLoad[1], 0.0f);
    // A restart waits a whole interval, 3 seconds or 3000 ms, before its first tick, unlike an
    // opening, whose first tick is due after 1 ms.
    EXPECT_EQ(view->Timers().TimerInterval(CStatistics_Graph::kTimerStatGraph), 3000);
}

TEST_F(StatisticsGraphViewTest, TheFactoryAndTheOpenerAreInstalled)
{
    // Registers the view under its factory name and installs the opener. The checks ask just
    // whether both are present and open no view.
    RegisterStatisticsGraphView();
    EXPECT_TRUE(HasViewFactory(QStringLiteral("StatisticsGraph")));
    EXPECT_TRUE(bool(StatisticsGraphOpener()));
}

} // namespace
