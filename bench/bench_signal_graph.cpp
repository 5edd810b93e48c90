// The graph control's budgets, painted into a 1920x1080 image.
// - The signal graph's redraw: five curves of 200,000 points each (1,000,000 points), with the whole range
//   visible and with a tenth of it; and one 50 ms step at that size (five points added, the five oldest removed,
//   the repaint). Rulers, grid and point marks are drawn (the control's start options).
// - A graph at its point limit: 12 curves of 9,999 points; one sample (the 12 oldest points removed, 12 added
//   with redraw: the partial draws into the plot's image and the point list's rows); and the full redraw of such
//   a graph with grid and marks.
#include "BenchSupport.h"

#include "stats/ui/GraphFrame.h"
#include "stats/ui/GraphPanel.h"
#include "stats/ui/GraphWnd.h"
#include "stats/ui/PointViewBar.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <memory>

namespace {

constexpr int kCurves = 5;
constexpr int kPoints = 200000;
constexpr double kStep = 0.05;
const QSize kSize(1920, 1080);

std::unique_ptr<CGraphWnd> MakeGraph(bool shown)
{
    auto g = std::make_unique<CGraphWnd>(32);
    g->Create(QStringLiteral("Graph Window"), QRect(QPoint(0, 0), kSize), nullptr, 11000, shown, 0);
    if (shown)
        QApplication::processEvents();
    return g;
}

std::unique_ptr<CGraphWnd> FullGraph()
{
    auto g = MakeGraph(false);
    const ColorRef colours[kCurves] = {0x0000FF, 0x000000, 0xFF0000, 0x800080, 0xFFFF00};
    for (int c = 0; c < kCurves; ++c) {
        const int curve = g->AddGraph(colours[c], QStringLiteral("Signal %1").arg(c), 1, 1, 0);
        for (int i = 0; i < kPoints; ++i)
            g->AddPoint(curve, i * kStep, 25.0 + 20.0 * std::sin(i * 0.001 * (c + 1)) + (i % 7), false);
    }
    return g;
}

void BM_SignalGraphRedraw(benchmark::State &state)
{
    const bool tenth = state.range(0) != 0;
    std::unique_ptr<CGraphWnd> g = FullGraph();
    const double span = kPoints * kStep;
    if (tenth)
        g->SetAxisRange(span * 0.45, span * 0.55, 0.0, 50.0, false);
    else
        g->SetAxisRange(0.0, span, 0.0, 50.0, false);
    QImage image(kSize, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        g->PaintInto(painter, kSize);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["points"] = double(kCurves) * kPoints;
}
BENCHMARK(BM_SignalGraphRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SignalGraphStep(benchmark::State &state)
{
    std::unique_ptr<CGraphWnd> g = FullGraph();
    double t = kPoints * kStep;
    QImage image(kSize, QImage::Format_RGB32);
    for (auto _ : state) {
        // The graph at its limit: the oldest point of every curve out, the new one in, the time axis along.
        for (int c = 0; c < kCurves; ++c) {
            g->RemovePoint(c, 0, false);
            g->AddPoint(c, t, 25.0 + c, true);
        }
        g->SetAxisRange(t - kPoints * kStep, t, 0.0, 50.0, false);
        t += kStep;
        QPainter painter(&image);
        g->PaintInto(painter, kSize);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_SignalGraphStep)->Unit(benchmark::kMillisecond);

constexpr int kLimitCurves = 12;
constexpr int kLimitPoints = 9999;

void FillToTheLimit(CGraphWnd &g)
{
    for (int c = 0; c < kLimitCurves; ++c) {
        const int curve = g.AddGraph(platform::Rgb(uint8_t(20 * c), uint8_t(255 - 20 * c), 80),
                                     QStringLiteral("Channel %1").arg(c + 1), 1, 1, 0);
        for (int i = 0; i < kLimitPoints; ++i)
            g.AddPoint(curve, i, 10.0 + c * 5.0 + (i % 13), false);
    }
    g.SetAxisRange(0.0, kLimitPoints, 0.0, 100.0, false);
}

void BM_GraphSampleAtLimit(benchmark::State &state)
{
    std::unique_ptr<CGraphWnd> g = MakeGraph(true);
    g->UpdateView(2 | 8, false); // marks and grid, no widening: the range is the client's
    FillToTheLimit(*g);
    g->Panel()->PlotImage(); // drawn once: the samples draw into it
    double t = kLimitPoints;
    for (auto _ : state) {
        for (int c = 0; c < kLimitCurves; ++c)
            g->RemovePoint(c, 0, 0);
        for (int c = 0; c < kLimitCurves; ++c)
            g->AddPoint(c, t, 10.0 + c * 5.0 + std::fmod(t, 13.0), 1);
        t += 1.0;
        benchmark::DoNotOptimize(g->Bar()->PointModel()->rowCount());
    }
    state.counters["partial_draws"] = g->Panel()->PartialRedraws();
    state.counters["rows"] = g->Bar()->PointModel()->rowCount();
}
BENCHMARK(BM_GraphSampleAtLimit)->Unit(benchmark::kMillisecond);

void BM_GraphFullRedraw(benchmark::State &state)
{
    std::unique_ptr<CGraphWnd> g = MakeGraph(false);
    g->UpdateView(2 | 8, false);
    FillToTheLimit(*g);
    QImage image(kSize, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        g->PaintInto(painter, kSize);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["points"] = double(kLimitCurves) * kLimitPoints;
}
BENCHMARK(BM_GraphFullRedraw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench_support::RunBenchmarks<QApplication>(argc, argv);
}
