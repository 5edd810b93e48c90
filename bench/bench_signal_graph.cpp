// The signal graph's redraw budget: five curves of 200,000 points each (1,000,000 points) painted into a
// 1920x1080 image, with the whole range visible and with a tenth of it; and one 50 ms step at that size (five
// points added, the five oldest removed, the repaint).
#include "BenchSupport.h"

#include "stats/ui/GraphWnd.h"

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

std::unique_ptr<CGraphWnd> FullGraph()
{
    auto g = std::make_unique<CGraphWnd>(32);
    const ColorRef colours[kCurves] = {0x0000FF, 0x000000, 0xFF0000, 0x800080, 0xFFFF00};
    for (int c = 0; c < kCurves; ++c) {
        const int curve = g->AddGraph(colours[c], QStringLiteral("Signal %1").arg(c));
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

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench_support::RunBenchmarks<QApplication>(argc, argv);
}
