// The plot panel: what it draws (pixel probes of its image), how new points are drawn, the mouse's zoom, pan and
// tracker, the Fit commands, the option commands and the menu's checks.
#include "GraphTestSupport.h"

#include "app/MonitoringFlags.h"
#include "stats/AxisScale.h"

#include <QMenu>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace graph_test;

// Each test gets a fresh window. It sets up curves, options and range through the window, sends
// mouse events or menu command numbers to the panel, then reads back the range, the zoom depth,
// the redraw counters or single pixels. Expected pixels are computed from the window's current
// range, so a test must set the range before it asks for one.
class GraphPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g = MakeGraph(QSize(800, 600));
        panel = g->Panel();
        // The size is cached once here. A test that changes the layout afterwards has to read it
        // again, as the trace test does after setting the axis titles.
        W = panel->width();
        H = panel->height();
        // This flag is global and some tests clear it, so it is set both before and after each
        // test to keep one test's online state out of the next.
        g_bOffline = 1;
    }
    void TearDown() override { g_bOffline = 1; }
    // The panel's pixel of a value.
    int Px(double x) const
    {
        // The range is read on each call, so the answer follows a zoom or pan. Order is x-min,
        // x-max, y at the bottom, y at the top. The two ends must differ, or this divides by zero.
        // With 0 to 10, the value 5 gives W / 2.
        const Range r = RangeOf(*g);
        return int((x - r[0]) / (r[1] - r[0]) * W);
    }
    int Py(double y) const
    {
        // Rows grow downwards, so the value is subtracted from H: the bottom value gives H, one
        // row past the last, and the top value gives 0.
        const Range r = RangeOf(*g);
        return int(H - (y - r[2]) / (r[3] - r[2]) * H);
    }
    // A deep copy, so later drawing by the panel cannot change pixels a test still holds.
    QImage Image() { return panel->PlotImage().copy(); }

    // The window is owned here, while the panel pointer is only borrowed from it and is valid no
    // longer than the window.
    std::unique_ptr<CGraphWnd> g;
    CGraphPanel *panel = nullptr;
    int W = 0, H = 0;
};

TEST_F(GraphPanelTest, TheCurveColourLiesOnItsSegments)
{
    // The probes below use fixed offsets and blocks of 20 pixels, which only keep clear of the
    // curve and the border on a plot of reasonable size.
    ASSERT_GT(W, 300);
    ASSERT_GT(H, 300);
    const int a = g->AddGraph(kRed, QStringLiteral("a"));
    // With no option bits set there are lines but no marks, so any red found comes from the
    // segment itself.
    g->UpdateView(0);
    g->SetAxisRange(0, 10, 0, 10);
    g->AddPoint(a, 1, 2);
    g->AddPoint(a, 9, 8);
    const QImage image = Image();
    // On the segment from (1, 2) to (9, 8), halfway: (5, 5).
    const int x = Px(5), y = Py(5);
    // A block of 3 by 3 pixels allows for the truncation in the pixel conversion and the rounding
    // of the drawn line.
    EXPECT_GT(CountColour(image, QColor(255, 0, 0), QRect(x - 1, y - 1, 3, 3)), 0);
    // Far from it, nothing red; the plot's border is black, its inside white.
    EXPECT_EQ(CountColour(image, QColor(255, 0, 0), QRect(Px(1), Py(9), 20, 20)), 0);
    EXPECT_EQ(image.pixelColor(0, H / 3), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(W / 3, 2), QColor(Qt::white));
    // Hidden: the curve is absent.
    g->GetGraph(a)->SetVisible(0);
    // The curve was hidden through its own object, so the frame option is sent before the image is
    // read again.
    g->SetFrameOption(1);
    EXPECT_EQ(CountColour(Image(), QColor(255, 0, 0)), 0);
}

TEST_F(GraphPanelTest, MarksWithBitTwoAndNoLinesWithBitSixteen)
{
    const int a = g->AddGraph(kRed, QStringLiteral("a"));
    g->SetAxisRange(0, 10, 0, 10);
    // Both points have the same y, so the line fills one known row and only a mark can colour the
    // pixels above and below it.
    g->AddPoint(a, 2, 5);
    g->AddPoint(a, 8, 5);
    struct Case {
        uint32_t options;
        bool marks, line;
    };
    // The two bits work independently: 18 is 2 | 16, marks without lines, while 16 alone leaves
    // nothing of the curve.
    for (const Case &c : {Case{0, false, true}, Case{2, true, true}, Case{16, false, false}, Case{18, true, false}}) {
        g->UpdateView(c.options);
        const QImage image = Image();
        const int y = Py(5);
        const int r = panel->MarkRadius();
        // With a radius of 0 the mark probes would fall on the line's own row and could not tell a
        // mark from the line.
        ASSERT_GE(r, 1);
        // A mark fills the pixels around the point, above and below the line's row.
        EXPECT_EQ(image.pixelColor(Px(2), y - r) == QColor(255, 0, 0), c.marks) << c.options;
        EXPECT_EQ(image.pixelColor(Px(8), y + r) == QColor(255, 0, 0), c.marks) << c.options;
        // x = 5 is halfway between the points and clear of both marks, so only the line can colour
        // it.
        EXPECT_EQ(image.pixelColor(Px(5), y) == QColor(255, 0, 0), c.line) << c.options;
    }
}

TEST_F(GraphPanelTest, TheGridLiesOnTheRulersTicks)
{
    g->UpdateView(8);
    g->SetAxisRange(0, 10, 0, 10);
    const QImage image = Image();
    const QColor grid(0, 147, 147);
    const QRect rect(0, 0, W, H);
    CGraphContainer *c = g->GetGraphFrame()->Container();
    // The expected columns come from the same axis mapping and the ruler's own tick count, so the
    // test fails if grid and ruler stop agreeing.
    const AxisTicks x = ComputeAxisTicks(ShownAxisMap(0, W, 0, 10), c->HorizontalRuler()->GetTickCount(image, rect));
    ASSERT_GT(x.Count(), 2);
    for (double p : x.adPixels) {
        const int col = int(p);
        // The outermost columns belong to the black border, which would hide a grid line there.
        if (col <= 0 || col >= W - 1)
            continue;
        // The grid is dotted, with every other pixel set, so a full column holds about H / 2 of
        // its colour; H / 4 leaves a margin.
        EXPECT_GT(CountColour(image, grid, QRect(col, 0, 1, H)), H / 4) << col;
    }
    // Between two ticks no grid column.
    const int between = int((x.adPixels[1] + x.adPixels[2]) / 2);
    // The count need not be zero, because the horizontal grid rows cross this column and may each
    // leave a pixel in it.
    EXPECT_LT(CountColour(image, grid, QRect(between, 0, 1, H)), 10);
    // The pixel ends are swapped, H first, because the low y value lies at the bottom.
    const AxisTicks y = ComputeAxisTicks(ShownAxisMap(H, 0, 0, 10), c->VerticalRuler()->GetTickCount(image, rect));
    ASSERT_GT(y.Count(), 2);
    EXPECT_GT(CountColour(image, grid, QRect(0, int(y.adPixels[1]), W, 1)), W / 4);
    // Without bit 8: no grid.
    g->UpdateView(0);
    EXPECT_EQ(CountColour(Image(), grid), 0);
}

// Each axis's unit labels its own ruler; the caption (title and unit) is the ruler's tooltip.
TEST_F(GraphPanelTest, EachAxisNamesItsOwnRuler)
{
    g->SetAxisProperties(QStringLiteral("Time"), QStringLiteral("Sec"), 1, CGraphWnd::kAxisX, 1);
    g->SetAxisProperties(QStringLiteral("Load"), QStringLiteral("ABL (%)"), 2, CGraphWnd::kAxisY, 0);
    CGraphContainer *c = g->GetGraphFrame()->Container();
    EXPECT_EQ(c->HorizontalRuler()->Label(), QStringLiteral("Sec"));
    EXPECT_EQ(c->HorizontalRuler()->TooltipText(), QStringLiteral("Time, Sec"));
    EXPECT_EQ(c->VerticalRuler()->Label(), QStringLiteral("ABL (%)"));
    EXPECT_EQ(c->VerticalRuler()->TooltipText(), QStringLiteral("Load, ABL (%)"));
}

// A frame option repaints the rulers its bits name: bit 8 the horizontal, bit 16 the vertical, bit 4 both.
TEST_F(GraphPanelTest, AFrameOptionRepaintsTheRulersItsBitsName)
{
    CGraphContainer *c = g->GetGraphFrame()->Container();
    // A hidden widget gets no paint events, so without this check a count of zero would prove
    // nothing.
    ASSERT_TRUE(c->HorizontalRuler()->isVisible());
    ASSERT_TRUE(c->VerticalRuler()->isVisible());
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            paints += e->type() == QEvent::Paint;
            // Returning false lets the event go on to the ruler, so counting does not stop it from
            // painting.
            return false;
        }
    } horizontal, vertical;
    c->HorizontalRuler()->installEventFilter(&horizontal);
    c->VerticalRuler()->installEventFilter(&vertical);
    struct Case {
        int bits;
        bool horizontalPainted;
        bool verticalPainted;
    };
    const Case cases[] = {{8, true, false}, {16, false, true}, {4, true, true}, {1 | 2, false, false}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.bits);
        // Paints still pending from showing the window or from the previous case are delivered
        // first, so that they are not counted for this one.
        QCoreApplication::processEvents();
        horizontal.paints = vertical.paints = 0;
        g->SetFrameOption(k.bits);
        QCoreApplication::processEvents();
        // Only whether a paint came is compared, since Qt may merge several update requests into
        // one event.
        EXPECT_EQ(horizontal.paints > 0, k.horizontalPainted);
        EXPECT_EQ(vertical.paints > 0, k.verticalPainted);
    }
    // The counters are locals and the rulers outlive them, so they are taken off before the test
    // returns.
    c->HorizontalRuler()->removeEventFilter(&horizontal);
    c->VerticalRuler()->removeEventFilter(&vertical);
}

TEST_F(GraphPanelTest, AnAxisWithEqualEndsIsShownAsTheValuePlusMinusOne)
{
    const int a = g->AddGraph(kRed, QStringLiteral("flat"));
    g->UpdateView(8);
    g->AddPoint(a, 1, 5);
    g->AddPoint(a, 9, 5);
    // Equal ends of 5 are shown as 4 to 6, which puts the value 5 in the middle row. The row is
    // written as H / 2 below because Py would divide by zero here.
    g->SetAxisRange(0, 10, 5, 5);
    EXPECT_EQ(RangeOf(*g), (Range{0, 10, 5, 5})); // the range itself stays
    const QImage image = Image();
    // The flat curve in the middle row, the grid's rows finite and inside.
    // The grid row at 5 dots over it: every other pixel.
    EXPECT_GT(CountColour(image, QColor(255, 0, 0), QRect(0, H / 2, W, 1)), W / 4);
    EXPECT_GT(CountColour(image, QColor(0, 147, 147)), 0);
    CGraphContainer *c = g->GetGraphFrame()->Container();
    // repaint() draws at once, so the record of the last drawing read next belongs to the present
    // range.
    c->VerticalRuler()->repaint();
    EXPECT_TRUE(c->VerticalRuler()->LastDrawn().bRoom);
    for (int t : c->VerticalRuler()->LastDrawn().anTicks) {
        EXPECT_GT(t, -100);
        EXPECT_LT(t, c->VerticalRuler()->height() + 100);
    }
    EXPECT_GT(c->VerticalRuler()->LastDrawn().anTicks.size(), 2u);
}

TEST_F(GraphPanelTest, NewPointsWidenTheRangeOrDrawOnlyTheirPart)
{
    const int a = g->AddGraph(kRed, QStringLiteral("a"));
    g->SetAxisRange(0, 10, 0, 10);
    g->AddPoint(a, 1, 1);
    g->AddPoint(a, 2, 2);
    Image();
    // Bit 1 set: beyond the x-maximum only that end is raised, and the whole plot is drawn again.
    g->UpdateView(1 | 2);
    int full = panel->FullRedraws(), partial = panel->PartialRedraws();
    g->AddPoint(a, 20, 3);
    EXPECT_EQ(RangeOf(*g), (Range{0, 20, 0, 10}));
    EXPECT_EQ(panel->FullRedraws(), full + 1);
    EXPECT_EQ(panel->PartialRedraws(), partial);
    // Bit 1 clear: the range stays, one partial draw; its line is in the image.
    g->UpdateView(2);
    Image();
    full = panel->FullRedraws();
    partial = panel->PartialRedraws();
    // 30 lies beyond the maximum of 20, so this also shows that a clear bit 1 keeps the range even
    // for a point outside it.
    g->AddPoint(a, 30, 3);
    EXPECT_EQ(RangeOf(*g), (Range{0, 20, 0, 10}));
    EXPECT_EQ(panel->FullRedraws(), full);
    EXPECT_EQ(panel->PartialRedraws(), partial + 1);
    EXPECT_EQ(panel->PlotImage().pixelColor(W - 3, Py(3)), QColor(255, 0, 0));
    // An added point before the first one draws partly too; one in the middle draws everything.
    g->AddPoint(a, 0.5, 3);
    EXPECT_EQ(panel->PartialRedraws(), partial + 2);
    // 1.5 falls between the points at 1 and 2, whose joining segment is replaced by two new ones.
    // The old segment must vanish from the image, which drawing on top cannot do.
    g->AddPoint(a, 1.5, 3);
    EXPECT_EQ(panel->FullRedraws(), full + 1);
    EXPECT_EQ(panel->PartialRedraws(), partial + 2);
    // Without the redraw flag nothing is drawn.
    g->AddPoint(a, 40, 3, 0);
    EXPECT_EQ(panel->FullRedraws(), full + 1);
    EXPECT_EQ(panel->PartialRedraws(), partial + 2);
    // The first point of a curve: only its mark with bit 2.
    const int b = g->AddGraph(kBlue, QStringLiteral("b"));
    Image();
    g->AddPoint(b, 5, 5);
    EXPECT_EQ(panel->PartialRedraws(), partial + 3);
    EXPECT_EQ(panel->PlotImage().pixelColor(Px(5), Py(5)), QColor(0, 0, 255));
    // The same range set twice: one redraw.
    full = panel->FullRedraws();
    g->SetAxisRange(1, 2, 3, 4);
    g->SetAxisRange(1, 2, 3, 4);
    EXPECT_EQ(panel->FullRedraws(), full + 1);
}

TEST_F(GraphPanelTest, PointsThatAreNoNumberAreLeftOutOfTheDrawing)
{
    const int a = g->AddGraph(kRed, QStringLiteral("a"));
    g->UpdateView(2);
    g->SetAxisRange(0, 10, 0, 10);
    g->AddPoint(a, 1, 1);
    g->AddPoint(a, 2, 2);
    Image();
    const int partial = panel->PartialRedraws();
    // The draw is counted although the point has no place on the plot.
    g->AddPoint(a, 3, std::nan("")); // at the end: drawn alone
    EXPECT_EQ(panel->PartialRedraws(), partial + 1);
    g->AddPoint(a, std::nan(""), 4);
    g->AddPoint(a, 4, std::numeric_limits<double>::infinity());
    // This forces a full draw with non-finite values in both x and y among the points; the finite
    // ones must still appear in their places.
    g->SetFrameOption(1);
    const QImage image = Image();
    EXPECT_EQ(image.pixelColor(Px(1), Py(1)), QColor(255, 0, 0));
}

TEST_F(GraphPanelTest, TheFourOneEndSetters)
{
    // The y axis starts upside down, 20 at the bottom and 5 at the top. The setters go by value,
    // not by position: the minimum replaces the 5 and the maximum the 20, so the axis stays
    // inverted and ends as 30, 1.
    g->SetAxisRange(0, 10, 20, 5);
    panel->SetXMin(-1, false);
    panel->SetXMax(11, false);
    panel->SetYMin(1, false); // the lower of the two y values is 5
    panel->SetYMax(30, false);
    EXPECT_EQ(RangeOf(*g), (Range{-1, 11, 30, 1}));
}

TEST_F(GraphPanelTest, ARectangleDragZoomsOnlyOffline)
{
    g->SetAxisRange(0, 10, 0, 10);
    // The starting range is pushed by hand, so there is an entry beneath the zoomed one to go back
    // to at the end.
    g->SaveZoom(0, 10, 0, 10);
    const auto drag = [&](QPoint from, QPoint to) {
        Mouse(panel, QEvent::MouseButtonPress, from, Qt::LeftButton);
        Mouse(panel, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        Mouse(panel, QEvent::MouseMove, to, Qt::LeftButton);
        Mouse(panel, QEvent::MouseButtonRelease, to, Qt::LeftButton);
    };
    g_bOffline = 0;
    drag(QPoint(10, 10), QPoint(W / 2, H / 2));
    EXPECT_EQ(RangeOf(*g), (Range{0, 10, 0, 10}));
    EXPECT_EQ(g->ZoomDepth(), 1u);
    g_bOffline = 1;
    drag(QPoint(W / 2, H / 2), QPoint(W / 2, H / 2)); // no size
    EXPECT_EQ(RangeOf(*g), (Range{0, 10, 0, 10}));
    EXPECT_EQ(g->ZoomDepth(), 1u);
    drag(QPoint(W / 2, H / 2), QPoint(W / 10, 0)); // dragged up and left: normalised
    const Range z = RangeOf(*g);
    // The expected values keep the integer division of the drag's own pixels. With W = 705 the
    // left edge is column 70, about 0.993 and not 1.
    EXPECT_NEAR(z[0], 10.0 * (W / 10) / W, 1e-9);
    EXPECT_NEAR(z[1], 10.0 * (W / 2) / W, 1e-9);
    EXPECT_NEAR(z[2], 10.0 * (H - H / 2) / H, 1e-9);
    EXPECT_NEAR(z[3], 10.0, 1e-9);
    EXPECT_FALSE(panel->TrackerShown());
    EXPECT_EQ(g->ZoomDepth(), 2u);
    // A widget can hold the focus only while its window is active, which not every platform grants
    // in a test run.
    EXPECT_TRUE(panel->hasFocus() || !panel->isActiveWindow());
    double r[4] = {};
    // The top entry is the current zoom. Restoring drops it and returns the one below.
    ASSERT_EQ(g->RestoreZoom(&r[0], &r[1], &r[2], &r[3]), 1);
    EXPECT_EQ((Range{r[0], r[1], r[2], r[3]}), (Range{0, 10, 0, 10}));
}

TEST_F(GraphPanelTest, ShiftPansByTheValueDifferenceAndPushesOnce)
{
    g->SetAxisRange(0, 10, 0, 10);
    const size_t depth = g->ZoomDepth();
    const QPoint start(W / 2, H / 2);
    Mouse(panel, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::ShiftModifier);
    Mouse(panel, QEvent::MouseMove, start + QPoint(5, 0), Qt::LeftButton, Qt::ShiftModifier);
    Mouse(panel, QEvent::MouseMove, start + QPoint(10, 0), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(g->ZoomDepth(), depth); // nothing pushed while moving
    Mouse(panel, QEvent::MouseButtonRelease, start + QPoint(10, 0), Qt::LeftButton, Qt::ShiftModifier);
    const Range r = RangeOf(*g);
    // Ten pixels to the right move the range left by their worth in values: with W = 500 that is
    // 0.2, giving -0.2 to 9.8, so the point under the mouse stays under it.
    const double dx = 10.0 * 10 / W;
    EXPECT_NEAR(r[0], -dx, 1e-9);
    EXPECT_NEAR(r[1], 10 - dx, 1e-9);
    EXPECT_NEAR(r[2], 0, 1e-9);
    EXPECT_EQ(g->ZoomDepth(), depth + 1);
    // The range pushed is the panned one: going back from a range after it returns it.
    g->SaveZoom(99, 99, 99, 99);
    Range pushed{};
    ASSERT_EQ(g->RestoreZoom(&pushed[0], &pushed[1], &pushed[2], &pushed[3]), 1);
    EXPECT_EQ(pushed, r);
    // Online too: the pan does not need monitoring stopped.
    g_bOffline = 0;
    Mouse(panel, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::ShiftModifier);
    // No move event comes before this release, so the release position alone must complete the
    // pan. Dragging down 20 rows raises the y range.
    Mouse(panel, QEvent::MouseButtonRelease, start + QPoint(0, 20), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_NEAR(RangeOf(*g)[2], 10.0 * 20 / H, 1e-9);
}

TEST_F(GraphPanelTest, ADoubleClickAppliesAShownTracker)
{
    g->SetAxisRange(0, 10, 0, 10);
    Mouse(panel, QEvent::MouseButtonDblClick, QPoint(20, 20), Qt::LeftButton);
    EXPECT_EQ(RangeOf(*g), (Range{0, 10, 0, 10})); // none shown: nothing
    graph_chain::OnMenuCommand(panel, 4101);
    ASSERT_TRUE(panel->TrackerShown());
    // A QRect made from two points includes both corners, so its right column and bottom row are
    // 50, the numbers used for the zoom below.
    EXPECT_EQ(panel->TrackerRect(), QRect(QPoint(5, 5), QPoint(50, 50)));
    Mouse(panel, QEvent::MouseButtonDblClick, QPoint(20, 20), Qt::LeftButton);
    EXPECT_FALSE(panel->TrackerShown());
    const Range r = RangeOf(*g);
    EXPECT_NEAR(r[0], 10.0 * 5 / W, 1e-9);
    EXPECT_NEAR(r[1], 10.0 * 50 / W, 1e-9);
    EXPECT_NEAR(r[2], 10.0 * (H - 50) / H, 1e-9);
    EXPECT_NEAR(r[3], 10.0 * (H - 5) / H, 1e-9);
    // 4101 again hides a shown tracker.
    graph_chain::OnMenuCommand(panel, 4101);
    graph_chain::OnMenuCommand(panel, 4101);
    EXPECT_FALSE(panel->TrackerShown());
}

TEST_F(GraphPanelTest, TraceShowsTheCoordinatesEveryFourthMove)
{
    // The third argument sets the decimals shown, 2 for x and 1 for y, hence "5.00" and "5.0" in
    // the text. The fourth picks the axis, 1 for x and 0 for y.
    g->SetAxisProperties(QStringLiteral("Time"), QStringLiteral("Sec"), 2, 1);
    g->SetAxisProperties(QStringLiteral("Load"), QStringLiteral("ABL (%)"), 1, 0);
    g->SetAxisRange(0, 10, 0, 10);
    g->UpdateView(4);
    // The vertical ruler takes the width its title needs: the panel is measured after the titles are set.
    W = panel->width();
    H = panel->height();
    Mouse(panel, QEvent::MouseMove, QPoint(W / 2, H / 2), Qt::NoButton);
    EXPECT_EQ(panel->TraceText(), QStringLiteral("x=5.00 Sec, y=5.0 ABL (%)")); // the first move shows it
    for (int i = 1; i <= 3; ++i) {
        // These are the second to fourth moves, which leave the old text standing although the
        // mouse is elsewhere; the fifth updates it.
        Mouse(panel, QEvent::MouseMove, QPoint(0, H), Qt::NoButton);
        EXPECT_EQ(panel->TraceText(), QStringLiteral("x=5.00 Sec, y=5.0 ABL (%)")) << i;
    }
    Mouse(panel, QEvent::MouseMove, QPoint(0, H), Qt::NoButton);
    EXPECT_EQ(panel->TraceText(), QStringLiteral("x=0.00 Sec, y=0.0 ABL (%)"));
}

TEST_F(GraphPanelTest, FitWidthHeightAndPage)
{
    const int a = g->AddGraph(kRed, QStringLiteral("a"));
    const int hidden = g->AddGraph(kBlue, QStringLiteral("hidden"));
    g->AddPoint(a, 2, 1);
    g->AddPoint(a, 12, 5);
    // This point lies far outside the other curve's data, so a fit that counted hidden curves
    // would give a quite different range.
    g->AddPoint(hidden, 100, 100);
    g->GetGraph(hidden)->SetVisible(0);
    struct Case {
        int command;
        Range want;
    };
    // The visible data spans x 2 to 12 and y 1 to 5. Width adds a tenth of the span on the right
    // only, 12 + 1 = 13; Height adds a tenth at both ends, 1 - 0.4 = 0.6 and 5 + 0.4 = 5.4. Page
    // does both.
    for (const Case &c : {Case{4103, {2, 13, 0, 100}}, Case{4104, {0, 40, 0.6, 5.4}}, Case{4105, {2, 13, 0.6, 5.4}}}) {
        // Width keeps y as it was, Height keeps x.
        g->SetAxisRange(0, 40, 0, 100);
        const size_t depth = g->ZoomDepth();
        graph_chain::OnMenuCommand(panel, c.command);
        const Range r = RangeOf(*g);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(r[i], c.want[i], 1e-12) << c.command << " " << i;
        EXPECT_EQ(g->ZoomDepth(), depth + 1) << c.command;
    }
}

TEST_F(GraphPanelTest, FitOnOneValueDataAndOnNoData)
{
    const int a = g->AddGraph(kRed, QStringLiteral("a"));
    g->SetAxisRange(0, 1, 0, 1);
    const size_t depth = g->ZoomDepth();
    graph_chain::OnMenuCommand(panel, 4105); // no data: nothing
    EXPECT_EQ(RangeOf(*g), (Range{0, 1, 0, 1}));
    EXPECT_EQ(g->ZoomDepth(), depth);
    // Both points are equal, so neither axis has a span to take a margin from. The margin is then
    // a tenth of the value, 4 - 0.4 and 4 + 0.4, or 1 where the value is 0.
    g->AddPoint(a, 4, 0);
    g->AddPoint(a, 4, 0);
    graph_chain::OnMenuCommand(panel, 4105);
    Range r = RangeOf(*g);
    EXPECT_NEAR(r[0], 3.6, 1e-12);
    EXPECT_NEAR(r[1], 4.4, 1e-12);
    EXPECT_EQ(r[2], -1.0);
    EXPECT_EQ(r[3], 1.0);
    g->ClearGraph(a);
    // For a negative value the margin comes from its magnitude, 0.5, so the lower end stays below
    // the upper one.
    g->AddPoint(a, -5, -5);
    graph_chain::OnMenuCommand(panel, 4105);
    r = RangeOf(*g);
    EXPECT_NEAR(r[0], -5.5, 1e-12);
    EXPECT_NEAR(r[1], -4.5, 1e-12);
    EXPECT_NEAR(r[2], -5.5, 1e-12);
    EXPECT_NEAR(r[3], -4.5, 1e-12);
}

TEST_F(GraphPanelTest, OptionCommandsToggleTheirBitsAndTheMenuFollows)
{
    struct Case {
        int command;
        uint32_t bit;
        bool redraws;
    };
    g->UpdateView(0);
    // The trace option, bit 4, is the one that must not redraw the plot.
    for (const Case &c : {Case{4097, 2, true}, Case{4098, 16, true}, Case{4099, 4, false}, Case{4100, 8, true}}) {
        for (const bool on : {true, false}) {
            const int full = panel->FullRedraws();
            graph_chain::OnMenuCommand(panel, c.command);
            EXPECT_EQ((g->GetViewState() & c.bit) != 0, on) << c.command;
            EXPECT_EQ(panel->FullRedraws(), full + (c.redraws ? 1 : 0)) << c.command;
            // The menu is built anew after each command, so its check marks must come from the
            // current view state.
            QMenu menu;
            graph_chain::BuildContextMenu(panel, &menu);
            for (QAction *a : menu.actions())
                if (a->data().toInt() == c.command) {
                    EXPECT_TRUE(a->isCheckable());
                    EXPECT_EQ(a->isChecked(), on) << c.command;
                }
        }
    }
    g->SetAxisRange(0, 10, 0, 1);
    // This command narrows the range by a different share on each axis: a fifth of the span off
    // both x ends, 0 to 10 becoming 2 to 8, and 4 percent off both y ends, 0 to 1 becoming 0.04 to
    // 0.96.
    graph_chain::OnMenuCommand(panel, 4108);
    const Range r = RangeOf(*g);
    EXPECT_DOUBLE_EQ(r[0], 2.0);
    EXPECT_DOUBLE_EQ(r[1], 8.0);
    EXPECT_DOUBLE_EQ(r[2], 0.04);
    EXPECT_DOUBLE_EQ(r[3], 0.96);
}

} // namespace
