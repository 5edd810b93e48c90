// Any bytes as a TavoComp program source (".psf"): what a load accepts is saved, loaded again and compared; the
// two sources hold the same texts and names, and saving the second gives the bytes of the first save. TavoComp is
// a program of its own: the target links its library alone.
#include "model/ResultCodes.h"
#include "model/StvSrcObj.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QString g_input;
QString g_first;
QString g_second;

QString Scratch(const QString &name)
{
    const QString dir = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return dir + QStringLiteral("/tavocomp-fuzz-%1-%2").arg(QCoreApplication::applicationPid()).arg(name);
}

bool Write(const QString &path, const uint8_t *data, size_t size)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           f.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size);
}

QByteArray Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void RequireSame(const StvSrcObj &a, const StvSrcObj &b)
{
    QString x;
    QString y;
    a.GetVarCode(x);
    b.GetVarCode(y);
    Require(x == y);
    Require(a.GetFunctionCount() == b.GetFunctionCount());
    for (int i = 0; i < a.GetFunctionCount(); ++i) {
        QString na, nb, pa, pb;
        a.GetFuncName(i, na);
        b.GetFuncName(i, nb);
        Require(na == nb);
        a.GetFunctionByIndex(i, pa, x);
        b.GetFunctionByIndex(i, pb, y);
        Require(pa == pb && x == y);
    }
    for (int e = 0; e < StvSrcObj::EventCount; ++e) {
        a.GetEventCodeByIndex(e, x);
        b.GetEventCodeByIndex(e, y);
        Require(x == y);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    std::setlocale(LC_NUMERIC, "C");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    static QCoreApplication app(*argc, *argv);
    g_input = Scratch(QStringLiteral("input.psf"));
    g_first = Scratch(QStringLiteral("first.psf"));
    g_second = Scratch(QStringLiteral("second.psf"));
    std::atexit([] {
        for (const QString &f : {g_input, g_first, g_second})
            QFile::remove(f);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!Write(g_input, data, size))
        return 0;
    StvSrcObj loaded;
    if (loaded.LoadFile(g_input) != SrcResult::Ok)
        return 0;
    // Whatever a load gave, the file can carry.
    Require(loaded.FitsTheFile());
    Require(loaded.SaveFile(g_first) == SrcResult::Ok);
    StvSrcObj again;
    Require(again.LoadFile(g_first) == SrcResult::Ok); // what Save wrote opens again
    RequireSame(loaded, again);
    Require(again.SaveFile(g_second) == SrcResult::Ok);
    Require(Read(g_first) == Read(g_second)); // and saves to the same bytes
    return 0;
}
