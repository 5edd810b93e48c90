// The DBC reader on small hand-written files: frames and identifiers, signals and their fields, multiplexed
// frames, comments, value tables, version lines, long lines, refused frames, the file and cancel paths.
#include "app/TavorlinApp.h"
#include "database/import/DbcDump.h"
#include "database/import/DbcImporter.h"
#include "app/ImportProgress.h"
#include "database/import/VectorTxtImporter.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/ResString.h"

#include "TestMain.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using testing_support::Messages;

namespace {

QStringList Names(const VectorSignalNode *s)
{
    QStringList out;
    for (; s; s = s->pNext)
        out.append(s->szSignalName);
    return out;
}

int CountFrames(const VectorFrameNode *f)
{
    int n = 0;
    for (; f; f = f->pNext)
        ++n;
    return n;
}

QStringList Values(const ValueTextNode *v)
{
    QStringList out;
    for (; v; v = v->pNext)
        out.append(QString::number(v->lValue) + "=" + v->strText);
    return out;
}

class DbcParserTest : public ::testing::Test {
protected:
    int Parse(const QByteArray &text) { return m_dbc.ParseBytes(text, QStringLiteral("test.dbc")); }
    CDbcImporter m_dbc;
};

TEST_F(DbcParserTest, FrameLineGivesIdentifierNameLengthAndKind)
{
    ASSERT_EQ(Parse("BO_ 100 Door: 6 BCM\n"
                    "BO_ 2147483748 Ext: 8 BCM\n"),
              1);
    const VectorFrameNode *f = m_dbc.pFrameHead;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->uiFrameId, 100u);
    EXPECT_EQ(f->szFrameName.Text(), "Door");
    EXPECT_EQ(f->szAcronym.Text(), "Door");
    EXPECT_EQ(f->iByteCount, 6);
    EXPECT_EQ(f->uiIdType, 1u);
    EXPECT_EQ(f->bStandardId, 1);
    EXPECT_EQ(f->uiRepetitionRate, 5000u);
    EXPECT_EQ(f->pPrev, nullptr);
    const VectorFrameNode *e = f->pNext;
    ASSERT_NE(e, nullptr);
    // Bit 31 is the extended mark; it is gone after the parse.
    EXPECT_EQ(e->uiFrameId, 100u);
    EXPECT_EQ(e->uiIdType, 2u);
    EXPECT_EQ(e->bStandardId, 0);
    EXPECT_EQ(e->pPrev, f);
    EXPECT_EQ(m_dbc.pFrameTail, e);
    EXPECT_EQ(m_dbc.iFrameCount, 2);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bDbcImport, 1);
}

TEST_F(DbcParserTest, StandardIdentifierAbove7FFIsRefusedWithItsSignals)
{
    ASSERT_EQ(Parse("BO_ 100 Good: 8 X\n"
                    " SG_ A : 0|8@1+ (1,0) [0|255] \"\" Y\n"
                    "BO_ 2048 Bad: 8 X\n"
                    " SG_ B : 0|8@1+ (1,0) [0|255] \"\" Y\n"
                    " SG_ C m1 : 8|8@1+ (1,0) [0|255] \"\" Y\n"
                    "BO_ 3758096384 TooBig: 8 X\n"
                    " SG_ D : 0|8@1+ (1,0) [0|255] \"\" Y\n"
                    "BO_ 2684354559 MaxExt: 8 X\n"),
              1);
    EXPECT_EQ(CountFrames(m_dbc.pFrameHead), 2);
    EXPECT_EQ(m_dbc.iFrameCount, 2);
    EXPECT_EQ(Names(m_dbc.pFrameHead->pSignals), QStringList({"A"}));
    EXPECT_EQ(m_dbc.pFrameHead->pNext->uiFrameId, 0x1FFFFFFFu);
    const VectorFrameNode *bad = m_dbc.pInvalidFrameHead;
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->szAcronym.Text(), "2048");
    EXPECT_EQ(bad->uiFrameId, 2048u);
    EXPECT_EQ(bad->szFrameName.Text(), "Bad");
    // The multiplexed signal of a refused frame is listed there (indicator included) and joins no frame.
    EXPECT_EQ(Names(bad->pSignals), QStringList({"B", "C m1"}));
    ASSERT_NE(bad->pNext, nullptr);
    EXPECT_EQ(bad->pNext->szAcronym.Text(), "3758096384");
    EXPECT_EQ(Names(bad->pNext->pSignals), QStringList({"D"}));
    EXPECT_EQ(m_dbc.pFrameHead->pModeGroups, nullptr);
}

TEST_F(DbcParserTest, RefusedIdentifierSeenTwiceKeepsOneEntryAndSignalsGoToIt)
{
    ASSERT_EQ(Parse("BO_ 2048 First: 8 X\n"
                    " SG_ A : 0|8@1+ (1,0) [0|255] \"\" Y\n"
                    "BO_ 4095 Other: 8 X\n"
                    " SG_ B : 0|8@1+ (1,0) [0|255] \"\" Y\n"
                    "BO_ 2048 Again: 8 X\n"
                    " SG_ C : 0|8@1+ (1,0) [0|255] \"\" Y\n"),
              1);
    const VectorFrameNode *first = m_dbc.pInvalidFrameHead;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->pNext, nullptr);
    EXPECT_EQ(first->pNext->pNext, nullptr);
    EXPECT_EQ(Names(first->pSignals), QStringList({"A", "C"}));
    EXPECT_EQ(Names(first->pNext->pSignals), QStringList({"B"}));
    EXPECT_EQ(m_dbc.iFrameCount, 0);
}

TEST_F(DbcParserTest, SignalLineBeforeAnyFrameIsIgnored)
{
    ASSERT_EQ(Parse(" SG_ Lost : 0|8@1+ (1,0) [0|255] \"\" Y\n"
                    "BO_ 100 F: 8 X\n"
                    " SG_ A : 0|8@1+ (1,0) [0|255] \"\" Y\n"),
              1);
    EXPECT_EQ(m_dbc.pInvalidFrameHead, nullptr);
    EXPECT_EQ(Names(m_dbc.pFrameHead->pSignals), QStringList({"A"}));
}

TEST_F(DbcParserTest, SignalFieldsAreReadAsWritten)
{
    ASSERT_EQ(Parse("BO_ 100 F: 8 X\n"
                    " SG_ Speed : 12|4@0+ (0.5,-40) [-40|87.5] \" km/h \" Y,Z\n"
                    " SG_ Big : 0|64@1- (1,0) [-9.2E+018|9.2E+018] \"\" Y\n"
                    " SG_ Plus : 8|8@1- (1,0) [0|10] \"m+s\" Y\n"),
              1);
    const VectorSignalNode *s = m_dbc.pFrameHead->pSignals;
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->szSignalName.Text(), "Speed");
    EXPECT_EQ(s->szAcronym.Text(), "Speed");
    EXPECT_EQ(s->iStartBit, 12);
    EXPECT_EQ(s->iLength, 4);
    EXPECT_EQ(s->szByteOrder.Text(), "MOTOROLA");
    EXPECT_EQ(s->bSigned, 0);
    EXPECT_EQ(s->iBitInByte, 4);
    EXPECT_EQ(s->iByteIndex, 1);
    EXPECT_DOUBLE_EQ(s->dFactor, 0.5);
    EXPECT_DOUBLE_EQ(s->dOffset, -40.0);
    EXPECT_DOUBLE_EQ(s->dMinimum, -40.0);
    EXPECT_DOUBLE_EQ(s->dMaximum, 87.5);
    EXPECT_EQ(s->szUnit.Text(), "km/h");
    EXPECT_EQ(s->iDataType, 0);
    EXPECT_DOUBLE_EQ(s->dDefaultValue, -1.0);
    // Sign and order come from the token after '@'; '+' in a limit's exponent or in the unit changes nothing.
    const VectorSignalNode *big = s->pNext;
    EXPECT_EQ(big->bSigned, 1);
    EXPECT_EQ(big->szByteOrder.Text(), "INTEL");
    EXPECT_DOUBLE_EQ(big->dMinimum, -9.2e18);
    const VectorSignalNode *plus = big->pNext;
    EXPECT_EQ(plus->bSigned, 1);
    EXPECT_EQ(plus->szByteOrder.Text(), "INTEL");
    EXPECT_EQ(plus->szUnit.Text(), "m+s");
    EXPECT_EQ(g_strDbByteOrder, "Intel");
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    EXPECT_EQ(g->m_strImportByteOrder, "MOTOROLA");
    EXPECT_EQ(g->m_bMixedByteOrder, 1u);
}

// The real numbers (factor, offset, limits) that do not read keep their start values; a whole number that does
// not read leaves its frame or signal out (the number tables of ImportNumberTokensTest).
TEST_F(DbcParserTest, NumbersThatDoNotReadKeepTheirStartValues)
{
    ASSERT_EQ(Parse("BO_ 100 F: 8 X\n"
                    " SG_ A : 0|8@1+ (f,o) [lo|hi] \"\" Y\n"
                    " SG_ B : 3|2@9+ (1,0) [0|1] \"\" Y\n"
                    "BO_ 200 G: x X\n"
                    " SG_ C : a|b@1+ (1,0) [0|1] \"\" Y\n"),
              1);
    EXPECT_EQ(m_dbc.pFrameHead->iByteCount, 8);
    EXPECT_EQ(m_dbc.pFrameHead->pNext, nullptr);
    const VectorSignalNode *a = m_dbc.pFrameHead->pSignals;
    EXPECT_EQ(a->iStartBit, 0);
    EXPECT_EQ(a->iLength, 8);
    EXPECT_DOUBLE_EQ(a->dFactor, -1.0);
    EXPECT_DOUBLE_EQ(a->dOffset, -1.0);
    EXPECT_DOUBLE_EQ(a->dMinimum, -1.0);
    EXPECT_DOUBLE_EQ(a->dMaximum, -1.0);
    // An order character other than 0 or 1 leaves the order and the positions unset.
    const VectorSignalNode *b = a->pNext;
    EXPECT_EQ(b->szByteOrder.Text(), "");
    EXPECT_EQ(b->iBitInByte, -1);
    EXPECT_EQ(b->iByteIndex, -1);
}

TEST_F(DbcParserTest, ModeGroupsGetCopiesOfThePlainSignals)
{
    ASSERT_EQ(Parse("BO_ 100 F: 8 X\n"
                    " SG_ Mode M : 0|8@1+ (1,0) [0|3] \"\" Y\n"
                    " SG_ A m0 : 8|8@1+ (1,0) [0|255] \"\" Y\n"
                    " SG_ B m1 : 8|8@1+ (1,0) [0|255] \"\" Y\n"
                    " SG_ C : 16|8@1+ (1,0) [0|255] \"\" Y\n"
                    " SG_ D m3 : 24|8@1+ (1,0) [0|255] \"\" Y\n"
                    " SG_ E m0 : 32|8@1+ (1,0) [0|255] \"\" Y\n"
                    "VAL_ 100 C 0 \"off\" 1 \"on\" ;\n"
                    "VAL_ 100 B 5 \"five\" ;\n"
                    "CM_ SG_ 100 B \"not kept\";\n"
                    "CM_ SG_ 100 C \"kept\";\n"),
              1);
    const VectorFrameNode *f = m_dbc.pFrameHead;
    EXPECT_EQ(f->bMultiplexed, 1);
    EXPECT_EQ(f->pSignals, nullptr);
    QStringList groups;
    for (const VectorModeGroup *g = f->pModeGroups; g; g = g->pNext)
        groups.append(QString::number(g->uiModeValue) + ":" + Names(g->pSignals).join(","));
    // The multiplexor is a plain signal of the frame: every group has it too.
    EXPECT_EQ(groups, QStringList({"0:A,E,Mode,C", "1:B,Mode,C", "3:D,Mode,C"}));
    EXPECT_EQ(f->iMuxStartBit, 0);
    EXPECT_EQ(f->iMuxLength, 8);
    EXPECT_EQ(f->bMuxMotorola, 0);
    const VectorModeGroup *g1 = f->pModeGroups->pNext;
    EXPECT_EQ(Values(g1->pSignals->pValues), QStringList({"5=five"}));
    EXPECT_EQ(g1->pSignals->szComment.Text(), "");
    EXPECT_EQ(g1->pSignals->pNext->bMultiplexor, 1);
    EXPECT_EQ(g1->pSignals->bMultiplexor, 0);
    // Each copy has its own value table and the comment read before the copy was made.
    const VectorSignalNode *c0 = f->pModeGroups->pSignals->pNext->pNext->pNext;
    const VectorSignalNode *c1 = g1->pSignals->pNext->pNext;
    EXPECT_NE(c0, c1);
    EXPECT_NE(c0->pValues, c1->pValues);
    EXPECT_EQ(Values(c1->pValues), QStringList({"0=off", "1=on"}));
    EXPECT_EQ(c1->szComment.Text(), "kept");
    EXPECT_EQ(m_dbc.PlainSignalCopies(f), 2);
}

TEST_F(DbcParserTest, GroupValueThatDoesNotReadDropsTheLineAndKeepsPlainSignals)
{
    ASSERT_EQ(Parse("BO_ 100 F: 8 X\n"
                    " SG_ Odd mx : 8|8@1+ (1,0) [0|255] \"\" Y\n"
                    " SG_ A : 0|8@1+ (1,0) [0|255] \"\" Y\n"),
              1);
    EXPECT_EQ(m_dbc.pFrameHead->bMultiplexed, 0);
    EXPECT_EQ(Names(m_dbc.pFrameHead->pSignals), QStringList({"A"}));
}

TEST_F(DbcParserTest, CommentsAndValueTables)
{
    Messages().Clear();
    ASSERT_EQ(Parse("BO_ 100 F: 8 X\n"
                    " SG_ A : 0|8@1+ (1,0) [0|255] \"\" Y\n"
                    "BO_ 100 Twin: 8 X\n"
                    " SG_ A : 0|8@1+ (1,0) [0|255] \"\" Y\n"
                    "CM_ BO_ 100 \"Door; \"open\" state\";\n"
                    "CM_ SG_ 100 A \"first line\n"
                    "second line\";\n"
                    "VAL_ 100 A 0 \"a;b\" 1 \"say \\\"hi\\\"\" x \"same\" ;\n"
                    "VAL_ 100 A 7 \"more\" ;\n"
                    "VAL_ 999 A 0 \"nobody\" ;\n"
                    "VAL_TABLE_ T 0 \"x\" ;\n"),
              1);
    // The first frame of an identifier keeps it, with the comments and value tables of the identifier; the second
    // is left out and named.
    const VectorFrameNode *f = m_dbc.pFrameHead;
    EXPECT_EQ(f->szComment.Text(), "Door open state");
    EXPECT_EQ(f->pNext, nullptr);
    EXPECT_EQ(m_dbc.pInvalidFrameHead, nullptr);
    EXPECT_EQ(Messages().Ids(), (QList<unsigned>{64833, 64840}));
    EXPECT_TRUE(Messages().Texts().contains(
        platform::ResString(64833).arg(QStringLiteral("100 Twin (an earlier frame has its identifier)"))));
    const VectorSignalNode *a = f->pSignals;
    EXPECT_EQ(a->szComment.Text(), "first line");
    // A value that is no number ("x") is left out, not stored under the value before it.
    EXPECT_EQ(Values(a->pValues), QStringList({"0=a b", "1=say \"hi\"", "7=more"}));
}

// A value description keeps its value as written, of either sign, up to 2^53: the database's Value column holds no
// larger whole number exactly. One beyond is left out, named in a message and in the line problems, and the
// entries after it are read; a value that is no whole number is left out and named the same way.
TEST_F(DbcParserTest, ValueDescriptionsKeepTheirValueAsWrittenUpTo2To53)
{
    Messages().Clear();
    ASSERT_EQ(Parse("BO_ 950 ODO: 8 X\n"
                    " SG_ Odo : 0|32@1+ (1,0) [0|0] \"\" Y\n"
                    "VAL_ 950 Odo 4294967295 \"SNA\" 2147483648 \"Half\" 4294967296 \"Past\" 0 \"Zero\" "
                    "-2147483649 \"Low\" 18446744073709551615 \"Huge\" x \"Same\" 9007199254740992 \"Edge\" "
                    "-9007199254740993 \"Under\" 99999999999999999999999 \"Far\" +12 \"  Plus\" ;\n"),
              1);
    const VectorSignalNode *odo = m_dbc.pFrameHead->pSignals;
    ASSERT_NE(odo, nullptr);
    EXPECT_EQ(Values(odo->pValues), QStringList({"4294967295=SNA", "2147483648=Half", "4294967296=Past", "0=Zero",
                                                 "-2147483649=Low", "9007199254740992=Edge", "12=Plus"}));
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{64840});
    EXPECT_EQ(Messages().LastText(),
              platform::ResString(64840).arg(QStringLiteral(
                  "ODO.Odo 18446744073709551615, ODO.Odo x, ODO.Odo -9007199254740993, "
                  "ODO.Odo 99999999999999999999999")));
    QStringList problems;
    for (const ImportLineProblem &p : m_dbc.LineProblems()) {
        EXPECT_EQ(p.nLine, 3);
        problems << p.strError;
    }
    EXPECT_EQ(problems.size(), 4);
    EXPECT_EQ(problems.value(0), QStringLiteral("Value description not imported: the value 18446744073709551615 of "
                                                "signal Odo cannot be stored exactly"));
    EXPECT_EQ(problems.value(1),
              QStringLiteral("Value description not imported: the value x of signal Odo is not a whole number"));
    // The dump shows the kept values as written.
    const QJsonObject dump = DbcModelToJson(m_dbc, QString());
    const QJsonObject values =
        dump["frames"].toArray()[0].toObject()["signals"].toArray()[0].toObject()["values"].toObject();
    EXPECT_EQ(values.keys(), QStringList({"-2147483649", "0", "12", "2147483648", "4294967295", "4294967296",
                                          "9007199254740992"}));
    // Nothing left out: no message.
    Messages().Clear();
    CDbcImporter other;
    ASSERT_EQ(other.ParseBytes("BO_ 1 F: 8 X\n SG_ A : 0|8@1+ (1,0) [0|0] \"\" Y\nVAL_ 1 A -9007199254740992 \"Min\" ;\n",
                               QStringLiteral("ok.dbc")),
              1);
    EXPECT_EQ(Values(other.pFrameHead->pSignals->pValues), QStringList({"-9007199254740992=Min"}));
    EXPECT_EQ(Messages().Count(), 0);
}

// Each value token alone before an entry that reads: a token is taken only when all of it is a decimal whole
// number; any other leaves its entry out, named in the message and the line problems, and the next entry is kept.
// (A DBC value is a blank-delimited token, so it is never empty.)
TEST_F(DbcParserTest, AValueIsTakenOnlyWhenTheWholeTokenIsADecimalNumber)
{
    struct Case {
        const char *token;
        const char *kept; // the entry as stored, or null when left out
    };
    const Case cases[] = {{"0", "0=A"},     {"-1", "-1=A"}, {"4294967295", "4294967295=A"},
                          {"0x10", nullptr}, {"1e3", nullptr}, {"12abc", nullptr},
                          {"abc", nullptr},  {"$10", nullptr}, {"$ZZ", nullptr},
                          {"2.5", nullptr},  {"-", nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.token);
        Messages().Clear();
        CDbcImporter dbc;
        ASSERT_EQ(dbc.ParseBytes(QByteArray("BO_ 7 F: 8 X\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" Y\nVAL_ 7 S ") + c.token +
                                     " \"A\" 5 \"Next\" ;\n",
                                 QStringLiteral("t.dbc")),
                  1);
        const QStringList values = Values(dbc.pFrameHead->pSignals->pValues);
        if (c.kept != nullptr) {
            EXPECT_EQ(values, QStringList({c.kept, "5=Next"}));
            EXPECT_EQ(Messages().Count(), 0);
            EXPECT_TRUE(dbc.LineProblems().empty());
        } else {
            EXPECT_EQ(values, QStringList({"5=Next"}));
            EXPECT_EQ(Messages().Ids(), QList<unsigned>{64840});
            EXPECT_EQ(Messages().LastText(), platform::ResString(64840).arg(QStringLiteral("F.S ") + c.token));
            ASSERT_EQ(dbc.LineProblems().size(), 1u);
            EXPECT_EQ(dbc.LineProblems()[0].strError,
                      QStringLiteral("Value description not imported: the value %1 of signal S is not a whole number")
                          .arg(QString::fromLatin1(c.token)));
        }
    }
}

// A frame of an identifier the database does not hold goes to the list of invalid identifiers (with its signal)
// after a repeated frame too; the repeated one is named only among the frames left out.
TEST_F(DbcParserTest, ARefusedFrameAfterARepeatedOneIsListedAsInvalid)
{
    Messages().Clear();
    ASSERT_EQ(Parse("BO_ 1 A: 8 X\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" Y\n"
                    "BO_ 1 B: 8 X\n SG_ T : 0|8@1+ (1,0) [0|0] \"\" Y\n"
                    "BO_ 4000 C: 8 X\n SG_ U : 0|8@1+ (1,0) [0|0] \"\" Y\n"),
              1);
    EXPECT_EQ(CountFrames(m_dbc.pFrameHead), 1);
    ASSERT_NE(m_dbc.pInvalidFrameHead, nullptr);
    EXPECT_EQ(m_dbc.pInvalidFrameHead->szFrameName.Text(), QStringLiteral("C"));
    EXPECT_EQ(Names(m_dbc.pInvalidFrameHead->pSignals), QStringList({"U"}));
    EXPECT_EQ(m_dbc.pInvalidFrameHead->pNext, nullptr);
    EXPECT_EQ(Messages().LastText(),
              platform::ResString(64833).arg(QStringLiteral(
                  "1 B (an earlier frame has its identifier), 4000 C (a standard identifier above 0x7FF)")));
}

TEST_F(DbcParserTest, NamesHoldingTheAttributeKeywordAreStillRead)
{
    ASSERT_EQ(Parse("BO_ 100 WBA_03: 8 X\n"
                    " SG_ ESP_HBA_aktiv : 0|1@1+ (1,0) [0|1] \"\" Y\n"
                    "BA_ \"GenSigStartValue\" SG_ 100 ESP_HBA_aktiv 0;\n"),
              1);
    ASSERT_NE(m_dbc.pFrameHead, nullptr);
    EXPECT_EQ(m_dbc.pFrameHead->szFrameName.Text(), "WBA_03");
    EXPECT_EQ(Names(m_dbc.pFrameHead->pSignals), QStringList({"ESP_HBA_aktiv"}));
    EXPECT_EQ(m_dbc.iFrameCount, 1);
}

struct VersionCase {
    const char *line;
    uint32_t before;
    uint32_t after;
};

TEST_F(DbcParserTest, VersionLineSetsTheMotorolaVariant)
{
    const VersionCase cases[] = {
        {"VERSION \"\"", 2, 0},     {"VERSION \"1.0F\"", 0, 1}, {"VERSION \"1.0f\"", 0, 1},
        {"VERSION \"1.0B\"", 0, 2}, {"VERSION \"1.0b\"", 0, 2}, {"VERSION \"1.0X\"", 2, 2},
        {"VERSION \"1\"", 1, 0},    {"VERSION \"1.0\"", 1, 1},  {"BO_ 1 F: 8 X", 2, 2},
    };
    for (const VersionCase &c : cases) {
        COzmGlobalsMgr::GetInstance()->m_nMotorolaVariant = c.before;
        ASSERT_EQ(Parse(QByteArray(c.line) + "\nBO_ 2 G: 8 X\n"), 1);
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nMotorolaVariant, c.after) << c.line;
    }
}

TEST_F(DbcParserTest, EmptyFileIsRefusedWithoutFrames)
{
    Messages().Clear();
    ASSERT_EQ(Parse(QByteArray()), 0);
    EXPECT_EQ(Messages().Ids(), QList<unsigned>({63236}));
    EXPECT_EQ(m_dbc.pFrameHead, nullptr);
    EXPECT_EQ(m_dbc.iFrameCount, 0);
}

TEST_F(DbcParserTest, LongLineIsReadAsOneLine)
{
    // A line of 6,000 characters is one line: what stands after its 4,999th character is no line of its own.
    QByteArray line = "BO_ 100 F: 8 X";
    line += QByteArray(4999 - line.size(), ' ');
    line += "BO_ 200 G: 4 X";
    line += QByteArray(6000 - line.size(), ' ');
    ASSERT_EQ(line.size(), 6000);
    ASSERT_EQ(Parse(line + "\n SG_ A : 0|8@1+ (1,0) [0|255] \"\" Y\n"), 1);
    ASSERT_EQ(CountFrames(m_dbc.pFrameHead), 1);
    EXPECT_EQ(m_dbc.pFrameHead->uiFrameId, 100u);
    EXPECT_EQ(m_dbc.pFrameHead->iByteCount, 8);
    EXPECT_EQ(Names(m_dbc.pFrameHead->pSignals), QStringList({"A"}));
}

// The extreme numbers a signal line may hold are read without harm; a signal the database cannot hold with them
// is left out (its line named), and the dump holds the frame with the signal that stays.
TEST_F(DbcParserTest, ExtremeNumbersAreReadAndLeaveTheirSignalsOut)
{
    ASSERT_EQ(Parse("BO_ 100 F: 8 X\n"
                    " SG_ A : 2147483647|2147483647@0+ (1e999,-1e999) [-1e999|1e999] \"\" Y\n"
                    " SG_ B : -2147483648|-2147483648@1- (1,0) [0|0] \"\" Y\n"
                    " SG_ C : 0|8@1- (1,0) [-1e999|1e999] \"\" Y\n"),
              1);
    const VectorSignalNode *c = m_dbc.pFrameHead->pSignals;
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->szAcronym.Text(), "C");
    EXPECT_TRUE(std::isinf(c->dMinimum) && c->dMinimum < 0);
    EXPECT_EQ(c->pNext, nullptr);
    ASSERT_EQ(m_dbc.LineProblems().size(), 2u);
    EXPECT_EQ(m_dbc.LineProblems()[0].nLine, 2);
    EXPECT_EQ(m_dbc.LineProblems()[1].nLine, 3);
    m_dbc.AssignDefaultDataTypes();
    const QJsonObject dump = DbcModelToJson(m_dbc, QString());
    const QJsonArray frames = dump["frames"].toArray();
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0].toObject()["signals"].toArray().size(), 1);
}

// A value table for a name two signals of one group carry goes to the first of them, as a walk of the groups and
// their signals finds it.
TEST_F(DbcParserTest, AValueTableGoesToTheFirstGroupSignalOfItsName)
{
    ASSERT_EQ(Parse("BO_ 100 F: 8 X\n SG_ Mode M : 0|8@1+ (1,0) [0|3] \"\" Y\n"
                    " SG_ A m0 : 8|8@1+ (1,0) [0|255] \"\" Y\n SG_ A m0 : 16|8@1+ (1,0) [0|255] \"\" Y\n"
                    "VAL_ 100 A 1 \"one\" ;\n"),
              1);
    ASSERT_NE(m_dbc.pFrameHead->pModeGroups, nullptr);
    const VectorSignalNode *first = m_dbc.pFrameHead->pModeGroups->pSignals;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->pNext, nullptr);
    EXPECT_EQ(first->iStartBit, 8);
    ASSERT_NE(first->pValues, nullptr);
    EXPECT_EQ(first->pValues->strText, "one");
    EXPECT_EQ(first->pNext->pValues, nullptr);
}

TEST_F(DbcParserTest, TextsAreCutTo259Characters)
{
    const QByteArray longName(300, 'N');
    ASSERT_EQ(Parse("BO_ 100 " + longName + ": 8 X\nCM_ BO_ 100 \"" + QByteArray(400, 'c') + "\";\n"), 1);
    EXPECT_EQ(m_dbc.pFrameHead->szFrameName.Text().size(), 259);
    EXPECT_EQ(m_dbc.pFrameHead->szComment.Text(), QString(259, 'c'));
}

TEST_F(DbcParserTest, SourceIsDecodedAsUtf8OrWindows1252)
{
    ASSERT_EQ(Parse("BO_ 100 F: 8 X\n SG_ A : 0|8@1+ (1,0) [0|255] \"\xc2\xb0"
                    "C\" Y\n"),
              1);
    EXPECT_EQ(m_dbc.pFrameHead->pSignals->szUnit.Text(), QString::fromUtf8("\xc2\xb0"
                                                                           "C"));
    ASSERT_EQ(Parse("BO_ 100 F: 8 X\n SG_ A : 0|8@1+ (1,0) [0|255] \"\xb0"
                    "C\" Y\n"
                    "VAL_ 100 A 0 \"\x80\" ;\n"),
              1);
    EXPECT_EQ(m_dbc.pFrameHead->pSignals->szUnit.Text(), QString::fromUtf8("\xc2\xb0"
                                                                           "C"));
    EXPECT_EQ(m_dbc.pFrameHead->pSignals->pValues->strText, QString::fromUtf8("\xe2\x82\xac"));
}

TEST_F(DbcParserTest, SecondParseStartsEmpty)
{
    ASSERT_EQ(Parse("BO_ 100 F: 8 X\nBO_ 2048 R: 8 X\n"), 1);
    ASSERT_EQ(Parse("BO_ 200 G: 8 X\n"), 1);
    EXPECT_EQ(CountFrames(m_dbc.pFrameHead), 1);
    EXPECT_EQ(m_dbc.pInvalidFrameHead, nullptr);
    EXPECT_EQ(m_dbc.iFrameCount, 1);
    m_dbc.FreeFrames();
    EXPECT_EQ(m_dbc.pFrameHead, nullptr);
    m_dbc.FreeFrames();
}

TEST(DbcParseFile, MissingFileShowsItsMessage)
{
    CDbcImporter dbc;
    EXPECT_EQ(dbc.ParseFile(QStringLiteral("/nonexistent/x.dbc"), QString()), 0);
    EXPECT_EQ(Messages().Ids(), QList<unsigned>({63844}));
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_strImportPath, "/nonexistent/x.dbc");
}

TEST(DbcParseFile, ReadsTheFileFromDisk)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a b.dbc");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("VERSION \"\"\r\n\r\nBO_ 291 F: 8 X\r\n SG_ A : 0|8@1+ (1,0) [0|255] \"\" Y\r\n");
    f.close();
    CDbcImporter dbc;
    ASSERT_EQ(dbc.ParseFile(path, QString()), 1);
    EXPECT_EQ(dbc.strFilePath, path);
    EXPECT_EQ(dbc.pFrameHead->uiFrameId, 291u);
    EXPECT_EQ(Names(dbc.pFrameHead->pSignals), QStringList({"A"}));
    EXPECT_TRUE(Messages().Ids().isEmpty());
}

TEST(DbcParseFile, CancelYesEndsTheParseAndNoGoesOn)
{
    const QByteArray text = "BO_ 100 F: 8 X\n SG_ A : 0|8@1+ (1,0) [0|255] \"\" Y\nBO_ 200 G: 8 X\n";
    {
        CDbcImporter dbc;
        TheApp().m_bCancelRequested = 1;
        Messages().QueueAnswer(platform::AnswerYes);
        EXPECT_EQ(dbc.ParseBytes(text, QString()), 0);
        ASSERT_EQ(Messages().Count(), 1);
        EXPECT_EQ(Messages().Ids(), QList<unsigned>({63778}));
        EXPECT_EQ(Messages().Requests()[0].caption, "Tavorlin");
        EXPECT_EQ(Messages().Requests()[0].flags, unsigned(platform::MsgYesNo | platform::MsgIconQuestion));
    }
    Messages().Clear();
    {
        CDbcImporter dbc;
        TheApp().m_bCancelRequested = 1;
        Messages().QueueAnswer(platform::AnswerNo);
        EXPECT_EQ(dbc.ParseBytes(text, QString()), 1);
        EXPECT_EQ(Messages().Count(), 1);
        EXPECT_EQ(TheApp().m_bCancelRequested, 0u);
        EXPECT_EQ(CountFrames(dbc.pFrameHead), 2);
    }
}

TEST(DbcFreeFrames, TheTextImportersHeadOnTheseFramesIsClearedItsOwnListKept)
{
    const QByteArray text = "BO_ 256 Engine: 8 ECU\n SG_ Speed : 0|8@1+ (1,0) [0|255] \"\" X\n";
    CVectorTxtImporter &txt = TheApp().VectorTxtImporter();
    {
        // The import command hands the parsed list to the wizard through the text importer.
        CDbcImporter dbc;
        ASSERT_EQ(dbc.ParseBytes(text, QString()), 1);
        txt.pFrameHead = txt.pFrameTail = dbc.pFrameHead;
        txt.pCurSignal = dbc.pFrameHead->pSignals;
        dbc.FreeFrames();
        EXPECT_EQ(txt.pFrameHead, nullptr);
        EXPECT_EQ(txt.pFrameTail, nullptr);
        EXPECT_EQ(txt.pCurSignal, nullptr);
    }
    // A list the text importer read itself is not the DBC parser's to clear.
    auto *own = new VectorFrameNode;
    txt.pFrameHead = txt.pFrameTail = own;
    {
        CDbcImporter dbc;
        ASSERT_EQ(dbc.ParseBytes(text, QString()), 1);
        dbc.FreeFrames();
    }
    EXPECT_EQ(txt.pFrameHead, own);
    txt.FreeLists();
}

} // namespace

namespace {

// A progress that records positions: the frame pass counts its frames from 0 whatever the earlier passes left.
class PositionsProgress : public IImportProgress {
public:
    void SetRange(int, int upper) override { ranges.push_back(upper); }
    void SetStep(int) override {}
    void SetPos(int position) override { pos = position; }
    int Pos() const override { return pos; }
    void StepIt() override { ++pos; }
    void SetCaption(const QString &) override {}
    void SetStatus(const QString &) override {}
    bool HasWindow() const override { return true; }
    void End(bool) override {}
    int pos = 0;
    std::vector<int> ranges;
};

TEST(DbcParseProgress, TheFramePassCountsFromZero)
{
    CDbcImporter dbc;
    PositionsProgress progress;
    progress.pos = 77; // left by an earlier pass
    dbc.m_pProgress = &progress;
    ASSERT_EQ(dbc.ParseBytes("BO_ 100 A: 8 X\nBO_ 101 B: 8 X\nBO_ 102 C: 8 X\n", QStringLiteral("p.dbc")), 1);
    ASSERT_FALSE(progress.ranges.empty());
    EXPECT_EQ(progress.ranges.back(), 3);
    EXPECT_EQ(progress.pos, 3);
    dbc.m_pProgress = nullptr;
}

// A frame comment at the very start of its line ("CM_ BO_ ...") is a comment, not a frame.
TEST(DbcCommentLines, AFrameCommentAtTheStartOfTheLineIsNoFrame)
{
    CDbcImporter dbc;
    ASSERT_EQ(dbc.ParseBytes("CM_ BO_ 100 \"The door frame\";\n"
                             "BO_ 100 Door: 8 X\n"
                             " SG_ A : 0|8@1+ (1,0) [0|255] \"\" Y\n"
                             "   CM_ BO_ 100 \"Again, indented\";\n",
                             QStringLiteral("c.dbc")),
              1);
    EXPECT_EQ(CountFrames(dbc.pFrameHead), 1);
    EXPECT_EQ(dbc.iFrameCount, 1);
    ASSERT_NE(dbc.pFrameHead, nullptr);
    EXPECT_EQ(dbc.pFrameHead->szFrameName.Text(), QStringLiteral("Door"));
    EXPECT_EQ(dbc.pInvalidFrameHead, nullptr);
}

// The manufacturer attribute of one file does not carry into the next parse.
TEST(DbcAttributesPerParse, TheManufacturerOfTheLastFileIsForgotten)
{
    CDbcImporter dbc;
    ASSERT_EQ(dbc.ParseBytes("BA_DEF_DEF_  \"Manufacturer\" \"Ford\";\nBO_ 100 A: 8 X\n", QStringLiteral("a.dbc")), 1);
    EXPECT_EQ(dbc.strManufacturer, QStringLiteral("FORD"));
    ASSERT_EQ(dbc.ParseBytes("BO_ 100 A: 8 X\n", QStringLiteral("b.dbc")), 1);
    EXPECT_EQ(dbc.strManufacturer, QString());
}

} // namespace
