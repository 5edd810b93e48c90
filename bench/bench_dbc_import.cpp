// The DBC import over the opendbc-derived files of the test data (11 files, about 516 KB), or over the files
// given as arguments:
//   BM_DbcParse   the parse: the file read, the three passes and the steps after them;
//   BM_DbcImport  the headless import: parse, default data types, the preset byte order, conversion and
//                 generation with the template copy, every row and the commit; one new database per file.
// Budgets (bench/summary.py): the parse at 100 MB/s or more and at least 25 times faster than canmatrix loading the
// same files; the whole import, with its durable databases, at least 2 times faster and on the processor for at most
// 25 ms (bench/dbc_vs_reference.py times canmatrix in the same run).
//
//     bench_dbc_import [benchmark flags] [FILE.dbc ...]
#include "BenchSupport.h"

#include "app/TavorlinApp.h"
#include "database/import/DbcImporter.h"
#include "database/import/VectorHeadlessImport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstring>
#include <memory>
#include <vector>

namespace {

QStringList &Files()
{
    static QStringList files;
    return files;
}

qint64 TotalBytes()
{
    qint64 total = 0;
    for (const QString &f : Files())
        total += QFileInfo(f).size();
    return total;
}

void BM_DbcParse(benchmark::State &state)
{
    // The models are freed outside the timed part: freeing is no part of the parse.
    std::vector<std::unique_ptr<CDbcImporter>> models;
    for (auto _ : state) {
        for (const QString &f : Files()) {
            models.push_back(std::make_unique<CDbcImporter>());
            if (models.back()->ParseFile(f, QString()) != 1) {
                state.SkipWithError("a file was not parsed");
                return;
            }
            benchmark::DoNotOptimize(models.back()->pFrameHead);
        }
        state.PauseTiming();
        models.clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * TotalBytes());
    state.counters["files"] = double(Files().size());
    state.counters["file_bytes"] = double(TotalBytes());
}

void BM_DbcImport(benchmark::State &state)
{
    TheApp().m_strTemplateFolder = QStringLiteral(TAVORLIN_BUILD_TEMPLATES);
    QDir().mkpath(QStringLiteral(TAVORLIN_BENCH_DATA_DIR));
    std::vector<QString> targets;
    for (qsizetype i = 0; i < Files().size(); ++i)
        targets.push_back(QStringLiteral(TAVORLIN_BENCH_DATA_DIR "/dbc-import-%1.mdb").arg(i));
    for (auto _ : state) {
        for (qsizetype i = 0; i < Files().size(); ++i) {
            state.PauseTiming();
            QFile::remove(targets[size_t(i)]);
            state.ResumeTiming();
            QString error;
            if (!RunHeadlessImport(Files()[i], targets[size_t(i)], &error)) {
                state.SkipWithError(error.toLocal8Bit().constData());
                return;
            }
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * TotalBytes());
    state.counters["files"] = double(Files().size());
    state.counters["file_bytes"] = double(TotalBytes());
}

BENCHMARK(BM_DbcParse)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_DbcImport)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    // File arguments (anything that is not a flag) replace the test data's opendbc files.
    std::vector<char *> rest;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strncmp(argv[i], "--", 2) != 0)
            Files().append(QString::fromLocal8Bit(argv[i]));
        else
            rest.push_back(argv[i]);
    }
    if (Files().isEmpty()) {
        const QDir dir(QStringLiteral(TAVORLIN_TESTDATA_DIR "/dbc/opendbc"));
        for (const QString &name : dir.entryList({QStringLiteral("*.dbc")}, QDir::Files, QDir::Name))
            Files().append(dir.filePath(name));
    }
    int count = int(rest.size());
    rest.push_back(nullptr);
    return bench_support::RunBenchmarks<QCoreApplication>(count, rest.data());
}
