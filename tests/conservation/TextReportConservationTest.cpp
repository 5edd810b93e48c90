// The text report reader reads every frame, signal and value text its report holds, whatever its counts say, and
// names what it leaves out: a table of crafted reports, each case with the entries it names, the frames, signals and
// value texts it keeps, and the check against the grammar counter; and the same check over every report of the fuzz
// corpus.
#include "../database/import/ImportDbReader.h"
#include "SignalDatabaseBuilder.h"
#include "SourceCounts.h"
#include "TestMain.h"

#include "app/TavorlinApp.h"
#include "database/import/VectorHeadlessImport.h"
#include "database/import/VectorTxtImporter.h"
#include "framework/OzmGlobalsMgr.h"

#include <QTemporaryDir>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using source_counts::Counted;

QByteArray Signal(const char *name, const char *kind, int start, const QByteArray &values = {})
{
    return QByteArray("   ") + name + " (" + kind + ")\n   \"c\"\n   Start bit: " + QByteArray::number(start) +
           " Bit count: 4 Format: INTEL unsigned\n   Factor: 1 Offset: 0 Units: Minimum: 0 Maximum: 15\n"
           "   Values::\n" +
           values;
}

QByteArray Frame(const char *name, int id, const char *count, const QByteArray &signalLines)
{
    return QByteArray(name) + "\nStandard Id: " + QByteArray::number(id) + "\nByte count: 8\n" + count +
           " Signals\n" + signalLines;
}

struct ReportCase {
    const char *name;
    QByteArray report;
    QStringList named; // every entry the parse names, in order
    QStringList frames; // the frames kept, each "name:signal,signal"
    int values = 0;     // the value texts kept
};

class TextReportLeftOutTest : public ::testing::TestWithParam<ReportCase> {};

QStringList FramesOf(const CVectorTxtImporter &txt)
{
    QStringList out;
    for (const VectorFrameNode *f = txt.pFrameHead; f; f = f->pNext) {
        QStringList signalNames;
        for (const VectorSignalNode *s = f->pSignals; s; s = s->pNext)
            signalNames << s->szSignalName.Text();
        out << f->szFrameName.Text() + QLatin1Char(':') + signalNames.join(QLatin1Char(','));
    }
    return out;
}

void ExpectConserved(const CVectorTxtImporter &txt, const QByteArray &report, const QString &what)
{
    const Counted counted = source_counts::CountTextReport(report);
    const Counted kept = source_counts::TextReportKept(txt);
    const Counted named = source_counts::TextReportNamed(txt);
    EXPECT_EQ(kept.frames + named.frames, counted.frames) << qPrintable(what) << ": frames";
    EXPECT_EQ(kept.sigs + named.sigs, counted.sigs) << qPrintable(what) << ": sigs";
    EXPECT_EQ(kept.values + named.values, counted.values) << qPrintable(what) << ": value texts";
}

TEST_P(TextReportLeftOutTest, ReadsEveryFrameAndSignalAndNamesTheRest)
{
    const ReportCase &c = GetParam();
    for (int run = 0; run < 2; ++run) {
        testing_support::Messages().Clear();
        CVectorTxtImporter txt;
        ASSERT_EQ(txt.ParseBytes(c.report, QStringLiteral("report.txt")), 1);
        EXPECT_EQ(FramesOf(txt), c.frames);
        const ImportLeftOutSignals left = txt.ParseLeftOut();
        EXPECT_EQ(left.astrNamed, c.named);
        EXPECT_EQ(source_counts::TextReportKept(txt).values, c.values);
        ExpectConserved(txt, c.report, QString::fromLatin1(c.name));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Branches, TextReportLeftOutTest,
    ::testing::Values(
        // "1 Messages" over three frames: all three are read, the count named.
        ReportCase{"FrameCountBelowTheFrames",
                   "Report\n 1 Messages\n" + Frame("Door", 101, "1", Signal("Lock", "Standard signal", 0)) +
                       Frame("Seat", 102, "1", Signal("Tilt", "Standard signal", 4)) +
                       Frame("Roof", 103, "1", Signal("Slide", "Standard signal", 8)) + "Environment variables\n" +
                       Frame("Ghost", 104, "1", Signal("Never", "Standard signal", 0)),
                   {QStringLiteral("\"1 Messages\" (the report holds 3 frames: every one is read)")},
                   {QStringLiteral("Door:Lock"), QStringLiteral("Seat:Tilt"), QStringLiteral("Roof:Slide")}},
        // "1 Signals" over three: S2 is kept and S3's line stays a signal, not the next frame's name.
        ReportCase{"SignalCountBelowTheSignals",
                   "Report\n 2 Messages\n" +
                       Frame("Gauge", 201, "1",
                             Signal("S1", "Standard signal", 0, "   0 = off\n") + Signal("S2", "Standard signal", 4) +
                                 Signal("S3", "Standard signal", 8)) +
                       Frame("Dial", 202, "1", Signal("Knob", "Standard signal", 0)),
                   {QStringLiteral("201 Gauge \"1 Signals\" (the frame holds 3 signals: every one is read)")},
                   {QStringLiteral("Gauge:S1,S2,S3"), QStringLiteral("Dial:Knob")},
                   1},
        // "5 Signals" over three: the next two frames are frames, not value texts.
        ReportCase{"SignalCountAboveTheSignals",
                   "Report\n 3 Messages\n" +
                       Frame("Panel", 301, "5",
                             Signal("A", "Standard signal", 0) + Signal("B", "Standard signal", 4) +
                                 Signal("C", "Standard signal", 8, "   1 = one\n")) +
                       Frame("Lamp", 302, "1", Signal("Dim", "Standard signal", 0)) +
                       Frame("Horn", 303, "1", Signal("Tone", "Standard signal", 0)),
                   {QStringLiteral("301 Panel \"5 Signals\" (the frame holds 3 signals: every one is read)")},
                   {QStringLiteral("Panel:A,B,C"), QStringLiteral("Lamp:Dim"), QStringLiteral("Horn:Tone")},
                   1},
        // "0 Signals" with a signal after it: the signal is read.
        ReportCase{"NoSignalsAnnouncedOneHeld",
                   "Report\n 1 Messages\n" + Frame("Fan", 401, "0", Signal("Speed", "Standard signal", 0)),
                   {QStringLiteral("401 Fan \"0 Signals\" (the frame holds 1 signals: every one is read)")},
                   {QStringLiteral("Fan:Speed")}},
        // A mode signal is left out, named.
        ReportCase{"ModeSignal",
                   "Report\n 1 Messages\n" +
                       Frame("Mux", 501, "2",
                             Signal("Page", "Mode signal", 0) + Signal("Level", "Standard signal", 4)),
                   {QStringLiteral("0x1F5 Mux.Page (a mode signal: the database takes standard signals only)")},
                   {QStringLiteral("Mux:Level")}},
        // A signal block before any frame belongs to none.
        ReportCase{"SignalOutsideAnyFrame",
                   "Report\n 1 Messages\n" + Signal("Stray", "Standard signal", 0) +
                       Frame("Wiper", 601, "1", Signal("Rate", "Standard signal", 0)),
                   {QStringLiteral("Stray (its signal block stands outside a frame's signal list)")},
                   {QStringLiteral("Wiper:Rate")}},
        // An identifier line where a frame's name is expected: the frame has no name, and goes with its signal.
        ReportCase{"IdentifierLineWithoutItsName",
                   "Report\n 3 Messages\n" + Frame("First", 801, "1", Signal("F", "Standard signal", 0, "   1 = on\n")) +
                       "Standard Id: 802\nByte count: 8\n1 Signals\n" + Signal("G", "Standard signal", 0) +
                       Frame("Third", 803, "1", Signal("T", "Standard signal", 0)),
                   {QStringLiteral("802 (no name line before its \"Standard Id:\" line)")},
                   {QStringLiteral("First:F"), QStringLiteral("Third:T")},
                   1},
        // "0 Signals" with none after it: the next line is the next frame's name.
        ReportCase{"NoSignalsThenTheNextFrame",
                   "Report\n 2 Messages\n" + Frame("Empty", 902, "0", "") +
                       Frame("Next", 903, "1", Signal("N", "Standard signal", 0)),
                   {},
                   {QStringLiteral("Empty:"), QStringLiteral("Next:N")}},
        // A count above the signal blocks at the end of the report, the last block without its value table.
        ReportCase{"CountAboveTheSignalsAtTheEnd",
                   "Report\n 1 Messages\n" + Frame("Last", 901, "2", "   Only (Standard signal)\n   \"c\"\n"),
                   {QStringLiteral("901 Last \"2 Signals\" (the frame holds 1 signals: every one is read)")},
                   {QStringLiteral("Last:Only")}},
        // The second frame of an identifier goes with its signal.
        ReportCase{"RepeatedIdentifier",
                   "Report\n 2 Messages\n" + Frame("Left", 701, "1", Signal("L", "Standard signal", 0)) +
                       Frame("Right", 701, "1", Signal("R", "Standard signal", 0)),
                   {QStringLiteral("701 Right (an earlier frame has its identifier)")},
                   {QStringLiteral("Left:L")}},
        // The value texts of a signal left out go with it: a mode signal's, and those of each signal of a frame
        // left out.
        ReportCase{"ValueTextsOfAModeSignal",
                   "Report\n 1 Messages\n" +
                       Frame("Mux", 511, "2",
                             Signal("Page", "Mode signal", 0, "   0 = first\n   1 = second\n   2 = third\n") +
                                 Signal("Level", "Standard signal", 4, "   7 = high\n")),
                   {QStringLiteral("0x1FF Mux.Page (a mode signal: the database takes standard signals only)")},
                   {QStringLiteral("Mux:Level")},
                   1},
        ReportCase{"ValueTextsOfAFrameLeftOut",
                   "Report\n 2 Messages\n" + Frame("Left", 711, "1", Signal("L", "Standard signal", 0, "   1 = on\n")) +
                       Frame("Right", 711, "2",
                             Signal("R", "Standard signal", 0, "   0 = off\n   1 = on\n") +
                                 Signal("Q", "Standard signal", 4, "   5 = five\n")),
                   {QStringLiteral("711 Right (an earlier frame has its identifier)")},
                   {QStringLiteral("Left:L")},
                   1},
        ReportCase{"ValueTextsOfASignalOutsideAnyFrame",
                   "Report\n 1 Messages\n" + Signal("Stray", "Standard signal", 0, "   0 = no\n   1 = yes\n") +
                       Frame("Wiper", 611, "1", Signal("Rate", "Standard signal", 0, "   3 = fast\n")),
                   {QStringLiteral("Stray (its signal block stands outside a frame's signal list)")},
                   {QStringLiteral("Wiper:Rate")},
                   1},
        // A value that is no whole number is named; the others of its table are kept.
        ReportCase{"ValueThatIsNoWholeNumber",
                   "Report\n 1 Messages\n" +
                       Frame("Heat", 621, "1", Signal("Temp", "Standard signal", 0, "   0 = cold\n   1.5 = warm\n   2 = hot\n")),
                   {QStringLiteral("0x26D Heat.Temp 1.5 (its value is no whole number the database holds)")},
                   {QStringLiteral("Heat:Temp")},
                   2},
        // A line without '=' in a value table is a value of its own unless the next frame's identifier line follows
        // (then it is that frame's name): here the first is a value, the second names the frame after it.
        ReportCase{"ValueLineWithoutItsEqualsSign",
                   "Report\n 2 Messages\n" +
                       Frame("Horn", 631, "1", Signal("Tone", "Standard signal", 0, "   0 = low\n   unnamed\n   1 = high\n")) +
                       Frame("Bell", 632, "1", Signal("Ring", "Standard signal", 0)),
                   {},
                   {QStringLiteral("Horn:Tone"), QStringLiteral("Bell:Ring")},
                   3}),
    [](const ::testing::TestParamInfo<ReportCase> &info) { return std::string(info.param.name); });

// The whole import, as db-import runs it: what the database holds of each signal (its stored name, start byte, length,
// data type and the number of its value texts), what the run names, and the check that stored + named is what the
// grammar counter finds. White space of every kind parts a line's words.
QByteArray Block(const char *name, const char *layout, const QByteArray &values = {})
{
    return QByteArray("   ") + name + " (Standard signal)\n   \"c\"\n   " + layout +
           "\n   Factor: 1 Offset: 0 Units: Minimum: 0 Maximum: 15\n   Values::\n" + values;
}

struct ImportCase {
    const char *name;
    QByteArray report;
    QStringList rows;  // "name|start byte|length|data type|value texts"
    QStringList named; // every entry the run names
};

class TextReportImportTest : public ::testing::TestWithParam<ImportCase> {};

TEST_P(TextReportImportTest, StoresEverySignalOrNamesIt)
{
    const ImportCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
    COzmGlobalsMgr::GetInstance()->m_bErrorLogEnabled = 0;
    testing_support::Messages().Clear();
    const QString source = dir.filePath(QStringLiteral("report.txt"));
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.report);
    f.close();
    const QString target = dir.filePath(QStringLiteral("report.mdb"));
    ImportLeftOutSignals left;
    QString error;
    ASSERT_EQ(RunHeadlessImport(source, target, &error, &left), 1) << qPrintable(error);
    QStringList rows;
    for (const QStringList &r : import_test::QueryRows(
             target, QStringLiteral("SELECT p.ParameterName, d.StartByte, p.LengthInBits, p.DataTypeId, "
                                    "(SELECT COUNT(*) FROM TypeStateEncoded t JOIN Interpretations i ON "
                                    "i.InterpListId = t.InterpListId WHERE t.ParamId = p.ParamId) "
                                    "FROM Parameters p JOIN ParameterMapDetails d ON d.ParamId = p.ParamId "
                                    "ORDER BY d.StartByte, d.StartBit")))
        rows << r.join(QLatin1Char('|'));
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(left.astrNamed, c.named);
    EXPECT_EQ(left.Any(), !c.named.isEmpty()); // the exit status: 3 when something is named
    // The check: what the database holds plus what the run named is what the grammar counter finds.
    const Counted counted = source_counts::CountTextReport(c.report);
    int values = 0;
    for (const QString &r : rows)
        values += r.section(QLatin1Char('|'), 4).toInt();
    EXPECT_EQ(int(rows.size()) + int(c.named.size()), counted.sigs);
    EXPECT_EQ(values + left.anItems[kItemValue], counted.values);
}

const QByteArray kHead = "Report\n 1 Messages\nDoor\nStandard Id: 101\nByte count: 8\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, TextReportImportTest,
    ::testing::Values(
        // The last signal of the file is read like the others, with or without a blank line after it.
        ImportCase{"LastSignalEndsTheFile",
                   kHead + "2 Signals\n" + Block("A", "Start bit: 0 Bit count: 4 Format: INTEL unsigned") +
                       Block("B", "Start bit: 12 Bit count: 3 Format: INTEL unsigned"),
                   {QStringLiteral("A_065_01|0|4|6|0"), QStringLiteral("B_065_02|1|3|6|0")},
                   {}},
        ImportCase{"LastSignalThenABlankLine",
                   kHead + "2 Signals\n" + Block("C", "Start bit: 0 Bit count: 5 Format: INTEL unsigned") +
                       Block("D", "Start bit: 16 Bit count: 2 Format: INTEL unsigned", "   1 = on\n") + "\n   \n",
                   {QStringLiteral("C_065_01|0|5|6|0"), QStringLiteral("D_065_02|2|2|6|1")},
                   {}},
        // A length of more than 64 bits, a start bit past the frame's bytes and a length of 0 are left out and
        // named, with their value texts; the signal between them is stored.
        ImportCase{"NumbersOutsideTheFrame",
                   kHead + "4 Signals\n" +
                       Block("Wide", "Start bit: 0 Bit count: 65 Format: INTEL unsigned", "   0 = zero\n") +
                       Block("Far", "Start bit: 200 Bit count: 4 Format: INTEL unsigned") +
                       Block("Kept", "Start bit: 40 Bit count: 6 Format: INTEL unsigned", "   2 = two\n   3 = three\n") +
                       Block("None", "Start bit: 56 Bit count: 0 Format: INTEL unsigned", "   5 = five\n"),
                   {QStringLiteral("Kept_065_01|5|6|6|2")},
                   {QStringLiteral("0x65 Door.Wide (its bit count is more than 64)"),
                    QStringLiteral("0x65 Door.Far (its start bit and bit count lie past the frame's 8 bytes)"),
                    QStringLiteral("0x65 Door.None (its bit count is 0)")}},
        // An Intel signal that begins inside the frame and ends past it.
        ImportCase{"SignalEndingPastTheFrame",
                   kHead + "2 Signals\n" + Block("Tail", "Start bit: 30 Bit count: 40 Format: INTEL unsigned") +
                       Block("Head", "Start bit: 8 Bit count: 7 Format: INTEL unsigned"),
                   {QStringLiteral("Head_065_01|1|7|6|0")},
                   {QStringLiteral("0x65 Door.Tail (its start bit and bit count lie past the frame's 8 bytes)")}},
        // A Motorola signal whose start bit lies past the frame (counted downwards it would end inside it).
        ImportCase{"MotorolaStartPastTheFrame",
                   kHead + "2 Signals\n" + Block("Back", "Start bit: 70 Bit count: 4 Format: MOTOROLA unsigned") +
                       Block("Front", "Start bit: 15 Bit count: 3 Format: MOTOROLA unsigned", "   6 = six\n"),
                   {QStringLiteral("Front_065_01|5|3|6|1")}, // the report's Motorola start bit placed as the import places it
                   {QStringLiteral("0x65 Door.Back (its start bit and bit count lie past the frame's 8 bytes)")}},
        // A signed signal keeps its value texts: one text as two do (BLN for one bit, ENM wider).
        ImportCase{"SignedSignalsKeepTheirTexts",
                   kHead + "3 Signals\n" +
                       Block("Gear", "Start bit: 0 Bit count: 4 Format: INTEL signed", "   -1 = reverse\n   1 = drive\n") +
                       Block("Mode", "Start bit: 8 Bit count: 3 Format: INTEL signed", "   -2 = off\n") +
                       Block("Flag", "Start bit: 16 Bit count: 1 Format: INTEL signed", "   0 = clear\n"),
                   {QStringLiteral("Gear_065_01|0|4|6|2"), QStringLiteral("Mode_065_02|1|3|6|1"), QStringLiteral("Flag_065_03|2|1|9|1")},
                   {}},
        // Tabs, vertical tabs, lone carriage returns and CRLF line ends part the words like blanks.
        ImportCase{"WhiteSpaceOfEveryKind",
                   "Report\r\n 1\tMessages\r\nDoor\r\nStandard Id:\t101\r\nByte count:\t8\r\n2\tSignals\r\n"
                   "   Tab\t(Standard signal)\r\n   \"c\"\r\n   Start bit:\t0\tBit count:\t4\tFormat:\tINTEL\tunsigned\r\n"
                   "   Factor: 1 Offset: 0 Units: Minimum: 0 Maximum: 15\r\n   Values::\r\n   1 =\tone\r\n"
                   "   Cr\v(Standard signal)\n   \"c\"\n   Start bit: 8\rBit count: 5\rFormat: INTEL unsigned\n"
                   "   Factor: 1 Offset: 0 Units: Minimum: 0 Maximum: 15\n   Values::\n",
                   {QStringLiteral("Tab_065_01|0|4|6|1"), QStringLiteral("Cr_065_02|1|5|6|0")},
                   {}}),
    [](const ::testing::TestParamInfo<ImportCase> &info) { return std::string(info.param.name); });

// Counts that agree name nothing.
TEST(TextReportConservationTest, CountsThatAgreeNameNothing)
{
    const QByteArray report = "Report\n 2 Messages\n" +
                              Frame("Door", 101, "2", Signal("Lock", "Standard signal", 0, "   0 = shut\n") +
                                                          Signal("Ajar", "Standard signal", 4)) +
                              Frame("Seat", 102, "1", Signal("Tilt", "Standard signal", 4));
    CVectorTxtImporter txt;
    ASSERT_EQ(txt.ParseBytes(report, QStringLiteral("report.txt")), 1);
    EXPECT_FALSE(txt.ParseLeftOut().Any()) << txt.ParseLeftOut().astrNamed.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(FramesOf(txt), (QStringList{QStringLiteral("Door:Lock,Ajar"), QStringLiteral("Seat:Tilt")}));
}

// Every report of the fuzz corpus keeps or names each frame, signal and value text it holds.
TEST(TextReportConservationTest, EveryCorpusReportKeepsOrNamesEachItem)
{
    const QDir corpus(QStringLiteral(TAVORLIN_TESTDATA_DIR "/../../fuzz/corpus/vector_text_report"));
    const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 4);
    int values = 0;
    for (const QString &name : files) {
        QFile f(corpus.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(name);
        const QByteArray bytes = f.readAll();
        CVectorTxtImporter txt;
        if (txt.ParseBytes(bytes, name) != 1)
            continue;
        ExpectConserved(txt, bytes, name);
        values += source_counts::CountTextReport(bytes).values;
    }
    // The counter sees the value texts the reports hold.
    EXPECT_GT(values, 0);
}

} // namespace
