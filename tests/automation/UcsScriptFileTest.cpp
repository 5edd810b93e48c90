#include "UcsTestSupport.h"
#include "automation/UcsScript.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ucs;

namespace {
class UcsScriptFile : public ::testing::Test {
protected:
    void SetUp() override { MakeTable({{"ONE", "100"}, {"TWO", "200"}, {"ACR", "1A5"}}); }
    void TearDown() override { FreeTable(); }
};

QByteArray FileOf(const QStringList &fileLines, const QByteArray &comments = QByteArray())
{
    QByteArray file = QByteArray::fromHex("08766572322E312E31") + char(comments.size()) + comments;
    const uint32_t n = uint32_t(fileLines.size());
    file += QByteArray(reinterpret_cast<const char *>(&n), 4);
    for (const QString &l : fileLines) {
        const QByteArray b = l.toLatin1();
        file += char(b.size()) + b;
    }
    return file;
}

// Saved, loaded and saved again: the lines read back with the same fields and the second save is the first.
void ExpectSavesBackUnchanged(const Script &lines, const char *what)
{
    const QByteArray first = EncodeScriptFile(QStringLiteral("c"), lines);
    ScriptFileContent read;
    ASSERT_EQ(DecodeScriptFile(first, &read, nullptr), ScriptFileStatus::Ok) << what;
    EXPECT_EQ(read.lines, lines) << what;
    EXPECT_EQ(DisplayTexts(read.lines), DisplayTexts(lines)) << what;
    EXPECT_EQ(EncodeScriptFile(read.comments, read.lines), first) << what;
}
} // namespace

TEST_F(UcsScriptFile, GoldenBytesOfOutputWaitEnd)
{
    const Script lines = {OutputCommand("AB", 3, 5, 1000), WaitCommand("__", 200), EndCommand("__")};
    EXPECT_EQ(DisplayTexts(lines),
              (QStringList{"1 [AB] Output Frame  ACR(0x1A5), 5 times @1000ms interval [TFT #3]", "2 [__] Wait 200ms",
                           "3 [__] End"}));
    QByteArray expected =
        QByteArray::fromHex("08766572322E312E31") + QByteArray::fromHex("00") + QByteArray::fromHex("03000000");
    for (const char *s : {"[AB] output frame3 r5 x1000", "[__] wait x200", "[__] end"})
        expected += char(std::strlen(s)) + QByteArray(s);
    EXPECT_EQ(EncodeScriptFile(QString(), lines), expected);
}

TEST_F(UcsScriptFile, RoundTripResolvesRowsAgainstTheTable)
{
    const Script lines = {OutputCommand("L1", 2, 2, 50), CommentCommand("a note"), WaitCommand("__", 100),
                          JumpCommand("__", "L1"),       OutputCommand("__", 9, 1, 10), EndCommand("__")};
    ScriptFileContent read;
    ASSERT_EQ(DecodeScriptFile(EncodeScriptFile("notes", lines), &read, nullptr), ScriptFileStatus::Ok);
    EXPECT_EQ(read.comments, "notes");
    EXPECT_EQ(read.lines, lines);
    EXPECT_EQ(DisplayTexts(read.lines),
              (QStringList{"1 [L1] Output Frame  TWO(0x200), 2 times @50ms interval [TFT #2]", "2 [__] ; a note",
                           "3 [__] Wait 100ms", "4 [__] Jump to [L1]",
                           "5 [__] Output Frame  9 1 times @10ms interval [***Does not exist in the TFT window***]",
                           "6 [__] End"}));
}

// A line whose row was deleted keeps its table line, count and interval through every save: the file holds them,
// the line still shows the missing row, and the row put back is found again.
TEST_F(UcsScriptFile, ALineWhoseRowWasDeletedKeepsItsTableLineCountAndInterval)
{
    const struct {
        const char *stored, *shown;
    } cases[] = {
        {"[L1] output frame9 r4 x10",
         "1 [L1] Output Frame  9 4 times @10ms interval [***Does not exist in the TFT window***]"},
        {"[__] output frame12 r32767 x30000",
         "1 [__] Output Frame  12 32767 times @30000ms interval [***Does not exist in the TFT window***]"},
        {"[AB] output frame3 r5 x1000", "1 [AB] Output Frame  ACR(0x1A5), 5 times @1000ms interval [TFT #3]"},
    };
    for (const auto &c : cases) {
        const ScriptLine line = FromFileLine(QLatin1String(c.stored));
        EXPECT_EQ(line.kind, LineKind::Output) << c.stored;
        EXPECT_EQ(DisplayText(line, 1), QLatin1String(c.shown)) << c.stored;
        EXPECT_EQ(ToFileLine(line), QLatin1String(c.stored)) << c.stored;
        EXPECT_EQ(ToStoredForm(line), QLatin1String(c.stored).mid(5)) << c.stored;
    }
    const ScriptLine missing = FromFileLine("[L1] output frame9 r4 x10");
    EXPECT_EQ(missing.tableLine, 9);
    EXPECT_EQ(missing.count, 4);
    EXPECT_EQ(missing.interval, 10);
    EXPECT_EQ(missing.label, "L1");
    EXPECT_TRUE(missing.rowMissing);
    const QByteArray saved = EncodeScriptFile(QString(), {missing, EndCommand("__")});
    ExpectSavesBackUnchanged({missing, EndCommand("__")}, "missing row");

    // The row comes back (nine rows): the line finds it.
    MakeTable({{"R1", "1"},
               {"R2", "2"},
               {"R3", "3"},
               {"R4", "4"},
               {"R5", "5"},
               {"R6", "6"},
               {"R7", "7"},
               {"R8", "8"},
               {"NINE", "99"}});
    ScriptFileContent read;
    ASSERT_EQ(DecodeScriptFile(saved, &read, nullptr), ScriptFileStatus::Ok);
    EXPECT_EQ(DisplayText(read.lines.value(0), 1), "1 [L1] Output Frame  NINE(0x99), 4 times @10ms interval [TFT #9]");
    EXPECT_EQ(EncodeScriptFile(QString(), read.lines), saved);
}

// A file written by hand may carry labels in lower case or of another length, or none: the label stays in front
// of the command word, whatever letters it holds, and is written back as it was read.
TEST_F(UcsScriptFile, HandMadeLabelsStayInFrontOfTheCommandWord)
{
    const struct {
        const char *stored, *shown;
        LineKind kind;
    } cases[] = {
        {"[bend] end", "1 [bend] End", LineKind::End},
        {"[en] end", "1 [en] End", LineKind::End},
        {"end", "1 End", LineKind::End},
        {"[] end", "1 [] End", LineKind::End},
        {"[waiter] wait x25", "1 [waiter] Wait 25ms", LineKind::Wait},
        {"[wa] wait x7", "1 [wa] Wait 7ms", LineKind::Wait},
        {"[A] wait x30000", "1 [A] Wait 30000ms", LineKind::Wait},
        {"[output2] output frame1 r3 x40", "1 [output2] Output Frame  ONE(0x100), 3 times @40ms interval [TFT #1]",
         LineKind::Output},
        {"[ou] output frame2 r1 x5", "1 [ou] Output Frame  TWO(0x200), 1 times @5ms interval [TFT #2]",
         LineKind::Output},
        {"[__] wait x200", "1 [__] Wait 200ms", LineKind::Wait},
        {"[__] ;no blank", "1 [__] ;no blank", LineKind::Comment},
        {"; no label", "1 ; no label", LineKind::Comment},
        {"[J] Jump to [LONG]", "1 [J] Jump to [LONG]", LineKind::Jump},
        {"Jump to [CD]", "1 Jump to [CD]", LineKind::Jump},
    };
    QStringList stored, expected;
    for (const auto &c : cases) {
        const ScriptLine line = FromFileLine(QLatin1String(c.stored));
        EXPECT_EQ(line.kind, c.kind) << c.stored;
        EXPECT_EQ(DisplayText(line, 1), QLatin1String(c.shown)) << c.stored;
        EXPECT_EQ(ToFileLine(line), QLatin1String(c.stored)) << c.stored;
        stored << QLatin1String(c.stored);
        expected << QString::fromLatin1(c.shown).mid(2);
    }
    const QByteArray file = FileOf(stored);
    ScriptFileContent read;
    ASSERT_EQ(DecodeScriptFile(file, &read, nullptr), ScriptFileStatus::Ok);
    QStringList shown = DisplayTexts(read.lines);
    for (QString &s : shown)
        s = s.mid(s.indexOf(QLatin1Char(' ')) + 1);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(EncodeScriptFile(QString(), read.lines), file); // saved back as it was read
    EXPECT_EQ(FromFileLine("[waiter] wait x25").label, "waiter");
    EXPECT_FALSE(FromFileLine("end").labelled);
    EXPECT_EQ(FromFileLine("[J] Jump to [LONG]").target, "LONG");
    EXPECT_EQ(FromFileLine("[__] ;no blank").comment, "no blank");
}

// A line that is none of the stored forms is kept whole: it shows as it was read, saves back byte for byte, and
// the compiler reads its words (see the compiler's tests). Numbers are taken only whole and within their
// field: no letters after them, no sign, no leading zero, nothing that wraps.
TEST_F(UcsScriptFile, DamagedLinesAreKeptWholeAndSaveBackAsRead)
{
    const char *const damaged[] = {
        "",
        " ",
        "[] ",
        "[] ] ",
        "[AB]",
        "[AB]end",
        "[AB]  end",
        "[AB] end ",
        "[AB] End",
        "12 [AB] end",
        "[AB] output frame3 r5x x1000",
        "[AB] output frame3 r05 x1000",
        "[AB] output frame03 r5 x1000",
        "[AB] output frame3 r0 x1000",
        "[AB] output frame3 r5 x0",
        "[AB] output frame3 r32768 x1",
        "[AB] output frame3 r5 x30001",
        "[AB] output frame0 r5 x1",
        "[AB] output frame4294967299 r5 x1",
        "[AB] output frame2147483648 r5 x1",
        "[AB] output frame-3 r5 x1",
        "[AB] output frame3 r+5 x1",
        "[AB] output frame3 r5 x1 ",
        "[AB] output frame3  r5 x1",
        "[AB] output frame r5 x1",
        "[AB] output frame3 r5",
        "[AB] wait x",
        "[AB] wait x1e3",
        "[AB] wait x0x10",
        "[AB] wait x4294967396",
        "[AB] wait x0", // a wait holds 1 to 30000 ms, as the output's interval
        "[AB] wait x30001",
        "[AB] wait 5",
        "[AB] Jump to [CD",
        "[AB] Jump to [CD]x",
        "[AB] jump 3",
    };
    QStringList stored;
    for (const char *d : damaged) {
        const ScriptLine line = FromFileLine(QLatin1String(d));
        EXPECT_EQ(line.kind, LineKind::Unknown) << '"' << d << '"';
        EXPECT_EQ(line.text, QLatin1String(d)) << d;
        EXPECT_EQ(DisplayText(line, 7), QStringLiteral("7 ") + QLatin1String(d)) << d;
        EXPECT_EQ(ToFileLine(line), QLatin1String(d)) << d;
        stored << QLatin1String(d);
    }
    // Digits of other scripts are no digits of the file.
    for (const QString &d : {QStringLiteral("[AB] wait x\uFF11\uFF12"), QStringLiteral("[AB] wait x\u0661")}) {
        EXPECT_EQ(FromFileLine(d).kind, LineKind::Unknown);
        EXPECT_EQ(ToFileLine(FromFileLine(d)), d);
    }
    // The greatest value of each field is taken; one beyond is not (above).
    EXPECT_EQ(FromFileLine("[AB] output frame2147483647 r32767 x30000").tableLine, 2147483647);
    EXPECT_EQ(FromFileLine("[AB] output frame1 r1 x1").kind, LineKind::Output);

    // The file saves back as read, and so again after a second load.
    const QByteArray file = FileOf(stored);
    ScriptFileContent read;
    ASSERT_EQ(DecodeScriptFile(file, &read, nullptr), ScriptFileStatus::Ok);
    ASSERT_EQ(read.lines.size(), stored.size());
    const QByteArray first = EncodeScriptFile(QString(), read.lines);
    EXPECT_EQ(first, file);
    ScriptFileContent again;
    ASSERT_EQ(DecodeScriptFile(first, &again, nullptr), ScriptFileStatus::Ok);
    EXPECT_EQ(again.lines, read.lines);
    EXPECT_EQ(EncodeScriptFile(QString(), again.lines), first);

    // The compiler reads a kept line after its label; an empty one is no command.
    EXPECT_EQ(ToStoredForm(FromFileLine("[AB] output frame3 r5x x1000")), " output frame3 r5x x1000");
    EXPECT_EQ(ToStoredForm(FromFileLine("[] ")), " ");
    EXPECT_EQ(ToStoredForm(FromFileLine("12 [AB] end")), "12 [AB] end");
    EXPECT_FALSE(IsCommandLine(FromFileLine("[__] ; note")));
    EXPECT_TRUE(IsCommandLine(FromFileLine("[] ] ")));
}

// The row's name is shown, never stored: whatever it holds, the line saves its table line, count and interval.
TEST_F(UcsScriptFile, LinesOnRowsWithSeparatorsInTheirNamesSaveBackUnchanged)
{
    const QString names[] = {
        QStringLiteral("A@B"),
        QStringLiteral("C, D"),
        QStringLiteral("F(0x1), 2 times @3ms"),
        QStringLiteral("[TFT #9]"),
        QStringLiteral("X]Y[Z"),
        QStringLiteral("*"),
        QStringLiteral("***Does not exist in the TFT window***"),
        QStringLiteral("\"quoted\" and 'single'"),
        QStringLiteral("Door@Front_1A5"),
        QString(255, QLatin1Char('n')),
        QStringLiteral("T\u00FCrschlo\u00DF \u30C9\u30A2"),
        QStringLiteral("; End Wait Jump to [L2]"),
    };
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        TransmitState &tx = COzmGlobalsMgr::GetInstance()->m_TransmitState;
        tx.pTftHead->pNext->strAcronym = name; // row 2
        const ScriptLine line = FromFileLine("[L2] output frame2 r5 x1000");
        ASSERT_EQ(line.kind, LineKind::Output);
        EXPECT_EQ(DisplayText(line, 4),
                  QStringLiteral("4 [L2] Output Frame  ") + name + QStringLiteral("(0x200), 5 times @1000ms interval [TFT #2]"));
        EXPECT_EQ(ToFileLine(line), "[L2] output frame2 r5 x1000");
        EXPECT_EQ(ToStoredForm(line), "output frame2 r5 x1000");
        const Script script = {OutputCommand("L2", 2, 5, 1000), WaitCommand("W1", 7), JumpCommand("__", "L2"),
                               CommentCommand("; [L2] @3ms, 2 times *"), EndCommand("E9")};
        EXPECT_EQ(script[0], line);
        ExpectSavesBackUnchanged(script, "row name");
        ExpectSavesBackUnchanged({line}, "file line");
    }
}

TEST_F(UcsScriptFile, LongCommentsUseTheThreeByteLength)
{
    const QByteArray bytes = EncodeScriptFile(QString(255, QLatin1Char('c')), {});
    EXPECT_EQ(bytes.mid(9, 3), QByteArray::fromHex("FFFF00"));
    ScriptFileContent read;
    ASSERT_EQ(DecodeScriptFile(bytes, &read, nullptr), ScriptFileStatus::Ok);
    EXPECT_EQ(read.comments.size(), 255);
}

TEST_F(UcsScriptFile, DamagedAndForeignFilesGiveNothing)
{
    const QByteArray good = EncodeScriptFile("c", {WaitCommand("__", 5), EndCommand("__")});
    struct Case {
        const char *what;
        QByteArray bytes;
        ScriptFileStatus status;
    } cases[] = {
        {"empty", QByteArray(), ScriptFileStatus::Damaged},
        {"cut in the count", good.left(12), ScriptFileStatus::Damaged},
        {"cut in a line", good.left(good.size() - 2), ScriptFileStatus::Damaged},
        {"count beyond the data", QByteArray::fromHex("08766572322E312E3100FFFFFFFF"), ScriptFileStatus::Damaged},
        {"other version", QByteArray::fromHex("06766572332E300000000000"), ScriptFileStatus::VersionRejected},
    };
    const Script held = {CommentCommand("kept")};
    for (const Case &c : cases) {
        ScriptFileContent content;
        content.lines = held;
        EXPECT_EQ(DecodeScriptFile(c.bytes, &content, nullptr), c.status) << c.what;
        EXPECT_EQ(content.lines, held) << c.what;
    }
}

// Every label of up to two characters the editor could once store, "]" and the line form's other characters among
// them, before every kind of command: the line reads back into the same fields. A label that holds "]" ends at the
// first "] " that leaves a valid command; a comment or a jump target that holds "] ;" or "] end" keeps it.
TEST_F(UcsScriptFile, EveryTwoCharacterLabelReadsBackBeforeEveryCommand)
{
    const QString characters = QStringLiteral("]A[ ;_0x");
    QStringList labels{QString()};
    for (const QChar a : characters) {
        labels << QString(a);
        for (const QChar b : characters)
            labels << QString(a) + b;
    }
    int lines = 0;
    for (const QString &label : labels) {
        const Script commands = {OutputCommand(label, 2, 5, 100), WaitCommand(label, 25), EndCommand(label),
                                 JumpCommand(label, QStringLiteral("AB")), JumpCommand(label, QStringLiteral("X] end")),
                                 JumpCommand(label, QStringLiteral("] ;")), JumpCommand(label, QStringLiteral("]"))};
        for (const ScriptLine &line : commands) {
            const QString stored = ToFileLine(line);
            EXPECT_EQ(FromFileLine(stored), line) << stored.toStdString();
            ++lines;
        }
    }
    EXPECT_EQ(lines, 73 * 7);
    for (const char *comment : {"a] ;b", "] ;", "x] end", "[AB] wait x5", "]"}) {
        const ScriptLine line = CommentCommand(QLatin1String(comment));
        EXPECT_EQ(FromFileLine(ToFileLine(line)), line) << comment;
    }
    // The issue's own lines: labels A], ]A and "] " of an Output.
    const ScriptLine a = FromFileLine(QStringLiteral("[A]] output frame1 r5 x100"));
    EXPECT_EQ(a.kind, LineKind::Output);
    EXPECT_EQ(a.label, QStringLiteral("A]"));
    EXPECT_EQ(a.count, 5);
    EXPECT_EQ(FromFileLine(QStringLiteral("[]A] output frame1 r5 x100")).label, QStringLiteral("]A"));
    EXPECT_EQ(FromFileLine(QStringLiteral("[] ] output frame1 r5 x100")).label, QStringLiteral("] "));
    EXPECT_EQ(FromFileLine(QStringLiteral("[AB] ;x] ;y")).comment, QStringLiteral("x] ;y"));
    EXPECT_EQ(FromFileLine(QStringLiteral("[AB] ;x] ;y")).label, QStringLiteral("AB"));
    // A line whose every "]" leaves no valid command stays whole.
    EXPECT_EQ(FromFileLine(QStringLiteral("[A]] output frame1 r5")).kind, LineKind::Unknown);
}

TEST_F(UcsScriptFile, ALabelTheLineFormCouldNotReadBackIsRefusedNamingTheCharacter)
{
    for (const char *fine : {"AB", "__", "[A", " ;", "", "_ "})
        EXPECT_EQ(LabelRefusal(QLatin1String(fine)), QString()) << fine;
    EXPECT_EQ(LabelRefusal(QStringLiteral("A]")),
              QStringLiteral("The label \"A]\" cannot hold \"]\": the saved script could not read it back."));
    EXPECT_EQ(LabelRefusal(QStringLiteral("]")),
              QStringLiteral("The label \"]\" cannot hold \"]\": the saved script could not read it back."));
    // The file's code page holds "\u00e9" and "\u20ac"; not "\u03a9", nor a character beyond the first plane.
    EXPECT_EQ(LabelRefusal(QStringLiteral("\u00e9\u20ac")), QString());
    EXPECT_EQ(LabelRefusal(QStringLiteral("A\u03a9")),
              QStringLiteral("The label \"A\u03a9\" cannot hold \"\u03a9\": the saved script could not read it back."));
    EXPECT_EQ(LabelRefusal(QStringLiteral("\U0001F600")),
              QStringLiteral("The label \"\U0001F600\" cannot hold \"\U0001F600\": the saved script could not read "
                             "it back."));
    EXPECT_EQ(CommentRefusal(QStringLiteral("a] ;b \u00e9\n")), QString());
    EXPECT_EQ(CommentRefusal(QStringLiteral("x\u4e00y")),
              QStringLiteral("The comment cannot hold \"\u4e00\": the saved script could not read it back."));
    // What the checks let through reads back as typed from the saved file.
    const Script typed = {WaitCommand(QStringLiteral("\u00e9\u20ac"), 5), CommentCommand(QStringLiteral("a] ;b \u00e9")),
                          EndCommand(QStringLiteral("[ "))};
    ScriptFileContent read;
    ASSERT_EQ(DecodeScriptFile(EncodeScriptFile(QStringLiteral("c"), typed), &read, nullptr), ScriptFileStatus::Ok);
    EXPECT_EQ(read.lines, typed);
    for (const QString &lineEnd : {QStringLiteral("A\n"), QStringLiteral("\rA")})
        EXPECT_EQ(LabelRefusal(lineEnd),
                  QStringLiteral("The label cannot hold a line end: the saved script could not read it back."));
}
