// Copying an open file's bytes into another: in the kernel and through the program's buffer alike, every byte from
// the source's position on, the positions of both files after the copy, and a destination that refuses the bytes.
#include "platform/FileCopy.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

namespace {

QByteArray Pattern(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + i / 977) & 0xFF);
    return bytes;
}

using Copy = bool (*)(QFile &, QFile &);

// The file holding the bytes, closed.
bool WriteFile(QFile &file, const QByteArray &bytes)
{
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    return written;
}

TEST(FileCopy, EveryByteFromTheSourcesPositionOnAndBothPositionsAfter)
{
    const struct {
        const char *name;
        Copy copy;
    } ways[] = {{"kernel", platform::CopyFileData}, {"buffer", platform::CopyFileDataThroughBuffer}};
    for (const auto &way : ways) {
        // Empty, smaller than one buffer, exactly one, and several with a part left over.
        for (const qint64 size : {qint64(0), qint64(1), qint64(86016), qint64(64 * 1024), qint64(200000)}) {
            for (const qint64 from : {qint64(0), qint64(7)}) {
                if (from > size)
                    continue;
                SCOPED_TRACE(std::string(way.name) + " " + std::to_string(size) + " from " + std::to_string(from));
                QTemporaryDir dir;
                const QByteArray bytes = Pattern(size);
                QFile source(dir.filePath("source"));
                ASSERT_TRUE(WriteFile(source, bytes));
                ASSERT_TRUE(source.open(QIODevice::ReadOnly));
                // A read before the copy leaves the source's buffer filled beyond its position.
                if (from > 0) {
                    ASSERT_EQ(source.read(from), bytes.left(from));
                }
                QFile target(dir.filePath("target"));
                ASSERT_TRUE(target.open(QIODevice::WriteOnly | QIODevice::NewOnly));
                ASSERT_EQ(target.write("head"), 4);
                ASSERT_TRUE(way.copy(source, target));
                EXPECT_EQ(source.pos(), size);
                EXPECT_TRUE(source.atEnd());
                EXPECT_EQ(target.pos(), 4 + size - from);
                ASSERT_EQ(target.write("tail"), 4);
                target.close();
                ASSERT_TRUE(target.open(QIODevice::ReadOnly));
                EXPECT_EQ(target.readAll(), "head" + bytes.mid(from) + "tail");
            }
        }
    }
}

TEST(FileCopy, ADestinationThatTakesNoBytesFailsTheCopy)
{
    QTemporaryDir dir;
    QFile source(dir.filePath("source"));
    ASSERT_TRUE(WriteFile(source, Pattern(1000)));
    QFile target(dir.filePath("target"));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.close();
    for (const Copy copy : {Copy(platform::CopyFileData), Copy(platform::CopyFileDataThroughBuffer)}) {
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        ASSERT_TRUE(target.open(QIODevice::ReadOnly));
        EXPECT_FALSE(copy(source, target));
        source.close();
        target.close();
        EXPECT_EQ(target.size(), 0);
    }
    // A source open for writing only gives no bytes: the copy fails, in the kernel and through the buffer alike.
    for (const Copy copy : {Copy(platform::CopyFileData), Copy(platform::CopyFileDataThroughBuffer)}) {
        ASSERT_TRUE(source.open(QIODevice::WriteOnly | QIODevice::Append));
        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
        EXPECT_FALSE(copy(source, target));
        source.close();
        target.close();
        EXPECT_EQ(target.size(), 0);
        EXPECT_EQ(source.size(), 1000);
    }
    // Neither file open: nothing to copy from or to.
    QFile closed(dir.filePath("closed"));
    EXPECT_FALSE(platform::CopyFileData(closed, target));
}

// Between two file systems the kernel refuses to copy (on the kernels that do): every byte goes through the buffer.
TEST(FileCopy, AFileOnAnotherFileSystemArrivesWhole)
{
    QTemporaryDir memory(QStringLiteral("/dev/shm/tavorlin-copy-XXXXXX"));
    if (!memory.isValid())
        GTEST_SKIP() << "no file system in memory to copy from";
    QTemporaryDir dir;
    const QByteArray bytes = Pattern(150000);
    QFile source(memory.filePath("source"));
    ASSERT_TRUE(WriteFile(source, bytes));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QFile target(dir.filePath("target"));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly | QIODevice::NewOnly));
    ASSERT_TRUE(platform::CopyFileData(source, target));
    EXPECT_EQ(target.pos(), bytes.size());
    target.close();
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), bytes);
}

// A copy the file system cuts short (here the size limit of the process) fails, in the kernel and through the buffer.
TEST(FileCopy, ACopyCutShortFails)
{
    QTemporaryDir dir;
    const QByteArray bytes = Pattern(200000);
    QFile source(dir.filePath("source"));
    ASSERT_TRUE(WriteFile(source, bytes));
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto signalBefore = std::signal(SIGXFSZ, SIG_IGN);
    for (const Copy copy : {Copy(platform::CopyFileData), Copy(platform::CopyFileDataThroughBuffer)}) {
        QFile target(dir.filePath("target"));
        target.remove();
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        ASSERT_TRUE(target.open(QIODevice::WriteOnly | QIODevice::NewOnly));
        struct rlimit limited = before;
        limited.rlim_cur = 100000;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        const bool copied = copy(source, target);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);
        EXPECT_FALSE(copied);
        source.close();
        target.close();
        EXPECT_LE(target.size(), 100000);
    }
    std::signal(SIGXFSZ, signalBefore);
}

} // namespace
