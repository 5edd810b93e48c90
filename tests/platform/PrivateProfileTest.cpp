/*
 * Checks an INI reader and writer by putting exact bytes into a file in a temporary folder,
 * calling it through the free functions or a PrivateProfile, and comparing what is read back or
 * left on disk. Most write checks compare raw bytes, so a lost comment, a changed line ending or a
 * shifted encoding fails as surely as a wrong value. The later tests turn to state that outlives a
 * single call: the cache of file contents, batches that hold writes in memory until Commit, the
 * count of file replacements and the messages shown to the user. The count and the messages are
 * shared, so tests take differences of the one and clear the other first.
 */
#include "platform/PrivateProfile.h"
#include "platform/SafeSave.h"

#include "FileSizeLimit.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace platform;

namespace {

// GoogleTest builds a new fixture object for each test, so each test gets a folder of its own. Two
// tests can both use the name fresh.ini without one seeing the other's file.
class PrivateProfileTest : public ::testing::Test {
protected:
    QString PathOf(const QString &name) const { return m_dir.filePath(name); }

    // Truncates an existing file and writes it again under the same name instead of swapping in
    // another file; the cache test depends on that. The QFile is closed when it goes out of scope,
    // so the bytes are flushed before the caller uses the returned path. The open is checked with
    // EXPECT_TRUE because the ASSERT macros cannot be used in a function that returns a value.
    QString Put(const QString &name, const QByteArray &bytes) const
    {
        const QString path = PathOf(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }

    // A file that cannot be opened gives a marker text instead of empty bytes, so a comparison can
    // tell a missing file from an empty one.
    static QByteArray Contents(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray("<missing>");
        return f.readAll();
    }

    // Removes the folder and what the test left in it when the fixture is destroyed.
    QTemporaryDir m_dir;
};

// Written with LF; the tests run it with LF, with CR LF and without the final line break.
const char kReadFixture[] = "; leading comment\n"
                            "orphan=before any section\n"
                            "[General]\n"
                            "Name = Alpha  \n"
                            "Quoted=\"  spaced  \"\n"
                            "Single='x'\n"
                            "Mismatch=\"abc'\n"
                            "LoneQuote=\"\n"
                            "Empty=\n"
                            ";Hidden=1\n"
                            "not a key line\n"
                            "Dup=first\n"
                            "dup=second\n"
                            "\t Indented \t=  yes\n"
                            "Inline=value ; not a comment\n"
                            "Path=C:\\dir\\file.txt\n"
                            "Equals=a=b\n"
                            "[ Spaced Section ]\n"
                            "k=v\n"
                            "[general]\n"
                            "Name=ShadowedSection\n"
                            "Later=only in the second section\n"
                            "[Numbers]\n"
                            "a=32abc\n"
                            "b=abc\n"
                            "c=-5\n"
                            "d=   17\n"
                            "e=+8\n"
                            "f=4294967297\n"
                            "g=\n"
                            "h=\"12\"\n"
                            "i=-\n"
                            "j=-2147483648\n"
                            "k= 7 8\n"
                            "[Last]\n"
                            "final=end";

// Variant 0 ends the text with LF, variant 1 uses CR LF throughout, and variant 2 stops right
// after "final=end". The replacement has to come before the append: the other way round, the
// appended CR LF would itself be turned into CR CR LF.
QByteArray Variant(int variant)
{
    QByteArray text(kReadFixture);
    if (variant == 1)
        text.replace("\n", "\r\n");
    if (variant != 2)
        text.append(variant == 1 ? "\r\n" : "\n");
    return text;
}

} // namespace

TEST_F(PrivateProfileTest, GetStringFollowsWindowsRules)
{
    struct Case {
        const char *section;
        const char *key;
        const char *def;
        // Counts the terminating null as the Windows call does, so at most buffer - 1 characters
        // come back: 6 holds "Alpha" whole, 5 gives "Alph", and both 1 and 0 give an empty string.
        int buffer;
        const char *expected;
    };
    const int big = 255;
    // Names match without regard to case or surrounding blanks, and the first match wins: Dup
    // gives "first", and Later, which stands only in the second [general], is not found. A key
    // with an empty value counts as present, so Empty gives "" and not the default. Quotes go only
    // as a matching pair, and before the cut to the buffer: Quoted with a buffer of 4 gives two
    // blanks and an "s". The default is cut as well, "abcdef" to "abc".
    const Case cases[] = {
        {"General", "Name", "", big, "Alpha"},
        {"GENERAL", "nAmE", "", big, "Alpha"},
        {"  General ", " Name\t", "", big, "Alpha"},
        {"General", "Quoted", "", big, "  spaced  "},
        {"General", "Single", "", big, "x"},
        {"General", "Mismatch", "", big, "\"abc'"},
        {"General", "LoneQuote", "", big, "\""},
        {"General", "Empty", "dflt", big, ""},
        {"General", ";Hidden", "dflt", big, "dflt"},
        {"General", "Hidden", "dflt", big, "dflt"},
        {"General", "not a key line", "dflt", big, "dflt"},
        {"General", "Dup", "", big, "first"},
        {"General", "Indented", "", big, "yes"},
        {"General", "Inline", "", big, "value ; not a comment"},
        {"General", "Path", "", big, "C:\\dir\\file.txt"},
        {"General", "Equals", "", big, "a=b"},
        {"Spaced Section", "k", "", big, "v"},
        {"General", "Later", "none", big, "none"},
        {"", "orphan", "none", big, "none"},
        {"Last", "final", "", big, "end"},
        {"General", "Missing", " ", big, " "},
        {"General", "Missing", "  ", big, "  "},
        {"Nowhere", "Name", "dflt", big, "dflt"},
        {"General", "Name", "", 3, "Al"},
        {"General", "Name", "", 6, "Alpha"},
        {"General", "Name", "", 5, "Alph"},
        {"General", "Name", "", 1, ""},
        {"General", "Name", "", 0, ""},
        {"General", "Quoted", "", 4, "  s"},
        {"General", "Missing", "abcdef", 4, "abc"},
    };
    // The expected values are the same for the three variants, so neither the kind of line break
    // nor a missing last one may show in a result. A CR left on a value would fail here under
    // variant 1.
    for (int variant = 0; variant < 3; ++variant) {
        const QString path = Put(QStringLiteral("read%1.ini").arg(variant), Variant(variant));
        for (const Case &c : cases) {
            EXPECT_EQ(GetPrivateProfileString(c.section, c.key, c.def, c.buffer, path), QString(c.expected))
                << "variant " << variant << " [" << c.section << "] " << c.key << " buffer " << c.buffer;
        }
    }
}

TEST_F(PrivateProfileTest, GetIntReadsLeadingDigits)
{
    struct Case {
        const char *key;
        int expected;
    };
    // Reading stops at the first character that is no digit, so "32abc" gives 32 and " 7 8" gives
    // 7. Text without leading digits gives 0, while an empty or missing value gives the default
    // 99. Large numbers wrap at 32 bits: 4294967297 is 2^32 + 1 and gives 1. Quotes are removed
    // first, so "12" in quotes gives 12.
    const Case cases[] = {
        {"a", 32}, {"b", 0},        {"c", -5}, {"d", 17}, {"e", 8},
        {"f", 1},  {"g", 99},       {"h", 12}, {"i", 0},  {"j", int(0x80000000u)},
        {"k", 7},  {"missing", 99},
    };
    // The CR LF variant also checks that the CR after "g=" does not make the empty value count as
    // text, which would give 0 instead of 99.
    const QString path = Put("ints.ini", Variant(1));
    for (const Case &c : cases)
        EXPECT_EQ(GetPrivateProfileInt("numbers", c.key, 99, path), c.expected) << c.key;
    EXPECT_EQ(GetPrivateProfileInt("General", "Name", -1, PathOf("absent.ini")), -1);
}

TEST_F(PrivateProfileTest, SectionListings)
{
    const PrivateProfile ini(Put("list.ini", Variant(0)));
    // The second [general] adds no name, since it differs from the first only in case, and the
    // blanks inside "[ Spaced Section ]" are dropped.
    EXPECT_EQ(ini.GetSectionNames(), QStringList({"General", "Spaced Section", "Numbers", "Last"}));
    const QStringList keys = ini.GetSectionKeys("general");
    // Both Dup and dup are listed, although a lookup finds just the first. The comment line, the
    // line without "=" and the keys of the second [general] are left out.
    EXPECT_EQ(keys, QStringList({"Name", "Quoted", "Single", "Mismatch", "LoneQuote", "Empty", "Dup", "dup", "Indented",
                                 "Inline", "Path", "Equals"}));
    const QList<ProfileEntry> entries = ini.GetSection("GENERAL");
    // Must stop the test on a mismatch, because the lines below index into the list. Entry 7 is
    // the second duplicate, "dup", counted from Name at 0.
    ASSERT_EQ(entries.size(), keys.size());
    EXPECT_EQ(entries[1].value, "\"  spaced  \"") << "a section read keeps the quotes";
    EXPECT_EQ(entries[7].value, "second");
    EXPECT_TRUE(ini.GetSectionKeys("absent").isEmpty());
    EXPECT_TRUE(PrivateProfile(PathOf("absent.ini")).GetSectionNames().isEmpty());
}

TEST_F(PrivateProfileTest, WritesEditTheFileInPlace)
{
    using Op = std::function<bool(const QString &path)>;
    // The helpers build a call that runs later, since the table is filled before the files exist
    // and the path comes in only from the loop. Capturing the char pointers by value is enough:
    // they point to string literals, which live as long as the program.
    auto set = [](const char *s, const char *k, const char *v) {
        return Op([=](const QString &p) { return WritePrivateProfileString(s, QString(k), QString(v), p); });
    };
    // An absent value deletes the key, which differs from an empty value: that one leaves "z=" in
    // the file.
    auto delKey = [](const char *s, const char *k) {
        return Op([=](const QString &p) { return WritePrivateProfileString(s, QString(k), std::nullopt, p); });
    };
    // An absent key deletes the section as a whole.
    auto delSection = [](const char *s) {
        return Op([=](const QString &p) { return WritePrivateProfileString(s, std::nullopt, std::nullopt, p); });
    };
    // The comment between the keys and the blank line before [B] are there to show where an
    // insertion lands: a new key in A goes right after "y=2", ahead of the blank line, and not at
    // the very end of the section.
    const char *base = "; top\n[A]\nx = 1\n; mid\ny=2\n\n[B]\nz=3\n";
    struct Case {
        const char *name;
        const char *before;
        Op op;
        bool ok;
        const char *after;
    };
    // An update rewrites the line as key=value, so "x = 1" becomes "x=9", but keeps the spelling
    // of the key in the file. It touches the first duplicate only, whereas a deletion removes
    // every duplicate key or section of that name. Added lines take the line break the file
    // already uses, and CR LF in an empty file. An unterminated last line stays so when updated,
    // but gets a break when something is added after it.
    const Case cases[] = {
        {"update in place", base, set("A", "x", "9"), true, "; top\n[A]\nx=9\n; mid\ny=2\n\n[B]\nz=3\n"},
        {"update keeps the file's name", base, set("a", " X ", "9"), true, "; top\n[A]\nx=9\n; mid\ny=2\n\n[B]\nz=3\n"},
        {"new key after the last key", base, set("A", "w", "5"), true,
         "; top\n[A]\nx = 1\n; mid\ny=2\nw=5\n\n[B]\nz=3\n"},
        {"new key in the last section", base, set("b", "q", "r"), true,
         "; top\n[A]\nx = 1\n; mid\ny=2\n\n[B]\nz=3\nq=r\n"},
        {"new key in an empty section", "[A]\n[B]\n", set("A", "k", "1"), true, "[A]\nk=1\n[B]\n"},
        {"new section at the end", base, set("C", "k", "v"), true,
         "; top\n[A]\nx = 1\n; mid\ny=2\n\n[B]\nz=3\n[C]\nk=v\n"},
        {"new section after an unterminated line", "[A]\nx=1", set("B", "k", "v"), true, "[A]\nx=1\n[B]\nk=v\n"},
        {"new section in an empty file", "", set("S", "k", "v"), true, "[S]\r\nk=v\r\n"},
        {"unterminated last line updated", "[A]\nx=1", set("A", "x", "2"), true, "[A]\nx=2"},
        {"new key after an unterminated last key", "[A]\nx=1", set("A", "y", "2"), true, "[A]\nx=1\ny=2\n"},
        {"CR LF kept for new lines", "[A]\r\nx=1\r\n", set("A", "y", "2"), true, "[A]\r\nx=1\r\ny=2\r\n"},
        {"each line keeps its own ending", "[A]\r\nx=1\n[B]\r\n", set("A", "x", "3"), true, "[A]\r\nx=3\n[B]\r\n"},
        {"first duplicate is updated", "[A]\nd=1\nd=2\n", set("A", "D", "3"), true, "[A]\nd=3\nd=2\n"},
        {"first duplicate section is updated", "[A]\nx=1\n[a]\nx=2\n", set("A", "x", "3"), true,
         "[A]\nx=3\n[a]\nx=2\n"},
        {"value written as given", base, set("B", "z", " \"q\" "), true,
         "; top\n[A]\nx = 1\n; mid\ny=2\n\n[B]\nz= \"q\" \n"},
        {"empty value kept as a key", base, set("B", "z", ""), true, "; top\n[A]\nx = 1\n; mid\ny=2\n\n[B]\nz=\n"},
        {"delete key", base, delKey("A", "Y"), true, "; top\n[A]\nx = 1\n; mid\n\n[B]\nz=3\n"},
        {"delete every duplicate of the key", "[A]\nd=1\nk=0\nd=2\n", delKey("A", "d"), true, "[A]\nk=0\n"},
        {"delete missing key", base, delKey("A", "nope"), true, base},
        {"delete key of missing section", base, delKey("Q", "x"), true, base},
        {"delete section with its lines", "[A]\nx=1\n; about A\n[B]\ny=2\n[a]\nz=3\n", delSection("a"), true,
         "[B]\ny=2\n"},
        {"delete last section", base, delSection("B"), true, "; top\n[A]\nx = 1\n; mid\ny=2\n\n"},
        {"delete missing section", base, delSection("Q"), true, base},
        {"line break in value refused", base, set("A", "x", "1\n[B]\nz=0"), false, base},
        {"carriage return in value refused", base, set("A", "x", "1\r"), false, base},
        {"'=' in key refused", base, set("A", "a=b", "1"), false, base},
        {"comment key refused", base, set("A", ";c", "1"), false, base},
        {"section-like key refused", base, set("A", "[C]", "1"), false, base},
        {"']' in section refused", base, set("A]x", "k", "1"), false, base},
        {"line break in section refused", base, set("A\n[B", "k", "1"), false, base},
    };
    // Numbers the files so that each case starts from its own bytes under its own path, with
    // nothing carried over from the case before.
    int n = 0;
    for (const Case &c : cases) {
        const QString path = Put(QStringLiteral("w%1.ini").arg(n++), c.before);
        EXPECT_EQ(c.op(path), c.ok) << c.name;
        // Compared for refused writes too: their expected text is the starting text, so a call
        // that returns false must also have left the file alone.
        EXPECT_EQ(Contents(path).toStdString(), std::string(c.after)) << c.name;
    }
}

TEST_F(PrivateProfileTest, WritesToMissingFiles)
{
    const QString fresh = PathOf("fresh.ini");
    // Deleting from a file that does not exist counts as success, as the wanted state is already
    // there.
    EXPECT_TRUE(WritePrivateProfileString("S", QString("k"), std::nullopt, fresh));
    EXPECT_TRUE(WritePrivateProfileString("S", std::nullopt, std::nullopt, fresh));
    EXPECT_FALSE(QFile::exists(fresh)) << "a deletion creates no file";

    EXPECT_TRUE(WritePrivateProfileString("TCP_IP", QString("IP1"), QString("127"), fresh));
    EXPECT_TRUE(WritePrivateProfileString("TCP_IP", QString("PORT"), QString("7000"), fresh));
    EXPECT_EQ(Contents(fresh), "[TCP_IP]\r\nIP1=127\r\nPORT=7000\r\n");
    EXPECT_EQ(GetPrivateProfileInt("tcp_ip", "port", 0, fresh), 7000);

    // Missing parent folders are not created, and a path that is itself a folder cannot be
    // written; both are reported as false.
    EXPECT_FALSE(WritePrivateProfileString("S", QString("k"), QString("v"), PathOf("no/such/dir/x.ini")));
    EXPECT_FALSE(WritePrivateProfileString("S", QString("k"), QString("v"), m_dir.path()));
}

TEST_F(PrivateProfileTest, EncodingFollowsTheFile)
{
    struct Case {
        const char *name;
        QByteArray before;
        const char *section;
        const char *key;
        const char *expectedRead; // UTF-8
        const char *newValue;     // UTF-8
        QByteArray after;
    };
    // Bytes that are valid UTF-8 are read as such, and anything else as Windows-1252; a write
    // keeps the encoding found. A character that Windows-1252 lacks becomes "?", so the euro sign,
    // "ä" and "中" are stored as 80 E4 3F. Lines not edited keep their bytes. The literals with
    // \xDF are split because the "e" that follows would otherwise be taken as another hex digit of
    // the escape.
    const Case cases[] = {
        {"UTF-8", "[S]\r\nOrt=K\xC3\xB6ln\r\n", "S", "Ort", "Köln", "€ä中",
         "[S]\r\nOrt=\xE2\x82\xAC\xC3\xA4\xE4\xB8\xAD\r\n"},
        {"UTF-8 with BOM", "\xEF\xBB\xBF[S]\nOrt=K\xC3\xB6ln\n", "s", "ort", "Köln", "ä",
         "\xEF\xBB\xBF[S]\nOrt=\xC3\xA4\n"},
        {"Windows-1252", "[S]\r\nOrt=K\xF6ln\r\nEuro=\x80\r\n", "S", "Euro", "€", "€ä中",
         "[S]\r\nOrt=K\xF6ln\r\nEuro=\x80\xE4?\r\n"},
        {"Windows-1252 names",
         "[Stra\xDF"
         "e]\r\nL\xE4nge=1\r\n",
         "STRAßE", "LÄNGE", "1", "2",
         "[Stra\xDF"
         "e]\r\nL\xE4nge=2\r\n"},
        {"Windows-1252 new section", "[S]\r\nk=\xE4\r\n", "\xC3\x9C", "\xC3\x96", "", "\xC3\x84",
         "[S]\r\nk=\xE4\r\n[\xDC]\r\n\xD6=\xC4\r\n"},
        {"ASCII counts as UTF-8", "[S]\r\nk=v\r\n", "S", "k", "v", "ö", "[S]\r\nk=\xC3\xB6\r\n"},
        // A UTF-8 sequence cut off at the end of the file makes it Windows-1252 from the first read on.
        {"cut-off UTF-8 at the end", "[S]\r\nk=a\xC3", "S", "k", "a\xC3\x83", "\xC3\xA4", "[S]\r\nk=\xE4"},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString path = Put(QStringLiteral("enc%1.ini").arg(n++), c.before);
        // Has to run before the write, since it expects the old value. In the new-section case
        // nothing is there yet, so the empty default comes back.
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "", 255, path), QString::fromUtf8(c.expectedRead))
            << c.name;
        EXPECT_TRUE(WritePrivateProfileString(c.section, QString(c.key), QString::fromUtf8(c.newValue), path))
            << c.name;
        // Hex text shows a wrong byte plainly where the characters themselves might look alike or
        // not print.
        EXPECT_EQ(Contents(path).toHex(' ').toStdString(), c.after.toHex(' ').toStdString()) << c.name;
    }
    // Case folding of names is not limited to ASCII.
    const QString path = Put("fold.ini", "[\xC3\x84RGER]\nK\xC3\x96R=1\n");
    EXPECT_EQ(GetPrivateProfileString(QString::fromUtf8("ärger"), QString::fromUtf8("kör"), "", 255, path), "1");
}

TEST_F(PrivateProfileTest, CacheNoticesChangesOnDisk)
{
    const QString path = Put("cache.ini", "[S]\nk=1\n");
    // One object is used for the whole test, so each later read has to notice by itself that the
    // file has changed since the last one.
    const PrivateProfile ini(path);
    EXPECT_EQ(ini.GetString("S", "k"), "1");

    // Rewritten in place with the same size at once: the same size and, often, the same time stamp.
    Put("cache.ini", "[S]\nk=2\n");
    EXPECT_EQ(ini.GetString("S", "k"), "2");

    // Replaced by another file.
    const QString other = Put("other.ini", "[S]\nk=3\n");
    // QFile::rename does not overwrite an existing file, so the old one has to go first.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(other, path));
    EXPECT_EQ(ini.GetString("S", "k"), "3");

    // A write through the profile is seen by the next read, and the next write builds on it.
    EXPECT_TRUE(ini.WriteString("S", "j", "4"));
    Put("cache.ini", "[S]\nk=5\n");
    // The key j written above must not return: the file was rewritten without it in the meantime,
    // and a write based on remembered contents would bring it back.
    EXPECT_TRUE(ini.WriteString("S", "m", "6"));
    EXPECT_EQ(Contents(path), "[S]\nk=5\nm=6\n");

    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(ini.GetString("S", "k", "gone"), "gone");

    // A relative path names the same file as its absolute form.
    Put("cache.ini", "[S]\nk=7\n");
    // The current folder belongs to the whole process, so it is kept here and set back after the
    // check; otherwise later tests would run inside a folder that is about to be deleted.
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    EXPECT_EQ(GetPrivateProfileString("S", "k", "", 255, "cache.ini"), "7");
    QDir::setCurrent(saved);
}

// The writes of one save: the file on disk is untouched until the batch ends, reads see the writes at once, and
// the one replacement holds the bytes the same writes one by one leave.
TEST_F(PrivateProfileTest, ABatchWritesTheFileOnceWithTheBytesOfSingleWrites)
{
    const QByteArray start = Variant(1);
    const QString single = Put("single.ini", start);
    const QString batched = Put("batched.ini", start);
    using platform::PrivateProfile;
    // The same edits run on both files. The third one relies on the second: "new section" must
    // find the "New Section" just added, which within a batch exists only in memory, or the file
    // would end up with two sections.
    const auto edits = [](const PrivateProfile &p) {
        EXPECT_TRUE(p.WriteString("General", "Name", "Beta"));
        EXPECT_TRUE(p.WriteString("New Section", "k1", "v1"));
        EXPECT_TRUE(p.WriteString("new section", "k2", "v2"));
        EXPECT_TRUE(p.WriteString("Numbers", "z", "26"));
        EXPECT_TRUE(p.DeleteKey("General", "dup"));
        EXPECT_TRUE(p.DeleteSection("Last"));
        EXPECT_FALSE(p.WriteString("General", "bad=key", "x")); // refused, changes nothing
    };
    // Runs before the counter is read, so these single writes do not count towards the expected
    // difference of 2.
    edits(PrivateProfile(single));
    const int replacements = PrivateProfile::ReplacementsForTest();
    {
        platform::ProfileWriteBatch batch(batched);
        edits(PrivateProfile(batched));
        // The disk still holds the starting bytes, while the reads below, through newly made
        // objects, already see the pending edits. The pending state therefore belongs to the
        // file's path and not to one PrivateProfile.
        EXPECT_EQ(Contents(batched), start);
        EXPECT_EQ(PrivateProfile(batched).GetString("General", "Name"), QStringLiteral("Beta"));
        EXPECT_EQ(PrivateProfile(batched).GetString("new section", "K2"), QStringLiteral("v2"));
        EXPECT_EQ(PrivateProfile(batched).GetString("Last", "final", "gone"), QStringLiteral("gone"));
        {
            platform::ProfileWriteBatch inner(batched); // a nested batch of the same file leaves the write to the outer
            EXPECT_TRUE(PrivateProfile(batched).WriteString("Numbers", "y", "25"));
            // Reports success although nothing has reached the disk, because the outer batch still
            // holds the write.
            EXPECT_TRUE(inner.Commit());
            EXPECT_EQ(Contents(batched), start);
        }
        // Repeats the nested batch's edit on the other file so that the two can be compared at the
        // end. It goes to disk at once, since the open batch covers only the other path.
        EXPECT_TRUE(PrivateProfile(single).WriteString("Numbers", "y", "25"));
        EXPECT_TRUE(batch.Commit()); // the refused write said so itself and changed nothing
    }
    EXPECT_EQ(PrivateProfile::ReplacementsForTest() - replacements, 2); // the batch's one and the single write
    EXPECT_EQ(Contents(batched), Contents(single));
    // Guards against the two files being equal merely because no edit took effect in either.
    EXPECT_NE(Contents(batched), start);
    // A write that leaves the bytes as they are succeeds without replacing the file.
    const int before = PrivateProfile::ReplacementsForTest();
    EXPECT_TRUE(PrivateProfile(batched).WriteString("Numbers", "y", "25"));
    EXPECT_TRUE(PrivateProfile(batched).DeleteKey("Numbers", "no such key"));
    EXPECT_EQ(PrivateProfile::ReplacementsForTest(), before);
    // The batch is over: the next write goes to the file at once.
    EXPECT_TRUE(PrivateProfile(batched).WriteString("After", "k", "v"));
    EXPECT_TRUE(Contents(batched).endsWith("[After]\r\nk=v\r\n"));
    EXPECT_EQ(PrivateProfile::ReplacementsForTest(), before + 1);
    // With the cache emptied, the value has to come from the file itself and not from what the
    // earlier writes left in memory.
    platform::PrivateProfile::ClearCache();
    EXPECT_EQ(platform::PrivateProfile(batched).GetString("Numbers", "y"), QStringLiteral("25"));
}

TEST_F(PrivateProfileTest, ABatchOfAFileThatCannotBeReadOrWrittenFailsAndLosesNothing)
{
    // A batch that writes nothing creates no file.
    const QString none = PathOf("none.ini");
    {
        platform::ProfileWriteBatch batch(none);
        EXPECT_EQ(platform::PrivateProfile(none).GetString("S", "k", "d"), QStringLiteral("d"));
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_FALSE(QFile::exists(none));
    // A new file is made by its batch.
    const QString fresh = PathOf("fresh.ini");
    {
        platform::ProfileWriteBatch batch(fresh);
        EXPECT_TRUE(platform::PrivateProfile(fresh).WriteString("S", "k", "v"));
        EXPECT_FALSE(QFile::exists(fresh));
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_EQ(Contents(fresh), QByteArray("[S]\r\nk=v\r\n"));
    // A folder is no file to replace: every write and the batch fail.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.ini"));
    const QString folder = PathOf("folder.ini");
    platform::ProfileWriteBatch batch(folder);
    // Fails at once, before the commit, whereas the write under a missing folder further down is
    // accepted in memory and fails only when Commit tries to create the file.
    EXPECT_FALSE(platform::PrivateProfile(folder).WriteString("S", "k", "v"));
    EXPECT_FALSE(batch.Commit());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // A folder that cannot hold the new file: the commit fails and the program's other files are untouched.
    const QString lost = PathOf("no-such-folder/x.ini");
    platform::ProfileWriteBatch missing(lost);
    EXPECT_TRUE(platform::PrivateProfile(lost).WriteString("S", "k", "v"));
    EXPECT_FALSE(missing.Commit());
    EXPECT_FALSE(QFile::exists(lost));
}

// A settings file whose rewrite fails part-way (the disk full) stays byte for byte, and reads as it was; the user
// is told once for that file, not at every value, and again once it could be written in between.
TEST_F(PrivateProfileTest, AWriteThatFailsPartWayLeavesTheFileAndIsReportedOnce)
{
    // These are 49 bytes, which the limits below are measured from.
    const QByteArray earlier("[TCP_IP]\r\nIP1=192\r\nPORT=7000\r\n; the user's note\r\n");
    const QString path = Put("VXTavorlin.ini", earlier);
    const QString abs = QFileInfo(path).absoluteFilePath();
    const QString longValue(400, QLatin1Char('x'));
    auto &messages = testing_support::Messages();
    messages.Clear();
    const platform::PrivateProfile ini(path);
    {
        // Allows 49 + 20 = 69 bytes, while the file with a 400-character IP1 would need 49 - 3 +
        // 400 = 446, so the write starts and breaks off part-way. The inner braces end the limit
        // before the checks and before the write that has to succeed again.
        testing_support::FileSizeLimit limit(rlim_t(earlier.size() + 20));
        EXPECT_FALSE(ini.WriteString("TCP_IP", "IP1", longValue));
        EXPECT_FALSE(ini.WriteString("TCP_IP", "PORT", longValue));
        {
            platform::ProfileWriteBatch batch(path);
            EXPECT_TRUE(ini.WriteString("Other", "Key", longValue)); // in memory until the commit
            EXPECT_FALSE(batch.Commit());
        }
    }
    EXPECT_EQ(Contents(path), earlier);
    // The failed values must not linger in memory either: after a failure, reads go by what the
    // file holds.
    EXPECT_EQ(ini.GetString("TCP_IP", "IP1"), QStringLiteral("192"));
    EXPECT_EQ(ini.GetString("Other", "Key", "none"), QStringLiteral("none"));
    // Two single writes and one commit failed, yet there is one message, and it names the file by
    // its absolute path.
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("The file %1 could not be written.").arg(abs)});
    // Hidden entries are listed too, so a half-written helper file left beside the target would
    // show up.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("VXTavorlin.ini")});
    // Written again, a later failure is told again.
    EXPECT_TRUE(ini.WriteString("TCP_IP", "IP1", "10"));
    {
        // The successful write in between is what allows a second message; the failure here brings
        // the count to 2.
        testing_support::FileSizeLimit limit(rlim_t(earlier.size() + 20));
        EXPECT_FALSE(ini.WriteString("TCP_IP", "IP1", longValue));
    }
    EXPECT_EQ(messages.Count(), 2);
    EXPECT_EQ(ini.GetString("TCP_IP", "IP1"), QStringLiteral("10"));
    // A refused name is no failed save: nothing to tell.
    EXPECT_FALSE(ini.WriteString("TCP_IP", "bad=key", "1"));
    EXPECT_EQ(messages.Count(), 2);
    // Leaves the shared message store empty for the tests that run after this one.
    messages.Clear();
}
