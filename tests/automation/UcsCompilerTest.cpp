#include "automation/UcsCompiler.h"
#include "../harness/TestMain.h"
#include "UcsTestSupport.h"
#include "automation/UcsCommandNode.h"
#include "transmit/AssocFrameList.h"
#include "transmit/TftFile.h"

#include <gtest/gtest.h>

using namespace ucs;

namespace {

QString Out(int n, const char *label, int row, int count = 1, int interval = 10)
{
    return QStringLiteral("%1 [%2] Output Frame  A(0x1), %3 times @%4ms interval [TFT #%5]")
        .arg(n)
        .arg(QLatin1String(label))
        .arg(count)
        .arg(interval)
        .arg(row);
}

struct Step {
    int row;
    uint32_t wait;
    bool operator==(const Step &o) const { return row == o.row && wait == o.wait; }
};

std::vector<Step> Steps(UcsCommandNode *n)
{
    std::vector<Step> out;
    for (; n; n = n->pNext)
        out.push_back({n->nTftLine, n->nWaitMs});
    return out;
}

class UcsCompiler : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeTable(
            {{"ONE", "100"}, {"TWO", "200"}, {"PWM", "A1B2C3", "J1850 - 3H (PWM)"}, {"ASC", "300", "CAN - STD", 1, 1}});
    }
    void TearDown() override
    {
        FreeUcsSequences();
        FreeTable();
    }
    QString LastText() const { return testing_support::Messages().LastText(); }
};

} // namespace

TEST_F(UcsCompiler, LoopBackToTheFirstOutput)
{
    const QStringList s = {Out(1, "L1", 1), "2 [__] Wait 100ms", "3 [__] Jump to [L1]", "4 [__] End"};
    ASSERT_EQ(CompileScript(s), CompileOutcome::Compiled) << LastText().toStdString();
    const UcsRunSequences &q = UcsSequences();
    EXPECT_EQ(Steps(q.pLeadInHead), (std::vector<Step>{{1, 0}}));
    EXPECT_EQ(Steps(q.pLoopHead), (std::vector<Step>{{1, 100}}));
    EXPECT_EQ(q.nLeadInCount, 1u);
    EXPECT_EQ(q.nLoopCount, 1u);
    EXPECT_EQ(q.pLoopHead->nRepeatCount, 1u);
    EXPECT_EQ(q.pLoopHead->Frame.strFrameId, "100");
}

TEST_F(UcsCompiler, StraightScriptSumsWaitsAndDropsTrailingOnes)
{
    const QStringList s = {"1 [__] Wait 5ms",  Out(2, "__", 1, 3, 20), "3 [__] Wait 10ms", "4 [__] ; note",
                           "5 [__] Wait 15ms", Out(6, "__", 2),        "7 [__] Wait 99ms", "8 [__] End"};
    ASSERT_EQ(CompileScript(s), CompileOutcome::Compiled) << LastText().toStdString();
    EXPECT_EQ(Steps(UcsSequences().pLeadInHead), (std::vector<Step>{{1, 5}, {2, 25}}));
    EXPECT_EQ(UcsSequences().pLeadInHead->nRepeatCount, 3u);
    EXPECT_EQ(UcsSequences().pLeadInHead->nIntervalMs, 20u);
    EXPECT_EQ(UcsSequences().pLoopHead, nullptr);
}

TEST_F(UcsCompiler, CommentBetweenLastWaitAndJumpLeavesTheLoopAlone)
{
    const QStringList s = {Out(1, "L1", 1),   "2 [__] Wait 100ms",        Out(3, "__", 2),
                           "4 [__] Wait 7ms", "5 [__] ; before the jump", "6 [__] Jump to [L1]",
                           "7 [__] End"};
    ASSERT_EQ(CompileScript(s), CompileOutcome::Compiled) << LastText().toStdString();
    EXPECT_EQ(Steps(UcsSequences().pLeadInHead), (std::vector<Step>{{1, 0}, {2, 100}}));
    EXPECT_EQ(Steps(UcsSequences().pLoopHead), (std::vector<Step>{{1, 7}, {2, 100}}));
}

TEST_F(UcsCompiler, RefusalsAndTheirMessages)
{
    struct Case {
        const char *what;
        QStringList script;
        const char *message;
    } cases[] = {
        {"two jumps to one label",
         {Out(1, "L1", 1), "2 [__] Wait 1ms", "3 [__] Jump to [L1]", "4 [__] Jump to [L1]", "5 [__] End"},
         "Jump Label L1: is defined more than once in the UCS Script."},
        {"no wait before the destination",
         {Out(1, "L1", 1), "2 [__] Jump to [L1]", "3 [__] End"},
         "There must be atleast one wait command between jump statement and destination command."},
        {"no destination",
         {"1 [__] Wait 1ms", "2 [__] Jump to [Q9]", "3 [__] End"},
         "Jump command specified at line no 2 does not have a destination command."},
        {"comment destination",
         {"1 [__] Wait 1ms", "2 [L1] ; x", "3 [__] Jump to [L1]", "4 [__] End"},
         "The destination is not a valid UCS command."},
        {"two ends", {"1 [__] End", "2 [__] End"}, "More than one End Command encountered."},
        {"line after end", {"1 [__] End", "2 [__] ; late"}, "No Comments or Commands are allowed after end command."},
        {"no end", {"1 [__] Wait 3ms"}, "End not Encountered."},
        {"missing table line",
         {Out(1, "__", 9), "2 [__] End"},
         "Frame specified at line1is not present in Transmit Frame Table."},
        {"bad wait", {"1 [__] Wait abcms", "2 [__] End"}, "Syntax error at line1."},
        {"zero count", {Out(1, "__", 1, 0), "2 [__] End"}, "Syntax error at line1."},
    };
    for (const Case &c : cases) {
        testing_support::Messages().Clear();
        EXPECT_EQ(CompileScript(c.script), CompileOutcome::Failed) << c.what;
        EXPECT_EQ(LastText(), QString::fromLatin1(c.message)) << c.what;
        EXPECT_EQ(UcsSequences().pLeadInHead, nullptr) << c.what;
        EXPECT_EQ(UcsSequences().pLoopHead, nullptr) << c.what;
    }
    QStringList tooMany;
    for (int i = 1; i < 301; ++i)
        tooMany << QStringLiteral("%1 [__] Wait 1ms").arg(i);
    tooMany << "301 [__] End";
    EXPECT_EQ(CompileScript(tooMany), CompileOutcome::Failed);
    EXPECT_EQ(LastText(), "Too many lines in script.");
}

TEST_F(UcsCompiler, LineLimitComesBeforeEveryOtherCheck)
{
    // 8,000 label and jump pairs once took most of a minute in the jump check before the limit refused them.
    struct Case {
        const char *what;
        QString extra; // what else is wrong with the script
    } cases[] = {{"label and jump pairs", QString()},
                 {"a jump without a destination", QStringLiteral("[__] Jump to [Q9]")},
                 {"two ends", QStringLiteral("[__] End")}};
    for (const Case &c : cases) {
        QStringList script;
        for (int pair = 0; pair < 8000; ++pair) {
            const QString label = QString::asprintf("%c%c", 'A' + pair % 26, 'a' + (pair / 26) % 26);
            script << QStringLiteral("%1 [%2] Wait 1ms").arg(script.size() + 1).arg(label)
                   << QStringLiteral("%1 [__] Jump to [%2]").arg(script.size() + 2).arg(label);
        }
        if (!c.extra.isEmpty())
            script << QStringLiteral("%1 ").arg(script.size() + 1) + c.extra;
        script << QStringLiteral("%1 [__] End").arg(script.size() + 1);
        testing_support::Messages().Clear();
        EXPECT_EQ(CompileScript(script), CompileOutcome::Failed) << c.what;
        EXPECT_EQ(testing_support::Messages().Texts(), QStringList{"Too many lines in script."}) << c.what;
        EXPECT_EQ(UcsSequences().pLeadInHead, nullptr) << c.what;
    }
}

TEST_F(UcsCompiler, JumpChecksSeeEveryLabelOnItsLine)
{
    // A line may hold several bracketed texts; the label of a jump is found whichever of them it is.
    struct Case {
        const char *what;
        QStringList script;
        const char *message; // nullptr: compiles
    } cases[] = {
        {"label after another bracket",
         {"1 [x] [L1] Wait 1ms", Out(2, "__", 1), "3 [__] Jump to [L1]", "4 [__] End"},
         nullptr},
        {"label used twice by text",
         {"1 [L1] Wait 1ms", "2 [__] Wait 2ms [L1]", "3 [__] Jump to [L1]", "4 [__] End"},
         "Jump Label L1: is defined more than once in the UCS Script."},
        {"nearest holder above is a comment",
         {"1 [L1] Wait 1ms", "2 [__] ; [L1]", "3 [__] Jump to [L1]", "4 [__] End"},
         "The destination is not a valid UCS command."},
        {"wait between destination and jump",
         {Out(1, "L1", 1), "2 [__] Wait 4ms", "3 [__] Jump to [L1]", "4 [__] End"},
         nullptr},
        {"one-character label",
         {"1 [Z] Wait 1ms", "2 [__] Jump to [Z]", "3 [__] End"},
         "Jump command specified at line no 2 does not have a destination command."},
        {"label text that ends in a bracket", {"1 [Z]] Wait 1ms", "2 [__] Jump to [Z]", "3 [__] End"}, nullptr},
        {"long label without its short form",
         {Out(1, "__", 1), "2 [ABC] Wait 1ms", "3 [__] Jump to [ABC]", "4 [__] End"},
         "Jump command specified at line no 3 does not have a destination command."},
    };
    for (const Case &c : cases) {
        testing_support::Messages().Clear();
        const CompileOutcome outcome = CompileScript(c.script);
        if (c.message == nullptr) {
            EXPECT_EQ(outcome, CompileOutcome::Compiled) << c.what << ": " << LastText().toStdString();
        } else {
            EXPECT_EQ(outcome, CompileOutcome::Failed) << c.what;
            EXPECT_EQ(LastText(), QString::fromLatin1(c.message)) << c.what;
        }
    }
    // The numbering of a jump takes its whole label text; lines with the jump's own text count for nothing.
    const QStringList s = {"1 [__] Wait 1ms", "2 [__] Jump to [ABC]", "3 [ABC] Wait 1ms", "2 [__] Jump to [ABC]"};
    EXPECT_EQ(JumpStoredForm(s, 3), "jump 2");
    EXPECT_EQ(JumpStoredForm({"1 [AB] Wait 1ms", "2 [__] Jump to [ABC]"}, 1), "");
}

TEST_F(UcsCompiler, EmptyTableAndCommentOnlyScripts)
{
    EXPECT_EQ(CompileScript({"1 [__] ; only a note"}), CompileOutcome::NothingToCompile);
    EXPECT_EQ(CompileScript({}), CompileOutcome::NothingToCompile);
    FreeTable();
    MakeTable({});
    EXPECT_EQ(CompileScript({Out(1, "__", 1), "2 [__] End"}), CompileOutcome::Failed);
    EXPECT_EQ(LastText(), "No frames selected in Transmit Frame Table.");
}

TEST_F(UcsCompiler, ThreeByteHeadersGoOutReversed)
{
    ASSERT_EQ(CompileScript({Out(1, "__", 3), "2 [__] End"}), CompileOutcome::Compiled);
    EXPECT_EQ(UcsSequences().pLeadInHead->Frame.strFrameId, "c3b2a1");
}

TEST_F(UcsCompiler, AssociatedFrameGoesFirstAndShiftsJumpNumbers)
{
    // Stored as the Configure Associate Frame dialog stores it.
    AssocFrameList::BuildAll();
    AssocFrameList::Store(1, "CAN - STD", "AA", 1, "7E0", "Wake", 30);

    const QStringList s = {Out(1, "__", 4), "2 [L1] Wait 5ms", Out(3, "__", 1), "4 [__] Jump to [L1]", "5 [__] End"};
    EXPECT_EQ(JumpStoredForm(s, 3), "jump 4");
    ASSERT_EQ(CompileScript(s), CompileOutcome::Compiled) << LastText().toStdString();
    const UcsCommandNode *a = UcsSequences().pLeadInHead;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Frame.strFrameId, "7E0");
    EXPECT_EQ(a->nRepeatCount, 1u);
    EXPECT_EQ(a->nIntervalMs, 1u);
    EXPECT_EQ(Steps(UcsSequences().pLeadInHead), (std::vector<Step>{{0, 0}, {4, 30}, {1, 5}}));
    EXPECT_EQ(Steps(UcsSequences().pLoopHead), (std::vector<Step>{{1, 5}}));
    AssocFrameList::FreeAll();
}

TEST_F(UcsCompiler, AssociatedFrameLoadedFromATableFileGoesFirst)
{
    AssocFrameList::BuildAll();
    AssocFrameList::Store(1, "CAN - STD", "AA BB", 2, "6F1", "Lead", 45);
    const QByteArray file = tft::WriteTableFile({}, true);
    AssocFrameList::BuildAll(); // a later start: nothing stored until the file is read
    tft::ApplyAssociations(tft::ReadTableFile(file));

    ASSERT_EQ(CompileScript({Out(1, "__", 4), "2 [__] End"}), CompileOutcome::Compiled) << LastText().toStdString();
    const UcsCommandNode *a = UcsSequences().pLeadInHead;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Frame.strFrameId, "6F1");
    EXPECT_EQ(a->Frame.strData, "AA BB");
    EXPECT_EQ(a->Frame.nDataCount, 2);
    // Output of the associated frame, the wait of its delay, output of the row.
    EXPECT_EQ(Steps(UcsSequences().pLeadInHead), (std::vector<Step>{{0, 0}, {4, 45}}));
    AssocFrameList::FreeAll();
}
