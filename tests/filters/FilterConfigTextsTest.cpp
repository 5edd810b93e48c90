// What the filter configuration's OK makes of a pattern, without the dialog: the range checks, value and mask,
// the data texts, the responder's digits and the frame list entries.
#include "filters/FilterConfigTexts.h"

#include <gtest/gtest.h>

using namespace filters;

TEST(FilterConfigTexts, IdentifierRangeChecksByProtocolAndBase)
{
    struct Case {
        const char *protocol;
        bool hex;
        const char *text;
        // 0 means the text is accepted; anything else is the number of the message to show.
        unsigned message;
    };
    // Most limits are tested as a pair, the last accepted value and the first refused one: 2047
    // and 2048 for 11 bits, 63 and 64 for 6 bits. The refused number depends on protocol and base.
    // A lead digit of X, Y or Z is not refused, and an empty protocol has no limit at all.
    const Case cases[] = {
        {"CAN - STD", true, "7FF", 0},
        {"CAN - STD", true, "800", 63449},
        {"CAN - STD", true, "XFF", 0},
        {"CAN - STD", true, "YFF", 0},
        {"CAN - STD", true, "80", 0}, // shorter than the full width: not range-checked
        {"CAN - STD", false, "2047", 0},
        {"CAN - STD", false, "2048", 63251},
        {"CAN - STD", false, "Z", 0},
        {"CAN - EXT", true, "1FFFFFFF", 0},
        {"CAN - EXT", true, "20000000", 63449},
        {"CAN - EXT", false, "536870911", 0},
        {"CAN - EXT", false, "536870912", 41631},
        {"J1939", true, "20000000", 63449},
        {"J1939", false, "536870912", 63252},
        {"J1939", false, "536870911", 0},
        {"LIN_1x", false, "63", 0},
        {"LIN_1x", false, "64", 63253},
        {"LIN_2x", false, "64", 63253},
        {"LIN_1x", true, "3F", 0},
        {"LIN_1x", true, "40", 63449},
        {"LIN_2x", true, "40", 63449},
        // J1850 identifiers wider than the protocol are refused in decimal
        {"J1850 - 3H (VPWM)", false, "16777215", 0},
        {"J1850 - 3H (VPWM)", false, "16777216", 63449},
        {"J1850 - 3H (PWM)", false, "99999999", 63449},
        {"J1850 - 1H (VPWM)", false, "255", 0},
        {"J1850 - 1H (VPWM)", false, "256", 63449},
        {"J1850 - 3H (PWM)", true, "FFFFFF", 0},
        {"", true, "FFF", 0},
        {"", false, "99999", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IdRangeMessage(QString::fromLatin1(c.protocol), c.hex, QString::fromLatin1(c.text)), c.message)
            << c.protocol << " " << c.text;
    // The second argument decides how large the first digit may be: the same "800" fails with 1
    // and passes with 3. An empty text has no digit to refuse.
    EXPECT_EQ(IsIdLeadDigitInRange(QStringLiteral("800"), 1), 0);
    EXPECT_EQ(IsIdLeadDigitInRange(QStringLiteral("800"), 3), 1);
    EXPECT_EQ(IsIdLeadDigitInRange(QString(), 1), 1);
}

TEST(FilterConfigTexts, ValueMaskAndDataTexts)
{
    IdStates id{};
    // Index 0 is the least significant bit, 2 stands for one and 1 for zero. Ones at bits 0, 1, 5
    // and 8 give 1 + 2 + 32 + 256 = 0x123.
    const uint8_t bits123[11] = {2, 2, 1, 1, 1, 2, 1, 1, 2, 1, 1};
    for (int i = 0; i < 11; ++i)
        id[size_t(i)] = bits123[i];
    uint32_t v = 0, m = 0;
    IdValueAndMask(id, &v, &m);
    EXPECT_EQ(v, 0x123u);
    // Each of the 11 bits is defined as one or zero, so all of them are in the mask; the untouched
    // states above are don't care and stay out.
    EXPECT_EQ(m, 0x7FFu);
    // The digits are padded to an even count in lower case, so three digits become four and zero
    // becomes "00".
    EXPECT_EQ(EvenLengthHex(v), QStringLiteral("0123"));
    EXPECT_EQ(EvenLengthHex(m), QStringLiteral("07ff"));
    EXPECT_EQ(EvenLengthHex(0x1FFFFFFF), QStringLiteral("1fffffff"));
    EXPECT_EQ(EvenLengthHex(0), QStringLiteral("00"));

    DataStates data{};
    // 64 states make eight groups, and each group, the last one included, is followed by a blank.
    DataTexts t = ComposeDataTexts(data, 64);
    EXPECT_EQ(t.pattern, QStringLiteral("xx xx xx xx xx xx xx xx "));
    EXPECT_EQ(t.value, QStringLiteral("00 00 00 00 00 00 00 00 "));
    EXPECT_EQ(t.mask, QStringLiteral("00 00 00 00 00 00 00 00 "));
    // Data bytes start with the most significant bit, unlike identifiers. The low half 1?10 shows
    // as "y"; its open bit is 0 in both value and mask, which gives 1010 = a and 1011 = b, so the
    // byte reads 1a with mask fb.
    const uint8_t byte0[8] = {1, 1, 1, 2, 2, 0, 2, 1}; // 0001, then 1?10 mixed
    for (int j = 0; j < 8; ++j)
        data[size_t(j)] = byte0[j];
    for (int j = 8; j < 16; ++j)
        data[size_t(j)] = 2;
    // 81 states give ten groups, two more than 64 states.
    t = ComposeDataTexts(data, 81);
    EXPECT_EQ(t.pattern, QStringLiteral("1y ff xx xx xx xx xx xx xx xx "));
    EXPECT_EQ(t.value, QStringLiteral("1a ff 00 00 00 00 00 00 00 00 "));
    EXPECT_EQ(t.mask, QStringLiteral("fb ff 00 00 00 00 00 00 00 00 "));
}

TEST(FilterConfigTexts, ResponderDigitsAndIdentifiers)
{
    IdStates id{};
    id[28] = 2;
    id[27] = 1;
    id[0] = 1;
    id[1] = 2;
    // Here the digits are the bit values themselves: state 2 becomes "1", state 1 becomes "0" and
    // don't care becomes "2". The text starts with bit 28, so bits 26 to 2 are the 25 twos in the
    // middle.
    const QString digits = ResponderIdDigits(id);
    ASSERT_EQ(digits.size(), 29);
    EXPECT_EQ(digits, QStringLiteral("10") + QString(25, u'2') + QStringLiteral("10"));
    DataStates data{};
    data[0] = 1;
    data[80] = 2;
    // Data digits keep the order of the states, so state 0 comes first and state 80 last.
    const QString d = ResponderDataDigits(data);
    ASSERT_EQ(d.size(), 81);
    EXPECT_EQ(d.front(), u'0');
    EXPECT_EQ(d.back(), u'1');
    EXPECT_EQ(d.mid(1, 79), QString(79, u'2'));
    // This text writes the states as stored, without the translation above: state 1 stays "1" and
    // don't care stays "0".
    EXPECT_EQ(StatesDigits(data).left(2), QStringLiteral("10"));

    EXPECT_EQ(ResponderHexId(0x7E8, QStringLiteral("CAN - STD")), QStringLiteral("7E8"));
    // The protocol alone sets the number of digits: 3, 8, 2 or 6 in these cases. Without a
    // protocol the result is empty.
    EXPECT_EQ(ResponderHexId(0x7E8, QStringLiteral("J1939")), QStringLiteral("000007E8"));
    EXPECT_EQ(ResponderHexId(60, QStringLiteral("LIN_2x")), QStringLiteral("3C"));
    EXPECT_EQ(ResponderHexId(60, QStringLiteral("LIN_1x")), QStringLiteral("3C"));
    EXPECT_EQ(ResponderHexId(0x6A, QStringLiteral("J1850 - 3H (PWM)")), QStringLiteral("00006A"));
    EXPECT_EQ(ResponderHexId(5, QString()), QString());
}

TEST(FilterConfigTexts, FrameListEntriesInBothBases)
{
    struct Case {
        const char *protocol;
        uint32_t id;
        const char *hex;
        const char *dec;
    };
    // Both bases pad with zeros to a width set by the protocol. 0x686AF1 is 6843121 and is shown
    // with eight places, 0x3F is 63 and is shown with three.
    const Case cases[] = {
        {"CAN - STD", 0x7E8, "7E8 ENG", "2024 ENG"},
        {"CAN - EXT", 0x18DAF110, "18DAF110 ENG", "417001744 ENG"},
        {"J1939", 0x0CF00400, "0CF00400 ENG", "217056256 ENG"},
        {"J1850 - 3H (VPWM)", 0x686AF1, "686AF1 ENG", "06843121 ENG"},
        {"J1850 - 1H (VPWM)", 0x3F, "3F ENG", "063 ENG"},
        {"LIN_1x", 0x3C, "3C ENG", "60 ENG"},
        {"LIN_2x", 0x3C, "3C ENG", "60 ENG"},
    };
    for (const Case &c : cases) {
        const QString p = QString::fromLatin1(c.protocol);
        EXPECT_EQ(FrameListEntry(c.id, QStringLiteral("ENG"), p, true), QString::fromLatin1(c.hex));
        EXPECT_EQ(FrameListEntry(c.id, QStringLiteral("ENG"), p, false), QString::fromLatin1(c.dec));
    }
    // Without a protocol there is no width to format by, so not even the name is returned.
    EXPECT_EQ(FrameListEntry(1, QStringLiteral("ENG"), QString(), true), QString());
}
