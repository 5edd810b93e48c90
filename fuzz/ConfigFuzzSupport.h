#pragma once
// Shared part of the configuration and table file fuzz targets: a private settings file, and the input written to a
// file of the reader's extension (the readers take paths).
#include "FuzzSupport.h"

#include "app/AppSettings.h"
#include "platform/PrivateProfile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace fuzz_support {

// The scratch files of this process, removed when it ends.
inline QStringList &ScratchFiles()
{
    static QStringList files;
    return files;
}

// A path of this process in memory when it can be: /dev/shm/tavorlin-fuzz-<pid>-<name>.
inline QString ScratchPath(const char *name)
{
    const QString dir = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    const QString path =
        dir +
        QStringLiteral("/tavorlin-fuzz-%1-%2").arg(QCoreApplication::applicationPid()).arg(QString::fromLatin1(name));
    if (ScratchFiles().isEmpty())
        std::atexit([] {
            for (const QString &f : ScratchFiles())
                QFile::remove(f);
        });
    ScratchFiles().append(path);
    return path;
}

// A QCoreApplication, and a settings file of the process's own, so that what the readers write there never reaches
// the user's settings.
inline void ConfigInitialize(int *argc, char ***argv)
{
    QuietStart();
    static QCoreApplication app(*argc, *argv);
    // The inputs rewrite the same files thousands of times a second: every read goes to the file.
    platform::PrivateProfile::SetRecentWindowForTest(0);
    SetAppIniFilePath(ScratchPath("VXTavorlin.ini"));
}

inline bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

inline QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QByteArray Bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace fuzz_support
