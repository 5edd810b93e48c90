// The LIN description reader's rules on small files: values, warnings, initial data and expansions.
#include "lin/LdfParser.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The first parts of every small file these tests write. A file is put together as kHead, kNodes,
// signals, frames and then a tail, so a test varies only the middle.
const char *kHead = "LIN_description_file;\nLIN_protocol_version = \"2.1\";\nLIN_language_version = \"2.1\";\n"
                    "LIN_speed = 19.2 kbps;\n";
// The time base of 5 ms decides which schedule delays draw a warning, and the order of the names
// here decides the node numbers the tests expect: M1 is 1, A is 2, B is 3.
const char *kNodes = "Nodes {\n  Master: M1, 5 ms, 0.1 ms;\n  Slaves: A, B;\n}\n";
// Holds both good and bad entries for the sections after the frames. The NAD 0x80 is 128, one
// above the limit of 127, and the supplier 0x7FFF is one above 0x7FFE. The identifiers 0x10 and 10
// differ only in their base. T1 mixes a delay that fits the time base with one that does not, and
// S4 is tied to two encodings.
const char *kTail = "Node_attributes {\n  A {\n    LIN_protocol = \"2.1\";\n    configured_NAD = 0x80;\n"
                    "    product_id = 0x7FFF, 0x0001, 1;\n    configurable_frames { F1 = 0x10; F2 = 10; }\n  }\n}\n"
                    "Schedule_tables {\n  T1 {\n    F1 delay 10 ms;\n    F2 delay 12 ms;\n"
                    "    AssignNAD { 1, 2, 3, 4 } delay 20 ms;\n  }\n  _hidden { F1 delay 5 ms; }\n}\n"
                    "Signal_encoding_types {\n  Volt { physical_value, 0, 2, 0.5, 1, \"V\"; }\n"
                    "  Bad { physical_value, 10, 5, 1, 0, \"A\"; }\n  OnOff { logical_value, 0, \"off\"; "
                    "logical_value, 1, \"on\"; }\n}\n"
                    "Signal_representation {\n  Volt: S4;\n  OnOff: S4, Ghost;\n}\n";

// One parser and one temporary directory serve a whole test. A test may parse several times, so it
// relies on each parse dropping the results and problems of the one before.
class LdfRules : public ::testing::Test {
protected:
    // Writes the sections in file order around the two given texts and returns the parser's own
    // verdict. An empty text leaves that section out altogether.
    bool Parse(const QString &sigText, const QString &frameText)
    {
        const QString path = dir.filePath("t.ldf");
        QFile f(path);
        // Truncating matters when a test calls this in a loop: a shorter text would otherwise keep
        // the end of the longer one before it.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write((QString::fromLatin1(kHead) + QString::fromLatin1(kNodes) + sigText + frameText +
                 QString::fromLatin1(kTail))
                    .toLatin1());
        // The file must be closed before the parse, since buffered text may not have reached the
        // disk until then.
        f.close();
        return p.Parse(path);
    }
    // Looks for a whole list entry, not a part of one, so a test has to give the full wording. The
    // list is global and speaks of the latest parse.
    bool HasWarning(const QString &text) const { return g_LdfErrorDescriptions.contains(text); }
    QTemporaryDir dir;
    LDFParser p;
};

// Mixes valid signals with one fault each: S17 is one bit too long for a scalar, Odd has 20 bits,
// which is no whole number of bytes, and Half starts from a fraction. The two comment styles stand
// between entries to show that they are skipped.
const char *kSignals = "Signals {\n  S16: 16, 0, M1, A, B;\n  S17: 17, 0, M1;\n  Arr: 24, {1, 2, 3}, A;\n"
                       "  Odd: 20, {1, 2, 3}, A;\n  S4: 4, 0xF, M1; // comment\n  /* block */ Half: 8, 1.5, M1;\n"
                       "  S16: 12, 5, A;\n}\n"; // a repeated name: the first signal of that name stays

} // namespace

// None of the faults in these texts is fatal: the parse must succeed, keep what it can and list a
// warning for each fault checked below.
TEST_F(LdfRules, SignalsFramesAndTheirChecks)
{
    // F1 places S4 across the middle of byte 1, S16 on bytes 2 and 3, and Arr at bit 64, just past
    // the last bit of 8 bytes, which is 63. F2 gives no length, and F3 and F4 try the identifiers
    // on either side of the limit.
    ASSERT_TRUE(Parse(kSignals, "Frames {\n  F1: 0x10, M1, 8 {\n    S4, 10;\n    S16, 16;\n    Arr, 64;\n  }\n"
                                "  F2: 40, A {\n    Half, 0;\n  }\n  F3: 63, A, 8 { }\n  F4: 62, A, 8 { }\n}\n"))
        << g_LdfErrorDescriptions.join(" | ").toStdString();
    // Numbering starts at 1 with the master, and the slaves follow in file order. Signal records
    // hold these numbers instead of names.
    EXPECT_EQ(p.nodeIndex.value("M1"), 1u);
    EXPECT_EQ(p.nodeIndex.value("B"), 3u);
    EXPECT_DOUBLE_EQ(p.timeBaseMs, 5.0);
    EXPECT_DOUBLE_EQ(p.jitterMs, 0.1);
    const LdfSignalRecord *s16 = p.SignalByName("S16");
    ASSERT_NE(s16, nullptr);
    // The second S16 entry has 12 bits and the publisher A, so 16 bits and publisher 1 prove that
    // the first entry was kept.
    EXPECT_EQ(s16->length, 16);
    EXPECT_EQ(s16->publisher, 1u);
    EXPECT_EQ(s16->subscribers, (QVector<uint32_t>{2, 3}));
    EXPECT_EQ(s16->initialValues.value(0), 0);
    EXPECT_EQ(p.SignalByName("Arr")->initialValues, (QVector<uint16_t>{1, 2, 3}));
    // The initial value 0xF is read as hexadecimal, giving 15.
    EXPECT_EQ(p.SignalByName("S4")->initialValues.value(0), 31 - 16);
    // A value that is no integer is warned about and left out: not its integer part.
    EXPECT_EQ(p.SignalByName("Half")->initialValues, QVector<uint16_t>{0});
    EXPECT_TRUE(HasWarning("Scalar Signal Length out of Range (1 - 16) for signal - S17"));
    // The message is expected twice for this one signal, so a change that merges repeated problems
    // would show up here.
    EXPECT_EQ(g_LdfErrorDescriptions.count("Byte Array Signal Length needs to be a mutiple of 8 for signal - Odd"), 2);
    EXPECT_TRUE(HasWarning("init_value shall be an \"Integer\" value for signal - Half"));

    const LdfFrame *f1 = p.FrameByName("F1");
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(f1->id, 16);
    EXPECT_EQ(f1->length, 8);
    EXPECT_EQ(uint8_t(f1->initialData[1]), 0x3C); // 4 bits of 0xF at offset 10: bits 2 to 5 of byte 1
    // The sendable data starts out equal to the initial data, here 0xF shifted left by two bits.
    EXPECT_EQ(f1->data[1], 0x3C);
    EXPECT_TRUE(HasWarning("Signal Offset out of Range [ 1 - ( 8*Frame_size -  1 ) ] for Signal - Arr"));
    // Without a length in the file, the identifier decides: 40 lies in the range 32 to 47, which
    // stands for 4 bytes.
    EXPECT_EQ(p.FrameByName("F2")->length, 4);
    EXPECT_TRUE(HasWarning("Frame Id out of Range [ (0-59) or 62 ] for frame - F3"));
    EXPECT_FALSE(HasWarning("Frame Id out of Range [ (0-59) or 62 ] for frame - F4"));
    EXPECT_EQ(p.frames.first().name, "F1"); // ordered by name

    const LdfNodeRecord a = p.nodes.value("A");
    // Hexadecimal 0x10 gives 16 while plain 10 stays 10, so the base is taken from each number's
    // own prefix.
    EXPECT_EQ(a.configurableFrames.value("F1"), 16u);
    EXPECT_EQ(a.configurableFrames.value("F2"), 10u);
    EXPECT_TRUE(HasWarning("\"configured_NAD\" out of Range ( 1 - 127 ) in Node_attributes section for node - A"));
    EXPECT_TRUE(HasWarning("Supplier ID out of Range ( 0 - 0X7FFE ) in Node_attributes section for node - A"));

    ASSERT_EQ(p.scheduleTables.size(), 1); // "_hidden" is not kept
    const LdfScheduleTable &t = p.scheduleTables.first();
    // The command entry counts like a frame entry, and its braces must not end the table early:
    // F1, F2 and AssignNAD make three.
    ASSERT_EQ(t.entries.size(), 3);
    EXPECT_EQ(t.entries[2].command, "AssignNAD { 1, 2, 3, 4 }");
    EXPECT_DOUBLE_EQ(t.entries[1].delayMs, 12.0);
    // 12 ms is no multiple of the 5 ms time base, while the 10 ms of F1 is exactly two of them.
    // The entry is warned about but keeps its delay.
    EXPECT_TRUE(HasWarning("Delay needs to be exact multiple of Time_Base for Frame - F2"));
    EXPECT_FALSE(HasWarning("Delay needs to be exact multiple of Time_Base for Frame - F1"));

    const LdfEncodingType *volt = p.EncodingByName("Volt");
    ASSERT_NE(volt, nullptr);
    // Raw values 0 to 2 become raw * 0.5 + 1, so 1, 1.5 and 2. Whole results are printed without
    // decimals, others with four.
    ASSERT_EQ(volt->logicalValues.size(), 3);
    EXPECT_EQ(volt->logicalValues[0].text, "1 V");
    EXPECT_EQ(volt->logicalValues[1].text, "1.5000 V");
    EXPECT_EQ(volt->logicalValues[2].text, "2 V");
    EXPECT_EQ(volt->physicalRangeCount, 1);
    EXPECT_TRUE(HasWarning("Max Value of Physical Value is less than Min Value for the Encoding type - Bad"));
    // S4 is listed under both Volt and OnOff.
    EXPECT_TRUE(HasWarning("The Signal has appeared twice in the Signal Representation - S4"));
    EXPECT_TRUE(
        HasWarning("Signal present in \"Signal Representation\", but not listed in the signals section - Ghost"));
    // These are flags, not counters: many warnings were added above, yet the value is 1.
    EXPECT_EQ(g_bLdfWarnings, 1);
    EXPECT_EQ(g_bLdfErrors, 0);
}

// Each fault here must make the parse return false and leave exactly one error, as the last
// problem. Warnings from kSignals may stand before it, which is why only the last text is
// compared.
TEST_F(LdfRules, HardErrorsAbortWithTheirMessage)
{
    // The two brace cases differ in balance: the first lacks a closing brace, the second is
    // balanced but nests a block, and both must give the same message. Frames placed before the
    // signals count as missing, so a reader that searches the whole file for the heading would
    // fail that case.
    struct Case {
        const char *what;
        QString sigText, frameText;
        const char *message;
    } cases[] = {
        {"unknown publisher", kSignals, "Frames {\n  F1: 1, Nobody, 2 { S4, 0; }\n}\n",
         "Parsing aborted since Frame definition not in a valid Format for Frame -  F1"},
        {"brace inside a frame", kSignals, "Frames {\n  F1: 1, A, 2 { S4, 0; { }\n}\n",
         "Parsing aborted since brace mismatch in the \"Frames\" section for Frame - F1"},
        {"block inside a frame", kSignals, "Frames {\n  F1: 1, A, 2 { S4, 0; { } }\n}\n",
         "Parsing aborted since brace mismatch in the \"Frames\" section for Frame - F1"},
        {"no signals", "", "Frames {\n  F1: 1, A, 2 { }\n}\n", "Parsing aborted due to missing \"Signals\" tag"},
        {"no frames", kSignals, "", "Parsing aborted due to missing \"Frames\" tag"},
        {"frames only before the signals", QString::fromLatin1("Frames {\n  F1: 1, A, 2 { S4, 0; }\n}\n") + kSignals, "",
         "Parsing aborted due to missing \"Frames\" tag"},
        {"empty frames", kSignals, "Frames {\n}\n", "Parsing not completed since No Frames Listed in the LDF File"},
    };
    for (const Case &c : cases) {
        EXPECT_FALSE(Parse(c.sigText, c.frameText)) << c.what;
        ASSERT_FALSE(g_LdfErrorDescriptions.isEmpty()) << c.what;
        EXPECT_EQ(g_LdfErrorDescriptions.last(), QString::fromLatin1(c.message)) << c.what;
        // The parser is shared by all cases, so a count of one also shows that the problem lists
        // start empty at each parse.
        EXPECT_EQ(g_LdfErrorTypes.count("Error"), 1) << c.what;
    }
}

TEST(LdfHelpers, BitFieldsProtectedIdsAndFlags)
{
    uint8_t b[2] = {};
    // Eight bits from offset 4 span two bytes, lowest bits first: the low digit B lands in the
    // upper half of byte 0 and the high digit A in the lower half of byte 1.
    SetBitField(b, 4, 8, 0xAB);
    EXPECT_EQ(b[0], 0xB0);
    EXPECT_EQ(b[1], 0x0A);
    // Bit 6 is the parity of identifier bits 0, 1, 2 and 4; bit 7 is the inverted parity of bits
    // 1, 3, 4 and 5. For 0 the first is 0 and the second 1, giving 0x80.
    EXPECT_EQ(ComputeLinProtectedId(0x00), 0x80);
    EXPECT_EQ(ComputeLinProtectedId(0x01), 0xC1);
    // With bits 2 to 5 set, both parity bits come out 0 and the identifier stays as it is. Setting
    // bit 0 as well, in the next check, turns on bit 6 alone.
    EXPECT_EQ(ComputeLinProtectedId(0x3C), 0x3C);
    EXPECT_EQ(ComputeLinProtectedId(0x3D), 0x7D);
    LDFParser p;
    p.frames.append(LdfFrame());
    p.frames[0].uploaded = 1;
    p.diagnosticFrames.append(LdfDiagnosticFrame());
    p.diagnosticFrames[0].sent = 1;
    // One call has to reset both lists, the ordinary frames and the diagnostic ones.
    p.ClearFrameFlags();
    EXPECT_EQ(p.frames[0].uploaded, 0);
    EXPECT_EQ(p.diagnosticFrames[0].sent, 0);
}

namespace {

// A small valid file around the given Signal_encoding_types body.
class LdfEncodings : public LdfRules {
protected:
    // The representation that follows the encodings names E0, so a body that defines E0 also shows
    // whether reading went on correctly after it.
    bool ParseEncodings(const QString &types)
    {
        const QString path = dir.filePath("e.ldf");
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write((QString::fromLatin1(kHead) + QString::fromLatin1(kNodes) +
                 QStringLiteral("Signals {\n  S8: 8, 0, M1, A;\n}\nFrames {\n  F1: 1, M1, 2 { S8, 0; }\n}\n"
                                "Node_attributes {\n}\nSchedule_tables {\n  T { F1 delay 10 ms; }\n}\n"
                                "Signal_encoding_types {\n") +
                 types + QStringLiteral("}\nSignal_representation {\n  E0: S8;\n}\n"))
                    .toLatin1());
        f.close();
        return p.Parse(path);
    }
};

} // namespace

TEST_F(LdfEncodings, FullRangesAreHeldAsRangesAndShowEveryValue)
{
    // Six hundred encodings of the whole 16-bit range (a 41 KB file) once made 39 million texts at every parse.
    QString types;
    // Every encoding covers 65536 raw values, so 600 of them stand for 39,321,600 values in all.
    for (int e = 0; e < 600; ++e)
        types += QStringLiteral("  E%1 { physical_value, 0, 65535, 1, 0, \"u\"; }\n").arg(e);
    ASSERT_TRUE(ParseEncodings(types)) << g_LdfErrorDescriptions.join(" | ").toStdString();
    ASSERT_EQ(p.encodingTypes.size(), 600);
    for (const LdfEncodingType &e : p.encodingTypes) {
        ASSERT_EQ(e.logicalValues.size(), 65536) << e.name.toStdString();
        // This is what keeps memory small: nothing is listed singly and one range stands for all
        // the values, whose texts are made on request.
        EXPECT_TRUE(e.logicalValues.Listed().isEmpty());
        EXPECT_EQ(e.logicalValues.Ranges().size(), 1);
        EXPECT_EQ(e.physicalRangeCount, 1);
    }
    const LdfLogicalValues &v = p.encodingTypes.last().logicalValues;
    EXPECT_EQ(v[0].value, 0);
    EXPECT_EQ(v[0].text, "0 u");
    EXPECT_EQ(v[65535].value, 65535);
    EXPECT_EQ(v[65535].text, "65535 u");
    EXPECT_EQ(v[65536].text, ""); // past the end: an empty value
    QString text;
    // A raw value in the middle of the range must be found as well, not only the two ends.
    ASSERT_TRUE(v.TextOfRaw(40000, &text));
    EXPECT_EQ(text, "40000 u");
}

// The index runs through the listed values first, in file order, and then through each range in
// file order. A range is either kept, cut at 65535 or refused as a whole.
TEST_F(LdfEncodings, ValuesInFileOrderListedFirstThenRangeByRange)
{
    // The factor 140737488355328 is 2^47. Raw 65535 gives a result just below 2^63, but raw 65536
    // would reach it, beyond signed 64 bits. The range therefore has to be cut at 65535 before its
    // results are checked. With the factor 1e300, raw 0 alone would still give 0, yet the whole
    // range is dropped, while a listed value beside a refused range stays.
    struct Case {
        const char *what;
        const char *body;
        // The complete expected content in index order; an empty list means that the encoding
        // exists but holds no values.
        std::vector<std::pair<uint16_t, const char *>> values;
        const char *warning; // nullptr: none of the physical value warnings
    } cases[] = {
        {"listed values before the ranges, whatever the line order",
         "logical_value, 7, \"seven\"; physical_value, 0, 1, 0.5, 1, \"V\"; logical_value, 0, \"zero\"; "
         "physical_value, 10, 11, 2, 0, \"A\";",
         {{7, "seven"}, {0, "zero"}, {0, "1 V"}, {1, "1.5000 V"}, {10, "20 A"}, {11, "22 A"}},
         nullptr},
        {"a range past 65535 ends there",
         "physical_value, 65534, 70000, 1, -1, \"x\";",
         {{65534, "65533 x"}, {65535, "65534 x"}},
         "Max Value of Physical Value out of Range ( 0 - 65535 ) for the Encoding type - E0"},
        {"a range past 65535 whose values fit up to 65535 is kept",
         "physical_value, 65534, 70000, 140737488355328, 0, \"y\";",
         {{65534, "9223090561878065152 y"}, {65535, "9223231299366420480 y"}},
         "Max Value of Physical Value out of Range ( 0 - 65535 ) for the Encoding type - E0"},
        {"the last raw value alone", "physical_value, 65535, 65535, 1, 0, \"u\";", {{65535, "65535 u"}}, nullptr},
        {"physical values beyond 32 bits are printed whole",
         "physical_value, 0, 3, 1000000000, 0, \"lux\";",
         {{0, "0 lux"}, {1, "1000000000 lux"}, {2, "2000000000 lux"}, {3, "3000000000 lux"}},
         nullptr},
        {"negative physical values",
         "physical_value, 0, 1, -3000000000, 0, \"n\";",
         {{0, "0 n"}, {1, "-3000000000 n"}},
         nullptr},
        {"a value no number text can hold refuses its range",
         "physical_value, 0, 3, 1e300, 0, \"big\";",
         {},
         "Physical Value out of Range for the Encoding type - E0"},
        {"a single raw value no number text can hold refuses its range",
         "physical_value, 7, 7, 1e300, 0, \"one\";",
         {},
         "Physical Value out of Range for the Encoding type - E0"},
        {"an infinite offset refuses its range",
         "physical_value, 0, 3, 1, 1e999, \"inf\"; logical_value, 1, \"one\";",
         {{1, "one"}},
         "Physical Value out of Range for the Encoding type - E0"},
        {"a brace in a unit's text opens nothing: the representation after it is read",
         "physical_value, 0, 1, 1, 0, \"{deg\";",
         {{0, "0 {deg"}, {1, "1 {deg"}},
         nullptr},
        {"an empty range needs no check",
         "physical_value, 5, 4, 1e300, 0, \"e\";",
         {},
         "Max Value of Physical Value is less than Min Value for the Encoding type - E0"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(ParseEncodings(QStringLiteral("  E0 { %1 }\n").arg(QLatin1String(c.body)))) << c.what;
        const LdfEncodingType *e = p.EncodingByName("E0");
        ASSERT_NE(e, nullptr) << c.what;
        // Stops the test on a wrong count, since the loop below would otherwise compare values
        // that are not there.
        ASSERT_EQ(e->logicalValues.size(), qsizetype(c.values.size())) << c.what;
        for (size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_EQ(e->logicalValues[qsizetype(i)].value, c.values[i].first) << c.what << " #" << i;
            EXPECT_EQ(e->logicalValues[qsizetype(i)].text, QLatin1String(c.values[i].second)) << c.what << " #" << i;
        }
        // The representation after the encodings ties the signal to its encoding.
        const LdfRepresentation *r = p.RepresentationOfSignal(QStringLiteral("S8"));
        ASSERT_NE(r, nullptr) << c.what;
        EXPECT_EQ(r->encodingName, QStringLiteral("E0")) << c.what;
        // Without an expected warning, no problem text may mention a physical value at all, which
        // also catches a warning with other wording.
        if (c.warning != nullptr)
            EXPECT_TRUE(HasWarning(QLatin1String(c.warning))) << c.what;
        else
            EXPECT_FALSE(g_LdfErrorDescriptions.join(' ').contains("Physical Value")) << c.what;
    }
}

TEST_F(LdfEncodings, TextOfRawTakesTheFirstValueWithIt)
{
    // The two ranges overlap from 5 to 9, and the listed 3 lies inside the first range although it
    // comes later in the file.
    ASSERT_TRUE(ParseEncodings("  E0 { physical_value, 0, 9, 1, 100, \"p\"; logical_value, 3, \"three\"; "
                               "physical_value, 5, 20, 1, 0, \"q\"; }\n"));
    const LdfLogicalValues &v = p.EncodingByName("E0")->logicalValues;
    // Raw 3 gives the listed text, not "103 p". Raw 9 is in both ranges and takes the first, 9 +
    // 100 = 109; raw 10 is only in the second. Raw 21 is just past the end.
    struct Case {
        uint16_t raw;
        const char *text; // nullptr: no value has it
    } cases[] = {{3, "three"}, {0, "100 p"}, {9, "109 p"}, {10, "10 q"}, {20, "20 q"}, {21, nullptr}};
    for (const Case &c : cases) {
        // The marker shows that a failed lookup leaves the caller's text untouched.
        QString text = QStringLiteral("unchanged");
        EXPECT_EQ(v.TextOfRaw(c.raw, &text), c.text != nullptr) << c.raw;
        EXPECT_EQ(text, c.text ? QLatin1String(c.text) : QLatin1String("unchanged")) << c.raw;
    }
}
