/*
 * Checks the character rules of the edit fields as plain functions, without creating a widget. A
 * verdict pairs an accept flag with a message number, and the number 0 means that nothing is
 * reported. Most tests are tables of inputs and wanted verdicts. The Serv3B grouping rule also
 * keeps state from one character to the next, in a counters object that the caller owns and passes
 * to each call, so its tests feed characters in typing order through one object.
 */
#include "framework/controls/EditRules.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace framework;

TEST(EditRules, NotifyEditCharTable)
{
    // The message number follows the mode, not the character: a refused letter gives 63247 in
    // decimal and 63222 in hex. Code 8, the backspace, must pass in both modes because it arrives
    // as a character too. Code 22 is what Ctrl+V types, and it is refused like any other
    // non-digit.
    struct Case {
        int ch;
        bool hex;
        KeyVerdict want;
    } cases[] = {
        {'0', false, {true, 0}},      {'9', false, {true, 0}},     {'a', false, {false, 63247}},
        {'A', false, {false, 63247}}, {8, false, {true, 0}},       {8, true, {true, 0}},
        {'f', true, {true, 0}},       {'F', true, {true, 0}},      {'g', true, {false, 63222}},
        {'x', true, {false, 63222}},  {' ', true, {false, 63222}}, {0xE4, true, {false, 63222}},
        {'-', false, {false, 63247}}, {22, false, {false, 63247}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NotifyEditCharVerdict(c.ch, c.hex), c.want) << c.ch << " hex " << c.hex;
}

TEST(EditRules, FilterEditCharTable)
{
    // In hex mode X passes although it is no digit, and Y has a message of its own, 63248, where G
    // gets the general 63222. In decimal mode X and Y lose this special treatment and both give
    // 63247.
    struct Case {
        int ch;
        bool hex;
        KeyVerdict want;
    } cases[] = {
        {'X', true, {true, 0}},       {'Y', true, {false, 63248}},  {'G', true, {false, 63222}},
        {'A', true, {true, 0}},       {'5', true, {true, 0}},       {8, true, {true, 0}},
        {'X', false, {false, 63247}}, {'Y', false, {false, 63247}}, {'7', false, {true, 0}},
        {'a', true, {false, 63222}}, // letters arrive upper-cased; a lower-case one is not a digit here
    };
    for (const Case &c : cases)
        EXPECT_EQ(FilterEditCharVerdict(c.ch, c.hex), c.want) << c.ch << " hex " << c.hex;
}

TEST(EditRules, ComboNotifyEditIsSilentDigitFilter)
{
    // This rule answers with a bare bool, so there is no message number that a caller could
    // report.
    EXPECT_TRUE(ComboNotifyEditCharPasses('c', true));
    EXPECT_FALSE(ComboNotifyEditCharPasses('c', false));
    EXPECT_TRUE(ComboNotifyEditCharPasses(8, false));
    EXPECT_FALSE(ComboNotifyEditCharPasses('G', true));
}

TEST(EditRules, FloatEditKeyTable)
{
    // The options are, in order, integer only, negative allowed and unfiltered. A key that the
    // options rule out is dropped with number 0; a message comes for a repeat. So a period on
    // "1.5" gives 63255, and a minus on "12-" gives 63254 wherever the first minus stands. The
    // keypad minus passes for negative reals but not for negative integers.
    const FloatEditOptions def{};
    const FloatEditOptions intNeg{true, true, false};
    const FloatEditOptions realNeg{false, true, false};
    const FloatEditOptions intOnly{true, false, false};
    const FloatEditOptions open{false, false, true};
    struct Case {
        FloatKey key;
        FloatEditOptions o;
        const char *text;
        KeyVerdict want;
    } cases[] = {
        {FloatKey::Digit, def, "", {true, 0}},
        {FloatKey::Navigation, def, "", {true, 0}},
        {FloatKey::Period, def, "1", {true, 0}},
        {FloatKey::Period, def, "1.5", {false, 63255}},
        {FloatKey::MainMinus, def, "", {false, 0}},
        {FloatKey::PadMinus, def, "", {false, 0}},
        {FloatKey::Other, def, "", {false, 0}},
        {FloatKey::MainMinus, intNeg, "", {true, 0}},
        {FloatKey::MainMinus, intNeg, "-1", {false, 63254}},
        {FloatKey::MainMinus, intNeg, "12-", {false, 63254}},
        {FloatKey::PadMinus, intNeg, "", {false, 0}},
        {FloatKey::Period, intNeg, "", {false, 0}},
        {FloatKey::PadMinus, realNeg, "", {true, 0}},
        {FloatKey::PadMinus, realNeg, "-", {false, 63254}},
        {FloatKey::Period, realNeg, "-1.", {false, 63255}},
        {FloatKey::MainMinus, intOnly, "", {false, 0}},
        {FloatKey::Period, intOnly, "", {false, 0}},
        {FloatKey::Other, open, "", {true, 0}},
        {FloatKey::Period, open, "1.2", {true, 0}},
    };
    int i = 0;
    for (const Case &c : cases)
        EXPECT_EQ(FloatEditKeyVerdict(c.key, c.o, QString::fromLatin1(c.text)), c.want) << "case " << i++;
}

namespace {
// Types text through the grouping rule the way the field inserts it.
QString TypeGrouped(uint32_t mode, const QString &typed, Serv3BCounters &c)
{
    QString out;
    for (QChar ch : typed) {
        // The last argument is the start of a selection, and -1 stands for none. The call also
        // updates the counters, so it must run exactly once for each character.
        const Serv3BCharAction a = Serv3BOnChar(c, mode, ch.unicode(), -1);
        // The blank belongs before the character and the line break after it. A refused character
        // leaves the insert flag unset and adds nothing.
        if (a.blankFirst)
            out += QLatin1Char(' ');
        if (a.insert)
            out += ch;
        if (a.lineBreakAfter)
            out += QLatin1Char('\n');
    }
    return out;
}
} // namespace

TEST(EditRules, Serv3BGroupingTable)
{
    // Hex and BCD group by two, bits by four and ASCII by one. In "1A2B3C" the 2 finds a full
    // group and asks for a blank first. A refused character is not counted, so "12A3" in BCD still
    // puts the blank before the 3.
    struct Case {
        uint32_t mode;
        const char *typed;
        const char *want;
    } cases[] = {
        {Serv3BHex, "1A2B3C", "1A 2B 3C"}, {Serv3BHex, "1 2", "1 2"},
        {Serv3BHex, "12 34", "12 34"}, // a blank that closes a group by hand is not doubled
        {Serv3BHex, "1G2", "12"},      // refused silently
        {Serv3BBcd, "12A3", "12 3"},       {Serv3BBcd, "12 34", "12 34"}, // BCD closes a group by hand as hex does
        {Serv3BBits, "101101", "1011 01"}, {Serv3BBits, "1011 01", "1011 01"},
        {Serv3BBits, "1021", "101"},       {Serv3BAscii, "ab", "a b"},
        {Serv3BAscii, "a b", "a  b"}, // in ASCII mode a typed blank leaves the column: the next letter adds one
        {Serv3BAscii, "{}~", "{ }"},  // 123-125 pass, 126 does not
    };
    for (const Case &c : cases) {
        Serv3BCounters counters;
        // Presetting the mode keeps the first character from being taken as a mode change.
        counters.lastMode = int(c.mode);
        EXPECT_EQ(TypeGrouped(c.mode, QString::fromLatin1(c.typed), counters), QString::fromLatin1(c.want)) << c.typed;
    }
}

TEST(EditRules, Serv3BBitsModeBreaksTheLineAfterEightGroups)
{
    // In bits mode already, or just switched to it from another mode: the count starts with the first digit.
    for (const uint32_t before : {uint32_t(Serv3BBits), uint32_t(Serv3BHex)}) {
        SCOPED_TRACE(before);
        Serv3BCounters c;
        c.lastMode = int(before);
        // Eight groups of four take 32 digits, and with the seven blanks between them the line is
        // 39 characters long. The break follows the 32nd digit, so the 33rd opens the next line
        // and both counters stand at 1.
        const QString text = TypeGrouped(Serv3BBits, QString(33, QLatin1Char('1')), c);
        const QStringList lines = text.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], QStringLiteral("1111 1111 1111 1111 1111 1111 1111 1111"));
        EXPECT_EQ(lines[0].size(), kServ3BBitsLineLength);
        EXPECT_EQ(lines[1], QStringLiteral("1"));
        EXPECT_EQ(c.column, 1);
        EXPECT_EQ(c.caretCount, 1);
    }
}

TEST(EditRules, Serv3BModeChangeRestartsTheGroup)
{
    // The hex digit leaves the column at 1. Had the count gone on across the mode change, the bit
    // would bring it to 2 instead of 1.
    Serv3BCounters c;
    c.lastMode = Serv3BHex;
    EXPECT_EQ(TypeGrouped(Serv3BHex, QStringLiteral("1"), c), QStringLiteral("1"));
    // The next character in another mode starts a new group without a blank.
    EXPECT_EQ(TypeGrouped(Serv3BBits, QStringLiteral("1"), c), QStringLiteral("1"));
    EXPECT_EQ(c.column, 1);
    EXPECT_EQ(c.lastMode, int(Serv3BBits));
}

TEST(EditRules, Serv3BSelectionSetsTheColumn)
{
    Serv3BCounters c;
    c.lastMode = Serv3BHex;
    // A column of 2 means a full hex group and would call for a blank. The selection start
    // overrides it, so the A counts as the first digit of a group.
    c.column = 2;
    const Serv3BCharAction a = Serv3BOnChar(c, Serv3BHex, 'A', 3); // selection from index 3: column 0
    EXPECT_FALSE(a.blankFirst);
    EXPECT_EQ(c.column, 1);
}

TEST(EditRules, Serv3BPasteRules)
{
    EXPECT_TRUE(Serv3BPasteTextIsHex(QStringLiteral("1A 2b FF")));
    EXPECT_FALSE(Serv3BPasteTextIsHex(QStringLiteral("1A -2")));
    EXPECT_FALSE(Serv3BPasteTextIsHex(QStringLiteral("1A\n2B")));
    EXPECT_FALSE(Serv3BPasteTextIsHex(QStringLiteral("1G")));
    // This check looks at modes and not at text; -1 means that nothing was copied yet. Hex mode
    // takes a paste even then, while BCD needs a copy made in hex or BCD mode.
    struct Case {
        uint32_t mode;
        int copied;
        bool want;
    } cases[] = {
        {Serv3BHex, -1, true},
        {Serv3BAscii, -1, false},
        {Serv3BBcd, int(Serv3BHex), true},
        {Serv3BBcd, int(Serv3BAscii), false},
        {Serv3BBcd, int(Serv3BBcd), true},
        {Serv3BBits, -1, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Serv3BPasteAllowedByMode(c.mode, c.copied), c.want) << c.mode << " " << c.copied;
}

TEST(EditRules, ValidatePrefixAndLeadingNumber)
{
    // The result is the length of the valid run at the start, so the 2 in "1G2H" does not count.
    // Lower-case digits are invalid here, which gives 0 for "a".
    EXPECT_EQ(ValidateEditValidPrefix(QStringLiteral("1G2H")), 1);
    EXPECT_EQ(ValidateEditValidPrefix(QStringLiteral("AF")), 2);
    EXPECT_EQ(ValidateEditValidPrefix(QStringLiteral("a")), 0);
    EXPECT_EQ(LeadingNumber(QStringLiteral("30000")), 30000);
    EXPECT_EQ(LeadingNumber(QStringLiteral("12ab")), 12);
    EXPECT_EQ(LeadingNumber(QStringLiteral("")), 0);
    EXPECT_EQ(LeadingNumber(QStringLiteral("x5")), 0);
    EXPECT_EQ(LeadingNumber(QStringLiteral("-4")), -4);
    EXPECT_EQ(LeadingNumber(QStringLiteral("+12")), 12);  // a plus sign as atol takes it
    EXPECT_EQ(LeadingNumber(QStringLiteral(" \t7x")), 7); // leading blanks and tabs
    // Twenty digits do not fit in 64 bits. The result must still be above 30000 and not wrap round
    // to a small or negative number.
    EXPECT_GT(LeadingNumber(QStringLiteral("99999999999999999999")), 30000);
}
