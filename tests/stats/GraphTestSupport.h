#pragma once
// A graph window made and shown offscreen for the graph control's tests, mouse events sent to a widget, and what
// the graph views (signal and statistics graph) show on their axes.
#include "stats/ui/GraphContainer.h"
#include "stats/ui/GraphFrame.h"
#include "stats/ui/GraphPanel.h"
#include "stats/ui/GraphRuler.h"
#include "stats/ui/GraphWnd.h"
#include "stats/ui/PointViewBar.h"

#include <QCoreApplication>
#include <QLayout>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

namespace graph_test {

constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kBlue = 0xFF0000;
constexpr ColorRef kGreen = 0x00FF00;

using Range = std::array<double, 4>;

inline std::unique_ptr<CGraphWnd> MakeGraph(QSize size = QSize(800, 600), bool shown = true)
{
    auto g = std::make_unique<CGraphWnd>(32);
    g->Create(QStringLiteral("Graph Window"), QRect(QPoint(0, 0), size), nullptr, 11000, shown, 0);
    if (shown) {
        g->GetGraphFrame()->layout()->activate();
        QCoreApplication::processEvents();
    }
    return g;
}

inline Range RangeOf(const CGraphModel &g)
{
    Range r{};
    g.GetAxisRange(&r[0], &r[1], &r[2], &r[3]);
    return r;
}

inline void Mouse(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButton button,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), type == QEvent::MouseMove ? Qt::NoButton : button,
                  buttons, modifiers);
    QCoreApplication::sendEvent(w, &e);
}

inline int CountColour(const QImage &image, QColor c, QRect area = QRect())
{
    if (area.isNull())
        area = image.rect();
    area = area.intersected(image.rect());
    int n = 0;
    const QRgb want = c.rgb();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) == want ? 1 : 0;
    return n;
}

// The texts a graph view gives its axes: the time axis's title and unit, the value axis's title, unit and format.
struct ViewAxes {
    const char *timeTitle, *timeUnit;
    const char *valueTitle, *valueUnit;
    int valueFormat;
};

inline void ExpectViewAxes(const CGraphWnd &g, const ViewAxes &want)
{
    EXPECT_EQ(g.AxisTitle(CGraphWnd::kAxisX), QString::fromLatin1(want.timeTitle));
    EXPECT_EQ(g.AxisUnit(CGraphWnd::kAxisX), QString::fromLatin1(want.timeUnit));
    EXPECT_EQ(g.AxisTitle(CGraphWnd::kAxisY), QString::fromLatin1(want.valueTitle));
    EXPECT_EQ(g.AxisUnit(CGraphWnd::kAxisY), QString::fromLatin1(want.valueUnit));
    EXPECT_EQ(g.AxisFormat(CGraphWnd::kAxisY), want.valueFormat);
}

// What a graph view's time ruler reads once painted over the visible range first to last: the plain unit as its
// title, at least three labels, each a number of seconds inside the range, the highest at least highestAtLeast,
// and among them shown.
struct TimeRulerReading {
    double first, last;
    double highestAtLeast;
    const char *shown;
};

inline void ExpectTimeRulerReadsSeconds(const CGraphWnd &g, const TimeRulerReading &want)
{
    const FRuler::Drawn &d = g.GetGraphFrame()->Container()->HorizontalRuler()->LastDrawn();
    const std::string labels = d.astrLabels.join(' ').toStdString();
    EXPECT_EQ(d.strTitle, QStringLiteral("Sec"));
    ASSERT_GE(d.astrLabels.size(), 3) << labels;
    double highest = want.first;
    for (const QString &label : d.astrLabels) {
        bool ok = false;
        const double v = label.toDouble(&ok);
        ASSERT_TRUE(ok) << label.toStdString();
        EXPECT_GE(v, want.first);
        EXPECT_LE(v, want.last);
        highest = std::max(highest, v);
    }
    EXPECT_GE(highest, want.highestAtLeast) << labels;
    EXPECT_TRUE(d.astrLabels.contains(QString::fromLatin1(want.shown))) << labels;
}

} // namespace graph_test
