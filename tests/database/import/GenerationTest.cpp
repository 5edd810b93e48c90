// Database generation: the rows of each table for frames, embedded identifiers, every data type, units and
// positions; creation and append; cancel; a refused row; functional identifiers.
#include "app/TavorlinApp.h"
#include "KeptHook.h"
#include "database/DataSourceRegistry.h"
#include "database/SlotTypeRecordsets.h"
#include "database/import/DbImporter.h"
#include "app/ImportProgress.h"
#include "framework/OzmGlobalsMgr.h"

#include "DatabaseDump.h"
#include "ImportDbReader.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "WatchingVfs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using import_test::QueryRows;
using import_test::RowCount;
using testing_support::Messages;

namespace {

using Rows = std::vector<QStringList>;

// Lets a test see how far a run reported: StepIt calls are added up, the last position is kept,
// and the remaining notices are dropped. End leaves both numbers alone, so they can be read after
// the run.
class CountingProgress : public IImportProgress {
public:
    void SetRange(int, int) override {}
    void SetStep(int) override {}
    void SetPos(int p) override { m_nPos = p; }
    int Pos() const override { return m_nPos; }
    void StepIt() override { ++m_nSteps; }
    void SetCaption(const QString &) override {}
    void SetStatus(const QString &) override {}
    bool HasWindow() const override { return true; }
    void End(bool) override {}
    int m_nSteps = 0;
    int m_nPos = 0;
};

// Builds a signal with a scale of 1 and leaves the offset, limits, unit, sign and texts to the
// node's own defaults. A test sets what it needs afterwards. The acronym is cut from the name, so
// "Speed" gives the 'Spe' that the table dumps further down expect; a name shorter than three
// letters is its own acronym.
ImportSignalNode Sig(const char *name, int type, int startByte, int startBit, int length = 8)
{
    ImportSignalNode s;
    s.strName = QString::fromLatin1(name);
    s.strAcronym = s.strName.left(3);
    s.nDataType = type;
    s.nStartByte = startByte;
    s.nStartBit = startBit;
    s.nLengthInBits = length;
    s.dResolution = 1.0;
    return s;
}

// The values set here come back in the expected rows: 'ACR', protocol 1, eight data bytes and a
// rate of 100. A test that must show a column is taken from the frame overrides its field with
// another number. Identifiers are given in hexadecimal here but read back from the database in
// decimal, so 0x123 is expected as 291.
ImportFrameNode Frame(uint32_t id, const char *name, std::vector<ImportSignalNode> signalList = {})
{
    ImportFrameNode f;
    f.lMsgId = id;
    f.strMsgName = QString::fromLatin1(name);
    f.strAcronym = QStringLiteral("ACR");
    f.lProtocolId = 1;
    f.lDataCount = 8;
    f.lRepetitionRate = 100;
    f.aSignals = std::move(signalList);
    return f;
}

// Gives each test a temporary folder, a target path in it and an importer of its own. The
// application object, the globals manager and the byte order outlive a test, so SetUp puts the
// ones it relies on into a known state. Members are destroyed in reverse order, so the importer
// goes before the folder its database lies in.
class GenerationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Several tests point the application at a folder with an altered or missing template.
        // Setting it here keeps such a folder, gone with its test, from being used by the next
        // one.
        TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
        // With this value a new database starts from VXembid_Int.mdb, which is why the tests that
        // alter a template work on that name. Tests that create a second database set the value
        // again where they depend on it.
        g_strDbByteOrder = QStringLiteral("Intel");
        m_target = m_dir.filePath(QStringLiteral("out.mdb"));
        // The flag lives in a process-wide object, so a 1 left by an earlier test would look like
        // the result of this one.
        COzmGlobalsMgr::GetInstance()->m_bDbGenerated = 0;
    }
    void TearDown() override
    {
        // Tests install their own functions in this hook, and some of those raise the cancel flag.
        // Without the restore the next test's run would be cancelled or would write into variables
        // of another test.
        m_cacheHook.Restore();
        g_strDbByteOrder.clear();
    }

    // Generates the frames into a new database.
    int Generate(std::vector<ImportFrameNode> frames, const QString &source = QStringLiteral("UEF"))
    {
        // The run empties the importer's list, so the frames are handed over on each call and a
        // test may call this more than once. The result is 1 for a complete run and 0 for one that
        // was cancelled, failed or lost rows.
        m_importer.m_aFrames = std::move(frames);
        // The same importer may already have run, as in the merge test, so the position is put
        // back to the first frame.
        m_importer.m_nCurFrame = 0;
        // Makes the run create the target. Tests of appending use an importer of their own without
        // this flag, because this helper would replace the database they want to extend.
        m_importer.m_bCreateAlways = 1;
        m_importer.m_strSource = source;
        return m_importer.GenerateDatabase(m_target);
    }

    // Values come back as text, so numbers are compared as they print. A stored 1.234568 reads as
    // 1.23457, so a test that cares about further digits has to compare inside the SQL statement.
    Rows Query(const char *sql) const { return QueryRows(m_target, QString::fromLatin1(sql)); }

    testing_support::KeptHook<void (*)()> m_cacheHook{CTavorlinAppDatabase::s_pfnCacheFrameIds};
    QTemporaryDir m_dir;
    QString m_target;
    CDbImporter m_importer;
};

TEST_F(GenerationTest, AFrameAndItsScaledSignalsFillTheirTables)
{
    std::vector<ImportSignalNode> sigs;
    // One line holds the numbers of one scaling row. The first resolution, 1.2345678, becomes
    // 1.234568, a change of about 0.16 millionths of its size, so the rounded value is kept.
    // Rounding 4E-09 would give 0 and lose the scale, so it is stored unrounded. The exception is
    // for resolutions: the offset 0.0000004 in the first line does become 0.
    struct Numbers {
        double resolution, offset, lower, upper, defaultValue;
    };
    // Six decimals are kept; a resolution they would change by more than a millionth is stored as it is.
    const Numbers numbers[] = {
        {1.2345678, 0.0000004, -0.5, 1.2345678, -0.5},
        {0.0000004, 1.0, 0.0, 100.0, 50.0},
        {4E-09, 0.0, 0.0, 2.0, 1.0},
        {5.96E-08, 0.0, 0.0, 2.0, 1.0},
        {0.5, -10.0, -10.0, 117.5, 53.75},
    };
    int byte = 0;
    for (const Numbers &n : numbers) {
        // The start byte takes the old value and the name, extended on the next line, the new one:
        // S1 lies in byte 0 and S5 in byte 4. With the same bit in each, the bytes must differ, or
        // the later signals would be refused as duplicates.
        ImportSignalNode s = Sig("S", kTypeSnm, byte++, 7);
        s.strName += QString::number(byte);
        s.dResolution = n.resolution;
        s.dOffset = n.offset;
        s.dLowerLimit = n.lower;
        s.dUpperLimit = n.upper;
        s.dUserLowerLimit = 99; // never written: the limits go into both columns
        s.dDefaultValue = n.defaultValue;
        s.bSigned = 1;
        s.strUnit = QStringLiteral("km/h");
        sigs.push_back(s);
    }
    CountingProgress progress;
    m_importer.m_pProgress = &progress;
    ASSERT_EQ(Generate({Frame(0x123, "Engine", sigs)}), 1);
    // Steps count frames, not signals: one frame with five signals is one step.
    EXPECT_EQ(progress.m_nSteps, 1);
    EXPECT_EQ(Query("SELECT MsgId, ProtocolId, MsgName, Acronym, EmbeddedIDFlag, DiagFlag, RTR_bit, RepetationRate, "
                    "PrmMapID, DataCount FROM CommandId"),
              (Rows{{"291", "1", "Engine", "ACR", "0", "0", "0", "100", "1", "8"}}));
    EXPECT_EQ(Query("SELECT PrmMapId, PrmMapDescription FROM ParameterMaps"), (Rows{{"1", "GenPrmID"}}));
    // Parameter keys start at 1 in a new database and follow the order of the signals in the
    // frame. The later queries rely on this when they name a signal by its key.
    EXPECT_EQ(Query("SELECT ParamId, ParameterName, LengthInBits, DataTypeId FROM Parameters ORDER BY ParamId"),
              (Rows{{"1", "S1", "8", "3"},
                    {"2", "S2", "8", "3"},
                    {"3", "S3", "8", "3"},
                    {"4", "S4", "8", "3"},
                    {"5", "S5", "8", "3"}}));
    EXPECT_EQ(Query("SELECT PrmMapId, StartByte, StartBit, ParamId FROM ParameterMapDetails ORDER BY ParamId"),
              (Rows{{"1", "0", "7", "1"},
                    {"1", "1", "7", "2"},
                    {"1", "2", "7", "3"},
                    {"1", "3", "7", "4"},
                    {"1", "4", "7", "5"}}));
    // The unit's key is looked up instead of being written into the expected rows, so the test
    // says nothing about how units are numbered. The size check must come first, because the next
    // step reads the first row.
    const Rows units = Query("SELECT UnitID FROM Units WHERE UnitDescript = 'km/h'");
    ASSERT_EQ(units.size(), 1u);
    const QString km = units[0][0];
    // The two user limits repeat the lower and upper limits, so the 99 set above must not turn up
    // in any row. The third and fourth rows show small resolutions surviving beside limits that
    // need no rounding.
    EXPECT_EQ(Query("SELECT ParamId, Resolution, Offset, LowerLimit, UpperLimit, UserLowerLimit, UserUpperLimit, "
                    "DefaultValue, SignedFlag, UnitId FROM TypeScaled ORDER BY ParamId"),
              (Rows{{"1", "1.23457", "0", "-0.5", "1.23457", "-0.5", "1.23457", "-0.5", "1", km},
                    {"2", "4e-07", "1", "0", "100", "0", "100", "50", "1", km},
                    {"3", "4e-09", "0", "0", "2", "0", "2", "1", "1", km},
                    {"4", "5.96e-08", "0", "0", "2", "0", "2", "1", "1", km},
                    {"5", "0.5", "-10", "-10", "117.5", "-10", "117.5", "53.75", "1", km}}));
    // The six-decimal value itself, not only its print.
    EXPECT_EQ(Query("SELECT Resolution = 1.234568, UpperLimit = 1.234568 FROM TypeScaled WHERE ParamId = 1"),
              (Rows{{"1", "1"}}));
    // The importer's counter stays at the last key it gave out, here that of S5.
    EXPECT_EQ(m_importer.m_lParamId, 5);
    EXPECT_TRUE(m_importer.m_aFrames.empty()) << "the lists are consumed";
    EXPECT_EQ(TheApp().m_bImportBusy.load(), 0u);
}

// Each frame's row as given, flags each of its own value: a remote or diagnostic frame without pages keeps its map,
// a frame with pages names none (its pages do).
TEST_F(GenerationTest, EachFrameRowHoldsItsFlagsAndTheMapOfAFrameWithoutPages)
{
    // The three frames differ in flags, data count, rate and comment, so a value written into a
    // neighbouring column or taken from another frame shows up. The signals are of the text type,
    // which needs no type row of its own and keeps the test on frames, maps and positions.
    ImportFrameNode remote = Frame(0x123, "Remote", {Sig("R", kTypeAsc, 0, 1)});
    remote.bRtr = 1;
    remote.lDataCount = 3;
    ImportFrameNode diag = Frame(0x7E0, "Diag", {Sig("D", kTypeAsc, 1, 2)});
    diag.bDiagFrame = 1;
    diag.lDataCount = 6;
    diag.lRepetitionRate = 20;
    diag.strComment = QStringLiteral("tester");
    ImportFrameNode pages = Frame(0x300, "Pages");
    pages.bEmbeddedIds = 1;
    pages.bRtr = 1;
    pages.lDataCount = 5;
    // The page's signal is held by the page, not by the frame. That is why the frame row names map
    // 0 while the page row names the map with the signal's position.
    pages.aEmbeddedIds = {EmbeddedIdNode(4, {Sig("P", kTypeAsc, 2, 3)}, QStringLiteral("four"))};
    ASSERT_EQ(Generate({remote, diag, pages}), 1);
    // Map keys follow the order in which the frames were given, but the rows are sorted by
    // identifier. Pages, 0x300 or 768, therefore stands between Remote with map 1 and Diag, 0x7E0
    // or 2016, with map 2; its page takes map 3.
    EXPECT_EQ(Query("SELECT MsgId, ProtocolId, MsgName, Acronym, EmbeddedIDFlag, DiagFlag, RTR_bit, RepetationRate, "
                    "Comment, PrmMapID, DataCount FROM CommandId ORDER BY MsgId"),
              (Rows{{"291", "1", "Remote", "ACR", "0", "0", "1", "100", "", "1", "3"},
                    {"768", "1", "Pages", "ACR", "1", "0", "1", "100", "", "0", "5"},
                    {"2016", "1", "Diag", "ACR", "0", "1", "0", "20", "tester", "2", "6"}}));
    EXPECT_EQ(Query("SELECT MsgId, EmbeddedId, PrmMapId, EmbeddedDesc FROM EmbeddedId"),
              (Rows{{"768", "4", "3", "four"}}));
    EXPECT_EQ(Query("SELECT PrmMapId, StartByte, StartBit, ParamId FROM ParameterMapDetails ORDER BY ParamId"),
              (Rows{{"1", "0", "1", "1"}, {"2", "1", "2", "2"}, {"3", "2", "3", "3"}}));
}

// Puts one signal of each type constant used here, and one of type 0, into a single frame and
// follows the keys from table to table. Ten parameters come out: the packet signal "Block" and the
// untyped "Unset" get no row and use up no key, so "Rpm" follows "Code" with key 10.
TEST_F(GenerationTest, EveryDataTypeWritesItsRows)
{
    ImportSignalNode enm = Sig("Gear", kTypeEnm, 0, 0);
    // The fractional and negative value shows that state values are stored as real numbers and not
    // cut to whole ones.
    enm.aValues = {{0, QStringLiteral("P")}, {1, QStringLiteral("R")}, {-2.5, QStringLiteral("odd")}};
    ImportSignalNode bln = Sig("Door", kTypeBln, 1, 0, 1);
    bln.aValues = {{0, QStringLiteral("FALSE")}, {1, QStringLiteral("TRUE")}};
    ImportSignalNode bmp = Sig("Lamps", kTypeBmp, 2, 0, 3);
    for (int i = 0; i < 3; ++i) {
        BitFieldNode field;
        // This number is the member's place inside the bitmap. The start byte and bit of the
        // member's own signal are 0 for all three and equal to those of Gear, yet no member is
        // refused as a duplicate, since members take no position in the map.
        field.nStartBitNumber = i;
        field.signal = Sig("M", kTypeEnm, 0, 0, 1);
        // The value lists are named after the members, so each member needs a name of its own to
        // be told apart in the expected rows.
        field.signal.strName += QString::number(i);
        field.signal.aValues = {{0, QStringLiteral("off")}, {1, QStringLiteral("on")}};
        bmp.aBitFields.push_back(field);
    }
    ImportSignalNode sfp = Sig("Temp", kTypeSfp, 3, 0, 32); // no unit: "None"
    ImportSignalNode asc = Sig("Vin", kTypeAsc, 4, 0, 16);
    ImportSignalNode bcd = Sig("Code", kTypeBcd, 5, 0, 8);
    ImportSignalNode pkt = Sig("Block", kTypePkt, 6, 0, 8);
    ImportSignalNode zero = Sig("Unset", 0, 6, 1, 8);
    ImportSignalNode unm = Sig("Rpm", kTypeUnm, 7, 0, 8); // no unit either: the same "None"
    ASSERT_EQ(Generate({Frame(0x200, "All", {enm, bln, bmp, sfp, asc, bcd, pkt, zero, unm})}), 1);
    // Members take their keys right after their bitmap: Lamps is 3, its members are 4 to 6, and
    // the next signal of the frame goes on with 7.
    EXPECT_EQ(Query("SELECT ParamId, ParameterName, DataTypeId FROM Parameters ORDER BY ParamId"),
              (Rows{{"1", "Gear", "6"},
                    {"2", "Door", "9"},
                    {"3", "Lamps", "5"},
                    {"4", "M0", "6"},
                    {"5", "M1", "6"},
                    {"6", "M2", "6"},
                    {"7", "Temp", "4"},
                    {"8", "Vin", "2"},
                    {"9", "Code", "7"},
                    {"10", "Rpm", "8"}}));
    // Members get no position of their own.
    EXPECT_EQ(Query("SELECT ParamId FROM ParameterMapDetails ORDER BY ParamId"),
              (Rows{{"1"}, {"2"}, {"3"}, {"7"}, {"8"}, {"9"}, {"10"}}));
    // The third column is the key of the member's own parameter, so bit 0 of Lamps leads to
    // parameter 4, which is M0.
    EXPECT_EQ(Query("SELECT ParamId, StartBitNumber, ParamIdStateEncoded FROM TypeBitMapped ORDER BY 2"),
              (Rows{{"3", "0", "4"}, {"3", "1", "5"}, {"3", "2", "6"}}));
    // Value lists are numbered by a counter of their own, apart from the parameters. Both agree
    // for Gear and Door, but M0 is parameter 4 with list 3, so a mix-up of the two keys would show
    // from there on.
    EXPECT_EQ(Query("SELECT InterpListId, Description FROM InterpList ORDER BY 1"),
              (Rows{{"1", "Gear"}, {"2", "Door"}, {"3", "M0"}, {"4", "M1"}, {"5", "M2"}}));
    EXPECT_EQ(Query("SELECT ParamID, InterpListId FROM TypeStateEncoded ORDER BY 1"),
              (Rows{{"1", "1"}, {"2", "2"}, {"4", "3"}, {"5", "4"}, {"6", "5"}}));
    // Sorting by rowid gives the order of writing. The values are expected as the signal listed
    // them, with -2.5 after 1, and not sorted by size.
    EXPECT_EQ(Query("SELECT InterpListId, Value, Interpretation FROM Interpretations ORDER BY rowid"),
              (Rows{{"1", "0", "P"},
                    {"1", "1", "R"},
                    {"1", "-2.5", "odd"},
                    {"2", "0", "FALSE"},
                    {"2", "1", "TRUE"},
                    {"3", "0", "off"},
                    {"3", "1", "on"},
                    {"4", "0", "off"},
                    {"4", "1", "on"},
                    {"5", "0", "off"},
                    {"5", "1", "on"}}));
    // Temp and Rpm both come without a unit. They must share one row named 'None' instead of
    // adding one each.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM Units WHERE UnitDescript = 'None'"), (Rows{{"1"}}));
    const QString none = Query("SELECT UnitID FROM Units WHERE UnitDescript = 'None'")[0][0];
    EXPECT_EQ(Query("SELECT ParamId, UnitId FROM TypeSFP"), (Rows{{"7", none}}));
    EXPECT_EQ(Query("SELECT ParamId, UnitId FROM TypeScaled"), (Rows{{"10", none}}));
}

// Two signals at byte 1, bit 3 clash within a frame, and the first one, A, wins. C has the same
// place but belongs to another frame and so to another map. Leaving out B does not make the run
// fail: the result is still 1.
TEST_F(GenerationTest, APositionIsTakenOncePerMapOnly)
{
    ImportFrameNode first = Frame(0x100, "First", {Sig("A", kTypeAsc, 1, 3), Sig("B", kTypeAsc, 1, 3)});
    ImportFrameNode second = Frame(0x101, "Second", {Sig("C", kTypeAsc, 1, 3)});
    ASSERT_EQ(Generate({first, second}), 1);
    EXPECT_EQ(Query("SELECT ParameterName FROM Parameters ORDER BY ParamId"), (Rows{{"A"}, {"C"}}));
    EXPECT_EQ(RowCount(m_target, "ParameterMapDetails"), 2);
    ASSERT_EQ(m_importer.m_aDuplicateFrames.size(), 0u) << "freed with the lists after generation";
}

TEST_F(GenerationTest, TheRefusedSignalIsFiledForTheErrorLog)
{
    const QString log = m_dir.filePath(QStringLiteral("log.txt"));
    // Switch and path must both be set before the run, since the entry is written while the frames
    // are being worked through.
    COzmGlobalsMgr::GetInstance()->m_bErrorLogEnabled = 1;
    COzmGlobalsMgr::GetInstance()->m_strErrorLogPath = log;
    m_importer.m_nSubnet = 1;
    // A is accepted and B, at the same byte and bit, is refused. The log gives the frame in
    // decimal, so 0x7E8 is looked for as 2024.
    ASSERT_EQ(Generate({Frame(0x7E8, "Diag", {Sig("A", kTypeAsc, 1, 3), Sig("B", kTypeAsc, 1, 3)})}), 1);
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("Frame ID :2024\r\nFrame Name :Diag\r\n\r\nSignal Name :B\r\nError :Duplicate signal"))
        << text.toStdString();
}

// Mode value 0 is a page like any other: its signals are reached through its own row.
TEST_F(GenerationTest, EmbeddedIdentifiersGetAMapAndARowEachZeroToo)
{
    ImportFrameNode frame = Frame(0x7E0, "Diag");
    frame.bEmbeddedIds = 1;
    // The two pages put a signal at the same byte and bit and are given with the larger identifier
    // first. This shows both that the pages do not share a map and that they are numbered in the
    // given order.
    frame.aEmbeddedIds.push_back({0x12, {Sig("A", kTypeAsc, 2, 4)}});
    frame.aEmbeddedIds.push_back({0, {Sig("B", kTypeAsc, 2, 4)}, QStringLiteral("Page zero")});
    // Differs from the helper's protocol 1, so the 2 expected in the page rows must have come from
    // the frame.
    frame.lProtocolId = 2;
    ASSERT_EQ(Generate({frame}), 1);
    // The frame names no map because its pages have theirs. The 0 here means "none": map keys
    // start at 1.
    EXPECT_EQ(Query("SELECT PrmMapID, EmbeddedIDFlag FROM CommandId"), (Rows{{"0", "1"}}));
    EXPECT_EQ(Query("SELECT PrmMapId FROM ParameterMaps ORDER BY 1"), (Rows{{"1"}, {"2"}}));
    // 0x12 is 18 and was given first, so it has map 1, and page 0 has map 2. The page made without
    // a description gets an empty text.
    EXPECT_EQ(Query("SELECT MsgId, ProtocolId, EmbeddedId, PrmMapId, EmbeddedDesc FROM EmbeddedId ORDER BY PrmMapId"),
              (Rows{{"2016", "2", "18", "1", ""}, {"2016", "2", "0", "2", "Page zero"}}));
    // The same position under two identifiers: two maps, both written.
    EXPECT_EQ(Query("SELECT PrmMapId, ParamId FROM ParameterMapDetails ORDER BY 1"), (Rows{{"1", "1"}, {"2", "2"}}));
}

// A name made of spaces counts as no name, just like an empty one. Such frames are passed over
// without an error and leave no map row and no progress step, yet the new database is still
// created and the run reports 1.
TEST_F(GenerationTest, FramesWithoutNamesAreNotWritten)
{
    CountingProgress progress;
    m_importer.m_pProgress = &progress;
    ASSERT_EQ(Generate({Frame(1, "  "), Frame(2, "")}), 1);
    EXPECT_TRUE(QFile::exists(m_target));
    EXPECT_EQ(RowCount(m_target, "CommandId"), 0);
    EXPECT_EQ(RowCount(m_target, "ParameterMaps"), 0);
    EXPECT_EQ(progress.m_nSteps, 0);
}

TEST_F(GenerationTest, NoFramesMakeADatabaseOnlyWhenAlwaysCreated)
{
    // The identifiers are hexadecimal text without a prefix: "7df" is stored as 2015 and "101" as
    // 257. Names are matched to them by position, so the two lists must be equally long and in the
    // same order.
    m_importer.m_astrFunctionalIds = QStringList{QStringLiteral("7df"), QStringLiteral("101")};
    m_importer.m_astrFunctionalIdNames = QStringList{QStringLiteral("OBD"), QStringLiteral("Func")};
    ASSERT_EQ(Generate({}, QStringLiteral("DBC")), 1);
    EXPECT_EQ(Query("SELECT Functional_ID, Extended_ID, EID_Description FROM Fun_extended_data ORDER BY rowid"),
              (Rows{{"2015", "FE", "OBD"}, {"257", "FE", "Func"}}));
    // The flag says that a database was made, even though no frame went into it.
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bDbGenerated, 1u);

    // A second path is used because the first run has already created the target, whose presence
    // would hide the result of the next run.
    const QString other = m_dir.filePath(QStringLiteral("none.mdb"));
    CDbImporter importer;
    // This importer has functional identifiers to write but no frames, and it is not told to
    // create always. It then returns 1 without making a file, so a result of 1 alone does not
    // prove that a database exists.
    importer.m_bFromUef = 1;
    importer.m_bWriteFunctionalIds = 1;
    importer.m_astrFunctionalIds = QStringList{QStringLiteral("7df")};
    importer.m_astrFunctionalIdNames = QStringList{QStringLiteral("OBD")};
    // The run above has set the flag. Without this reset the last check could not show that the
    // second run left it alone.
    COzmGlobalsMgr::GetInstance()->m_bDbGenerated = 0;
    EXPECT_EQ(importer.GenerateDatabase(other), 1);
    EXPECT_FALSE(QFile::exists(other));
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bDbGenerated, 0u);
}

// The second importer starts with fresh counters, yet its rows must not collide with those already
// stored. It goes on after the keys in the database: the new frame gets map 2 and its signals get
// parameters 2 and 3.
TEST_F(GenerationTest, ACallWithoutCreateFlagsAppendsToTheBoundDatabase)
{
    ImportSignalNode kmh = Sig("Speed", kTypeUnm, 0, 0);
    kmh.strUnit = QStringLiteral("km/h");
    ASSERT_EQ(Generate({Frame(0x100, "One", {kmh})}), 1);
    CDbImporter next;
    kmh.strName = QStringLiteral("Speed2");
    ImportSignalNode kmhCase = Sig("Speed3", kTypeUnm, 1, 0);
    kmhCase.strUnit = QStringLiteral("KM/H"); // case counts: a unit of its own
    next.m_aFrames = {Frame(0x200, "Two", {kmh, kmhCase})};
    ASSERT_EQ(next.GenerateDatabase(m_target), 1);
    EXPECT_EQ(Query("SELECT MsgId, PrmMapID FROM CommandId ORDER BY 1"), (Rows{{"256", "1"}, {"512", "2"}}));
    // The binary collation compares letter by letter including case, whatever collation the column
    // itself may have. With a comparison that ignores case, both spellings would be counted
    // together and give 2.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM Units WHERE UnitDescript = 'km/h' COLLATE BINARY"), (Rows{{"1"}}));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM Units WHERE UnitDescript = 'KM/H' COLLATE BINARY"), (Rows{{"1"}}));
    // Parameters 1 and 2 are Speed and Speed2 from the two runs, and they must point to the same
    // unit row. With Speed3 and its differently written unit there are two units in use.
    EXPECT_EQ(Query("SELECT COUNT(DISTINCT UnitId) FROM TypeScaled WHERE ParamId IN (1, 2)"), (Rows{{"1"}}));
    EXPECT_EQ(Query("SELECT COUNT(DISTINCT UnitId) FROM TypeScaled"), (Rows{{"2"}}));
}

// The sets are opened afresh for the run: a filter an earlier user of the units' set left on it hides none of the
// units the database holds, so a unit already there gets no second row.
TEST_F(GenerationTest, AFilterLeftOnASetHidesNoRowsFromTheRun)
{
    // The first run stores the unit and leaves the application with a set of units that the test
    // can put a filter on.
    ImportSignalNode kmh = Sig("Speed", kTypeUnm, 0, 0);
    kmh.strUnit = QStringLiteral("km/h");
    ASSERT_EQ(Generate({Frame(0x100, "One", {kmh})}), 1);
    CUnitsGen *units = TheApp().m_pConvUnitsGen;
    ASSERT_NE(units, nullptr);
    // No unit has the key -1, so through this filter the table looks empty. A run that searched it
    // that way would miss 'km/h' and add it a second time.
    units->m_strFilter = QStringLiteral("[UnitID] = ?");
    units->m_filterParams = {QVariant(-1)};
    CDbImporter next;
    kmh.strName = QStringLiteral("Speed2");
    next.m_aFrames = {Frame(0x200, "Two", {kmh})};
    ASSERT_EQ(next.GenerateDatabase(m_target), 1);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM Units WHERE UnitDescript = 'km/h' COLLATE BINARY"), (Rows{{"1"}}));
    // The pointer is read from the application again and not taken from "units": that set belonged
    // to the time before the run and need not exist any more.
    ASSERT_NE(TheApp().m_pConvUnitsGen, nullptr);
    EXPECT_TRUE(TheApp().m_pConvUnitsGen->m_strFilter.isEmpty());
}

TEST_F(GenerationTest, CancelYesAtTheFirstCheckpointLeavesNoFileAndNoGoesOn)
{
    // The flag is raised while the new database is bound, before the first checkpoint.
    CTavorlinAppDatabase::s_pfnCacheFrameIds = [] { TheApp().m_bCancelRequested = 1; };
    // The question is asked inside the run, so the answer has to be waiting before the run starts.
    Messages().QueueAnswer(platform::AnswerYes);
    EXPECT_EQ(Generate({Frame(0x100, "One", {Sig("A", kTypeAsc, 0, 0)})}), 0);
    // After Yes the new file is removed and the name it was bound under leads nowhere, so a later
    // caller cannot write into a database that is gone.
    EXPECT_FALSE(QFile::exists(m_target));
    EXPECT_TRUE(CDataSourceRegistry::Instance().FilePath(QStringLiteral("DatabaseOnConvert0")).isEmpty());
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63778});
    EXPECT_EQ(TheApp().m_bImportBusy.load(), 0u);

    // Forgetting the first question lets the check below see the second run's messages by
    // themselves. The hook stays installed, so this run finds the cancel flag raised as well.
    Messages().Clear();
    Messages().QueueAnswer(platform::AnswerNo);
    CDbImporter again;
    again.m_aFrames = {Frame(0x100, "One", {Sig("A", kTypeAsc, 0, 0)})};
    again.m_bCreateAlways = 1;
    g_strDbByteOrder = QStringLiteral("Intel");
    EXPECT_EQ(again.GenerateDatabase(m_target), 1);
    // One question for the whole run: No takes the request back, so later checkpoints do not ask
    // again. The last check of the test sees the lowered flag itself.
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63778});
    EXPECT_EQ(RowCount(m_target, "Parameters"), 1);
    EXPECT_EQ(TheApp().m_bCancelRequested.load(), 0u);
}

TEST_F(GenerationTest, ARefusedRowIsReportedAndItsDependentsAreNotWrittenUnderAnotherKey)
{
    // A template whose Parameters table refuses one name.
    const QString folder = m_dir.filePath(QStringLiteral("templates"));
    QDir().mkpath(folder);
    const QString refusing = folder + QStringLiteral("/VXembid_Int.mdb");
    ASSERT_TRUE(QFile::copy(testing_support::BuiltTemplateFolder() + QStringLiteral("/VXembid_Int.mdb"), refusing));
    // A copy takes over the permissions of its source. The template must be writable here, or the
    // trigger could not be added to it.
    QFile::setPermissions(refusing, QFile::ReadOwner | QFile::WriteOwner);
    // The database object is a temporary, so its connection is closed at the end of the statement
    // and the template is free when the run copies it. The trigger aborts just the one insert: the
    // rows written before it stay and the run can go on.
    SQLite::Database(refusing.toStdString(), SQLite::OPEN_READWRITE)
        .exec("CREATE TRIGGER refuse BEFORE INSERT ON Parameters WHEN NEW.ParameterName = 'bad' "
              "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    TheApp().m_strTemplateFolder = folder;
    // The refused signal stands between two good ones, and the last is of another type. The test
    // can thus see that the signal before it is kept and that the one after it gets its own rows.
    ImportSignalNode good = Sig("good", kTypeUnm, 0, 0);
    ImportSignalNode bad = Sig("bad", kTypeUnm, 1, 0);
    ImportSignalNode after = Sig("after", kTypeEnm, 2, 0);
    after.aValues = {{1, QStringLiteral("one")}};
    // Lost rows make the result 0, but a newly created database is kept with what could be
    // written. A target that existed before is treated differently: there the old content stays.
    EXPECT_EQ(Generate({Frame(0x100, "One", {good, bad, after})}), 0);
    ASSERT_EQ(Messages().Count(), 1);
    // The bad parameter, its position and its scaling row.
    EXPECT_TRUE(Messages().LastText().contains(QStringLiteral("3 rows"))) << Messages().LastText().toStdString();
    // The database's own text of the refusal is no part of the message.
    EXPECT_FALSE(Messages().LastText().contains(QStringLiteral("refused by the test")));
    // The key meant for "bad" is not used up: "after" gets 2. For that reason the dependents of
    // "bad" must be left out, as rows written under key 2 would be taken for those of "after".
    EXPECT_EQ(Query("SELECT ParamId, ParameterName FROM Parameters ORDER BY 1"), (Rows{{"1", "good"}, {"2", "after"}}));
    EXPECT_EQ(Query("SELECT ParamId FROM ParameterMapDetails ORDER BY 1"), (Rows{{"1"}, {"2"}}));
    EXPECT_EQ(Query("SELECT ParamId FROM TypeScaled"), (Rows{{"1"}}));
    // The state row with key 2 belongs to "after", and the scaling table has no row with that key,
    // so nothing of the refused signal is attached to it.
    EXPECT_EQ(Query("SELECT ParamID FROM TypeStateEncoded"), (Rows{{"2"}}));
}

// Looks at the finished file from outside, through a read-only connection that shares nothing with
// the run. The two frames hold a scaled, a state and a text signal, so the type tables have rows
// as well.
TEST_F(GenerationTest, AFinishedDatabaseIsCompleteOnDiskWithoutAJournal)
{
    ImportSignalNode speed = Sig("Speed", kTypeUnm, 0, 0);
    speed.strUnit = QStringLiteral("km/h");
    speed.dResolution = 0.0625;
    ImportSignalNode gear = Sig("Gear", kTypeEnm, 1, 0);
    gear.aValues = {{1, QStringLiteral("one")}, {2, QStringLiteral("two")}};
    ASSERT_EQ(Generate({Frame(0x100, "One", {speed, gear}), Frame(0x200, "Two", {Sig("Text", kTypeAsc, 0, 0)})}), 1);
    // Every set of the run lets go of the file: what another connection reads is what is on disk.
    CDbImporter::CloseRecordsets();
    // SQLite deletes its rollback journal when a transaction is committed in this mode. A journal
    // still lying there would mean the last write had not been finished.
    EXPECT_FALSE(QFile::exists(m_target + QStringLiteral("-journal")));
    SQLite::Database check(m_target.toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(check.execAndGet("PRAGMA integrity_check").getString(), "ok");
    // Write-ahead logging is recorded in the database file and would be reported here. The run may
    // not leave the file in that mode.
    EXPECT_EQ(check.execAndGet("PRAGMA journal_mode").getString(), "delete") << "the file keeps its own mode";
    EXPECT_EQ(Query("SELECT MsgId, MsgName FROM CommandId ORDER BY 1"), (Rows{{"256", "One"}, {"512", "Two"}}));
    EXPECT_EQ(Query("SELECT ParameterName FROM Parameters ORDER BY ParamId"), (Rows{{"Speed"}, {"Gear"}, {"Text"}}));
    EXPECT_EQ(Query("SELECT Resolution FROM TypeScaled"), (Rows{{"0.0625"}}));
    EXPECT_EQ(Query("SELECT Value, Interpretation FROM Interpretations ORDER BY 1"),
              (Rows{{"1", "one"}, {"2", "two"}}));
}

// Compares two failures with the same cause, a missing Units table. In the first the run made the
// database itself and must take it away again; in the second it was adding to one that existed,
// which has to survive without the rows of the failed run.
TEST_F(GenerationTest, ARunThatFailsOnANewDatabaseLeavesNoFile)
{
    // A template without the table of the units: the run fails after the new database was made and bound.
    const QString folder = m_dir.filePath(QStringLiteral("broken"));
    QDir().mkpath(folder);
    const QString broken = folder + QStringLiteral("/VXembid_Int.mdb");
    ASSERT_TRUE(QFile::copy(testing_support::BuiltTemplateFolder() + QStringLiteral("/VXembid_Int.mdb"), broken));
    QFile::setPermissions(broken, QFile::ReadOwner | QFile::WriteOwner);
    SQLite::Database(broken.toStdString(), SQLite::OPEN_READWRITE).exec("DROP TABLE Units");
    TheApp().m_strTemplateFolder = folder;
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const QString logPath = m_dir.filePath(QStringLiteral("import.log"));
    // The log is switched on for this run alone and switched off right after it, before the file
    // is read.
    store->m_bErrorLogEnabled = 1;
    store->m_strErrorLogPath = logPath;
    EXPECT_EQ(Generate({Frame(0x100, "One", {Sig("A", kTypeAsc, 0, 0)})}), 0);
    store->m_bErrorLogEnabled = 0;
    store->m_strErrorLogPath.clear();
    EXPECT_FALSE(QFile::exists(m_target));
    // The name must not lead to the removed target. What else it may be bound to is left open
    // here.
    EXPECT_NE(CDataSourceRegistry::Instance().FilePath(QStringLiteral("DatabaseOnConvert0")), m_target);
    // The user gets the program's message; the database library's text, which names the missing table, goes to
    // the error log.
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63312});
    EXPECT_FALSE(Messages().LastText().contains(QStringLiteral("Units"))) << Messages().LastText().toStdString();
    // The library's text is not lost by being kept from the user: the name of the missing table
    // can still be found in the log.
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("Units"));
    EXPECT_EQ(TheApp().m_bImportBusy.load(), 0u);

    // Appending to a database the run did not make keeps it, whatever fails.
    Messages().Clear();
    TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
    // This run makes a sound database, which loses its Units table on the next line. The importer
    // that follows has no create flag and so works on this file instead of a new copy of the
    // template.
    ASSERT_EQ(Generate({Frame(0x100, "One", {Sig("A", kTypeAsc, 0, 0)})}), 1);
    SQLite::Database(m_target.toStdString(), SQLite::OPEN_READWRITE).exec("DROP TABLE Units");
    CDbImporter next;
    next.m_aFrames = {Frame(0x200, "Two", {Sig("B", kTypeAsc, 0, 0)})};
    EXPECT_EQ(next.GenerateDatabase(m_target), 0);
    EXPECT_TRUE(QFile::exists(m_target));
    // Frame 0x100 is still there and 0x200 is not: what the failed run had begun is undone as a
    // whole.
    EXPECT_EQ(Query("SELECT MsgId FROM CommandId"), (Rows{{"256"}}));
}

// The run's check of the new database, its sets and its rows share one connection: the file is opened once.
TEST_F(GenerationTest, ANewDatabaseIsOpenedOnceForItsCheckItsSetsAndItsRows)
{
    // Must be in place before the run starts, or the run's first opening of the file would not be
    // counted.
    import_test::WatchingVfs vfs;
    ImportSignalNode scaled = Sig("Speed", kTypeUnm, 0, 0);
    scaled.strUnit = QStringLiteral("km/h");
    ImportSignalNode state = Sig("Gear", kTypeEnm, 1, 0);
    state.aValues = {ImportValueNode{1.0, QStringLiteral("First")}};
    EXPECT_EQ(Generate({Frame(0x100, "One", {scaled, state}), Frame(0x200, "Two", {Sig("Text", kTypeAsc, 0, 0)})},
                       QStringLiteral("DBC")),
              1);
    EXPECT_EQ(Messages().Count(), 0);
    // This has to be checked before the queries that follow, which open the file themselves and
    // would raise the count.
    EXPECT_EQ(vfs.Opens(m_target.toStdString()), 1);
    EXPECT_EQ(Query("SELECT MsgName FROM CommandId ORDER BY rowid"), (Rows{{"One"}, {"Two"}}));
    EXPECT_EQ(RowCount(m_target, "Interpretations"), 1);
}

// A new database of this program whose write is refused when the run begins: the failed write is told with the
// program's message and the file goes.
TEST_F(GenerationTest, ANewDatabaseThatRefusesTheRunsWriteIsToldAsAFailedWriteAndRemoved)
{
    import_test::WatchingVfs vfs;
    // Writing is refused just for the length of the run. It is allowed again before the checks, so
    // they are made under normal conditions.
    vfs.RefuseWrites(true);
    EXPECT_EQ(Generate({Frame(0x100, "One", {Sig("A", kTypeAsc, 0, 0)})}), 0);
    vfs.RefuseWrites(false);
    EXPECT_FALSE(QFile::exists(m_target));
    ASSERT_EQ(Messages().Count(), 1);
    // The program's own message: the database library's text is no part of it.
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63312});
    EXPECT_EQ(CDataSourceRegistry::Instance().FilePath(QStringLiteral("DatabaseOnConvert0")), QString());
}

// A template that is a database, but not one of this program (no frame table): nothing is written into it.
TEST_F(GenerationTest, ATemplateThatIsAnotherDatabaseWritesNothing)
{
    const QString folder = m_dir.filePath(QStringLiteral("other"));
    QDir().mkpath(folder);
    const QString other = folder + QStringLiteral("/VXembid_Int.mdb");
    // The table named here is the one left out. The result is a proper SQLite file that can be
    // opened, so it gets past the point where a junk file fails and is turned away for its
    // content.
    testing_support::SignalDatabaseBuilder(other, {QStringLiteral("CommandId")});
    TheApp().m_strTemplateFolder = folder;
    EXPECT_EQ(Generate({Frame(0x100, "One", {Sig("A", kTypeAsc, 0, 0)})}), 0);
    EXPECT_FALSE(QFile::exists(m_target));
    // The same message as for a file that is no database at all, and a different one from that of
    // a failed write, 63312.
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63823});
}

TEST_F(GenerationTest, ATemplateThatCannotBeCopiedOrOpenedWritesNothing)
{
    // First of three causes: the template folder does not exist, so there is nothing to copy.
    TheApp().m_strTemplateFolder = m_dir.filePath(QStringLiteral("missing"));
    EXPECT_EQ(Generate({Frame(0x100, "One", {Sig("A", kTypeAsc, 0, 0)})}), 0);
    EXPECT_FALSE(QFile::exists(m_target));
    EXPECT_EQ(Messages().Count(), 1);

    Messages().Clear();
    const QString folder = m_dir.filePath(QStringLiteral("junk"));
    QDir().mkpath(folder);
    // Second cause: this file can be copied but has no SQLite header, so the copy cannot be opened
    // as a database. The copy must not stay behind as the target either.
    QFile junk(folder + QStringLiteral("/VXembid_Int.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a database");
    junk.close();
    TheApp().m_strTemplateFolder = folder;
    CDbImporter again;
    again.m_aFrames = {Frame(0x100, "One", {Sig("A", kTypeAsc, 0, 0)})};
    again.m_bCreateAlways = 1;
    EXPECT_EQ(again.GenerateDatabase(m_target), 0);
    EXPECT_FALSE(QFile::exists(m_target));
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63823});

    // A target that cannot be written (its folder is not there).
    Messages().Clear();
    TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
    CDbImporter third;
    third.m_aFrames = {Frame(0x100, "One", {Sig("A", kTypeAsc, 0, 0)})};
    third.m_bCreateAlways = 1;
    // Third cause: the template is good, but neither copying a file nor SQLite creates a missing
    // folder. This is told as a failed write and not as a bad template.
    const QString nowhere = m_dir.filePath(QStringLiteral("no-folder/out.mdb"));
    EXPECT_EQ(third.GenerateDatabase(nowhere), 0);
    EXPECT_FALSE(QFile::exists(nowhere));
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63312});
}

TEST_F(GenerationTest, AnExistingTargetIsReplacedByTheNewDatabase)
{
    // The old target is no database, so the run cannot need anything from it. If some of these
    // bytes were still in the file afterwards, the integrity check could not be expected to answer
    // "ok".
    QFile old(m_target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, 'z'));
    old.close();
    ASSERT_EQ(Generate({Frame(0x100, "One", {Sig("A", kTypeAsc, 0, 0)})}), 1);
    CDbImporter::CloseRecordsets();
    SQLite::Database check(m_target.toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(check.execAndGet("PRAGMA integrity_check").getString(), "ok");
    EXPECT_EQ(Query("SELECT MsgId FROM CommandId"), (Rows{{"256"}}));
    EXPECT_EQ(RowCount(m_target, "Parameters"), 1);
}

// A database replaced by an import keeps its mode, and a target that is a link stays one: the database it leads
// to is the one replaced.
TEST_F(GenerationTest, AReplacedDatabaseKeepsItsModeAndTheFileItsLinkLeadsTo)
{
    const QString real = m_dir.filePath(QStringLiteral("real.mdb"));
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link" : "a file");
        // Clears both paths for the second round. Removing a link takes away the link and not the
        // file it leads to, so the real file has to be removed by its own name.
        QFile::remove(real);
        QFile::remove(m_target);
        // The file with the content: the target itself in the first round, the file behind the
        // link in the second.
        const QString replaced = link ? real : m_target;
        QFile old(replaced);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'z'));
        old.close();
        // Reading and writing for the owner and nothing for others, a mode narrow enough to notice
        // if the new file came with a wider one.
        ASSERT_TRUE(QFile::setPermissions(replaced, QFile::ReadOwner | QFile::WriteOwner));
        if (link) {
            // The link holds a bare file name, which is resolved from the folder of the link. Link
            // and file must therefore lie in the same folder.
            ASSERT_TRUE(QFile::link(QStringLiteral("real.mdb"), m_target));
        }
        ASSERT_EQ(Generate({Frame(0x100, "One", {Sig("A", kTypeAsc, 0, 0)})}), 1);
        CDbImporter::CloseRecordsets();
        EXPECT_EQ(QFileInfo(m_target).isSymLink(), link);
        // The mask keeps the bits for owner, group and others and drops those for the current
        // user, 0x0700, which depend on who runs the test. Reading and writing for the owner is
        // 0x6000, and any group or other bit would make the comparison fail.
        EXPECT_EQ(QFile::permissions(replaced) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
        // Read by the path of the replaced file and not through the link, so in the second round
        // this shows that the new database is where the link leads.
        EXPECT_EQ(QueryRows(replaced, QStringLiteral("SELECT MsgId FROM CommandId")), (Rows{{"256"}}));
    }
}

// A template folder whose Intel template has had sql run on it.
QString AlteredTemplates(const QTemporaryDir &dir, const char *name, const char *sql)
{
    // Each call within a test needs a name of its own, since QFile::copy does not overwrite a file
    // that is already there.
    const QString folder = dir.filePath(QString::fromLatin1(name));
    QDir().mkpath(folder);
    const QString copy = folder + QStringLiteral("/VXembid_Int.mdb");
    // EXPECT is needed here: the ASSERT macros return without a value and cannot be used in a
    // function that returns a string.
    EXPECT_TRUE(QFile::copy(testing_support::BuiltTemplateFolder() + QStringLiteral("/VXembid_Int.mdb"), copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    SQLite::Database(copy.toStdString(), SQLite::OPEN_READWRITE).exec(sql);
    return folder;
}

// Takes the three ways a run can end with 0 and compares the old database byte for byte. Even lost
// rows, after which a newly created file would be kept, must not cost the user the database that
// was there before.
TEST_F(GenerationTest, ARunThatEndsShortLeavesAnExistingDatabaseAsItWas)
{
    const QString noUnits = AlteredTemplates(m_dir, "no-units", "DROP TABLE Units");
    // The trigger has no condition, so every insert into Parameters is refused, whatever the name.
    const QString refusing = AlteredTemplates(m_dir, "refusing",
                                              "CREATE TRIGGER refuse BEFORE INSERT ON Parameters "
                                              "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    const struct {
        const char *what;
        QString templates;
        bool cancelYes;
    } cases[] = {
        {"Yes to the cancel question", testing_support::BuiltTemplateFolder(), true},
        {"a run that fails (no Units table)", noUnits, false},
        {"rows that could not be written", refusing, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The old database is built anew for each case and holds one frame that the import does
        // not contain. The builder is a temporary, so it is gone before the bytes are read.
        testing_support::SignalDatabaseBuilder(m_target).Rows("CommandId", "MsgId ProtocolId MsgName",
                                                             {{0x777, 1, "Mine"}});
        QFile file(m_target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The whole content is kept, not a query result, so even a change that leaves the rows
        // alone would be found.
        const QByteArray before = file.readAll();
        file.close();
        TheApp().m_strTemplateFolder = c.templates;
        if (c.cancelYes) {
            // Raises the cancel flag when the new database is bound, as in the cancel test above.
            // The cases without it must not inherit it, so hook and flag are put back after the
            // run.
            CTavorlinAppDatabase::s_pfnCacheFrameIds = [] { TheApp().m_bCancelRequested = 1; };
            Messages().QueueAnswer(platform::AnswerYes);
        }
        CDbImporter importer;
        importer.m_aFrames = {Frame(0x100, "One", {Sig("A", kTypeAsc, 0, 0)})};
        importer.m_bCreateAlways = 1;
        EXPECT_EQ(importer.GenerateDatabase(m_target), 0);
        CTavorlinAppDatabase::s_pfnCacheFrameIds = nullptr;
        TheApp().m_bCancelRequested = 0;
        // The next round creates a database again and needs the byte order that selects the
        // altered template.
        g_strDbByteOrder = QStringLiteral("Intel");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        file.close();
        // The folder must hold the target and nothing else: no half-written database and no
        // journal. Hidden files are listed too, while the template folders do not show because
        // they are directories.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.mdb"});
        // Nothing stays bound to a file that is gone.
        const QString bound = CDataSourceRegistry::Instance().FilePath(QStringLiteral("DatabaseOnConvert0"));
        // The name may be unbound or still lead to an existing file; both are accepted.
        EXPECT_TRUE(bound.isEmpty() || QFile::exists(bound)) << bound.toStdString();
        EXPECT_EQ(TheApp().m_bImportBusy.load(), 0u);
        Messages().Clear();
    }
}

// A merge's writes: the mark is cleared by the first protocol's run when more follow, and kept by a last one.
TEST_F(GenerationTest, TheMergeMarkEndsWithTheFirstOfSeveralRuns)
{
    // Each case gives the "more to follow" flag and the mark expected afterwards: with 1 the mark
    // drops to 0, with 0 it stays 1.
    const struct {
        int moreToFollow;
        int markAfter;
    } cases[] = {{1, 0}, {0, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.moreToFollow);
        QFile::remove(m_target);
        // The same importer serves both cases and the first one clears the mark, so it is set
        // again before each run.
        m_importer.m_bMergeDone = 1;
        m_importer.m_bMoreToFollow = c.moreToFollow;
        ASSERT_EQ(Generate({Frame(0x100, "One", {Sig("A", kTypeAsc, 0, 0)})}), 1);
        EXPECT_EQ(m_importer.m_bMergeDone, c.markAfter);
        g_strDbByteOrder = QStringLiteral("Intel");
    }
}

TEST_F(GenerationTest, AnExistingDatabaseIsReplacedOnlyByTheFinishedOne)
{
    testing_support::SignalDatabaseBuilder(m_target).Rows("CommandId", "MsgId ProtocolId MsgName", {{0x777, 1, "Mine"}});
    // While the run writes, the database that was there is still whole.
    static QString s_target;
    // The hook is a plain function pointer, so its lambda cannot capture anything. Path and result
    // pass through static variables instead.
    static Rows s_seen;
    s_target = m_target;
    // Called when the new database is bound, that is, in the middle of the run. Finding "Mine" at
    // the target then shows that the new database is being built in another file.
    CTavorlinAppDatabase::s_pfnCacheFrameIds = [] {
        s_seen = QueryRows(s_target, QStringLiteral("SELECT MsgName FROM CommandId"));
    };
    ASSERT_EQ(Generate({Frame(0x100, "One", {Sig("A", kTypeAsc, 0, 0)})}), 1);
    EXPECT_EQ(s_seen, (Rows{{"Mine"}}));
    EXPECT_EQ(Query("SELECT MsgId, MsgName FROM CommandId"), (Rows{{"256", "One"}}));
    // The file the run worked in has taken the target's place and left nothing beside it.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.mdb"});
    // What the caller writes next goes into the database in the target's place.
    EXPECT_EQ(CDataSourceRegistry::Instance().FilePath(QStringLiteral("DatabaseOnConvert0")), m_target);
    CDbImporter next;
    next.m_aFrames = {Frame(0x200, "Two", {Sig("B", kTypeAsc, 0, 0)})};
    ASSERT_EQ(next.GenerateDatabase(m_target), 1);
    EXPECT_EQ(Query("SELECT MsgId FROM CommandId ORDER BY 1"), (Rows{{"256"}, {"512"}}));
}


// A frame whose own row the database refuses is named in the message, and nothing that hangs on it is written (its
// signals, their positions and type rows are counted as not written); the frames before and after it are whole.
TEST_F(GenerationTest, AFrameWhoseRowIsRefusedIsNamedAndNothingOfItsSignalsIsWritten)
{
    // The trigger tests for 512, which is 0x200. The refused frame is the middle one of three, so
    // the dump can show that both neighbours are complete.
    TheApp().m_strTemplateFolder =
        AlteredTemplates(m_dir, "refusing-frame",
                         "CREATE TRIGGER refuse BEFORE INSERT ON CommandId WHEN NEW.MsgId = 512 "
                         "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    // Positions, lengths and scales differ from signal to signal. A row that mixed the values of
    // two signals, or swapped two columns, would not match the dump.
    ImportSignalNode speed = Sig("Speed", kTypeUnm, 1, 2, 12);
    speed.dResolution = 0.5;
    speed.dOffset = 3;
    ImportSignalNode door = Sig("Door", kTypeUnm, 2, 3, 5);
    door.dResolution = 4;
    ImportSignalNode gear = Sig("Gear", kTypeEnm, 4, 1, 3);
    gear.aValues = {{2, QStringLiteral("two")}};
    ImportSignalNode heat = Sig("Heat", kTypeUnm, 6, 5, 7);
    heat.dResolution = 0.25;
    ImportFrameNode two = Frame(0x200, "Two", {door, gear});
    two.lDataCount = 6;
    ImportFrameNode three = Frame(0x300, "Three", {heat});
    three.lDataCount = 7;
    three.lRepetitionRate = 40;
    EXPECT_EQ(Generate({Frame(0x100, "One", {speed}), two, three}), 0);
    // The frame's row; Door: its parameter, position and scaling row; Gear: its parameter, position, value list,
    // state row and value text.
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("9 rows could not be written to the database \"%1\". "
                                                             "The database refused rows of these frames: 0x200 Two.")
                                                  .arg(m_target)});
    // The dump is sorted by table name, so the expected lines must be put together in the same
    // order. The DataTypes rows go between CommandId and the rest, and they are taken from the
    // dump itself because the test is not about them.
    QStringList expected = {
        "CommandId: 256 | 1 | 'One' | 'ACR' | 0 | 0 | 0 | 100 | '' | 1 | 8",
        "CommandId: 768 | 1 | 'Three' | 'ACR' | 0 | 0 | 0 | 40 | '' | 3 | 7",
    };
    for (const QString &r : testing_support::DumpTables(m_target))
        if (r.startsWith(QLatin1String("DataTypes: ")))
            expected << r; // the template's own list
    expected << QStringList{
        "ParameterMapDetails: 1 | 1 | 2 | 1",
        "ParameterMapDetails: 3 | 6 | 5 | 2",
        // The map of the refused frame was written before its row; no frame names it.
        "ParameterMaps: 1 | 'GenPrmID'",
        "ParameterMaps: 2 | 'GenPrmID'",
        "ParameterMaps: 3 | 'GenPrmID'",
        "Parameters: 1 | 'Speed' | 'Spe' | 12 | 8 | ''",
        "Parameters: 2 | 'Heat' | 'Hea' | 7 | 8 | ''",
        "TvlVersion: '1.0' | 'Tavorlin signal database'",
        "TypeScaled: 1 | 0.5 | 3 | 0 | 0 | 0 | 0 | 0 | 1 | 0",
        "TypeScaled: 2 | 0.25 | 0 | 0 | 0 | 0 | 0 | 0 | 1 | 0",
        "Units: 1 | 'None'",
    };
    // The dump covers the whole database, so a table without a line is expected to be empty. That
    // includes the value lists and state rows that Gear would have had.
    EXPECT_EQ(testing_support::DumpTables(m_target), expected);
}

// A frame whose place the database refuses is named as well; its row and pages are written, and the run that lost
// the place fails.
TEST_F(GenerationTest, AFrameWhosePlaceIsRefusedIsNamed)
{
    // Here the frame rows are accepted and the refusal hits the Multiplexor row of frame 512,
    // which is 0x200. The second frame has a place too, so one row of that table can be seen to
    // arrive.
    TheApp().m_strTemplateFolder =
        AlteredTemplates(m_dir, "refusing-place",
                         "CREATE TRIGGER refuse BEFORE INSERT ON Multiplexor WHEN NEW.MsgId = 512 "
                         "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    ImportFrameNode paged = Frame(0x200, "Paged");
    paged.bEmbeddedIds = 1;
    paged.lDataCount = 5;
    // The three numbers are stored in this order. Those of the second frame, 20, 3 and 1, come
    // back as the last three columns of its Multiplexor row.
    paged.muxPlace = MuxPlace{12, 4, 0};
    paged.aEmbeddedIds = {EmbeddedIdNode(3, {Sig("Low", kTypeAsc, 2, 1, 6)}, QStringLiteral("three")),
                          EmbeddedIdNode(9, {Sig("High", kTypeAsc, 3, 2, 5)}, QStringLiteral("nine"))};
    ImportFrameNode placed = Frame(0x300, "Placed");
    placed.bEmbeddedIds = 1;
    placed.muxPlace = MuxPlace{20, 3, 1};
    placed.aEmbeddedIds = {EmbeddedIdNode(6, {Sig("Mid", kTypeAsc, 4, 0, 7)})};
    EXPECT_EQ(Generate({paged, placed}), 0);
    // One row is counted, the place itself. Unlike a refused frame row it takes nothing else with
    // it, since the pages refer to the frame and not to its place.
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("1 rows could not be written to the database \"%1\". "
                                                             "The database refused rows of these frames: 0x200 Paged.")
                                                  .arg(m_target)});
    QStringList expected = {
        "CommandId: 512 | 1 | 'Paged' | 'ACR' | 1 | 0 | 0 | 100 | '' | 0 | 5",
        "CommandId: 768 | 1 | 'Placed' | 'ACR' | 1 | 0 | 0 | 100 | '' | 0 | 8",
    };
    for (const QString &r : testing_support::DumpTables(m_target))
        if (r.startsWith(QLatin1String("DataTypes: ")))
            expected << r;
    // Maps are numbered across frames: the two pages of Paged have 1 and 2, and the page of Placed
    // goes on with 3. Multiplexor has a line for 768 and none for 512.
    expected << QStringList{
        "EmbeddedId: 512 | 1 | 3 | 1 | 'three'",
        "EmbeddedId: 512 | 1 | 9 | 2 | 'nine'",
        "EmbeddedId: 768 | 1 | 6 | 3 | ''",
        "Multiplexor: 768 | 1 | 20 | 3 | 1",
        "ParameterMapDetails: 1 | 2 | 1 | 1",
        "ParameterMapDetails: 2 | 3 | 2 | 2",
        "ParameterMapDetails: 3 | 4 | 0 | 3",
        "ParameterMaps: 1 | 'GenPrmID'",
        "ParameterMaps: 2 | 'GenPrmID'",
        "ParameterMaps: 3 | 'GenPrmID'",
        "Parameters: 1 | 'Low' | 'Low' | 6 | 2 | ''",
        "Parameters: 2 | 'High' | 'Hig' | 5 | 2 | ''",
        "Parameters: 3 | 'Mid' | 'Mid' | 7 | 2 | ''",
        "TvlVersion: '1.0' | 'Tavorlin signal database'",
    };
    EXPECT_EQ(testing_support::DumpTables(m_target), expected);
}

} // namespace

namespace {

// Outside the test because the hook's lambda cannot capture a local variable.
uint32_t s_nBusySeen = 0;

// The busy mark is 0 again once a run returns, so it can be seen only from inside. The hook,
// called while the run is under way, copies it out.
TEST_F(GenerationTest, TheImportIsBusyWhileItWritesAndNotAfter)
{
    CTavorlinAppDatabase::s_pfnCacheFrameIds = [] { s_nBusySeen = TheApp().m_bImportBusy; };
    // Starts from 0, so a 1 afterwards proves both that the hook was called and that the mark was
    // set at that moment.
    s_nBusySeen = 0;
    ASSERT_EQ(Generate({Frame(0x100, "One", {Sig("A", kTypeAsc, 0, 0)})}), 1);
    EXPECT_EQ(s_nBusySeen, 1u);
    EXPECT_EQ(TheApp().m_bImportBusy.load(), 0u);
}

} // namespace
