#pragma once
// What the fuzz targets share: the start (the C numeric locale, quiet Qt logging, the QCoreApplication the readers
// need, the questions answered, a clock that moves at once), the scratch files and folders of the process (in
// memory when they can be, removed when it ends), the input written to a file, and the end of a run whose
// promise broke.
#include "platform/Clock.h"
#include "platform/MessageService.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace fuzz_support {

// The start of a target that needs no QCoreApplication.
inline void QuietStart()
{
    std::setlocale(LC_NUMERIC, "C");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

// The start of a target whose readers need the application object (its events, its file names' codec).
inline void Start(int *argc, char ***argv)
{
    QuietStart();
    static QCoreApplication app(*argc, *argv);
}

// The process's answers to the questions the readers ask: each answered with its first button. Installed once;
// a target that counts questions clears it per input.
inline platform::ScriptedResponder &Answers()
{
    static platform::ScriptedResponder responder;
    static const bool installed = (platform::MessageService::SetResponder(&responder), true);
    (void)installed;
    return responder;
}

// The program's pauses and time-outs run on a clock that moves at once: a pause or a wait that cannot be
// answered costs no real time.
inline void InstallInstantClock()
{
    static platform::FakeClock clock;
    platform::Clock::Install(&clock);
}

// The files and folders of this process, removed when it ends.
struct ScratchList {
    QStringList files;
    QStringList folders;
};

inline ScratchList &Scratches()
{
    static ScratchList list;
    static const bool removedAtExit = [] {
        std::atexit([] {
            for (const QString &f : Scratches().files)
                QFile::remove(f);
            for (const QString &d : Scratches().folders)
                QDir(d).removeRecursively();
        });
        return true;
    }();
    (void)removedAtExit;
    return list;
}

// /dev/shm/tavorlin-fuzz-<pid>-<name> when /dev/shm is there, else the same in the temporary folder.
inline QString ScratchName(const QString &name)
{
    const QString dir = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return dir + QStringLiteral("/tavorlin-fuzz-%1-%2").arg(QCoreApplication::applicationPid()).arg(name);
}

// A file of this process, named once per name (call it once and keep the path).
inline QString ScratchPath(const QString &name)
{
    const QString path = ScratchName(name);
    Scratches().files.append(path);
    return path;
}

// A folder of this process, made, and removed with what it holds when the process ends.
inline QString ScratchFolder(const QString &name)
{
    const QString path = ScratchName(name);
    QDir().mkpath(path);
    Scratches().folders.append(path);
    return path;
}

inline QByteArray Bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

inline bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

// The input as the whole content of the file at path.
inline bool WriteInput(const QString &path, const uint8_t *data, size_t size)
{
    return WriteBytes(path, Bytes(data, size));
}

inline QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Ends the run with a fault (the input is kept as a crash) when what a reader promises does not hold.
inline void Require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace fuzz_support
