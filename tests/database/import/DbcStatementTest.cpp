// How the DBC reader cuts a file into statements: lines of any length, a ';' that ends a statement wherever it
// stands, lines the file turns off with a leading ';' (named, never read), double quotes that run over several
// lines only in comments and attribute texts (a stray one elsewhere ends at the line's end and is named with its
// line), value tables without pairs, keywords that count only where a statement begins, and frame lines that do
// not read (a named problem, never a frame).
#include "database/import/DbcImporter.h"

#include "TestMain.h"
#include "platform/ResString.h"

#include <cstring>

#include <QStringList>

#include <gtest/gtest.h>

using testing_support::Messages;

namespace {

QStringList FrameNames(const CDbcImporter &dbc)
{
    QStringList out;
    for (const VectorFrameNode *f = dbc.pFrameHead; f; f = f->pNext)
        out.append(f->szFrameName.Text());
    return out;
}

QStringList SignalNames(const VectorSignalNode *s)
{
    QStringList out;
    for (; s; s = s->pNext)
        out.append(s->szAcronym.Text());
    return out;
}

QStringList Values(const VectorSignalNode *s)
{
    QStringList out;
    for (const ValueTextNode *v = s ? s->pValues : nullptr; v; v = v->pNext)
        out.append(QString::number(v->lValue) + "=" + v->strText);
    return out;
}

// "line: error start" of every problem, the error cut to its first word.
QStringList Problems(const CDbcImporter &dbc)
{
    QStringList out;
    for (const ImportLineProblem &p : dbc.LineProblems())
        out.append(QString::number(p.nLine) + ": " + p.strError.section(' ', 0, 0) + " " + p.strText);
    return out;
}

class DbcStatementTest : public ::testing::Test {
protected:
    void SetUp() override { Messages().Clear(); }
    int Parse(const QByteArray &text) { return m_dbc.ParseBytes(text, QStringLiteral("test.dbc")); }
    const VectorSignalNode *Signal(int frame, int signal) const
    {
        const VectorFrameNode *f = m_dbc.pFrameHead;
        for (int i = 0; f && i < frame; ++i)
            f = f->pNext;
        const VectorSignalNode *s = f ? f->pSignals : nullptr;
        for (int i = 0; s && i < signal; ++i)
            s = s->pNext;
        return s;
    }
    CDbcImporter m_dbc;
};

const QByteArray kSignal = " SG_ A : 0|8@1+ (1,0) [0|255] \"\" Y\n";

// A value table of 300 texts on one line of more than 5,000 characters keeps every text whole; so does a signal
// line whose unit stands beyond the 5,000th character.
TEST_F(DbcStatementTest, LinesOfAnyLengthAreReadWhole)
{
    QByteArray values = "VAL_ 100 A";
    QStringList expected;
    for (int i = 0; i < 300; ++i) {
        values += " " + QByteArray::number(i) + " \"text number " + QByteArray::number(i) + "\"";
        expected.append(QString::number(i) + "=text number " + QString::number(i));
    }
    values += " ;\n";
    ASSERT_GT(values.size(), 5000);
    const QByteArray wideSignal = " SG_ B : 8|8@1+ (2,0) [0|255]" + QByteArray(6000, ' ') + "\"km/h\" Y\n";
    ASSERT_EQ(Parse("BO_ 100 F: 8 X\n" + kSignal + wideSignal + values + "BO_ 200 G: 4 X\n"), 1);
    EXPECT_EQ(FrameNames(m_dbc), QStringList({"F", "G"}));
    EXPECT_EQ(Values(Signal(0, 0)), expected);
    ASSERT_NE(Signal(0, 1), nullptr);
    EXPECT_EQ(Signal(0, 1)->szUnit.Text(), "km/h");
    EXPECT_EQ(Signal(0, 2), nullptr);
    // A frame line with 6,000 blanks before its transmitter is one frame, not two lines.
    ASSERT_EQ(Parse("BO_ 100 F: 8" + QByteArray(6000, ' ') + "X\n" + kSignal), 1);
    EXPECT_EQ(FrameNames(m_dbc), QStringList({"F"}));
    EXPECT_EQ(m_dbc.iFrameCount, 1);
    EXPECT_TRUE(m_dbc.LineProblems().empty());
}

// A stray double quote outside a comment or attribute text ends at its line's end: the lines after it are read,
// and the line is named. Inside comments and attribute strings a text still runs over several lines.
TEST_F(DbcStatementTest, StrayDoubleQuoteEndsAtTheLineEndAndIsNamed)
{
    const QByteArray frames = "BO_ 100 F: 8 X\n" + kSignal + "BO_ 200 G: 8 X\n SG_ B : 0|8@1+ (1,0) [0|255] \"\" Y\n";
    const struct Case {
        const char *what;
        QByteArray before, after; // lines before and after the frames
        QStringList frames, problems;
    } cases[] = {
        {"node list", "BU_: A \"B\n", "", {"F", "G"}, {"1: Double BU_: A \"B"}},
        {"node list after a blank line", "\n  BU_: \"A B C\n", "", {"F", "G"}, {"2: Double BU_: \"A B C"}},
        {"value table", "VAL_TABLE_ T 0 \"x ;\n", "", {"F", "G"}, {"1: Double VAL_TABLE_ T 0 \"x ;"}},
        {"a comment's text over two lines", "CM_ \"first\nsecond\";\n", "", {"F", "G"}, {}},
        {"an attribute string over two lines", "BA_DEF_DEF_ \"Text\" \"first\nsecond\";\n", "", {"F", "G"}, {}},
        {"an attribute value over two lines", "BA_ \"Text\" \"first\nsecond\";\n", "", {"F", "G"}, {}},
        // A comment's text runs to the line that closes it, however far: the frame line between is text.
        {"a comment closed further down", "", "CM_ \"open\nBO_ 300 H: 8 X\nend\";\n", {"F", "G"}, {}},
        // No later line closes it: it ends at its line's end like any other stray quote.
        {"a comment no line closes", "", "CM_ \"never closed\nBO_ 300 H: 8 X\n", {"F", "G", "H"},
         {"5: Double CM_ \"never closed"}},
        {"an attribute no line closes", "", "BA_ \"X\" BO_ 100 \"v;\nBO_ 300 H: 8 X\n", {"F", "G", "H"},
         {"5: Double BA_ \"X\" BO_ 100 \"v;"}},
        // Every attribute statement's texts run on, the default's and the relation's too; a word that only
        // begins with a comment's or an attribute's keyword is no such statement, and its text ends at its line.
        {"an attribute default closed further down", "", "BA_DEF_DEF_ \"open\nBO_ 300 H: 8 X\nend\";\n", {"F", "G"},
         {}},
        {"a relation's attribute closed further down", "", "BA_REL_ \"open\nBO_ 300 H: 8 X\nend\";\n", {"F", "G"},
         {}},
        {"a word that begins with the comment keyword", "", "CM_X \"open\nBO_ 300 H: 8 X\nend\";\n", {"F", "G", "H"},
         {"5: Double CM_X \"open", "7: Double end\";"}},
        {"a word that begins with the attribute keyword", "", "BA_X\"open\nBO_ 300 H: 8 X\nend\";\n", {"F", "G", "H"},
         {"5: Double BA_X\"open", "7: Double end\";"}},
        // After a text over lines, the statement's later texts hold their ';' and run on as well.
        {"an attribute's later text over lines", "", "BA_ \"a\nb\" \"c;\nBO_ 300 H: 8 X\nd\";\n", {"F", "G"}, {}},
        // A backslash escapes the character after it: a text that ends in an escaped backslash is closed by the
        // quote after it, and an escaped backslash before an escaped quote leaves the text open.
        {"a comment that ends in an escaped backslash", "", "CM_ BO_ 100 \"C:\\\\\";\nBO_ 300 H: 8 X\n",
         {"F", "G", "H"}, {}},
        {"a comment's escaped backslash and quote", "", "CM_ BO_ 100 \"a\\\\\\\"b\nBO_ 300 H: 8 X\nc\";\n", {"F", "G"},
         {}},
        {"a value text that ends in an escaped backslash", "", "VAL_ 100 A 1 \"x\\\\\" 2 \"y;\nBO_ 300 H: 8 X\n",
         {"F", "G", "H"}, {"5: Double VAL_ 100 A 1 \"x\\\\\" 2 \"y;"}},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(Parse(c.before + frames + c.after), 1) << c.what;
        EXPECT_EQ(FrameNames(m_dbc), c.frames) << c.what;
        EXPECT_EQ(SignalNames(Signal(1, 0)), QStringList({"B"})) << c.what;
        EXPECT_EQ(Problems(m_dbc), c.problems) << c.what;
    }
    // In a signal line: the signal is read, its unit taken as far as it can be, and the next frame still counts.
    ASSERT_EQ(Parse("BO_ 100 F: 8 X\n SG_ A : 0|8@1+ (1,0) [0|255] \"deg Y\n"
                    "BO_ 200 G: 8 X\n SG_ B : 0|8@1+ (1,0) [0|255] \"\" Y\n"),
              1);
    EXPECT_EQ(FrameNames(m_dbc), QStringList({"F", "G"}));
    EXPECT_EQ(SignalNames(Signal(0, 0)), QStringList({"A"}));
    EXPECT_EQ(Problems(m_dbc), QStringList({"2: Double SG_ A : 0|8@1+ (1,0) [0|255] \"deg Y"}));
    // A comment that spans lines keeps its first line, and the statement after its closing quote and ';' on the
    // same line is read.
    ASSERT_EQ(Parse(frames + "CM_ BO_ 100 \"first\nsecond\"; CM_ BO_ 200 \"other\";\n"), 1);
    EXPECT_EQ(m_dbc.pFrameHead->szComment.Text(), "first");
    EXPECT_EQ(m_dbc.pFrameHead->pNext->szComment.Text(), "other");
    EXPECT_TRUE(m_dbc.LineProblems().empty());
}

// A file of many comments that no line closes (an escaped quote inside a text does not close it) is read with
// each line named once, and the frame after them is read.
TEST_F(DbcStatementTest, ManyUnclosedCommentsAreEachNamedOnce)
{
    QByteArray file = "BO_ 100 F: 8 X\n";
    for (int i = 0; i < 2000; ++i)
        file += "CM_ \\\"open " + QByteArray::number(i) + "\n";
    file += "BO_ 200 G: 8 X\n";
    ASSERT_EQ(Parse(file), 1);
    EXPECT_EQ(FrameNames(m_dbc), QStringList({"F", "G"}));
    ASSERT_EQ(m_dbc.LineProblems().size(), 2000u);
    EXPECT_EQ(m_dbc.LineProblems().front().nLine, 2);
    EXPECT_EQ(m_dbc.LineProblems().front().strText, "CM_ \\\"open 0");
    EXPECT_EQ(m_dbc.LineProblems().back().nLine, 2001);
}

// A ';' ends a statement wherever it stands: two value tables on one line each give their own pairs, and a
// value table without pairs gives none. A ';' inside a text is part of it.
TEST_F(DbcStatementTest, SemicolonEndsAStatementAndEmptyValueTablesGiveNoPair)
{
    const QByteArray frame = "BO_ 10 F: 8 X\n SG_ sig : 0|8@1+ (1,0) [0|255] \"\" Y\n"
                             " SG_ other : 8|8@1+ (1,0) [0|255] \"\" Y\n";
    const struct Case {
        const char *lines;
        QStringList sig, other;
        QStringList problems = {};
    } cases[] = {
        {"VAL_ 10 sig ;\n", {}, {}},
        {"VAL_ 10 sig;\n", {}, {}},
        {"VAL_ 10 sig   ;   \n", {}, {}},
        {"VAL_ 10 sig 3 ;\n", {}, {}},
        {"VAL_ 10 sig 1 \"on\" 2 ;\n", {"1=on"}, {}},
        {"VAL_ 10 sig 0 \"\" 1 \"on\" ;\n", {"0=", "1=on"}, {}},
        {"VAL_ 10 sig 0 \"off\" 1 \"on\" ; VAL_ 10 other 2 \"two\" ;\n", {"0=off", "1=on"}, {"2=two"}},
        {"VAL_ 10 sig 0 \"off\";VAL_ 10 other 2 \"two\";VAL_ 10 sig 5 \"five\";\n", {"0=off", "5=five"}, {"2=two"}},
        {"VAL_ 10 sig 0 \"a;b\" ; VAL_ 10 other ;\n", {"0=a b"}, {}},
        {"VAL_ 10 sig ; VAL_ 10 other 1 \"x\" ;\n", {}, {"1=x"}},
        // A text where a value should stand ends the list, said with its line.
        {"VAL_ 10 sig 1 \"one\" \"x\" 2 \"two\" ; VAL_ 10 other\"y\" 3 \"three\";\n", {"1=one"}, {},
         {"4: Value VAL_ 10 sig 1 \"one\" \"x\" 2 \"two\" ;", "4: Value VAL_ 10 other\"y\" 3 \"three\";"}},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(Parse(frame + c.lines), 1) << c.lines;
        EXPECT_EQ(Values(Signal(0, 0)), c.sig) << c.lines;
        EXPECT_EQ(Values(Signal(0, 1)), c.other) << c.lines;
        EXPECT_EQ(Problems(m_dbc), c.problems) << c.lines;
    }
    // The statement after a ';' is read whatever its kind, with the line it stands on.
    ASSERT_EQ(Parse("BO_ 10 F: 8 X\n SG_ sig : 0|8@1+ (1,0) [0|255] \"\" Y\nBA_ \"GenMsgCycleTime\" BO_ 10 20; "
                    "CM_ SG_ 10 sig \"said\"; BU_: \"N\n"),
              1);
    EXPECT_EQ(m_dbc.pFrameHead->uiRepetitionRate, 20u);
    EXPECT_EQ(Signal(0, 0)->szComment.Text(), "said");
    EXPECT_EQ(Problems(m_dbc), QStringList({"3: Double BU_: \"N"}));
}

// A frame line without a decimal identifier, or without a name before its ':', is a named problem and no frame;
// its signal lines belong to no frame. A frame line whose length does not read is still a frame.
TEST_F(DbcStatementTest, AFrameLineThatDoesNotReadIsAProblemNeverAFrame)
{
    const char *broken[] = {
        "BO_ broken line here", "BO_ 100", "BO_ 100 F 8 X", "BO_ 10x F: 8 X", "BO_ 100 : 8 X",
        "BO_ -5 F: 8 X",        "BO_  : 8 X",    "BO_ 300;",
    };
    for (const char *line : broken) {
        Messages().Clear();
        ASSERT_EQ(Parse("VERSION \"\"\n" + QByteArray(line) + "\n" + kSignal + "BO_ 200 G: 8 X\n" + kSignal), 1)
            << line;
        EXPECT_EQ(FrameNames(m_dbc), QStringList({"G"})) << line;
        EXPECT_EQ(SignalNames(Signal(0, 0)), QStringList({"A"})) << line;
        EXPECT_EQ(m_dbc.pInvalidFrameHead, nullptr) << line;
        EXPECT_EQ(m_dbc.iFrameCount, 1) << line;
        // The line as the reader takes it: a run of blanks as one.
        EXPECT_EQ(Problems(m_dbc), QStringList({"2: Frame " + QString::fromLatin1(line).simplified()})) << line;
        // A frame with a name whose identifier is no whole number is named among the frames left out.
        const bool named = std::strcmp(line, "BO_ 10x F: 8 X") == 0 || std::strcmp(line, "BO_ -5 F: 8 X") == 0;
        EXPECT_EQ(Messages().Ids(), named ? QList<unsigned>{64833} : QList<unsigned>{}) << line;
    }
    // A length that does not read leaves the frame out, named.
    Messages().Clear();
    ASSERT_EQ(Parse("BO_ 100 F: x X\n" + kSignal + "BO_ 200 G: 8 X\n" + kSignal), 1);
    EXPECT_EQ(FrameNames(m_dbc), QStringList({"G"}));
    EXPECT_EQ(Messages().Texts(), QStringList{platform::ResString(64833).arg(QStringLiteral(
                                      "100 F (its DLC is not a whole number from 0 to 64)"))});
    // The lines that do read: frames, and nothing named.
    const char *good[] = {"BO_ 100 F : 8 X", "BO_ 100 F:8 X", "BO_ 2048 R: 8 X", "BO_ 100 F:\t8\tX"};
    for (const char *line : good) {
        ASSERT_EQ(Parse(QByteArray(line) + "\n" + kSignal), 1) << line;
        EXPECT_EQ(FrameNames(m_dbc).size() + (m_dbc.pInvalidFrameHead ? 1 : 0), 1) << line;
        EXPECT_TRUE(m_dbc.LineProblems().empty()) << line;
    }
    // A broken frame line between a refused frame and its signal lines: those signals join neither.
    ASSERT_EQ(Parse("BO_ 2048 R: 8 X\n SG_ In : 0|8@1+ (1,0) [0|255] \"\" Y\nBO_ x\n" + kSignal), 1);
    ASSERT_NE(m_dbc.pInvalidFrameHead, nullptr);
    ASSERT_NE(m_dbc.pInvalidFrameHead->pSignals, nullptr);
    EXPECT_EQ(m_dbc.pInvalidFrameHead->pSignals->szSignalName.Text(), "In");
    EXPECT_EQ(m_dbc.pInvalidFrameHead->pSignals->pNext, nullptr);
    EXPECT_EQ(FrameNames(m_dbc), QStringList());
}

// A line that begins with ';' is turned off: it is named and nothing of it is read, the signal lines after a frame
// line turned off belong to no frame, and a value table for the identifier of a frame turned off goes to the frame
// that is read. A ';' alone on its line names nothing; one at the start of a further line of a comment's text is
// text.
TEST_F(DbcStatementTest, ALineTurnedOffWithASemicolonIsNamedAndNotRead)
{
    ASSERT_EQ(Parse("BO_ 146 REAL: 8 X\n"
                    " SG_ A : 0|8@1+ (1,0) [0|255] \"\" Y\n"
                    ";BO_ 146 DISABLED_FRAME: 1 Tester\n"
                    "; SG_ D : 0|8@1+ (1,0) [0|255] \"\" Y\n"
                    "  ;BO_ 147 OFF: 8 T\n"
                    " SG_ Orphan : 8|8@1+ (1,0) [0|255] \"\" Y\n"
                    ";\n"
                    "\t;VAL_ 146 A 1 \"off\" ;\n"
                    "BO_ 148 NEXT: 8 X\n"
                    "; SG_ E : 0|8@1+ (1,0) [0|255] \"\" Y\n"
                    " SG_ B : 8|8@1+ (1,0) [0|255] \"\" Y\n"
                    "VAL_ 146 A 0 \"zero\" ;\n"
                    "CM_ BO_ 146 \"first\n;second\";\n"),
              1);
    EXPECT_EQ(FrameNames(m_dbc), QStringList({"REAL", "NEXT"}));
    EXPECT_EQ(m_dbc.iFrameCount, 2);
    EXPECT_EQ(SignalNames(Signal(0, 0)), QStringList({"A"}));
    EXPECT_EQ(Values(Signal(0, 0)), QStringList({"0=zero"}));
    EXPECT_EQ(SignalNames(Signal(1, 0)), QStringList({"B"}));
    EXPECT_EQ(m_dbc.pFrameHead->szComment.Text(), "first");
    EXPECT_EQ(m_dbc.pInvalidFrameHead, nullptr);
    EXPECT_EQ(Problems(m_dbc),
              QStringList({"3: Line ;BO_ 146 DISABLED_FRAME: 1 Tester", "4: Line ; SG_ D : 0|8@1+ (1,0) [0|255] \"\" Y",
                           "5: Line ;BO_ 147 OFF: 8 T", "8: Line ;VAL_ 146 A 1 \"off\" ;",
                           "10: Line ; SG_ E : 0|8@1+ (1,0) [0|255] \"\" Y",
                           // (the lines turned off are named as they are split, the orphan as it is read)
                           "6: Signal SG_ Orphan : 8|8@1+ (1,0) [0|255] \"\" Y"}));
    // The text the import error log lists under "Line Not Read".
    ASSERT_FALSE(m_dbc.LineProblems().empty());
    EXPECT_EQ(m_dbc.LineProblems().front().strError, "Line turned off by its leading ';': not read");
    // A statement that a ';' ends in the middle of a line is no line turned off: what follows it is read.
    ASSERT_EQ(Parse("BO_ 146 REAL: 8 X\n SG_ A : 0|8@1+ (1,0) [0|255] \"\" Y\n;;\nVAL_ 146 A 2 \"two\" ;;"
                    "BO_ 149 AFTER: 8 X\n"),
              1);
    EXPECT_EQ(FrameNames(m_dbc), QStringList({"REAL", "AFTER"}));
    EXPECT_EQ(Values(Signal(0, 0)), QStringList({"2=two"}));
    EXPECT_EQ(Problems(m_dbc), QStringList({"3: Line ;;"}));
}

// Only the keyword a statement begins with is taken out: a value text, a comment or a signal name that holds
// "VAL_", "CM_ BO_" or "CM_ SG_" keeps it.
TEST_F(DbcStatementTest, KeywordsCountOnlyWhereTheStatementBegins)
{
    ASSERT_EQ(Parse("BO_ 100 F: 8 X\n"
                    " SG_ WIPER_INTERVAL_SET : 0|8@1+ (1,0) [0|255] \"\" Y\n"
                    " SG_ Mode : 8|8@1+ (1,0) [0|255] \"\" Y\n"
                    "VAL_ 100 WIPER_INTERVAL_SET 0 \"VAL_1\" 1 \"NO_VAL_\" ;\n"
                    "VAL_ 100 Mode 3 \"VAL_ 100 Mode\" ;\n"
                    "CM_ BO_ 100 \"CM_ BO_ 100 is the frame of CM_ SG_ texts\";\n"
                    "CM_ SG_ 100 Mode \"see CM_ SG_ 100 Mode and VAL_\";\n"),
              1);
    EXPECT_EQ(Values(Signal(0, 0)), QStringList({"0=VAL_1", "1=NO_VAL_"}));
    EXPECT_EQ(Values(Signal(0, 1)), QStringList({"3=VAL_ 100 Mode"}));
    EXPECT_EQ(m_dbc.pFrameHead->szComment.Text(), "CM_ BO_ 100 is the frame of CM_ SG_ texts");
    EXPECT_EQ(Signal(0, 1)->szComment.Text(), "see CM_ SG_ 100 Mode and VAL_");
    EXPECT_TRUE(m_dbc.LineProblems().empty());
}

} // namespace
