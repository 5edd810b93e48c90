// The DBC reader keeps or names every frame, signal and value text of its source: over every DBC file of the test
// data, and over crafted files of each branch that leaves something out (a table: each case names its item and
// why, and holds the check).
#include "SourceCounts.h"
#include "TestMain.h"

#include "database/import/DbcImporter.h"

#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using source_counts::Counted;

// stored + named = counted, each kind on its own.
void ExpectConserved(const CDbcImporter &dbc, const QByteArray &bytes, const QString &what)
{
    const Counted counted = source_counts::CountDbc(bytes);
    const Counted kept = source_counts::DbcKept(dbc);
    const Counted named = source_counts::DbcNamed(dbc);
    EXPECT_EQ(kept.frames + named.frames, counted.frames) << qPrintable(what) << ": frames";
    EXPECT_EQ(kept.sigs + named.sigs, counted.sigs) << qPrintable(what) << ": sigs";
    EXPECT_EQ(kept.values + named.values, counted.values) << qPrintable(what) << ": value texts";
}

QStringList DbcFiles(const QString &folder = QStringLiteral(TAVORLIN_TESTDATA_DIR))
{
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.dbc")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    return files;
}

#ifdef TAVORLIN_SHARED_TESTDATA_DIR
// The real files of the shared outside data, read where they stand.
TEST(DbcConservationTest, EveryOutsideFileKeepsOrNamesEachFrameSignalAndValueText)
{
    const QStringList files = DbcFiles(QStringLiteral(TAVORLIN_SHARED_TESTDATA_DIR));
    ASSERT_GE(files.size(), 20);
    for (const QString &path : files) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(path);
        const QByteArray bytes = f.readAll();
        CDbcImporter dbc;
        if (dbc.ParseBytes(bytes, path) != 1)
            continue;
        ExpectConserved(dbc, bytes, path);
    }
}
#endif

TEST(DbcConservationTest, EveryRealFileKeepsOrNamesEachFrameSignalAndValueText)
{
    const QStringList files = DbcFiles();
    ASSERT_GE(files.size(), 35);
    int items = 0;
    for (const QString &path : files) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(path);
        const QByteArray bytes = f.readAll();
        CDbcImporter dbc;
        ASSERT_EQ(dbc.ParseBytes(bytes, path), 1) << qPrintable(path);
        ExpectConserved(dbc, bytes, path);
        items += source_counts::CountDbc(bytes).frames + source_counts::CountDbc(bytes).sigs;
    }
    // The counter sees what the files hold.
    EXPECT_GT(items, 3000);
}

struct LeftOutCase {
    const char *name;
    QByteArray dbc;
    QString named; // the entry that names what was left out
    Counted kept;
    int namedCount = 1; // every entry the parse names
    QString problem = {}; // a line of the error log's list of lines not read or not imported ("" none asked for)
    int invalid = 0;    // the frames in the error log's list of invalid identifiers
};

class DbcLeftOutTest : public ::testing::TestWithParam<LeftOutCase> {};

TEST_P(DbcLeftOutTest, NamesWhatItLeavesOutAndKeepsTheRest)
{
    const LeftOutCase &c = GetParam();
    // Twice: nothing of the first run carries over.
    for (int run = 0; run < 2; ++run) {
        testing_support::Messages().Clear();
        CDbcImporter dbc;
        ASSERT_EQ(dbc.ParseBytes(c.dbc, QStringLiteral("crafted.dbc")), 1);
        const ImportLeftOutSignals left = dbc.ParseLeftOut();
        EXPECT_TRUE(left.astrNamed.contains(c.named)) << left.astrNamed.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(left.astrNamed.size(), c.namedCount) << left.astrNamed.join(QStringLiteral(" | ")).toStdString();
        // A signal of no frame is a line of the error log's list too, with why.
        if (c.named.startsWith(QLatin1String("SG_ "))) {
            const QString why = c.named.mid(c.named.indexOf(QLatin1Char('(')) + 1).chopped(1);
            bool listed = false;
            for (const ImportLineProblem &p : dbc.LineProblems())
                listed = listed || p.strError == QStringLiteral("Signal not imported: ") + why;
            EXPECT_TRUE(listed) << why.toStdString();
        }
        if (!c.problem.isEmpty()) {
            QStringList problems;
            for (const ImportLineProblem &p : dbc.LineProblems())
                problems << p.strError;
            EXPECT_TRUE(problems.contains(c.problem)) << problems.join(QStringLiteral(" | ")).toStdString();
        }
        int invalid = 0;
        for (const VectorFrameNode *f = dbc.pInvalidFrameHead; f; f = f->pNext)
            ++invalid;
        EXPECT_EQ(invalid, c.invalid);
        EXPECT_TRUE(left.Any());
        const Counted kept = source_counts::DbcKept(dbc);
        EXPECT_EQ(kept.frames, c.kept.frames);
        EXPECT_EQ(kept.sigs, c.kept.sigs);
        EXPECT_EQ(kept.values, c.kept.values);
        ExpectConserved(dbc, c.dbc, QString::fromLatin1(c.name));
    }
}

const QByteArray kHead = "VERSION \"\"\n\nBU_: Ecu\n\n";

INSTANTIATE_TEST_SUITE_P(
    Branches, DbcLeftOutTest,
    ::testing::Values(
        // Bit 60 of a 2-byte frame: no frame of the bus decodes it.
        LeftOutCase{"IntelSignalBeyondItsFrame",
                    kHead + "BO_ 300 Door: 2 Ecu\n SG_ Latch : 0|8@1+ (1,0) [0|255] \"\" Ecu\n"
                            " SG_ Far: 60|4@1+ (1,0) [0|15] \"\" Ecu\n"
                            "VAL_ 300 Far 1 \"one\" 2 \"two\" ;\nVAL_ 300 Latch 0 \"open\" ;\n",
                    QStringLiteral("0x12C Door.Far (it lies outside its frame's bytes)"),
                    {1, 1, 1}},
        // Motorola: bit 7 of byte 1 counts down, then on into byte 2, which a 2-byte frame does not have.
        LeftOutCase{"MotorolaSignalBeyondItsFrame",
                    kHead + "BO_ 301 Seat: 2 Ecu\n SG_ Tilt : 7|8@0+ (1,0) [0|255] \"\" Ecu\n"
                            " SG_ Slide : 15|9@0+ (1,0) [0|511] \"\" Ecu\n",
                    QStringLiteral("0x12D Seat.Slide (it lies outside its frame's bytes)"),
                    {1, 1, 0}},
        // A frame of DLC 0 holds no signal.
        LeftOutCase{"SignalOfAFrameWithNoBytes",
                    kHead + "BO_ 302 Ping: 0 Ecu\n SG_ Beat : 0|1@1+ (1,0) [0|1] \"\" Ecu\n",
                    QStringLiteral("0x12E Ping.Beat (it lies outside its frame's bytes)"),
                    {1, 0, 0}},
        // A page signal beyond its frame goes alone; the page of the other keeps the multiplexor.
        LeftOutCase{"PageSignalBeyondItsFrame",
                    kHead + "BO_ 330 Pages: 2 Ecu\n SG_ Sel M : 0|8@1+ (1,0) [0|255] \"\" Ecu\n"
                            " SG_ P1 m1 : 8|8@1+ (1,0) [0|255] \"\" Ecu\n SG_ P2 m2 : 60|8@1+ (1,0) [0|255] \"\" Ecu\n"
                            "VAL_ 330 P2 0 \"zero\" ;\n",
                    QStringLiteral("0x14A Pages.P2 (it lies outside its frame's bytes)"),
                    {1, 2, 0}},
        // A page value that does not read leaves its signal out, named; the frame keeps its multiplexor.
        LeftOutCase{"PageValueThatDoesNotRead",
                    kHead + "BO_ 332 Radio: 8 Ecu\n SG_ Sel M : 0|8@1+ (1,0) [0|255] \"\" Ecu\n"
                            " SG_ Band m99999999999 : 8|8@1+ (1,0) [0|255] \"\" Ecu\n",
                    QStringLiteral("0x14C Radio.Band (its page value m99999999999 is not a whole number from 0 to "
                                   "4294967295)"),
                    {1, 1, 0}},
        // A multiplexor beyond its frame: no page can be told, and each goes, named.
        LeftOutCase{"MultiplexorBeyondItsFrame",
                    kHead + "BO_ 331 Gear: 2 Ecu\n SG_ Sel M : 60|4@1+ (1,0) [0|15] \"\" Ecu\n"
                            " SG_ G1 m1 : 0|8@1+ (1,0) [0|255] \"\" Ecu\n",
                    QStringLiteral("0x14B Gear.Sel (it lies outside its frame's bytes)"),
                    {1, 0, 0},
                    2},
        LeftOutCase{"SignalBeforeAnyFrame",
                    kHead + " SG_ Stray : 0|8@1+ (1,0) [0|255] \"\" Ecu\nBO_ 303 Horn: 8 Ecu\n"
                            " SG_ Tone : 0|8@1+ (1,0) [0|255] \"\" Ecu\n",
                    QStringLiteral("SG_ Stray (it comes before any frame line)"),
                    {1, 1, 0}},
        LeftOutCase{"SignalAfterAFrameTurnedOff",
                    kHead + "BO_ 304 Wiper: 8 Ecu\n SG_ Speed : 0|8@1+ (1,0) [0|255] \"\" Ecu\n"
                            "BO_ 4001 Wide: 8 Ecu\n SG_ Far : 0|8@1+ (1,0) [0|255] \"\" Ecu\n"
                            ";BO_ 305 Washer: 8 Ecu\n SG_ Pump : 0|1@1+ (1,0) [0|1] \"\" Ecu\n",
                    QStringLiteral("SG_ Pump (its frame line is turned off)"),
                    {1, 1, 0},
                    2,
                    QStringLiteral("Signal not imported: its frame line is turned off"),
                    1},
        // A frame line without its identifier: named by its text, its signal goes with it.
        LeftOutCase{"FrameLineWithoutIdentifier",
                    kHead + "BO_ Lamp: 8 Ecu\n SG_ Dim : 0|8@1+ (1,0) [0|255] \"\" Ecu\n"
                            "BO_ 306 Mirror: 8 Ecu\n SG_ Fold : 0|1@1+ (1,0) [0|1] \"\" Ecu\n",
                    QStringLiteral("BO_ Lamp: 8 Ecu (no decimal identifier or no name before ':')"),
                    {1, 1, 0},
                    1,
                    QStringLiteral("Frame line not read: no decimal identifier or no name before ':'")},
        LeftOutCase{"ValueTextsOfNoFrame",
                    kHead + "BO_ 307 Fan: 8 Ecu\n SG_ Level : 0|8@1+ (1,0) [0|255] \"\" Ecu\n"
                            "VAL_ 999 Level 0 \"off\" 1 \"low\" 2 \"high\" 3 ;\n",
                    QStringLiteral("VAL_ 999 Level (no frame of that identifier is imported)"),
                    {1, 1, 0}},
        // Digits beyond 32 bits are no identifier: the value texts of no frame, named (a line of no pairs names
        // nothing; the values of an environment variable, named by a word, are no frame's and not counted).
        LeftOutCase{"ValueTextsOfAnIdentifierBeyond32Bits",
                    kHead + "BO_ 317 Pump: 8 Ecu\n SG_ Flow : 0|8@1+ (1,0) [0|255] \"\" Ecu\n"
                            "VAL_ 10000000000 Flow 0 \"dry\" 1 \"wet\" ;\nVAL_ 317 Flow 2 \"full\" ;\n"
                            "VAL_ 20000000000 Flow ;\nVAL_ EnvLamp 0 \"off\" 1 \"on\" ;\n"
                            "VAL_ EnvLamp Mode 0 \"off\" ;\n",
                    QStringLiteral("VAL_ 10000000000 Flow (its identifier is not a whole number from 0 to 4294967295)"),
                    {1, 1, 1}},
        // A value that is no whole number goes alone, named; the pairs after it are read.
        LeftOutCase{"ValueThatIsNoWholeNumber",
                    kHead + "BO_ 318 Tank: 8 Ecu\n SG_ Fill : 0|8@1+ (1,0) [0|255] \"\" Ecu\n"
                            "VAL_ 318 Fill 0 \"empty\" 1.5 \"half\" 2 \"full\" ;\n",
                    QStringLiteral("0x13E Tank.Fill 1.5 (its value is not a whole number)"),
                    {1, 1, 2},
                    1,
                    QStringLiteral("Value description not imported: the value 1.5 of signal Fill is not a whole number")},
        LeftOutCase{"ValueTextsOfNoSignal",
                    kHead + "BO_ 308 Heater: 8 Ecu\n SG_ Temp : 0|8@1+ (1,0) [0|255] \"\" Ecu\n"
                            "VAL_ 308 Blower 0 \"off\" 1 \"on\" ;\nVAL_ 308 Temp 0 \"cold\" ;\n",
                    QStringLiteral("VAL_ 308 Blower (its frame has no signal of that name)"),
                    {1, 1, 1}},
        // A frame whose DLC does not read goes with its signal (not into the frame before it), under its own reason.
        LeftOutCase{"FrameWithADlcThatDoesNotRead",
                    kHead + "BO_ 312 Bulb: 8 Ecu\n SG_ Glow : 0|8@1+ (1,0) [0|255] \"\" Ecu\n"
                            "BO_ 311 Lamp: x Ecu\n SG_ Dim : 8|8@1+ (1,0) [0|255] \"\" Ecu\n",
                    QStringLiteral("311 Lamp (its DLC is not a whole number from 0 to 64)"),
                    {1, 1, 0},
                    1,
                    QStringLiteral("Frame not imported: its DLC is not a whole number from 0 to 64")},
        // A mark after a signal's name that is no multiplexing mark: the line is no signal this import reads.
        LeftOutCase{"MarkAfterTheNameThatIsNoMultiplexingMark",
                    kHead + "BO_ 315 Vent: 8 Ecu\n SG_ Flap Mx : 0|8@1+ (1,0) [0|255] \"\" Ecu\n"
                            " SG_ Fan : 8|8@1+ (1,0) [0|255] \"\" Ecu\n",
                    QStringLiteral("0x13B Vent.Flap Mx (what follows its name is no multiplexing mark)"),
                    {1, 1, 0},
                    1,
                    QStringLiteral("Signal not imported: what follows its name is no multiplexing mark")},
        // A multiplexed frame keeps its multiplexor in its page, and the value texts of its page signal.
        LeftOutCase{"ValueTextsOfAPageSignal",
                    kHead + "BO_ 320 Mux: 8 Ecu\n SG_ Sel M : 0|8@1+ (1,0) [0|255] \"\" Ecu\n"
                            " SG_ P1 m1 : 8|8@1+ (1,0) [0|255] \"\" Ecu\n"
                            "VAL_ 320 P1 0 \"zero\" 1 \"one\" ;\nVAL_ 320 Nope 1 \"x\" ;\n",
                    QStringLiteral("VAL_ 320 Nope (its frame has no signal of that name)"),
                    {1, 2, 2}},
        // The value texts of a frame left out for its identifier go with it, unnamed themselves.
        LeftOutCase{"ValueTextsOfAFrameLeftOut",
                    kHead + "BO_ 4002 Wide: 8 Ecu\n SG_ Far : 0|8@1+ (1,0) [0|255] \"\" Ecu\n"
                            "BO_ 313 Near: 8 Ecu\n SG_ Close : 0|8@1+ (1,0) [0|255] \"\" Ecu\n"
                            "VAL_ 4002 Far 0 \"off\" ;\n",
                    QStringLiteral("4002 Wide (a standard identifier above 0x7FF)"),
                    {1, 1, 0},
                    1,
                    QString(),
                    1},
        // Two frames of identifier 0 with their value lines written twice: the first frame keeps both lines' texts;
        // those of the second frame's signal are named with their lines.
        LeftOutCase{"TwoFramesOfIdentifierZeroWithRepeatedValueLines",
                    kHead + "BO_ 0 First: 8 Ecu\n SG_ Low : 0|8@1+ (1,0) [0|255] \"\" Ecu\n"
                            "BO_ 0 Second: 8 Ecu\n SG_ High : 8|8@1+ (1,0) [0|255] \"\" Ecu\n"
                            "VAL_ 0 Low 1 \"a\" 2 \"b\" ;\nVAL_ 0 Low 1 \"a\" 2 \"b\" ;\n"
                            "VAL_ 0 High 1 \"c\" ;\nVAL_ 0 High 1 \"c\" ;\n",
                    QStringLiteral("0 Second (an earlier frame has its identifier)"),
                    {1, 1, 4},
                    3},
        // The second frame of an identifier goes, with its signal and its value texts.
        LeftOutCase{"RepeatedIdentifier",
                    kHead + "BO_ 309 Gauge: 8 Ecu\n SG_ Needle : 0|8@1+ (1,0) [0|255] \"\" Ecu\n"
                            "BO_ 309 Dial: 8 Ecu\n SG_ Knob : 0|8@1+ (1,0) [0|255] \"\" Ecu\n"
                            "VAL_ 309 Knob 0 \"zero\" ;\n",
                    QStringLiteral("309 Dial (an earlier frame has its identifier)"),
                    {1, 1, 0},
                    2}),
    [](const ::testing::TestParamInfo<LeftOutCase> &info) { return std::string(info.param.name); });

// A value text is kept as written between its quotes, the blanks before it aside and an escaped quote a quote (an
// empty text too, and the pairs after it); the values of two lines of one signal follow each other.
// Every keyword line takes its words parted by any white space the format allows: blanks, tabs, a vertical tab, a
// carriage return without its line feed, CRLF line ends. Each row writes one keyword's line so and holds what the
// parse makes of it (frames "id name:signal=start/length/values,...", the frame's comment and cycle time, the
// signal's comment), and the check against the grammar counter.
struct SpaceCase {
    const char *name;
    QByteArray dbc;
    QStringList frames;
    QString frameComment;
    uint32_t cycle;
    QString signalComment;
};

class DbcWhiteSpaceTest : public ::testing::TestWithParam<SpaceCase> {};

TEST_P(DbcWhiteSpaceTest, PartsTheWordsOfEveryKeywordLine)
{
    const SpaceCase &c = GetParam();
    CDbcImporter dbc;
    ASSERT_EQ(dbc.ParseBytes(c.dbc, QStringLiteral("space.dbc")), 1);
    QStringList frames;
    for (const VectorFrameNode *f = dbc.pFrameHead; f; f = f->pNext) {
        QStringList sigs;
        for (const VectorSignalNode *s = f->pSignals; s; s = s->pNext) {
            int values = 0;
            for (const ValueTextNode *v = s->pValues; v; v = v->pNext)
                ++values;
            sigs << QStringLiteral("%1=%2/%3/%4").arg(s->szAcronym.Text()).arg(s->iStartBit).arg(s->iLength).arg(values);
        }
        frames << QStringLiteral("%1 %2:%3").arg(f->uiFrameId).arg(f->szFrameName.Text(), sigs.join(QLatin1Char(',')));
    }
    EXPECT_EQ(frames, c.frames);
    ASSERT_NE(dbc.pFrameHead, nullptr);
    EXPECT_EQ(dbc.pFrameHead->szComment.Text(), c.frameComment);
    EXPECT_EQ(dbc.pFrameHead->uiRepetitionRate, c.cycle);
    ASSERT_NE(dbc.pFrameHead->pSignals, nullptr);
    EXPECT_EQ(dbc.pFrameHead->pSignals->szComment.Text(), c.signalComment);
    EXPECT_FALSE(dbc.ParseLeftOut().Any()) << dbc.ParseLeftOut().astrNamed.join(QStringLiteral(" | ")).toStdString();
    ExpectConserved(dbc, c.dbc, QString::fromLatin1(c.name));
}

const QByteArray kSpaceAttributes = "BA_DEF_ BO_ \"GenMsgCycleTime\" INT 0 65535;\nBA_DEF_DEF_ \"GenMsgCycleTime\" 100;\n";

INSTANTIATE_TEST_SUITE_P(
    Keywords, DbcWhiteSpaceTest,
    ::testing::Values(
        SpaceCase{"Blanks",
                  kHead + kSpaceAttributes + "BO_  496  Brake: 8 Ecu\n SG_  Enable :  0|2@1+ (1,0) [0|3] \"\"  Ecu\n"
                          "CM_  BO_  496 \"brake  \\\"main  lamp\\\"  frame\";\nCM_ SG_ 496  Enable \"switch\";\n"
                          "BA_  \"GenMsgCycleTime\"  BO_  496  20;\nVAL_  496  Enable  0 \"Off\"  1 \"On\" ;\n",
                  // Runs of blanks inside a text stay, also after a quote the text holds (a backslash before it).
                  {QStringLiteral("496 Brake:Enable=0/2/2")}, QStringLiteral("brake  \\main  lamp\\  frame"), 20,
                  QStringLiteral("switch")},
        SpaceCase{"Tabs",
                  kHead + "BA_DEF_\tBO_\t\"GenMsgCycleTime\"\tINT\t0\t65535;\nBA_DEF_DEF_\t\"GenMsgCycleTime\"\t100;\n"
                          "BO_\t497\tDoor:\t8\tEcu\n\tSG_\tLock\t:\t8|3@1+\t(1,0)\t[0|7]\t\"\"\tEcu\n"
                          "CM_\tBO_\t497\t\"door\tframe\";\nCM_\tSG_\t497\tLock\t\"bolt\";\n"
                          "BA_\t\"GenMsgCycleTime\"\tBO_\t497\t30;\nVAL_\t497\tLock\t0\t\"Open\"\t1\t\"Shut\"\t2\t\"Jam\"\t;\n",
                  {QStringLiteral("497 Door:Lock=8/3/3")}, QStringLiteral("door\tframe"), 30, QStringLiteral("bolt")},
        SpaceCase{"LoneCarriageReturns",
                  kHead + kSpaceAttributes + "BO_\r498\rSeat: 8 Ecu\n SG_\rTilt\r: 16|4@1+ (1,0) [0|15] \"\" Ecu\n"
                          "CM_\rBO_\r498 \"seat frame\";\nCM_ SG_\r498\rTilt \"angle\";\n"
                          "BA_\r\"GenMsgCycleTime\"\rBO_\r498\r40;\nVAL_ 498\r Tilt 0 \"Flat\" 1 \"Up\" ;\n",
                  {QStringLiteral("498 Seat:Tilt=16/4/2")}, QStringLiteral("seat frame"), 40, QStringLiteral("angle")},
        SpaceCase{"CrlfAndVerticalTabs",
                  "VERSION \"\"\r\n\r\nBU_: Ecu\r\n\r\nBA_DEF_ BO_ \"GenMsgCycleTime\" INT 0 65535;\r\n"
                  "BA_DEF_DEF_ \"GenMsgCycleTime\" 100;\r\nBO_\v499\vRoof: 8 Ecu\r\n SG_\vSlide : 24|5@1+ (1,0) [0|31] \"\" Ecu\r\n"
                  "CM_ BO_\v499 \"roof frame\";\r\nCM_ SG_ 499\vSlide \"open\";\r\n"
                  "BA_ \"GenMsgCycleTime\"\vBO_ 499 50;\r\nVAL_\v499\vSlide\v0\v\"Closed\"\v1\v\"Vent\"\v2\v\"Open\" ;\r\n",
                  {QStringLiteral("499 Roof:Slide=24/5/3")}, QStringLiteral("roof frame"), 50, QStringLiteral("open")}),
    [](const ::testing::TestParamInfo<SpaceCase> &info) { return std::string(info.param.name); });

TEST(DbcConservationTest, ValueTextsAreKeptAsWritten)
{
    CDbcImporter dbc;
    ASSERT_EQ(dbc.ParseBytes(kHead + "BO_ 316 Mode: 8 Ecu\n SG_ Gear : 0|8@1+ (1,0) [0|255] \"\" Ecu\n"
                                     "VAL_ 316 Gear 0 \"  idle\" 1 \"say \\\"hi\\\"\" ;\nVAL_ 316 Gear 2 \"two words\" 3 \"\" "
                                     "4 \"four\" 5 \"\\\"\";\n",
                             QStringLiteral("texts.dbc")),
              1);
    ASSERT_NE(dbc.pFrameHead, nullptr);
    ASSERT_NE(dbc.pFrameHead->pSignals, nullptr);
    QStringList texts;
    for (const ValueTextNode *v = dbc.pFrameHead->pSignals->pValues; v; v = v->pNext)
        texts << QString::number(v->lValue) + QLatin1Char('=') + v->strText;
    EXPECT_EQ(texts, (QStringList{QStringLiteral("0=idle"), QStringLiteral("1=say \"hi\""),
                                  QStringLiteral("2=two words"), QStringLiteral("3="), QStringLiteral("4=four"),
                                  QStringLiteral("5=\"")}));
}

// A signal that just fits its frame is taken: the last bit of an Intel 2-byte frame, and a Motorola signal that
// ends on the frame's last bit.
TEST(DbcConservationTest, SignalsThatEndOnTheFramesLastBitAreTaken)
{
    CDbcImporter dbc;
    ASSERT_EQ(dbc.ParseBytes(kHead + "BO_ 310 Edge: 2 Ecu\n SG_ Top : 15|1@1+ (1,0) [0|1] \"\" Ecu\n"
                                     " SG_ Word : 7|16@0+ (1,0) [0|65535] \"\" Ecu\n"
                                     "BO_ 314 Third: 3 Ecu\n SG_ Last : 23|8@0+ (1,0) [0|255] \"\" Ecu\n",
                             QStringLiteral("edge.dbc")),
              1);
    EXPECT_FALSE(dbc.ParseLeftOut().Any()) << dbc.ParseLeftOut().astrNamed.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(source_counts::DbcKept(dbc).sigs, 3);
}

} // namespace
