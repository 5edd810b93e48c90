// The window-free rules of the frame list and the frame definition dialog: the protocol exchange, identifier
// texts, list rows, data counts, LIN fields, control states by protocol, the checks, the insert flags, the button
// table after an insert, the caption and the help topics.
#include "database/FrameEditorRules.h"
#include "platform/ResString.h"

#include <gtest/gtest.h>

namespace {

using namespace frameedit;

// Codes run one above the position, except at the end, where position 6 holds code 8 and position
// 7 holds code 7. Both directions are checked for each entry, so a change to one mapping without
// the other shows up here.
TEST(FrameEditorRules, ListPositionsExchangeTheTwoLinProtocols)
{
    const int codes[] = {1, 2, 3, 4, 5, 6, 8, 7};
    for (int p = 0; p < 8; ++p) {
        EXPECT_EQ(CodeOfPosition(p), codes[p]) << p;
        EXPECT_EQ(PositionOfCode(codes[p]), p) << p;
    }
    // The two lookups signal failure differently. Position 0 is a real entry, so an unknown code
    // must give -1, while no protocol has code 0, so that value can stand for a position outside
    // the list.
    EXPECT_EQ(CodeOfPosition(8), 0);
    EXPECT_EQ(CodeOfPosition(-1), 0);
    EXPECT_EQ(PositionOfCode(0), -1);
    EXPECT_EQ(PositionOfCode(9), -1);
    // The names stand in position order, not code order, so LIN_2x comes before LIN_1x. This is
    // why its name gives code 8 further down although it is the seventh entry.
    EXPECT_EQ(ProtocolNames(false),
              QStringList({"CAN - STD", "CAN - EXT", "J1850 - 1H (VPWM)", "J1850 - 3H (VPWM)", "J1850 - 3H (PWM)",
                           "J1939", "LIN_2x", "LIN_1x"}));
    // The shortened list keeps the first two entries in place, so their positions still translate
    // to codes 1 and 2.
    EXPECT_EQ(ProtocolNames(true), QStringList({"CAN - STD", "CAN - EXT"}));
    EXPECT_EQ(CodeOfName(QStringLiteral("LIN_2x")), 8);
    EXPECT_EQ(CodeOfName(QStringLiteral("J1939")), 6);
    // A name must match a whole entry: the bare prefix of two list entries finds neither and gives
    // 0.
    EXPECT_EQ(CodeOfName(QStringLiteral("CAN")), 0);
}

TEST(FrameEditorRules, IdentifierTextsArePaddedToTheProtocolsWidth)
{
    // The width depends on the code alone: three digits for 1, eight for 2 and 6, two for 3, 7 and
    // 8, six for 4 and 5. The decimal 200 is hexadecimal C8, so it becomes 0C8 under code 1 and
    // 000000C8 under code 2.
    const struct {
        int code;
        uint32_t id;
        const char *text;
    } cases[] = {{1, 200, "0C8"}, {2, 200, "000000C8"}, {6, 0x18FEF100, "18FEF100"}, {3, 5, "05"},
                 {7, 5, "05"},    {8, 0x3F, "3F"},      {4, 0xC8, "0000C8"},       {5, 0x610000, "610000"}};
    for (const auto &c : cases)
        EXPECT_EQ(IdText(c.code, c.id), QLatin1String(c.text)) << c.code;
}

TEST(FrameEditorRules, RowsReadBackIntoNameAndIdentifier)
{
    EXPECT_EQ(FrameListRow(QStringLiteral("EngineData"), QStringLiteral("0C8"), true), QStringLiteral("EngineData [0C8]"));
    EXPECT_EQ(FrameListRow(QStringLiteral("EngineData"), QStringLiteral("0C8"), false), QStringLiteral("[0C8] EngineData"));
    // Reading a row needs the same order flag that built it. The names carry blanks, parentheses,
    // a slash and an apostrophe, and one has two blanks in a row, so a reader that split at the
    // first blank or collapsed blanks would return a different name.
    for (const bool byName : {true, false}) {
        for (const char *name : {"EngineData", "Driver's Door", "A (x) / y", "Two  blanks"}) {
            QString n, id;
            const QString row = FrameListRow(QString::fromLatin1(name), QStringLiteral("1A2"), byName);
            ASSERT_TRUE(ParseFrameRow(row, byName, &n, &id)) << row.toStdString();
            EXPECT_EQ(n, QLatin1String(name));
            EXPECT_EQ(id, QStringLiteral("1A2"));
        }
    }
    QString n, id;
    EXPECT_FALSE(ParseFrameRow(QStringLiteral("no brackets"), true, &n, &id));
    EXPECT_FALSE(ParseFrameRow(QStringLiteral("no brackets"), false, &n, &id));
}

TEST(FrameEditorRules, IdentifierIsRewrittenForAnotherProtocol)
{
    // Rewriting does not cut to the width for every protocol: code 1 keeps all eight digits,
    // though they exceed its three, while code 7 keeps just the low byte, 78. Shorter texts are
    // padded and put in upper case.
    EXPECT_EQ(ReformatIdForProtocol(QStringLiteral("12345678"), 1), QStringLiteral("12345678"));
    EXPECT_EQ(ReformatIdForProtocol(QStringLiteral("12345678"), 7), QStringLiteral("78"));
    EXPECT_EQ(ReformatIdForProtocol(QStringLiteral("1a"), 2), QStringLiteral("0000001A"));
    EXPECT_EQ(ReformatIdForProtocol(QStringLiteral("1a"), 4), QStringLiteral("00001A"));
    // An empty text stays empty instead of becoming zeros, so a field that was never filled in
    // does not turn into identifier 0.
    EXPECT_EQ(ReformatIdForProtocol(QString(), 4), QString());
    // A text that does not read as a number reads as 0.
    bool ok = true;
    EXPECT_EQ(ReadHex(QStringLiteral("xyz"), &ok), 0u);
    EXPECT_FALSE(ok);
    // Blanks around the digits are ignored, and lower case is accepted: 1a is 1 * 16 + 10 = 26.
    EXPECT_EQ(ReadHex(QStringLiteral(" 1a "), &ok), 26u);
    EXPECT_TRUE(ok);
    // The zero that stands for an unreadable text is then padded like any other value, so the
    // result looks like an ordinary identifier. A caller that must tell the two apart needs the ok
    // flag of ReadHex.
    EXPECT_EQ(ReformatIdForProtocol(QStringLiteral("zz"), 1), QStringLiteral("000"));
}

TEST(FrameEditorRules, DataCountsByProtocol)
{
    // Size and last entry are checked together: eleven entries ending at 10 fit a list counting up
    // from 0. Code 5 likewise has eight entries and ends at 7.
    EXPECT_EQ(DataCountEntries(3).size(), 11);
    EXPECT_EQ(DataCountEntries(3).last(), QStringLiteral("10"));
    EXPECT_EQ(DataCountEntries(5).last(), QStringLiteral("7"));
    EXPECT_EQ(DataCountEntries(5).size(), 8);
    for (const int code : {1, 2, 4, 6})
        EXPECT_EQ(DataCountEntries(code).last(), QStringLiteral("8")) << code;
    // For the two LIN codes the list has gaps, so an entry's index is not its data count: index 3
    // means 8 bytes.
    for (const int code : {7, 8})
        EXPECT_EQ(DataCountEntries(code), QStringList({"0", "2", "4", "8"})) << code;
    // A stored count of 8 has no entry in the list for code 5, so it is shown as the largest one
    // there, 7. Counts that the list does hold come back unchanged.
    EXPECT_EQ(DataCountEntryOfStored(5, 8), QStringLiteral("7"));
    EXPECT_EQ(DataCountEntryOfStored(5, 3), QStringLiteral("3"));
    EXPECT_EQ(DataCountEntryOfStored(1, 8), QStringLiteral("8"));
}

TEST(FrameEditorRules, LinIdentifiersGiveTheirProtectedIdAndDataCount)
{
    // The field shows the six identifier bits with two parity bits above them. For 0x10, bit 6 is
    // the parity of bits 0, 1, 2 and 4, which is 1, and bit 7 is the inverted parity of bits 1, 3,
    // 4 and 5, which is 0, giving 50. The count follows bits 4 and 5: 0x01 and 0x10 give 2, 0x20
    // gives 4, 0x30 gives 8. An identifier above 0x3F has no field text but still gets a count.
    const struct {
        uint32_t id;
        const char *field;
        const char *count;
    } cases[] = {{0x01, "C1", "2"}, {0x30, "F0", "8"}, {0x40, "", "2"}, {0x10, "50", "2"}, {0x20, "20", "4"}};
    for (const auto &c : cases) {
        EXPECT_EQ(LinIdFieldText(c.id), QLatin1String(c.field)) << c.id;
        EXPECT_EQ(LinDataCountOfId(c.id), QLatin1String(c.count)) << c.id;
    }
}

TEST(FrameEditorRules, ControlsFollowTheProtocol)
{
    const auto E = BoxState::Enabled;
    const auto C = BoxState::Cleared;
    // Code 2 appears twice, differing only in gm, and only the advanced state changes with it.
    // Code 8 with gm set stays without advanced, so the flag alone does not turn it on. Codes 3, 4
    // and 5 use a different pair of text numbers from the rest.
    const struct {
        int code;
        bool gm;
        unsigned box, button;
        BoxState embedded, remote;
        bool advanced;
    } cases[] = {
        {1, false, 62745, 62748, E, E, false}, {2, false, 62745, 62748, E, E, false},
        {2, true, 62745, 62748, E, E, true},   {3, false, 63711, 63707, C, C, false},
        {4, false, 63711, 63707, E, C, true},  {5, false, 63711, 63707, E, C, true},
        {6, false, 62745, 62748, E, C, true},  {7, false, 62745, 62748, C, C, false},
        {8, true, 62745, 62748, C, C, false},
    };
    for (const auto &c : cases) {
        const ProtocolControls p = ControlsOfProtocol(c.code, c.gm);
        SCOPED_TRACE(c.code);
        EXPECT_EQ(p.embeddedBoxText, c.box);
        EXPECT_EQ(p.embeddedButtonText, c.button);
        EXPECT_EQ(p.embedded, c.embedded);
        EXPECT_EQ(p.remote, c.remote);
        EXPECT_EQ(p.advanced, c.advanced);
    }
}

// The defaults pass both checks, so a test that changes one field knows that any refusal comes
// from that field. The dot in the name is deliberate input too: it is accepted, unlike # and [.
FrameEntry Good(int code = 1, const char *id = "100")
{
    FrameEntry e;
    e.code = code;
    e.id = QString::fromLatin1(id);
    e.name = QStringLiteral("Engine.Speed");
    e.acronym = QStringLiteral("ENG_SPD");
    e.rate = QStringLiteral("100");
    return e;
}

TEST(FrameEditorRules, EachCheckRefusesAnInputFailingOnlyIt)
{
    // The same identifier 800 is refused with a different message when diag is set. For code 2
    // both ends matter: 20000000 is one above the largest value, while FFFFFFFF is -1 as a signed
    // 32-bit number and would slip past a test of the upper bound alone.
    const struct {
        const char *what;
        std::function<void(FrameEntry &)> change;
        bool diag;
        unsigned message;
        Field focus;
    } cases[] = {
        {"blank id", [](FrameEntry &e) { e.id = QStringLiteral("  "); }, false, 63672, Field::Id},
        {"PWM header 0", [](FrameEntry &e) { e.code = 5, e.id = QStringLiteral("000000"); }, false, 63328, Field::Id},
        {"blank name", [](FrameEntry &e) { e.name = QStringLiteral(" "); }, false, 63882, Field::Name},
        {"blank acronym", [](FrameEntry &e) { e.acronym.clear(); }, false, 63883, Field::Acronym},
        {"blank rate", [](FrameEntry &e) { e.rate = QStringLiteral(" "); }, false, 63329, Field::Rate},
        {"rate 30001", [](FrameEntry &e) { e.rate = QStringLiteral("30001"); }, false, 63319, Field::Rate},
        {"name #", [](FrameEntry &e) { e.name = QStringLiteral("Engine#Speed"); }, false, 63884, Field::Name},
        {"name [", [](FrameEntry &e) { e.name = QStringLiteral("Engine[1]"); }, false, 63884, Field::Name},
        {"acronym #", [](FrameEntry &e) { e.acronym = QStringLiteral("A#"); }, false, 63885, Field::Acronym},
        {"STD 800", [](FrameEntry &e) { e.id = QStringLiteral("800"); }, false, 63224, Field::None},
        {"STD 800 diag", [](FrameEntry &e) { e.id = QStringLiteral("800"); }, true, 41630, Field::None},
        {"EXT FFFFFFFF", [](FrameEntry &e) { e.code = 2, e.id = QStringLiteral("FFFFFFFF"); }, false, 41631,
         Field::None},
        {"EXT 20000000", [](FrameEntry &e) { e.code = 2, e.id = QStringLiteral("20000000"); }, false, 41631,
         Field::None},
        {"J1939 above", [](FrameEntry &e) { e.code = 6, e.id = QStringLiteral("20000000"); }, false, 63225,
         Field::None},
        {"LIN_1x 40", [](FrameEntry &e) { e.code = 7, e.id = QStringLiteral("40"); }, false, 63226, Field::None},
        {"LIN_2x 40", [](FrameEntry &e) { e.code = 8, e.id = QStringLiteral("40"); }, false, 63226, Field::None},
        {"1H 100", [](FrameEntry &e) { e.code = 3, e.id = QStringLiteral("100"); }, false, 63331, Field::None},
        {"PWM 080000", [](FrameEntry &e) { e.code = 5, e.id = QStringLiteral("080000"); }, false, 63332, Field::Id},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FrameEntry e = Good();
        c.change(e);
        Refusal r = CheckRequiredFields(e);
        // A Refusal is true when something was refused. The range check runs only on an entry
        // whose required fields passed, so an entry with several mistakes reports a missing field
        // first.
        if (!r)
            r = CheckFieldRanges(e, c.diag);
        EXPECT_EQ(r.messageId, c.message);
        EXPECT_EQ(r.focus, c.focus);
        // These two extras belong to one message each: the blank rate asks for a zero to be shown,
        // and the zero header under code 5 asks for the text to be selected.
        EXPECT_EQ(r.rateShowsZero, c.message == 63329);
        EXPECT_EQ(r.selectAll, c.message == 63328);
    }
}

TEST(FrameEditorRules, TheEdgesOfEachRangePass)
{
    // Most of these are the last accepted value, one below a refused one: 7FF against 800, 3F
    // against 40, FF against 100. Each is tried with diag off and on, since that flag may pick
    // another message but must not narrow the range.
    const struct {
        int code;
        const char *id;
    } passing[] = {{1, "7FF"}, {2, "1FFFFFFF"}, {6, "1FFFFFFF"}, {7, "3F"}, {8, "3F"}, {3, "FF"}, {5, "610000"},
                   {4, "FFFFFF"}};
    for (const auto &c : passing) {
        const FrameEntry e = Good(c.code, c.id);
        EXPECT_FALSE(CheckRequiredFields(e)) << c.id;
        EXPECT_FALSE(CheckFieldRanges(e, false)) << c.id;
        EXPECT_FALSE(CheckFieldRanges(e, true)) << c.id;
    }
    // The rate is accepted from 0 to 30000 inclusive; 0 is a valid entry, whereas a blank rate is
    // refused.
    FrameEntry rate = Good();
    rate.rate = QStringLiteral("30000");
    EXPECT_FALSE(CheckFieldRanges(rate, false));
    rate.rate = QStringLiteral("0");
    EXPECT_FALSE(CheckFieldRanges(rate, false));
    // Eight digits with the top bit set read as a negative number: 80000000 is -2147483648.
    EXPECT_EQ(SignedHex(QStringLiteral("80000000")), INT32_MIN);
}

TEST(FrameEditorRules, FlagsOfAnInsertedFrame)
{
    // With diag set the other two inputs do not count: the frame is embedded, not remote and
    // without a map of its own. Otherwise embedded and remote pass through unchanged, and the
    // frame gets its own map exactly when it is not embedded.
    const struct {
        bool diag, embedded, remote;
        InsertedFlags expected;
    } cases[] = {
        {true, false, false, {true, true, false, false}}, {true, true, true, {true, true, false, false}},
        {false, true, false, {true, false, false, false}}, {false, false, true, {false, false, true, true}},
        {false, true, true, {true, false, true, false}},  {false, false, false, {false, false, false, true}},
    };
    for (const auto &c : cases) {
        const InsertedFlags f = FlagsOfInsertedFrame(c.diag, c.embedded, c.remote);
        SCOPED_TRACE(testing::Message() << c.diag << c.embedded << c.remote);
        EXPECT_EQ(f.embedded, c.expected.embedded);
        EXPECT_EQ(f.diag, c.expected.diag);
        EXPECT_EQ(f.remote, c.expected.remote);
        EXPECT_EQ(f.ownMap, c.expected.ownMap);
    }
}

TEST(FrameEditorRules, ButtonsAfterAnInsert)
{
    // The ten rows fit two rules. When z is set both buttons are off. Otherwise the embedded
    // button follows e, and the signals button is off only when e is set while r and b are both
    // clear, as in the first row.
    const struct {
        bool e, r, z, b;
        bool signalsButton, embeddedButton;
    } cases[] = {
        {true, false, false, false, false, true}, {true, false, false, true, true, true},
        {true, true, false, false, true, true},   {true, true, false, true, true, true},
        {true, false, true, true, false, false},  {true, true, true, false, false, false},
        {false, false, false, false, true, false}, {false, true, false, true, true, false},
        {false, false, true, false, false, false}, {false, true, true, true, false, false},
    };
    for (const auto &c : cases) {
        const EditorButtons b = ButtonsAfterInsert(c.e, c.r, c.z, c.b);
        SCOPED_TRACE(testing::Message() << c.e << c.r << c.z << c.b);
        EXPECT_EQ(b.signalsButton, c.signalsButton);
        EXPECT_EQ(b.embeddedButton, c.embeddedButton);
    }
}

TEST(FrameEditorRules, CaptionShortensBeyondSixteenCharacters)
{
    // A shortened name is the first three characters, two dots and a backslash, then whatever
    // follows the last separator. Up to sixteen characters the path is kept whole, which the next
    // two cases pin from either side.
    EXPECT_EQ(DatabaseDisplayName(QStringLiteral("C:\\Projects\\Vehicle\\Body.mdb")), QStringLiteral("C:\\..\\Body.mdb"));
    EXPECT_EQ(DatabaseDisplayName(QStringLiteral("C:\\db\\Body12.mdb")), QStringLiteral("C:\\db\\Body12.mdb")); // 16
    EXPECT_EQ(DatabaseDisplayName(QStringLiteral("C:\\dbxy\\Body1.mdb")), QStringLiteral("C:\\..\\Body1.mdb")); // 17
    // A forward slash also counts as a separator, but the shortened form still writes a backslash.
    // Without any separator, as in the next case, nothing follows it.
    EXPECT_EQ(DatabaseDisplayName(QStringLiteral("/home/user/db/Body.db")), QStringLiteral("/ho..\\Body.db"));
    EXPECT_EQ(DatabaseDisplayName(QStringLiteral("no_separator_here.db")), QStringLiteral("no_..\\"));
    EXPECT_EQ(FrameDialogCaption(QStringLiteral("Insert"), QStringLiteral("X")), QStringLiteral("Insert Frame - [DB = X]"));
    // Only Update is reworded, to Edit; the other two actions appear in the caption as given.
    EXPECT_EQ(FrameDialogCaption(QStringLiteral("Update"), QStringLiteral("X")), QStringLiteral("Edit Frame - [DB = X]"));
    EXPECT_EQ(FrameDialogCaption(QStringLiteral("Clone"), QStringLiteral("X")), QStringLiteral("Clone Frame - [DB = X]"));
    // The help topic is found from the finished caption, so its wording is more than display text:
    // rewording it in FrameDialogCaption can change which topic opens.
    EXPECT_EQ(HelpTopicOfCaption(QStringLiteral("Edit Frame - [DB = X]")), 88);
    EXPECT_EQ(HelpTopicOfCaption(QStringLiteral("Clone Frame - [DB = X]")), 125);
    EXPECT_EQ(HelpTopicOfCaption(QStringLiteral("Insert Frame - [DB = X]")), 67);
}

} // namespace

TEST(FrameEditorRules, IdentifierZeroPassesEveryProtocol)
{
    // Code 5 is left out because a zero header is refused there with message 63328. The identifier
    // is a single digit, so the checks must go by its value and not demand the padded width.
    for (int code : {1, 2, 3, 4, 6, 7, 8}) {
        const FrameEntry e = Good(code, "0");
        EXPECT_FALSE(CheckRequiredFields(e)) << code;
        EXPECT_FALSE(CheckFieldRanges(e, false)) << code;
        EXPECT_FALSE(CheckFieldRanges(e, true)) << code;
    }
}
