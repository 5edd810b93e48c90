// Frame store speed: write and read of 8-byte frames, and the sort that Monitoring Stop runs on the store
// (quicksort by time stamp, then the insertion sort) for 1M and 10M records, random and nearly sorted.
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <clocale>
#include <memory>
#include <random>

namespace {

std::unique_ptr<CFrameRingBuffer> MakeStore(uint32_t capacity)
{
    COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity = capacity;
    g_bFillOnce = 0;
    g_bContinuous = 1; // the ring wraps, so writes never stop
    g_bOffline = 1;
    return std::make_unique<CFrameRingBuffer>();
}

void BM_WriteRead8ByteFrames(benchmark::State &state)
{
    auto store = MakeStore(65000);
    const uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    uint8_t out[72];
    uint32_t ts = 0, id = 0, flags = 0, len = 0, ch = 0;
    uint32_t stamp = 0;
    for (auto _ : state) {
        store->Write(stamp++, 0x123, data, 8, 0, 0, 1);
        benchmark::DoNotOptimize(store->ReadNext(&ts, &id, out, sizeof out, &flags, &len, &ch));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteRead8ByteFrames);

void BM_Write8ByteFrames(benchmark::State &state)
{
    auto store = MakeStore(1000000);
    const uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    uint32_t stamp = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(store->Write(stamp++, 0x18FEF100, data, 8, 0, 0x1, 2));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Write8ByteFrames);

// Fills the store with time stamps: random, or increasing with small local disorder (the usual case: frames of
// several channels arrive nearly in time order).
void Fill(CFrameRingBuffer &store, uint32_t n, bool nearlySorted)
{
    std::mt19937 rng(42);
    const uint8_t data[8] = {};
    store.Reset();
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t t = nearlySorted ? i * 10 + rng() % 40 : uint32_t(rng());
        store.SetWriteIndex(i);
        store.Write(t, i, data, 8, 0, 0, 1);
    }
}

void BM_StopTimeSort(benchmark::State &state)
{
    const uint32_t n = uint32_t(state.range(0));
    const bool nearlySorted = state.range(1) != 0;
    auto store = MakeStore(n);
    for (auto _ : state) {
        state.PauseTiming();
        Fill(*store, n, nearlySorted);
        state.ResumeTiming();
        store->SortByTime(0, n - 1);
        store->InsertionSort(0, n - 1);
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetLabel(nearlySorted ? "nearly sorted" : "random");
}
BENCHMARK(BM_StopTimeSort)
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Args({10000000, 0})
    ->Args({10000000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
