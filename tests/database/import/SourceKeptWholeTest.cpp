// Every frame, signal and value text a source holds is in the database the user gets, or is named as left out
// with its reason (which makes the headless import end with 3): for each format, a source with what it can hold
// (pages 0 and 1 of a multiplexed frame, negative and positive factors with and without limits, a functional
// identifier, repeated frames, signals and value texts) is imported, its rows compared with the source, and the
// database merged; the merged database holds every row the import wrote.
#include "app/TavorlinApp.h"
#include "database/convert/MergeWorker.h"
#include "database/import/ImportModel.h"
#include "database/import/VectorHeadlessImport.h"
#include "framework/OzmGlobalsMgr.h"

#include "DelimitersBySignal.h"
#include "ImportDbReader.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using import_test::QueryRows;
using testing_support::Messages;

namespace {

using Rows = std::vector<QStringList>;

QString Write(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
}

// What each table of the written database holds, keys left aside: frames, pages, signals with their scaling and
// limits, value texts and functional identifiers.
const char *const kFrames = "SELECT MsgId, MsgName, EmbeddedIDFlag FROM CommandId ORDER BY MsgId";
const char *const kPages = "SELECT c.MsgName, e.EmbeddedId, p.ParameterName FROM EmbeddedId e JOIN CommandId c ON "
                           "c.MsgId = e.MsgId JOIN ParameterMapDetails d ON d.PrmMapId = e.PrmMapId JOIN Parameters p "
                           "ON p.ParamId = d.ParamId ORDER BY e.MsgId, e.EmbeddedId, p.ParameterName";
const char *const kScaled = "SELECT p.ParameterName, t.Resolution, t.Offset, t.LowerLimit, t.UpperLimit, "
                            "t.UserLowerLimit, t.UserUpperLimit, t.DefaultValue FROM TypeScaled t JOIN Parameters p ON "
                            "p.ParamId = t.ParamId ORDER BY p.ParameterName";
const char *const kValues = "SELECT p.ParameterName, i.Value, i.Interpretation FROM Interpretations i JOIN "
                            "TypeStateEncoded s ON s.InterpListId = i.InterpListId JOIN Parameters p ON p.ParamId = "
                            "s.ParamID ORDER BY p.ParameterName, i.Value";
const char *const kFunctional = "SELECT Functional_ID, Extended_ID FROM Fun_extended_data ORDER BY Functional_ID";

struct SourceCase {
    const char *name;     // the file written, its suffix picks the reader
    QByteArray text;
    const char *database; // the database the rows are read from (a UEF file gives one per subnet)
    Rows frames, pages, scaled, values, functional;
    QStringList named; // every entry left out, in order
    int framesLeftOut;
};

const QByteArray kDbc = "BO_ 300 Pages: 8 X\n"
                        " SG_ Page M : 0|8@1+ (1,0) [0|3] \"\" X\n"
                        " SG_ ZeroA m0 : 8|8@1+ (1,0) [0|255] \"\" X\n"
                        " SG_ ZeroB m0 : 16|8@1+ (1,0) [0|255] \"\" X\n"
                        " SG_ OneA m1 : 8|8@1+ (1,0) [0|255] \"\" X\n"
                        "BO_ 301 Scaled: 8 X\n"
                        " SG_ Neg : 0|16@1- (-0.1,0) [-3276.7|3276.7] \"\" X\n"
                        " SG_ NegBare : 16|16@1- (-0.1,0) [0|0] \"\" X\n"
                        " SG_ NegU : 32|12@1+ (-0.39,99.45) [0|99.06] \"\" X\n"
                        " SG_ Pos : 44|12@1+ (0.5,1) [0|100] \"\" X\n"
                        " SG_ Mode : 56|4@1+ (1,0) [0|15] \"\" X\n"
                        " SG_ Mode : 60|4@1+ (1,0) [0|15] \"\" X\n"
                        "BO_ 2015 Obd: 8 X\n"
                        " SG_ Req : 0|8@1+ (1,0) [0|255] \"\" X\n"
                        "BO_ 301 Again: 8 X\n"
                        " SG_ Lost : 0|8@1+ (1,0) [0|255] \"\" X\n"
                        "VAL_ 301 Mode 0 \"Off\" 0 \"On\" 1 \"Run\" ;\n"
                        "BA_ \"SignalType\" SG_ 301 NegU \"UNM\";\n"
                        "BA_ \"SignalType\" SG_ 301 Pos \"UNM\";\n";

const QByteArray kReport = "Database report of test.dbc\n\n   3 Messages\n\n"
                           "Door\n  status\nStandard Id: 421\nByte count: 8\n1 Signals\n"
                           "   Kept (Standard signal)\n   c\n   Start bit: 0 Bit count: 8 Format: INTEL unsigned\n"
                           "   Factor: -0.5 Offset: 10 Units: V Minimum: -100 Maximum: 5\n   Values::\n"
                           "Again\n  status\nStandard Id: 421\nByte count: 8\n1 Signals\n"
                           "   Lost (Standard signal)\n   c\n   Start bit: 0 Bit count: 8 Format: INTEL unsigned\n"
                           "   Factor: 1 Offset: 0 Units: V Minimum: 0 Maximum: 255\n   Values::\n"
                           "Far\n  status\nStandard Id: 536870912\nByte count: 8\n1 Signals\n"
                           "   Gone (Standard signal)\n   c\n   Start bit: 0 Bit count: 8 Format: INTEL unsigned\n"
                           "   Factor: 1 Offset: 0 Units: V Minimum: 0 Maximum: 255\n   Values::\n"
                           "Environment variables\n";

const QByteArray kUef = "GeneratedOn = 12/01/2004\n"
                        "SignalID = 1\nSignalLongName = Falling\nSignalShortName = Falling\nSignalDataType = UNM\n"
                        "SignalLength = 8\nSignalNumericResolution = -0.5\nSignalNumericOffset = 10\n"
                        "SignalID = 2\nSignalLongName = Gear\nSignalShortName = Gear\nSignalDataType = ENM\n"
                        "SignalLength = 4\nSignalState($0) = Park\nSignalState($0) = Again\nSignalState($1) = Drive\n"
                        "MessageID = 1\nMessageSubnet = HS\nMessageCANID = $100\nMessageName = Engine\n"
                        "MessageStartBitPos(0) = 1\nMessageStartBitPos(8) = 2\n";

TEST(SourceKeptWholeTest, EveryFormatKeepsWhatItsSourceHoldsOrNamesIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
    const SourceCase cases[] = {
        {"pages.dbc",
         kDbc,
         "pages.mdb",
         {{"300", "Pages_12C", "1"}, {"301", "Scaled_12D", "0"}, {"2015", "Obd_7DF", "0"}},
         // Page 0 has its row and its signals like page 1. The multiplexor "Page" is the whole first byte, the
         // frame's embedded identifier, so it is named instead of stored.
         {{"Pages_12C", "0", "ZeroA"},
          {"Pages_12C", "0", "ZeroB"},
          {"Pages_12C", "1", "OneA"}},
         // The negative factors: lower the smaller end, upper the larger, inside the file's own limits.
         {{"Neg_12D_01", "-0.1", "0", "-3276.7", "3276.7", "-3276.7", "3276.7", "0"},
          {"NegBare_12D_02", "-0.1", "0", "0", "0", "0", "0", "0"},
          {"NegU_12D_03", "-0.39", "99.45", "0", "99.06", "0", "99.06", "49.53"},
          {"Pos_12D_04", "0.5", "1", "0", "100", "0", "100", "50"}},
         {{"Mode_12D_05", "0", "Off"}, {"Mode_12D_05", "1", "Run"}},
         {{"2015", "FE"}},
         // The multiplexor Page, the whole first byte, is the frame's embedded identifier: named, no signal.
         {QStringLiteral("301 Again (an earlier frame has its identifier)"),
          QStringLiteral("0x12C Pages_12C.Page (its place is the frame's embedded identifier)"),
          QStringLiteral("0x12D Scaled_12D.Mode 0 \"On\" (the value has the text \"Off\" already)"),
          QStringLiteral("0x12D Scaled_12D.Mode (an earlier signal of its frame has its name)")},
         1},
        {"report.txt",
         kReport,
         "report.mdb",
         {{"421", "Door_1A5", "0"}},
         {},
         {{"Kept_1A5_01", "-0.5", "10", "-100", "5", "-100", "5", "-47.5"}},
         {},
         {},
         {QStringLiteral("421 Again (an earlier frame has its identifier)"),
          QStringLiteral("536870912 Far (its identifier is not a whole number from 0 to 0x1FFFFFFF)")},
         2},
        {"car.uef",
         kUef,
         "car_HS.mdb",
         {{"256", "Engine_100", "0"}},
         {},
         {{"Falling_100_01", "-0.5", "10", "-117.5", "10", "-117.5", "10", "-53.75"}},
         {{"Gear_100_02", "0", "Park"}, {"Gear_100_02", "1", "Drive"}},
         {},
         {QStringLiteral("0x100 Engine_100.Gear 0 \"Again\" (the value has the text \"Park\" already)")},
         0},
    };
    for (const SourceCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = Write(dir, QString::fromLatin1(c.name), c.text);
        const QString target = dir.filePath(QFileInfo(source).completeBaseName() + QStringLiteral(".mdb"));
        const QString written = dir.filePath(QString::fromLatin1(c.database));
        QString error;
        ImportLeftOutSignals leftOut;
        ASSERT_EQ(RunHeadlessImport(source, target, &error, &leftOut), 1) << qPrintable(error);
        EXPECT_EQ(QueryRows(written, kFrames), c.frames);
        EXPECT_EQ(QueryRows(written, kPages), c.pages);
        EXPECT_EQ(QueryRows(written, kScaled), c.scaled)
            << ::testing::PrintToString(QueryRows(written, "SELECT ParameterName, DataTypeId FROM Parameters"));
        EXPECT_EQ(QueryRows(written, kValues), c.values);
        EXPECT_EQ(QueryRows(written, kFunctional), c.functional);
        EXPECT_EQ(leftOut.astrNamed, c.named);
        EXPECT_EQ(leftOut.nFrames, c.framesLeftOut);
        // The headless import ends with 3 exactly when something was left out.
        EXPECT_EQ(leftOut.Any(), !c.named.isEmpty());
        // Lower never above upper.
        for (const QStringList &row : QueryRows(written, kScaled))
            EXPECT_LE(row[3].toDouble(), row[4].toDouble()) << qPrintable(row.join(' '));

        // The merge of the database alone holds every row of it.
        const QString merged = dir.filePath(QStringLiteral("merged-") + QString::fromLatin1(c.database));
        int framesLeftOut = -1;
        ASSERT_EQ(MergeDatabaseThreadProc({written}, merged, nullptr, &framesLeftOut), MergeOutcome::Merged);
        EXPECT_EQ(framesLeftOut, 0);
        for (const char *sql : {kFrames, kPages, kScaled, kValues, kFunctional})
            EXPECT_EQ(QueryRows(merged, sql), QueryRows(written, sql)) << sql;
    }
}

// Two sources with one functional identifier: the merged database holds it once, and the rows of both sources'
// other identifiers; a source of another byte order is refused whole and counted as left out.
TEST(SourceKeptWholeTest, TheMergeKeepsEachFunctionalIdentifierOnceAndCountsARefusedSource)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
    const QString a = dir.filePath(QStringLiteral("a.mdb")), b = dir.filePath(QStringLiteral("b.mdb")),
                  c = dir.filePath(QStringLiteral("c.mdb"));
    {
        testing_support::SignalDatabaseBuilder db(a);
        db.Rows("DataTypes", "DataTypeId Description", {{10, "Intel"}})
            .Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID EmbeddedIDFlag", {{0x100, 1, "A", 0, 1}})
            .Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId EmbeddedDesc", {{0x100, 1, 0, 1, "Zero page"}})
            .Rows("Fun_extended_data", "Functional_ID Extended_ID EID_Description",
                  {{0x7DF, "FE", "Obd_7df"}, {0x101, "FE", "Body_101"}});
    }
    {
        testing_support::SignalDatabaseBuilder db(b);
        db.Rows("DataTypes", "DataTypeId Description", {{10, "Intel"}})
            .Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID EmbeddedIDFlag", {{0x200, 1, "B", 0, 0}})
            .Rows("Fun_extended_data", "Functional_ID Extended_ID EID_Description",
                  {{0x7DF, "fe", "Again_7df"}, {0x7DF, "F1", "Other"}, {0x102, "FE", "Seat_102"}});
    }
    {
        testing_support::SignalDatabaseBuilder db(c);
        db.Rows("DataTypes", "DataTypeId Description", {{10, "Motorola"}})
            .Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID EmbeddedIDFlag", {{0x300, 1, "C", 0, 0}})
            .Rows("Fun_extended_data", "Functional_ID Extended_ID EID_Description", {{0x7E0, "FE", "Refused"}});
    }
    const QString target = dir.filePath(QStringLiteral("t.mdb"));
    int framesLeftOut = -1;
    ASSERT_EQ(MergeDatabaseThreadProc({a, b}, target, nullptr, &framesLeftOut), MergeOutcome::Merged)
        << qPrintable(Messages().Texts().join(" | "));
    // The second row of a pair (identifiers compared without case) is named and counted as left out.
    EXPECT_EQ(framesLeftOut, 1);
    EXPECT_TRUE(Messages().Texts().join(" | ").contains(QStringLiteral("Fun_extended_data 2015 fe (an earlier row has the pair)")))
        << qPrintable(Messages().Texts().join(" | "));
    EXPECT_EQ(QueryRows(target, "SELECT Functional_ID, Extended_ID, EID_Description FROM Fun_extended_data ORDER BY "
                                "rowid"),
              (Rows{{"2015", "FE", "Obd_7df"}, {"257", "FE", "Body_101"}, {"2015", "F1", "Other"},
                    {"258", "FE", "Seat_102"}}));
    EXPECT_EQ(QueryRows(target, "SELECT MsgId, EmbeddedId, EmbeddedDesc FROM EmbeddedId"),
              (Rows{{"256", "0", "Zero page"}}));

    // The third source's byte order differs: refused whole, named, and counted (the tool ends with 3).
    const QString second = dir.filePath(QStringLiteral("t2.mdb"));
    Messages().Clear();
    ASSERT_EQ(MergeDatabaseThreadProc({a, c}, second, nullptr, &framesLeftOut), MergeOutcome::Merged);
    EXPECT_EQ(framesLeftOut, 1);
    EXPECT_TRUE(Messages().Texts().join(QLatin1Char('\n')).contains(c)) << qPrintable(Messages().Texts().join(" | "));
    EXPECT_EQ(QueryRows(second, "SELECT Functional_ID FROM Fun_extended_data ORDER BY rowid"),
              (Rows{{"2015"}, {"257"}}));
}

// The delimiter rows of text and BCD signals go with their signals to the keys the merged database gives them:
// the two sources' keys overlap, a signal without a row gets none, a signal's rows keep their order.
TEST(SourceKeptWholeTest, TheMergeCarriesEachTextSignalsDelimitersToItsNewKey)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
    const QString a = dir.filePath(QStringLiteral("a.mdb")), b = dir.filePath(QStringLiteral("b.mdb"));
    {
        testing_support::SignalDatabaseBuilder db(a);
        db.Rows("DataTypes", "DataTypeId Description", {{10, "Intel"}})
            .Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID EmbeddedIDFlag",
                  {{0x100, 1, "Texts", 1, 0}, {0x110, 1, "Paged", 0, 1}})
            .Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId", {{0x110, 1, 0, 2}})
            .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
                  {{1, 0, 0, 1}, {1, 1, 0, 2}, {1, 2, 0, 3}, {1, 3, 0, 4}, {2, 0, 0, 5}})
            .Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits",
                  {{1, "Comma", 2, 8}, {2, "Semi", 7, 8}, {3, "Bare", 2, 8}, {4, "Speed", 3, 8},
                   {5, "PageText", 2, 8}})
            .Rows("TypeScaled", "ParamId Resolution Offset LowerLimit UpperLimit", {{4, 1.0, 0.0, 0.0, 255.0}})
            .Rows("TypeAsciiDelimited", "ParamID Delimeter", {{1, ","}, {2, ";"}, {5, ":"}, {2, "/"}});
    }
    {
        testing_support::SignalDatabaseBuilder db(b);
        db.Rows("DataTypes", "DataTypeId Description", {{10, "Intel"}})
            .Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID EmbeddedIDFlag", {{0x200, 1, "More", 1, 0}})
            .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 0, 0, 1}, {1, 1, 0, 2}})
            .Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits", {{1, "Pipe", 2, 8}, {2, "NoneB", 7, 8}})
            .Rows("TypeAsciiDelimited", "ParamID Delimeter", {{1, "|"}});
    }
    const QString target = dir.filePath(QStringLiteral("t.mdb"));
    int framesLeftOut = -1;
    ASSERT_EQ(MergeDatabaseThreadProc({a, b}, target, nullptr, &framesLeftOut), MergeOutcome::Merged)
        << qPrintable(Messages().Texts().join(" | "));
    EXPECT_EQ(framesLeftOut, 0);
    const std::map<QString, QStringList> expected{
        {"Bare", {}},         {"Comma", {","}}, {"NoneB", {}},  {"PageText", {":"}},
        {"Pipe", {"|"}},      {"Semi", {";", "/"}}, {"Speed", {}}};
    EXPECT_EQ(import_test::DelimitersBySignal(target, {{"Texts", 1}, {"Paged", 1}, {"More", 1}}), expected);
    // No row is left under a source's key.
    EXPECT_EQ(QueryRows(target, "SELECT COUNT(*) FROM TypeAsciiDelimited"), (Rows{{"5"}}));
}

// A LIN description file reads the same whatever its lines end in: CR LF, LF or a lone CR.
TEST(SourceKeptWholeTest, AnLdfReadsTheSameWithEveryLineEnd)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
    QFile original(QStringLiteral(TAVORLIN_TESTDATA_DIR "/ldf/ldfparser__lin13.ldf"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray lf = original.readAll();
    lf.replace("\r\n", "\n");
    QByteArray crlf = lf, cr = lf;
    crlf.replace("\n", "\r\n");
    cr.replace("\n", "\r");
    std::vector<QStringList> first;
    for (const auto &[name, bytes] : {std::pair{"lf", lf}, std::pair{"crlf", crlf}, std::pair{"cr", cr}}) {
        SCOPED_TRACE(name);
        const QString source = Write(dir, QString::fromLatin1(name) + QStringLiteral(".ldf"), bytes);
        const QString target = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".mdb"));
        QString error;
        ASSERT_EQ(RunHeadlessImport(source, target, &error), 1) << qPrintable(error);
        const std::vector<QStringList> rows =
            QueryRows(target, "SELECT c.MsgId, c.MsgName, p.ParameterName, d.StartByte, d.StartBit FROM CommandId c "
                              "JOIN ParameterMapDetails d ON d.PrmMapId = c.PrmMapID JOIN Parameters p ON p.ParamId = "
                              "d.ParamId ORDER BY c.MsgId, p.ParameterName");
        EXPECT_GT(rows.size(), 3u);
        if (first.empty())
            first = rows;
        EXPECT_EQ(rows, first);
    }
}

} // namespace
