// TavoComp's sources are written only to a regular file or a new name (a link to one as well, the link kept): a
// FIFO, a device node or a folder is refused without waiting, and stays as it was.
#include "model/WholeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

QByteArray Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(WholeFileTarget, OnlyARegularFileOrANewNameIsWritten)
{
    const QByteArray source = "void OnStart()\r\n{\r\n}\r\n";
    enum Kind { Regular, New, Fifo, Device, Folder, LinkToMissing, LinkToFile };
    const struct {
        Kind kind;
        const char *what;
        bool written;
    } cases[] = {
        {Regular, "a regular file", true},   {New, "a new name", true},
        {Fifo, "a FIFO", false},             {Device, "a device node", false},
        {Folder, "a folder", false},         {LinkToMissing, "a link to a missing file", true},
        {LinkToFile, "a link to a file", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("prog.c"));
        const QString pointed = dir.filePath(QStringLiteral("pointed.c"));
        const QByteArray native = QFile::encodeName(path);
        QString written = path;
        switch (c.kind) {
        case Regular: {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("earlier");
            break;
        }
        case New: break;
        case Fifo: ASSERT_EQ(::mkfifo(native.constData(), 0666), 0); break;
        case Device:
            if (::mknod(native.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                continue; // no rights to make a device node here: the FIFO and the folder stand for it
            break;
        case Folder: ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("prog.c"))); break;
        case LinkToMissing:
        case LinkToFile:
            if (c.kind == LinkToFile) {
                QFile f(pointed);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("earlier");
            }
            ASSERT_TRUE(QFile::link(QStringLiteral("pointed.c"), path));
            written = pointed;
            break;
        }
        struct stat before {};
        ASSERT_EQ(::lstat(native.constData(), &before) == 0, c.kind != New);
        auto run = std::async(std::launch::async, [&] { return WriteWholeFile(path, source); });
        if (run.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            // A write that waits on the FIFO: its other end lets it go on, and the test fails.
            const int reader = ::open(native.constData(), O_RDONLY | O_NONBLOCK);
            run.wait();
            if (reader >= 0)
                ::close(reader);
            ADD_FAILURE() << "the write waited";
        }
        EXPECT_EQ(run.get(), c.written);
        if (c.written) {
            EXPECT_EQ(Read(written), source);
            if (written != path) {
                EXPECT_TRUE(QFileInfo(path).isSymLink());
            }
        } else {
            struct stat after {};
            ASSERT_EQ(::lstat(native.constData(), &after), 0);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                      QStringList{QStringLiteral("prog.c")});
        }
    }
}

} // namespace
