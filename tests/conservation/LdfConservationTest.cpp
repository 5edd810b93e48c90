// The LIN description reader keeps or names every frame, signal, schedule entry and section of its file: over every
// LIN description file of the test data that parses, and over crafted files of each branch that leaves something
// out (a table: each case names its item and why, and holds the check).
#include "../lin/LdfFixture.h"
#include "SignalDatabaseBuilder.h"
#include "SourceCounts.h"
#include "TestMain.h"

#include "app/TavorlinApp.h"
#include "database/import/VectorHeadlessImport.h"
#include "framework/OzmGlobalsMgr.h"

#include <QDirIterator>

#include <gtest/gtest.h>

namespace {

using source_counts::Counted;

QByteArray BytesOf(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(path);
    return f.readAll();
}

void ExpectConserved(const LDFParser &ldf, const QString &path)
{
    const Counted counted = source_counts::CountLdf(BytesOf(path), source_counts::LdfSectionsNotRead(ldf));
    const Counted kept = source_counts::LdfKept(ldf);
    const Counted named = source_counts::LdfNamed(ldf);
    EXPECT_EQ(kept.frames + named.frames, counted.frames) << qPrintable(path) << ": frames";
    EXPECT_EQ(kept.sigs + named.sigs, counted.sigs) << qPrintable(path) << ": sigs";
    EXPECT_EQ(kept.entries + named.entries, counted.entries) << qPrintable(path) << ": schedule entries";
    EXPECT_EQ(kept.sections + named.sections, counted.sections) << qPrintable(path) << ": sections";
}

class LdfConservationTest : public ldf_test::LdfFile {};

TEST_F(LdfConservationTest, EveryRealFileKeepsOrNamesEachItem)
{
    QDirIterator it(QStringLiteral(TAVORLIN_TESTDATA_DIR), {QStringLiteral("*.ldf")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int parsed = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        LDFParser ldf;
        if (!ldf.Parse(path))
            continue; // refused whole (the files of broken syntax): nothing is imported
        ++parsed;
        ExpectConserved(ldf, path);
        EXPECT_GT(source_counts::CountLdf(BytesOf(path)).frames, 0) << qPrintable(path);
    }
    EXPECT_GE(parsed, 10);
}

#ifdef TAVORLIN_SHARED_TESTDATA_DIR
// The real files of the shared outside data, read where they stand.
TEST_F(LdfConservationTest, EveryOutsideFileKeepsOrNamesEachItem)
{
    QDirIterator it(QStringLiteral(TAVORLIN_SHARED_TESTDATA_DIR), {QStringLiteral("*.ldf")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int parsed = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        LDFParser ldf;
        if (!ldf.Parse(path))
            continue;
        ++parsed;
        ExpectConserved(ldf, path);
    }
    EXPECT_GE(parsed, 5);
}
#endif

// The sections a LIN 1.3 file holds that this reader does not read are named, each with its line.
TEST_F(LdfConservationTest, SectionsNotReadAreNamed)
{
    LDFParser ldf;
    ASSERT_TRUE(ldf.Parse(QStringLiteral(TAVORLIN_TESTDATA_DIR "/ldf/ldfparser__lin13.ldf")));
    QStringList named;
    for (const LdfLeftOut &l : ldf.leftOut)
        named << l.entry;
    EXPECT_EQ(named, (QStringList{QStringLiteral("Diagnostic_addresses (a section this reader does not read, at line 14)"),
                                  QStringLiteral("Signal_groups (a section this reader does not read, at line 156)")}));
}

// A signal that no frame places is named by the import, which then says something was left out; the frames and
// the signals they place are written.
TEST_F(LdfConservationTest, ASignalThatNoFramePlacesIsNamedByTheImport)
{
    TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
    COzmGlobalsMgr::GetInstance()->m_bErrorLogEnabled = 0;
    const QString path = Write({{"2signals", "Signals {\n  S8: 8, 0, M1, A, B;\n  Idle: 3, 5, M1, B;\n  T4: 4, 0xF, A, M1;\n}\n"}});
    ImportLeftOutSignals left;
    QString error;
    ASSERT_EQ(RunHeadlessImport(path, path + QStringLiteral(".mdb"), &error, &left), 1) << qPrintable(error);
    EXPECT_EQ(left.astrNamed, QStringList{QStringLiteral("Idle (no frame places it)")});
    EXPECT_TRUE(left.Any());
}

struct LeftOutCase {
    const char *name;
    QMap<QString, QString> sections; // what replaces the valid file's sections
    QString named;                   // the entry of the item left out ("" when nothing is)
    LdfItem kind;
};

class LdfLeftOutTest : public ldf_test::LdfFile, public ::testing::WithParamInterface<LeftOutCase> {};

TEST_P(LdfLeftOutTest, NamesWhatItLeavesOutAndKeepsTheRest)
{
    const LeftOutCase &c = GetParam();
    const QString path = Write(c.sections);
    for (int run = 0; run < 2; ++run) {
        LDFParser ldf;
        ASSERT_TRUE(ldf.Parse(path)) << Problems();
        ASSERT_EQ(ldf.leftOut.size(), 1) << Problems();
        EXPECT_EQ(ldf.leftOut.first().entry, c.named);
        EXPECT_EQ(ldf.leftOut.first().kind, c.kind);
        // Each is a warning of the problem list too.
        EXPECT_TRUE(HasProblem(QStringLiteral("Left out: ") + c.named)) << Problems();
        ExpectConserved(ldf, path);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Branches, LdfLeftOutTest,
    ::testing::Values(
        LeftOutCase{"RepeatedFrameName",
                    {{"4frames", "Frames {\n  F1: 0x10, M1, 2 {\n    S8, 0;\n  }\n  F1: 0x12, A, 1 {\n    T4, 0;\n"
                                 "  }\n  F2: 0x11, A, 2 {\n    T4, 10;\n  }\n}\n"}},
                    QStringLiteral("F1 (an earlier frame has its name)"),
                    LdfItem::Frame},
        // A frame without a name, or named by a blank of another kind (trimmed to nothing, shown as ""), is named
        // with what stands before its ':'; so is a name that is no identifier (a vertical tab in it shown escaped).
        LeftOutCase{"FrameWithoutAName",
                    {{"4frames", "Frames {\n  F1: 0x10, M1, 2 {\n    S8, 0;\n  }\n  : 0x13, M1, 1 {\n    T4, 0;\n"
                                 "  }\n  F2: 0x11, A, 2 {\n    T4, 10;\n  }\n}\n"}},
                    QStringLiteral("\"\" (its name is no identifier: a letter or '_', then letters, digits and '_')"),
                    LdfItem::Frame},
        LeftOutCase{"FrameNamedANoBreakSpace",
                    {{"4frames", "Frames {\n  F1: 0x10, M1, 2 {\n    S8, 0;\n  }\n  \xc2\xa0: 0x14, A, 1 {\n    T4, 1;\n"
                                 "  }\n  F2: 0x11, A, 2 {\n    T4, 10;\n  }\n}\n"}},
                    QStringLiteral("\"\" (its name is no identifier: a letter or '_', then letters, digits and '_')"),
                    LdfItem::Frame},
        LeftOutCase{"FrameNamedAVerticalTab",
                    {{"4frames", "Frames {\n  F1: 0x10, M1, 2 {\n    S8, 0;\n  }\n  F\x0b" "9: 0x15, A, 1 {\n    T4, 2;\n"
                                 "  }\n  F2: 0x11, A, 2 {\n    T4, 10;\n  }\n}\n"}},
                    QStringLiteral("\"F\\u000B9\" (its name is no identifier: a letter or '_', then letters, digits and '_')"),
                    LdfItem::Frame},
        LeftOutCase{"NegativeFrameIdentifier",
                    {{"4frames", "Frames {\n  F1: 0x10, M1, 2 {\n    S8, 0;\n  }\n  F3: -1, A, 1 {\n    T4, 3;\n"
                                 "  }\n  F2: 0x11, A, 2 {\n    T4, 10;\n  }\n}\n"}},
                    QStringLiteral("F3 (its identifier -1 is negative)"),
                    LdfItem::Frame},
        LeftOutCase{"RepeatedFrameIdentifier",
                    {{"4frames", "Frames {\n  F1: 0x10, M1, 2 {\n    S8, 0;\n  }\n  F4: 16, A, 1 {\n    T4, 4;\n"
                                 "  }\n  F2: 0x11, A, 2 {\n    T4, 10;\n  }\n}\n"}},
                    QStringLiteral("F4 (an earlier frame has its identifier 16)"),
                    LdfItem::Frame},
        // A signal's place past its frame, or reaching past it, is left out; the signal stays in the table.
        LeftOutCase{"OffsetPastTheFrame",
                    {{"4frames", "Frames {\n  F1: 0x10, M1, 2 {\n    S8, 0;\n  }\n  F2: 0x11, A, 1 {\n    T4, 60;\n"
                                 "  }\n}\n"}},
                    QStringLiteral("F2.T4 (its offset 60 lies past the frame's 1 bytes)"),
                    LdfItem::SignalPlace},
        LeftOutCase{"SignalReachingPastTheFrame",
                    {{"4frames", "Frames {\n  F1: 0x10, M1, 2 {\n    S8, 9;\n  }\n  F2: 0x11, A, 2 {\n    T4, 10;\n"
                                 "  }\n}\n"}},
                    QStringLiteral("F1.S8 (its offset 9 and length 8 reach past the frame's 2 bytes)"),
                    LdfItem::SignalPlace},
        LeftOutCase{"SignalOfSixtyFiveBits",
                    {{"2signals", "Signals {\n  S8: 8, 0, M1, A, B;\n  W65: 65, {0, 0}, M1, A;\n  T4: 4, 0xF, A, M1;\n}\n"}},
                    QStringLiteral("W65 (its length 65 is not 1 to 64 bits)"),
                    LdfItem::Signal},
        LeftOutCase{"FrameOfNineBytes",
                    {{"4frames", "Frames {\n  F1: 0x10, M1, 2 {\n    S8, 0;\n  }\n  F2: 0x11, A, 9 {\n    T4, 10;\n"
                                 "  }\n}\n"},
                     {"9schedules", "Schedule_tables {\n  T1 {\n    F1 delay 10 ms;\n  }\n}\n"}},
                    QStringLiteral("F2 (its size 9 is not 1 to 8 bytes)"),
                    LdfItem::Frame},
        LeftOutCase{"FrameOfNoBytes",
                    {{"4frames", "Frames {\n  F1: 0x10, M1, 2 {\n    S8, 0;\n  }\n  F2: 0x11, A, 0 {\n  }\n}\n"}},
                    QStringLiteral("F2 (its size 0 is not 1 to 8 bytes)"),
                    LdfItem::Frame},
        LeftOutCase{"DelayWithLettersAfterItsDigits",
                    {{"9schedules", "Schedule_tables {\n  T1 {\n    F1 delay 10abc ms;\n    F2 delay 20 ms;\n  }\n}\n"}},
                    QStringLiteral("T1.F1 (its delay \"10abc\" is not a number of ms)"),
                    LdfItem::ScheduleEntry},
        // A command entry is named by its command word alone, without its braces.
        LeftOutCase{"CommandDelayWithLettersAfterItsDigits",
                    {{"9schedules", "Schedule_tables {\n  T1 {\n    AssignNAD {A} delay 5x ms;\n    F1 delay 10 ms;\n"
                                    "  }\n}\n"}},
                    QStringLiteral("T1.AssignNAD (its delay \"5x\" is not a number of ms)"),
                    LdfItem::ScheduleEntry},
        LeftOutCase{"RepeatedSignalName",
                    {{"2signals", "Signals {\n  S8: 8, 0, M1, A, B;\n  T4: 4, 0xF, A, M1;\n  S8: 4, 1, A, M1;\n}\n"}},
                    QStringLiteral("S8 (an earlier signal has its name)"),
                    LdfItem::Signal},
        LeftOutCase{"FrameWithoutItsSignalBlock",
                    {{"4frames", "Frames {\n  F1: 0x10, M1, 2 {\n    S8, 0;\n  }\n  F3: 0x12, A, 1;\n"
                                 "  F2: 0x11, A, 2 {\n    T4, 10;\n  }\n}\n"}},
                    QStringLiteral("F3: 0x12, A, 1 (no signal block in braces)"),
                    LdfItem::Frame},
        LeftOutCase{"ScheduleTableWithoutBraces",
                    {{"9schedules", "Schedule_tables {\n  T1 {\n    F1 delay 10 ms;\n  }\n  Loose F2 delay 5 ms;\n}\n"}},
                    QStringLiteral("Loose F2 delay 5 ms (stands in no schedule table's braces)"),
                    LdfItem::ScheduleEntry},
        LeftOutCase{"DiagnosticSignalOfASignalsName",
                    {{"3diagsignals", "Diagnostic_signals {\n  S8: 8, 0;\n}\n"}},
                    QStringLiteral("S8 (a signal of the Signals section has its name: the diagnostic frames alone take "
                                   "it)"),
                    LdfItem::Signal},
        // A quote left open ends at its line's end: the section still ends at its own closing brace, and its items
        // are read (the one without braces named).
        LeftOutCase{"QuoteLeftOpenInADiagnosticFrame",
                    {{"3diagsignals", "Diagnostic_signals {\n  MasterReqB0: 8, 0;\n}\n"},
                     {"7diagframes", "Diagnostic_frames {\n  Extra: 0x3D;\n  Loose: 0x3C \"open;\n  MasterReq: 0x3C {\n"
                                     "    MasterReqB0, 0;\n  }\n}\n"}},
                    QStringLiteral("Extra: 0x3D (no signal block in braces)"),
                    LdfItem::Frame},
        // An accented letter right before a keyword makes one heading with it (a word of any script's letters):
        // the heading is read as that section, and not named as one this reader does not read.
        LeftOutCase{"AccentedLetterBeforeAHeading",
                    {{"4frames", "\xc3\xae" "Frames {\n  F1: 0x10, M1, 2 {\n    S8, 0;\n  }\n  F3: 0x12, A, 1;\n"
                                 "  F2: 0x11, A, 2 {\n    T4, 10;\n  }\n}\n"}},
                    QStringLiteral("F3: 0x12, A, 1 (no signal block in braces)"),
                    LdfItem::Frame},
        // The same for the diagnostic frames: a heading that holds their keyword is read as their section.
        LeftOutCase{"LetterBeforeTheDiagnosticFramesHeading",
                    {{"3diagsignals", "Diagnostic_signals {\n  MasterReqB0: 8, 0;\n}\n"},
                     {"7diagframes", "\xc3\xb6" "Diagnostic_frames {\n  Extra: 0x3D;\n  MasterReq: 0x3C {\n"
                                     "    MasterReqB0, 0;\n  }\n}\n"}},
                    QStringLiteral("Extra: 0x3D (no signal block in braces)"),
                    LdfItem::Frame},
        LeftOutCase{"SectionTheReaderDoesNotRead",
                    {{"5sporadic", "Node_composition {\n  configuration C1 {\n    A { B }\n  }\n}\n"}},
                    QStringLiteral("Node_composition (a section this reader does not read, at line 21)"),
                    LdfItem::Section}),
    [](const ::testing::TestParamInfo<LeftOutCase> &info) { return std::string(info.param.name); });

// A schedule entry whose delay is no number of milliseconds is left out and not kept as well: its table holds the
// entries after it alone.
class LdfScheduleDelayTest : public ldf_test::LdfFile {};

TEST_F(LdfScheduleDelayTest, AnEntryLeftOutForItsDelayIsNotInItsTable)
{
    for (const char *delay : {"10abc", "x5", "1.5.2"}) {
        SCOPED_TRACE(delay);
        g_LdfErrorDescriptions.clear();
        const QString path = Write({{"9schedules", QStringLiteral("Schedule_tables {\n  T1 {\n    F1 delay %1 ms;\n"
                                                                  "    F2 delay 20 ms;\n  }\n}\n")
                                                       .arg(QLatin1String(delay))}});
        LDFParser ldf;
        ASSERT_TRUE(ldf.Parse(path)) << Problems();
        ASSERT_EQ(ldf.scheduleTables.size(), 1);
        const QVector<LdfScheduleEntry> &entries = ldf.scheduleTables.first().entries;
        ASSERT_EQ(entries.size(), 1) << Problems();
        EXPECT_EQ(entries.first().command, QStringLiteral("F2"));
        EXPECT_EQ(entries.first().delayMs, 20.0);
        ASSERT_EQ(ldf.leftOut.size(), 1) << Problems();
        EXPECT_EQ(ldf.leftOut.first().kind, LdfItem::ScheduleEntry);
    }
}

// A signal list holds no quoted text: a double quote left open in a statement is a character of it, and the ';'
// after it ends the statement, for the reader as for the counter.
TEST_F(LdfConservationTest, AQuoteInASignalListEndsNoStatementEarlyOrLate)
{
    const QString path = Write({{"2signals", "Signals {\n  S8: 8, 0, M1, A, B;\n  Odd: 16, \"12; Gap: 8, 0, M1, A;\n"
                                             "  T4: 4, 0xF, A, M1;\n}\n"}});
    LDFParser ldf;
    ASSERT_TRUE(ldf.Parse(path)) << Problems();
    EXPECT_EQ(ldf.signalTable.keys(),
              (QStringList{QStringLiteral("Gap"), QStringLiteral("Odd"), QStringLiteral("S8"), QStringLiteral("T4")}));
    ExpectConserved(ldf, path);
}

// A heading with a letter after its keyword, as a public file writes it, is read as that section: the signals
// get their encodings, and a warning names the heading as written. Nothing is left out.
TEST_F(LdfConservationTest, AHeadingThatHoldsItsKeywordIsReadAsThatSection)
{
    const QString path = Write({{"aencodings", "Signal_encoding_types {\n  Enc {\n    logical_value, 0, \"off\";\n"
                                               "    logical_value, 1, \"on\";\n  }\n}\n"},
                                {"brepresentations", "Signal_representations {\n  Enc: S8, T4;\n}\n"}});
    LDFParser ldf;
    ASSERT_TRUE(ldf.Parse(path)) << Problems();
    EXPECT_TRUE(ldf.leftOut.isEmpty()) << Problems();
    ASSERT_EQ(ldf.representations.size(), 1);
    EXPECT_EQ(ldf.representations.first().signalNames, (QStringList{QStringLiteral("S8"), QStringLiteral("T4")}));
    EXPECT_TRUE(
        HasProblem(QStringLiteral("Section heading \"Signal_representations\" read as the \"Signal_representation\" "
                                  "section")))
        << Problems();
    ExpectConserved(ldf, path);
}

// A delay with a fraction or in hexadecimal is a number of ms, taken as before.
TEST_F(LdfConservationTest, DelaysThatAreNumbersAreTaken)
{
    LDFParser ldf;
    ASSERT_TRUE(ldf.Parse(Write({{"9schedules", "Schedule_tables {\n  T1 {\n    F1 delay 10.0 ms;\n"
                                                "    F2 delay 0x14 ms;\n    F1 delay 15ms;\n  }\n}\n"}})))
        << Problems();
    EXPECT_TRUE(ldf.leftOut.isEmpty()) << Problems();
    ASSERT_EQ(ldf.scheduleTables.size(), 1);
    QVector<double> delays;
    for (const LdfScheduleEntry &e : ldf.scheduleTables.first().entries)
        delays << e.delayMs;
    EXPECT_EQ(delays, (QVector<double>{10.0, 20.0, 15.0}));
}

} // namespace

namespace {

// A frame section whose braces do not pair (the last of the file, so that every other section is read) cannot be
// told into items: it is left out whole and named once with its line, never passed over without a word.
TEST_F(LdfConservationTest, AFrameSectionWhoseBracesDoNotPairIsNamedWhole)
{
    struct Case {
        const char *key;
        const char *section;
        QString named;
    };
    const Case cases[] = {
        {"5sporadic", "Sporadic_frames {\n  SP1: F1, F2;\n", QStringLiteral("Sporadic_frames (its braces do not pair: none of its items is read, at line %1)")},
        {"6event", "Event_triggered_frames {\n  EV1: 0x3A, F1 {\n", QStringLiteral("Event_triggered_frames (its braces do not pair: none of its items is read, at line %1)")},
        {"7diagframes", "Diagnostic_frames {\n  MasterReq: 0x3C {\n    MasterReqB0, 0;\n  }\n",
         QStringLiteral("Diagnostic_frames (its braces do not pair: none of its items is read, at line %1)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        // Every later section emptied, so the unpaired one ends the file.
        // A LIN 1.3 file may do without node attributes.
        QMap<QString, QString> sections{{QStringLiteral("0header"),
                                         QStringLiteral("LIN_description_file;\nLIN_protocol_version = \"1.3\";\n"
                                                        "LIN_language_version = \"1.3\";\nLIN_speed = 19.2 kbps;\n")},
                                        // the schedule tables a file must hold, before the unpaired section
                                        {QStringLiteral("4frames"),
                                         QStringLiteral("Frames {\n  F1: 0x10, M1, 2 {\n    S8, 0;\n  }\n  F2: 0x11, A, "
                                                        "2 {\n    T4, 10;\n  }\n}\nSchedule_tables {\n  T1 {\n"
                                                        "    F1 delay 10 ms;\n  }\n}\n")},
                                        {QString::fromLatin1(c.key), QString::fromLatin1(c.section)},
                                        {QStringLiteral("8attributes"), QString()},
                                        {QStringLiteral("9schedules"), QString()}};
        if (QByteArray(c.key) < QByteArray("6event"))
            sections.insert(QStringLiteral("6event"), QString());
        if (QByteArray(c.key) < QByteArray("7diagframes"))
            sections.insert(QStringLiteral("7diagframes"), QString());
        const QString path = Write(sections);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        const QString heading = QString::fromLatin1(c.section).section(QLatin1Char(' '), 0, 0);
        const int line = int(text.left(text.indexOf(heading)).count(QLatin1Char('\n'))) + 1;
        for (int run = 0; run < 2; ++run) {
            LDFParser ldf;
            ASSERT_TRUE(ldf.Parse(path)) << Problems();
            QStringList named;
            for (const LdfLeftOut &l : ldf.leftOut)
                if (l.kind == LdfItem::Section)
                    named << l.entry;
            EXPECT_EQ(named, QStringList{c.named.arg(line)}) << Problems();
            EXPECT_TRUE(HasProblem(QStringLiteral("Left out: ") + c.named.arg(line))) << Problems();
            EXPECT_EQ(ldf.frames.size(), 2);
        }
    }
}

} // namespace
