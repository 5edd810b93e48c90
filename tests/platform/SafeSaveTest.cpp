// Saving a file that replaces an earlier one: a write, flush or sync that fails leaves the earlier file byte for
// byte and nothing of the new one; a save that works replaces it whole, keeping its mode and its links; a finished
// file put in a target's place follows the target's links and takes its mode, also across file systems.
#include "platform/SafeSave.h"
#include "platform/WriteTarget.h"

#include "FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::SafeSave;

const QByteArray kEarlier = QByteArray("<earlier file>\r\nsecond line\r\n");

QByteArray Pattern(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + i / 977) & 0xFF);
    return bytes;
}

void Put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The names in a folder, so that a test sees a temporary file left behind.
QStringList Names(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

mode_t ModeOf(const QString &path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
    return st.st_mode & 07777;
}

using testing_support::FileSizeLimit;

int FailingSync(int)
{
    errno = EIO;
    return -1;
}
int UnsupportedSync(int)
{
    errno = EINVAL;
    return -1;
}
int g_nInterrupted = 0;
int InterruptedOnceSync(int handle)
{
    if (g_nInterrupted++ == 0) {
        errno = EINTR;
        return -1;
    }
    return ::fsync(handle);
}

class SyncCall {
public:
    explicit SyncCall(platform::SyncCall call) { platform::SetSyncCallForTest(call); }
    ~SyncCall() { platform::SetSyncCallForTest(nullptr); }
};

class SafeSaveTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString Path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir m_dir;
};

TEST_F(SafeSaveTest, ASaveReplacesTheEarlierFileWholeAndLeavesNothingBeside)
{
    const QString path = Path("cfg.xml");
    Put(path, kEarlier);
    const QByteArray bytes = Pattern(300000);
    SafeSave save(path);
    ASSERT_TRUE(save.Open());
    EXPECT_EQ(Read(path), kEarlier); // nothing changes before the commit
    EXPECT_TRUE(save.Write(bytes.left(10)));
    EXPECT_TRUE(save.Write(QByteArray()));
    EXPECT_TRUE(save.Write(bytes.mid(10)));
    EXPECT_EQ(Read(path), kEarlier);
    ASSERT_TRUE(save.Commit());
    EXPECT_FALSE(save.Failed());
    EXPECT_TRUE(save.ErrorString().isEmpty());
    EXPECT_EQ(Read(path), bytes);
    EXPECT_EQ(Names(m_dir.path()), QStringList{QStringLiteral("cfg.xml")});
    EXPECT_EQ(save.Path(), path);
    // A new file, and an empty one.
    EXPECT_TRUE(platform::SaveFileBytes(Path("new.txt"), "abc"));
    EXPECT_EQ(Read(Path("new.txt")), QByteArray("abc"));
    EXPECT_TRUE(platform::SaveFileBytes(Path("new.txt"), QByteArray()));
    EXPECT_EQ(QFileInfo(Path("new.txt")).size(), 0);
    EXPECT_TRUE(platform::SaveFileBytes(Path("new.txt"), "1"));
    EXPECT_EQ(Read(Path("new.txt")), QByteArray("1"));
}

// The file reaches the disk before it takes the target's place, and the folder entry after it; a replaced file's
// folder entry too.
int g_nSyncs = 0;
int g_nFolderSyncs = 0;
int CountingSync(int handle)
{
    struct stat st {};
    ++g_nSyncs;
    if (::fstat(handle, &st) == 0 && S_ISDIR(st.st_mode))
        ++g_nFolderSyncs;
    return ::fsync(handle);
}

TEST_F(SafeSaveTest, TheFileAndItsFolderAreSynced)
{
    g_nSyncs = g_nFolderSyncs = 0;
    {
        SyncCall sync(&CountingSync);
        ASSERT_TRUE(platform::SaveFileBytes(Path("cfg.xml"), "bytes"));
        EXPECT_EQ(g_nSyncs, 2);
        EXPECT_EQ(g_nFolderSyncs, 1);
        Put(Path(".new"), "new");
        ASSERT_TRUE(platform::ReplaceFileWith(Path(".new"), Path("cfg.xml")));
        EXPECT_EQ(g_nSyncs, 3);
        EXPECT_EQ(g_nFolderSyncs, 2);
    }
    EXPECT_EQ(Read(Path("cfg.xml")), QByteArray("new"));
}

// The last step can fail too: the file cannot take the target's place (here a folder now stands there).
TEST_F(SafeSaveTest, APlaceTakenMeanwhileFailsTheCommit)
{
    const QString path = Path("cfg.xml");
    Put(path, kEarlier);
    SafeSave save(path);
    ASSERT_TRUE(save.Open());
    ASSERT_TRUE(save.Write("new bytes"));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("cfg.xml")));
    Put(Path("cfg.xml/inside"), "x");
    EXPECT_FALSE(save.Commit());
    EXPECT_TRUE(save.Failed());
    EXPECT_FALSE(save.ErrorString().isEmpty());
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(Names(m_dir.path()), QStringList{QStringLiteral("cfg.xml")});
}

// Every way a write can fail part-way leaves the earlier file byte for byte, reports the failure and leaves no
// part of the new file in the folder. The small block is the case QSaveFile alone gets wrong: its write is
// buffered and "succeeds", and only the flush fails.
TEST_F(SafeSaveTest, AWriteThatFailsPartWayLeavesTheEarlierFileAndNothingElse)
{
    struct Case {
        const char *name;
        qint64 limit;      // bytes the process may write to a file
        qint64 blockSize;  // bytes per Write
        qint64 totalSize;  // bytes the save writes
        bool writeFails;   // a Write already reports the failure (else the Commit does)
    };
    const Case cases[] = {
        {"small block, fails at the flush", 100, 200, 200, false},
        {"several small blocks, the flush fails", 1000, 300, 1200, false},
        {"a large block beyond the limit", 100000, 200000, 200000, true},
        {"the limit reached in a later block", 100000, 60000, 240000, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path("cfg.xml");
        Put(path, kEarlier);
        const QByteArray bytes = Pattern(c.totalSize);
        bool wrote = true;
        bool committed = true;
        QString error;
        {
            FileSizeLimit limit{rlim_t(c.limit)};
            SafeSave save(path);
            ASSERT_TRUE(save.Open());
            for (qint64 at = 0; at < bytes.size() && wrote; at += c.blockSize)
                wrote = save.Write(bytes.mid(at, c.blockSize));
            committed = save.Commit();
            error = save.ErrorString();
            EXPECT_TRUE(save.Failed());
        }
        EXPECT_EQ(wrote, !c.writeFails);
        EXPECT_FALSE(committed);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(Read(path), kEarlier);
        EXPECT_EQ(Names(m_dir.path()), QStringList{QStringLiteral("cfg.xml")});
    }
    // The whole-file form says so too, and a new file that could not be written is not there at all.
    QString error;
    {
        FileSizeLimit limit(100);
        EXPECT_FALSE(platform::SaveFileBytes(Path("cfg.xml"), Pattern(150), &error));
        EXPECT_FALSE(platform::SaveFileBytes(Path("fresh.xml"), Pattern(150)));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Read(Path("cfg.xml")), kEarlier);
    EXPECT_FALSE(QFile::exists(Path("fresh.xml")));
}

TEST_F(SafeSaveTest, AFailedSyncLeavesTheEarlierFileAndAFileSystemWithoutSyncDoesNot)
{
    const QString path = Path("cfg.xml");
    Put(path, kEarlier);
    {
        SyncCall sync(&FailingSync);
        QString error;
        EXPECT_FALSE(platform::SaveFileBytes(path, "new bytes", &error));
        EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EIO)));
    }
    EXPECT_EQ(Read(path), kEarlier);
    EXPECT_EQ(Names(m_dir.path()), QStringList{QStringLiteral("cfg.xml")});
    {
        SyncCall sync(&UnsupportedSync);
        EXPECT_TRUE(platform::SaveFileBytes(path, "no sync here"));
    }
    EXPECT_EQ(Read(path), QByteArray("no sync here"));
    {
        g_nInterrupted = 0;
        SyncCall sync(&InterruptedOnceSync);
        EXPECT_TRUE(platform::SaveFileBytes(path, "after a signal"));
        EXPECT_GE(g_nInterrupted, 2);
    }
    EXPECT_EQ(Read(path), QByteArray("after a signal"));
}

TEST_F(SafeSaveTest, ASaveGivenUpOrNeverStartedChangesNothing)
{
    const QString path = Path("cfg.xml");
    Put(path, kEarlier);
    {
        SafeSave save(path);
        ASSERT_TRUE(save.Open());
        EXPECT_TRUE(save.Write(Pattern(5000)));
        save.Cancel();
        EXPECT_TRUE(save.Failed());
        EXPECT_FALSE(save.Write("more"));
        EXPECT_FALSE(save.Commit());
    }
    EXPECT_EQ(Read(path), kEarlier);
    {
        SafeSave save(path); // ends without a commit
        ASSERT_TRUE(save.Open());
        EXPECT_TRUE(save.Write(Pattern(5000)));
    }
    EXPECT_EQ(Read(path), kEarlier);
    {
        SafeSave save(path);
        EXPECT_FALSE(save.Write("not open"));
        EXPECT_FALSE(save.Commit());
        EXPECT_FALSE(save.Open()); // a failed save stays failed
    }
    {
        SafeSave save(path);
        ASSERT_TRUE(save.Open());
        EXPECT_FALSE(save.Open());
        EXPECT_FALSE(save.Commit());
    }
    {
        SafeSave save(path);
        ASSERT_TRUE(save.Open());
        ASSERT_TRUE(save.Commit());
        EXPECT_FALSE(save.Write("after the commit"));
        EXPECT_FALSE(save.Commit());
    }
    EXPECT_EQ(Read(path), QByteArray());
    EXPECT_EQ(Names(m_dir.path()), QStringList{QStringLiteral("cfg.xml")});
    // No folder to put it in, no name.
    QString error;
    EXPECT_FALSE(platform::SaveFileBytes(Path("missing/cfg.xml"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(platform::SaveFileBytes(QString(), "x"));
}

// The process may open no more files: the save does not start, says the system's reason, and the earlier file
// stays as it was with nothing beside it.
TEST_F(SafeSaveTest, WhenTheProcessMayOpenNoMoreFilesTheSaveDoesNotStartAndSaysWhy)
{
    const QString path = Path("cfg.xml");
    Put(path, kEarlier);
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
    // Over an earlier file and under a new name alike.
    for (const QString &target : {path, Path("new.xml")}) {
        const int lowest = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ASSERT_GE(lowest, 0);
        ::close(lowest);
        struct rlimit limited = before;
        limited.rlim_cur = rlim_t(lowest);
        SafeSave save(target);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limited), 0);
        const bool opened = save.Open();
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &before), 0);
        EXPECT_FALSE(opened) << target.toStdString();
        EXPECT_EQ(save.ErrorString(), QString::fromLocal8Bit(std::strerror(EMFILE))) << target.toStdString();
        EXPECT_FALSE(save.Commit());
    }
    EXPECT_EQ(Read(path), kEarlier);
    EXPECT_EQ(Names(m_dir.path()), QStringList{QStringLiteral("cfg.xml")});
}

TEST_F(SafeSaveTest, ASaveKeepsTheModeAndReplacesTheFileALinkLeadsTo)
{
    const QString real = Path("real.xml");
    Put(real, kEarlier);
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("real.xml"), Path("link.xml"))); // relative, as users make them
    ASSERT_TRUE(platform::SaveFileBytes(Path("link.xml"), "through the link"));
    EXPECT_TRUE(QFileInfo(Path("link.xml")).isSymLink());
    EXPECT_EQ(Read(real), QByteArray("through the link"));
    EXPECT_EQ(ModeOf(real), mode_t(0640));
    // A failed save through the link leaves the file it leads to.
    {
        FileSizeLimit limit(4);
        EXPECT_FALSE(platform::SaveFileBytes(Path("link.xml"), "too long for the limit"));
    }
    EXPECT_EQ(Read(real), QByteArray("through the link"));
    EXPECT_TRUE(QFileInfo(Path("link.xml")).isSymLink());
    EXPECT_EQ(Names(m_dir.path()), (QStringList{QStringLiteral("link.xml"), QStringLiteral("real.xml")}));
}

// The temporary file of a save held part way: readable by this user only, whatever the file it replaces allows;
// the mode of the replaced file (or a new file's) comes only with the rename.
TEST_F(SafeSaveTest, TheTemporaryFileIsThisUsersOnlyWhileTheSaveRuns)
{
    const mode_t mask = ::umask(022);
    ::umask(mask);
    const struct {
        const char *name;
        int earlierMode; // -1: no file there yet
        mode_t after;
    } cases[] = {
        {"private.ini", 0600, 0600},
        {"shared.ini", 0644, 0644},
        {"group.ini", 0640, 0640},
        {"readonly.ini", 0444, 0444},
        {"fresh.ini", -1, mode_t(0666 & ~mask)},
    };
    for (const auto &c : cases) {
        const QString path = Path(c.name);
        if (c.earlierMode >= 0) {
            Put(path, kEarlier);
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(c.earlierMode)), 0);
        }
        const QStringList before = Names(m_dir.path());
        SafeSave save(path);
        ASSERT_TRUE(save.Open()) << c.name;
        ASSERT_TRUE(save.Write(QByteArray("part of the new bytes"))) << c.name;
        QStringList added = Names(m_dir.path());
        for (const QString &n : before)
            added.removeOne(n);
        ASSERT_EQ(added.size(), 1) << c.name;
        EXPECT_TRUE(added[0].startsWith(platform::SaveTemporaryPrefix(QString::fromLatin1(c.name)))) << c.name;
        EXPECT_EQ(ModeOf(m_dir.filePath(added[0])), mode_t(0600)) << c.name;
        if (c.earlierMode >= 0) {
            EXPECT_EQ(ModeOf(path), mode_t(c.earlierMode)) << c.name;
        }
        ASSERT_TRUE(save.Commit()) << c.name;
        // Given up after its commit, the save is done: nothing changes and it is no failure.
        save.Cancel();
        EXPECT_FALSE(save.Failed()) << c.name;
        EXPECT_TRUE(save.ErrorString().isEmpty()) << c.name;
        EXPECT_EQ(ModeOf(path), c.after) << c.name;
        EXPECT_EQ(Read(path), QByteArray("part of the new bytes")) << c.name;
        EXPECT_EQ(Names(m_dir.path()).size(), before.size() + (c.earlierMode >= 0 ? 0 : 1)) << c.name;
    }
}

TEST_F(SafeSaveTest, ASaveUsedOutOfTurnFailsAndSaysWhy)
{
    platform::SafeSave notOpened(Path("a.txt"));
    EXPECT_FALSE(notOpened.Write("x", 1));
    EXPECT_EQ(notOpened.ErrorString(), QStringLiteral("the file is not open"));
    platform::SafeSave committedUnopened(Path("a.txt"));
    EXPECT_FALSE(committedUnopened.Commit());
    EXPECT_EQ(committedUnopened.ErrorString(), QStringLiteral("the file is not open"));
    platform::SafeSave nameless{QString()};
    EXPECT_FALSE(nameless.Open());
    EXPECT_EQ(nameless.ErrorString(), QStringLiteral("no file name"));
    EXPECT_EQ(Names(m_dir.path()), QStringList());
}

TEST_F(SafeSaveTest, TheWrittenFilePathFollowsEveryLink)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("sub")));
    Put(Path("sub/db.mdb"), kEarlier);
    ASSERT_TRUE(QFile::link(QStringLiteral("sub/db.mdb"), Path("first.mdb")));
    ASSERT_TRUE(QFile::link(QStringLiteral("first.mdb"), Path("second.mdb")));
    ASSERT_TRUE(QFile::link(QStringLiteral("nowhere.mdb"), Path("dangling.mdb")));
    const QString real = QFileInfo(Path("sub/db.mdb")).absoluteFilePath();
    EXPECT_EQ(platform::WrittenFilePath(Path("second.mdb")), real);
    EXPECT_EQ(platform::WrittenFilePath(Path("first.mdb")), real);
    EXPECT_EQ(platform::WrittenFilePath(Path("sub/db.mdb")), real);
    EXPECT_EQ(platform::WrittenFilePath(Path("dangling.mdb")), QFileInfo(Path("nowhere.mdb")).absoluteFilePath());
    EXPECT_EQ(platform::WrittenFilePath(Path("none.mdb")), QFileInfo(Path("none.mdb")).absoluteFilePath());
    EXPECT_EQ(platform::WrittenFilePath(QString()), QString());
    // A loop of links ends.
    ASSERT_TRUE(QFile::link(QStringLiteral("loop-b"), Path("loop-a")));
    ASSERT_TRUE(QFile::link(QStringLiteral("loop-a"), Path("loop-b")));
    const QString end = platform::WrittenFilePath(Path("loop-a"));
    EXPECT_TRUE(end.endsWith(QLatin1String("loop-a")) || end.endsWith(QLatin1String("loop-b")));
}

TEST_F(SafeSaveTest, AReplacedFileKeepsTheTargetsModeAndItsLinks)
{
    struct Case {
        const char *name;
        const char *target; // the name the caller replaces
        bool link;          // target is a link to real.mdb
        mode_t mode;        // of the file replaced
    };
    const Case cases[] = {
        {"a private database", "real.mdb", false, 0600},
        {"a shared one", "real.mdb", false, 0664},
        {"through a link", "link.mdb", true, 0600},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString real = Path("real.mdb");
        QFile::remove(real);
        QFile::remove(Path("link.mdb"));
        Put(real, kEarlier);
        ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), c.mode), 0);
        if (c.link) {
            ASSERT_TRUE(QFile::link(QStringLiteral("real.mdb"), Path("link.mdb")));
        }
        const QString made = Path(".new.mdb");
        Put(made, "the new database");
        ASSERT_EQ(::chmod(QFile::encodeName(made).constData(), 0644), 0);
        QString error;
        ASSERT_TRUE(platform::ReplaceFileWith(made, Path(c.target), &error)) << error.toStdString();
        EXPECT_EQ(Read(real), QByteArray("the new database"));
        EXPECT_EQ(ModeOf(real), c.mode);
        EXPECT_FALSE(QFile::exists(made));
        EXPECT_EQ(QFileInfo(Path("link.mdb")).isSymLink(), c.link);
    }
    // A target not there yet is the new file as it is.
    const QString made = Path(".new.mdb");
    Put(made, "first one");
    ASSERT_EQ(::chmod(QFile::encodeName(made).constData(), 0640), 0);
    ASSERT_TRUE(platform::ReplaceFileWith(made, Path("fresh.mdb")));
    EXPECT_EQ(Read(Path("fresh.mdb")), QByteArray("first one"));
    EXPECT_EQ(ModeOf(Path("fresh.mdb")), mode_t(0640));
    // No folder for the target: the new file stays, the caller removes it.
    Put(made, "kept");
    QString error;
    EXPECT_FALSE(platform::ReplaceFileWith(made, Path("missing/db.mdb"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Read(made), QByteArray("kept"));
    EXPECT_FALSE(platform::ReplaceFileWith(Path("no-such-file.mdb"), Path("real.mdb")));
    EXPECT_EQ(Read(Path("real.mdb")), QByteArray("the new database"));
}

// A link into another file system: the bytes are copied there whole, the link stays, the mode too; a copy that
// fails there leaves the database the link leads to.
TEST_F(SafeSaveTest, AReplacedFileOnAnotherFileSystemArrivesWholeOrNotAtAll)
{
    QTemporaryDir memory(QStringLiteral("/dev/shm/tavorlin-replace-XXXXXX"));
    if (!memory.isValid())
        GTEST_SKIP() << "no second file system";
    const QString real = QDir(memory.path()).filePath(QStringLiteral("db.mdb"));
    Put(real, kEarlier);
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(real, Path("link.mdb")));
    const QString made = Path(".new.mdb");
    const QByteArray bytes = Pattern(3 * 1024 * 1024 + 17);
    Put(made, bytes);
    QString error;
    ASSERT_TRUE(platform::ReplaceFileWith(made, Path("link.mdb"), &error)) << error.toStdString();
    EXPECT_EQ(Read(real), bytes);
    EXPECT_EQ(ModeOf(real), mode_t(0600));
    EXPECT_TRUE(QFileInfo(Path("link.mdb")).isSymLink());
    EXPECT_FALSE(QFile::exists(made));
    EXPECT_EQ(Names(memory.path()), QStringList{QStringLiteral("db.mdb")});

    Put(made, Pattern(2 * 1024 * 1024));
    {
        FileSizeLimit limit(1024 * 1024);
        EXPECT_FALSE(platform::ReplaceFileWith(made, Path("link.mdb"), &error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Read(real), bytes);
    EXPECT_EQ(Names(memory.path()), QStringList{QStringLiteral("db.mdb")});
    EXPECT_TRUE(QFile::exists(made));
}

} // namespace
