#pragma once
// The kinds of file a writer may be pointed at, made in a test's folder: a regular file, a new name, a FIFO, a
// device node (with /dev/null's numbers), /dev/null itself, a folder, links to a missing file, to a file, to a
// FIFO and in a loop. Beside them: the state of everything in the folder (to see that a refused write changed
// nothing and an accepted one only its file), and a watchdog that rescues a writer hanging on the FIFO and fails.
#include "platform/WriteTarget.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace write_target_test {

enum class TargetKind { RegularFile, NewName, Fifo, DeviceNode, DevNull, Folder, LinkToMissing, LinkToFile, LinkLoop, LinkToFifo };

inline constexpr TargetKind kAllKinds[] = {
    TargetKind::RegularFile, TargetKind::NewName,       TargetKind::Fifo,       TargetKind::DeviceNode,
    TargetKind::DevNull,     TargetKind::Folder,        TargetKind::LinkToMissing, TargetKind::LinkToFile,
    TargetKind::LinkLoop,    TargetKind::LinkToFifo,
};

inline std::string KindName(TargetKind kind)
{
    switch (kind) {
    case TargetKind::RegularFile: return "RegularFile";
    case TargetKind::NewName: return "NewName";
    case TargetKind::Fifo: return "Fifo";
    case TargetKind::DeviceNode: return "DeviceNode";
    case TargetKind::DevNull: return "DevNull";
    case TargetKind::Folder: return "Folder";
    case TargetKind::LinkToMissing: return "LinkToMissing";
    case TargetKind::LinkToFile: return "LinkToFile";
    case TargetKind::LinkLoop: return "LinkLoop";
    case TargetKind::LinkToFifo: return "LinkToFifo";
    }
    return "?";
}

// By the system's bytes of the name (a name that is no UTF-8 included).
inline bool WriteAll(const QString &path, const QByteArray &bytes)
{
    const int fd = ::open(platform::NativePath(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == ssize_t(bytes.size());
    return ::close(fd) == 0 && written;
}

inline QByteArray ReadAll(const QString &path)
{
    const int fd = ::open(platform::NativePath(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArray("<missing>");
    QByteArray bytes;
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, qsizetype(n));
    ::close(fd);
    return bytes;
}

struct PreparedTarget {
    QString path;        // the name the writer is given
    QString written;     // the file an accepted write changes (the link's end for a link)
    QString link;        // the link, when the name is one
    QString fifo;        // the FIFO a hanging writer waits on
    QStringList outside; // names outside the folder whose state counts too
    bool accepted = false;
    bool hasEarlier = false; // the written file held the earlier bytes
};

// Makes the target of kind in folder under name; *skip says why a kind cannot be made here (no rights to make a
// device node), and then the test skips. False when the folder refused something that should have worked.
inline bool PrepareTarget(const QString &folder, TargetKind kind, const QByteArray &earlier, const QString &name,
                          PreparedTarget *t, std::string *skip)
{
    const QDir dir(folder);
    t->path = dir.filePath(name);
    t->written = t->path;
    const QByteArray native = QFile::encodeName(t->path);
    const QString pointed = dir.filePath(QStringLiteral("pointed.") + QFileInfo(name).suffix());
    switch (kind) {
    case TargetKind::RegularFile: t->accepted = t->hasEarlier = true; return WriteAll(t->path, earlier);
    case TargetKind::NewName: t->accepted = true; return true;
    case TargetKind::Fifo: t->fifo = t->path; return ::mkfifo(native.constData(), 0666) == 0;
    case TargetKind::DeviceNode:
        if (::mknod(native.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            *skip = "a device node cannot be made here (mknod needs the rights of the system's administrator); "
                    "the row DevNull names the system's own";
        return true;
    case TargetKind::DevNull:
        // A writer that (wrongly) replaced what it was given would replace the system's own /dev/null when run by
        // the administrator; then the node made in the folder (DeviceNode) stands in for it.
        if (::geteuid() == 0)
            *skip = "run as the administrator: a faulty writer could replace /dev/null itself; the row DeviceNode "
                    "has a node of its numbers";
        t->path = t->written = QStringLiteral("/dev/null");
        t->outside << t->path;
        return true;
    case TargetKind::Folder: return dir.mkdir(name);
    case TargetKind::LinkToMissing:
        t->accepted = true;
        t->link = t->path;
        t->written = pointed;
        return QFile::link(QFileInfo(pointed).fileName(), t->path);
    case TargetKind::LinkToFile:
        t->accepted = t->hasEarlier = true;
        t->link = t->path;
        t->written = pointed;
        return WriteAll(pointed, earlier) && QFile::link(QFileInfo(pointed).fileName(), t->path);
    case TargetKind::LinkLoop:
        t->link = t->path;
        return QFile::link(QStringLiteral("loop.b"), t->path) &&
               QFile::link(QFileInfo(t->path).fileName(), dir.filePath(QStringLiteral("loop.b")));
    case TargetKind::LinkToFifo:
        t->link = t->path;
        t->fifo = pointed;
        return ::mkfifo(QFile::encodeName(pointed).constData(), 0666) == 0 &&
               QFile::link(QFileInfo(pointed).fileName(), t->path);
    }
    return false;
}

// What lstat and the bytes tell of every entry of a folder (and of named outside entries).
struct FolderState {
    QMap<QString, QString> entries;

    static QString Describe(const QString &path)
    {
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            return QStringLiteral("<gone>");
        QString d = QStringLiteral("mode=%1 rdev=%2 size=%3 mtime=%4.%5")
                        .arg(st.st_mode, 0, 8)
                        .arg(qulonglong(st.st_rdev))
                        .arg(qlonglong(st.st_size))
                        .arg(qlonglong(st.st_mtim.tv_sec))
                        .arg(qlonglong(st.st_mtim.tv_nsec));
        if (S_ISLNK(st.st_mode))
            d += QStringLiteral(" -> ") + QFileInfo(path).symLinkTarget();
        if (S_ISREG(st.st_mode))
            d += QStringLiteral(" sha=") +
                 QString::fromLatin1(QCryptographicHash::hash(ReadAll(path), QCryptographicHash::Sha1).toHex());
        return d;
    }

    static FolderState Of(const QString &folder, const QStringList &outside = {})
    {
        FolderState s;
        const QDir dir(folder);
        for (const QString &n :
             dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
            s.entries.insert(dir.filePath(n), Describe(dir.filePath(n)));
        for (const QString &p : outside)
            s.entries.insert(p, Describe(p));
        return s;
    }

    FolderState Without(const QString &path) const
    {
        FolderState s = *this;
        s.entries.remove(path);
        return s;
    }

    bool operator==(const FolderState &o) const { return entries == o.entries; }
};

inline std::ostream &operator<<(std::ostream &out, const FolderState &s)
{
    for (auto it = s.entries.begin(); it != s.entries.end(); ++it)
        out << "\n  " << it.key().toStdString() << ": " << it.value().toStdString();
    return out;
}

// Runs write on the calling thread (a writer may ask a question, which the test's responder answers there) while a
// watchdog thread waits for its end. A write that has not ended after a long wait is taken for one hanging on the
// target's FIFO: the watchdog opens the FIFO's other end so that the write goes on, and the run fails (false). A
// write that hangs on anything else ends the test program with a failure. Nothing passes by the wait.
inline bool EndsInTime(const std::function<void()> &write, const PreparedTarget &target)
{
    std::promise<void> finished;
    std::future<void> done = finished.get_future();
    std::atomic<bool> rescued{false};
    std::thread watchdog([&] {
        if (done.wait_for(std::chrono::seconds(30)) == std::future_status::ready)
            return;
        if (target.fifo.isEmpty()) {
            std::fprintf(stderr, "a write to %s hangs and cannot be freed\n", qPrintable(target.path));
            std::_Exit(1);
        }
        rescued = true;
        const QByteArray fifo = QFile::encodeName(target.fifo);
        // Either end lets a write waiting on the other go on; the ends stay open until it has ended.
        const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
        const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
        if (done.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            std::fprintf(stderr, "a write to %s hangs on its FIFO and cannot be freed\n", qPrintable(target.path));
            std::_Exit(1);
        }
        if (reader >= 0)
            ::close(reader);
        if (writer >= 0)
            ::close(writer);
    });
    write();
    finished.set_value();
    watchdog.join();
    return !rescued;
}

} // namespace write_target_test
