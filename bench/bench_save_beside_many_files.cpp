// One save of a small file in a folder that holds 100,000 other files: the clean-up of earlier saves' leftovers
// reads the folder once, name by name, and looks no further at a name without the program's mark, so that the
// save costs one listing of the folder and keeps nothing per file. Goal: below 100 ms a save (about 40 ms in the
// sanitizer build), and no growth of the peak memory over the save of the same file in an empty folder (the
// counter peak_growth_kb stays 0).
#include "BenchSupport.h"

#include "platform/SafeSave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kOtherFiles = 100000;

QString CrowdedFolder()
{
    const QString folder = QStringLiteral(TAVORLIN_BENCH_DATA_DIR "/crowded-folder");
    QDir().mkpath(folder);
    // Made once: empty files named as users' files are named.
    if (QDir(folder).entryList(QDir::Files).size() < kOtherFiles) {
        for (int i = 0; i < kOtherFiles; ++i) {
            const QByteArray name = QFile::encodeName(folder + QStringLiteral("/log-%1.txt").arg(i, 6, 10, QLatin1Char('0')));
            const int handle = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (handle >= 0)
                ::close(handle);
        }
    }
    return folder;
}

long PeakKb()
{
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_SaveBesideManyFiles(benchmark::State &state)
{
    const QString target = CrowdedFolder() + QStringLiteral("/settings.ini");
    const QByteArray bytes = QByteArrayLiteral("[Settings]\r\nKey=Value\r\n");
    // The first save settles what any save holds; what grows after it is what the folder's size costs.
    platform::SaveFileBytes(target, bytes);
    const long before = PeakKb();
    for (auto _ : state) {
        if (!platform::SaveFileBytes(target, bytes))
            state.SkipWithError("the save failed");
    }
    state.counters["peak_growth_kb"] = double(PeakKb() - before);
}

BENCHMARK(BM_SaveBesideManyFiles)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench_support::RunBenchmarks<QCoreApplication>(argc, argv);
}
