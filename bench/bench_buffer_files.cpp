// Saving and loading a frame store of one million records as binary and as CSV buffer files. Goal: each save
// and each load of 1M records well under ten seconds in a Release build, so that the wait dialog's progress
// moves steadily.
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitor/TavorlinViewCore.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <clocale>

namespace {

constexpr uint32_t kRecords = 1000000;

void FillStore()
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    if (store->m_FrameStoreList.GetHead() != nullptr)
        return;
    store->m_FrameBufferSettings.nCapacity = kRecords;
    auto *node = new CFrameStoreNode(2, 1, 1);
    store->m_FrameStoreList.SetHead(node);
    uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (uint32_t i = 0; i < kRecords; ++i)
        node->m_BufferA.Write(i * 10, 0x100 + (i & 0x3FF), data, 8, 0, i & 1, 1 + (i & 3));
}

void SaveAndLoad(benchmark::State &state, const char *name)
{
    FillStore();
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(name));
    const QString extension = QString::fromLatin1(name).section(QLatin1Char('.'), -1);
    CTavorlinViewCore view;
    for (auto _ : state) {
        view.WriteBufferFile(path, extension, QString(), 1);
        view.ReadBufferFile(path);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
}

void BM_BinaryBufferFile1M(benchmark::State &state)
{
    SaveAndLoad(state, "bench.bin");
}
BENCHMARK(BM_BinaryBufferFile1M)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CsvBufferFile1M(benchmark::State &state)
{
    SaveAndLoad(state, "bench.csv");
}
BENCHMARK(BM_CsvBufferFile1M)->Unit(benchmark::kMillisecond)->Iterations(1);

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
