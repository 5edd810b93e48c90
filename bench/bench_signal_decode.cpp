// The signal monitor's decoding of stored frames after a database edit: 50 signal rows over a store of 1,000,000
// records (twelve channels, standard and extended identifiers). Budget: 250 ms per run.
// The decoding of received frames into values (the graph value road): 5 identifiers on 3 channels, one per byte
// order, 10 signals a frame of every data type, 8- and 64-byte frames. Budget: at least 850,000 frames/s on one
// core and no allocation per frame (a counting operator new below counts every allocation made while it runs).
#include "BenchSupport.h"

#include "app/DeviceAndChannelState.h"
#include "app/SignalDefinitions.h"
#include "app/TavorlinApp.h"
#include "monitor/SignalGraphSampling.h"
#include "monitoring/MonitoringFlags.h"
#include "signals/SignalDatabaseCaches.h"
#include "signals/SignalStore.h"
#include "signals/ui/SignalView.h"

#include <QApplication>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
} // namespace

void *operator new(std::size_t size)
{
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void *operator new[](std::size_t size)
{
    return operator new(size);
}
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void *operator new[](std::size_t size, const std::nothrow_t &t) noexcept
{
    return operator new(size, t);
}
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void *p) noexcept
{
    std::free(p);
}
void operator delete[](void *p, std::size_t) noexcept
{
    std::free(p);
}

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

// BM_SignalDecode/<frame bytes>: every frame's ten signals decoded into their values and samples.
void BM_SignalDecode(benchmark::State &state)
{
    const uint32_t bytes = uint32_t(state.range(0));
    CTavorlinApp &app = TheApp();
    struct Frame {
        uint32_t id, channel;
    };
    const Frame frames[5] = {{0x100, 1}, {0x101, 1}, {0x200, 2}, {0x201, 2}, {0x300, 3}};
    app.m_nSignalRows = 0;
    for (int c = 0; c < 3; ++c) {
        app.m_anDbByteOrder[c] = uint32_t(c + 1); // Motorola forward, Intel, Motorola backward
        signal_cache::StartList(g_apScaledTypeHead[c], g_apScaledTypeCursor[c]);
        SignalDefNode *spare = new SignalDefNode;
        SignalDefNode *head = spare;
        for (const Frame &f : frames) {
            if (f.channel != uint32_t(c + 1))
                continue;
            for (uint32_t s = 0; s < 10; ++s) {
                auto *d = new SignalDefNode;
                d->strName = QStringLiteral("S%1_%2<>F").arg(f.id, 0, 16).arg(s);
                d->strKey = d->strName;
                d->nFrameId = f.id;
                d->nProtocol = 1;
                d->nParamId = f.id * 16 + s;
                d->nDataType = int32_t(2 + s % 9); // every type from ASC to PKT
                d->nStartByte = bytes == 8 ? s % 7 : 6 * s;
                d->nStartBit = 3;
                d->nLength = bytes == 8 ? 8 : 16;
                d->pNext = head;
                head = d;
                app.m_aSignalGraphRows[app.m_nSignalRows++] = {d->strName, 1, f.channel, 0, 0.0};
                if (d->nDataType == 3 || d->nDataType == 8) {
                    ScaledTypeNode *n = g_apScaledTypeCursor[c];
                    n->nParamId = d->nParamId;
                    n->dResolution = 0.25;
                    n->dOffset = -40.0;
                    n->bSigned = d->nDataType == 3 ? 1 : 0;
                    signal_cache::Append(g_apScaledTypeCursor[c]);
                }
            }
        }
        g_apSignalDefHead[c] = head;
    }
    uint8_t data[64];
    for (int i = 0; i < 64; ++i)
        data[i] = uint8_t(0x5A + 37 * i);
    const uint32_t protocol = 1;
    const auto pass = [&](double x) {
        for (const Frame &f : frames)
            signal_graph::UpdateSignalGraphValues(&f.id, data, &bytes, &protocol, &f.channel, x);
    };
    for (int i = 0; i < 300; ++i)
        pass(i); // the histories fill up to their 250 samples

    long allocations = 0;
    uint64_t decoded = 0;
    double x = 300;
    for (auto _ : state) {
        data[0] = uint8_t(decoded);
        g_allocations = 0;
        g_counting = true;
        pass(x);
        g_counting = false;
        allocations += g_allocations.load();
        decoded += 5;
        x += 0.001;
    }
    state.SetItemsProcessed(int64_t(decoded));
    state.counters["frames_per_s"] = benchmark::Counter(double(decoded), benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] = decoded ? double(allocations) / double(decoded) : 0.0;
    signal_graph::FreeNodeListTable();
    for (int c = 0; c < 3; ++c)
        FreeSignalDefinitions(c);
    FreeSignalDatabaseCaches();
    app.m_nSignalRows = 0;
}
BENCHMARK(BM_SignalDecode)->Arg(8)->Arg(64)->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    // The view is a widget; the run needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench_support::RunBenchmarks<QApplication>(argc, argv);
}
