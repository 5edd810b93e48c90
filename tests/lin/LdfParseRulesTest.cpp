// The LIN description reader's rules on small files: values, warnings, initial data and expansions.
#include "lin/LdfParser.h"

#include <QTemporaryDir>
#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

namespace {

const char *kHead = "LIN_description_file;\nLIN_protocol_version = \"2.1\";\nLIN_language_version = \"2.1\";\n"
                    "LIN_speed = 19.2 kbps;\n";
const char *kNodes = "Nodes {\n  Master: M1, 5 ms, 0.1 ms;\n  Slaves: A, B;\n}\n";
const char *kTail = "Node_attributes {\n  A {\n    LIN_protocol = \"2.1\";\n    configured_NAD = 0x80;\n"
                    "    product_id = 0x7FFF, 0x0001, 1;\n    configurable_frames { F1 = 0x10; F2 = 10; }\n  }\n}\n"
                    "Schedule_tables {\n  T1 {\n    F1 delay 10 ms;\n    F2 delay 12 ms;\n"
                    "    AssignNAD { 1, 2, 3, 4 } delay 20 ms;\n  }\n  _hidden { F1 delay 5 ms; }\n}\n"
                    "Signal_encoding_types {\n  Volt { physical_value, 0, 2, 0.5, 1, \"V\"; }\n"
                    "  Bad { physical_value, 10, 5, 1, 0, \"A\"; }\n  OnOff { logical_value, 0, \"off\"; logical_value, 1, \"on\"; }\n}\n"
                    "Signal_representation {\n  Volt: S4;\n  OnOff: S4, Ghost;\n}\n";

class LdfRules : public ::testing::Test {
protected:
    bool Parse(const QString &sigText, const QString &frameText)
    {
        const QString path = dir.filePath("t.ldf");
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write((QString::fromLatin1(kHead) + QString::fromLatin1(kNodes) + sigText + frameText +
                 QString::fromLatin1(kTail)).toLatin1());
        f.close();
        return p.Parse(path);
    }
    bool HasWarning(const QString &text) const { return g_LdfErrorDescriptions.contains(text); }
    QTemporaryDir dir;
    LDFParser p;
};

const char *kSignals = "Signals {\n  S16: 16, 0, M1, A, B;\n  S17: 17, 0, M1;\n  Arr: 24, {1, 2, 3}, A;\n"
                       "  Odd: 20, {1, 2, 3}, A;\n  S4: 4, 0xF, M1; // comment\n  /* block */ Half: 8, 1.5, M1;\n}\n";

} // namespace

TEST_F(LdfRules, SignalsFramesAndTheirChecks)
{
    ASSERT_TRUE(Parse(kSignals, "Frames {\n  F1: 0x10, M1, 8 {\n    S4, 10;\n    S16, 16;\n    Arr, 64;\n  }\n"
                                "  F2: 40, A {\n    Half, 0;\n  }\n  F3: 63, A, 8 { }\n  F4: 62, A, 8 { }\n}\n"))
        << g_LdfErrorDescriptions.join(" | ").toStdString();
    EXPECT_EQ(p.nodeIndex.value("M1"), 1u);
    EXPECT_EQ(p.nodeIndex.value("B"), 3u);
    EXPECT_DOUBLE_EQ(p.timeBaseMs, 5.0);
    EXPECT_DOUBLE_EQ(p.jitterMs, 0.1);
    const LdfSignalRecord *s16 = p.SignalByName("S16");
    ASSERT_NE(s16, nullptr);
    EXPECT_EQ(s16->length, 16);
    EXPECT_EQ(s16->publisher, 1u);
    EXPECT_EQ(s16->subscribers, (QVector<uint32_t>{2, 3}));
    EXPECT_EQ(p.SignalByName("Arr")->initialValues, (QVector<uint16_t>{1, 2, 3}));
    EXPECT_EQ(p.SignalByName("S4")->initialValues.value(0), 31 - 16);
    EXPECT_EQ(p.SignalByName("Half")->initialValues.value(0), 1);
    EXPECT_TRUE(HasWarning("Scalar Signal Length out of Range (1 - 16) for signal - S17"));
    EXPECT_EQ(g_LdfErrorDescriptions.count("Byte Array Signal Length needs to be a mutiple of 8 for signal - Odd"), 2);
    EXPECT_TRUE(HasWarning("init_value shall be an \"Integer\" value for signal - Half"));

    const LdfFrame *f1 = p.FrameByName("F1");
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(f1->id, 16);
    EXPECT_EQ(f1->length, 8);
    EXPECT_EQ(uint8_t(f1->initialData[1]), 0x3C); // 4 bits of 0xF at offset 10: bits 2 to 5 of byte 1
    EXPECT_EQ(f1->data[1], 0x3C);
    EXPECT_TRUE(HasWarning("Signal Offset out of Range [ 1 - ( 8*Frame_size -  1 ) ] for Signal - Arr"));
    EXPECT_EQ(p.FrameByName("F2")->length, 4);
    EXPECT_TRUE(HasWarning("Frame Id out of Range [ (0-59) or 62 ] for frame - F3"));
    EXPECT_FALSE(HasWarning("Frame Id out of Range [ (0-59) or 62 ] for frame - F4"));
    EXPECT_EQ(p.frames.first().name, "F1"); // ordered by name

    const LdfNodeRecord a = p.nodes.value("A");
    EXPECT_EQ(a.configurableFrames.value("F1"), 16u);
    EXPECT_EQ(a.configurableFrames.value("F2"), 10u);
    EXPECT_TRUE(HasWarning("\"configured_NAD\" out of Range ( 1 - 127 ) in Node_attributes section for node - A"));
    EXPECT_TRUE(HasWarning("Supplier ID out of Range ( 0 - 0X7FFE ) in Node_attributes section for node - A"));

    ASSERT_EQ(p.scheduleTables.size(), 1); // "_hidden" is not kept
    const LdfScheduleTable &t = p.scheduleTables.first();
    ASSERT_EQ(t.entries.size(), 3);
    EXPECT_EQ(t.entries[2].command, "AssignNAD { 1, 2, 3, 4 }");
    EXPECT_DOUBLE_EQ(t.entries[1].delayMs, 12.0);
    EXPECT_TRUE(HasWarning("Delay needs to be exact multiple of Time_Base for Frame - F2"));
    EXPECT_FALSE(HasWarning("Delay needs to be exact multiple of Time_Base for Frame - F1"));

    const LdfEncodingType *volt = p.EncodingByName("Volt");
    ASSERT_NE(volt, nullptr);
    ASSERT_EQ(volt->logicalValues.size(), 3);
    EXPECT_EQ(volt->logicalValues[0].text, "1 V");
    EXPECT_EQ(volt->logicalValues[1].text, "1.5000 V");
    EXPECT_EQ(volt->logicalValues[2].text, "2 V");
    EXPECT_EQ(volt->physicalRangeCount, 1);
    EXPECT_TRUE(HasWarning("Max Value of Physical Value is less than Min Value for the Encoding type - Bad"));
    EXPECT_TRUE(HasWarning("The Signal has appeared twice in the Signal Representation - S4"));
    EXPECT_TRUE(HasWarning(
        "Signal present in \"Signal Representation\", but not listed in the signals section - Ghost"));
    EXPECT_EQ(g_bLdfWarnings, 1);
    EXPECT_EQ(g_bLdfErrors, 0);
}

TEST_F(LdfRules, HardErrorsAbortWithTheirMessage)
{
    struct Case {
        const char *what;
        QString sigText, frameText;
        const char *message;
    } cases[] = {
        {"unknown publisher", kSignals, "Frames {\n  F1: 1, Nobody, 2 { S4, 0; }\n}\n",
         "Parsing aborted since Frame definition not in a valid Format for Frame -  F1"},
        {"brace inside a frame", kSignals, "Frames {\n  F1: 1, A, 2 { S4, 0; { }\n}\n",
         "Parsing aborted since brace mismatch in the \"Frames\" section for Frame - F1"},
        {"no signals", "", "Frames {\n  F1: 1, A, 2 { }\n}\n", "Parsing aborted due to missing \"Signals\" tag"},
        {"no frames", kSignals, "", "Parsing aborted due to missing \"Frames\" tag"},
        {"empty frames", kSignals, "Frames {\n}\n", "Parsing not completed since No Frames Listed in the LDF File"},
    };
    for (const Case &c : cases) {
        EXPECT_FALSE(Parse(c.sigText, c.frameText)) << c.what;
        ASSERT_FALSE(g_LdfErrorDescriptions.isEmpty()) << c.what;
        EXPECT_EQ(g_LdfErrorDescriptions.last(), QString::fromLatin1(c.message)) << c.what;
        EXPECT_EQ(g_LdfErrorTypes.count("Error"), 1) << c.what;
    }
}

TEST(LdfHelpers, BitFieldsProtectedIdsAndFlags)
{
    uint8_t b[2] = {};
    SetBitField(b, 4, 8, 0xAB);
    EXPECT_EQ(b[0], 0xB0);
    EXPECT_EQ(b[1], 0x0A);
    EXPECT_EQ(ComputeLinProtectedId(0x00), 0x80);
    EXPECT_EQ(ComputeLinProtectedId(0x01), 0xC1);
    EXPECT_EQ(ComputeLinProtectedId(0x3C), 0x3C);
    EXPECT_EQ(ComputeLinProtectedId(0x3D), 0x7D);
    LDFParser p;
    p.frames.append(LdfFrame());
    p.frames[0].uploaded = 1;
    p.diagnosticFrames.append(LdfDiagnosticFrame());
    p.diagnosticFrames[0].sent = 1;
    p.ClearFrameFlags();
    EXPECT_EQ(p.frames[0].uploaded, 0);
    EXPECT_EQ(p.diagnosticFrames[0].sent, 0);
}
