// Find Frame's worst case: a search of 1,000,000 stored records that none of them fits (the protocol and the
// channel fit every record, the identifier pattern none), in store A (the offline view's, read through the
// device interface) and in store B (the scrolling monitor's copy). Budget: 200 ms.
#include "BenchSupport.h"

#include "app/DeviceAndChannelState.h"
#include "app/VXDevice.h"
#include "device/VXKorvane.h"
#include "monitor/FindFramePattern.h"
#include "monitor/FindFrameSearch.h"
#include "app/MonitoringFlags.h"

namespace {

constexpr uint32_t kRecords = 1000000;

void BM_FindFrameNoMatch(benchmark::State &state)
{
    const bool storeA = state.range(0) != 0;
    bench_support::ConfigureTwelveCanChannels();
    g_bContinuous = 0;
    g_bFillOnce = 1;
    CFrameStoreNode *node = bench_support::NewStoreNode(kRecords);
    bench_support::FillStore(node->m_BufferA, kRecords);
    if (!storeA)
        bench_support::FillStore(node->m_BufferB, kRecords);
    CVXKorvane dev;
    dev.SetLinkFlags();
    g_pVXDevice = &dev;
    g_bOffline = 1;
    g_bFindInBufferA = storeA ? 1 : 0;

    CFindFrameSearch search;
    search.m_strProtocol = QStringLiteral("CAN - STD");
    search.m_strChannel = QStringLiteral("Any");
    search.m_strIdText = QStringLiteral("7FX"); // no stored 11-bit identifier reaches 0x7F0
    find_frame::SetIdBitsFromText(search.m_Pattern.idBits, search.m_strIdText, 11);
    uint32_t read = 0;
    for (auto _ : state) {
        search.m_bEndReached = 0;
        search.BeginAt(0);
        search.SearchStore();
        read = search.m_nPosition;
        if (search.m_bFound)
            state.SkipWithError("a record was found");
    }
    state.SetLabel(storeA ? "store A" : "store B");
    state.counters["records_read"] = read;
    state.SetItemsProcessed(int64_t(state.iterations()) * read);

    g_pVXDevice = nullptr;
    bench_support::FreeStoreNode();
}
BENCHMARK(BM_FindFrameNoMatch)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench_support::RunBenchmarks<QCoreApplication>(argc, argv);
}
