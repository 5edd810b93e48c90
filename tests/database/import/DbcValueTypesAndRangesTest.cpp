// The lines of a DBC file that change signals read before them, through the headless import of a crafted file
// (tests/data/dbc/crafted/values_and_pages.dbc): IEEE float signals (SIG_VALTYPE_), pages from value ranges
// (SG_MUL_VAL_), a page whose own signals are refused, single value texts and the multiplexor's type. The whole of
// what the database keeps and what the import names is compared.
#include "app/TavorlinApp.h"
#include "database/import/DbcImporter.h"
#include "database/import/VectorHeadlessImport.h"
#include "framework/OzmGlobalsMgr.h"

#include "ImportDbReader.h"
#include "SignalDatabaseBuilder.h"
#include "SourceCounts.h"
#include "TestMain.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using import_test::QueryRows;
using Rows = std::vector<QStringList>;

const QString kCrafted = QStringLiteral(TAVORLIN_TESTDATA_DIR "/dbc/crafted/values_and_pages.dbc");

class DbcValueTypesAndRangesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
        COzmGlobalsMgr::GetInstance()->m_bErrorLogEnabled = 0;
        m_target = m_dir.filePath(QStringLiteral("crafted.mdb"));
    }
    int Import(const QString &source, ImportLeftOutSignals *leftOut)
    {
        QString error;
        return RunHeadlessImport(source, m_target, &error, leftOut);
    }
    QString Write(const char *name, const QByteArray &text)
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }
    QTemporaryDir m_dir;
    QString m_target;
};

TEST_F(DbcValueTypesAndRangesTest, TheCraftedFileKeepsAndNamesEachCase)
{
    ImportLeftOutSignals leftOut;
    ASSERT_EQ(Import(kCrafted, &leftOut), 1);
    // Every signal stored: its frame, page (-1: a frame without pages), name, acronym, length and type.
    const Rows params = QueryRows(
        m_target, "SELECT c.MsgId, COALESCE(e.EmbeddedId, -1), p.ParameterName, p.LengthInBits, p.DataTypeId "
                  "FROM Parameters p JOIN ParameterMapDetails d ON d.ParamId = p.ParamId "
                  "LEFT JOIN EmbeddedId e ON e.PrmMapId = d.PrmMapId "
                  "JOIN CommandId c ON c.MsgId = COALESCE(e.MsgId, (SELECT MsgId FROM CommandId WHERE PrmMapID = "
                  "d.PrmMapId AND EmbeddedIDFlag = 0)) ORDER BY c.MsgId, COALESCE(e.EmbeddedId, -1), p.ParamId");
    const Rows expected = {
        // Two 32-bit floats: SFP.
        {"256", "-1", "Accel_100_01", "32", "4"},
        {"256", "-1", "Ratio_100_02", "32", "4"},
        // The scaled float is left out; the counter beside it stays (numbered as the first signal kept).
        {"258", "-1", "Count_102_01", "16", "8"},
        // Pages: the multiplexor (a number with its two texts: ENM) and Plain on every page; Temp on 1 and on 3,
        // which only its range names; Volt on 2 without the Motorola Tilt; page 4 without its Motorola Lost.
        {"300", "1", "Temp", "8", "8"},
        {"300", "1", "Sel", "4", "6"},
        {"300", "1", "Plain", "8", "8"},
        {"300", "2", "Volt", "8", "8"},
        {"300", "2", "Sel", "4", "6"},
        {"300", "2", "Plain", "8", "8"},
        {"300", "3", "Temp", "8", "8"},
        {"300", "3", "Sel", "4", "6"},
        {"300", "3", "Plain", "8", "8"},
        {"300", "4", "Sel", "4", "6"},
        {"300", "4", "Plain", "8", "8"},
        // A multiplexor without texts is UNM; Far's range is too wide (left out), Near's names 6, 9 and 10.
        {"301", "5", "Sel", "10", "8"},
        {"301", "6", "Near", "8", "8"},
        {"301", "6", "Sel", "10", "8"},
        {"301", "9", "Near", "8", "8"},
        {"301", "9", "Sel", "10", "8"},
        {"301", "10", "Near", "8", "8"},
        {"301", "10", "Sel", "10", "8"},
        // One value text each: ENM (unsigned and signed), BLN for one bit.
        {"302", "-1", "Gear_12E_01", "8", "6"},
        {"302", "-1", "Mode_12E_02", "8", "6"},
        {"302", "-1", "Flag_12E_03", "1", "9"},
    };
    EXPECT_EQ(params, expected);
    // The value texts kept: the multiplexor's two (in each page) and the three single ones.
    EXPECT_EQ(QueryRows(m_target, "SELECT p.ParameterName, i.Value, i.Interpretation FROM Parameters p JOIN "
                                  "TypeStateEncoded s ON s.ParamID = p.ParamId JOIN Interpretations i ON "
                                  "i.InterpListId = s.InterpListId WHERE p.ParameterName NOT LIKE 'Sel%' "
                                  "ORDER BY p.ParamId, i.Value"),
              (Rows{{"Gear_12E_01", "7", "Park"}, {"Mode_12E_02", "-1", "Off"}, {"Flag_12E_03", "1", "On"}}));
    EXPECT_EQ(QueryRows(m_target, "SELECT COUNT(*) FROM TypeSFP"), (Rows{{"2"}}));
    // What was left out, each with why; the import ends with exit status 3 for them.
    EXPECT_TRUE(leftOut.Any());
    EXPECT_EQ(leftOut.astrNamed,
              (QStringList{
                  "0x101 Doubles.Whole (it is a 64-bit IEEE float, which the database's types cannot hold)",
                  "0x102 Scaled.Twice (it is a scaled IEEE float, which the database's float type cannot scale)",
                  "0x103 Short.Half (it is an IEEE float of 16 bits, not the 32 of the database's float type)",
                  "0x12D Wide.Far (its page ranges name more than the 256 pages a signal may be on)",
                  "0x12C Pages_12C.Tilt (its byte order is not the database's)",
                  "0x12C Pages_12C.Lost (its byte order is not the database's)",
              }));
}

// The conservation of the parse: what it kept plus what it named is what the source holds, with the copies of a
// signal on the further pages of its ranges counted once.
TEST_F(DbcValueTypesAndRangesTest, ThePageCopiesOfARangeCountOnce)
{
    QFile f(kCrafted);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    CDbcImporter dbc;
    ASSERT_EQ(dbc.ParseBytes(text, kCrafted), 1);
    const source_counts::Counted source = source_counts::CountDbc(text);
    const source_counts::Counted kept = source_counts::DbcKept(dbc);
    const source_counts::Counted named = source_counts::DbcNamed(dbc);
    EXPECT_EQ(kept.sigs + named.sigs, source.sigs);
    EXPECT_EQ(kept.values + named.values, source.values);
}

struct LineCase {
    const char *name;
    const char *lines;          // after the frames below
    const char *expectedTypes;  // "name:type" of frame 0x100's signals, in order
    const char *expectedPages;  // "page:names" of frame 0x200's pages, in order, then frame 0x400's pages
    const char *expectedNamed;  // the entries the import names, joined by " | "
    const char *expectedValues = ""; // "name:value=text,..." of frame 0x100's signals that have value texts
};

// The frames the lines refer to.
const char *const kFrames = "BO_ 256 F: 8 E\n"
                            " SG_ A : 0|32@1+ (1,0) [0|0] \"u\" E\n"
                            " SG_ B : 32|32@1- (1,0) [0|0] \"u\" E\n"
                            "BO_ 512 P: 8 E\n"
                            " SG_ S M : 0|3@1+ (1,0) [0|7] \"\" E\n"
                            " SG_ X m1 : 8|8@1+ (1,0) [0|0] \"u\" E\n"
                            " SG_ Y m2 : 16|8@1+ (1,0) [0|0] \"u\" E\n";

const LineCase kLines[] = {
    {"no line", "", "A:8 B:3", "1:X,S 2:Y,S", ""},
    {"a float", "SIG_VALTYPE_ 256 B : 1;\n", "A:8 B:4", "1:X,S 2:Y,S", ""},
    {"type 0 is an integer", "SIG_VALTYPE_ 256 A : 0;\n", "A:8 B:3", "1:X,S 2:Y,S", ""},
    {"a double", "SIG_VALTYPE_ 256 A : 2;\n", "B:3", "1:X,S 2:Y,S",
     "0x100 F.A (it is a 64-bit IEEE float, which the database's types cannot hold)"},
    {"a type that is no 0, 1 or 2 is a line not read", "SIG_VALTYPE_ 256 A : 3;\n", "A:8 B:3", "1:X,S 2:Y,S", ""},
    {"a float page signal", "SIG_VALTYPE_ 512 X : 1;\n", "A:8 B:3", "1:S 2:Y,S",
     "0x200 P.X (it is an IEEE float of 8 bits, not the 32 of the database's float type)"},
    {"a float multiplexor", "SIG_VALTYPE_ 512 S : 1;\n", "A:8 B:3", "",
     "0x200 P.S (it is an IEEE float of 3 bits, not the 32 of the database's float type) | 0x200 P.X (a multiplexor "
     "line of its frame is not imported) | 0x200 P.Y (a multiplexor line of its frame is not imported)"},
    {"a range adds a page", "SG_MUL_VAL_ 512 X S 1-1, 3-4;\n", "A:8 B:3", "1:X,S 2:Y,S 3:X,S 4:X,S", ""},
    {"a range without the signal's own page", "SG_MUL_VAL_ 512 Y S 5-5;\n", "A:8 B:3", "1:X,S 2:S 5:Y,S", ""},
    {"a range past the multiplexor's bits", "SG_MUL_VAL_ 512 X S 6-9;\n", "A:8 B:3", "1:S 2:Y,S 6:X,S 7:X,S", ""},
    {"a range only past the multiplexor's bits", "SG_MUL_VAL_ 512 X S 8-9;\n", "A:8 B:3", "1:S 2:Y,S",
     "0x200 P.X (its page ranges name no value its multiplexor's bits can hold)"},
    {"a range of another multiplexor's name", "SG_MUL_VAL_ 512 X T 3-3;\n", "A:8 B:3", "1:X,S 2:Y,S", ""},
    {"a range of a plain signal", "SG_MUL_VAL_ 256 A S 3-3;\n", "A:8 B:3", "1:X,S 2:Y,S", ""},
    {"a range turned round is a line not read", "SG_MUL_VAL_ 512 X S 4-3;\n", "A:8 B:3", "1:X,S 2:Y,S", ""},
    {"a range of a frame the file does not have", "SG_MUL_VAL_ 999 X S 3-3;\n", "A:8 B:3", "1:X,S 2:Y,S", ""},
    {"a range onto a page with signals of its own", "SG_MUL_VAL_ 512 X S 1-2;\n", "A:8 B:3", "1:X,S 2:Y,X,S", ""},
    {"a narrow range of high pages", // 11 pages, however high they lie
     "BO_ 1024 W: 8 E\n SG_ S M : 0|10@1+ (1,0) [0|0] \"\" E\n SG_ V m1 : 16|8@1+ (1,0) [0|0] \"u\" E\n"
     "SG_MUL_VAL_ 1024 V S 600-610;\n",
     "A:8 B:3", "1:X,S 2:Y,S W:12 pages, V on 11 from 600 to 610", ""},
    {"a range from the multiplexor's top value", "SG_MUL_VAL_ 512 X S 7-9;\n", "A:8 B:3", "1:S 2:Y,S 7:X,S", ""},
    {"a range of every value of 32 bits", // named without walking its four thousand million pages
     "BO_ 1024 W: 8 E\n SG_ S M : 0|32@1+ (1,0) [0|0] \"\" E\n SG_ V m1 : 32|8@1+ (1,0) [0|0] \"u\" E\n"
     "SG_MUL_VAL_ 1024 V S 0-4294967295;\n",
     "A:8 B:3", "1:X,S 2:Y,S W:1 pages, V on 0", "0x400 W.V (its page ranges name more than the 256 pages a signal may be on)"},
    {"a range of 256 pages",
     "BO_ 1024 W: 8 E\n SG_ S M : 0|10@1+ (1,0) [0|0] \"\" E\n SG_ V m1 : 16|8@1+ (1,0) [0|0] \"u\" E\n"
     "SG_MUL_VAL_ 1024 V S 600-855;\n",
     "A:8 B:3", "1:X,S 2:Y,S W:257 pages, V on 256 from 600 to 855", ""},
    {"a range of 257 pages",
     "BO_ 1024 W: 8 E\n SG_ S M : 0|10@1+ (1,0) [0|0] \"\" E\n SG_ V m1 : 16|8@1+ (1,0) [0|0] \"u\" E\n"
     "SG_MUL_VAL_ 1024 V S 600-856;\n",
     "A:8 B:3", "1:X,S 2:Y,S W:1 pages, V on 0", "0x400 W.V (its page ranges name more than the 256 pages a signal may be on)"},
    {"a float multiplexor of 32 bits",
     "BO_ 768 Q: 8 E\n SG_ S M : 0|32@1+ (1,0) [0|0] \"\" E\n SG_ Z m1 : 32|8@1+ (1,0) [0|0] \"u\" E\n"
     "SIG_VALTYPE_ 768 S : 1;\n",
     "A:8 B:3", "1:X,S 2:Y,S",
     "0x300 Q.S (it is a multiplexor of IEEE float bits) | 0x300 Q.Z (a multiplexor line of its frame is not "
     "imported)"},
    // A later range line of the same signal adds its pages to the earlier line's: the signal stays one signal,
    // with a copy on each further page; a later line that names no page it can be on, or too many with the
    // earlier ones, is a line not read and changes nothing.
    {"a second range line adds its pages", "SG_MUL_VAL_ 512 X S 1-1, 3-3;\nSG_MUL_VAL_ 512 X S 3-4;\n", "A:8 B:3",
     "1:X,S 2:Y,S 3:X,S 4:X,S", ""},
    {"a range line written twice", "SG_MUL_VAL_ 512 Y S 0-1, 5-5;\nSG_MUL_VAL_ 512 Y S 0-1, 5-5;\n", "A:8 B:3",
     "1:X,Y,S 2:S 0:Y,S 5:Y,S", ""},
    {"a second range line past the multiplexor's bits", "SG_MUL_VAL_ 512 X S 1-1, 3-3;\nSG_MUL_VAL_ 512 X S 8-9;\n",
     "A:8 B:3", "1:X,S 2:Y,S 3:X,S", ""},
    {"a second range line over 256 pages with the first",
     "BO_ 1024 W: 8 E\n SG_ S M : 0|10@1+ (1,0) [0|0] \"\" E\n SG_ V m1 : 16|8@1+ (1,0) [0|0] \"u\" E\n"
     "SG_MUL_VAL_ 1024 V S 600-800;\nSG_MUL_VAL_ 1024 V S 700-900;\nSG_MUL_VAL_ 512 X S 1-1, 4-4;\n",
     "A:8 B:3", "1:X,S 2:Y,S 4:X,S W:202 pages, V on 201 from 600 to 800", ""},
    {"a second range line that makes 256 pages with the first",
     "BO_ 1024 W: 8 E\n SG_ S M : 0|10@1+ (1,0) [0|0] \"\" E\n SG_ V m1 : 16|8@1+ (1,0) [0|0] \"u\" E\n"
     "VAL_ 1024 V 1 \"one\" 2 \"two\" ;\nSG_MUL_VAL_ 1024 V S 600-610;\nSG_MUL_VAL_ 1024 V S 600-855;\n",
     "A:8 B:3", "1:X,S 2:Y,S W:257 pages, V on 256 from 600 to 855, 512 texts", ""},
    {"a third range line over 256 pages with the two before",
     "BO_ 1024 W: 8 E\n SG_ S M : 0|10@1+ (1,0) [0|0] \"\" E\n SG_ V m1 : 16|8@1+ (1,0) [0|0] \"u\" E\n"
     "SG_MUL_VAL_ 1024 V S 600-700;\nSG_MUL_VAL_ 1024 V S 701-800;\nSG_MUL_VAL_ 1024 V S 801-900;\n",
     "A:8 B:3", "1:X,S 2:Y,S W:202 pages, V on 201 from 600 to 800", ""},
    {"a second range line of more than 256 pages",
     "BO_ 1024 W: 8 E\n SG_ S M : 0|10@1+ (1,0) [0|0] \"\" E\n SG_ V m1 : 16|8@1+ (1,0) [0|0] \"u\" E\n"
     "SG_MUL_VAL_ 1024 V S 600-610;\nSG_MUL_VAL_ 1024 V S 0-1023;\n",
     "A:8 B:3", "1:X,S 2:Y,S W:12 pages, V on 11 from 600 to 610", ""},
    // A double quote opens a text wherever it stands: a text where a value should be ends the list (nothing is
    // read from it, so nothing is named), and it ends a name it follows without a blank. A backslash escapes the
    // character after it, so a text that ends in an escaped backslash is closed by the quote after it.
    {"a text where a value should stand", "VAL_ 256 A \"Bus\" \"\";\nVAL_ 256 B 4 \"four\" \"x\" 5 \"five\";\n",
     "A:8 B:6", "1:X,S 2:Y,S", "", "B:4=four"},
    {"a text right after the name", "VAL_ 256 A\"x\" 1 \"one\";\nVAL_ 999 Gone\"y\";\n", "A:8 B:3", "1:X,S 2:Y,S", ""},
    {"a text that ends in an escaped backslash", "VAL_ 256 A 1 \"dir\\\\\" 2 \"two\" 3 \"q\\\\\\\"t\";\n", "A:6 B:3",
     "1:X,S 2:Y,S", "", "A:1=dir\\\\,2=two,3=q\\\\\"t"},
};

class DbcLineCases : public DbcValueTypesAndRangesTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(DbcLineCases, TypesPagesAndNames)
{
    const LineCase &c = GetParam();
    CDbcImporter dbc;
    ASSERT_EQ(dbc.ParseBytes(QByteArray(kFrames) + c.lines, QStringLiteral("lines.dbc")), 1);
    dbc.AssignDefaultDataTypes();
    QStringList types, pages, values;
    for (const VectorFrameNode *f = dbc.pFrameHead; f; f = f->pNext) {
        if (f->uiFrameId == 256)
            for (const VectorSignalNode *s = f->pSignals; s; s = s->pNext) {
                types << s->szAcronym.Text() + QLatin1Char(':') + QString::number(s->iDataType);
                QStringList texts;
                for (const ValueTextNode *v = s->pValues; v; v = v->pNext)
                    texts << QString::number(v->lValue) + QLatin1Char('=') + v->strText;
                if (!texts.isEmpty())
                    values << s->szAcronym.Text() + QLatin1Char(':') + texts.join(QLatin1Char(','));
            }
        if (f->uiFrameId == 512)
            for (const VectorModeGroup *g = f->pModeGroups; g; g = g->pNext) {
                QStringList names;
                for (const VectorSignalNode *s = g->pSignals; s; s = s->pNext)
                    names << s->szAcronym.Text();
                pages << QString::number(g->uiModeValue) + QLatin1Char(':') + names.join(QLatin1Char(','));
            }
        // Frame 0x400's pages are many: their number, and the lowest and highest page that holds V.
        if (f->uiFrameId == 1024) {
            int count = 0;
            int texts = 0;
            QStringList withV;
            for (const VectorModeGroup *g = f->pModeGroups; g; g = g->pNext, ++count)
                for (const VectorSignalNode *s = g->pSignals; s; s = s->pNext)
                    if (s->szAcronym.Text() == QLatin1String("V")) {
                        withV << QString::number(g->uiModeValue);
                        for (const ValueTextNode *v = s->pValues; v; v = v->pNext)
                            ++texts;
                    }
            pages << QStringLiteral("W:%1 pages, V on %2").arg(count).arg(withV.size()) +
                         (withV.isEmpty() ? QString() : QStringLiteral(" from %1 to %2").arg(withV.first(), withV.last())) +
                         (texts == 0 ? QString() : QStringLiteral(", %1 texts").arg(texts));
        }
    }
    EXPECT_EQ(types.join(QLatin1Char(' ')), QLatin1String(c.expectedTypes));
    EXPECT_EQ(pages.join(QLatin1Char(' ')), QLatin1String(c.expectedPages));
    EXPECT_EQ(dbc.ParseLeftOut().astrNamed.join(QStringLiteral(" | ")), QLatin1String(c.expectedNamed));
    EXPECT_EQ(values.join(QLatin1Char(' ')), QLatin1String(c.expectedValues));
    const source_counts::Counted source = source_counts::CountDbc(QByteArray(kFrames) + c.lines);
    EXPECT_EQ(source_counts::DbcKept(dbc).sigs + source_counts::DbcNamed(dbc).sigs, source.sigs);
    EXPECT_EQ(source_counts::DbcKept(dbc).values + source_counts::DbcNamed(dbc).values, source.values);
}

INSTANTIATE_TEST_SUITE_P(Lines, DbcLineCases, ::testing::ValuesIn(kLines),
                         [](const ::testing::TestParamInfo<LineCase> &info) {
                             QString n = QString::fromLatin1(info.param.name);
                             n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
                             return n.toStdString();
                         });

} // namespace

// A value and its text need no blank between them: each value of the list is read up to its text's opening quote,
// so a list written without blanks keeps every pair and names the one whose value is no number.
TEST_F(DbcValueTypesAndRangesTest, AValueListWithoutBlanksBeforeItsTextsKeepsEveryPair)
{
    const QByteArray text = QByteArray(kFrames) + "VAL_ 256 A 2\"two\"3 \"three\" x\"ex\" 4\"four\" ;\n";
    CDbcImporter dbc;
    ASSERT_EQ(dbc.ParseBytes(text, QStringLiteral("values.dbc")), 1);
    QStringList values;
    for (const VectorSignalNode *s = dbc.pFrameHead->pSignals; s; s = s->pNext)
        for (const ValueTextNode *v = s->pValues; v; v = v->pNext)
            values << s->szAcronym.Text() + QLatin1Char(' ') + QString::number(v->lValue) + QLatin1Char('=') + v->strText;
    EXPECT_EQ(values.join(QStringLiteral(" | ")), QStringLiteral("A 2=two | A 3=three | A 4=four"));
    EXPECT_EQ(dbc.ParseLeftOut().astrNamed.join(QStringLiteral(" | ")),
              QStringLiteral("0x100 F.A x (its value is not a whole number)"));
    const source_counts::Counted source = source_counts::CountDbc(text);
    EXPECT_EQ(source.values, 4);
    EXPECT_EQ(source_counts::DbcKept(dbc).values + source_counts::DbcNamed(dbc).values, source.values);
}
