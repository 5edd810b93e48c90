// The UEF import of a generated file (2,000 messages, 20,000 signals, 50 devices, 3 subnets). Budgets: the parse
// at 50 MB/s or more; parse, conversion and the writing of all three databases together under 1 s.
//
//     bench_uef_import --write FILE [--messages N]
// writes the generated file (with N messages; the other counts in proportion) and ends.
#include "BenchSupport.h"
#include "UefGenerator.h"

#include "app/TavorlinApp.h"
#include "database/import/DbImporter.h"
#include "database/import/UefImport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

QString DataPath(const char *name)
{
    QDir().mkpath(QStringLiteral(TAVORLIN_BENCH_DATA_DIR));
    return QStringLiteral(TAVORLIN_BENCH_DATA_DIR "/") + QLatin1String(name);
}

QString UefPath()
{
    const QString path = DataPath("generated-2000.uef");
    if (!QFileInfo::exists(path)) {
        const QString part = path + QStringLiteral(".part");
        if (!uef_bench::WriteUefFile(part.toStdString(), {}) || !QFile::rename(part, path))
            return QString();
    }
    return path;
}

void BM_UefParse(benchmark::State &state)
{
    const QString path = UefPath();
    CUefImport uef;
    for (auto _ : state) {
        if (uef.ParseFile(path) != 1)
            state.SkipWithError("the file was not read");
    }
    if (uef.m_aSignals.size() != 20000 || uef.m_aVirtDevs.size() != 50)
        state.SkipWithError("the records do not hold the file");
    state.SetBytesProcessed(int64_t(state.iterations()) * QFileInfo(path).size());
    state.counters["file_bytes"] = double(QFileInfo(path).size());
}

void BM_UefImport(benchmark::State &state)
{
    const QString path = UefPath();
    // The template databases the build made.
    TheApp().m_strTemplateFolder = QStringLiteral(TAVORLIN_BENCH_DATA_DIR "/../data");
    const QString folder = DataPath("uef-import");
    QDir().mkpath(folder);
    CUefImport uef;
    for (auto _ : state) {
        state.PauseTiming();
        for (const char *name : {"car_HS.mdb", "car_LS.mdb", "car_MS.mdb"})
            QFile::remove(folder + QLatin1Char('/') + QLatin1String(name));
        g_strDbByteOrder.clear();
        state.ResumeTiming();
        if (uef.ParseFile(path) != 1 || uef.RunImport(folder + QStringLiteral("/car.mdb")) != 1)
            state.SkipWithError(
                ("the import failed: " + bench_support::Responder().LastText()).toLocal8Bit().constData());
    }
    for (const char *name : {"car_HS.mdb", "car_LS.mdb", "car_MS.mdb"})
        if (!QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(name)))
            state.SkipWithError("a subnet's database is missing");
}

BENCHMARK(BM_UefParse)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_UefImport)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--write") == 0) {
            uef_bench::UefCounts counts;
            for (int j = 1; j + 1 < argc; ++j)
                if (std::strcmp(argv[j], "--messages") == 0) {
                    counts.messages = uint32_t(std::strtoul(argv[j + 1], nullptr, 10));
                    counts.devices = std::max(1u, counts.messages / 40);
                    counts.signalsPerDevice = std::min(40u, counts.messages);
                }
            return uef_bench::WriteUefFile(argv[i + 1], counts) ? 0 : 1;
        }
    }
    return bench_support::RunBenchmarks<QCoreApplication>(argc, argv);
}
