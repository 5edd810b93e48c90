#include "automation/UcsCompiler.h"
#include "../harness/TestMain.h"
#include "UcsTestSupport.h"
#include "automation/UcsCommandNode.h"
#include "automation/UcsScript.h"
#include "transmit/AssocFrameList.h"
#include "transmit/TftFile.h"

#include <gtest/gtest.h>

using namespace ucs;

namespace {

// An Output line as the file holds it (n is where it stands in the script, for the reader of the test).
QString Out(int n, const char *label, int row, int count = 1, int interval = 10)
{
    (void)n;
    return QStringLiteral("[%1] output frame%2 r%3 x%4").arg(QLatin1String(label)).arg(row).arg(count).arg(interval);
}

// The scripts of these tests are written as their files hold them.
CompileOutcome Compile(const QStringList &fileLines)
{
    return CompileScript(FileScript(fileLines));
}
QString Jump(const QStringList &fileLines, qsizetype jumpLine)
{
    return JumpStoredForm(FileScript(fileLines), jumpLine);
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
        out.push_back({n->nTableLine, n->nWaitMs});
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
    const QStringList s = {Out(1, "L1", 1), "[__] wait x100", "[__] Jump to [L1]", "[__] end"};
    ASSERT_EQ(Compile(s), CompileOutcome::Compiled) << LastText().toStdString();
    const UcsRunSequences &q = UcsSequences();
    EXPECT_EQ(Steps(q.m_pSeqHead), (std::vector<Step>{{1, 0}}));
    EXPECT_EQ(Steps(q.m_pLoopHead), (std::vector<Step>{{1, 100}}));
    EXPECT_EQ(q.m_nSeqSteps, 1u);
    EXPECT_EQ(q.m_nLoopSteps, 1u);
    EXPECT_EQ(q.m_pLoopHead->nRepeat, 1u);
    EXPECT_EQ(q.m_pLoopHead->Frame.strId, "100");
}

TEST_F(UcsCompiler, StraightScriptSumsWaitsAndDropsTrailingOnes)
{
    const QStringList s = {"[__] wait x5",  Out(2, "__", 1, 3, 20), "[__] wait x10", "[__] ; note",
                           "[__] wait x15", Out(6, "__", 2),        "[__] wait x99", "[__] end"};
    ASSERT_EQ(Compile(s), CompileOutcome::Compiled) << LastText().toStdString();
    EXPECT_EQ(Steps(UcsSequences().m_pSeqHead), (std::vector<Step>{{1, 5}, {2, 25}}));
    EXPECT_EQ(UcsSequences().m_pSeqHead->nRepeat, 3u);
    EXPECT_EQ(UcsSequences().m_pSeqHead->nIntervalMs, 20u);
    EXPECT_EQ(UcsSequences().m_pLoopHead, nullptr);
}

TEST_F(UcsCompiler, CommentBetweenLastWaitAndJumpLeavesTheLoopAlone)
{
    const QStringList s = {Out(1, "L1", 1),   "[__] wait x100",        Out(3, "__", 2),
                           "[__] wait x7", "[__] ; before the jump", "[__] Jump to [L1]",
                           "[__] end"};
    ASSERT_EQ(Compile(s), CompileOutcome::Compiled) << LastText().toStdString();
    EXPECT_EQ(Steps(UcsSequences().m_pSeqHead), (std::vector<Step>{{1, 0}, {2, 100}}));
    EXPECT_EQ(Steps(UcsSequences().m_pLoopHead), (std::vector<Step>{{1, 7}, {2, 100}}));
}

TEST_F(UcsCompiler, RefusalsAndTheirMessages)
{
    struct Case {
        const char *what;
        QStringList script;
        const char *message;
    } cases[] = {
        {"two jumps to one label",
         {Out(1, "L1", 1), "[__] wait x1", "[__] Jump to [L1]", "[__] Jump to [L1]", "[__] end"},
         "Jump Label L1: is defined more than once in the UCS Script."},
        {"no wait before the destination",
         {Out(1, "L1", 1), "[__] Jump to [L1]", "[__] end"},
         "There must be atleast one wait command between jump statement and destination command."},
        {"no destination",
         {"[__] wait x1", "[__] Jump to [Q9]", "[__] end"},
         "Jump command specified at line no 2 does not have a destination command."},
        {"comment destination",
         {"[__] wait x1", "[L1] ; x", "[__] Jump to [L1]", "[__] end"},
         "The destination is not a valid UCS command."},
        {"two ends", {"[__] end", "[__] end"}, "More than one End Command encountered."},
        {"line after end", {"[__] end", "[__] ; late"}, "No Comments or Commands are allowed after end command."},
        {"no end", {"[__] wait x3"}, "End not Encountered."},
        {"missing table line",
         {Out(1, "__", 9), "[__] end"},
         "Frame specified at line1is not present in Transmit Frame Table."},
        {"bad wait", {"[__] wait xabc", "[__] end"}, "Syntax error at line1."},
        {"zero count", {Out(1, "__", 1, 0), "[__] end"}, "Syntax error at line1."},
        // A number is taken whole and within its field, or the line is refused where it stands.
        {"count with letters", {Out(1, "__", 1, 0).replace("r0", "r5x"), "[__] end"}, "Syntax error at line1."},
        {"count beyond its field", {Out(1, "__", 1, 32768), "[__] end"}, "Syntax error at line1."},
        {"count that wraps", {Out(1, "__", 1, 0).replace("r0", "r4294967297"), "[__] end"}, "Syntax error at line1."},
        {"signed interval", {Out(1, "__", 1, 2).replace("x10", "x-10"), "[__] end"}, "Syntax error at line1."},
        {"interval beyond its field", {Out(1, "__", 1, 2, 30001), "[__] end"}, "Syntax error at line1."},
        {"wait with a leading zero", {"[__] wait x010", "[__] end"}, "Syntax error at line1."},
        {"wait beyond its field", {"[__] wait x30001", "[__] end"}, "Syntax error at line1."},
        // A file line of the stored form names its node number itself.
        {"jump to node 0", {"[__] wait x1", "[__] jump 0", "[__] end"}, "Jump to non-existant line not permitted."},
        {"jump past the last node", {"[__] wait x1", "[__] jump 9", "[__] end"},
         "Jump to non-existant line not permitted."},
        {"jump to its own node", {"[__] wait x1", "[__] jump 2", "[__] end"}, "Jump to same line not permitted."},
        {"table line that wraps",
         {"[__] output frame4294967297 r1 x1", "[__] end"},
         "Frame specified at line1is not present in Transmit Frame Table."},
    };
    for (const Case &c : cases) {
        testing_support::Messages().Clear();
        EXPECT_EQ(Compile(c.script), CompileOutcome::Failed) << c.what;
        EXPECT_EQ(LastText(), QString::fromLatin1(c.message)) << c.what;
        EXPECT_EQ(UcsSequences().m_pSeqHead, nullptr) << c.what;
        EXPECT_EQ(UcsSequences().m_pLoopHead, nullptr) << c.what;
    }
    QStringList tooMany;
    for (int i = 1; i < 301; ++i)
        tooMany << QStringLiteral("[__] wait x1");
    tooMany << "[__] end";
    EXPECT_EQ(Compile(tooMany), CompileOutcome::Failed);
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
                 {"two ends", QStringLiteral("[__] end")}};
    for (const Case &c : cases) {
        QStringList script;
        for (int pair = 0; pair < 8000; ++pair) {
            const QString label = QString::asprintf("%c%c", 'A' + pair % 26, 'a' + (pair / 26) % 26);
            script << QStringLiteral("[%1] wait x1").arg(label) << QStringLiteral("[__] Jump to [%1]").arg(label);
        }
        if (!c.extra.isEmpty())
            script << c.extra;
        script << QStringLiteral("[__] end");
        testing_support::Messages().Clear();
        EXPECT_EQ(Compile(script), CompileOutcome::Failed) << c.what;
        EXPECT_EQ(testing_support::Messages().Texts(), QStringList{"Too many lines in script."}) << c.what;
        EXPECT_EQ(UcsSequences().m_pSeqHead, nullptr) << c.what;
    }
}

TEST_F(UcsCompiler, JumpChecksSeeEveryLabelOnItsLine)
{
    // A line may hold several bracketed texts; the label of a jump is found whichever of them it is. A file line
    // that is no stored form is kept whole: it holds its texts, but is no Wait.
    struct Case {
        const char *what;
        QStringList script;
        const char *message; // nullptr: compiles
    } cases[] = {
        {"label after another bracket",
         {"[x] [L1]  wait x1", Out(2, "__", 1), "[__] Jump to [L1]", "[__] end"},
         "There must be atleast one wait command between jump statement and destination command."},
        {"label after another bracket, a wait on the way",
         {"[x] [L1]  wait x1", "[__] wait x3", "[__] Jump to [L1]", "[__] end"},
         "Syntax error at line1."},
        // Read as the label "x] [L1" of a Wait: the first "] " that leaves a valid command ends the label.
        {"two bracketed texts before a wait",
         {"[x] [L1] wait x1", Out(2, "__", 1), "[__] Jump to [L1]", "[__] end"},
         nullptr},
        {"label used twice by text",
         {"[L1] wait x1", "[__] wait x2 [L1]", "[__] wait x3", "[__] Jump to [L1]", "[__] end"},
         "Jump Label L1: is defined more than once in the UCS Script."},
        {"nearest holder above is a comment",
         {"[L1] wait x1", "[__] ; [L1]", "[__] Jump to [L1]", "[__] end"},
         "The destination is not a valid UCS command."},
        {"wait between destination and jump",
         {Out(1, "L1", 1), "[__] wait x4", "[__] Jump to [L1]", "[__] end"},
         nullptr},
        {"one-character label",
         {"[Z] wait x1", "[__] Jump to [Z]", "[__] end"},
         "Jump command specified at line no 2 does not have a destination command."},
        {"label text that ends in a bracket",
         {"[Z]] wait x1 ", "[__] wait x2", "[__] Jump to [Z]", "[__] end"},
         "Syntax error at line1."},
        // A label of the editor that holds "]" is read back as it was made, and its jump finds it.
        {"a stored label that holds the bracket",
         {"[Z]] wait x1", "[__] wait x2", "[__] Jump to [Z]]", "[__] end"},
         nullptr},
        {"long label without its short form",
         {Out(1, "__", 1), "[ABC] wait x1", "[__] Jump to [ABC]", "[__] end"},
         "Jump command specified at line no 3 does not have a destination command."},
    };
    for (const Case &c : cases) {
        testing_support::Messages().Clear();
        const CompileOutcome outcome = Compile(c.script);
        if (c.message == nullptr) {
            EXPECT_EQ(outcome, CompileOutcome::Compiled) << c.what << ": " << LastText().toStdString();
        } else {
            EXPECT_EQ(outcome, CompileOutcome::Failed) << c.what;
            EXPECT_EQ(LastText(), QString::fromLatin1(c.message)) << c.what;
        }
    }
    // The numbering of a jump takes its whole label text; lines with the jump's own text count for nothing.
    const QStringList s = {"[__] wait x1", "[__] Jump to [ABC]", "[ABC] wait x1", "[__] Jump to [ABC]"};
    EXPECT_EQ(Jump(s, 3), "jump 2");
    EXPECT_EQ(Jump({"[AB] wait x1", "[__] Jump to [ABC]"}, 1), "");
}

TEST_F(UcsCompiler, EmptyTableAndCommentOnlyScripts)
{
    EXPECT_EQ(Compile({"[__] ; only a note"}), CompileOutcome::NothingToCompile);
    EXPECT_EQ(Compile({}), CompileOutcome::NothingToCompile);
    FreeTable();
    MakeTable({});
    EXPECT_EQ(Compile({Out(1, "__", 1), "[__] end"}), CompileOutcome::Failed);
    EXPECT_EQ(LastText(), "No frames selected in Transmit Frame Table.");
}

TEST_F(UcsCompiler, ThreeByteHeadersGoOutReversed)
{
    ASSERT_EQ(Compile({Out(1, "__", 3), "[__] end"}), CompileOutcome::Compiled);
    EXPECT_EQ(UcsSequences().m_pSeqHead->Frame.strId, "c3b2a1");
}

TEST_F(UcsCompiler, AssociatedFrameGoesFirstAndShiftsJumpNumbers)
{
    // Stored as the Configure Associate Frame dialog stores it.
    AssocFrameList::BuildAll();
    AssocFrameList::Store(1, "CAN - STD", "AA", 1, "7E0", "Wake", 30);

    const QStringList s = {Out(1, "__", 4), "[L1] wait x5", Out(3, "__", 1), "[__] Jump to [L1]", "[__] end"};
    EXPECT_EQ(Jump(s, 3), "jump 4");
    ASSERT_EQ(Compile(s), CompileOutcome::Compiled) << LastText().toStdString();
    const UcsCommandNode *a = UcsSequences().m_pSeqHead;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Frame.strId, "7E0");
    EXPECT_EQ(a->nRepeat, 1u);
    EXPECT_EQ(a->nIntervalMs, 1u);
    EXPECT_EQ(Steps(UcsSequences().m_pSeqHead), (std::vector<Step>{{0, 0}, {4, 30}, {1, 5}}));
    EXPECT_EQ(Steps(UcsSequences().m_pLoopHead), (std::vector<Step>{{1, 5}}));
    AssocFrameList::FreeAll();
}

TEST_F(UcsCompiler, AssociatedFrameLoadedFromATableFileGoesFirst)
{
    AssocFrameList::BuildAll();
    AssocFrameList::Store(1, "CAN - STD", "AA BB", 2, "6F1", "Lead", 45);
    const QByteArray file = tft::WriteTableFile({}, true);
    AssocFrameList::BuildAll(); // a later start: nothing stored until the file is read
    tft::ApplyAssociations(tft::ReadTableFile(file));

    ASSERT_EQ(Compile({Out(1, "__", 4), "[__] end"}), CompileOutcome::Compiled) << LastText().toStdString();
    const UcsCommandNode *a = UcsSequences().m_pSeqHead;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Frame.strId, "6F1");
    EXPECT_EQ(a->Frame.strData, "AA BB");
    EXPECT_EQ(a->Frame.nDataCount, 2);
    // Output of the associated frame, the wait of its delay, output of the row.
    EXPECT_EQ(Steps(UcsSequences().m_pSeqHead), (std::vector<Step>{{0, 0}, {4, 45}}));
    AssocFrameList::FreeAll();
}

TEST_F(UcsCompiler, KindIsTheCommandWordAfterTheLabel)
{
    // Acronyms holding command words stay outputs; a Wait-named output is no wait for the jump check.
    MakeTable({{"EndSwitch", "100"}, {"WaitLamp", "200"}, {"Jump;Rel", "300"}});
    auto out = [](int n, const char *label, const char *acr, int row) {
        (void)n;
        (void)acr; // the row's own acronym, shown once the line is read
        return QStringLiteral("[%1] output frame%2 r1 x1").arg(QLatin1String(label)).arg(row);
    };
    const QStringList s = {out(1, "L1", "EndSwitch", 1), out(2, "__", "Jump;Rel", 3), "[__] wait x40",
                           "[__] Jump to [L1]", "[__] end"};
    ASSERT_EQ(Compile(s), CompileOutcome::Compiled) << LastText().toStdString();
    EXPECT_EQ(Steps(UcsSequences().m_pLoopHead), (std::vector<Step>{{1, 40}, {3, 0}}));

    testing_support::Messages().Clear();
    const QStringList noWait = {out(1, "L1", "WaitLamp", 2), "[__] Jump to [L1]", "[__] end"};
    EXPECT_EQ(Compile(noWait), CompileOutcome::Failed);
    EXPECT_EQ(LastText(), "There must be atleast one wait command between jump statement and destination command.");

    EXPECT_EQ(FromFileLine(out(1, "__", "EndSwitch", 1)).kind, LineKind::Output);
    EXPECT_EQ(DisplayText(FromFileLine(out(1, "__", "EndSwitch", 1)), 1),
              "1 [__] Output Frame  EndSwitch(0x100), 1 times @1ms interval [TFT #1]");
    EXPECT_EQ(FromFileLine("[;A] wait x5").kind, LineKind::Wait);
    EXPECT_EQ(FromFileLine("[__] ; End of the Wait").kind, LineKind::Comment);
    EXPECT_EQ(FromFileLine("[EN] wait x5").kind, LineKind::Wait);
    EXPECT_EQ(FromFileLine("[__] ; output frame1").kind, LineKind::Comment);
}

TEST_F(UcsCompiler, CommentNamingALabelAboveItsDestinationIsNoDestination)
{
    const QStringList s = {"[__] ; the loop starts at [L1]", Out(2, "L1", 2), "[__] wait x10",
                           "[__] Jump to [L1]", "[__] end"};
    EXPECT_EQ(Jump(s, 3), "jump 2");
    ASSERT_EQ(Compile(s), CompileOutcome::Compiled) << LastText().toStdString();
    EXPECT_EQ(Steps(UcsSequences().m_pSeqHead), (std::vector<Step>{{2, 0}}));
    EXPECT_EQ(Steps(UcsSequences().m_pLoopHead), (std::vector<Step>{{2, 10}}));
}

TEST_F(UcsCompiler, ARunawayScriptIsRefusedWithAMessage)
{
    // The first jump is passed before the walk enters the repeated part, so the loop test never holds there.
    const QStringList s = {"[__] Jump to [F1]", "[B1] wait x10",    Out(3, "C1", 1), "[__] Jump to [B1]",
                           "[F1] wait x5",     "[__] Jump to [C1]", "[__] end"};
    // A forward jump names its destination's own number: its own line counts on the way.
    EXPECT_EQ(Jump(s, 0), "jump 5");
    EXPECT_EQ(Jump(s, 3), "jump 2");
    EXPECT_EQ(Compile(s), CompileOutcome::Failed);
    EXPECT_EQ(LastText(), "The jumps of the script never reach its End command.");
    EXPECT_EQ(UcsSequences().m_pSeqHead, nullptr);
    EXPECT_EQ(UcsSequences().m_pLoopHead, nullptr);
}

TEST_F(UcsCompiler, AForwardJumpLandsOnItsDestination)
{
    const QStringList s = {Out(1, "__", 1),   "[__] Jump to [F1]", Out(3, "__", 2),
                           "[F1] wait x5", Out(5, "__", 3),       "[__] end"};
    ASSERT_EQ(Compile(s), CompileOutcome::Compiled) << LastText().toStdString();
    EXPECT_EQ(Steps(UcsSequences().m_pSeqHead), (std::vector<Step>{{1, 0}, {3, 5}}));
    EXPECT_EQ(UcsSequences().m_pLoopHead, nullptr);
}

TEST_F(UcsCompiler, ABlankLineAboveTheDestinationLeavesTheJumpOnIt)
{
    // A file line holding only its label is no command and takes no number: the jump must not count it either.
    const QStringList s = {"[__] ", Out(2, "L1", 2), "[__] wait x100", Out(4, "__", 1), "[__] wait x7",
                           "[__] Jump to [L1]", "[__] end"};
    EXPECT_EQ(Jump(s, 5), "jump 1");
    ASSERT_EQ(Compile(s), CompileOutcome::Compiled) << LastText().toStdString();
    EXPECT_EQ(Steps(UcsSequences().m_pSeqHead), (std::vector<Step>{{2, 0}, {1, 100}}));
    EXPECT_EQ(Steps(UcsSequences().m_pLoopHead), (std::vector<Step>{{2, 7}, {1, 100}}));
}

TEST_F(UcsCompiler, AStepCarriesEveryFieldOfItsRow)
{
    // The step keeps its own copy of the frame: it is what goes out when its row is gone by the next start.
    struct Case {
        const char *protocol;
        int flags;
        uint32_t sent;
    } cases[] = {{"CAN - EXT", 0x305, 0x305}, {"LIN_1x", 0x104, 0x10000}, {"LIN_2x", 0x206, 0x20000},
                 {"LIN_2x", 0x307, 0}, {"LIN_1x", 0x008, 0}};
    for (const Case &c : cases) {
        TftFrameNode *row = ucs::TableRow(2);
        ASSERT_NE(row, nullptr);
        row->strProtocol = QLatin1String(c.protocol);
        row->strData = QStringLiteral("A5 5A 3C");
        row->nDataCount = 3;
        row->nChannel = 7;
        row->nFlags = c.flags;
        ASSERT_EQ(Compile({Out(1, "__", 2, 4, 25), "[__] end"}), CompileOutcome::Compiled) << c.protocol;
        const UcsCommandNode *s = UcsSequences().m_pSeqHead;
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->nTableLine, 2) << c.protocol;
        EXPECT_EQ(s->Frame.strId, "200") << c.protocol;
        EXPECT_EQ(s->Frame.strData, "A5 5A 3C") << c.protocol;
        EXPECT_EQ(s->Frame.nDataCount, 3) << c.protocol;
        EXPECT_EQ(s->Frame.nChannel, 7) << c.protocol;
        EXPECT_EQ(s->Frame.dwFlags, c.sent) << c.protocol << " " << c.flags;
        EXPECT_EQ(s->nRepeat, 4u) << c.protocol;
        EXPECT_EQ(s->nIntervalMs, 25u) << c.protocol;
    }
}

namespace {

// Every field a compiled step carries, so that a test can compare a whole step list at once.
struct FullStep {
    uint32_t command;
    int number;
    int row;
    QString id;
    QString data;
    int channel;
    int count;
    uint32_t flags;
    uint32_t interval;
    uint32_t wait;
    uint32_t repeat;
    bool operator==(const FullStep &) const = default;
};

void PrintTo(const FullStep &s, std::ostream *os)
{
    *os << "{cmd " << s.command << " #" << s.number << " row " << s.row << " id " << s.id.toStdString() << " data '"
        << s.data.toStdString() << "' ch " << s.channel << " n " << s.count << " flags 0x" << std::hex << s.flags
        << std::dec << " x" << s.interval << " wait " << s.wait << " r" << s.repeat << "}";
}

std::vector<FullStep> FullSteps(const UcsCommandNode *n)
{
    std::vector<FullStep> out;
    for (const UcsCommandNode *prev = nullptr; n; prev = n, n = n->pNext) {
        EXPECT_EQ(n->pPrev, prev);
        out.push_back({n->nCommand, n->nNumber, n->nTableLine, n->Frame.strId, n->Frame.strData, n->Frame.nChannel,
                       n->Frame.nDataCount, n->Frame.dwFlags, n->nIntervalMs, n->nWaitMs, n->nRepeat});
    }
    return out;
}

} // namespace

TEST_F(UcsCompiler, EveryFieldOfEveryStepOfARowWithAnAssociatedFrame)
{
    // Each protocol's row sends its own flag word; its associated frame goes out extended (1) for the 29-bit and
    // three-byte-header protocols and plain (0) for the rest; three-byte headers go out reversed, both the row's and
    // the associated frame's.
    struct Case {
        const char *protocol;
        const char *rowId, *rowSent;
        const char *assocId, *assocSent;
        uint32_t assocFlags;
    } cases[] = {
        {"CAN - STD", "123", "123", "7E0", "7E0", 0},
        {"CAN - EXT", "18DAF110", "18DAF110", "18DB33F1", "18DB33F1", 1},
        {"J1939", "18FEF100", "18FEF100", "CFE6CEE", "CFE6CEE", 1},
        {"J1850 - 3H (VPWM)", "A1B2C3", "c3b2a1", "D4E5F6", "f6e5d4", 1},
        {"J1850 - 3H (PWM)", "618A0B", "b8a61", "3C4D5E", "5e4d3c", 1},
        {"J1850 - 1H (VPWM)", "A1", "A1", "B2", "B2", 0},
        {"LIN_2x", "21", "21", "3A", "3A", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.protocol);
        MakeTable({{"ONE", "100"}, {"ROW", c.rowId, c.protocol, 7, 1}});
        TftFrameNode *row = ucs::TableRow(2);
        ASSERT_NE(row, nullptr);
        row->strData = QStringLiteral("A5 5A 3C");
        row->nDataCount = 3;
        // LIN rows send the frame kind of their flags; every other row sends its flag word itself.
        const bool lin = QLatin1String(c.protocol).startsWith(QLatin1String("LIN"));
        row->nFlags = lin ? 0x206 : 0x305;
        const uint32_t rowFlags = lin ? 0x20000u : 0x305u;
        AssocFrameList::BuildAll();
        AssocFrameList::Store(7, QLatin1String(c.protocol), "11 22 33 44 55", 5, QLatin1String(c.assocId), "Lead",
                              45);
        const QStringList s = {Out(1, "__", 2, 4, 25), "[__] wait x9", Out(3, "__", 1, 6, 11), "[__] end"};
        const std::vector<FullStep> expected = {
            {0, 1, 0, c.assocSent, "11 22 33 44 55", 7, 5, c.assocFlags, 1, 0, 1},
            {0, 2, 2, c.rowSent, "A5 5A 3C", 7, 3, rowFlags, 25, 45, 4},
            {0, 3, 1, "100", "01 02", 1, 2, 0, 11, 9, 6},
        };
        // A second compile starts from nothing the first one left.
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass);
            ASSERT_EQ(Compile(s), CompileOutcome::Compiled) << LastText().toStdString();
            EXPECT_EQ(FullSteps(UcsSequences().m_pSeqHead), expected);
            EXPECT_EQ(UcsSequences().m_nSeqSteps, 3u);
            EXPECT_EQ(UcsSequences().m_pLoopHead, nullptr);
            EXPECT_EQ(UcsSequences().m_nLoopSteps, 0u);
        }
        // The same lines as a loop: the loop's turn carries the same steps, its first one after the closing wait.
        const QStringList loop = {Out(1, "L1", 2, 4, 25), "[__] wait x9", Out(3, "__", 1, 6, 11), "[__] wait x13",
                                  "[__] Jump to [L1]", "[__] end"};
        std::vector<FullStep> turn = expected;
        turn[0].wait = 13;
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass);
            ASSERT_EQ(Compile(loop), CompileOutcome::Compiled) << LastText().toStdString();
            EXPECT_EQ(FullSteps(UcsSequences().m_pSeqHead), expected);
            EXPECT_EQ(FullSteps(UcsSequences().m_pLoopHead), turn);
            EXPECT_EQ(UcsSequences().m_nSeqSteps, 3u);
            EXPECT_EQ(UcsSequences().m_nLoopSteps, 3u);
        }
        AssocFrameList::FreeAll();
    }
}

// A line whose row was missing when it was read names no frame in the jump numbering, even once the table has that
// row again with an associated frame: the line shows no table line to look the frame up by.
TEST_F(UcsCompiler, ALineMarkedMissingTakesOneNumberInTheJumpsTarget)
{
    MakeTable({{"ONE", "100"}});
    const ucs::Script s = FileScript({Out(1, "__", 2), "[L1] wait x5", Out(3, "__", 1), "[__] Jump to [L1]", "[__] end"});
    ASSERT_TRUE(s[0].rowMissing);
    MakeTable({{"ONE", "100"}, {"TWO", "200", "CAN - STD", 1, 1}});
    AssocFrameList::BuildAll();
    AssocFrameList::Store(1, "CAN - STD", "AA", 1, "7E0", "Wake", 30);
    EXPECT_EQ(JumpStoredForm(s, 3), "jump 2");
    // The same line read while its row is there takes the associated frame's two numbers too.
    EXPECT_EQ(Jump({Out(1, "__", 2), "[L1] wait x5", Out(3, "__", 1), "[__] Jump to [L1]", "[__] end"}, 3), "jump 4");
    AssocFrameList::FreeAll();
}
