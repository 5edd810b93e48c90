// Saving and loading buffer files of a full frame store: binary files of 1M and 10M records, text and CSV
// files of 1M records, each way timed on its own. Budgets: binary 1M at most 0.5 s each way, 10M at most 5 s;
// text and CSV 1M at most 2 s each way.
#include "BenchSupport.h"

#include "monitor/bufferfiles/TavorlinViewCore.h"
#include "app/MonitoringFlags.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// The directory is made on first use and shared by all benchmarks of the run, which lets a load
// find the file of an earlier save. Being a static, it is removed with its files only after main
// returns.
QTemporaryDir &Dir()
{
    static QTemporaryDir dir;
    return dir;
}

// The record count is part of the name, as in 1000000-bench.bin, so files of different sizes do
// not overwrite each other.
QString PathOf(const char *name, uint32_t records)
{
    return Dir().filePath(QStringLiteral("%1-%2").arg(records).arg(QString::fromLatin1(name)));
}

// Store A of a new node holds records frames, written as the receive road writes them.
void FillNode(uint32_t records)
{
    g_bContinuous = 0;
    g_bFillOnce = 1;
    g_bOffline = 1;
    // The node must be new before it is filled: its capacity is exactly the number of records
    // written next.
    CFrameStoreNode *node = bench_support::NewStoreNode(records);
    bench_support::FillStore(node->m_BufferA, records);
}

// The store is filled once, before the timed loop, and every iteration writes the same path. The
// extension passed on is the text after the last dot, "bin" for bench.bin.
void Save(benchmark::State &state, const char *name)
{
    const uint32_t records = uint32_t(state.range(0));
    FillNode(records);
    const QString path = PathOf(name, records);
    const QString extension = QString::fromLatin1(name).section(QLatin1Char('.'), -1);
    CTavorlinViewCore view;
    for (auto _ : state) {
        if (!view.WriteBufferFile(path, extension, QStringLiteral("benchmark"), 1))
            state.SkipWithError("the file could not be written");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * records);
    state.counters["file_bytes"] = double(QFileInfo(path).size());
}

void Load(benchmark::State &state, const char *name)
{
    const uint32_t records = uint32_t(state.range(0));
    const QString path = PathOf(name, records);
    // Normally the save benchmark has left this file. When a filter selects only the load, the
    // file is written here, outside the timed loop.
    if (!QFileInfo::exists(path)) {
        FillNode(records);
        CTavorlinViewCore().WriteBufferFile(path, QString::fromLatin1(name).section(QLatin1Char('.'), -1),
                                            QStringLiteral("benchmark"), 1);
    }
    bench_support::FreeStoreNode();
    COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity = 65000;
    // A binary load starts with room for every record. A text or CSV load starts with 65,000,
    // fewer than the 1,000,000 records in its file, so the count check after the loop also covers
    // how the read copes with a store that is too small.
    bench_support::NewStoreNode(QString::fromLatin1(name).endsWith(QLatin1String(".bin")) ? records : 65000);
    CTavorlinViewCore view;
    for (auto _ : state) {
        // Clearing first keeps the message of an earlier iteration out of the error text below.
        bench_support::Responder().Clear();
        if (!view.ReadBufferFile(path)) {
            const QString why = QStringLiteral("the file could not be read: ") + bench_support::Responder().LastText();
            state.SkipWithError(why.toLocal8Bit().constData());
        }
    }
    // The node is taken from the list again after the reads instead of being kept from before
    // them. An empty list counts as 0 records and fails the check.
    CFrameStoreNode *node = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
    const uint32_t loaded = node != nullptr ? node->m_BufferA.GetWriteIndex() : 0;
    if (loaded != records)
        state.SkipWithError("the store does not hold every record of the file");
    state.SetItemsProcessed(int64_t(state.iterations()) * records);
    state.counters["records_loaded"] = loaded;
}

void BM_BinarySave(benchmark::State &state)
{
    Save(state, "bench.bin");
}
void BM_BinaryLoad(benchmark::State &state)
{
    Load(state, "bench.bin");
}
void BM_TextSave(benchmark::State &state)
{
    Save(state, "bench.txt");
}
void BM_TextLoad(benchmark::State &state)
{
    Load(state, "bench.txt");
}
void BM_CsvSave(benchmark::State &state)
{
    Save(state, "bench.csv");
}
void BM_CsvLoad(benchmark::State &state)
{
    Load(state, "bench.csv");
}

// Benchmarks run in the order they are registered, so each save stands before the load of the same
// size and format. The fixed iteration counts keep the library from repeating these long runs to
// settle its timing.
BENCHMARK(BM_BinarySave)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BinaryLoad)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BinarySave)->Arg(10000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BinaryLoad)->Arg(10000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TextSave)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TextLoad)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CsvSave)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CsvLoad)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return bench_support::RunBenchmarks<QCoreApplication>(argc, argv);
}
