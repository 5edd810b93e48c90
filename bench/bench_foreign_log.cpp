// Importing logs of other tools into frame store A, as Display > Offline Buffer View opens them (the question
// answered yes, the measurement log reader first, then the trace log reader, each reading its file twice):
// a trace log and a measurement log of 1,000,000 frames each, generated into the build folder. Budgets: the
// trace log at least 20 times faster than python-can's ASCReader reading the same file
// (foreign_log_vs_reference.py times it in the same run), the measurement log under 2 s.
//
//     bench_foreign_log --dump FILE [--capacity N]
// reads FILE as the view reads a foreign log and prints one line per stored frame (or the readers' refusal);
// see ForeignLogDump.h for the fields.
#include "BenchSupport.h"
#include "ForeignLogGenerator.h"

#include "monitor/bufferfiles/ForeignLogDump.h"
#include "monitor/bufferfiles/TavorlinViewCore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <string>

namespace {

constexpr uint32_t kFrames = 1000000;
constexpr uint32_t kCapacity = kFrames + kFrames / 10;

QString DataPath(const char *name)
{
    QDir().mkpath(QStringLiteral(TAVORLIN_BENCH_DATA_DIR));
    return QStringLiteral(TAVORLIN_BENCH_DATA_DIR "/") + QLatin1String(name);
}

// The file of a benchmark, written once per build folder (the generator's bytes do not change between runs).
QString Generated(const char *name, bool (*write)(const std::string &, uint32_t))
{
    const QString path = DataPath(name);
    if (!QFileInfo::exists(path)) {
        const QString part = path + QStringLiteral(".part");
        if (!write(part.toStdString(), kFrames) || !QFile::rename(part, path))
            return QString();
    }
    return path;
}

QString TracePath()
{
    return Generated("trace-1000000.asc", foreign_log_bench::WriteTraceLog);
}
QString MeasurementPath()
{
    return Generated("measurement-1000000.csv", foreign_log_bench::WriteMeasurementLog);
}

void Import(benchmark::State &state, const QString &path, bool throughView)
{
    if (path.isEmpty()) {
        state.SkipWithError("the log could not be generated");
        return;
    }
    // Room for the frames and for what a first pass counts besides them (the measurement log counts its
    // physical layer lines too).
    bench_support::NewStoreNode(kCapacity);
    CTavorlinViewCore view;
    for (auto _ : state) {
        bench_support::Responder().Clear();
        bench_support::Responder().SetFallback(platform::AnswerYes);
        const bool read =
            throughView ? view.ReadBufferFile(path) : view.ReadTraceLog(path) == CTavorlinViewCore::LogRead::Read;
        if (!read) {
            const QString why = QStringLiteral("the log was not read: ") + bench_support::Responder().LastText();
            state.SkipWithError(why.toLocal8Bit().constData());
        }
    }
    CFrameStoreNode *node = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
    const uint32_t loaded = node != nullptr ? node->m_BufferA.GetWriteIndex() : 0;
    if (loaded != kFrames)
        state.SkipWithError("the store does not hold every frame of the log");
    state.SetItemsProcessed(int64_t(state.iterations()) * kFrames);
    state.counters["frames_loaded"] = loaded;
    state.counters["file_bytes"] = double(QFileInfo(path).size());
}

void BM_TraceLogOpen(benchmark::State &state)
{
    Import(state, TracePath(), true);
}
void BM_TraceLogReader(benchmark::State &state)
{
    Import(state, TracePath(), false);
}
void BM_MeasurementLogOpen(benchmark::State &state)
{
    Import(state, MeasurementPath(), true);
}

// Three single runs each; the summary takes the best, as the python-can side does.
BENCHMARK(BM_TraceLogOpen)->Arg(kFrames)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_TraceLogReader)->Arg(kFrames)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_MeasurementLogOpen)->Arg(kFrames)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

int Dump(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QString path;
    uint32_t capacity = kCapacity;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dump") == 0 && i + 1 < argc)
            path = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--capacity") == 0 && i + 1 < argc)
            capacity = uint32_t(std::strtoul(argv[++i], nullptr, 10));
    }
    if (path.isEmpty() || capacity == 0) {
        std::fprintf(stderr, "usage: %s --dump FILE [--capacity RECORDS]\n", argv[0]);
        return 2;
    }
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 2;
    return foreign_log::DumpForeignLog(path, capacity, out) ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dump") == 0)
            return Dump(argc, argv);
    }
    return bench_support::RunBenchmarks<QCoreApplication>(argc, argv);
}
