// The graph control painted into an image: every point reaches the picture, hidden curves and points outside the
// range do not, the zoom history, the properties dialog and the coalesced repaint.
#include "stats/ui/GraphWnd.h"
#include "stats/ui/GraphPropsDlg.h"

#include "PumpUntil.h"

#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kBlue = 0xFF0000;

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
    CGraphWnd g;
    const int curve = g.AddGraph(kRed, QStringLiteral("ramp"));
    g.ShowFrameParts(0); // no legend over the curve
    const int n = 1000000;
    const int spikeAt = 777777;
    for (int i = 0; i < n; ++i)
        g.AddPoint(curve, i * 0.001, i == spikeAt ? 45.0 : 5.0, false);
    g.SetAxisRange(0.0, 1000.0, 0.0, 50.0, false);
    const QImage image = Paint(g);
    const Plot plot{CGraphWnd::PlotRect(image.size()), 0.0, 1000.0, 0.0, 50.0};
    const int spikeColumn = plot.X(spikeAt * 0.001);
    // The spike's column is red from the base line up to the spike's value.
    EXPECT_GE(CountInColumn(image, spikeColumn, plot.Y(45.0), plot.Y(5.0), kRed), plot.Y(5.0) - plot.Y(45.0) - 1);
    // Away from it the curve is a flat line: nothing red well above the base.
    EXPECT_EQ(CountInColumn(image, spikeColumn - 40, plot.Y(45.0), plot.Y(10.0), kRed), 0);
    EXPECT_GE(CountInColumn(image, spikeColumn - 40, plot.Y(5.0) - 1, plot.Y(5.0) + 1, kRed), 1);

    // Painted through lines (a device whose pixels the control does not write itself) the spike shows as well.
    const QImage lines = Paint(g, QSize(800, 600), QImage::Format_RGB888);
    EXPECT_GE(CountInColumn(lines, spikeColumn, plot.Y(45.0), plot.Y(5.0), kRed), plot.Y(5.0) - plot.Y(45.0) - 1);
    EXPECT_EQ(CountInColumn(lines, spikeColumn - 40, plot.Y(45.0), plot.Y(10.0), kRed), 0);

    // The same data without the spike shows no red up there.
    g.RemovePoint(curve, spikeAt, false);
    const QImage flat = Paint(g);
    EXPECT_EQ(CountInColumn(flat, spikeColumn, plot.Y(45.0), plot.Y(10.0), kRed), 0);
}

TEST(GraphWnd, RangeVisibilityAndPointsOutsideTheRange)
{
    CGraphWnd g;
    g.ShowFrameParts(0);
    const int a = g.AddGraph(kRed, QStringLiteral("a"));
    const int b = g.AddGraph(kBlue, QStringLiteral("b"));
    for (int i = 0; i <= 100; ++i) {
        g.AddPoint(a, i * 0.1, 10.0, false);
        g.AddPoint(b, i * 0.1, 30.0, false);
    }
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
        g.SetAxisRange(c.xMin, c.xMax, c.yMin, c.yMax, false);
        double x0, x1, y0, y1;
        g.GetAxisRange(&x0, &x1, &y0, &y1);
        EXPECT_EQ(x0, c.xMin);
        EXPECT_EQ(x1, c.xMax);
        EXPECT_EQ(y0, c.yMin);
        EXPECT_EQ(y1, c.yMax);
        g.GetGraph(a)->SetVisible(c.aVisible);
        g.GetGraph(b)->SetVisible(c.bVisible);
        const QImage image = Paint(g);
        EXPECT_EQ(CountInImage(image, kRed) > 0, c.redSeen) << c.what;
        EXPECT_EQ(CountInImage(image, kBlue) > 0, c.blueSeen) << c.what;
    }
}

TEST(GraphWnd, AutoScaleFollowsTheVisibleValues)
{
    CGraphWnd g;
    g.ShowFrameParts(0);
    const int a = g.AddGraph(kRed, QStringLiteral("a"));
    for (int i = 0; i <= 10; ++i)
        g.AddPoint(a, i, 1000.0 + i, false);
    g.SetAxisRange(0, 10, 0, 50, false);
    EXPECT_EQ(CountInImage(Paint(g), kRed), 0); // far above the stored range
    g.UpdateView(CGraphWnd::kViewAutoScale, false);
    EXPECT_GT(CountInImage(Paint(g), kRed), 0);
    double x0, x1, y0, y1;
    g.GetAxisRange(&x0, &x1, &y0, &y1);
    EXPECT_EQ(y1, 50.0); // the stored range stays
}

TEST(GraphWnd, TheZoomHistoryPopsInReverseOrder)
{
    CGraphWnd g;
    double r[4] = {};
    EXPECT_EQ(g.RestoreZoom(&r[0], &r[1], &r[2], &r[3]), 0);
    g.SaveZoom(0, 12, 0, 50);
    g.SaveZoom(1, 13, 2, 52);
    EXPECT_EQ(g.ZoomDepth(), 2u);
    ASSERT_EQ(g.RestoreZoom(&r[0], &r[1], &r[2], &r[3]), 1);
    EXPECT_EQ(r[0], 1.0);
    EXPECT_EQ(r[3], 52.0);
    ASSERT_EQ(g.RestoreZoom(&r[0], &r[1], &r[2], &r[3]), 1);
    EXPECT_EQ(r[1], 12.0);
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
    EXPECT_EQ(g.AddPoint(1, 0, 0), 0);
    EXPECT_EQ(g.AddPoint(1, 2, 0), 1);
    EXPECT_EQ(g.AddPoint(1, 1, 0, true, 1), 1); // inserted before point 1
    EXPECT_EQ(g.GetGraph(1)->Points().At(1).x, 1.0);
    g.RemoveGraph(0);
    EXPECT_EQ(g.GraphCount(), 2);
    EXPECT_EQ(g.GetGraph(0)->GetTitle(), QStringLiteral("b"));
    EXPECT_EQ(g.GetGraph(0)->Points().Size(), 3u);
    g.AddPoint(1, 0, 0);
    g.ClearGraph(0);
    EXPECT_EQ(g.GetGraph(0)->Points().Size(), 0u);
    EXPECT_EQ(g.GetGraph(1)->Points().Size(), 1u);
    g.AddPoint(0, 0, 0);
    g.ClearGraph(-1);
    EXPECT_EQ(g.GetGraph(0)->Points().Size() + g.GetGraph(1)->Points().Size(), 0u);
    EXPECT_EQ(g.GetGraph(7), nullptr);
    g.SetAxisProperties(QStringLiteral("Time"), QStringLiteral("Sec"), 4, CGraphWnd::kAxisX);
    EXPECT_EQ(g.AxisTitle(CGraphWnd::kAxisX), QStringLiteral("Time"));
    EXPECT_EQ(g.AxisUnit(CGraphWnd::kAxisX), QStringLiteral("Sec"));
    EXPECT_EQ(g.AxisFormat(CGraphWnd::kAxisX), 4);
}

TEST(GraphWnd, ManyChangesPaintOnce)
{
    CGraphWnd g;
    const int a = g.AddGraph(kRed, QStringLiteral("a"));
    g.resize(400, 300);
    g.show();
    testing_support::PumpUntil([&] { return g.PaintCount() > 0; }, "the first paint");
    const int before = g.PaintCount();
    for (int i = 0; i < 500; ++i)
        g.AddPoint(a, i * 0.05, i % 50, true);
    EXPECT_EQ(g.PaintCount(), before); // nothing painted inside the loop
    testing_support::PumpUntil([&] { return g.PaintCount() > before; }, "the paint after the points");
    EXPECT_EQ(g.PaintCount(), before + 1);
}

TEST(GraphPropsDlg, OkWritesColoursAndVisibilityCancelKeepsThem)
{
    for (const bool ok : {true, false}) {
        CGraphWnd g;
        g.AddGraph(kRed, QStringLiteral("a"));
        g.AddGraph(kBlue, QStringLiteral("b"));
        CGraphPropsDlg dlg(&g);
        ASSERT_EQ(dlg.CurveCount(), 2);
        EXPECT_EQ(dlg.VisibleBox(1)->text(), QStringLiteral("b"));
        EXPECT_TRUE(dlg.VisibleBox(0)->isChecked());
        EXPECT_EQ(dlg.CurveColour(1), kBlue);
        dlg.VisibleBox(0)->setChecked(false);
        dlg.SetCurveColour(1, 0x00FF00);
        if (ok)
            dlg.accept();
        else
            dlg.reject();
        EXPECT_EQ(g.GetGraph(0)->IsVisible(), !ok);
        EXPECT_EQ(g.GetGraph(1)->GetColor(), ok ? 0x00FF00u : kBlue);
        EXPECT_EQ(g.GetGraph(0)->GetColor(), kRed);
    }
}

} // namespace
