// The grammar counter on its own: a table per format of small sources, each with every count it must find. The
// counter is the independent side of every conservation check, so its own rules are held here, apart from any
// reader.
#include "../tools/GrammarCount.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CountCase {
    const char *name;
    std::string text;
    int frames, sigs, values, entries, sections;
};

std::string Show(const grammar_count::Counts &c)
{
    return std::to_string(c.frames) + " " + std::to_string(c.sigs) + " " + std::to_string(c.values) + " " +
           std::to_string(c.entries) + " " + std::to_string(c.sections);
}

std::string Expected(const CountCase &c)
{
    return std::to_string(c.frames) + " " + std::to_string(c.sigs) + " " + std::to_string(c.values) + " " +
           std::to_string(c.entries) + " " + std::to_string(c.sections);
}

class DbcCount : public ::testing::TestWithParam<CountCase> {};
TEST_P(DbcCount, CountsByTheFormatsWords)
{
    EXPECT_EQ(Show(grammar_count::Dbc(GetParam().text)), Expected(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DbcCount,
    ::testing::Values(
        CountCase{"FrameSignalsAndValues",
                  "BO_ 100 A: 8 X\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" Y\n SG_ T : 8|8@1+ (1,0) [0|0] \"\" Y\n"
                  "VAL_ 100 S 0 \"off\" 1 \"on\" 2 \"err\" ;\n",
                  1, 2, 3, 0, 0},
        CountCase{"TabsCarriageReturnsAndCrlf",
                  "BO_\t200\tB: 8 X\r\n\tSG_\tU : 0|4@1+ (1,0) [0|0] \"\" Y\r\nVAL_ 200\rU\v0\t\"a\"\f1 \"b\" ;\r\n", 1,
                  1, 2, 0, 0},
        CountCase{"KeywordAloneBeginsNothing", "BO_\nSG_  \nBO_ 7 C: 1 X\n", 1, 0, 0, 0, 0},
        CountCase{"TurnedOffLines", ";BO_ 1 D: 8 X\n  ; SG_ V : 0|1@1+ (1,0) [0|0] \"\" Y\nBO_ 2 E: 8 X\n", 1, 0, 0, 0,
                  0},
        CountCase{"EnvironmentVariableValues", "VAL_ EnvA 0 \"x\" 1 \"y\" ;\nVAL_ 3 W 4 \"four\" ;\n", 0, 0, 1, 0, 0},
        CountCase{"StatementsAfterASemicolon",
                  "VAL_ 4 Z 0 \"a\" ;\"b\" ; BO_ 5 F: 8 X\nBA_ \"x\" BO_ 5 1; SG_ Q : 0|1@1+ (1,0) [0|0] \"\" Y\n", 1, 1,
                  1, 0, 0},
        CountCase{"CommentOverLinesHidesItsKeywords",
                  "CM_ BO_ 6 \"first\nBO_ 9 Hidden: 8 X\n SG_ H : 0|1@1+ (1,0) [0|0] \"\" Y\";\nBO_ 6 G: 8 X\n", 1, 0, 0, 0,
                  0},
        CountCase{"CommentClosedWithoutItsSemicolon",
                  "CM_ BO_ 6 \"first\nlast\" SG_ N : 0|1@1+ (1,0) [0|0] \"\" Y\nBO_ 6 G: 8 X\n", 1, 0, 0, 0, 0},
        // Every attribute statement's texts run on: a definition's, a default's, a relation's, a signal type's.
        CountCase{"AttributeTextsOverLines",
                  "BA_DEF_DEF_ \"a\nBO_ 1 A: 8 X\n\";\nBA_DEF_REL_ \"b\nBO_ 2 B: 8 X\n\";\nBA_SGTYPE_ \"c\n"
                  "BO_ 3 C: 8 X\n\";\nBA_DEF_DEF_REL_ \"d\nBO_ 4 D: 8 X\n\";\nBO_ 5 E: 8 X\n",
                  1, 0, 0, 0, 0},
        // A word that only begins with a keyword is no comment or attribute: its text ends at its line.
        CountCase{"WordsThatOnlyBeginWithAKeyword",
                  "CM_X \"a\nBO_ 1 A: 8 X\nBA_X\"b\nBO_ 2 B: 8 X\n", 2, 0, 0, 0, 0},
        // A quote ends the keyword it follows without a blank, also after a text that closed on its line.
        CountCase{"KeywordRightBeforeItsTexts", "BA_\"\"\"a\nBO_ 1 A: 8 X\"\nBO_ 2 B: 8 X\nCM_\"b\nBO_ 3 C: 8 X\n\";\n",
                  1, 0, 0, 0, 0},
        // The keyword alone before its ';' begins no frame or signal.
        CountCase{"KeywordAloneBeforeItsSemicolon", "BO_ ;\nBO_ 4 D: 8 X\n SG_ ;\n SG_ S : 0|1@1+ (1,0) [0|0] \"\" Y\n", 1,
                  1, 0, 0, 0},
        // After the first text closes, the statement's later texts are texts too: a ';' inside them ends
        // nothing, and they run on as well.
        CountCase{"LaterTextsOfAStatementOverLines",
                  "BA_ \"a\nb\" \"c;\nBO_ 1 A: 8 X\nd\";\nBO_ 2 B: 8 X\n", 1, 0, 0, 0, 0},
        // A text that no later line closes ends at its own line, and the lines after it are read.
        CountCase{"TextNoLineCloses", "BA_ \"a\nb\" \"c\nBO_ 1 A: 8 X\n SG_ Q : 0|1@1+ (1,0) [0|0] \"\" Y\n", 1, 1,
                  0, 0, 0},
        // What follows the ';' that ends such a statement is no line's start: a ';' there turns nothing off.
        CountCase{"SemicolonAfterATextOverLinesTurnsNothingOff",
                  "CM_ \"a\nb\";;BO_ 1 A: 8 X\n;BO_ 2 B: 8 X\n", 1, 0, 0, 0, 0},
        CountCase{"UnitQuoteEndsAtItsLine",
                  "BO_ 8 H: 8 X\n SG_ P : 0|1@1+ (1,0) [0|0] \"open Y\n SG_ R : 1|1@1+ (1,0) [0|0] \"\" Y\n", 1, 2, 0, 0,
                  0},
        CountCase{"QuoteAfterABackslashStaysText", "VAL_ 9 K 0 \"a \\\" b\" 1 \"c\" ;\n", 0, 0, 2, 0, 0},
        // An escaped backslash escapes nothing more: the quote after it closes the text.
        CountCase{"QuoteAfterAnEscapedBackslashCloses", "VAL_ 9 K 0 \"a\\\\\" 1 \"c\" 2 \"d\\\\\\\"e\" ;\n", 0, 0,
                  3, 0, 0},
        // A text where a value should stand ends the list; a quote ends the name it follows without a blank.
        CountCase{"TextWhereAValueShouldStand",
                  "VAL_ 9 K \"a\" \"\";\nVAL_ 9 L 1 \"b\" \"c\" 2 \"d\";\nVAL_ 9 M\"e\" 3 \"f\";\n", 0, 0, 1, 0, 0},
        CountCase{"ByteOrderMark", "\xEF\xBB\xBF" "BO_ 10 I: 8 X\n", 1, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<CountCase> &i) { return std::string(i.param.name); });

class TextReportCount : public ::testing::TestWithParam<CountCase> {};
TEST_P(TextReportCount, CountsByTheReportsLines)
{
    EXPECT_EQ(Show(grammar_count::TextReport(GetParam().text)), Expected(GetParam()));
}

const std::string kSignal = "   S (Standard signal)\n   \"c\"\n   Start bit: 0 Bit count: 4 Format: INTEL unsigned\n"
                            "   Factor: 1 Offset: 0 Units: Minimum: 0 Maximum: 15\n   Values::\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, TextReportCount,
    ::testing::Values(
        CountCase{"NothingBeforeTheMessagesLine", "Standard Id: 1\n" + kSignal + "   0 = a\n 1 Messages\n", 0, 0, 0, 0,
                  0},
        CountCase{"LastSignalAndItsValues",
                  "R\n 2\tMessages\nF\nStandard Id: 1\nByte count: 8\n2 Signals\n" + kSignal + "   0 = a\n" + kSignal +
                      "   1 = b\n   2 = c\n   odd\n",
                  1, 2, 3, 0, 0}, // a last line without '=' may begin a frame the file cut off: no value text
        CountCase{"NameLinesOfTheNextFrame",
                  "R\n 2 Messages\nF\nStandard Id: 1\n1 Signals\n" + kSignal + "   0 = a\n   unnamed\n   3 = d\nG\n"
                      "\"comment\"\nStandard Id: 2\n1 Signals\n" + kSignal + "   4 = e\nEnvironment variables\n   5 = f\n",
                  2, 2, 4, 0, 0},
        CountCase{"BlankLinesAndCrlf",
                  "R\r\n 1 Messages\r\n\r\nF\r\nStandard Id: 1\r\n  \t \r\n1 Signals\r\n   M (Mode signal)\r\n   c\r\n"
                  "   Start bit: 0\r\n   Factor: 1\r\n   Values::\r\n   \r\n   7 = g\r\n",
                  1, 1, 1, 0, 0},
        CountCase{"LongLineInPieces", "R\n 1 Messages\nF\nStandard Id: 1\n" + std::string(499, 'x') +
                                          "   S (Standard signal)\n",
                  1, 1, 0, 0, 0}),
    [](const ::testing::TestParamInfo<CountCase> &i) { return std::string(i.param.name); });

class LdfCount : public ::testing::TestWithParam<CountCase> {};
TEST_P(LdfCount, CountsByTheFilesTokens)
{
    EXPECT_EQ(Show(grammar_count::Ldf(GetParam().text)), Expected(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LdfCount,
    ::testing::Values(
        CountCase{"SectionsFramesSignalsEntries",
                  "Nodes { Master: M, 5 ms, 0.1 ms; Slaves: A; }\nSignals {\n  S: 8, 0, M, A;\n  T: 16, {1, 2}, A, M;\n}\n"
                  "Frames {\n  F1: 1, M, 2 { S, 0; }\n  F2: 2, A, 2 { T, 0; };\n  F3: 3, A, 1;\n}\n"
                  "Schedule_tables {\n  Run { F1 delay 10 ms; AssignNAD { A } delay 5 ms; }\n  Loose;\n}\n",
                  3, 2, 0, 3, 4},
        CountCase{"CommentsAndQuotes",
                  "// Frames { X: 1, M { } }\nSignals { /* Z: 1, 0, M; */ Q: 4, 0, M; \"R; \" ; }\n"
                  "Diagnostic_frames {\n  MasterReq: 0x3c { Q, 0; }\n  Open: 0x3d \"never;\n  After: 0x3e { Q, 8; }\n}\n",
                  2, 3, 0, 0, 2}, // the open quote hides Open's ';' to its line's end; in a signal list a quote is text
        CountCase{"HeadingsHoldingTheirKeyword",
                  "Signal_encoding_types { E { logical_value, 0, \"off\"; } }\nxFrames { A: 1, M, 1 { } }\n"
                  "Diagnostic_signals { MasterReqB0: 8, 0; MasterReqB1: 8, 0; }\n",
                  1, 2, 0, 0, 3},
        CountCase{"QuoteInASignalList", "Signals {\n  S8: 8, 0, M1;\n  Odd: 16, \"12; Gap: 8, 0, M1;\n  T4: 4, 0;\n}\n",
                  0, 4, 0, 0, 1}),
    [](const ::testing::TestParamInfo<CountCase> &i) { return std::string(i.param.name); });

class UefCount : public ::testing::TestWithParam<CountCase> {};
TEST_P(UefCount, CountsByTheFilesKeys)
{
    EXPECT_EQ(Show(grammar_count::Uef(GetParam().text)), Expected(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UefCount,
    ::testing::Values(
        CountCase{"MessagesPositionsAndStates",
                  "GeneratedOn = today\nSignalID = 1\nSignalDataType = \"ENM\"\nSignalState0 = a\nSignalState1 = b\n"
                  "SignalID = 2\nSignalDataType = UNM // plain\nMessageID = 100\nMessageStartBitPos1 = 1\n"
                  "MessageStartBitPos2 = 2\nMessageID = 200\nMessageStartBitPos1 = 1\n",
                  2, 3, 4, 0, 0},
        CountCase{"NoGeneratedOnLineHoldsNothing", "MessageID = 1\nGeneratedOn = x\nMessageID = 2\n", 0, 0, 0, 0, 0},
        CountCase{"CommentLinesAndCrlf",
                  "\r\nGeneratedOn = x\r\n// MessageID = 1\r\n/* MessageID = 2\r\n  MessageID\t=\t3\r\n", 1, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<CountCase> &i) { return std::string(i.param.name); });

} // namespace
