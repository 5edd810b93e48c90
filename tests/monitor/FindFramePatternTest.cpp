// The Find Frame pattern: nibble characters, identifier text and bits in both directions, the OK range check and
// the record match.
#include "monitor/FindFramePattern.h"

#include <gtest/gtest.h>

using namespace find_frame;

namespace {
constexpr uint8_t X = kDontCare, O = kMustBe0, I = kMustBe1;
} // namespace

TEST(FindFramePattern, NibbleCharacters)
{
    struct Case {
        uint8_t b[4];
        char c;
    } cases[] = {{{X, X, X, X}, 'X'}, {{X, X, I, I}, 'Y'}, {{I, X, X, X}, 'Y'}, {{O, O, O, O}, '0'},
                 {{O, I, I, I}, '7'}, {{I, O, I, O}, 'A'}, {{I, I, I, I}, 'F'}};
    for (const Case &c : cases)
        EXPECT_EQ(NibbleChar(c.b[0], c.b[1], c.b[2], c.b[3]), QLatin1Char(c.c)) << c.c;
}

TEST(FindFramePattern, IdTextFromBits)
{
    Pattern p;
    EXPECT_EQ(IdTextFromBits(p.idBits, 11), QStringLiteral("XXX"));
    EXPECT_EQ(IdTextFromBits(p.idBits, 29), QStringLiteral("XXXXXXXX"));
    EXPECT_EQ(IdTextFromBits(p.idBits, 6), QStringLiteral("XX"));
    // Bits 0-3 don't care, bit 4 = 1, bits 5-10 = 0.
    p.idBits[4] = I;
    for (int k = 5; k <= 10; ++k)
        p.idBits[k] = O;
    EXPECT_EQ(IdTextFromBits(p.idBits, 11), QStringLiteral("01X"));
    // Bits 0 and 1 don't care and bits 2 and 3 = 1: the right character is mixed.
    p.idBits[2] = p.idBits[3] = I;
    EXPECT_EQ(IdTextFromBits(p.idBits, 11), QStringLiteral("01Y"));
    // The top group of 11 bits is bits 8 to 10: mixed while one of them is don't care, a digit of three bits once
    // none is.
    Pattern top;
    top.idBits[10] = I;
    EXPECT_EQ(IdTextFromBits(top.idBits, 11), QStringLiteral("YXX"));
    top.idBits[8] = top.idBits[9] = O;
    EXPECT_EQ(IdTextFromBits(top.idBits, 11), QStringLiteral("4XX"));
    // The top group of 29 bits is bit 28 alone.
    Pattern q;
    q.idBits[28] = I;
    EXPECT_EQ(IdTextFromBits(q.idBits, 29), QStringLiteral("1XXXXXXX"));
    q.idBits[28] = O;
    EXPECT_EQ(IdTextFromBits(q.idBits, 29), QStringLiteral("0XXXXXXX"));
}

TEST(FindFramePattern, IdBitsFromText)
{
    Pattern p;
    // Typing 7 into an empty CAN - STD edit: the text counts as 007.
    SetIdBitsFromText(p.idBits, FilledIdText(QStringLiteral("7"), QStringLiteral("CAN - STD")), 11);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(p.idBits[k], I) << k;
    for (int k = 3; k < 11; ++k)
        EXPECT_EQ(p.idBits[k], O) << k;
    EXPECT_EQ(IdTextFromBits(p.idBits, 11), QStringLiteral("007"));

    // "Y" keeps the mixed states of its nibble while the others change.
    Pattern m;
    m.idBits[2] = m.idBits[3] = I;
    SetIdBitsFromText(m.idBits, QStringLiteral("5AY"), 11);
    EXPECT_EQ(m.idBits[0], X);
    EXPECT_EQ(m.idBits[2], I);
    EXPECT_EQ(IdTextFromBits(m.idBits, 11), QStringLiteral("5AY"));

    // Switching from 29 bits to 11: the upper bits become don't care.
    Pattern e;
    SetIdBitsFromText(e.idBits, QStringLiteral("1FFFFFFF"), 29);
    EXPECT_EQ(e.idBits[28], I);
    SetIdBitsFromText(e.idBits, IdTextFromBits(e.idBits, 11), 11);
    for (int k = 11; k < 29; ++k)
        EXPECT_EQ(e.idBits[k], X) << k;
    EXPECT_EQ(IdTextFromBits(e.idBits, 11), QStringLiteral("7FF"));

    EXPECT_EQ(FilledIdText(QString(), QStringLiteral("J1939")), QStringLiteral("00000000"));
    EXPECT_EQ(FilledIdText(QString(), QStringLiteral("I/O")), QString());
}

TEST(FindFramePattern, DataNibbles)
{
    Pattern p;
    EXPECT_EQ(DataNibbleChar(p.dataBits, 0), QLatin1Char('X'));
    SetDataNibbleFromChar(p.dataBits, 3, QLatin1Char('a'), true); // 1010 on buttons 24..27
    EXPECT_EQ(p.dataBits[24], I);
    EXPECT_EQ(p.dataBits[25], O);
    EXPECT_EQ(p.dataBits[26], I);
    EXPECT_EQ(p.dataBits[27], O);
    EXPECT_EQ(DataNibbleChar(p.dataBits, 26), QLatin1Char('A'));
    EXPECT_EQ(DataNibbleChar(p.dataBits, 28), QLatin1Char('X'));
    p.dataBits[28] = I;
    EXPECT_EQ(DataNibbleChar(p.dataBits, 31), QLatin1Char('Y'));
    SetDataNibbleFromChar(p.dataBits, 3, QLatin1Char('Y'), false);
    EXPECT_EQ(p.dataBits[28], I);
    SetDataNibbleFromChar(p.dataBits, 3, QLatin1Char('X'), false);
    EXPECT_EQ(p.dataBits[28], X);
    SetDataNibbleFromChar(p.dataBits, 9, QLatin1Char('G'), false); // no digit: 0
    EXPECT_EQ(DataNibbleChar(p.dataBits, 79), QLatin1Char('0'));
}

TEST(FindFramePattern, OkRangeCheck)
{
    struct Case {
        const char *protocol, *text;
        unsigned result;
    } cases[] = {
        {"CAN - STD", "800", 63449},       {"CAN - STD", "7FF", 0},
        {"CAN - STD", "X00", 0},           {"CAN - STD", "80", 0},
        {"CAN - STD", "Y00", 0},           {"CAN - STD", "", 63672},
        {"CAN - EXT", "FFFFFFF", 0},       {"CAN - EXT", "2FFFFFFF", 63449},
        {"CAN - EXT", "1FFFFFFF", 0},      {"J1939", "2FFFFFFF", 63449},
        {"LIN_2x", "40", 63449},           {"LIN_1x", "3F", 0},
        {"J1850 - 3H (PWM)", "FFFFFF", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CheckIdText(QLatin1String(c.text), QLatin1String(c.protocol)), c.result) << c.protocol << c.text;
}

TEST(FindFramePattern, RecordMatch)
{
    Pattern p;
    EXPECT_TRUE(MatchIdPattern(p, 0x123, 1));
    SetIdBitsFromText(p.idBits, QStringLiteral("12X"), 11);
    EXPECT_TRUE(MatchIdPattern(p, 0x12F, 1));
    EXPECT_FALSE(MatchIdPattern(p, 0x13F, 1));
    EXPECT_TRUE(MatchIdPattern(p, 0x13F, 0)); // no width: true

    Pattern d;
    EXPECT_TRUE(MatchDataPattern(d, QString()));
    SetDataNibbleFromChar(d.dataBits, 3, QLatin1Char('5'), false); // byte 3 low nibble 5
    EXPECT_FALSE(MatchDataPattern(d, QStringLiteral("11 22")));
    EXPECT_FALSE(MatchDataBytes(d, nullptr, 0));
    EXPECT_TRUE(MatchDataPattern(d, QStringLiteral("00 00 00 F5")));
    EXPECT_FALSE(MatchDataPattern(d, QStringLiteral("00000004")));
}
