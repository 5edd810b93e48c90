// The one shortening of long paths in captions and lists, with each caller's limit.
#include "framework/CaptionPath.h"
#include "database/EmbeddedIdStore.h"
#include "database/FrameEditorRules.h"
#include "database/ui/UnitDesc.h"
#include "filters/FilterTableTitle.h"
#include "shell/GlobalOptions.h"
#include "signals/ui/VirtualDevice.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char *path;
    int limit;
    const char *shown;
};

TEST(CaptionPath, LongPathsKeepTheirHeadAndFileName)
{
    for (const Case &c : {
             Case{"/home/user/projects/can/db.sqlite", 25, "/ho../db.sqlite"},      // a Linux path
             Case{"C:\\Tavorlin\\Databases\\Engine.mdb", 25, "C:\\..\\Engine.mdb"}, // an older program's path
             Case{"C:/mixed\\folder\\file.db", 10, "C:/..\\file.db"},               // the last separator decides
             Case{"D:\\folder/sub/file.db", 10, "D:\\../file.db"},
             Case{"abcdefghijklmnopqrstuvwxyz", 10, "abc../"},         // no separator: no name
             Case{"/home/user/db.sqlite", 20, "/home/user/db.sqlite"}, // exactly the limit: whole
             Case{"/home/user/db.sqlite", 19, "/ho../db.sqlite"},      // one above: shortened
             Case{" /tmp/a.db ", 11, "/tmp/a.db"},                     // blanks go
             Case{"", 5, ""},
         })
        EXPECT_EQ(ShortenedCaptionPath(QString::fromLatin1(c.path), c.limit), QString::fromLatin1(c.shown))
            << c.path << " / " << c.limit;
}

// Each caption keeps its own limit: 70 for the filter table and the virtual device, 30 for Global Options, 25 for
// the unit editor.
TEST(CaptionPath, EachCallerKeepsItsLimit)
{
    const QString p26 = QStringLiteral("/home/user/can/abcdefgh.db");
    ASSERT_EQ(p26.size(), 26);
    EXPECT_EQ(CUnitDesc::ShownPath(p26), QStringLiteral("/ho../abcdefgh.db"));
    EXPECT_EQ(CUnitDesc::ShownPath(p26.left(25)), p26.left(25));
    const QString p31 = QStringLiteral("/home/user/can/abcdefghijklm.db");
    ASSERT_EQ(p31.size(), 31);
    EXPECT_EQ(CGlobalOptions::ShortDatabasePath(p31), QStringLiteral("/ho../abcdefghijklm.db"));
    EXPECT_EQ(CGlobalOptions::ShortDatabasePath(p31.left(30)), p31.left(30));
    EXPECT_EQ(CGlobalOptions::ShortDatabasePath(QStringLiteral("   ")), QStringLiteral("None"));
    const QString p71 = QStringLiteral("/") + QString(60, QLatin1Char('d')) + QStringLiteral("/engine.db");
    ASSERT_EQ(p71.size(), 71);
    EXPECT_EQ(filters::ShortenDatabasePath(p71), QStringLiteral("/dd../engine.db"));
    EXPECT_EQ(filters::ShortenDatabasePath(p71.mid(1)), p71.mid(1));
    EXPECT_EQ(ShortDatabasePath(p71, 70), QStringLiteral("/dd../engine.db"));
    EXPECT_EQ(ShortDatabasePath(p71, 71), p71);
}

struct MarkCase {
    const char *path;
    int limit;
    const char *mark;
    const char *shown;
};

// The editors put their own mark for the folders between the head and the file name.
TEST(CaptionPath, AnInsertedMarkStandsForTheFolders)
{
    for (const MarkCase &c : {
             MarkCase{"/home/user/projects/engine.db", 20, "..\\", "/ho..\\engine.db"},
             MarkCase{"C:\\Data\\Vehicles\\Engine.mdb", 16, "~", "C:\\~Engine.mdb"},
             MarkCase{"/abcdefghijklmnopqrstuvwxyz", 10, "~", "/ab~abcdefghijklmnopqrstuvwxyz"}, // only a root separator
             MarkCase{"abcdefghijklmnopqrstuvwxyz", 10, "~", "abc~"},                               // no separator: no name
             MarkCase{"/home/user/projects/engine.db", 20, "", "/ho../engine.db"},                  // no mark: the plain form
             MarkCase{" /home/user/engine.db ", 22, "~", "/home/user/engine.db"},                   // at the limit: whole
         })
        EXPECT_EQ(ShortenedCaptionPath(QString::fromLatin1(c.path), c.limit, QString::fromLatin1(c.mark)),
                  QString::fromLatin1(c.shown))
            << c.path << " / " << c.limit << " / " << c.mark;
    const QString p21 = QStringLiteral("/home/user/ab/cdef.db");
    ASSERT_EQ(p21.size(), 21);
    EXPECT_EQ(frameedit::EditorDisplayName(p21), QStringLiteral("/ho..\\cdef.db"));
    EXPECT_EQ(frameedit::EditorDisplayName(p21.left(20)), p21.left(20));
    EXPECT_EQ(frameedit::DatabaseDisplayName(QStringLiteral("/home/us/cdef.db")), QStringLiteral("/home/us/cdef.db"));
    EXPECT_EQ(frameedit::DatabaseDisplayName(QStringLiteral("/home/use/cdef.db")), QStringLiteral("/ho..\\cdef.db"));
}

} // namespace
