// One tick of the scrolling monitor's 60 ms refresh while monitoring runs, with a store of 65k, 1M and 10M
// records: the tick that falls behind and jumps to the newest records, and the tick that reads on.
// Budget: under 1 ms at every size.
#include "BenchSupport.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "app/VXDevice.h"
#include "device/VXKorvane.h"
#include "monitor/ScrollingMonitorRefresh.h"
#include "monitor/ui/MonitorListModel.h"
#include "app/MonitoringFlags.h"

namespace {

void BM_MonitorTick(benchmark::State &state)
{
    const uint32_t n = uint32_t(state.range(0));
    const bool jump = state.range(1) != 0;
    bench_support::ConfigureTwelveCanChannels();
    g_bContinuous = 1;
    g_bFillOnce = 0;
    CFrameStoreNode *node = bench_support::NewStoreNode(n);
    CFrameRingBuffer &a = node->m_BufferA;
    bench_support::FillStore(a, n - 1);
    CVXKorvane dev;
    dev.SetLinkFlags();
    g_pVXDevice = &dev;
    g_bOffline = 0;
    g_bMonitoringRunning = 1;
    CScrollingRowsModel rows;
    rows.SetRowsPerPage(40);
    g_pScrollingMonitorRows = &rows;
    g_bMultiFrameMonitorOpen = 1;
    g_bMonitorPaused = 0;
    TheApp().m_bAbsoluteTime = 1;
    TheApp().m_bRelativeTime = 1;

    const uint32_t w = a.GetWriteIndex();
    uint32_t k = 0;
    for (auto _ : state) {
        // Far behind (the jump) or one record behind the newest (reads on).
        a.SetReadIndex(jump ? (k++ % (w - 100)) : w - 1);
        CScrollingMonitorRefresh::Tick();
    }
    state.SetLabel(jump ? "jump to newest" : "reads on");
    state.counters["rows"] = rows.RowCount();

    g_bMultiFrameMonitorOpen = 0;
    g_pScrollingMonitorRows = nullptr;
    g_pVXDevice = nullptr;
    g_bOffline = 1;
    g_bMonitoringRunning = 0;
    bench_support::FreeStoreNode();
}
BENCHMARK(BM_MonitorTick)
    ->Args({65000, 0})
    ->Args({65000, 1})
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Args({10000000, 0})
    ->Args({10000000, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return bench_support::RunBenchmarks<QCoreApplication>(argc, argv);
}
