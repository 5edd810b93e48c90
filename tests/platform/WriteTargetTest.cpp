// What a written file may be: a regular file or a new name is written (through a link as well, the link kept); a
// FIFO, a device node, a folder or a loop of links is refused without waiting and without a change to anything in
// its folder. Killed saves' leftovers of the target's own pattern go, younger files and others' names stay.
#include "platform/SafeSave.h"
#include "platform/WriteTarget.h"

#include "WriteTargetKinds.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace {

using namespace write_target_test;

const QByteArray kEarlier = QByteArrayLiteral("earlier bytes\r\n");
const QByteArray kNew = QByteArrayLiteral("new bytes of the writer\r\n");

// One writer of the platform: writes kNew to path, true when it says it did.
struct Writer {
    const char *name;
    bool (*write)(const QString &path);
    bool empties; // Emptied: what was there goes; else the new bytes go behind it
};

bool BySafeSave(const QString &path)
{
    return platform::SaveFileBytes(path, kNew);
}

bool ByReplace(const QString &path)
{
    const QString finished = QFileInfo(path).dir().filePath(QStringLiteral("finished.tmp"));
    QFile f(finished);
    if (!f.open(QIODevice::WriteOnly) || f.write(kNew) != kNew.size())
        return false;
    f.close();
    const bool replaced = platform::ReplaceFileWith(finished, path);
    QFile::remove(finished); // a refused replace keeps it: it is the writer's own, not the folder's
    return replaced;
}

bool ByOpen(const QString &path, platform::WriteOpen mode)
{
    QFile f;
    if (!platform::OpenWriteTarget(f, path, mode, true))
        return false;
    return f.write(kNew) == kNew.size();
}

bool ByOpenEmptied(const QString &path)
{
    return ByOpen(path, platform::WriteOpen::Emptied);
}

bool ByOpenAppended(const QString &path)
{
    return ByOpen(path, platform::WriteOpen::Appended);
}

const Writer kWriters[] = {
    {"SafeSave", &BySafeSave, true},
    {"ReplaceFileWith", &ByReplace, true},
    {"OpenEmptied", &ByOpenEmptied, true},
    {"OpenAppended", &ByOpenAppended, false},
};

class WriteTargetTable : public testing::TestWithParam<std::tuple<int, TargetKind>> {};

TEST_P(WriteTargetTable, OnlyARegularFileOrANewNameIsWrittenAndNothingElseChanges)
{
    const Writer &writer = kWriters[std::get<0>(GetParam())];
    const TargetKind kind = std::get<1>(GetParam());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PreparedTarget target;
    std::string skip;
    ASSERT_TRUE(PrepareTarget(dir.path(), kind, kEarlier, QStringLiteral("target.log"), &target, &skip));
    if (!skip.empty())
        GTEST_SKIP() << skip;
    const FolderState before = FolderState::Of(dir.path(), target.outside);

    bool written = false;
    ASSERT_TRUE(EndsInTime([&] { written = writer.write(target.path); }, target))
        << writer.name << " waited on " << KindName(kind);

    EXPECT_EQ(written, target.accepted) << writer.name << " on " << KindName(kind);
    const FolderState after = FolderState::Of(dir.path(), target.outside);
    if (!target.accepted) {
        EXPECT_EQ(after, before) << "a refused target changes nothing";
        return;
    }
    const QByteArray expected = writer.empties || !target.hasEarlier ? kNew : kEarlier + kNew;
    EXPECT_EQ(ReadAll(target.written), expected);
    // Only the file written differs; a link stays a link.
    EXPECT_EQ(after.Without(target.written), before.Without(target.written));
    if (!target.link.isEmpty()) {
        EXPECT_TRUE(QFileInfo(target.link).isSymLink());
    }
}

INSTANTIATE_TEST_SUITE_P(PlatformWriters, WriteTargetTable,
                         testing::Combine(testing::Range(0, int(std::size(kWriters))), testing::ValuesIn(kAllKinds)),
                         [](const testing::TestParamInfo<std::tuple<int, TargetKind>> &info) {
                             return std::string(kWriters[std::get<0>(info.param)].name) + "_" +
                                    KindName(std::get<1>(info.param));
                         });

TEST(WriteTarget, TheKindOfEachTargetIsToldWithoutAnOpen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        TargetKind kind;
        platform::WriteTargetKind expected;
    } cases[] = {
        {TargetKind::RegularFile, platform::WriteTargetKind::Regular},
        {TargetKind::NewName, platform::WriteTargetKind::Missing},
        {TargetKind::Fifo, platform::WriteTargetKind::Refused},
        {TargetKind::DevNull, platform::WriteTargetKind::Refused},
        {TargetKind::Folder, platform::WriteTargetKind::Refused},
        {TargetKind::LinkToMissing, platform::WriteTargetKind::Missing},
        {TargetKind::LinkToFile, platform::WriteTargetKind::Regular},
        {TargetKind::LinkLoop, platform::WriteTargetKind::Refused},
        {TargetKind::LinkToFifo, platform::WriteTargetKind::Refused},
    };
    for (const auto &c : cases) {
        PreparedTarget target;
        std::string skip;
        const QString folder = dir.filePath(QString::fromStdString(KindName(c.kind)));
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(PrepareTarget(folder, c.kind, kEarlier, QStringLiteral("target.txt"), &target, &skip))
            << KindName(c.kind);
        EXPECT_EQ(platform::ExamineWriteTarget(target.path), c.expected) << KindName(c.kind);
        EXPECT_EQ(platform::MayWriteTarget(target.path), c.expected != platform::WriteTargetKind::Refused);
    }
    EXPECT_FALSE(platform::MayWriteTarget(QString()));
}

TEST(WriteTarget, TwoNamesOfOneFileGetOnePathAsTheWriteMeetsThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString same = dir.filePath(QStringLiteral("same.mdb"));
    const QString alias = dir.filePath(QStringLiteral("alias.mdb"));
    ASSERT_TRUE(QFile::link(QStringLiteral("same.mdb"), alias)); // relative, and same.mdb is not there yet
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString viaParent = dir.filePath(QStringLiteral("sub/../same.mdb"));
    EXPECT_EQ(platform::WrittenFilePath(alias), platform::WrittenFilePath(same));
    EXPECT_EQ(platform::WrittenFilePath(viaParent), platform::WrittenFilePath(same));
    EXPECT_NE(platform::WrittenFilePath(dir.filePath(QStringLiteral("other.mdb"))), platform::WrittenFilePath(same));
    // Relative to the working folder, as the write takes it.
    const QString here = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    EXPECT_EQ(platform::WrittenFilePath(QStringLiteral("alias.mdb")), platform::WrittenFilePath(same));
    QDir::setCurrent(here);
    // The folder's own link is resolved too.
    const QString folderLink = dir.filePath(QStringLiteral("linked"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("sub")), folderLink));
    EXPECT_EQ(platform::WrittenFilePath(folderLink + QStringLiteral("/x.mdb")),
              platform::WrittenFilePath(dir.filePath(QStringLiteral("sub/x.mdb"))));
    EXPECT_TRUE(platform::WrittenFilePath(QString()).isEmpty());
}

TEST(WriteTarget, AnOpenEmptiesOnlyAfterTheTypeWasSeen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    ASSERT_TRUE(WriteAll(path, kEarlier));
    QFile f;
    QString error;
    ASSERT_TRUE(platform::OpenWriteTarget(f, path, platform::WriteOpen::Emptied, false, &error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(QFileInfo(path).size(), 0);
    ASSERT_EQ(f.write("ab"), 2);
    f.close();
    EXPECT_EQ(ReadAll(path), QByteArray("ab"));
    // A handle that stayed non-blocking would show in its flags.
    ASSERT_TRUE(platform::OpenWriteTarget(f, path, platform::WriteOpen::Appended));
    const int flags = ::fcntl(f.handle(), F_GETFL);
    EXPECT_EQ(flags & O_NONBLOCK, 0);
    EXPECT_NE(flags & O_APPEND, 0);
    f.close();
    // The reason of a refusal is given.
    EXPECT_FALSE(platform::OpenWriteTarget(f, dir.path(), platform::WriteOpen::Emptied, false, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(f.isOpen());
    EXPECT_FALSE(platform::OpenWriteTarget(f, dir.filePath(QStringLiteral("no/such/folder.txt")),
                                           platform::WriteOpen::Emptied, false, &error));
}

// A file whose last change lies before this process began.
void MakeOld(const QString &path)
{
    struct utimbuf times {};
    times.actime = times.modtime = ::time(nullptr) - 3600;
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
}

TEST(WriteTarget, ASaveRemovesItsOwnOldLeftoversOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("cfg.xml"));
    ASSERT_TRUE(WriteAll(target, kEarlier));
    const QStringList oldOwn = {QStringLiteral("cfg.xml.Ab3dE9"), QStringLiteral("cfg.xml.zzzzzz")};
    const QStringList kept = {
        QStringLiteral("cfg.xml.Ab3d"),      // not six letters
        QStringLiteral("cfg.xml.Ab3dE9x"),   // seven
        QStringLiteral("cfg.xml.Ab-dE9"),    // not letters and digits
        QStringLiteral("other.xml.Ab3dE9"),  // another target's
        QStringLiteral("xcfg.xml.Ab3dE9"),   // another target's
        QStringLiteral("cfg.xmlAAb3dE9"),    // no dot
    };
    for (const QString &n : oldOwn + kept) {
        ASSERT_TRUE(WriteAll(dir.filePath(n), "complete leftover"));
        MakeOld(dir.filePath(n));
    }
    // Of the save's own pattern but younger than this process: a save running now.
    ASSERT_TRUE(WriteAll(dir.filePath(QStringLiteral("cfg.xml.Young1")), "running"));
    // Of the pattern but a folder, and a link: not the program's.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("cfg.xml.Folder")));
    ASSERT_TRUE(QFile::link(target, dir.filePath(QStringLiteral("cfg.xml.Linked"))));

    ASSERT_TRUE(platform::SaveFileBytes(target, kNew));
    EXPECT_EQ(ReadAll(target), kNew);
    for (const QString &n : oldOwn)
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(n))) << n.toStdString();
    for (const QString &n : kept + QStringList{QStringLiteral("cfg.xml.Young1"), QStringLiteral("cfg.xml.Folder")})
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(n))) << n.toStdString();
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("cfg.xml.Linked"))).isSymLink());
    // Nothing more to remove the next time.
    EXPECT_EQ(platform::RemoveSaveLeftovers(target), 0);
}

TEST(WriteTarget, ASaveThroughALinkRemovesTheLeftoversBesideTheFileItReplaces)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("real")));
    const QString real = dir.filePath(QStringLiteral("real/VXTavorlin.ini"));
    const QString link = dir.filePath(QStringLiteral("VXTavorlin.ini"));
    ASSERT_TRUE(WriteAll(real, kEarlier));
    ASSERT_TRUE(QFile::link(real, link));
    const QString besideReal = dir.filePath(QStringLiteral("real/VXTavorlin.ini.q1W2e3"));
    const QString besideLink = dir.filePath(QStringLiteral("VXTavorlin.ini.q1W2e3"));
    for (const QString &p : {besideReal, besideLink}) {
        ASSERT_TRUE(WriteAll(p, "leftover"));
        MakeOld(p);
    }
    ASSERT_TRUE(platform::SaveFileBytes(link, kNew));
    EXPECT_EQ(ReadAll(real), kNew);
    EXPECT_FALSE(QFileInfo::exists(besideReal)); // where the save wrote its own temporary file
    EXPECT_TRUE(QFileInfo::exists(besideLink));  // no save of this target writes there
}

TEST(WriteTarget, TheDatabaseLeftoversOfOneTargetAndKindGo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("signals.mdb"));
    const QStringList own = {QStringLiteral(".signals.0a1b2c3d.importing.mdb"),
                             QStringLiteral(".signals.ffffffff.importing.mdb")};
    const QStringList others = {
        QStringLiteral(".signals.0a1b2c3d.merging.mdb"),    // another kind
        QStringLiteral(".other.0a1b2c3d.importing.mdb"),    // another target
        QStringLiteral(".signals.0A1B2C3D.importing.mdb"),  // not the program's digits
        QStringLiteral(".signals.0a1b2c3.importing.mdb"),   // seven digits
        QStringLiteral("signals.0a1b2c3d.importing.mdb"),   // no leading dot
        QStringLiteral(".signals.0a1b2c3d.importing.mdbx"), // another ending
    };
    for (const QString &n : own + others) {
        ASSERT_TRUE(WriteAll(dir.filePath(n), "part of a database"));
        MakeOld(dir.filePath(n));
    }
    const QString young = dir.filePath(QStringLiteral(".signals.12345678.importing.mdb"));
    ASSERT_TRUE(WriteAll(young, "a run of now"));
    EXPECT_EQ(platform::RemoveDatabaseLeftovers(target, QStringLiteral("importing")), int(own.size()));
    for (const QString &n : own)
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(n))) << n.toStdString();
    for (const QString &n : others)
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(n))) << n.toStdString();
    EXPECT_TRUE(QFileInfo::exists(young));
    EXPECT_EQ(platform::RemoveDatabaseLeftovers(QString(), QStringLiteral("importing")), 0);
}

} // namespace
