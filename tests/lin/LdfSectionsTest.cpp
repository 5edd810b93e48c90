// The section readers on small files: nodes and their attributes, signals, frames and the frame sections,
// schedule tables, encodings and representations, each rule with the warning it adds and the record it leaves.
#include "LdfFixture.h"

using ldf_test::LdfFile;

namespace {

// The tests call Parse with pairs of a section key and its text, which stand in for the fixture's
// default sections. The leading digit or letter of a key sorts the section into its place in the
// file, so the messages that quote a line number depend on these keys.
class LdfSections : public LdfFile {};

// Attributes for node A alone, so B stays unconfigured in each test that uses them. %1 and %2 are
// the places for the NAD and for the three product numbers.
const char *kAttrs = "Node_attributes {\n  A {\n    LIN_protocol = \"2.1\";\n    configured_NAD = %1;\n"
                     "    product_id = %2;\n  }\n}\n";

// Both values go in through one arg call, which fills the two places in a single pass, so nothing
// inside the first value can be taken for a place marker.
QString Attributes(const char *nad, const char *product)
{
    return QString::fromLatin1(kAttrs).arg(QLatin1String(nad), QLatin1String(product));
}

} // namespace

// The master gets index 1 and the slaves count on from 2 in the order written. Signals and frames
// are replaced as well, so that they name Node1 as the master does here.
TEST_F(LdfSections, NodesWithTheirIndexesTimeBaseAndJitter)
{
    ASSERT_TRUE(Parse({{"1nodes", "Nodes {\n  Master: Node1, 5 ms, 0.1 ms;\n  Slaves: A, B;\n}\n"},
                       {"2signals", "Signals {\n  S8: 8, 0, Node1, A;\n  T4: 4, 0, A, Node1;\n}\n"},
                       {"4frames", "Frames {\n  F1: 1, Node1, 2 { S8, 0; }\n}\n"}}))
        << Problems();
    EXPECT_EQ(p.masterNode, "Node1");
    EXPECT_DOUBLE_EQ(p.timeBaseMs, 5.0);
    EXPECT_DOUBLE_EQ(p.jitterMs, 0.1);
    EXPECT_EQ(p.nodeIndex, (QMap<QString, uint32_t>{{"Node1", 1}, {"A", 2}, {"B", 3}}));
    ASSERT_EQ(p.nodes.size(), 3);
    EXPECT_EQ(p.nodes.value("B").index, 3);
    EXPECT_EQ(p.nodes.value("B").name, "B");
    EXPECT_EQ(p.nodes.value("B").configuredNad, 0u); // no attributes
    // A's NAD comes from the fixture's default attributes section, which this test does not
    // replace.
    EXPECT_EQ(p.nodes.value("A").configuredNad, 2u);
}

// A repeated name uses up no number. In "A, M1, A, B" after master M1, A takes 2, M1 keeps 1, the
// second A is passed over and B gets 3, not 5.
TEST_F(LdfSections, ANodeNamedTwiceKeepsItsFirstIndex)
{
    ASSERT_TRUE(Parse({{"1nodes", "Nodes {\n  Master: M1, 5 ms, 0.1 ms;\n  Slaves: A, M1, A, B;\n}\n"}})) << Problems();
    EXPECT_EQ(p.nodeIndex, (QMap<QString, uint32_t>{{"M1", 1}, {"A", 2}, {"B", 3}}));
    EXPECT_EQ(p.nodes.value("A").index, 2);
}

// Identifiers 0 to 31 give 2 bytes, 32 to 47 give 4 and those from 48 give 8; both edges of each
// group are tried. The schedule section is emptied so that no entry can name a frame this file
// does not define.
TEST_F(LdfSections, AFrameWithoutSizeTakesItFromItsIdentifier)
{
    ASSERT_TRUE(Parse({{"4frames", "Frames {\n  F0: 0, M1 { }\n  F31: 31, M1 { }\n  F32: 32, M1 { }\n"
                                   "  F47: 47, M1 { }\n  F48: 48, M1 { }\n  F59: 59, M1 { }\n}\n"},
                       {"9schedules", "Schedule_tables {\n}\n"}}))
        << Problems();
    const std::pair<const char *, int> sizes[] = {{"F0", 2},  {"F31", 2}, {"F32", 4},
                                                  {"F47", 4}, {"F48", 8}, {"F59", 8}};
    for (const auto &[name, size] : sizes) {
        // FrameByName returns null for an unknown name, so the assertion has to come before the
        // lines that read through the pointer.
        ASSERT_NE(p.FrameByName(name), nullptr) << name;
        EXPECT_EQ(p.FrameByName(name)->length, size) << name;
        // The initial data is as long as the frame even when the frame carries no signal.
        EXPECT_EQ(p.FrameByName(name)->initialData.size(), size) << name;
    }
}

TEST_F(LdfSections, ANodesBlockNeedsNoOpeningBrace)
{
    ASSERT_TRUE(Parse({{"1nodes", "Nodes\n  Master: M1, 10 ms, 0 ms;\n  Slaves: A, B;\n}\n"}})) << Problems();
    EXPECT_EQ(p.nodeIndex.value("B"), 3u);
    EXPECT_DOUBLE_EQ(p.timeBaseMs, 10.0);
    // The missing brace is the file's first problem, said first with its line.
    EXPECT_EQ(g_LdfErrorDescriptions, QStringList{"Opening brace \"{\" missing after the \"Nodes\" heading at line 5"});
    EXPECT_EQ(g_LdfErrorTypes, QStringList{"Warning"});
    // The missing brace raises the warnings flag but the parse goes on, in contrast to the Nodes
    // faults that abort.
    EXPECT_EQ(g_bLdfWarnings, 1);
    // Nor blanks: the first character after the brace counts.
    ASSERT_TRUE(Parse({{"1nodes", "Nodes{Master:M1,5 ms,0 ms;Slaves:A,B;}\n"}})) << Problems();
    EXPECT_EQ(p.masterNode, "M1");
    EXPECT_EQ(p.nodeIndex.value("B"), 3u);
}

TEST_F(LdfSections, NodesSectionsThatAbort)
{
    // "Not in a valid format" is the answer when a Nodes block is found but lacks a usable Master
    // or Slaves line, "missing" when no such block is recognised. A heading without either brace
    // runs on into Signals and counts as missing.
    const QString invalid = QStringLiteral("Parsing aborted since \"Nodes\" section is not in a valid format");
    const QString missing = QStringLiteral("Parsing aborted due to missing \"Nodes\" section");
    const struct {
        const char *what;
        const char *nodes;
        QString message;
    } cases[] = {
        {"a Master line and no Slaves line", "Nodes {\n  Master: M1, 5 ms, 0.1 ms;\n}\n", invalid},
        {"a Slaves line and no Master line", "Nodes {\n  Slaves: M1, A, B;\n}\n", invalid},
        {"no Nodes section", "", missing},
        {"Signals inside a Nodes block without braces", "Nodes\n  Master: M1, 5 ms, 0.1 ms;\n", missing},
        {"a block inside", "Nodes {\n  Master: M1, 5 ms, 0.1 ms;\n  Slaves { A; }\n}\n", invalid},
    };
    for (const auto &c : cases) {
        EXPECT_FALSE(Parse({{"1nodes", c.nodes}})) << c.what;
        // Exactly one message is expected in each round, so this also holds Parse to clearing the
        // previous round's messages and flags before it starts.
        EXPECT_EQ(g_LdfErrorDescriptions, QStringList{c.message}) << c.what;
        EXPECT_EQ(g_bLdfErrors, 1) << c.what;
    }
}

TEST_F(LdfSections, NodeAttributesValuesAndTheirWarnings)
{
    // The expected texts are compared character for character, quotes and spacing included, so a
    // change to the reader's wording has to be made here too.
    const QString nadInteger = QStringLiteral("\"configured_NAD\" shall be an \"Integer\" value in the "
                                              "Node_attributes section for node - A");
    const QString nadRange =
        QStringLiteral("\"configured_NAD\" out of Range ( 1 - 127 ) in Node_attributes section for node - A");
    const QString supplierInteger =
        QStringLiteral("Supplier ID shall be an \"Integer in the Node_attributes section for node - A");
    const QString functionInteger =
        QStringLiteral("Function Id shall be \"Integer\" value in the Node_attributes section for node - A");
    const QString variantInteger =
        QStringLiteral("Variant shall be an \"Integer\" value in the Node_attributes section for node - A");
    const QString supplierRange =
        QStringLiteral("Supplier ID out of Range ( 0 - 0X7FFE ) in Node_attributes section for node - A");
    const QString functionRange =
        QStringLiteral("Function Id out of Range ( 0 - 0XFFFE ) in Node_attributes section for node - A");
    const QString variantRange =
        QStringLiteral("Variant value out of Range ( 0 - 255 ) in Node_attributes section for node - A");
    // The flag column shows that the two kinds of warning differ: a value out of range sets
    // g_bLdfWarnings, a value that is no integer only adds its message. The last four columns are
    // what the record holds afterwards. A fraction is dropped (2.5 becomes 2), while an
    // out-of-range value is kept as written.
    const struct {
        const char *nad, *product;
        QStringList problems;
        int flag;
        uint32_t nadValue, supplier, function, variant;
    } cases[] = {
        {"0x02", "0x1E, 0x1, 0", {}, 0, 2, 0x1E, 1, 0},
        {"0x80", "0x1E, 0x1, 0", {nadRange}, 1, 0x80, 0x1E, 1, 0},
        {"2.5", "0x1E, 0x1, 0", {nadInteger}, 0, 2, 0x1E, 1, 0},
        {"0", "0x1E, 0x1, 0", {nadRange}, 1, 0, 0x1E, 1, 0},
        {"127", "0x7FFF, 0x0001, 1", {supplierRange}, 1, 127, 0x7FFF, 1, 1},
        {"1", "1.5, 2.5, 3.5", {supplierInteger, functionInteger, variantInteger}, 0, 1, 1, 2, 3},
        {"1", "0x7FFE, 0xFFFF, 256", {functionRange, variantRange}, 1, 1, 0x7FFE, 0xFFFF, 256},
        // A hexadecimal value with a fraction is no integer either: warned, as a decimal one is.
        {"1", "0x1.5, 0x2, 0x3", {supplierInteger}, 0, 1, 1, 2, 3},
        {"1", "1, 2.5, 3", {functionInteger}, 0, 1, 1, 2, 3},
        {"1", "1, 2, 3.5", {variantInteger}, 0, 1, 1, 2, 3},
        {"1", "0x7FFE, 0xFFFE, 255", {}, 0, 1, 0x7FFE, 0xFFFE, 255}, // the ends of the ranges
    };
    // The order of the expected messages is supplier, function, variant, whatever mix of them
    // fails. Variant 256 must come back as 256, so its field has to hold more than 8 bits.
    for (const auto &c : cases) {
        ASSERT_TRUE(Parse({{"8attributes", Attributes(c.nad, c.product)}})) << c.nad << Problems();
        EXPECT_EQ(g_LdfErrorDescriptions, c.problems) << c.nad << " / " << c.product;
        EXPECT_EQ(g_bLdfWarnings, c.flag) << c.nad << " / " << c.product;
        const LdfNodeRecord a = p.nodes.value("A");
        EXPECT_EQ(a.configuredNad, c.nadValue) << c.nad;
        EXPECT_EQ(a.supplierId, c.supplier) << c.product;
        EXPECT_EQ(a.functionId, c.function) << c.product;
        EXPECT_EQ(a.variant, c.variant) << c.product;
        EXPECT_EQ(a.linProtocol, "2.1");
        EXPECT_EQ(a.index, 2);
    }
}

// One node with the whole range of keywords. Those without an expectation below, such as
// initial_NAD, fault_state_signals, N_As_timeout and response_tolerance, must still be passed over
// without a message.
TEST_F(LdfSections, EveryAttributeByItsKeyword)
{
    ASSERT_TRUE(
        Parse({{"8attributes",
                "Node_attributes {\n  A {\n    LIN_protocol = \"2.0\";\n    configured_NAD = 0x20;\n"
                "    initial_NAD = 0x01;\n    product_id = 0x4E4E, 0x4553, 1;\n    response_error = T4;\n"
                "    fault_state_signals = S8;\n    P2_min = 150 ms;\n    ST_min = 50.5 ms;\n"
                "    N_As_timeout = 1000 ms;\n    configurable_frames {\n      F1 = 0x10; F2 = 10;\n"
                "      F3;\n      F4 = 0xFFFF;\n      F5 = 1.5;\n    }\n    response_tolerance = 38 %;\n  }\n}\n"}}))
        << Problems();
    const LdfNodeRecord a = p.nodes.value("A");
    EXPECT_EQ(a.linProtocol, "2.0");
    // The initial_NAD of 0x01 on the following line of the block must not replace the configured
    // NAD.
    EXPECT_EQ(a.configuredNad, 0x20u);
    EXPECT_EQ(a.supplierId, 0x4E4Eu);
    EXPECT_EQ(a.functionId, 0x4553u);
    EXPECT_EQ(a.variant, 1u);
    EXPECT_EQ(a.responseErrorSignal, "T4");
    EXPECT_DOUBLE_EQ(a.p2MinMs, 150.0);
    EXPECT_DOUBLE_EQ(a.stMinMs, 50.5);
    // A frame listed without a value gets 0. F4 keeps 0xFFFF although it is one past the range,
    // and F5 is cut from 1.5 to 1.
    EXPECT_EQ(a.configurableFrames,
              (QMap<QString, uint32_t>{{"F1", 16}, {"F2", 10}, {"F3", 0}, {"F4", 0xFFFF}, {"F5", 1}}));
    const QString range = QStringLiteral("In the Node Attribute section, Message Id out of Range ( 0 - 0XFFFE ) for "
                                         "Frame - ");
    // F5's fraction is reported with the range text, although the 1 that is stored lies within the
    // range.
    EXPECT_EQ(g_LdfErrorDescriptions, (QStringList{range + "F4", range + "F5"}));
    // Two warnings still give 1: this is a flag, not a count.
    EXPECT_EQ(g_bLdfWarnings, 1);
}

TEST_F(LdfSections, NodeAttributesMayBeMissingOnlyInLin1x)
{
    const QString lin13 = QStringLiteral("LIN_description_file;\nLIN_protocol_version = \"1.3\";\n"
                                         "LIN_language_version = \"1.3\";\nLIN_speed = 19.2 kbps;\n");
    EXPECT_TRUE(Parse({{"0header", lin13}, {"8attributes", ""}})) << Problems();
    // The sections after the gap are still read, down to the schedule tables at the end.
    EXPECT_EQ(p.scheduleTables.size(), 1);
    EXPECT_TRUE(g_LdfErrorDescriptions.isEmpty()) << Problems();
    const QString missing = QStringLiteral("Parsing aborted due to missing \"Node_attributes\" in the LDF File");
    // The fixture's default header is protocol version 2.1, for which the section is required.
    EXPECT_FALSE(Parse({{"8attributes", ""}}));
    EXPECT_EQ(g_LdfErrorDescriptions, QStringList{missing});
    // Both J2602 version strings contain "1.0", so a test for 1.x that looked anywhere in the text
    // would let this file through. The whole version has to be judged.
    const QString j2602 = QStringLiteral("LIN_description_file;\nLIN_protocol_version = \"J2602_1_1.0\";\n"
                                         "LIN_language_version = \"J2602_3_1.0\";\nLIN_speed = 10.417 kbps;\n");
    EXPECT_FALSE(Parse({{"0header", j2602}, {"8attributes", ""}}));
    EXPECT_EQ(g_LdfErrorDescriptions, QStringList{missing});
    // LIN 2.0 is no 1.x version.
    const QString lin20 = QStringLiteral("LIN_description_file;\nLIN_protocol_version = \"2.0\";\n"
                                         "LIN_language_version = \"2.0\";\nLIN_speed = 19.2 kbps;\n");
    EXPECT_FALSE(Parse({{"0header", lin20}, {"8attributes", ""}}));
    EXPECT_EQ(g_LdfErrorDescriptions, QStringList{missing});
}

// Covers scalar and byte-array signals, unknown nodes in either role and the second table for
// diagnostic signals. Nobody and Ghost cause no message: the exact list of problems further down
// has only the fractional length and the repeated name.
TEST_F(LdfSections, SignalsAndDiagnosticSignals)
{
    ASSERT_TRUE(Parse({{"2signals", "Signals {\n  Speed: 16, 0, M1, A;\n  Len: 8.5, 1, M1;\n  Lone: 8, 2, Nobody, "
                                    "A, Ghost, B;\n  Blk: 16, {4, 5}, A, M1, B;\n}\n"},
                       {"3diagsignals", "Diagnostic_signals {\n  MasterReqB0: 8, 0;\n  MasterReqB1: 8, 0x21;\n"
                                        "  Arr: 16, {1, 2};\n  MasterReqB1: 12, 0x35;\n}\n"},
                       {"4frames", "Frames {\n  F1: 1, M1, 2 { Speed, 0; }\n}\n"}}))
        << Problems();
    const LdfSignalRecord *speed = p.SignalByName("Speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->length, 16);
    EXPECT_EQ(speed->initialValues, QVector<uint16_t>{0});
    EXPECT_EQ(speed->publisher, 1u);
    EXPECT_EQ(speed->subscribers, QVector<uint32_t>{2});
    // The length 8.5 is cut to 8 and the signal stays, with the first of the two messages checked
    // below.
    EXPECT_EQ(p.SignalByName("Len")->length, 8);
    const LdfSignalRecord *lone = p.SignalByName("Lone");
    // Node indexes start at 1, which leaves 0 free to mean that the publisher is no known node.
    EXPECT_EQ(lone->publisher, 0u);                          // not a node
    EXPECT_EQ(lone->subscribers, (QVector<uint32_t>{2, 3})); // names that are no node are passed over
    // A byte array's publisher and subscribers follow its values.
    const LdfSignalRecord *blk = p.SignalByName("Blk");
    ASSERT_NE(blk, nullptr);
    EXPECT_EQ(blk->initialValues, (QVector<uint16_t>{4, 5}));
    EXPECT_EQ(blk->publisher, 2u);
    EXPECT_EQ(blk->subscribers, (QVector<uint32_t>{1, 3}));
    EXPECT_EQ(g_LdfErrorDescriptions,
              (QStringList{"Byte Array Signal Length shall be an \"Integer\" Value for Signal - Len",
                           "Left out: MasterReqB1 (an earlier signal has its name)"}));
    // Diagnostic signals can be reached in two ways, through their own map and through
    // SignalByName. Both must agree on which of two equal names was kept, here the first with
    // length 8 and not the second with 12.
    ASSERT_TRUE(p.diagnosticSignals.contains("MasterReqB0"));
    // A repeated diagnostic name keeps its first signal, in both tables.
    EXPECT_EQ(p.diagnosticSignals.value("MasterReqB1").initialValues, QVector<uint16_t>{0x21});
    EXPECT_EQ(p.diagnosticSignals.value("MasterReqB1").length, 8);
    ASSERT_NE(p.SignalByName("MasterReqB1"), nullptr);
    EXPECT_EQ(p.SignalByName("MasterReqB1")->length, 8);
    EXPECT_EQ(p.diagnosticSignals.value("Arr").initialValues, (QVector<uint16_t>{1, 2}));
    const LdfSignalRecord *b0 = p.SignalByName("MasterReqB0");
    ASSERT_NE(b0, nullptr);
    // The line in Diagnostic_signals names no publisher; MasterReqB0 gets the master's index.
    EXPECT_EQ(b0->publisher, 1u);
    EXPECT_EQ(b0->length, 8);
}

TEST_F(LdfSections, FrameIdentifiersSizesAndOffsets)
{
    // Identifier 5 is not in the dynamic list, so its second user Frm6 is reported and left out,
    // while Frm7 and Frm8 may share 7, which is listed. Of the two high identifiers 62 passes and
    // 63 is warned about.
    ASSERT_TRUE(Parse({{"4frames", "dynamic_frames { 7, 2.5 }\nFrames {\n  Frm1: 0x10, M1, 8 { S8, 0; T4, 63; }\n"
                                   "  Frm2: 40, M1 { S8, 64; }\n  Frm3: 63, A, 8 { }\n  Frm4: 62, A, 8 { }\n"
                                   "  Frm5: 5, A, 1 { }\n  Frm6: 5, A, 1 { }\n  Frm7: 7, A, 1 { }\n"
                                   "  Frm8: 7, A, 1.5 { S8, 1.5; }\n  Frm9: 2.5, A { }\n  Frm0: 50, A { }\n}\n"}}))
        << Problems();
    EXPECT_EQ(p.FrameByName("Frm1")->id, 16);
    EXPECT_EQ(p.FrameByName("Frm1")->length, 8);
    // No size is written, so identifier 40 gives 4 bytes. Frm9 likewise gets 2 from its identifier
    // 2.5, read as 2, and Frm0 gets 8 from 50.
    EXPECT_EQ(p.FrameByName("Frm2")->length, 4);
    EXPECT_EQ(p.FrameByName("Frm5")->length, 1);
    EXPECT_EQ(p.FrameByName("Frm8")->length, 1);
    EXPECT_EQ(p.FrameByName("Frm9")->length, 2);
    EXPECT_EQ(p.FrameByName("Frm0")->length, 8);
    EXPECT_EQ(p.dynamicFrameIds, (QVector<uint16_t>{7, 2}));
    // The messages follow the file's order. T4 in Frm1 starts at bit 63, inside the 64 bits, but
    // its 4 bits would end at 67, so only the "left out" line appears. S8 at 64 in Frm2 starts
    // beyond the 32 bits, so the range warning comes as well.
    EXPECT_EQ(
        g_LdfErrorDescriptions,
        (QStringList{"dynamic frame id shall be an \"Integer\" value for Frame - 2.5",
                     "Left out: Frm1.T4 (its offset 63 and length 4 reach past the frame's 8 bytes)",
                     "Signal Offset out of Range [ 1 - ( 8*Frame_size -  1 ) ] for Signal - S8",
                     "Left out: Frm2.S8 (its offset 64 lies past the frame's 4 bytes)",
                     "Frame Id out of Range [ (0-59) or 62 ] for frame - Frm3", "Frame Id not a Dynamic Frame - Frm6",
                     "Left out: Frm6 (an earlier frame has its identifier 5)",
                     "Frame_size shall be an \"Integer\" value for Frame - Frm8",
                     "Signal Offset shall be an \"Integer\" value for Signal - S8",
                     "Left out: Frm8.S8 (its offset 1 and length 8 reach past the frame's 1 bytes)",
                     "Frame Id shall be an \"Integer\" value for frame - Frm9"}))
        << Problems();
    EXPECT_EQ(g_bLdfWarnings, 1);
    // A dynamic frame list that ends where the Frames heading begins is read all the same.
    ASSERT_TRUE(Parse({{"4frames", "dynamic_frames { 9 }Frames {\n  Frm1: 9, M1, 2 { S8, 0; }\n  Frm2: 9, A, 2 { }\n}\n"}}))
        << Problems();
    EXPECT_EQ(p.dynamicFrameIds, QVector<uint16_t>{9});
    EXPECT_FALSE(HasProblem("Frame Id not a Dynamic Frame - Frm2")) << Problems();
    // One after the Frames section lists nothing: the frames were read before it.
    ASSERT_TRUE(Parse({{"4frames", "Frames {\n  Frm1: 9, M1, 2 { S8, 0; }\n  Frm3: 9, A, 2 { }\n}\ndynamic_frames { 9 }\n"}}))
        << Problems();
    EXPECT_TRUE(p.dynamicFrameIds.isEmpty());
    // With no list known when the frames are read, the second use of identifier 9 is handled like
    // that of a fixed one.
    EXPECT_TRUE(HasProblem("Frame Id not a Dynamic Frame - Frm3")) << Problems();
}

TEST_F(LdfSections, FrameSectionsDiagnosticFramesAndDuplicateNames)
{
    ASSERT_TRUE(Parse(
        {{"3diagsignals", "Diagnostic_signals {\n  MasterReqB0: 8, 0x7F;\n  SlaveRespB0: 8, 0;\n}\n"},
         {"4frames", "Frames {\n  Zeta: 1, M1, 2 { S8, 0; }\n  Alpha: 2, A, 2 { T4, 0; }\n  Alpha: 3, A, 2 { }\n}\n"},
         {"5sporadic", "Sporadic_frames {\n  Sp: Zeta, Alpha;\n  Sp: Alpha;\n  Ab: Alpha;\n}\n"},
         {"6event", "Event_triggered_frames {\n  Ev: 0x3A, Zeta, Alpha;\n  Ev: 9, Alpha;\n  Ea: 60,\n    Alpha;\n"
                    "  Ec: 2, Alpha;\n  Ed: 59, Zeta;\n}\n"},
         {"7diagframes", "Diagnostic_frames {\n  MasterReq: 0x3C {\n    MasterReqB0, 8;\n  }\n"
                         "  SlaveResp: 0x3C {\n    SlaveRespB0, 0;\n  }\n}\n"},
         {"9schedules", "Schedule_tables {\n  Zeta_T { Zeta delay 10 ms; }\n  Alpha_T { Alpha delay 10 ms; }\n}\n"}}))
        << Problems();
    // Maps by name: the first of two equal names is kept, in name order; sequences keep file order.
    QStringList names;
    // The frames map holds the diagnostic frames beside the ordinary ones, so MasterReq and
    // SlaveResp sort in among the others.
    for (const LdfFrame &f : p.frames)
        names << f.name;
    EXPECT_EQ(names, (QStringList{"Alpha", "MasterReq", "SlaveResp", "Zeta"}));
    EXPECT_EQ(p.FrameByName("Alpha")->id, 2);
    // The second Sp is dropped, and unlike the second Alpha frame it adds no message. Sorted by
    // name, Ab comes first, so index 1 is the first Sp with its two frames.
    ASSERT_EQ(p.sporadicFrames.size(), 2);
    EXPECT_EQ(p.sporadicFrames[0].name, "Ab");
    EXPECT_EQ(p.sporadicFrames[1].frames, (QStringList{"Zeta", "Alpha"}));
    // The second Ev is dropped in silence. Ea with 60, beyond the range, and Ec with 2, already
    // Alpha's identifier, are warned about but kept.
    ASSERT_EQ(p.eventTriggeredFrames.size(), 4); // Ea, Ec, Ed, Ev
    EXPECT_EQ(p.eventTriggeredFrames[0].name, "Ea");
    // Ea's frame list stands on the line after its identifier and must be read across the line
    // break.
    EXPECT_EQ(p.eventTriggeredFrames[0].frames, QStringList{"Alpha"});
    EXPECT_EQ(p.EventTriggeredByName("Ev")->id, 0x3A);
    EXPECT_EQ(p.EventTriggeredByName("Ev")->frames, (QStringList{"Zeta", "Alpha"}));
    ASSERT_EQ(p.scheduleTables.size(), 2);
    EXPECT_EQ(p.scheduleTables[0].name, "Zeta_T");
    // Diagnostic frames: their identifiers checked, their initial data from single-valued diagnostic signals.
    ASSERT_EQ(p.diagnosticFrames.size(), 2);
    EXPECT_EQ(p.diagnosticFrames[0].name, "MasterReq");
    // MasterReqB0 sits at bit offset 8, so its initial value 0x7F lands in byte 1.
    EXPECT_EQ(p.diagnosticFrames[0].initialData[1], 0x7F);
    // SlaveResp is written with 0x3C, the identifier of MasterReq. It is reported but stays in the
    // table at 8 bytes, here with no initial data.
    EXPECT_EQ(p.FrameByName("SlaveResp")->length, 8);
    EXPECT_TRUE(p.FrameByName("SlaveResp")->initialData.isEmpty());
    EXPECT_EQ(
        g_LdfErrorDescriptions,
        (QStringList{"Left out: Alpha (an earlier frame has its name)",
                     "Frame Id of Event Triggered Frame out of Range ( 0 - 59 ) for Frame - Ea",
                     "Frame Id not a Dynamic Frame - Ec", "Diagnostic Frames Definition is incorrect for - SlaveResp"}))
        << Problems();
}

// An event-triggered frame may name its collision-resolving schedule table before its identifier; the optional
// frame sections are read only after the Frames section.
TEST_F(LdfSections, AnEventTriggeredFramesScheduleTableAndASporadicSectionBeforeTheFrames)
{
    // The slot of the diagnostic signals is borrowed because it sorts before the frames, which
    // puts the sporadic section ahead of them.
    ASSERT_TRUE(Parse({{"3diagsignals", "Sporadic_frames {\n  Early: F1;\n}\n"},
                       {"6event", "Event_triggered_frames {\n  Ev: Coll_T, 0x3B, F1, F2;\n}\n"}}))
        << Problems();
    EXPECT_TRUE(p.sporadicFrames.isEmpty());
    const LdfEventTriggeredFrame *ev = p.EventTriggeredByName("Ev");
    ASSERT_NE(ev, nullptr);
    // The table name Coll_T is neither taken for the identifier nor counted among the frames. 0x3B
    // is 59, the last identifier allowed here, so it brings no warning.
    EXPECT_EQ(ev->id, 0x3B);
    EXPECT_EQ(ev->frames, (QStringList{"F1", "F2"}));
    // The section before the frames is not read, and named.
    EXPECT_EQ(g_LdfErrorDescriptions,
              QStringList{"Left out: Sporadic_frames (a section this reader does not read, at line 13)"})
        << Problems();
}

// The diagnostic frames start with the first node's configured NAD of 1 to 127 and zeros after it.
TEST_F(LdfSections, TheDiagnosticFramesTakeTheFirstConfiguredNadInRange)
{
    // 0x80 is one above the range and 0 one below. B has no attributes and so a NAD of 0, which
    // does not count either; with no node in range the first byte stays 0.
    const struct {
        const char *nad;
        uint8_t taken;
    } cases[] = {{"0x01", 0x01}, {"0x7F", 0x7F}, {"0x80", 0x00}, {"0", 0x00}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nad);
        ASSERT_TRUE(Parse({{"7diagframes", "Diagnostic_frames {\n  MasterReq: 0x3C {\n  }\n}\n"},
                           {"8attributes", Attributes(c.nad, "0x1E, 0x1, 0")}}))
            << Problems();
        ASSERT_EQ(p.diagnosticFrames.size(), 1);
        const LdfDiagnosticFrame &d = p.diagnosticFrames[0];
        // The eight bytes are wrapped in a QByteArray so that their contents are compared.
        // EXPECT_EQ on a plain array would compare addresses.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(d.data), 8),
                  QByteArray(1, char(c.taken)) + QByteArray(7, '\0'));
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(d.nadData), 8),
                  QByteArray(1, char(c.taken)) + QByteArray(7, '\0'));
    }
}

// With two nodes configured, the first in node order whose NAD lies in 1 to 127 gives the diagnostic frames' NAD.
TEST_F(LdfSections, TheDiagnosticFramesTakeTheNadOfTheFirstNodeThatHasOne)
{
    // In the second case A comes first but its 0x80 is out of range, so the search goes on to B
    // and takes 0x42.
    const struct {
        const char *nadA;
        const char *nadB;
        uint8_t taken;
    } cases[] = {{"0x21", "0x42", 0x21}, {"0x80", "0x42", 0x42}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nadA);
        const QString attrs = QString::fromLatin1("Node_attributes {\n  A {\n    LIN_protocol = \"2.1\";\n"
                                                  "    configured_NAD = %1;\n    product_id = 0x1E, 0x1, 0;\n  }\n"
                                                  "  B {\n    LIN_protocol = \"2.1\";\n    configured_NAD = %2;\n"
                                                  "    product_id = 0x1F, 0x2, 0;\n  }\n}\n")
                                  .arg(QLatin1String(c.nadA), QLatin1String(c.nadB));
        ASSERT_TRUE(Parse({{"7diagframes", "Diagnostic_frames {\n  MasterReq: 0x3C {\n  }\n}\n"}, {"8attributes", attrs}}))
            << Problems();
        ASSERT_EQ(p.diagnosticFrames.size(), 1);
        EXPECT_EQ(p.diagnosticFrames[0].data[0], c.taken);
        EXPECT_EQ(p.diagnosticFrames[0].nadData[0], c.taken);
    }
}

TEST_F(LdfSections, WithoutDiagnosticFramesThereAreNoMasterReqOrSlaveRespEntries)
{
    // Without arguments Parse reads the fixture's default file, which has no diagnostic frames,
    // encodings or representations. Their absence must not stop the parse.
    ASSERT_TRUE(Parse()) << Problems();
    EXPECT_EQ(p.FrameByName("MasterReq"), nullptr);
    EXPECT_EQ(p.FrameByName("SlaveResp"), nullptr);
    EXPECT_TRUE(p.diagnosticFrames.isEmpty());
    EXPECT_TRUE(p.encodingTypes.isEmpty());
    EXPECT_TRUE(p.representations.isEmpty());
}

TEST_F(LdfSections, ScheduleCommandsAsWrittenAndDelays)
{
    // Of the delays only 12 ms is no multiple of the time base and gets a warning; 5, 10, 15 and
    // the hexadecimal 0x14, which is 20, pass.
    ASSERT_TRUE(Parse({{"9schedules", "Schedule_tables {\n  T1 {\n    AssignNAD{1} delay 10 ms;\n"
                                      "    AssignFrameIdRange {A, 0}   delay 15 ms;\n"
                                      "    FreeFormat { 1, 2 , 3 } delay 0x14 ms;\n    F1 delay 12 ms;\n  }\n"
                                      "  _T2 { F1 delay 5 ms; }\n  2T { F1 delay 5 ms; }\n}\n"}}))
        << Problems();
    // A table name may begin with a digit, as 2T does, but not with an underscore, so two of the
    // three tables remain.
    ASSERT_EQ(p.scheduleTables.size(), 2);
    const QVector<LdfScheduleEntry> &e = p.scheduleTables[0].entries;
    ASSERT_EQ(e.size(), 4);
    EXPECT_EQ(e[0].command, "AssignNAD{1}");
    // The blanks inside the command stay as written, while the run of blanks before "delay" is cut
    // off.
    EXPECT_EQ(e[1].command, "AssignFrameIdRange {A, 0}");
    EXPECT_EQ(e[2].command, "FreeFormat { 1, 2 , 3 }");
    EXPECT_DOUBLE_EQ(e[2].delayMs, 20.0);
    EXPECT_EQ(e[3].command, "F1");
    EXPECT_DOUBLE_EQ(e[3].delayMs, 12.0);
    EXPECT_EQ(p.scheduleTables[1].name, "2T");
    // The table whose name begins with no letter or digit is not kept: its entry is named.
    EXPECT_EQ(g_LdfErrorDescriptions, (QStringList{"Delay needs to be exact multiple of Time_Base for Frame - F1",
                                                   "Left out: _T2.F1 (its table has no name)"}));
}

TEST_F(LdfSections, EncodingsAndRepresentationsWithTheirWarnings)
{
    // E1 has only fractional numbers where integers are due, E2 an unknown line between two good
    // ones, and Empty nothing at all. The second representation breaks over two lines.
    ASSERT_TRUE(Parse({{"aencodings", "Signal_encoding_types {\n  E1 {\n    logical_value, 1.5, \"x\";\n"
                                      "    physical_value, 0.5, 2.5, 1, 0, \"V\";\n    bcd_value;\n  }\n"
                                      "  E2 {\n    logical_value, 0x10, \"hex\";\n    wrong_value, 1;\n    ascii_value;\n  }\n"
                                      "  Empty {\n  }\n}\n"},
                       {"brepresentations", "Signal_representation {\n  E1: S8, T4;\n  E2: S8,\n    Ghost;\n}\n"}}))
        << Problems();
    ASSERT_EQ(p.encodingTypes.size(), 2); // an encoding without values is not kept
    // A value or a limit that is no integer is warned about and left out, not taken by its first digits.
    const LdfEncodingType &e1 = p.encodingTypes[0];
    EXPECT_TRUE(e1.logicalValues.isEmpty());
    // The counts go by the lines of the encoding and not by the values kept, so they are 1 here
    // although the list above them is empty.
    EXPECT_EQ(e1.logicalValueCount, 1);
    EXPECT_EQ(e1.physicalRangeCount, 1);
    // A bcd_value line without a text still leaves one entry, so it can be told from an encoding
    // that has no such line, like E2, whose list is empty.
    EXPECT_EQ(e1.bcdTexts, QStringList{""});
    EXPECT_EQ(p.encodingTypes[1].logicalValues[0].value, 0x10);
    // The ascii_value after the unknown line is still read: a bad line costs only itself, not the
    // rest of its encoding.
    EXPECT_EQ(p.encodingTypes[1].asciiTexts, QStringList{""});
    EXPECT_TRUE(p.encodingTypes[1].bcdTexts.isEmpty());
    ASSERT_EQ(p.representations.size(), 2);
    // Both questionable names stay in the record. S8 was already given to E1 and Ghost is no
    // signal of the file, yet each gets only a warning.
    EXPECT_EQ(p.representations[1].signalNames, (QStringList{"S8", "Ghost"}));
    EXPECT_EQ(g_LdfErrorDescriptions,
              (QStringList{"signal_value shall be an \"Integer\" value for - E1",
                           "Min Value of Physical Value shall be an \"Integer\" value - E1",
                           "Max Value of Physical Value shall be an \"Integer\" value for - E1",
                           "Invalid Encoding Type \"wrong_value, 1\" present in \"Signal_encoding_types\" Section",
                           "The Signal has appeared twice in the Signal Representation - S8",
                           "Signal present in \"Signal Representation\", but not listed in the signals section - "
                           "Ghost"}))
        << Problems();
}
