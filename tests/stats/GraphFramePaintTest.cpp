// The graph frame paints every pixel of its window: where the point list bar "Graph List" and its dock leave
// their background to the frame, a window that stood over the graph before leaves nothing behind.
#include "GraphTestSupport.h"

#include <QDockWidget>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using namespace graph_test;

// What the window system shows of a top-level widget: its back buffer as last flushed.
QImage OnScreen(QWidget *top)
{
    return top->windowHandle()->screen()->grabWindow(top->winId()).toImage();
}

TEST(GraphFramePaint, TheGraphListPaneCoversWhatWasDrawnBeforeIt)
{
    const QColor stale(255, 0, 255);
    QWidget top;
    top.resize(800, 600);
    auto g = std::make_unique<CGraphWnd>(32);
    g->Create(QStringLiteral("Graph Window"), QRect(0, 0, 800, 565), &top, 11000, true, 0);
    g->AddGraph(kRed, QStringLiteral("Speed"));
    g->AddGraph(kBlue, QStringLiteral("Rpm"));
    g->AddPoint(0, 1, 1);
    // Another window over the graph, drawn in a colour nothing of the graph uses.
    QWidget cover(&top);
    cover.setAutoFillBackground(true);
    QPalette p = cover.palette();
    p.setColor(QPalette::Window, stale);
    cover.setPalette(p);
    cover.setGeometry(0, 0, 800, 565);
    top.show();
    cover.raise();
    QCoreApplication::processEvents();
    ASSERT_GT(CountColour(OnScreen(&top), stale), 400000);
    // The window goes away: what stood under it paints its area again.
    cover.hide();
    QCoreApplication::processEvents();
    QDockWidget *dock = g->GetGraphFrame()->BarDock();
    ASSERT_TRUE(dock->isVisible());
    const QRect pane(dock->mapTo(&top, QPoint(0, 0)), dock->size());
    ASSERT_GT(pane.width(), 100);
    const QImage shown = OnScreen(&top);
    EXPECT_EQ(CountColour(shown, stale, pane), 0);
    EXPECT_EQ(CountColour(shown, stale), 0);
    // The pane's margins show the window colour, not the graph's white or black.
    const QPoint margin = g->Bar()->mapTo(&top, QPoint(2, 2));
    EXPECT_EQ(shown.pixelColor(margin), g->GetGraphFrame()->palette().color(QPalette::Window));
}

} // namespace
