// The signal monitor's decoding of stored frames after a database edit: 50 signal rows over a store of 1,000,000
// records (twelve channels, standard and extended identifiers). Budget: 250 ms per run.
#include "BenchSupport.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "monitoring/MonitoringFlags.h"
#include "signals/SignalStore.h"
#include "signals/ui/SignalView.h"

#include <QApplication>

namespace {

constexpr uint32_t kRecords = 1000000;

void BM_RedecodeBufferedFrames(benchmark::State &state)
{
    bench_support::ConfigureTwelveCanChannels();
    g_bOffline = 1;
    CFrameStoreNode *node = bench_support::NewStoreNode(kRecords);
    bench_support::FillStore(node->m_BufferA, kRecords);
    {
        CSignalView view;
        // 50 rows, one per frame of the store's pattern, spread over the channels; the last ten on identifiers
        // that are never stored.
        for (int r = 0; r < CSignalView::kMaxRows; ++r) {
            const int c = r % 12;
            DbSignalRecord rec;
            rec.nFrameId = r < 40 ? 0x100u + uint32_t(r) : 0x7F0u + uint32_t(r);
            rec.nProtocol = 1;
            rec.strFrameSignalAcronym = QStringLiteral("S%1<>F").arg(r);
            rec.nRowNo = r;
            AppendDbSignal(c, rec);
            QStringList cells(8);
            cells[CSignalView::Signal] = rec.strFrameSignalAcronym;
            cells[CSignalView::Channel] = g_astrChannelNames[c];
            cells[CSignalView::Protocol] = SignalProtocolName(1);
            view.InsertRow(r, cells);
        }
        view.RebuildRowTables();
        for (auto _ : state)
            view.RedecodeBufferedFrames();
        uint32_t matched = 0;
        for (int r = 0; r < CSignalView::kMaxRows; ++r)
            matched += TheApp().m_aSignalRowMatch[r].nCounter;
        state.counters["frames_matched"] = matched;
        state.SetItemsProcessed(int64_t(state.iterations()) * kRecords * 2);
    }
    FreeDbSignalLists();
    bench_support::FreeStoreNode();
}
BENCHMARK(BM_RedecodeBufferedFrames)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The view is a widget; the run needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench_support::RunBenchmarks<QApplication>(argc, argv);
}
