// A save and a replacement of a finished file take a file's place by a rename, which needs only the folder's
// permission. In a folder everyone may write, a user's save over its own 0444 file or over another user's file
// is refused with the system's reason and leaves the file as it was, byte, mode and owner; the system's own open
// for writing by that user is the oracle. Run as another user (the super-user passes every check); skipped with
// the reason where the machine gives no other user. A save the system lets through keeps the replaced file's
// owner and group.
#include "platform/SafeSave.h"
#include "platform/WriteTarget.h"

#include "OtherUser.h"
#include "WriteTargetKinds.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using write_target_test::ReadAll;
using write_target_test::WriteAll;

const QByteArray kEarlier = QByteArrayLiteral("the earlier file\r\n");
const QByteArray kNew = QByteArrayLiteral("the new bytes\r\n");

struct RightsCase {
    const char *name;
    bool theOthers; // the file belongs to the super-user, not to the user who saves
    mode_t mode;
    int reason; // the error the save tells
};

const RightsCase kCases[] = {
    {"OwnReadOnly", false, 0444, EACCES},
    {"OthersReadable", true, 0644, EACCES},
    {"OthersWritable", true, 0666, EPERM}, // the open would write it, but the replacement would be the saver's
};

enum class Way { Save, Replace };

struct Layout {
    QTemporaryDir dir;
    QString folder;
    QString target;
};

void MakeLayout(Layout *l, const RightsCase &c)
{
    ASSERT_TRUE(l->dir.isValid());
    ASSERT_EQ(::chmod(platform::NativePath(l->dir.path()).constData(), 0755), 0);
    l->folder = l->dir.filePath(QStringLiteral("shared"));
    ASSERT_EQ(::mkdir(platform::NativePath(l->folder).constData(), 0777), 0);
    ASSERT_EQ(::chmod(platform::NativePath(l->folder).constData(), 0777), 0); // everyone may write, no sticky bit
    l->target = l->folder + QStringLiteral("/cfg.xml");
    ASSERT_TRUE(WriteAll(l->target, kEarlier));
    if (!c.theOthers) {
        ASSERT_EQ(::chown(platform::NativePath(l->target).constData(), other_user::kUser, other_user::kGroup), 0);
    }
    ASSERT_EQ(::chmod(platform::NativePath(l->target).constData(), c.mode), 0);
}

struct FileState {
    QByteArray bytes;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    ino_t inode = 0;
    bool operator==(const FileState &o) const
    {
        return bytes == o.bytes && mode == o.mode && owner == o.owner && group == o.group && inode == o.inode;
    }
};

FileState StateOf(const QString &path)
{
    FileState s;
    struct stat st {};
    if (::stat(platform::NativePath(path).constData(), &st) == 0) {
        s.mode = st.st_mode;
        s.owner = st.st_uid;
        s.group = st.st_gid;
        s.inode = st.st_ino;
    }
    s.bytes = ReadAll(path);
    return s;
}

// In the other user's process: 10 * (the system's open for writing succeeded) + 0 saved / 1 refused with the
// case's reason / 2 refused with another / 3 the finished file could not be made.
int SaveAsTheUser(const QString &target, Way way, int reason)
{
    const int handle = ::open(platform::NativePath(target).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    const int opens = handle >= 0 ? 10 : 0;
    if (handle >= 0)
        ::close(handle);
    QString why;
    bool done = false;
    if (way == Way::Save) {
        done = platform::SaveFileBytes(target, kNew, &why);
    } else {
        const QString finished = QFileInfo(target).dir().filePath(QStringLiteral("finished.tmp"));
        if (!WriteAll(finished, kNew))
            return opens + 3;
        done = platform::ReplaceFileWith(finished, target, &why);
        platform::RemoveFile(finished);
    }
    if (done)
        return opens;
    return opens + (why == QString::fromLocal8Bit(std::strerror(reason)) ? 1 : 2);
}

class ReplaceRights : public testing::TestWithParam<std::tuple<int, Way>> {};

TEST_P(ReplaceRights, AFileTheUsersOpenForWritingWouldNotReachOrAnotherUsersStaysAsItWas)
{
    const RightsCase &c = kCases[std::get<0>(GetParam())];
    const Way way = std::get<1>(GetParam());
    Layout l;
    MakeLayout(&l, c);
    const FileState before = StateOf(l.target);
    const QStringList entriesBefore = QDir(l.folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    int result = -1;
    std::string skip;
    if (!other_user::RunAsOtherUser([&] { return SaveAsTheUser(l.target, way, c.reason); }, &result, &skip))
        GTEST_SKIP() << skip;
    // The oracle: the system's own open for writing by that user refuses the 0444 and the other's 0644 file.
    EXPECT_EQ(result / 10, c.mode == 0666 ? 1 : 0) << c.name;
    EXPECT_EQ(result % 10, 1) << c.name << ": 0 saved, 2 refused for another reason, 3 no finished file";
    EXPECT_TRUE(StateOf(l.target) == before) << c.name << " changed the file";
    EXPECT_EQ(QDir(l.folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entriesBefore)
        << c.name << ": the save's own file stayed beside it";
}

INSTANTIATE_TEST_SUITE_P(PlatformWriters, ReplaceRights,
                         testing::Combine(testing::Range(0, int(std::size(kCases))), testing::Values(Way::Save, Way::Replace)),
                         [](const testing::TestParamInfo<std::tuple<int, Way>> &info) {
                             return std::string(kCases[std::get<0>(info.param)].name) +
                                    (std::get<1>(info.param) == Way::Save ? "_SafeSave" : "_ReplaceFileWith");
                         });

// Where the system lets the save through (the super-user saving another user's file), the new file is that user's
// again, in its group, with its mode; the user's own file of another group of the user's keeps that group.
TEST(ReplaceRightsOwner, TheReplacedFileKeepsItsOwnerGroupAndMode)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the super-user may make a file of another user to save over";
    for (const Way way : {Way::Save, Way::Replace}) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString target = dir.filePath(QStringLiteral("cfg.xml"));
        ASSERT_TRUE(WriteAll(target, kEarlier));
        ASSERT_EQ(::chown(platform::NativePath(target).constData(), 12345, 23456), 0);
        ASSERT_EQ(::chmod(platform::NativePath(target).constData(), 02640), 0);
        const FileState before = StateOf(target);
        bool done = false;
        if (way == Way::Save) {
            done = platform::SaveFileBytes(target, kNew);
        } else {
            const QString finished = dir.filePath(QStringLiteral("finished.tmp"));
            ASSERT_TRUE(WriteAll(finished, kNew));
            done = platform::ReplaceFileWith(finished, target);
        }
        ASSERT_TRUE(done);
        const FileState after = StateOf(target);
        EXPECT_EQ(after.bytes, kNew);
        EXPECT_EQ(after.owner, uid_t(12345));
        EXPECT_EQ(after.group, gid_t(23456));
        // The set-group-id bit too: the mode is given after the owner, whose change clears it.
        EXPECT_EQ(after.mode & 07777, mode_t(02640));
        EXPECT_NE(after.inode, before.inode) << "replaced, not written in place";
    }
}

} // namespace
