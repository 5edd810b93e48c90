// A program source saved and loaded again is the same source, and saving it again gives the same bytes.

#include "ProgramEditorFiles.h"
#include "model/StvSrcObj.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {

// Texts of everything the format carries: LF and CR LF line breaks, tabs, blanks, Windows-1252 letters, empty
// lines and empty texts; no brackets or "=", so that no line is a terminator or a key, and no lone CR.
class RandomSource
{
public:
    // The seed fixes the whole sequence of draws, so a failing source can be made again from the
    // seed in the trace, given the same build.
    explicit RandomSource(unsigned seed)
        : m_random(seed)
    {
    }

    // Joins 0 to 4 lines of 0 to 29 letters each; no lines at all gives the empty text.
    QString Text()
    {
        static const QString kLetters = QStringLiteral("abcXYZ09 _;(){}*/\t\u00e9\u00fc\u00df\u20ac\u00ff\u0160\u2122");
        const int lines = Below(5);
        QString text;
        for (int line = 0; line < lines; ++line) {
            const int length = Below(30);
            for (int i = 0; i < length; ++i) {
                text += kLetters.at(Below(static_cast<int>(kLetters.size())));
            }
            if (line < lines - 1 || Below(3) == 0) {
                text += Below(2) == 0 ? QStringLiteral("\n") : QStringLiteral("\r\n");
            }
        }
        return text;
    }

    // The index between "f" and "_" keeps names within one source distinct whatever letters
    // follow: "f1_" and "f2_" can never begin the same name.
    QString Name(int i)
    {
        static const QString kNameLetters = QStringLiteral("abcdefXYZ_019");
        QString name = QStringLiteral("f%1_").arg(i);
        const int length = Below(8);
        for (int n = 0; n < length; ++n) {
            name += kNameLetters.at(Below(static_cast<int>(kNameLetters.size())));
        }
        return name;
    }

    // Gives 0 to n - 1, so n must be at least 1. Each call advances the generator, so adding or
    // reordering draws changes every later text.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

private:
    std::mt19937 m_random;
};

void ExpectSame(const StvSrcObj &a, const StvSrcObj &b)
{
    QString ta;
    QString tb;
    a.GetVarCode(ta);
    b.GetVarCode(tb);
    EXPECT_EQ(Show(ta), Show(tb));
    // Stops here on unequal counts, before b is indexed by a's count; the assertion leaves only
    // this function, not the calling test.
    ASSERT_EQ(a.GetFunctionCount(), b.GetFunctionCount());
    for (int i = 0; i < a.GetFunctionCount(); ++i) {
        QString na;
        QString nb;
        QString pa;
        QString pb;
        a.GetFuncName(i, na);
        b.GetFuncName(i, nb);
        EXPECT_EQ(Show(na), Show(nb));
        a.GetFunctionByIndex(i, pa, ta);
        b.GetFunctionByIndex(i, pb, tb);
        EXPECT_EQ(Show(pa), Show(pb)) << Show(na);
        EXPECT_EQ(Show(ta), Show(tb)) << Show(na);
    }
    for (int e = 0; e < StvSrcObj::EventCount; ++e) {
        a.GetEventCodeByIndex(e, ta);
        b.GetEventCodeByIndex(e, tb);
        EXPECT_EQ(Show(ta), Show(tb)) << "event " << e;
    }
}

TEST(RoundTrip, RandomSourcesComeBackExactly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        RandomSource random(seed);
        StvSrcObj saved;
        saved.Init();
        saved.UpdateVarCode(random.Text());
        const int functions = random.Below(6);
        for (int i = 0; i < functions; ++i) {
            ASSERT_EQ(saved.AddFunction(random.Name(i), random.Text(), random.Text()), 0);
        }
        for (int e = 0; e < StvSrcObj::EventCount; ++e) {
            // About half the events keep what Init gave them, so untouched and replaced code are
            // saved together.
            if (random.Below(2) == 0) {
                saved.UpdateEventCodeByIndex(e, random.Text());
            }
        }
        const QString first = dir.filePath(QStringLiteral("first.psf"));
        const QString second = dir.filePath(QStringLiteral("second.psf"));
        ASSERT_EQ(saved.SaveFile(first), 0);
        StvSrcObj loaded;
        ASSERT_EQ(loaded.LoadFile(first), 0);
        ExpectSame(saved, loaded);
        ASSERT_EQ(loaded.SaveFile(second), 0);
        // Equal bytes also catch differences in the file that the getters compared above do not
        // show.
        EXPECT_EQ(ReadBytes(second), ReadBytes(first));
    }
}

// Random sources hit empty texts only by chance; here the variable code, both texts of a function
// and every event are empty at once.
TEST(RoundTrip, EmptyTextsStayEmpty)
{
    QTemporaryDir dir;
    StvSrcObj saved;
    saved.Init();
    saved.UpdateVarCode(QString());
    saved.AddFunction(QStringLiteral("e"), QString(), QString());
    for (int e = 0; e < StvSrcObj::EventCount; ++e) {
        saved.UpdateEventCodeByIndex(e, QString());
    }
    const QString path = dir.filePath(QStringLiteral("e.psf"));
    ASSERT_EQ(saved.SaveFile(path), 0);
    StvSrcObj loaded;
    ASSERT_EQ(loaded.LoadFile(path), 0);
    ExpectSame(saved, loaded);
}

} // namespace
