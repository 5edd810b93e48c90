// Names as the system's bytes: a byte that is no UTF-8 survives the way from the system to the program and back,
// a name is shown with such bytes escaped, and two names are one file exactly when the system's own opens of them
// reach one file (device and inode), whatever their text.
#include "platform/WriteTarget.h"

#include "PathShapes.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::NativePath;
using platform::PathFromNative;
using platform::PrintablePath;
using platform::SameFile;

struct ByteCase {
    const char *what;
    QByteArray bytes;
    QString held;    // the name as the program holds it
    QString printed; // as a message shows it
};

std::vector<ByteCase> ByteCases()
{
    const QChar e9(char16_t(0xDCE9));
    return {
        {"ASCII", "/tmp/a.mdb", QStringLiteral("/tmp/a.mdb"), QStringLiteral("/tmp/a.mdb")},
        {"UTF-8 e acute", "lat\xC3\xA9/r", QStringLiteral("lat\u00E9/r"), QStringLiteral("lat\u00E9/r")},
        {"Latin-1 e acute", "lat\xE9/r", QStringLiteral("lat") + e9 + QStringLiteral("/r"), QStringLiteral("lat\\xE9/r")},
        {"replacement character's bytes", "lat\xEF\xBF\xBD", QStringLiteral("lat\uFFFD"), QStringLiteral("lat\uFFFD")},
        {"sequence cut short", "a\xE2\x82", QStringLiteral("a") + QChar(char16_t(0xDCE2)) + QChar(char16_t(0xDC82)),
         QStringLiteral("a\\xE2\\x82")},
        {"long form of '/'", "\xC0\xAF", QString(QChar(char16_t(0xDCC0))) + QChar(char16_t(0xDCAF)),
         QStringLiteral("\\xC0\\xAF")},
        {"long form of a three-byte character", "x\xE0\x9F\xBF",
         QStringLiteral("x") + QChar(char16_t(0xDCE0)) + QChar(char16_t(0xDC9F)) + QChar(char16_t(0xDCBF)),
         QStringLiteral("x\\xE0\\x9F\\xBF")},
        {"surrogate in UTF-8 form", "\xED\xA0\x80",
         QString(QChar(char16_t(0xDCED))) + QChar(char16_t(0xDCA0)) + QChar(char16_t(0xDC80)),
         QStringLiteral("\\xED\\xA0\\x80")},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80",
         QString(QChar(char16_t(0xDCF4))) + QChar(char16_t(0xDC90)) + QChar(char16_t(0xDC80)) + QChar(char16_t(0xDC80)),
         QStringLiteral("\\xF4\\x90\\x80\\x80")},
        {"four-byte UTF-8", "\xF0\x9F\x98\x80!", QStringLiteral("\U0001F600!"), QStringLiteral("\U0001F600!")},
        {"last byte alone", "x\xFF", QStringLiteral("x") + QChar(char16_t(0xDCFF)), QStringLiteral("x\\xFF")},
    };
}

TEST(NativeNames, EveryByteSurvivesTheWayInAndOutAndIsShownEscaped)
{
    for (const ByteCase &c : ByteCases()) {
        EXPECT_EQ(PathFromNative(c.bytes), c.held) << c.what;
        EXPECT_EQ(NativePath(c.held), c.bytes) << c.what;
        EXPECT_EQ(NativePath(PathFromNative(c.bytes)), c.bytes) << c.what;
        EXPECT_EQ(PrintablePath(c.held), c.printed) << c.what;
    }
    // A pair of surrogates is a character of its own, not two escaped bytes.
    const QString pair = QStringLiteral("\U0001F600");
    ASSERT_EQ(pair.size(), 2);
    EXPECT_EQ(NativePath(pair), QByteArray("\xF0\x9F\x98\x80"));
    EXPECT_EQ(PrintablePath(pair), pair);
}

class SameFileTable : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_root = m_dir.path();
        ASSERT_TRUE(QDir().mkpath(In("sub/deeper")));
        Make("real.mdb");
        Make("other.mdb");
        ASSERT_EQ(::symlink("real.mdb", NativePath(In("link.mdb")).constData()), 0);
        ASSERT_EQ(::symlink("sub/deeper", NativePath(In("linkdir")).constData()), 0);
        ASSERT_EQ(::link(NativePath(In("real.mdb")).constData(), NativePath(In("hard.mdb")).constData()), 0);
        // A folder whose name is no UTF-8, and beside it the folder of the replacement character's bytes that a
        // lossy reading of the name would give, each holding a file of the same name.
        ASSERT_EQ(::mkdir(NativePath(m_root).append("/lat\xE9").constData(), 0755), 0);
        ASSERT_EQ(::mkdir(NativePath(m_root).append("/lat\xEF\xBF\xBD").constData(), 0755), 0);
        MakeNative(NativePath(m_root).append("/lat\xE9/r.mdb"));
        MakeNative(NativePath(m_root).append("/lat\xEF\xBF\xBD/r.mdb"));
        ASSERT_EQ(::symlink("lat\xE9/r.mdb", NativePath(In("lk.mdb")).constData()), 0);
    }
    QString In(const char *name) const { return m_root + QLatin1Char('/') + QLatin1String(name); }
    static void MakeNative(const QByteArray &path)
    {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0) << path.constData();
        ASSERT_EQ(::write(fd, path.constData(), size_t(path.size())), ssize_t(path.size()));
        ::close(fd);
    }
    void Make(const char *name) { MakeNative(NativePath(In(name))); }
    void TearDown() override { const path_shapes::EmptiedAtEnd emptied({m_root}); }
    QTemporaryDir m_dir;
    QString m_root;
};

TEST_F(SameFileTable, NamesAreOneFileExactlyWhenTheSystemReachesOneFile)
{
    const QString latE9 = m_root + QStringLiteral("/lat") + QChar(char16_t(0xDCE9)) + QStringLiteral("/r.mdb");
    struct Case {
        QString a, b;
        bool same;
        const char *what;
    };
    const QString rel = QDir(QDir::currentPath()).relativeFilePath(In("real.mdb"));
    const std::vector<Case> cases = {
        {In("real.mdb"), In("real.mdb"), true, "one name"},
        {In("link.mdb"), In("real.mdb"), true, "a link to it"},
        {In("sub/../real.mdb"), In("real.mdb"), true, "sub/../"},
        {In("linkdir/../../real.mdb"), In("real.mdb"), true, ".. after a linked folder, as the system takes it"},
        {In("linkdir/../real.mdb"), In("real.mdb"), false, ".. after a linked folder: sub/real.mdb, not there"},
        {In("hard.mdb"), In("real.mdb"), true, "a hard link: one inode"},
        {rel, In("real.mdb"), true, "relative to the working folder"},
        {In("other.mdb"), In("real.mdb"), false, "another file"},
        {In("lk.mdb"), latE9, true, "a link into a folder whose name is no UTF-8"},
        {In("lk.mdb"), m_root + QStringLiteral("/lat\uFFFD/r.mdb"), false, "not the decoy of the replacement bytes"},
        {latE9, m_root + QStringLiteral("/lat\uFFFD/r.mdb"), false, "the name as it stands, not the decoy"},
        {In("new.mdb"), In("sub/../new.mdb"), true, "two names of a file not there yet"},
        {In("new.mdb"), In("sub/new.mdb"), false, "the same name in two folders, neither there"},
        {In("new.mdb"), In("real.mdb"), false, "one there, one not"},
        {In("real.mdb/"), In("real.mdb"), false, "a file named as a folder reaches nothing"},
        {In("nowhere/../real.mdb"), In("real.mdb"), false, "a folder on the way not there"},
        {QString(), In("real.mdb"), false, "no name"},
        {QString(), QString(), false, "no names"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SameFile(c.a, c.b), c.same) << c.what;
        EXPECT_EQ(SameFile(c.b, c.a), c.same) << c.what << " (the other way round)";
    }
}

// The walk reads the link's bytes and opens them as they stand: the file of the folder whose name is no UTF-8 is
// reached, never the decoy's.
TEST_F(SameFileTable, TheLinkWalkKeepsTheSystemsBytes)
{
    const QString reached = platform::ReachedFilePath(In("lk.mdb"));
    EXPECT_EQ(NativePath(reached), NativePath(m_root).append("/lat\xE9/r.mdb"));
    EXPECT_EQ(platform::ExamineWriteTarget(In("lk.mdb")), platform::WriteTargetKind::Regular);
    EXPECT_EQ(PrintablePath(reached), m_root + QStringLiteral("/lat\\xE9/r.mdb"));
    EXPECT_TRUE(platform::EntryExists(reached));
}

// A relative name in a working folder whose name is no UTF-8 is taken in that folder.
TEST_F(SameFileTable, ARelativeNameInAWorkingFolderThatIsNoUtf8)
{
    char *here = ::getcwd(nullptr, 0);
    ASSERT_NE(here, nullptr);
    const QByteArray earlier(here);
    std::free(here);
    ASSERT_EQ(::chdir(NativePath(m_root).append("/lat\xE9").constData()), 0);
    const QString reached = platform::ReachedFilePath(QStringLiteral("r.mdb"));
    const bool same = SameFile(QStringLiteral("r.mdb"), In("lk.mdb"));
    const QString written = platform::WrittenFilePath(QStringLiteral("new.mdb"));
    ASSERT_EQ(::chdir(earlier.constData()), 0);
    EXPECT_EQ(NativePath(reached), NativePath(m_root).append("/lat\xE9/r.mdb"));
    EXPECT_TRUE(same);
    EXPECT_EQ(NativePath(written), NativePath(m_root).append("/lat\xE9/new.mdb"));
}

} // namespace
