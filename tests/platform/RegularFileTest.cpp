// Reading a referenced file: regular files only, up to a size; a FIFO or a device file is refused without hanging.
#include "platform/RegularFile.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::RegularFileStatus;

TEST(RegularFile, RefusalTable)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString small = dir.filePath("small");
    {
        QFile f(small);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0123456789");
    }
    const struct {
        QString path;
        qint64 limit;
        RegularFileStatus status;
    } cases[] = {
        {small, 10, RegularFileStatus::Ok},
        {small, 9, RegularFileStatus::TooLarge},
        {fifo, 1 << 20, RegularFileStatus::NotRegular},
        {QStringLiteral("/dev/zero"), 1 << 20, RegularFileStatus::NotRegular},
        {dir.path(), 1 << 20, RegularFileStatus::NotRegular},
        {dir.filePath("missing"), 1 << 20, RegularFileStatus::Missing},
        {QString(), 1 << 20, RegularFileStatus::Missing},
    };
    for (const auto &c : cases) {
        QByteArray bytes = "held";
        EXPECT_EQ(platform::ReadRegularFile(c.path, &bytes, c.limit), c.status) << c.path.toStdString();
        EXPECT_EQ(bytes, c.status == RegularFileStatus::Ok ? QByteArray("0123456789") : QByteArray("held"))
            << c.path.toStdString();
        EXPECT_EQ(platform::IsReadableRegularFile(c.path), c.path == small) << c.path.toStdString();
    }
    EXPECT_EQ(platform::kMaxReferencedFileBytes, 64 * 1024 * 1024);
}

TEST(RegularFile, EmptyFileReadsAsEmpty)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath("empty");
    {
        QFile f(empty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QByteArray bytes = "held";
    EXPECT_EQ(platform::ReadRegularFile(empty, &bytes), RegularFileStatus::Ok);
    EXPECT_TRUE(bytes.isEmpty());
}

// A file whose size the system does not know beforehand (a /proc file gives 0) is read whole within the limit, and
// one that holds more than the limit is refused, never cut at the limit.
TEST(RegularFile, AFileLongerThanItsStatedSizeIsReadWholeOrRefused)
{
    QByteArray bytes;
    ASSERT_EQ(platform::ReadRegularFile(QStringLiteral("/proc/self/status"), &bytes), RegularFileStatus::Ok);
    ASSERT_GT(bytes.size(), 100);
    EXPECT_TRUE(bytes.startsWith("Name:"));
    QByteArray cut = "held";
    EXPECT_EQ(platform::ReadRegularFile(QStringLiteral("/proc/self/status"), &cut, 100), RegularFileStatus::TooLarge);
    EXPECT_EQ(cut, QByteArray("held"));
}

// A file of unknown size that holds several reading steps' worth: the process's own map of memory, made long by
// thousands of regions of alternating rights, comes whole, each region on its line.
TEST(RegularFile, AFileOfUnknownSizeOverSeveralReadingStepsComesWhole)
{
    const size_t page = size_t(::sysconf(_SC_PAGESIZE));
    constexpr int kRegions = 6000;
    char *area = static_cast<char *>(::mmap(nullptr, page * kRegions, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(area, MAP_FAILED);
    for (int i = 0; i < kRegions; i += 2)
        ASSERT_EQ(::mprotect(area + size_t(i) * page, page, PROT_READ), 0);
    QByteArray maps;
    const RegularFileStatus status = platform::ReadRegularFile(QStringLiteral("/proc/self/maps"), &maps);
    ::munmap(area, page * kRegions);
    ASSERT_EQ(status, RegularFileStatus::Ok);
    EXPECT_GT(maps.size(), 4 * 65536);
    EXPECT_TRUE(maps.endsWith('\n'));
    QSet<quintptr> starts;
    for (const QByteArray &line : maps.split('\n'))
        starts.insert(quintptr(line.left(line.indexOf('-')).toULongLong(nullptr, 16)));
    int missing = 0;
    for (int i = 0; i < kRegions; ++i)
        missing += starts.contains(quintptr(area) + quintptr(i) * page) ? 0 : 1;
    EXPECT_EQ(missing, 0);
}
