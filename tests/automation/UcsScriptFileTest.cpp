#include "UcsTestSupport.h"
#include "automation/UcsScript.h"

#include <gtest/gtest.h>

using namespace ucs;

namespace {
class UcsScriptFile : public ::testing::Test {
protected:
    void SetUp() override { MakeTable({{"ONE", "100"}, {"TWO", "200"}, {"ACR", "1A5"}}); }
    void TearDown() override { FreeTable(); }
};
} // namespace

TEST_F(UcsScriptFile, GoldenBytesOfOutputWaitEnd)
{
    const QStringList lines = {"1 [AB] Output Frame  ACR(0x1A5), 5 times @1000ms interval [TFT #3]",
                               "2 [__] Wait 200ms", "3 [__] End"};
    QByteArray expected =
        QByteArray::fromHex("08766572322E312E31") + QByteArray::fromHex("00") + QByteArray::fromHex("03000000");
    for (const char *s : {"[AB] output frame3 r5 x1000", "[__] wait x200", "[__] end"})
        expected += char(std::strlen(s)) + QByteArray(s);
    EXPECT_EQ(EncodeScriptFile(QString(), lines), expected);
}

TEST_F(UcsScriptFile, RoundTripResolvesRowsAgainstTheTable)
{
    const QStringList lines = {"1 [L1] Output Frame  TWO(0x200), 2 times @50ms interval [TFT #2]",
                               "2 [__] ; a note",
                               "3 [__] Wait 100ms",
                               "4 [__] Jump to [L1]",
                               "5 [__] Output Frame  X(0x1), 1 times @10ms interval [TFT #9]",
                               "6 [__] End"};
    ScriptFileContent read;
    ASSERT_EQ(DecodeScriptFile(EncodeScriptFile("notes", lines), &read, nullptr), ScriptFileStatus::Ok);
    EXPECT_EQ(read.comments, "notes");
    const QStringList shown = Renumber(read.displayLines);
    EXPECT_EQ(shown[0], lines[0]);
    EXPECT_EQ(shown[1], lines[1]);
    EXPECT_EQ(shown[2], lines[2]);
    EXPECT_EQ(shown[3], lines[3]); // a jump travels as its text from its first "[" on
    EXPECT_EQ(shown[4], "5 [__] Output Frame  9 1 times @10ms interval [***Does not exist in the TFT window***]");
    EXPECT_EQ(shown[5], lines[5]);
}

// A line whose row was deleted keeps its table line, count and interval through every save: the file holds them,
// the line still shows the missing row, and the row put back is found again.
TEST_F(UcsScriptFile, ALineWhoseRowWasDeletedKeepsItsTableLineCountAndInterval)
{
    const struct {
        const char *shown, *stored;
    } cases[] = {
        {"1 [L1] Output Frame  9 4 times @10ms interval [***Does not exist in the TFT window***]",
         "output frame9 r4 x10"},
        {"1 [__] Output Frame  12 32767 times @30000ms interval [***Does not exist in the TFT window***]",
         "output frame12 r32767 x30000"},
        {"1 [AB] Output Frame  ACR(0x1A5), 5 times @1000ms interval [TFT #3]", "output frame3 r5 x1000"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ToStoredForm(QLatin1String(c.shown)), QLatin1String(c.stored)) << c.shown;
        EXPECT_EQ(ToDisplayForm(LabelOf(QLatin1String(c.shown)).prepend(u'[') + QStringLiteral("] ") +
                                QLatin1String(c.stored)),
                  QLatin1String(c.shown))
            << c.stored;
    }
    // A line that lost its interval stores none.
    EXPECT_EQ(ToStoredForm(QStringLiteral("1 [__] Output Frame  ONE(0x100), 5 times [TFT #1]")),
              QStringLiteral("output frame1 r5 x0"));
    const QStringList lines = {QLatin1String(cases[0].shown), QStringLiteral("2 [__] End")};
    const QByteArray saved = EncodeScriptFile(QString(), lines);
    EXPECT_TRUE(saved.contains("[L1] output frame9 r4 x10")) << saved.toHex().constData();
    ScriptFileContent read;
    ASSERT_EQ(DecodeScriptFile(saved, &read, nullptr), ScriptFileStatus::Ok);
    EXPECT_EQ(read.displayLines.value(0), lines[0]);
    EXPECT_EQ(EncodeScriptFile(QString(), Renumber(read.displayLines)), saved);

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
    ASSERT_EQ(DecodeScriptFile(saved, &read, nullptr), ScriptFileStatus::Ok);
    EXPECT_EQ(read.displayLines.value(0), "1 [L1] Output Frame  NINE(0x99), 4 times @10ms interval [TFT #9]");
}

// A file written by hand may carry labels in lower case or of another length: the label stays in front of the
// command word, whatever letters it holds.
TEST_F(UcsScriptFile, HandMadeLabelsStayInFrontOfTheCommandWord)
{
    const struct {
        const char *stored, *shown;
    } cases[] = {
        {"[bend] end", "1 [bend] End"},
        {"[en] end", "1 [en] End"},
        {"end", "1 End"},
        {"[waiter] wait x25", "1 [waiter] Wait 25ms"},
        {"[wa] wait x7", "1 [wa] Wait 7ms"},
        {"[output2] output frame1 r3 x40", "1 [output2] Output Frame  ONE(0x100), 3 times @40ms interval [TFT #1]"},
        {"[ou] output frame2 r1 x5", "1 [ou] Output Frame  TWO(0x200), 1 times @5ms interval [TFT #2]"},
        {"[__] wait x200", "1 [__] Wait 200ms"},
    };
    QByteArray file = QByteArray::fromHex("08766572322E312E31") + QByteArray::fromHex("00");
    file += char(std::size(cases)) + QByteArray(3, '\0');
    QStringList expected;
    for (const auto &c : cases) {
        file += char(std::strlen(c.stored)) + QByteArray(c.stored);
        expected << QLatin1String(c.shown);
        EXPECT_EQ(FromFileLine(QLatin1String(c.stored)), QLatin1String(c.shown)) << c.stored;
    }
    ScriptFileContent read;
    ASSERT_EQ(DecodeScriptFile(file, &read, nullptr), ScriptFileStatus::Ok);
    EXPECT_EQ(read.displayLines, expected);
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
    const QByteArray good = EncodeScriptFile("c", {"1 [__] Wait 5ms", "2 [__] End"});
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
    for (const Case &c : cases) {
        ScriptFileContent content;
        content.displayLines << "kept";
        EXPECT_EQ(DecodeScriptFile(c.bytes, &content, nullptr), c.status) << c.what;
        EXPECT_EQ(content.displayLines, QStringList{"kept"}) << c.what;
    }
}
