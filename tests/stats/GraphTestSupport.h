#pragma once
// A graph window made and shown offscreen for the graph control's tests, and mouse events sent to a widget.
#include "stats/ui/GraphContainer.h"
#include "stats/ui/GraphFrame.h"
#include "stats/ui/GraphPanel.h"
#include "stats/ui/GraphRuler.h"
#include "stats/ui/GraphWnd.h"
#include "stats/ui/PointViewBar.h"

#include <QCoreApplication>
#include <QLayout>
#include <QMouseEvent>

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

} // namespace graph_test
