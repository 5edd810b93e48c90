// What a written file may be: a regular file or a new name is written (through a link as well, the link kept); a
// FIFO, a device node, a folder or a loop of links is refused without waiting and without a change to anything in
// its folder. Killed saves' leftovers of the target's own pattern go, younger files and others' names stay.
#include "platform/SafeSave.h"
#include "platform/WriteTarget.h"

#include "PathShapes.h"
#include "WriteTargetKinds.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>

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
    bool empties;         // Emptied: what was there goes; else the new bytes go behind it
    bool clearsLeftovers; // removes what its own killed runs left beside the file
};

bool BySafeSave(const QString &path)
{
    return platform::SaveFileBytes(path, kNew);
}

bool ByReplace(const QString &path)
{
    // Made beside the file the write reaches, as the program's writers make theirs; where the name reaches none, in
    // a folder of its own outside the tree looked at.
    static QTemporaryDir scratch;
    const QString reached = platform::ReachedFilePath(path);
    const QString finished = (reached.isEmpty() ? QDir(scratch.path()) : QFileInfo(reached).dir())
                                 .filePath(QStringLiteral("finished.tmp"));
    if (!WriteAll(finished, kNew))
        return false;
    const bool replaced = platform::ReplaceFileWith(finished, path);
    platform::RemoveFile(finished); // a refused replace keeps it: it is the writer's own, not the folder's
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
    {"SafeSave", &BySafeSave, true, true},
    {"ReplaceFileWith", &ByReplace, true, false},
    {"OpenEmptied", &ByOpenEmptied, true, false},
    {"OpenAppended", &ByOpenAppended, false, false},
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

// A file whose last change lies before this process began.
void MakeOld(const QString &path)
{
    struct utimbuf times {};
    times.actime = times.modtime = ::time(nullptr) - 3600;
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
}

// Beside the target the copies users keep (and one in the form an older program's temporary file had), all older
// than this process, and one leftover of a killed save of the program's own.
const char *const kUserCopies[] = {".backup", ".before", ".241230", ".bak", ".orig", "~", ".Ab3dE9"};

class UserCopiesTable : public testing::TestWithParam<int> {};

TEST_P(UserCopiesTable, OnlyTheProgramsOwnLeftoverGoesAndEveryUserCopyStaysByteForByte)
{
    const Writer &writer = kWriters[GetParam()];
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("cfg.xml"));
    ASSERT_TRUE(WriteAll(target, kEarlier));
    for (const char *ending : kUserCopies) {
        const QString copy = target + QLatin1String(ending);
        ASSERT_TRUE(WriteAll(copy, QByteArray("the user's copy ") + ending));
        MakeOld(copy);
    }
    const QString own = dir.filePath(QStringLiteral(".cfg.xml.tavorlin-save-Q1w2E3"));
    ASSERT_TRUE(WriteAll(own, "a killed save's bytes"));
    MakeOld(own);
    const FolderState before = FolderState::Of(dir.path());

    ASSERT_TRUE(writer.write(target)) << writer.name;

    EXPECT_EQ(ReadAll(target), writer.empties ? kNew : kEarlier + kNew);
    const FolderState after = FolderState::Of(dir.path());
    EXPECT_EQ(after.Without(target).Without(own), before.Without(target).Without(own)) << writer.name;
    for (const char *ending : kUserCopies)
        EXPECT_EQ(ReadAll(target + QLatin1String(ending)), QByteArray("the user's copy ") + ending) << ending;
    EXPECT_EQ(QFileInfo::exists(own), !writer.clearsLeftovers) << writer.name;
}

INSTANTIATE_TEST_SUITE_P(PlatformWriters, UserCopiesTable, testing::Range(0, int(std::size(kWriters))),
                         [](const testing::TestParamInfo<int> &info) { return std::string(kWriters[info.param].name); });

using path_shapes::PreparedShape;
using path_shapes::Shape;
using path_shapes::ShapeName;

// The shapes of names users' shells and dialogs give, under links whose targets the system resolves from the real
// folder a link sits in: each writer writes exactly the file the system's own open of the name reaches (asked of
// an identical layout, and written there with the same bytes, so that the two trees must match entry for entry),
// or, where that open fails, fails itself with every entry of the tree as it was.
class LinkLayoutTable : public testing::TestWithParam<std::tuple<int, Shape>> {};

TEST_P(LinkLayoutTable, TheFileTheSystemsOpenReachesIsWrittenAndNothingElseChanges)
{
    const Writer &writer = kWriters[std::get<0>(GetParam())];
    const Shape shape = std::get<1>(GetParam());
    QTemporaryDir oracleDir;
    QTemporaryDir dir;
    ASSERT_TRUE(oracleDir.isValid() && dir.isValid());
    const path_shapes::EmptiedAtEnd emptied({oracleDir.path(), dir.path()});
    PreparedShape o;
    PreparedShape t;
    ASSERT_TRUE(path_shapes::PrepareShape(oracleDir.path(), shape, QStringLiteral("mdb"), kEarlier, &o));
    ASSERT_TRUE(path_shapes::PrepareShape(dir.path(), shape, QStringLiteral("mdb"), kEarlier, &t));
    // The oracle: the system's open of the same name, writing as the writer writes.
    int error = 0;
    const QString reached = path_shapes::SystemOpenReaches(
        oracleDir.path(), o, O_WRONLY | O_CREAT | (writer.empties ? O_TRUNC : O_APPEND), &error, kNew);
    // The layout is what it says it is.
    EXPECT_EQ(reached, t.written.isEmpty() ? QString() : QDir(dir.path()).relativeFilePath(t.written));
    {
        const path_shapes::WorkingFolder here(t.cwd);
        EXPECT_EQ(platform::ExamineWriteTarget(t.path),
                  reached.isEmpty() ? platform::WriteTargetKind::Refused
                  : t.hasEarlier    ? platform::WriteTargetKind::Regular
                                    : platform::WriteTargetKind::Missing);
        EXPECT_EQ(platform::ReachedFilePath(t.path), reached.isEmpty() ? QString() : QDir(dir.path()).filePath(reached));
    }
    const auto before = path_shapes::TreeUnder(dir.path(), true);

    bool written = false;
    {
        const path_shapes::WorkingFolder here(t.cwd);
        written = writer.write(t.path);
    }

    if (reached.isEmpty()) {
        EXPECT_FALSE(written) << writer.name << ": the system's open fails (" << std::strerror(error) << ")";
        EXPECT_EQ(path_shapes::TreeUnder(dir.path(), true), before)
            << writer.name << " changed the tree" << path_shapes::Shown(path_shapes::TreeUnder(dir.path(), true));
        return;
    }
    ASSERT_TRUE(written) << writer.name;
    EXPECT_EQ(ReadAll(QDir(dir.path()).filePath(reached)), writer.empties || !t.hasEarlier ? kNew : kEarlier + kNew);
    // The same tree as the one the system's open wrote, entry for entry (types, modes, bytes, links).
    EXPECT_EQ(path_shapes::TreeUnder(dir.path(), false), path_shapes::TreeUnder(oracleDir.path(), false))
        << writer.name << path_shapes::Shown(path_shapes::TreeUnder(dir.path(), false));
    // Every other entry as it was, its time too (the written file's folder took a new entry: its own time changed).
    auto after = path_shapes::TreeUnder(dir.path(), true);
    auto unchanged = before;
    for (const QString &changed : {reached, QFileInfo(reached).path()}) {
        after.remove(changed);
        unchanged.remove(changed);
    }
    EXPECT_EQ(after, unchanged) << writer.name;
}

INSTANTIATE_TEST_SUITE_P(PlatformWriters, LinkLayoutTable,
                         testing::Combine(testing::Range(0, int(std::size(kWriters))),
                                          testing::ValuesIn(path_shapes::kAllShapes)),
                         [](const testing::TestParamInfo<std::tuple<int, Shape>> &info) {
                             return std::string(kWriters[std::get<0>(info.param)].name) + "_" +
                                    ShapeName(std::get<1>(info.param));
                         });

TEST(WriteTarget, TheWalkResolvesEachLinkFromTheRealFolderItSitsIn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString real = QFileInfo(dir.path()).canonicalFilePath();
    for (const Shape layout : path_shapes::kLinkShapes) {
        const QString root = dir.filePath(QString::fromStdString(ShapeName(layout)));
        ASSERT_TRUE(QDir().mkpath(root));
        PreparedShape t;
        ASSERT_TRUE(path_shapes::PrepareShape(root, layout, QStringLiteral("mdb"), kEarlier, &t)) << ShapeName(layout);
        EXPECT_EQ(platform::WrittenFilePath(t.path), QFileInfo(t.written).absoluteFilePath()) << ShapeName(layout);
        EXPECT_TRUE(platform::WrittenFilePath(t.path).startsWith(real)) << ShapeName(layout);
    }
    // ".." after a linked folder leaves the folder the link leads to.
    const QString base = dir.filePath(QStringLiteral("RelativeUpInLinkedFolder/base"));
    EXPECT_EQ(platform::WrittenFilePath(base + QStringLiteral("/linkdir/../same.mdb")),
              QFileInfo(base + QStringLiteral("/sub/same.mdb")).absoluteFilePath());
    // A path that ends in a folder's own name is that folder; one in a folder not there is kept as it stands,
    // nothing cleaned as text, and refused: the system's open cannot reach it.
    EXPECT_EQ(platform::WrittenFilePath(base + QStringLiteral("/linkdir/..")), QFileInfo(base + QStringLiteral("/sub")).absoluteFilePath());
    EXPECT_EQ(platform::WrittenFilePath(base + QStringLiteral("/linkdir/")), QFileInfo(base + QStringLiteral("/sub/deeper")).absoluteFilePath());
    EXPECT_EQ(platform::WrittenFilePath(base + QStringLiteral("/linkdir/.")), QFileInfo(base + QStringLiteral("/sub/deeper")).absoluteFilePath());
    EXPECT_EQ(platform::WrittenFilePath(base + QStringLiteral("/none/x/../y.mdb")), base + QStringLiteral("/none/x/../y.mdb"));
    QString why;
    EXPECT_EQ(platform::ExamineWriteTarget(base + QStringLiteral("/none/x/../y.mdb"), &why), platform::WriteTargetKind::Refused);
    EXPECT_EQ(why, QString::fromLocal8Bit(std::strerror(ENOENT)));
    EXPECT_TRUE(platform::ReachedFilePath(base + QStringLiteral("/none/x/../y.mdb")).isEmpty());
    EXPECT_EQ(platform::ExamineWriteTarget(base + QStringLiteral("/linkdir/..")), platform::WriteTargetKind::Refused);
    // A link with a long target is read whole.
    const QString longFolder = base + QLatin1Char('/') + QString(200, QLatin1Char('d'));
    ASSERT_TRUE(QDir().mkpath(longFolder + QLatin1Char('/') + QString(200, QLatin1Char('e'))));
    const QString longTarget = QString(200, QLatin1Char('d')) + QLatin1Char('/') + QString(200, QLatin1Char('e')) +
                               QStringLiteral("/long.mdb");
    ASSERT_TRUE(path_shapes::Link(longTarget, base + QStringLiteral("/long")));
    EXPECT_EQ(platform::WrittenFilePath(base + QStringLiteral("/long")), QFileInfo(base + QLatin1Char('/') + longTarget).absoluteFilePath());
}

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

// A name the walk takes for a new one may still open something else: a process's link to its pipe leads to no name
// at all. What the open reached decides, and no byte goes into the pipe.
TEST(WriteTarget, WhatTheOpenReachesIsNoRegularFileAndIsRefused)
{
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
    const QString path = QStringLiteral("/proc/self/fd/%1").arg(ends[1]);
    ASSERT_EQ(platform::ExamineWriteTarget(path), platform::WriteTargetKind::Missing);
    for (const platform::WriteOpen mode : {platform::WriteOpen::Emptied, platform::WriteOpen::Appended}) {
        QFile file;
        QString error;
        EXPECT_FALSE(platform::OpenWriteTarget(file, path, mode, false, &error));
        EXPECT_EQ(error, QStringLiteral("not a regular file"));
        EXPECT_FALSE(file.isOpen());
        if (file.isOpen())
            file.write("stray");
        file.close();
    }
    char got[8];
    EXPECT_EQ(::read(ends[0], got, sizeof got), -1);
    ::close(ends[0]);
    ::close(ends[1]);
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
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(ENOENT)));
    // A regular file whose open the system refuses (a program running, even for the administrator): the open's
    // own reason, and the file as it was.
    const QString running = QStringLiteral("/proc/self/exe");
    const QByteArray head = ReadAll(running).left(64);
    EXPECT_FALSE(platform::OpenWriteTarget(f, running, platform::WriteOpen::Emptied, false, &error));
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(ETXTBSY)));
    EXPECT_EQ(ReadAll(running).left(64), head);
}

TEST(WriteTarget, ASaveRemovesItsOwnOldLeftoversOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("cfg.xml"));
    ASSERT_TRUE(WriteAll(target, kEarlier));
    const QStringList oldOwn = {QStringLiteral(".cfg.xml.tavorlin-save-Ab3dE9"),
                                QStringLiteral(".cfg.xml.tavorlin-save-zzzzzz")};
    const QStringList kept = {
        QStringLiteral("cfg.xml.Ab3dE9"),                  // an older program's form: a user's copy may look so
        QStringLiteral("cfg.xml.backup"),                  // the user's
        QStringLiteral(".cfg.xml.tavorlin-save-Ab3d"),     // not six letters
        QStringLiteral(".cfg.xml.tavorlin-save-Ab3dE9x"),  // seven
        QStringLiteral(".cfg.xml.tavorlin-save-Ab-dE9"),   // not letters and digits
        QStringLiteral(".other.xml.tavorlin-save-Ab3dE9"), // another target's
        QStringLiteral(".xcfg.xml.tavorlin-save-Ab3dE9"),  // another target's
        QStringLiteral("cfg.xml.tavorlin-save-Ab3dE9"),    // not hidden
        QStringLiteral(".cfg.xml.tavorlin-saveAAb3dE9"),   // no dash
        QStringLiteral(".cfg.xml.other-save-Ab3dE9"),      // another program's mark
    };
    for (const QString &n : oldOwn + kept) {
        ASSERT_TRUE(WriteAll(dir.filePath(n), "complete leftover"));
        MakeOld(dir.filePath(n));
    }
    // Of the save's own pattern but younger than this process: a save running now.
    ASSERT_TRUE(WriteAll(dir.filePath(QStringLiteral(".cfg.xml.tavorlin-save-Young1")), "running"));
    // Of the pattern but a folder, and a link: not the program's.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral(".cfg.xml.tavorlin-save-Folder")));
    ASSERT_TRUE(QFile::link(target, dir.filePath(QStringLiteral(".cfg.xml.tavorlin-save-Linked"))));

    ASSERT_TRUE(platform::SaveFileBytes(target, kNew));
    EXPECT_EQ(ReadAll(target), kNew);
    for (const QString &n : oldOwn)
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(n))) << n.toStdString();
    for (const QString &n : kept + QStringList{QStringLiteral(".cfg.xml.tavorlin-save-Young1"),
                                               QStringLiteral(".cfg.xml.tavorlin-save-Folder")})
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(n))) << n.toStdString();
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral(".cfg.xml.tavorlin-save-Linked"))).isSymLink());
    // Nothing more to remove the next time.
    EXPECT_EQ(platform::RemoveSaveLeftovers(target), 0);
    EXPECT_EQ(platform::RemoveSaveLeftovers(QString()), 0);
}

TEST(WriteTarget, ASavesTemporaryFileCarriesTheMarkAndFitsTheFolder)
{
    EXPECT_EQ(platform::SaveTemporaryPrefix(QStringLiteral("cfg.xml")), QStringLiteral(".cfg.xml.tavorlin-save-"));
    // A name as long as a folder takes: the temporary name is cut to fit, and a save of it works.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString longName = QString(NAME_MAX - 4, QLatin1Char('n')) + QStringLiteral(".xml");
    const QString prefix = platform::SaveTemporaryPrefix(longName);
    EXPECT_EQ(QFile::encodeName(prefix).size() + platform::kSaveTemporaryLetters, NAME_MAX);
    EXPECT_TRUE(prefix.startsWith(QStringLiteral(".nnnn")));
    EXPECT_TRUE(prefix.endsWith(QStringLiteral(".tavorlin-save-")));
    const QString target = dir.filePath(longName);
    ASSERT_TRUE(platform::SaveFileBytes(target, kNew));
    EXPECT_EQ(ReadAll(target), kNew);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{longName});
    // A leftover of the cut name is the program's own and goes.
    const QString leftover = dir.filePath(prefix + QStringLiteral("Q1w2E3"));
    ASSERT_TRUE(WriteAll(leftover, "leftover"));
    MakeOld(leftover);
    EXPECT_EQ(platform::RemoveSaveLeftovers(target), 1);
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
    const QString besideReal = dir.filePath(QStringLiteral("real/.VXTavorlin.ini.tavorlin-save-q1W2e3"));
    const QString besideLink = dir.filePath(QStringLiteral(".VXTavorlin.ini.tavorlin-save-q1W2e3"));
    for (const QString &p : {besideReal, besideLink}) {
        ASSERT_TRUE(WriteAll(p, "leftover"));
        MakeOld(p);
    }
    ASSERT_TRUE(platform::SaveFileBytes(link, kNew));
    EXPECT_EQ(ReadAll(real), kNew);
    EXPECT_FALSE(QFileInfo::exists(besideReal)); // where the save wrote its own temporary file
    EXPECT_TRUE(QFileInfo::exists(besideLink));  // no save of this target writes there
}

TEST(WriteTarget, AChainOfLinksIsFollowedAsFarAsTheSystemFollowsIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(WriteAll(dir.filePath(QStringLiteral("end.txt")), kEarlier));
    // link0 -> end.txt, linkN -> link(N-1): linkN reaches the file through N + 1 links.
    QString previous = QStringLiteral("end.txt");
    for (int n = 0; n < 45; ++n) {
        const QString name = QStringLiteral("link%1").arg(n);
        ASSERT_TRUE(QFile::link(previous, dir.filePath(name)));
        previous = name;
    }
    for (int n : {37, 38, 39, 40, 41, 44}) {
        const QString path = dir.filePath(QStringLiteral("link%1").arg(n));
        const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        const bool opens = handle >= 0;
        if (opens)
            ::close(handle);
        EXPECT_EQ(platform::ExamineWriteTarget(path),
                  opens ? platform::WriteTargetKind::Regular : platform::WriteTargetKind::Refused)
            << n + 1 << " links";
        if (opens) {
            EXPECT_EQ(platform::WrittenFilePath(path), QFileInfo(dir.filePath(QStringLiteral("end.txt"))).absoluteFilePath());
        }
    }
}

TEST(WriteTarget, ADatabaseRunsTemporaryFileIsHiddenMarkedAndBesideTheFileTheWriteReaches)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("real")));
    ASSERT_TRUE(QFile::link(QStringLiteral("real/signals.mdb"), dir.filePath(QStringLiteral("link.mdb"))));
    const QString temporary = platform::DatabaseTemporaryPath(dir.filePath(QStringLiteral("link.mdb")), QStringLiteral("merging"));
    const QFileInfo info(temporary);
    EXPECT_EQ(info.absolutePath(), QFileInfo(dir.filePath(QStringLiteral("real"))).absoluteFilePath());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\.signals\\.[0-9a-f]{8}\\.merging\\.mdb$")).match(info.fileName()).hasMatch())
        << info.fileName().toStdString();
    EXPECT_FALSE(info.exists());
    // Two names in a row are not the same.
    EXPECT_NE(platform::DatabaseTemporaryPath(dir.filePath(QStringLiteral("link.mdb")), QStringLiteral("merging")), temporary);
    // A run killed with it there: the next run of that target removes it, and only it.
    ASSERT_TRUE(WriteAll(temporary, "a killed merge"));
    MakeOld(temporary);
    const QString user = dir.filePath(QStringLiteral("real/signals.mdb.backup"));
    ASSERT_TRUE(WriteAll(user, "the user's"));
    MakeOld(user);
    EXPECT_EQ(platform::RemoveDatabaseLeftovers(dir.filePath(QStringLiteral("link.mdb")), QStringLiteral("merging")), 1);
    EXPECT_FALSE(QFileInfo::exists(temporary));
    EXPECT_EQ(ReadAll(user), QByteArray("the user's"));
}

TEST(WriteTarget, TheDatabaseLeftoversOfOneTargetAndKindGo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("signals.mdb"));
    QStringList own = {QStringLiteral(".signals.0a1b2c3d.importing.mdb"),
                             QStringLiteral(".signals.ffffffff.importing.mdb")};
    const QStringList others = {
        QStringLiteral(".signals.0a1b2c3d.merging.mdb"),    // another kind
        QStringLiteral(".other.0a1b2c3d.importing.mdb"),    // another target
        QStringLiteral(".signals.0A1B2C3D.importing.mdb"),  // not the program's digits
        QStringLiteral(".signals.0a1b2c3.importing.mdb"),   // seven digits
        QStringLiteral("signals.0a1b2c3d.importing.mdb"),   // no leading dot
        QStringLiteral(".signals.0a1b2c3d.importing.mdbx"), // another ending
        // A save's temporary file of names that are not the run's temporary database.
        QStringLiteral("..signals.0a1b2c3d.merging.mdb.tavorlin-save-Ab3dE9"),   // another kind
        QStringLiteral(".signals.0a1b2c3d.importing.mdb.tavorlin-save-Ab3dE9"),  // of a name without the dot
        QStringLiteral("..signals.0a1b2c3d.importing.mdb.tavorlin-save-Ab3d"),   // not six letters
        QStringLiteral("..signals.0a1b2c3d.importing.mdb.tavorlin-save-Ab3dE9x"), // seven
        QStringLiteral("..signals.0a1b2c3d.importing.mdb.tavorlin-save-Ab-dE9"), // not letters and digits
        QStringLiteral("..signals.0a1b2c3d.importing.mdb.other-save-Ab3dE9"),    // another program's mark
        QStringLiteral("..signals.0a1b.tavorlin-save-Ab3dE9"),                   // cut, but short enough whole
        QStringLiteral("..signals.0A1B2C3D.importing.mdb.tavorlin-save-Ab3dE9"), // not the program's digits
        QStringLiteral("x.signals.0a1b2c3d.importing.mdb.tavorlin-save-Ab3dE9"), // not hidden
        // Journals of names that are not the run's temporary database.
        QStringLiteral(".signals.0a1b2c3d.merging.mdb-journal"),   // another kind
        QStringLiteral(".signals.0a1b2c3.importing.mdb-wal"),      // seven digits
        QStringLiteral(".signals.0a1b2c3d.importing.mdb-journalx"), // another ending
        QStringLiteral("signals.mdb-journal"),                      // the target's own
        QStringLiteral(".signals.0a1b2c3d.impor-journal"),          // of the start of such a name only
    };
    // The database library's journals of the run's temporary databases go with them.
    own << QStringLiteral(".signals.0a1b2c3d.importing.mdb-journal")
        << QStringLiteral(".signals.5e6f7a8b.importing.mdb-wal")
        << QStringLiteral(".signals.9c0d1e2f.importing.mdb-shm");
    // A run killed inside the save that copied the template into its temporary database leaves that save's own
    // temporary file: ".." + the database's name + the save's mark.
    own << QStringLiteral("..signals.0a1b2c3d.importing.mdb.tavorlin-save-Ab3dE9")
        << QStringLiteral("..signals.ffffffff.importing.mdb.tavorlin-save-000000");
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

TEST(WriteTarget, ASavesTemporaryOfADatabaseTemporaryWithANameCutToFitGoesAndOnlyIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString base = QString(220, QLatin1Char('n'));
    const QString target = dir.filePath(base + QStringLiteral(".mdb"));
    const QString database = QLatin1Char('.') + base + QStringLiteral(".0a1b2c3d.converting.mdb");
    const QString prefix = platform::SaveTemporaryPrefix(database);
    // The whole would not fit: the save's temporary name holds the database's name cut.
    ASSERT_LT(prefix.size(), database.size() + 16);
    const QString own = dir.filePath(prefix + QStringLiteral("Q1w2E3"));
    QString wrongDigits = prefix;
    wrongDigits.replace(QStringLiteral(".0a1b2c3d."), QStringLiteral(".0A1B2C3D."));
    const QStringList kept = {dir.filePath(wrongDigits + QStringLiteral("Q1w2E3")),
                              dir.filePath(QLatin1Char('.') + base + QStringLiteral("x.0a1b2c3d.converting.mdb"))};
    for (const QString &p : QStringList{own} + kept) {
        ASSERT_TRUE(WriteAll(p, "a killed conversion's copy"));
        MakeOld(p);
    }
    EXPECT_EQ(platform::RemoveDatabaseLeftovers(target, QStringLiteral("merging")), 0);
    EXPECT_TRUE(QFileInfo::exists(own));
    EXPECT_EQ(platform::RemoveDatabaseLeftovers(target, QStringLiteral("converting")), 1);
    EXPECT_FALSE(QFileInfo::exists(own));
    for (const QString &p : kept)
        EXPECT_TRUE(QFileInfo::exists(p)) << p.toStdString();
}

} // namespace
