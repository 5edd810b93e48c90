// Signals an import cannot store and those it refuses: a DBC signal whose length, start bit or scaling a database
// cannot hold is left out with a message naming it and its line in the error log, a multiplexed one leaves its
// frame as it was; a text report's or UEF file's scaling that is no finite number leaves its signal out too; and
// the end of every import counts what it left out (other byte order, fields, taken places) whether or not the error
// log is written.
#include "app/TavorlinApp.h"
#include "database/import/DbImporter.h"
#include "database/import/DbcImporter.h"
#include "database/import/UefImport.h"
#include "database/import/VectorHeadlessImport.h"
#include "database/import/VectorTxtImporter.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/ResString.h"

#include "ImportDbReader.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using import_test::QueryRows;
using testing_support::Messages;

namespace {

using Rows = std::vector<QStringList>;

QStringList Names(const VectorSignalNode *s)
{
    QStringList out;
    for (; s; s = s->pNext)
        out.append(s->szAcronym.Text());
    return out;
}

QString Write(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
}

struct FieldCase {
    const char *fields; // what follows "SG_ S : "
    const char *problem; // null: the signal is kept
};

// Every field the database cannot hold leaves the signal out, named; the values at the ends of each range and
// infinite limits (no bound) keep it.
TEST(DbcSignalsLeftOut, FieldsTheDatabaseCannotHoldLeaveTheSignalOut)
{
    const FieldCase cases[] = {
        {"0|8@1+ (nan,0) [0|255] \"\"", "its factor or offset is not a finite number"},
        {"0|8@1+ (inf,0) [0|255] \"\"", "its factor or offset is not a finite number"},
        {"0|8@1+ (1e400,0) [0|255] \"\"", "its factor or offset is not a finite number"},
        {"0|8@1+ (1,1e999) [0|255] \"\"", "its factor or offset is not a finite number"},
        {"0|8@1+ (1,-inf) [0|255] \"\"", "its factor or offset is not a finite number"},
        {"0|8@1+ (1,0) [nan|255] \"\"", "its minimum or maximum is not a number"},
        {"0|8@1+ (1,0) [0|nan] \"\"", "its minimum or maximum is not a number"},
        {"0|0@1+ (1,0) [0|255] \"\"", "its length is not 1 to 64 bits"},
        {"0|65@1+ (1,0) [0|255] \"\"", "its length is not 1 to 64 bits"},
        {"0|-1@1+ (1,0) [0|255] \"\"", "its length is not 1 to 64 bits"},
        {"9999|8@1+ (1,0) [0|255] \"\"", "its start bit is not 0 to 511"},
        {"512|8@0+ (1,0) [0|255] \"\"", "its start bit is not 0 to 511"},
        {"-1|8@1+ (1,0) [0|255] \"\"", "its start bit is not 0 to 511"},
        {"0|1@1+ (1,0) [0|1] \"\"", nullptr},
        {"0|64@1+ (1,0) [0|1] \"\"", nullptr},
        {"511|8@0+ (1e308,-1e308) [-inf|inf] \"\"", nullptr},
        // A start bit or length that is no whole number leaves the signal out too, rather than keeping a start
        // value or the number's first digits.
        {"x|8@1+ (1,0) [0|255] \"\"", "its start bit is not 0 to 511"},
        {"8abc|8@1+ (1,0) [0|255] \"\"", "its start bit is not 0 to 511"},
        {"4294967304|8@1+ (1,0) [0|255] \"\"", "its start bit is not 0 to 511"},
        {"0|4294967304@1+ (1,0) [0|255] \"\"", "its length is not 1 to 64 bits"},
        {"0|1e1@1+ (1,0) [0|255] \"\"", "its length is not 1 to 64 bits"},
    };
    for (const FieldCase &c : cases) {
        Messages().Clear();
        CDbcImporter dbc;
        // A frame of 64 bytes: every field case here lies inside it.
        const QByteArray text = QByteArray("BO_ 100 F: 64 X\n SG_ G : 8|8@1+ (1,0) [0|255] \"\" Y\n SG_ S : ") +
                                c.fields + " Y\nVAL_ 100 S 1 \"one\" ;\n";
        ASSERT_EQ(dbc.ParseBytes(text, QStringLiteral("f.dbc")), 1) << c.fields;
        ASSERT_NE(dbc.pFrameHead, nullptr);
        if (c.problem == nullptr) {
            EXPECT_EQ(Names(dbc.pFrameHead->pSignals), QStringList({"G", "S"})) << c.fields;
            EXPECT_TRUE(dbc.LineProblems().empty()) << c.fields;
            EXPECT_EQ(Messages().Count(), 0) << c.fields;
            continue;
        }
        EXPECT_EQ(Names(dbc.pFrameHead->pSignals), QStringList({"G"})) << c.fields;
        ASSERT_EQ(dbc.LineProblems().size(), 1u) << c.fields;
        EXPECT_EQ(dbc.LineProblems()[0].nLine, 3) << c.fields;
        EXPECT_EQ(dbc.LineProblems()[0].strText, QStringLiteral("SG_ S : ") + c.fields + " Y") << c.fields;
        EXPECT_EQ(dbc.LineProblems()[0].strError, QStringLiteral("Signal not imported: ") + c.problem) << c.fields;
        EXPECT_EQ(Messages().Ids(), QList<unsigned>({64830})) << c.fields;
        EXPECT_EQ(Messages().Texts(), QStringList({platform::ResString(64830).arg("F.S")})) << c.fields;
    }
}

// The message names ten signals and says there are more; a multiplexed signal left out makes no group and leaves
// the frame's plain signals as they were; a signal left out records no byte order.
TEST(DbcSignalsLeftOut, MultiplexedSignalsAndByteOrdersOfSignalsLeftOut)
{
    QByteArray text = "BO_ 100 F: 8 X\n SG_ Mode M : 0|8@1+ (1,0) [0|3] \"\" Y\n"
                      " SG_ A m0 : 8|0@0+ (1,0) [0|255] \"\" Y\n SG_ C : 16|8@1+ (1,0) [0|255] \"\" Y\n"
                      "BO_ 200 G: 8 X\n SG_ B m1 : 8|8@1+ (nan,0) [0|255] \"\" Y\n SG_ Sel M : 0|8@1+ (1,0) [0|3] \"\" Y\n"
                      " SG_ D m2 : 16|8@1+ (1,0) [0|255] \"\" Y\nBO_ 300 H: 8 X\n";
    for (int i = 0; i < 10; ++i)
        text += " SG_ X" + QByteArray::number(i) + " : 0|70@1+ (1,0) [0|1] \"\" Y\n";
    Messages().Clear();
    CDbcImporter dbc;
    ASSERT_EQ(dbc.ParseBytes(text, QStringLiteral("f.dbc")), 1);
    const VectorFrameNode *f = dbc.pFrameHead;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->bMultiplexed, 0);
    EXPECT_EQ(f->pModeGroups, nullptr);
    EXPECT_EQ(Names(f->pSignals), QStringList({"Mode", "C"}));
    const VectorFrameNode *g = f->pNext;
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->bMultiplexed, 1);
    ASSERT_NE(g->pModeGroups, nullptr);
    EXPECT_EQ(g->pModeGroups->uiModeValue, 2u);
    EXPECT_EQ(Names(g->pModeGroups->pSignals), QStringList({"D", "Sel"}));
    EXPECT_EQ(g->pModeGroups->pNext, nullptr);
    EXPECT_EQ(dbc.LineProblems().size(), 12u);
    // The Motorola signal A was left out: the file's signals are all Intel.
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_strImportByteOrder, QStringLiteral("INTEL"));
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bMixedByteOrder, 0u);
    EXPECT_EQ(g_strDbByteOrder, QStringLiteral("Intel"));
    ASSERT_EQ(Messages().Texts().size(), 1);
    EXPECT_EQ(Messages().Texts()[0],
              platform::ResString(64830).arg("F.A, G.B, H.X0, H.X1, H.X2, H.X3, H.X4, H.X5, H.X6, H.X7, ..."));
}

// A DBC file whose signals are not all taken: the database holds the others, the count says how many were left out
// and why, the value texts and comments keep their keywords, the lines turned off are not read, and the error log
// names the lines.
class HeadlessLeftOutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
        m_store->m_bErrorLogEnabled = 0;
        m_store->m_strErrorLogPath.clear();
        Messages().Clear();
    }
    void TearDown() override
    {
        m_store->m_bErrorLogEnabled = 0;
        m_store->m_strErrorLogPath.clear();
    }
    COzmGlobalsMgr *m_store = COzmGlobalsMgr::GetInstance();
    QTemporaryDir m_dir;
};

const QByteArray kMixedFile = "BO_ 100 Engine: 8 ECU\n"
                              " SG_ Rpm : 0|16@1+ (1,0) [0|8000] \"rpm\" X\n"
                              " SG_ EngineSpeed : 23|8@0+ (1,0) [0|255] \"km/h\" X\n"
                              " SG_ Count4 : 24|8@1+ (1,0) [0|255] \"\" X\n"
                              " SG_ Broken : 32|8@1+ (nan,0) [0|255] \"\" X\n"
                              " SG_ Twin : 24|4@1+ (1,0) [0|15] \"\" X\n"
                              ";BO_ 100 DISABLED: 1 Tester\n"
                              "; SG_ Off : 0|8@1+ (1,0) [0|255] \"\" X\n"
                              "BO_ 200 Mux: 8 ECU\n"
                              " SG_ Sel M : 0|8@1+ (1,0) [0|3] \"\" X\n"
                              " SG_ One m0 : 8|8@1+ (1,0) [0|255] \"\" X\n"
                              " SG_ Two m1 : 15|8@0+ (1,0) [0|255] \"\" X\n"
                              " SG_ Three m1 : 16|8@1+ (1,0) [0|255] \"\" X\n"
                              "VAL_ 100 Count4 0 \"VAL_1\" 1 \"NO_VAL_\" ;\n"
                              "CM_ BO_ 100 \"CM_ BO_ 100 is the engine\";\n";

TEST_F(HeadlessLeftOutTest, TheImportCountsEverySignalLeftOut)
{
    const QString log = m_dir.filePath(QStringLiteral("log.txt"));
    m_store->m_bErrorLogEnabled = 1;
    m_store->m_strErrorLogPath = log;
    const QString source = Write(m_dir, "mixed.dbc", kMixedFile);
    const QString target = m_dir.filePath(QStringLiteral("mixed.mdb"));
    QString error;
    ImportLeftOutSignals leftOut;
    leftOut.nFields = 99;
    ASSERT_EQ(RunHeadlessImport(source, target, &error, &leftOut), 1) << qPrintable(error);
    // EngineSpeed, and the Motorola signal Two of its page (Three, Intel, stays on it); Broken; Twin starts at
    // Count4's place. The multiplexor Sel, the whole first byte, is the frame's embedded identifier: named, no signal.
    EXPECT_EQ(leftOut.nByteOrder, 2);
    EXPECT_EQ(leftOut.nFields, 1);
    EXPECT_EQ(leftOut.nDuplicate, 1);
    EXPECT_EQ(leftOut.Total(), 4);
    const QString counts = QStringLiteral("4 signals were not imported: 2 with the byte order the database does not "
                                          "take, 1 with a length, start bit or scaling that cannot be stored, 1 at a "
                                          "place another signal of their frame takes.");
    // Each is named with its frame's identifier and why, the parse's first, then the conversion's.
    const QString named = QStringLiteral(
        " 5 frames, signals and value descriptions were left out or kept once: 0x64 Engine.Broken (its factor or "
        "offset is not a finite number), 0x64 Engine_064.EngineSpeed (its byte order is not the database's), 0xC8 "
        "Mux_0C8.Sel (its place is the frame's embedded identifier), 0xC8 Mux_0C8.Two (its byte order is not the "
        "database's), 0x64 Engine_064.Twin_064_04 (another signal of its frame starts at its place)");
    EXPECT_EQ(LeftOutSignalsText(leftOut, false), counts + named);
    // Only a written log is pointed to.
    EXPECT_EQ(LeftOutSignalsText(leftOut, true), counts + named + QStringLiteral(" The import error log names them."));
    EXPECT_EQ(QueryRows(target, "SELECT ParameterAcronym FROM Parameters ORDER BY ParamId"),
              (Rows{{"Rpm"}, {"Count4"}, {"One_0C8_01"}, {"Three_0C8_02"}}));
    EXPECT_EQ(QueryRows(target, "SELECT MsgId, Comment FROM CommandId ORDER BY MsgId"),
              (Rows{{"100", "CM_ BO_ 100 is the engine"}, {"200", ""}}));
    EXPECT_EQ(QueryRows(target, "SELECT Value, Interpretation FROM Interpretations ORDER BY Value"),
              (Rows{{"0", "VAL_1"}, {"1", "NO_VAL_"}}));
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("Line Not Read")) << qPrintable(text);
    EXPECT_TRUE(text.contains("Line :5\r\nText :SG_ Broken : 32|8@1+ (nan,0) [0|255] \"\" X\r\n"
                              "Error :Signal not imported: its factor or offset is not a finite number"))
        << qPrintable(text);
    EXPECT_TRUE(text.contains("Line :7\r\nText :;BO_ 100 DISABLED: 1 Tester\r\nError :Line turned off"))
        << qPrintable(text);
    EXPECT_TRUE(text.contains("Signal Name :EngineSpeed\r\nError :Mixed data format - MOTOROLA")) << qPrintable(text);

    // A file whose every signal is taken counts none.
    const QString clean = Write(m_dir, "clean.dbc", "BO_ 100 F: 8 X\n SG_ A : 0|8@1+ (1,0) [0|255] \"\" X\n");
    ASSERT_EQ(RunHeadlessImport(clean, m_dir.filePath(QStringLiteral("clean.mdb")), &error, &leftOut), 1);
    EXPECT_EQ(leftOut.Total(), 0);
    EXPECT_TRUE(LeftOutSignalsText(leftOut, false).isEmpty());
    EXPECT_TRUE(LeftOutSignalsText(leftOut, true).isEmpty());
}

// A text report's factor or offset that is no finite number (too large for the single precision it is read in,
// or "nan") leaves its signal out, named, and counted.
// Signals left out in two frames, two of them of one kind in one frame: each signal counts, not each frame.
TEST_F(HeadlessLeftOutTest, SignalsLeftOutInSeveralFramesAreEachCounted)
{
    const QString source = Write(m_dir, "two.dbc",
                                 "BO_ 100 Engine: 8 ECU\n"
                                 " SG_ Rpm : 0|16@1+ (1,0) [0|8000] \"rpm\" X\n"
                                 " SG_ RpmA : 0|8@1+ (1,0) [0|255] \"\" X\n"
                                 " SG_ RpmB : 0|4@1+ (1,0) [0|15] \"\" X\n"
                                 " SG_ BadA : 40|8@1+ (nan,0) [0|255] \"\" X\n"
                                 " SG_ BadB : 48|8@1+ (nan,0) [0|255] \"\" X\n"
                                 "BO_ 300 Body: 8 ECU\n"
                                 " SG_ Door : 0|8@1+ (1,0) [0|255] \"\" X\n"
                                 " SG_ DoorTwin : 0|4@1+ (1,0) [0|15] \"\" X\n"
                                 " SG_ Lamp : 16|8@1+ (1,0) [0|255] \"\" X\n"
                                 " SG_ Speed : 31|8@0+ (1,0) [0|255] \"\" X\n");
    const QString target = m_dir.filePath(QStringLiteral("two.mdb"));
    QString error;
    ImportLeftOutSignals leftOut;
    ASSERT_EQ(RunHeadlessImport(source, target, &error, &leftOut), 1) << qPrintable(error);
    EXPECT_EQ(LeftOutSignalsText(leftOut, false),
              QStringLiteral("6 signals were not imported: 1 with the byte order the database does not take, 2 with "
                             "a length, start bit or scaling that cannot be stored, 3 at a place another signal of "
                             "their frame takes. 6 frames, signals and value descriptions were left out or kept "
                             "once: 0x64 Engine.BadA (its factor or offset is not a finite number), 0x64 Engine.BadB "
                             "(its factor or offset is not a finite number), 0x12C Body_12C.Speed (its byte order is "
                             "not the database's), 0x64 Engine_064.RpmA_064_02 (another signal of its frame starts "
                             "at its place), 0x64 Engine_064.RpmB_064_03 (another signal of its frame starts at its "
                             "place), 0x12C Body_12C.DoorTwin_12C_02 (another signal of its frame starts at its "
                             "place)"));
    EXPECT_EQ(QueryRows(target, "SELECT ParameterAcronym FROM Parameters ORDER BY ParamId"),
              (Rows{{"Rpm"}, {"Door"}, {"Lamp"}}));
}

TEST_F(HeadlessLeftOutTest, TextReportScalingThatIsNoNumberLeavesTheSignalOut)
{
    const QByteArray report = "Database report of test.dbc\n\n   1 Messages\n\nDoor\n  \"Door module\"\n  status\n"
                              "Standard Id: 421\nByte count: 8\n3 Signals\n"
                              "   Kept (Standard signal)\n   c\n   Start bit: 0 Bit count: 8 Format: INTEL unsigned\n"
                              "   Factor: 1 Offset: 0 Units: V Minimum: 0 Maximum: 255\n   Values::\n"
                              "   Huge (Standard signal)\n   c\n   Start bit: 8 Bit count: 8 Format: INTEL unsigned\n"
                              "   Factor: 1e39 Offset: 0 Units: V Minimum: 0 Maximum: 255\n   Values::\n"
                              "   NoNumber (Standard signal)\n   c\n"
                              "   Start bit: 16 Bit count: 8 Format: INTEL unsigned\n"
                              "   Factor: 1 Offset: nan Units: V Minimum: 0 Maximum: 255\n   Values::\n"
                              "Environment variables\n";
    const QString target = m_dir.filePath(QStringLiteral("report.mdb"));
    QString error;
    ImportLeftOutSignals leftOut;
    ASSERT_EQ(RunHeadlessImport(Write(m_dir, "report.txt", report), target, &error, &leftOut), 1) << qPrintable(error);
    EXPECT_EQ(leftOut.nFields, 2);
    EXPECT_EQ(leftOut.Total(), 2);
    EXPECT_TRUE(Messages().Texts().contains(platform::ResString(64830).arg("Door_1A5.Huge, Door_1A5.NoNumber")))
        << qPrintable(Messages().Texts().join(" | "));
    EXPECT_EQ(QueryRows(target, "SELECT ParameterAcronym FROM Parameters ORDER BY ParamId"), (Rows{{"00001"}}));
}

// A UEF number beyond the double range reads as the C library reads it (infinite, or 0 when too small), and a
// resolution or offset that is not finite leaves its signal out, named, and counted.
TEST_F(HeadlessLeftOutTest, UefScalingThatIsNoFiniteNumberLeavesTheSignalOut)
{
    EXPECT_TRUE(std::isinf(CUefImport::ReadFloatValue(u"1e999")));
    EXPECT_GT(CUefImport::ReadFloatValue(u"1e999"), 0.0F);
    EXPECT_LT(CUefImport::ReadFloatValue(u"-1e999"), 0.0F);
    EXPECT_TRUE(std::isinf(CUefImport::ReadFloatValue(u"-1E+999")));
    EXPECT_EQ(CUefImport::ReadFloatValue(u"1e-999"), 0.0F);
    EXPECT_EQ(CUefImport::ReadFloatValue(u"-1e-999"), 0.0F);
    EXPECT_TRUE(std::isinf(CUefImport::ReadFloatValue(u"1e39"))) << "beyond single precision";

    const QByteArray uef = "GeneratedOn = 12/01/2004\n"
                           "SignalID = 1\nSignalLongName = Kept\nSignalShortName = Kept\nSignalDataType = UNM\n"
                           "SignalLength = 8\nSignalNumericResolution = 0.5\n"
                           "SignalID = 2\nSignalLongName = Far\nSignalShortName = Far\nSignalDataType = UNM\n"
                           "SignalLength = 8\nSignalNumericOffset = 1e999\n"
                           "SignalID = 3\nSignalLongName = NoNumber\nSignalShortName = NoNumber\n"
                           "SignalDataType = UNM\nSignalLength = 8\nSignalNumericResolution = nan\n"
                           "MessageID = 1\nMessageSubnet = HS\nMessageCANID = $100\nMessageName = Engine\n"
                           "MessageStartBitPos(0) = 1\nMessageStartBitPos(8) = 2\nMessageStartBitPos(16) = 3\n";
    const QString base = m_dir.filePath(QStringLiteral("car.mdb"));
    QString error;
    ImportLeftOutSignals leftOut;
    ASSERT_EQ(RunHeadlessImport(Write(m_dir, "car.uef", uef), base, &error, &leftOut), 1) << qPrintable(error);
    EXPECT_EQ(leftOut.nFields, 2);
    EXPECT_EQ(leftOut.Total(), 2);
    EXPECT_TRUE(Messages().Texts().contains(platform::ResString(64830).arg("Engine_100.Far, Engine_100.NoNumber")))
        << qPrintable(Messages().Texts().join(" | "));
    EXPECT_EQ(QueryRows(m_dir.filePath(QStringLiteral("car_HS.mdb")), "SELECT ParameterAcronym FROM Parameters"),
              (Rows{{"Kept"}}));
}

} // namespace
