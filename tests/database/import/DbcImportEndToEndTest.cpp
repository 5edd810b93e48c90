// Real DBC files imported end to end, once per byte order of the new database: the rows of the frames, a few
// signals with their placement, type, limits and value texts, the embedded identifiers of multiplexed frames,
// and the new database passes the check of Associate Database(s).
#include "app/TavorlinApp.h"
#include "KeptHook.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/SlotDatabaseCheck.h"
#include "database/import/DbcImporter.h"
#include "database/import/VectorHeadlessImport.h"
#include "database/import/VectorTxtImporter.h"
#include "framework/OzmGlobalsMgr.h"
#include "lin/LdfParser.h"
#include "platform/ResString.h"

#include "ImportDbReader.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using import_test::QueryRows;
using import_test::RowCount;
using testing_support::Messages;

namespace {

using Rows = std::vector<QStringList>;

// Takes a quoted, comma-separated name list for %1. Rows come in ParamId order, not in the order
// of that list, so expected rows must be written in the order the import numbered the signals. The
// columns are name, acronym, length, data type, start byte, start bit. The join repeats a signal
// for each placement row it has, so one row per signal also shows that it was placed once.
const char kSignalRows[] = "SELECT p.ParameterName, p.ParameterAcronym, p.LengthInBits, p.DataTypeId, d.StartByte, "
                           "d.StartBit FROM Parameters p JOIN ParameterMapDetails d ON d.ParamId = p.ParamId "
                           "WHERE p.ParameterName IN (%1) ORDER BY p.ParamId";

QString Data(const char *name)
{
    // The directory macro must expand to a string literal, because it is joined to "/dbc/" at
    // compile time inside QStringLiteral.
    return QStringLiteral(TAVORLIN_TESTDATA_DIR "/dbc/") + QString::fromUtf8(name);
}

// Each test gets its own instance, hence its own temporary directory and target path. The
// application object, the settings store and the message list are reached through global
// accessors, so a test has to set or clear what it relies on there before it imports.
class DbcImportEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here makes gtest skip the test body, so no import runs with a path in
        // a missing directory.
        ASSERT_TRUE(m_dir.isValid());
        TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
        // Only the path is set here; the file appears when an import writes it.
        m_target = m_dir.filePath(QStringLiteral("new.mdb"));
    }
    // Runs after a body that stopped at a failed ASSERT as well, so a changed hook does not reach
    // the next test.
    void TearDown() override { m_cacheHook.Restore(); }

    // The database passes the association's check and names its byte order.
    void ExpectAssociable(const char *byteOrder)
    {
        // Call this once the import has finished, with m_target naming the database to check. It
        // clears the message list, so checks on the import's own messages belong before it.
        CDbMgr *db = CDbMgr::GetInstance();
        // The slot names are filled only when there are none yet, so index 3 below exists
        // whichever test runs first.
        if (db->m_astrDsnNames.isEmpty())
            db->InitSlotNames(12);
        // The path is registered under the name of slot 3, and the check below is asked for the
        // same slot 3. The two indexes must stay equal, or another slot's database would be
        // judged.
        CDataSourceRegistry::Instance().Register(db->m_astrDsnNames[3], m_target);
        // Messages left from the import would otherwise fail the test for an empty list below.
        Messages().Clear();
        EXPECT_TRUE(ValidateSlotDatabase(3));
        EXPECT_TRUE(Messages().Texts().isEmpty()) << qPrintable(Messages().Texts().join(" | "));
        // The row of data type 10 carries the name of the byte order, so this one description
        // tells which variant the database was made for.
        EXPECT_EQ(QueryRows(m_target, "SELECT Description FROM DataTypes WHERE DataTypeId = 10"),
                  (Rows{{QString::fromUtf8(byteOrder)}}));
    }

    // Bound to the static function pointer itself, so that TearDown can put back the value it had
    // before the test.
    testing_support::KeptHook<void (*)()> m_cacheHook{CTavorlinAppDatabase::s_pfnCacheFrameIds};
    // Its destructor deletes the directory with the databases and logs in it.
    QTemporaryDir m_dir;
    QString m_target;
};

TEST_F(DbcImportEndToEndTest, IntelFileWithMultiplexedFrames)
{
    QString error;
    ASSERT_EQ(RunHeadlessImport(Data("others/aa.dbc"), m_target, &error), 1) << qPrintable(error);
    EXPECT_EQ(RowCount(m_target, "CommandId"), 12);
    // Plain signals, and per mode group its signal and copies of the frame's two plain signals; the multiplexors,
    // each the whole first byte, are the frames' embedded identifiers and no signals of them.
    EXPECT_EQ(RowCount(m_target, "Parameters"), 7 + 5 * 3 + 4 * 3 + 11);
    // One row per mode group: the five and the four groups of the sum above. That sum is 7 + 15 +
    // 12 + 11 = 45 parameters.
    EXPECT_EQ(RowCount(m_target, "EmbeddedId"), 9);
    // The name gets the identifier as three hex digits: 128 is 0x80 and gives SYNC_080, 1537 is
    // 0x601 and gives SDO_download_601. Only the multiplexed frame of the three has the embedded
    // flag. A frame without data bytes still has its row.
    EXPECT_EQ(QueryRows(m_target, "SELECT MsgId, MsgName, EmbeddedIDFlag, DataCount, RepetationRate FROM CommandId "
                                  "WHERE MsgId IN (0, 128, 1537) ORDER BY MsgId"),
              (Rows{{"0", "NMT_Out_Request_000", "0", "2", "5000"},
                    {"128", "SYNC_080", "0", "0", "5000"},
                    {"1537", "SDO_download_601", "1", "8", "5000"}}));
    // Plain frames' signals carry the suffix of hex identifier and running number in the name,
    // with the bare name as acronym. For data16 it is the other way round: the name is bare and
    // the acronym has the suffix. One entry in the list therefore finds two rows, one from frame
    // 0x601 and one from 0x581.
    EXPECT_EQ(QueryRows(m_target, QString::fromLatin1(kSignalRows)
                                      .arg("'nmt_CMD_000_01', 'E_Number_081_03', 'CMDDigital_201_01', 'data16'")),
              (Rows{{"nmt_CMD_000_01", "nmt_CMD", "8", "6", "0", "0"},
                    {"E_Number_081_03", "E_Number", "8", "3", "3", "0"},
                    {"data16", "data16_601_02", "16", "3", "4", "0"},
                    {"data16", "data16_581_03", "16", "3", "4", "0"},
                    {"CMDDigital_201_01", "CMDDigital", "32", "2", "0", "0"}}));
    // The texts hang on a list that the signal reaches through its TypeStateEncoded row. Quotes
    // inside a text must survive the import. The order is numeric: sorted as text, 128 would come
    // before 2.
    EXPECT_EQ(QueryRows(m_target, "SELECT i.Value, i.Interpretation FROM Interpretations i JOIN TypeStateEncoded t "
                                  "ON t.InterpListId = i.InterpListId JOIN Parameters p ON p.ParamId = t.ParamID "
                                  "WHERE p.ParameterName = 'nmt_CMD_000_01' ORDER BY i.Value"),
              (Rows{{"1", "switch to state \"Operational\""},
                    {"2", "switch to state \"Stop\""},
                    {"128", "switch to state \"Pre-Operational\""},
                    {"129", "Reset Node"},
                    {"130", "Reset Communication"}}));
    ExpectAssociable("Intel");
}

// A broken frame line imports no frame (none of identifier 0 named after the line's words); the error log names
// it with its line, and a stray double quote too, while the frames around both are written.
TEST_F(DbcImportEndToEndTest, ABrokenFrameLineIsNamedInTheLogAndMakesNoFrame)
{
    const QString source = m_dir.filePath(QStringLiteral("broken.dbc"));
    {
        // The inner block ends the life of the QFile, which flushes and closes it before the
        // import opens the same path.
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("VERSION \"\"\n"
                   "BU_: A \"B\n"
                   "BO_ 100 First: 8 A\n"
                   " SG_ S1 : 0|8@1+ (1,0) [0|255] \"\" B\n"
                   "BO_ broken line here\n"
                   " SG_ Lost : 0|8@1+ (1,0) [0|255] \"\" B\n"
                   "BO_ 200 Second: 8 A\n"
                   " SG_ S2 : 0|8@1+ (1,0) [0|255] \"\" B\n");
    }
    // The log is switched on and pointed into the temporary directory before the import, since it
    // is the import that writes it.
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    store->m_bErrorLogEnabled = 1;
    store->m_strErrorLogPath = m_dir.filePath(QStringLiteral("import.log"));
    QString error;
    ASSERT_EQ(RunHeadlessImport(source, m_target, &error), 1) << qPrintable(error);
    EXPECT_EQ(QueryRows(m_target, "SELECT MsgId, MsgName FROM CommandId ORDER BY MsgId"),
              (Rows{{"100", "First_064"}, {"200", "Second_0C8"}}));
    // Lost is dropped with its broken frame line. Were it attached to the frame read before, it
    // would appear here between S1 and S2.
    EXPECT_EQ(QueryRows(m_target, "SELECT ParameterAcronym FROM Parameters ORDER BY ParamId"),
              (Rows{{"S1"}, {"S2"}}));
    QFile log(store->m_strErrorLogPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    // The store outlives this test, so logging is switched off again before the checks on the
    // text.
    store->m_bErrorLogEnabled = 0;
    EXPECT_TRUE(text.contains("Line Not Read")) << text.constData();
    // Line number, text and reason are matched as one run, CRLF line ends included, so a right
    // reason beside a wrong line number fails.
    EXPECT_TRUE(text.contains("\r\nLine :2\r\nText :BU_: A \"B\r\nError :Double quote without its closing one"))
        << text.constData();
    EXPECT_TRUE(text.contains("\r\nLine :5\r\nText :BO_ broken line here\r\nError :Frame line not read"))
        << text.constData();
    EXPECT_FALSE(text.contains("No Errors")) << text.constData();
}

// Frames at the functional diagnostic identifiers are data frames like any other: written with their signals,
// each with its functional row as well; an extended identifier 0x101 is no functional one. A standard identifier
// above 0x7FF and a second frame of an identifier are left out, each named with its identifier, its name and why,
// and counted in the closing text; the first frame of a repeated identifier keeps it.
TEST_F(DbcImportEndToEndTest, FunctionalIdentifierFramesAreWrittenAndFramesLeftOutAreNamed)
{
    const QString source = m_dir.filePath(QStringLiteral("functional.dbc"));
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // In hex the identifiers are 0x101, 0x102, 0x7DF, 0x80000101 (extended 0x101), 0x800 and
        // twice 0x64. The first three are functional, 0x800 is one above the last standard
        // identifier, and Again repeats the identifier of First.
        file.write("VERSION \"\"\n"
                   "BU_: A B\n"
                   "BO_ 257 Brake: 8 A\n"
                   " SG_ Pressure : 0|8@1+ (1,0) [0|255] \"\" B\n"
                   "BO_ 258 Door: 8 A\n"
                   " SG_ Open : 0|1@1+ (1,0) [0|1] \"\" B\n"
                   "BO_ 2015 Imu: 8 A\n"
                   " SG_ Yaw : 0|16@1+ (1,0) [0|65535] \"\" B\n"
                   "BO_ 2147483905 ExtBrake: 8 A\n"
                   " SG_ Ext : 0|8@1+ (1,0) [0|255] \"\" B\n"
                   "BO_ 2048 Battery: 8 A\n"
                   " SG_ Cell : 0|8@1+ (1,0) [0|255] \"\" B\n"
                   "BO_ 100 First: 8 A\n"
                   " SG_ S1 : 0|8@1+ (1,0) [0|255] \"\" B\n"
                   "BO_ 100 Again: 8 A\n"
                   " SG_ S2 : 0|8@1+ (1,0) [0|255] \"\" B\n");
    }
    Messages().Clear();
    QString error;
    ImportLeftOutSignals leftOut;
    ASSERT_EQ(RunHeadlessImport(source, m_target, &error, &leftOut), 1) << qPrintable(error);
    // Sorting by protocol first puts the extended 257 after 2015. It lives beside the standard 257
    // because the kind differs, and its name gets eight hex digits instead of three.
    EXPECT_EQ(QueryRows(m_target, "SELECT MsgId, MsgName, ProtocolId FROM CommandId ORDER BY ProtocolId, MsgId"),
              (Rows{{"100", "First_064", "1"},
                    {"257", "Brake_101", "1"},
                    {"258", "Door_102", "1"},
                    {"2015", "Imu_7DF", "1"},
                    {"257", "ExtBrake_00000101", "2"}}));
    // Parameters are numbered in file order. Cell and S2 are missing because the signals of a
    // frame left out go with it.
    EXPECT_EQ(QueryRows(m_target, "SELECT ParameterAcronym FROM Parameters ORDER BY ParamId"),
              (Rows{{"Pressure"}, {"Open"}, {"Yaw"}, {"Ext"}, {"S1"}}));
    // A single row for 257 shows that the extended frame added none, and 100 has none because it
    // is not a functional identifier.
    EXPECT_EQ(QueryRows(m_target, "SELECT Functional_ID, Extended_ID FROM Fun_extended_data ORDER BY Functional_ID"),
              (Rows{{"257", "FE"}, {"258", "FE"}, {"2015", "FE"}}));
    EXPECT_EQ(leftOut.nFrames, 2);
    // contains() on a list of strings compares whole entries, so the message must match to the
    // last character, with both frames in file order.
    EXPECT_TRUE(Messages().Texts().contains(platform::ResString(64833).arg(QStringLiteral(
        "2048 Battery (a standard identifier above 0x7FF), 100 Again (an earlier frame has its identifier)"))))
        << qPrintable(Messages().Texts().join(" | "));
    // The end of the import counts them and names them again.
    EXPECT_EQ(LeftOutSignalsText(leftOut, false),
              platform::ResString(64834).arg(2) + QLatin1Char(' ') +
                  platform::ResString(64842).arg(2).arg(QStringLiteral(
                      "2048 Battery (a standard identifier above 0x7FF), 100 Again (an earlier frame has its "
                      "identifier)")));
}

TEST_F(DbcImportEndToEndTest, MotorolaForwardIsPresetForAFileWithoutVariant)
{
    QString error;
    ASSERT_EQ(RunHeadlessImport(Data("opendbc/gm_global_a_object.dbc"), m_target, &error), 1) << qPrintable(error);
    EXPECT_EQ(RowCount(m_target, "CommandId"), 59);
    // Every signal but the two of the frame of independent signals, which is refused for its identifier.
    EXPECT_EQ(RowCount(m_target, "Parameters"), 518);
    // The start bit is the signal's top bit and the length runs downward from it. The time stamp's
    // 11 bits from bit 2 of byte 0 take bits 2 to 0 and then the whole of byte 1 (3 + 8), and the
    // mode feedback starts at the top of byte 2. Counted upward, the time stamp would run over the
    // rolling counter at bit 7.
    EXPECT_EQ(QueryRows(m_target, QString::fromLatin1(kSignalRows)
                                      .arg("'FLRRRollingCount_460_01', 'FLRRModeCmdFdbk_460_02', "
                                           "'FLRRTimeStamp_460_05'")),
              (Rows{{"FLRRRollingCount_460_01", "FLRRRollingCount", "2", "6", "0", "7"},
                    {"FLRRModeCmdFdbk_460_02", "FLRRModeCmdFdbk", "3", "6", "2", "7"},
                    {"FLRRTimeStamp_460_05", "FLRRTimeStamp", "11", "8", "0", "2"}}));
    ExpectAssociable("DU-Vavezar");
}

TEST_F(DbcImportEndToEndTest, MotorolaBackwardChosenForAMotorolaFile)
{
    // The steps are called one by one instead of through RunHeadlessImport, because the byte order
    // has to be changed between the parse and the writing.
    CDbcImporter dbc;
    ASSERT_EQ(dbc.ParseFile(Data("others/motohawk.dbc"), m_target), 1);
    dbc.AssignDefaultDataTypes();
    EXPECT_EQ(PresetImportByteOrder(), "DU-Vavezar");
    g_strDbByteOrder = QStringLiteral("Motorola"); // the user's choice in Import Options
    ASSERT_EQ(dbc.RunImport(m_target), 1);
    // RunImport empties the parsed list, so from here on only the database can be asked.
    EXPECT_EQ(dbc.pFrameHead, nullptr);
    EXPECT_EQ(QueryRows(m_target, "SELECT MsgId, MsgName, Comment, DataCount FROM CommandId"),
              (Rows{{"496", "ExampleMessage_1F0", "Example message used as template in MotoHawk model", "8"}}));
    // In this byte order the start bits count upward through the frame. Enable takes bit 0,
    // AverageRadius the six bits 1 to 6, and Temperature twelve bits from 7 on into bytes 1 and 2,
    // with no gap between them.
    EXPECT_EQ(QueryRows(m_target, QString::fromLatin1(kSignalRows)
                                      .arg("'Temperature_1F0_01', 'AverageRadius_1F0_02', 'Enable_1F0_03'")),
              (Rows{{"Temperature_1F0_01", "Temperature", "12", "3", "0", "7"},
                    {"AverageRadius_1F0_02", "AverageRadius", "6", "8", "0", "1"},
                    {"Enable_1F0_03", "Enable", "1", "9", "0", "0"}}));
    // Temperature's limits are the range of a signed 12-bit value: 250 - 2048 * 0.01 = 229.52 and
    // 250 + 2047 * 0.01 = 270.47. The radius stops at 5 although six unsigned bits at 0.1 could
    // reach 6.3, so a limit need not equal the raw range.
    EXPECT_EQ(QueryRows(m_target, "SELECT s.Resolution, s.Offset, s.LowerLimit, s.UpperLimit, s.SignedFlag "
                                  "FROM TypeScaled s JOIN Parameters p ON p.ParamId = s.ParamId "
                                  "WHERE p.ParameterName IN ('Temperature_1F0_01', 'AverageRadius_1F0_02') "
                                  "ORDER BY p.ParamId"),
              (Rows{{"0.01", "250", "229.52", "270.47", "1"}, {"0.1", "0", "0", "5", "0"}}));
    ExpectAssociable("Motorola");
}

TEST_F(DbcImportEndToEndTest, TextReportWithMotorolaPlacementAndSkippedSignals)
{
    // Each signal goes a different way: Speed is an ordinary MOTOROLA signal, Gear is a mode
    // signal, and Open has the other byte order. Body has neither a byte count nor signals.
    const QByteArray report = "2 Messages\n"
                              "Door\nStandard Id: 421\nByte count: 8\n3 Signals\n"
                              "  Speed (Standard signal)\n  c\n  Start bit: 12 Bit count: 4 Format: MOTOROLA unsigned\n"
                              "  Factor: 0.5 Offset: 0 Units: km/h Minimum: 0 Maximum: 100\n  Values::\n"
                              "  Gear (Mode signal)\n  c\n  Start bit: 0 Bit count: 2 Format: MOTOROLA unsigned\n"
                              "  Factor: 1 Offset: 0 Units: Minimum: 0 Maximum: 3\n  Values::\n"
                              "  Open (Standard signal)\n  c\n  Start bit: 0 Bit count: 1 Format: INTEL unsigned\n"
                              "  Factor: 1 Offset: 0 Units: Minimum: 0 Maximum: 1\n  Values::\n  0 = shut\n  1 = open\n"
                              "Body\nStandard Id: 422\n"
                              "Environment variables\n";
    CVectorTxtImporter txt;
    ASSERT_EQ(txt.ParseBytes(report, QStringLiteral("report.txt")), 1);
    EXPECT_EQ(PresetImportByteOrder(), "Intel"); // mixed byte orders
    // Replaces the preset after the parse and before the writing. With Motorola chosen, Speed fits
    // the database and Open does not.
    g_strDbByteOrder = QStringLiteral("Motorola");
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    store->m_bErrorLogEnabled = 1;
    store->m_strErrorLogPath = m_dir.filePath(QStringLiteral("import.log"));
    ASSERT_EQ(txt.RunImport(m_target), 1);
    EXPECT_EQ(txt.pFrameHead, nullptr);
    // 421 is 0x1A5 and 422 is 0x1A6. Body is written too, with a data count of 0. The acronym of
    // these frames repeats the suffixed name.
    EXPECT_EQ(QueryRows(m_target, "SELECT MsgId, MsgName, Acronym, DataCount FROM CommandId ORDER BY MsgId"),
              (Rows{{"421", "Door_1A5", "Door_1A5", "8"}, {"422", "Body_1A6", "Body_1A6", "0"}}));
    // Speed: q = the table entry at 64 - 12 - 4 = 55; the INTEL signal is refused, the mode signal skipped.
    EXPECT_EQ(QueryRows(m_target, "SELECT p.ParameterName, p.ParameterAcronym, p.DataTypeId, d.StartByte, "
                                  "d.StartBit FROM Parameters p JOIN ParameterMapDetails d ON d.ParamId = p.ParamId"),
              (Rows{{"Speed_1A5_01", "00001", "8", "6", "0"}}));
    QFile log(store->m_strErrorLogPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    // A signal left out of the database must still be named in the log, whether skipped for its
    // kind or refused for its byte order.
    EXPECT_TRUE(text.contains("Gear")) << text.constData();
    EXPECT_TRUE(text.contains("Open")) << text.constData();
    ExpectAssociable("Motorola");
}

TEST_F(DbcImportEndToEndTest, UefFileGivesADatabasePerSubnet)
{
    const QString source = m_dir.filePath(QStringLiteral("car.uef"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("GeneratedOn = 12/01/2004\n"
               "SignalID = 1\nSignalLongName = Speed\nSignalShortName = Speed\nSignalDataType = UNM\n"
               "SignalLength = 8\n"
               "MessageID = 1\nMessageSubnet = HS\nMessageCANID = $100\nMessageName = Engine\n"
               "MessageStartBitPos(0) = 1\n");
    // The file object lives on to the end of the test, so it is closed by hand; otherwise the text
    // could still sit in its buffer when the import reads the path.
    file.close();
    QString error;
    ASSERT_EQ(RunHeadlessImport(source, m_dir.filePath(QStringLiteral("car.mdb")), &error), 1) << qPrintable(error);
    // The import was asked for car.mdb, but the subnet HS goes into the name before the extension.
    // m_target follows it, so that ExpectAssociable looks at the file really written.
    m_target = m_dir.filePath(QStringLiteral("car_HS.mdb"));
    // The leading $ marks a hex number: $100 is 256, and the name takes the same digits.
    EXPECT_EQ(QueryRows(m_target, "SELECT MsgId, MsgName FROM CommandId"), (Rows{{"256", "Engine_100"}}));
    EXPECT_EQ(RowCount(m_target, "Parameters"), 1);
    ExpectAssociable("DU-Vavezar");
}

TEST_F(DbcImportEndToEndTest, LdfFileGivesOneIntelDatabase)
{
    QString error;
    const QString source = QStringLiteral(TAVORLIN_TESTDATA_DIR "/ldf/ldfparser__lin21.ldf");
    ASSERT_EQ(RunHeadlessImport(source, m_target, &error), 1) << qPrintable(error);
    // The expected number of frames is taken from a parse of the same source, not written down as
    // a constant.
    LDFParser ldf;
    ASSERT_TRUE(ldf.Parse(source));
    EXPECT_EQ(RowCount(m_target, "CommandId"), int(ldf.frames.size()));
    // DISTINCT leaving a single row shows that no frame was written under another protocol.
    EXPECT_EQ(QueryRows(m_target, "SELECT DISTINCT ProtocolId FROM CommandId"), (Rows{{"8"}}));
    ExpectAssociable("Intel");

    // A file the reader refuses gives no database and says which.
    const QString bad = QStringLiteral(TAVORLIN_TESTDATA_DIR "/ldf/ldfparser__syntax_error.ldf");
    // A path of its own, because m_target already exists from the first import and could not show
    // that the refusal writes nothing.
    const QString none = m_dir.filePath(QStringLiteral("none.mdb"));
    EXPECT_EQ(RunHeadlessImport(bad, none, &error), 0);
    EXPECT_TRUE(error.contains(QStringLiteral("ldfparser__syntax_error.ldf"))) << qPrintable(error);
    EXPECT_FALSE(QFile::exists(none));
}

TEST(DbcHeadlessImport, PresetByteOrderTable)
{
    struct Case {
        uint8_t dbc;
        const char *order;
        uint32_t mixed, variant;
        const char *expected;
    };
    // Mixed byte orders give Intel whatever else is set. The order is compared without regard to
    // case, as "intel" shows. For a DBC import, MOTOROLA gives "Motorola" only with variant 2;
    // variants 0 and 1 give "DU-Vavezar". An empty order gives Intel for other sources but
    // "DU-Vavezar" for DBC, even with variant 2.
    const Case cases[] = {
        {0, "MOTOROLA", 1, 0, "Intel"},      {0, "intel", 0, 0, "Intel"},
        {0, "MOTOROLA", 0, 0, "Motorola"},   {0, "", 0, 0, "Intel"},
        {1, "MOTOROLA", 1, 1, "Intel"},      {1, "INTEL", 0, 0, "Intel"},
        {1, "MOTOROLA", 0, 1, "DU-Vavezar"}, {1, "MOTOROLA", 0, 2, "Motorola"},
        {1, "MOTOROLA", 0, 0, "DU-Vavezar"}, {1, "", 0, 2, "DU-Vavezar"},
    };
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // All four settings are written for each case, so none carries over from the case before.
    for (const Case &c : cases) {
        store->m_bDbcImport = c.dbc;
        store->m_strImportByteOrder = QString::fromUtf8(c.order);
        store->m_bMixedByteOrder = c.mixed;
        store->m_nMotorolaVariant = c.variant;
        // The uint8_t is cast because a stream would print it as a character.
        EXPECT_EQ(PresetImportByteOrder(), c.expected) << int(c.dbc) << c.order << c.mixed << c.variant;
    }
}

TEST(DbcHeadlessImport, UnknownSourceKindAndUnreadableFile)
{
    QTemporaryDir dir;
    QString error;
    // The kind is judged by the extension, and the refusal comes back as 0 with the file named in
    // the error text.
    EXPECT_EQ(RunHeadlessImport(dir.filePath("x.csv"), dir.filePath("y.mdb"), &error), 0);
    EXPECT_TRUE(error.contains("x.csv"));
    EXPECT_EQ(RunHeadlessImport(dir.filePath("missing.dbc"), dir.filePath("y.mdb"), &error), 0);
    // The whole list is compared, so the refused csv must have posted no message; the one entry
    // comes from the DBC file that cannot be opened.
    EXPECT_EQ(Messages().Ids(), QList<unsigned>({63844}));
    // Both calls were given this target, so one check covers the two failures.
    EXPECT_FALSE(QFile::exists(dir.filePath("y.mdb")));
}

} // namespace
