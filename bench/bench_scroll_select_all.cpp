// Ctrl+A (the list's Select All) in the scrolling monitor while monitoring runs with a store of 10M records, in
// the live list and in the paused copy, while records keep arriving and the 60 ms refresh reads them.
// Budget: the key handled under 1 s, and no pass of the event loop held up over 50 ms in the two seconds after it.
#include "BenchSupport.h"

#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "app/VXDevice.h"
#include "device/VXKorvane.h"
#include "mainframe/MainFrameState.h"
#include "monitor/ScrollingMonitorRefresh.h"
#include "monitor/ScrollingMonitorState.h"
#include "monitor/ui/ScrollingMonitorList.h"
#include "monitor/ui/Scrollist.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>

namespace {

void BM_ScrollSelectAll(benchmark::State &state)
{
    const uint32_t n = uint32_t(state.range(0));
    const bool paused = state.range(1) != 0;
    bench_support::ConfigureTwelveCanChannels();
    g_bContinuous = 1;
    g_bFillOnce = 0;
    CFrameStoreNode *node = bench_support::NewStoreNode(n);
    CFrameRingBuffer &a = node->m_BufferA;
    bench_support::FillStore(a, n - 1000);
    CVXKorvane dev;
    dev.SetLinkFlags();
    g_pVXDevice = &dev;
    g_bOffline = 0;
    g_bMonitoringRunning = 1;
    g_bMonitoringStarted = 1;
    g_bMonitorPaused = 0;
    TheApp().m_bAbsoluteTime = 1;
    TheApp().m_bRelativeTime = 1;

    auto *view = new CScrollist;
    view->resize(900, 600);
    view->show();
    if (paused) {
        // The pause copies the records read so far: the whole store.
        a.SetReadIndex(a.GetWriteIndex());
        g_bScrollCopyStore = 1;
        view->OnPause();
    }
    QWidget *list = view->CurrentList();
    list->setFocus();

    // Records arrive as the receive thread stores them, and the refresh reads them every 60 ms.
    uint32_t next = a.GetWriteIndex();
    QTimer arrive;
    QObject::connect(&arrive, &QTimer::timeout, [&] {
        const uint8_t data[8] = {9, 8, 7, 6, 5, 4, 3, 2};
        for (int i = 0; i < 300; ++i) {
            a.SetWriteIndex(next % n);
            a.Write(next * 10, 0x123, data, 8, 0, 0, next % 12 + 1);
            ++next;
        }
        a.SetWriteIndex(next % n);
    });
    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout, [] { CScrollingMonitorRefresh::Tick(); });
    arrive.start(1);
    refresh.start(60);
    // The event loop's passes: the longest gap between two of them is the longest stall.
    QElapsedTimer loop;
    qint64 last = 0, worst = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = loop.elapsed();
        worst = std::max(worst, now - last);
        last = now;
    });
    beat.start(1);

    double keyMs = 0, stallMs = 0;
    for (auto _ : state) {
        bench_support::RunUntil([] { return false; }, 200); // settled and painting
        QElapsedTimer t;
        t.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
        QApplication::sendEvent(list, &press);
        QApplication::sendEvent(list, &release);
        keyMs = std::max(keyMs, double(t.nsecsElapsed()) / 1e6);
        loop.start();
        last = 0;
        worst = 0;
        bench_support::RunUntil([] { return false; }, 2000);
        stallMs = std::max(stallMs, double(worst));
    }
    state.SetLabel(paused ? "paused copy" : "live list");
    state.counters["key_ms"] = keyMs;
    state.counters["worst_stall_ms"] = stallMs;
    const auto *table = qobject_cast<const QAbstractItemView *>(list);
    state.counters["rows_in_list"] = table != nullptr && table->model() != nullptr ? table->model()->rowCount() : -1;
    state.counters["records_arrived"] = double(next - (n - 1000));
    state.counters["within_budget"] = keyMs < 1000 && stallMs <= 50 ? 1 : 0;

    beat.stop();
    arrive.stop();
    refresh.stop();
    delete view;
    g_pVXDevice = nullptr;
    g_bOffline = 1;
    g_bMonitoringRunning = 0;
    g_bMonitoringStarted = 0;
    g_bMonitorPaused = 0;
    bench_support::FreeStoreNode();
}
BENCHMARK(BM_ScrollSelectAll)->Args({10000000, 0})->Args({10000000, 1})->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench_support::RunBenchmarks<QApplication>(argc, argv);
}
