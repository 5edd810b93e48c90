// The graph control painted into an image: every point reaches the picture, hidden curves and points outside the
// range do not; the window's curves and zoom history; its frame, container and rulers; the codes passed on by the
// frame; the repaints coalesced.
#include "GraphTestSupport.h"

#include "PumpUntil.h"
#include "stats/ui/GraphPages.h"

#include <QAction>
#include <QDockWidget>
#include <QImage>
#include <QMenu>
#include <QPainter>

#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

using namespace graph_test;

QImage Paint(const CGraphWnd &g, QSize size = QSize(800, 600), QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, format);
    QPainter p(&image);
    g.PaintInto(p, size);
    return image;
}

// Pixels of colour c in column x between rows y0 and y1 of the image.
int CountInColumn(const QImage &image, int x, int y0, int y1, ColorRef c)
{
    const QRgb want = platform::ToQColor(c).rgb();
    int n = 0;
    for (int y = std::max(0, y0); y <= std::min(image.height() - 1, y1); ++y)
        n += image.pixel(x, y) == want ? 1 : 0;
    return n;
}

int CountInImage(const QImage &image, ColorRef c)
{
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        n += CountInColumn(image, x, 0, image.height() - 1, c);
    return n;
}

struct Plot {
    QRect rect;
    double xMin, xMax, yMin, yMax;
    int X(double x) const { return rect.left() + int(std::floor((x - xMin) / (xMax - xMin) * rect.width())); }
    int Y(double y) const { return rect.top() + int(std::lround((yMax - y) / (yMax - yMin) * rect.height())); }
};

TEST(GraphWnd, AOneSampleSpikeAmongAMillionPointsIsDrawn)
{
    auto g = MakeGraph(QSize(800, 600), false);
    const int curve = g->AddGraph(kRed, QStringLiteral("ramp"));
    const int n = 1000000;
    const int spikeAt = 777777;
    for (int i = 0; i < n; ++i)
        g->AddPoint(curve, i * 0.001, i == spikeAt ? 45.0 : 5.0, false);
    g->SetAxisRange(0.0, 1000.0, 0.0, 50.0, false);
    g->UpdateView(0, false); // no marks, no grid
    const QImage image = Paint(*g);
    const Plot plot{CGraphWnd::PlotRect(image.size()), 0.0, 1000.0, 0.0, 50.0};
    const int spikeColumn = plot.X(spikeAt * 0.001);
    // The spike's column is red from the base line up to the spike's value.
    EXPECT_GE(CountInColumn(image, spikeColumn, plot.Y(45.0), plot.Y(5.0), kRed), plot.Y(5.0) - plot.Y(45.0) - 1);
    // Away from it the curve is a flat line: nothing red well above the base.
    EXPECT_EQ(CountInColumn(image, spikeColumn - 40, plot.Y(45.0), plot.Y(10.0), kRed), 0);
    EXPECT_GE(CountInColumn(image, spikeColumn - 40, plot.Y(5.0) - 1, plot.Y(5.0) + 1, kRed), 1);

    // Painted through lines (a device whose pixels the control does not write itself) the spike shows as well.
    const QImage lines = Paint(*g, QSize(800, 600), QImage::Format_RGB888);
    EXPECT_GE(CountInColumn(lines, spikeColumn, plot.Y(45.0), plot.Y(5.0), kRed), plot.Y(5.0) - plot.Y(45.0) - 1);
    EXPECT_EQ(CountInColumn(lines, spikeColumn - 40, plot.Y(45.0), plot.Y(10.0), kRed), 0);

    // The same data without the spike shows no red up there.
    g->RemovePoint(curve, spikeAt, false);
    const QImage flat = Paint(*g);
    EXPECT_EQ(CountInColumn(flat, spikeColumn, plot.Y(45.0), plot.Y(10.0), kRed), 0);
}

TEST(GraphWnd, RangeVisibilityAndPointsOutsideTheRange)
{
    auto g = MakeGraph(QSize(800, 600), false);
    const int a = g->AddGraph(kRed, QStringLiteral("a"));
    const int b = g->AddGraph(kBlue, QStringLiteral("b"));
    for (int i = 0; i <= 100; ++i) {
        g->AddPoint(a, i * 0.1, 10.0, false);
        g->AddPoint(b, i * 0.1, 30.0, false);
    }
    g->UpdateView(0, false);
    struct Case {
        const char *what;
        double xMin, xMax, yMin, yMax;
        bool aVisible, bVisible;
        bool redSeen, blueSeen;
    };
    const Case cases[] = {
        {"both shown", 0, 10, 0, 50, true, true, true, true},
        {"b hidden", 0, 10, 0, 50, true, false, true, false},
        {"a hidden", 0, 10, 0, 50, false, true, false, true},
        {"values above the range", 0, 10, 40, 90, true, true, false, false},
        {"only a in the value range", 0, 10, 0, 20, true, true, true, false},
        {"times after the last point", 20, 30, 0, 50, true, true, false, false},
    };
    for (const Case &c : cases) {
        g->SetAxisRange(c.xMin, c.xMax, c.yMin, c.yMax, false);
        EXPECT_EQ(RangeOf(*g), (Range{c.xMin, c.xMax, c.yMin, c.yMax}));
        g->GetGraph(a)->SetVisible(c.aVisible);
        g->GetGraph(b)->SetVisible(c.bVisible);
        const QImage image = Paint(*g);
        EXPECT_EQ(CountInImage(image, kRed) > 0, c.redSeen) << c.what;
        EXPECT_EQ(CountInImage(image, kBlue) > 0, c.blueSeen) << c.what;
    }
}

TEST(GraphWnd, ViewStateBitOneWidensTheRangeToTakeInAddedPoints)
{
    for (const uint32_t state : {0u, 1u}) {
        auto g = MakeGraph(QSize(800, 600), false);
        const int a = g->AddGraph(kRed, QStringLiteral("a"));
        g->SetAxisRange(0, 10, 0, 50, false);
        g->UpdateView(state, false);
        EXPECT_EQ(g->GetViewState(), state);
        g->AddPoint(a, 12, 1000.0, false);
        g->AddPoint(a, -3, 20.0, false);
        if (state != 0)
            EXPECT_EQ(RangeOf(*g), (Range{-3, 12, 0, 1000}));
        else
            EXPECT_EQ(RangeOf(*g), (Range{0, 10, 0, 50}));
        EXPECT_EQ(CountInImage(Paint(*g), kRed) > 0, state != 0); // outside the kept range nothing shows
    }
}

TEST(GraphWnd, BackGoesToTheRangeBeforeTheOneShown)
{
    CGraphWnd g;
    double r[4] = {};
    EXPECT_EQ(g.RestoreZoom(&r[0], &r[1], &r[2], &r[3]), 0);
    g.SaveZoom(0, 12, 0, 50);
    g.SaveZoom(1, 13, 2, 52);
    EXPECT_EQ(g.ZoomDepth(), 2u);
    ASSERT_EQ(g.RestoreZoom(&r[0], &r[1], &r[2], &r[3]), 1);
    EXPECT_EQ(r[0], 0.0);
    EXPECT_EQ(r[1], 12.0);
    EXPECT_EQ(r[3], 50.0);
    EXPECT_EQ(g.RestoreZoom(&r[0], &r[1], &r[2], &r[3]), 0);
    g.SaveZoom(3, 4, 5, 6);
    g.ClearZoomHistory();
    EXPECT_EQ(g.RestoreZoom(&r[0], &r[1], &r[2], &r[3]), 0);
}

TEST(GraphWnd, CurvesPointsAndCapacity)
{
    CGraphWnd g(3);
    EXPECT_EQ(g.AddGraph(kRed, QStringLiteral("a")), 0);
    EXPECT_EQ(g.AddGraph(kBlue, QStringLiteral("b")), 1);
    EXPECT_EQ(g.AddGraph(kBlue, QStringLiteral("c")), 2);
    EXPECT_EQ(g.AddGraph(kBlue, QStringLiteral("d")), -1); // capacity reached
    EXPECT_EQ(g.AddPoint(5, 0, 0), -1);
    EXPECT_EQ(g.AddPoint(1, 0, 0), -1); // added: the index argument comes back
    EXPECT_EQ(g.AddPoint(1, 2, 0), -1);
    EXPECT_EQ(g.AddPoint(1, 1, 0, true, 1), 1); // inserted at 1 (sorted: by its x)
    EXPECT_EQ(g.GetGraph(1)->Points().At(1).x, 1.0);
    g.RemoveGraph(0);
    EXPECT_EQ(g.GraphCount(), 2);
    EXPECT_EQ(g.GetGraph(0), nullptr);
    EXPECT_EQ(g.GetGraph(1)->GetTitle(), QStringLiteral("b"));
    EXPECT_EQ(g.GetGraph(1)->Points().Size(), 3u);
    g.AddPoint(2, 0, 0);
    g.ClearGraph(1);
    EXPECT_EQ(g.GetGraph(1)->Points().Size(), 0u);
    EXPECT_EQ(g.GetGraph(2)->Points().Size(), 1u);
    g.AddPoint(1, 0, 0);
    g.ClearGraph(-1);
    EXPECT_EQ(g.GetGraph(1)->Points().Size() + g.GetGraph(2)->Points().Size(), 0u);
    EXPECT_EQ(g.GetGraph(7), nullptr);
    g.SetAxisProperties(QStringLiteral("Time"), QStringLiteral("Sec"), 4, CGraphWnd::kAxisX);
    EXPECT_EQ(g.AxisTitle(CGraphWnd::kAxisX), QStringLiteral("Time"));
    EXPECT_EQ(g.AxisUnit(CGraphWnd::kAxisX), QStringLiteral("Sec"));
    EXPECT_EQ(g.AxisFormat(CGraphWnd::kAxisX), 4);
    EXPECT_EQ(g.GetGraphFrame(), nullptr); // not created
}

TEST(GraphWnd, ManyChangesPaintOnce)
{
    auto g = MakeGraph(QSize(400, 300));
    const int a = g->AddGraph(kRed, QStringLiteral("a"));
    testing_support::PumpUntil([&] { return g->PaintCount() > 0; }, "the first paint");
    const int before = g->PaintCount();
    for (int i = 0; i < 500; ++i)
        g->AddPoint(a, i * 0.05, i % 50, true);
    EXPECT_EQ(g->PaintCount(), before); // nothing painted inside the loop
    testing_support::PumpUntil([&] { return g->PaintCount() > before; }, "the paint after the points");
    QCoreApplication::processEvents();
    EXPECT_EQ(g->PaintCount(), before + 1);
}

TEST(GraphWnd, CreateMakesTheFrameContainerRulersPanelAndBar)
{
    auto g = MakeGraph(QSize(800, 600));
    CGraphFrame *frame = g->GetGraphFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(g->objectName(), QStringLiteral("Graph Window"));
    EXPECT_EQ(g->ControlId(), 11000);
    EXPECT_EQ(frame->geometry(), QRect(0, 0, 800, 600));
    EXPECT_EQ(frame->centralWidget(), frame->Container());
    EXPECT_EQ(frame->BarDock()->windowTitle(), QStringLiteral("Graph List"));
    EXPECT_EQ(frame->dockWidgetArea(frame->BarDock()), Qt::LeftDockWidgetArea);
    EXPECT_EQ(frame->BarDock()->features(), QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable)
        << "the list is never a window of its own";
    EXPECT_EQ(frame->Bar()->sizeHint(), QSize(150, 200));
    EXPECT_TRUE(frame->BarShown());
    // The container's parts by the rulers' thicknesses (16 pixels at 96 per inch).
    CGraphContainer *c = frame->Container();
    const int W = c->width(), H = c->height();
    const int V = c->VerticalRuler()->GetThickness(*c->VerticalRuler());
    const int B = c->HorizontalRuler()->GetThickness(*c->HorizontalRuler());
    EXPECT_EQ(V, 16);
    EXPECT_EQ(c->VerticalRuler()->geometry(), QRect(0, 0, V + 40, H));
    EXPECT_EQ(c->HorizontalRuler()->geometry(), QRect(40, H - B - 5, W - 40, H));
    EXPECT_EQ(c->Panel()->geometry(), QRect(V + 40, 0, W - V - 40, H - B - 5));
    // Narrower than the horizontal ruler's indent: neither the ruler nor the panel has any width left.
    const CGraphContainer::Places narrow = CGraphContainer::PlacesFor(QSize(30, 200), 17, 13);
    EXPECT_EQ((QList<QRect>{narrow.rcVertical, narrow.rcHorizontal, narrow.rcPanel}),
              (QList<QRect>{QRect(0, 0, 57, 200), QRect(40, 182, 0, 200), QRect(57, 0, 0, 182)}));
    // The window follows its size.
    g->resize(700, 500);
    EXPECT_EQ(frame->size(), QSize(700, 500));
    // The start range and options of the panel.
    EXPECT_EQ(RangeOf(*g), (Range{0, 10, 0, 10}));
    EXPECT_EQ(g->GetViewState(), 11u);
    EXPECT_EQ(c->HorizontalRuler()->Minimum(), 0.0);
    EXPECT_EQ(c->HorizontalRuler()->Maximum(), 10.0);
}

struct Recorder : IGraphNotifyReceiver {
    explicit Recorder(std::vector<std::pair<char, int>> *log, char who) : pLog(log), cWho(who) {}
    void OnGraphNotify(int code, const GraphNotifyRecord &) override { pLog->push_back({cWho, code}); }
    std::vector<std::pair<char, int>> *pLog;
    char cWho;
};

TEST(GraphFrame, PassesEveryCodeToThePanelThenTheBarAndElevenAndTwelveToTheBarOnly)
{
    auto g = MakeGraph();
    std::vector<std::pair<char, int>> log;
    Recorder panel(&log, 'p'), bar(&log, 'b');
    g->GetGraphFrame()->SetReceivers(&panel, &bar);
    const int c = g->AddGraph(kRed, QStringLiteral("a"));
    g->AddPoint(c, 1, 1);
    g->SetAxisRange(0, 1, 0, 1);
    g->SetAxisProperties(QStringLiteral("T"), QStringLiteral("U"), 1, 1);
    g->SetFrameOption(1);
    g->ShowFrameParts(4 | 8);
    using P = std::pair<char, int>;
    EXPECT_EQ(log, (std::vector<P>{{'p', 4}, {'b', 4}, {'p', 1}, {'b', 1}, {'p', 8}, {'b', 8}, {'p', 9}, {'b', 9},
                                   {'p', 10}, {'b', 10}, {'b', 12}, {'b', 11}}));
    g->GetGraphFrame()->SetReceivers(g->Panel(), g->Bar());
}

TEST(GraphFrame, ShowFramePartsAndTheBarCommandShowAndHideTheBar)
{
    auto g = MakeGraph();
    CGraphFrame *frame = g->GetGraphFrame();
    g->ShowFrameParts(2);
    EXPECT_FALSE(frame->BarShown());
    g->ShowFrameParts(1);
    EXPECT_TRUE(frame->BarShown());
    // Command 11003 hides a shown bar and shows a hidden one; its action follows.
    frame->OnBarCommand();
    EXPECT_FALSE(frame->BarShown());
    EXPECT_FALSE(frame->BarCommand()->isChecked());
    frame->BarCommand()->trigger();
    EXPECT_TRUE(frame->BarShown());
    EXPECT_EQ(frame->BarCommand()->data().toInt(), 11003);
    // "&View" > "Graph List" (4106) does the same, checked while the bar is shown.
    graph_chain::OnMenuCommand(g->Panel(), 4106);
    EXPECT_FALSE(frame->BarShown());
    QMenu menu;
    graph_chain::BuildContextMenu(g->Panel(), &menu);
    QAction *view = menu.actions().back();
    ASSERT_NE(view->menu(), nullptr);
    EXPECT_EQ(view->text(), QStringLiteral("&View"));
    QAction *list = view->menu()->actions().front();
    EXPECT_EQ(list->text(), QStringLiteral("Graph List"));
    EXPECT_FALSE(list->isChecked());
    list->trigger();
    EXPECT_TRUE(frame->BarShown());
}

TEST(GraphFrame, ThePanelsContextMenuIsFollowedByTheFramesView)
{
    auto g = MakeGraph();
    QMenu menu;
    graph_chain::BuildContextMenu(g->Panel(), &menu);
    QStringList texts;
    for (QAction *a : menu.actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts, (QStringList{QStringLiteral("&Point marks"), QStringLiteral("&Scatter graph"),
                                  QStringLiteral("&Trace mouse coordinates"), QStringLiteral("&Grid"),
                                  QStringLiteral("-"), QStringLiteral("Fit"), QStringLiteral("-"),
                                  QStringLiteral("&Configure Graph"), QStringLiteral("-"), QStringLiteral("&View")}));
    QStringList fit;
    for (QAction *a : menu.actions()[5]->menu()->actions())
        fit << a->text() + QString::number(a->data().toInt());
    EXPECT_EQ(fit, (QStringList{QStringLiteral("Width4103"), QStringLiteral("Height4104"), QStringLiteral("Page4105")}));
    // The right button's release opens it.
    Mouse(g->Panel(), QEvent::MouseButtonPress, QPoint(50, 50), Qt::RightButton);
    Mouse(g->Panel(), QEvent::MouseButtonRelease, QPoint(50, 50), Qt::RightButton);
    QMenu *popup = g->Panel()->findChild<QMenu *>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->actions().size(), 10);
    popup->close();
}

TEST(GraphRuler, LengthsFollowTheResolution)
{
    EXPECT_EQ(FRuler::Thickness(96), 16);
    EXPECT_EQ(FRuler::FontHeight(96), 14);
    EXPECT_EQ(FRuler::TickLength(96), 4);
    EXPECT_EQ(FRuler::TitleGap(96), 1);
    EXPECT_EQ(FRuler::Thickness(192), 32);
    EXPECT_EQ(FRuler::TitleGap(30), 1); // at least one pixel
    EXPECT_EQ(FRuler::Thickness(3), 1);
}

struct RulerCase {
    const char *what;
    bool vertical;
    double lo, hi;
    QStringList someLabels;
    const char *title;
};

TEST(GraphRuler, LabelsTitlesAndExponents)
{
    const RulerCase cases[] = {
        {"x -3..7", false, -3, 7, {"-2.0", "0.0", "5.0"}, "Sec"},
        {"y -3..7", true, -3, 7, {"-2.00", "0.00", "5.00"}, "Sec"},
        // Both rulers label in the axis unit: a time axis reads seconds whatever its exponent.
        {"x 0..5000", false, 0, 5000, {"1000.0", "2000.0"}, "Sec"},
        {"x 0..40", false, 0, 40, {"10.0", "20.0", "30.0"}, "Sec"},
        {"x 100..101", false, 100, 101, {"100.2", "100.5"}, "Sec"},
        {"x 0..0.2 finer than a tenth", false, 0, 0.2, {"0.02", "0.10"}, "Sec"},
        {"x 0..0.002", false, 0, 0.002, {"0.0002", "0.0010"}, "Sec"},
        {"x beyond ten million", false, 0, 5e8, {"1.0", "2.0"}, "Sec*8"},
        {"x labels wider than their ticks stand apart", false, 0, 9e6, {"1500000.0", "3000000.0"}, "Sec"},
        {"y 0..5000 plain", true, 0, 5000, {"1000.00", "2000.00"}, "Sec"},
        {"y beyond ten million", true, 0, 5e8, {"1.00", "2.00"}, "Sec*8"},
        {"x equal ends", false, 5, 5, {"5.0"}, "Sec"},
    };
    for (const RulerCase &c : cases) {
        FHRuler h;
        FVRuler v;
        FRuler &r = c.vertical ? static_cast<FRuler &>(v) : h;
        r.SetTexts(QStringLiteral("Sec"), QStringLiteral("Time, Sec"));
        r.SetRange(c.lo, c.hi, false);
        const QSize size = c.vertical ? QSize(56, 500) : QSize(700, 40);
        QImage image(size, QImage::Format_RGB32);
        QPainter p(&image);
        r.Draw(p, QRect(QPoint(0, 0), size));
        p.end();
        const FRuler::Drawn &d = r.LastDrawn();
        EXPECT_TRUE(d.bRoom) << c.what;
        EXPECT_GT(d.astrLabels.size(), 2) << c.what;
        for (const QString &want : c.someLabels)
            EXPECT_TRUE(d.astrLabels.contains(want))
                << c.what << " " << want.toStdString() << " in " << d.astrLabels.join(' ').toStdString();
        // No two labels read alike, and none runs into the next.
        EXPECT_EQ(QSet<QString>(d.astrLabels.begin(), d.astrLabels.end()).size(), d.astrLabels.size()) << c.what;
        for (size_t i = 1; i < d.arcLabels.size(); ++i)
            EXPECT_FALSE(d.arcLabels[i].intersects(d.arcLabels[i - 1])) << c.what << " " << i;
        EXPECT_EQ(d.strTitle, QString::fromLatin1(c.title)) << c.what;
        EXPECT_GE(d.anTicks.size(), d.astrLabels.size()) << c.what;
        ASSERT_EQ(d.arcLabels.size(), size_t(d.astrLabels.size())) << c.what;
        if (!c.vertical) {
            // Each label and the title are drawn in black where the ruler says they stand (below the axis line
            // along the top).
            for (const QRect &at : d.arcLabels)
                EXPECT_GT(CountColour(image, Qt::black, at.adjusted(0, 2, 0, 0)), 0) << c.what;
            const QRect title(size.width() - 40, 2, 40, FRuler::FontHeight(96)); // right of every label
            EXPECT_GT(CountColour(image, Qt::black, title), 0) << c.what;
        }
        // The tick marks in the ruler's tick colour.
        ASSERT_FALSE(d.anTicks.empty()) << c.what;
        const int t = d.anTicks[d.anTicks.size() / 2];
        const QColor at = c.vertical ? image.pixelColor(size.width() - 3, t) : image.pixelColor(t, 2);
        EXPECT_EQ(at, FRuler::kTickColour) << c.what;
        EXPECT_EQ(r.toolTip(), QStringLiteral("Time, Sec"));
    }
}

TEST(GraphRuler, ALabelThatWouldMeetTheMarginOrTheTitleIsLeftOutItsTickDrawn)
{
    FHRuler h;
    h.SetTexts(QStringLiteral("Sec"), QString());
    h.SetRange(0, 10, false);
    QImage image(QSize(400, 40), QImage::Format_RGB32);
    QPainter p(&image);
    h.Draw(p, image.rect());
    p.end();
    const FRuler::Drawn &d = h.LastDrawn();
    ASSERT_GE(d.anTicks.size(), 3u);
    EXPECT_EQ(d.anTicks.front(), FRuler::Thickness(96)); // the tick at the left margin
    // Seconds, not the mantissas of the exponent 1: the title is the plain unit.
    EXPECT_EQ(d.strTitle, QStringLiteral("Sec"));
    EXPECT_FALSE(d.astrLabels.contains(QStringLiteral("0.0")));  // its label would cross the margin
    EXPECT_FALSE(d.astrLabels.contains(QStringLiteral("10.0"))); // under the title
    EXPECT_TRUE(d.astrLabels.contains(QStringLiteral("5.0")));
    EXPECT_EQ(image.pixelColor(d.anTicks.front(), 2), FRuler::kTickColour);
    // Every label shown stays right of the margin and left of the title's reserve.
    for (const QRect &r : d.arcLabels) {
        EXPECT_GT(r.left(), FRuler::Thickness(96));
        EXPECT_LT(r.right(), 399 - 40);
    }
}

TEST(GraphRuler, WithNoRoomOnlyTheBackgroundAndTheAxisLine)
{
    for (const bool vertical : {false, true}) {
        FHRuler h;
        FVRuler v;
        FRuler &r = vertical ? static_cast<FRuler &>(v) : h;
        r.SetRange(0, 10, false);
        const QSize size = vertical ? QSize(56, 24) : QSize(20, 40);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        QPainter p(&image);
        r.Draw(p, QRect(QPoint(0, 0), size));
        p.end();
        EXPECT_FALSE(r.LastDrawn().bRoom) << vertical;
        EXPECT_TRUE(r.LastDrawn().anTicks.empty()) << vertical;
        EXPECT_EQ(CountColour(image, Qt::red), 0) << vertical; // all painted
        EXPECT_EQ(CountColour(image, FRuler::kTickColour), 0) << vertical;
    }
}

TEST(GraphRuler, ThePanelGivesTheRulersTheAxisTextsAndRange)
{
    auto g = MakeGraph();
    g->SetAxisProperties(QStringLiteral("Time"), QStringLiteral("Sec"), 4, CGraphWnd::kAxisX);
    g->SetAxisProperties(QStringLiteral("Average Bus Load"), QStringLiteral("ABL (%)"), 4, CGraphWnd::kAxisY);
    CGraphContainer *c = g->GetGraphFrame()->Container();
    EXPECT_EQ(c->HorizontalRuler()->Label(), QStringLiteral("Sec"));
    EXPECT_EQ(c->HorizontalRuler()->toolTip(), QStringLiteral("Time, Sec"));
    EXPECT_EQ(c->VerticalRuler()->Label(), QStringLiteral("ABL (%)"));
    EXPECT_EQ(c->VerticalRuler()->toolTip(), QStringLiteral("Average Bus Load, ABL (%)"));
    g->SetAxisRange(2, 4, -1, 8);
    EXPECT_EQ(c->HorizontalRuler()->Minimum(), 2.0);
    EXPECT_EQ(c->HorizontalRuler()->Maximum(), 4.0);
    EXPECT_EQ(c->VerticalRuler()->Minimum(), -1.0);
    EXPECT_EQ(c->VerticalRuler()->Maximum(), 8.0);
}

} // namespace

namespace {

// The rows of the image that hold dark (text) pixels between x0 and x1, within [y0, y1].
std::pair<int, int> InkRows(const QImage &image, int x0, int x1, int y0, int y1)
{
    int first = -1, last = -1;
    for (int y = std::max(y0, 0); y <= std::min(y1, image.height() - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, image.width() - 1); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    return {first, last};
}

} // namespace

// The vertical ruler's scale on its picture: a lower value stands lower, each label sits on the tick of its own
// value, centred on it, and the tick marks are drawn where the ruler says.
TEST(GraphRuler, TheVerticalRulerStandsLowerValuesLowerEachLabelCentredOnItsTick)
{
    struct Case {
        const char *what;
        double lo, hi;
        bool minimumIsATick;
    } cases[] = {{"-3..7", -3, 7, true},
                 {"0..5000", 0, 5000, true},
                 {"0..2", 0, 2, true},
                 {"-100..-50", -100, -50, false}}; // the single-precision step passes -100
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FVRuler v;
        v.SetTexts(QStringLiteral("Sec"), QString());
        v.SetRange(c.lo, c.hi, false);
        const QSize size(70, 500);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        QPainter p(&image);
        v.Draw(p, QRect(QPoint(0, 0), size));
        p.end();
        const FRuler::Drawn &d = v.LastDrawn();
        ASSERT_TRUE(d.bRoom);
        const int T = FRuler::Thickness(96);
        // The minimum stands at the plot's bottom edge (5 above the ruler's bottom, less the thickness), the
        // maximum at the top.
        const int bottom = size.height() - 5 - T;
        auto valueAt = [&](int y) { return c.lo + (c.hi - c.lo) * double(bottom - y) / double(bottom); };
        ASSERT_GE(d.anTicks.size(), 4u);
        if (c.minimumIsATick) {
            EXPECT_EQ(d.anTicks.front(), bottom);
        }
        for (int t : d.anTicks) {
            EXPECT_GE(t, 0);
            EXPECT_LE(t, bottom);
            EXPECT_EQ(image.pixelColor(size.width() - 3, t), QColor(50, 88, 72)) << t; // the tick colour
        }
        ASSERT_GE(d.astrLabels.size(), 3);
        const double pixel = (c.hi - c.lo) / bottom;
        double lastValue = 0;
        int lastTop = 0;
        for (qsizetype i = 0; i < d.astrLabels.size(); ++i) {
            const QString &text = d.astrLabels[i];
            const QRect &at = d.arcLabels[size_t(i)];
            SCOPED_TRACE(text.toStdString());
            // The tick nearest the label's middle is the one of the label's value.
            const int middle = at.center().y();
            const int tick = *std::min_element(d.anTicks.begin(), d.anTicks.end(), [&](int a, int b) {
                return std::abs(a - middle) < std::abs(b - middle);
            });
            EXPECT_NEAR(text.toDouble(), valueAt(tick), 1.5 * pixel);
            // Centred on it: the label's middle within two pixels of its tick, on the picture as in the record.
            EXPECT_LE(std::abs(middle - tick), 2);
            const auto [inkTop, inkBottom] = InkRows(image, at.left(), at.right(), tick - 14, tick + 14);
            ASSERT_GE(inkTop, 0);
            EXPECT_LE(std::abs((inkTop + inkBottom) / 2 - tick), 3) << inkTop << ".." << inkBottom << " " << tick;
            // The labels come from the minimum upwards: going up the ruler the values rise.
            if (i > 0) {
                EXPECT_GT(lastTop, at.top());
                EXPECT_LT(lastValue, text.toDouble());
            }
            lastValue = text.toDouble();
            lastTop = at.top();
        }
    }
}

// The room rules at their edges: a horizontal ruler as high as its thickness draws its scale, one pixel lower only
// the background and the axis line, and it needs more than its thickness plus six pixels of width; a vertical ruler needs more than its thickness plus ten pixels of height and at
// least its thickness of width.
TEST(GraphRuler, TheRoomForTheScaleAtItsEdges)
{
    const int T = FRuler::Thickness(96);
    struct Case {
        bool vertical;
        QSize size;
        bool room;
    } cases[] = {
        {false, QSize(400, T), true},      {false, QSize(400, T - 1), false}, {true, QSize(56, T + 11), true},
        {true, QSize(56, T + 10), false},  {true, QSize(T, 400), true},       {true, QSize(T - 1, 400), false},
        {false, QSize(T + 7, 100), true},  {false, QSize(T + 6, 100), false}, // a horizontal one's width
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.vertical << " " << c.size.width() << "x" << c.size.height());
        FHRuler h;
        FVRuler v;
        FRuler &r = c.vertical ? static_cast<FRuler &>(v) : h;
        r.SetRange(0, 10, false);
        QImage image(c.size, QImage::Format_RGB32);
        QPainter p(&image);
        r.Draw(p, QRect(QPoint(0, 0), c.size));
        p.end();
        EXPECT_EQ(r.LastDrawn().bRoom, c.room);
    }
}

// A tick closer to the plot's bottom edge than half its label's width keeps its mark but shows no label.
TEST(GraphRuler, TheVerticalRulerLeavesOutALabelTooNearItsBottom)
{
    FVRuler v;
    v.SetRange(-0.1, 9.9, false);
    const QSize size(70, 500);
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    v.Draw(p, QRect(QPoint(0, 0), size));
    p.end();
    const FRuler::Drawn &d = v.LastDrawn();
    const int T = FRuler::Thickness(96);
    const int B = size.height() - 5;
    // The tick of 0 stands about five pixels above the bottom edge, less than half the width of "0.00".
    const int zero = B - T - int(0.1 * (B - T) / 10.0) - 1;
    ASSERT_TRUE(std::find_if(d.anTicks.begin(), d.anTicks.end(), [&](int t) { return std::abs(t - zero) <= 1; }) !=
                d.anTicks.end());
    EXPECT_FALSE(d.astrLabels.contains(QStringLiteral("0.00")));
    EXPECT_TRUE(d.astrLabels.contains(QStringLiteral("1.00")));
}

// Drawn into a rectangle that does not start at the left edge, the horizontal ruler asks for as many ticks as for
// the same width at the edge.
TEST(GraphRuler, TheTickCountFollowsTheRulersOwnWidthWhereverItStands)
{
    auto ticksAt = [](int left) {
        FHRuler h;
        h.SetRange(0, 100, false);
        QImage image(QSize(left + 300, 40), QImage::Format_RGB32);
        QPainter p(&image);
        h.Draw(p, QRect(left, 0, 300, 40));
        p.end();
        return h.LastDrawn().anTicks.size();
    };
    EXPECT_GT(ticksAt(0), 2u);
    EXPECT_EQ(ticksAt(500), ticksAt(0));
}

// Each ruler measures its thickness across itself: the horizontal one by the device's vertical resolution, the
// vertical one by the horizontal resolution.
TEST(GraphRuler, TheThicknessFollowsTheResolutionAcrossTheRuler)
{
    QImage image(QSize(100, 100), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(192 / 0.0254));
    image.setDotsPerMeterY(qRound(96 / 0.0254));
    ASSERT_EQ(image.logicalDpiX(), 192);
    ASSERT_EQ(image.logicalDpiY(), 96);
    EXPECT_EQ(FVRuler().GetThickness(image), FRuler::Thickness(192));
    EXPECT_EQ(FHRuler().GetThickness(image), FRuler::Thickness(96));
}
