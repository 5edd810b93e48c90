// The fields of signal and comment lines as the reader takes them, over lines that leave out a delimiter, pad
// the fields with blanks, repeat a keyword inside a comment or hold texts that are not ASCII: every field, and
// whether a text is empty or was never set, is compared with what the reader has always given for that line.
#include "database/import/DbcImporter.h"
#include "database/import/DbcText.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstring>
#include <string>

using namespace dbctext;

namespace {

QString Text(const QString &s)
{
    return s.isNull() ? QStringLiteral("<null>") : QLatin1Char('<') + s + QLatin1Char('>');
}

QString Fields(const VectorSignalNode *s)
{
    return QString::asprintf("%d %d %d %d %d ", s->iStartBit, s->iLength, s->iBitInByte, s->iByteIndex, s->bSigned) +
           Text(s->szByteOrder) +
           QString::asprintf(" %.17g %.17g %.17g %.17g ", s->dFactor, s->dOffset, s->dMinimum, s->dMaximum) +
           Text(s->szUnit) + QLatin1Char(' ') + Text(s->szSignalName) + QLatin1Char(' ') + Text(s->szAcronym);
}

struct SignalCase {
    const char *line;
    const char *fields;
};

class DbcFieldWalk : public ::testing::TestWithParam<SignalCase> {};

TEST_P(DbcFieldWalk, SignalLineFields)
{
    CDbcImporter dbc;
    const QByteArray text = QByteArray("BO_ 100 Door: 8 BCM\n") + GetParam().line + "\n";
    ASSERT_EQ(dbc.ParseBytes(text, QStringLiteral("walk.dbc")), 1);
    ASSERT_NE(dbc.pFrameHead, nullptr);
    const VectorSignalNode *s = dbc.pFrameHead->pSignals;
    // A start bit or length whose text is no whole number leaves the signal out (never its first digits).
    if (std::strcmp(GetParam().fields, "<left out>") == 0) {
        EXPECT_EQ(s, nullptr) << GetParam().line;
        ASSERT_EQ(dbc.LineProblems().size(), 1u) << GetParam().line;
        EXPECT_EQ(dbc.LineProblems()[0].strError, QStringLiteral("Signal not imported: its start bit is not 0 to 511"));
        return;
    }
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Fields(s), QString::fromUtf8(GetParam().fields)) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DbcFieldWalk,
    ::testing::Values(
        SignalCase{" SG_ A : 3|4@1- (0.5,-2) [-8|7.5] \"km/h\" X",
                   "3 4 3 0 1 <INTEL> 0.5 -2 -8 7.5 <km/h> <A> <A>"},
        SignalCase{" SG_ Speed : 12 | 16 @0+ ( 0.01 , 1 ) [ 0 | 655.35 ] \" V \" X",
                   "12 16 4 1 0 <MOTOROLA> 0.01 1 0 655.35000000000002 <V> <Speed> <Speed>"},
        // Without its own '|' the start bit's text runs to the '|' of the limits: no number.
        SignalCase{" SG_ A : 4@1+ (1,0) [0|1] \"\" X", "<left out>"},
        SignalCase{" SG_ A : 3|4 (1,0) [0|1] \"u\" X", "3 -1 -1 -1 0 <null> -1 -1 -1 -1 <null> <A> <A>"},
        SignalCase{" SG_ A : 3|4@1+ (2) [0|9] \"u\" X", "3 4 3 0 0 <INTEL> -1 -1 0 9 <u> <A> <A>"},
        SignalCase{" SG_ A : 3|4@1+ (2,5 [0|9] \"u\" X", "3 4 3 0 0 <INTEL> 2 -1 0 9 <u> <A> <A>"},
        SignalCase{" SG_ A : 3|4@1+ (2,5) [1|9 \"u\" X", "3 4 3 0 0 <INTEL> 2 5 1 -1 <u> <A> <A>"},
        SignalCase{" SG_ A : 3|4@1+ (2,5) [1] \"u\" X", "3 4 3 0 0 <INTEL> 2 5 -1 -1 <u> <A> <A>"},
        SignalCase{" SG_ A : 3|4@1+ (2,5) [1|9] \"u X", "3 4 3 0 0 <INTEL> 2 5 1 9 <null> <A> <A>"},
        SignalCase{" SG_ A : 3|4@1", "3 4 3 0 0 <INTEL> -1 -1 -1 -1 <null> <A> <A>"},
        SignalCase{" SG_ A : 3|4@", "3 4 -1 -1 0 <null> -1 -1 -1 -1 <null> <A> <A>"},
        SignalCase{" SG_ A : 3|4@2- (1e3,+4) [-1E2|+inf] \"x\" X", "3 4 -1 -1 1 <null> 1000 4 -100 inf <x> <A> <A>"},
        SignalCase{" SG_ A : x|y@1+ (a,b) [c|d] \"x\" X", "<left out>"},
        SignalCase{" SG_ A : 9|2@1+ (1,0) [0|3] \"a|b\" X", "9 2 1 1 0 <INTEL> 1 0 0 3 <a|b> <A> <A>"},
        SignalCase{" SG_ A : 9|2@1+ (1,0) [0|3] \"\xC2\xB0""C\" X",
                   "9 2 1 1 0 <INTEL> 1 0 0 3 <\xC2\xB0""C> <A> <A>"},
        SignalCase{" SG_ A : 9|2@1+ (1,0) [0|3 ] \"u\" X", "9 2 1 1 0 <INTEL> 1 0 0 3 <u> <A> <A>"},
        SignalCase{" SG_ A", "-1 -1 -1 -1 0 <null> -1 -1 -1 -1 <null> <A> <A>"},
        // The sign as the line's last character.
        SignalCase{" SG_ A : 3|4@0-", "3 4 3 0 1 <MOTOROLA> -1 -1 -1 -1 <null> <A> <A>"},
        // A ';' ends the statement: the ']' after it is no part of this line.
        SignalCase{" SG_ A : 3|4@1+ (2,5) [1|9;] \"u\" X", "3 4 3 0 0 <INTEL> 2 5 1 -1 <null> <A> <A>"},
        // A name that holds 'M' and 'm' without an indicator is a plain signal.
        SignalCase{" SG_ Mode_m : 0|2@1+ (1,0) [0|3] \"\" X", "0 2 0 0 0 <INTEL> 1 0 0 3 <> <Mode_m> <Mode_m>"}));

// Comments: the keyword the statement begins with taken out (the same words inside the text stay), double quotes
// and semicolons left out, leading white space dropped; the empty comment and one that is not ASCII decoded as
// before.
struct CommentCase {
    const char *lines;
    const char *frameComment;
    const char *signalComment;
};

class DbcCommentWalk : public ::testing::TestWithParam<CommentCase> {};

TEST_P(DbcCommentWalk, CommentTexts)
{
    CDbcImporter dbc;
    const QByteArray text =
        QByteArray("BO_ 100 Door: 8 BCM\n SG_ A : 0|8@1+ (1,0) [0|255] \"\" X\n") + GetParam().lines;
    ASSERT_EQ(dbc.ParseBytes(text, QStringLiteral("walk.dbc")), 1);
    ASSERT_NE(dbc.pFrameHead, nullptr);
    ASSERT_NE(dbc.pFrameHead->pSignals, nullptr);
    EXPECT_EQ(Text(dbc.pFrameHead->szComment), QString::fromUtf8(GetParam().frameComment)) << GetParam().lines;
    EXPECT_EQ(Text(dbc.pFrameHead->pSignals->szComment), QString::fromUtf8(GetParam().signalComment))
        << GetParam().lines;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DbcCommentWalk,
    ::testing::Values(
        CommentCase{"CM_ BO_ 100 \"Door frame\";\nCM_ SG_ 100 A \"Lock state\";\n", "<Door frame>", "<Lock state>"},
        CommentCase{"CM_ BO_ 100 \"  \\\"in\\\" ; out  \";\nCM_ SG_ 100 A \" ;\\\" x;y \";\n", "<\\in\\  out  >",
                    "<\\ xy >"},
        CommentCase{"CM_ BO_ 100 \"see CM_ BO_ 200\";\nCM_ SG_ 100 A \"was CM_ SG_ 100 B\";\n", "<see CM_ BO_ 200>",
                    "<was CM_ SG_ 100 B>"},
        CommentCase{"CM_ SG_ 100 A \"\";\nCM_ BO_ 100 \"\";\n", "<>", "<>"},
        CommentCase{"CM_ SG_ 100 A \";\";\nCM_ BO_ 100 \" \";\n", "<>", "<>"},
        CommentCase{"CM_ BO_ 100 \"T\xC3\xBCr\";\nCM_ SG_ 100 A \"\xC3\xA9tat ;\";\n", "<T\xC3\xBCr>",
                    "<\xC3\xA9tat >"},
        CommentCase{"CM_ BO_ 100 \"x\";\nCM_ BO_ 100 \"CM_ BO_\";\nCM_ SG_ 100 A \"CM_ SG_\";\n", "<CM_ BO_>",
                    "<CM_ SG_>"},
        CommentCase{"CM_ SG_ 100 B \"no such signal\";\nCM_ BO_ 7 \"no such frame\";\n", "<null>", "<null>"}));

// A Windows-1252 source (not valid UTF-8): the comment, the unit and an empty unit decode as they always did.
TEST(DbcFieldWalkText, Windows1252SourceKeepsItsTexts)
{
    CDbcImporter dbc;
    const QByteArray text = "BO_ 100 T\xFCr: 8 BCM\n"
                            " SG_ A : 0|8@1+ (1,0) [0|255] \"\xB0""C\" X\n"
                            " SG_ B : 8|8@1+ (1,0) [0|255] \"\" X\n"
                            "CM_ SG_ 100 A \"Schl\xF6sser\";\n";
    ASSERT_EQ(dbc.ParseBytes(text, QStringLiteral("walk.dbc")), 1);
    EXPECT_FALSE(dbc.SourceIsUtf8());
    ASSERT_NE(dbc.pFrameHead, nullptr);
    const VectorSignalNode *a = dbc.pFrameHead->pSignals;
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->pNext, nullptr);
    EXPECT_EQ(Text(a->szUnit), QStringLiteral("<\u00B0C>"));
    EXPECT_EQ(Text(a->szComment), QStringLiteral("<Schl\u00F6sser>"));
    EXPECT_EQ(Text(a->pNext->szUnit), QStringLiteral("<>"));
    EXPECT_EQ(Text(dbc.pFrameHead->szFrameName), QStringLiteral("<T\u00FCr>"));
}

// The field reader of the signal lines reads as the full reader over the trimmed text, in every branch: plain
// decimals, exponents, signs, the C conversion's own texts, out-of-range values and texts padded past the length
// the C conversion's copy takes.
TEST(DbcFieldWalkText, FieldReaderReadsAsTheTrimmedFullReader)
{
    const std::string pad(70, ' ');
    const std::string cases[] = {"1.5",      "  1.5  ",   "+2",         "-0.25 ", "1e3 ",        " inf" + pad,
                                 "inf" + pad, "inf  ",    "+",          " + ",    "-",           "abc",
                                 "",          "   ",      "0x1p3  ",    "1.5e",   "1e400 ",      "-1e400",
                                 "1e-400",    "+-1",      "nan   ",     "+nan",   "12345678901234567890.5 ",
                                 "9007199254740993", "0.1" + pad, "\t7\t", "-+1", ".5", "5.", "."};
    for (const std::string &c : cases) {
        const QByteArrayView text(c.data(), qsizetype(c.size()));
        double expected = -7.0, got = -7.0;
        const bool expectedRead = ReadDouble(Trim(text), &expected);
        const bool gotRead = ReadDoubleField(text, &got);
        EXPECT_EQ(gotRead, expectedRead) << '"' << c << '"';
        uint64_t a, b;
        std::memcpy(&a, &expected, 8);
        std::memcpy(&b, &got, 8);
        EXPECT_EQ(a, b) << '"' << c << '"';
    }
}

// The file is read whole, a file larger than any buffer step included; an empty file is no DBC file.
TEST(DbcFieldWalkText, TheFileIsReadWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray text = "BO_ 100 Door: 8 BCM\n";
    for (int i = 0; i < 4000; ++i)
        text += " SG_ S" + QByteArray::number(i) + " : 0|1@1+ (1,0) [0|1] \"\" X\n";
    text += "BO_ 200 Last: 8 BCM\n SG_ End : 0|8@1+ (1,0) [0|255] \"end\" X";
    const QString path = dir.filePath(QStringLiteral("big.dbc"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(text), text.size());
    }
    CDbcImporter dbc;
    ASSERT_EQ(dbc.ParseFile(path, QString()), 1);
    ASSERT_NE(dbc.pFrameTail, nullptr);
    ASSERT_NE(dbc.pFrameTail->pSignals, nullptr);
    EXPECT_EQ(dbc.pFrameTail->pSignals->szUnit.Text(), QStringLiteral("end"));
    int count = 0;
    for (const VectorSignalNode *s = dbc.pFrameHead->pSignals; s; s = s->pNext)
        ++count;
    EXPECT_EQ(count, 4000);
}

} // namespace
