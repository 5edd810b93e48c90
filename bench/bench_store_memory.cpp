// Memory of one frame store of 10,000,000 records (the largest capacity): the resident memory the store takes
// once built (its records are zeroed, so every page is in use) and the bytes it asks for. Budget: 1.05 GB.
#include "BenchSupport.h"

#include "framework/FrameRingBuffer.h"

#include <memory>

namespace {

void BM_StoreMemory10M(benchmark::State &state)
{
    constexpr uint32_t kRecords = CFrameRingBuffer::kMaxCapacity;
    COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity = kRecords;
    uint64_t resident = 0;
    for (auto _ : state) {
        const uint64_t before = bench_support::ResidentBytes();
        auto store = std::make_unique<CFrameRingBuffer>();
        benchmark::DoNotOptimize(store->RecordAt(kRecords - 1));
        resident = bench_support::ResidentBytes() - before;
        if (!store->IsAllocated())
            state.SkipWithError("the store could not take its records");
    }
    const double asked = double(kRecords) * double(sizeof(CFrameRecord) + sizeof(CFrameRecord *));
    state.counters["resident_bytes"] = double(resident);
    state.counters["asked_bytes"] = asked;
    state.counters["record_bytes"] = double(sizeof(CFrameRecord));
}
BENCHMARK(BM_StoreMemory10M)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return bench_support::RunBenchmarks<QCoreApplication>(argc, argv);
}
