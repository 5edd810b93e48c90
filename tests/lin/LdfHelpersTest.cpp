// The value helpers of the LIN description file readers.
#include "lin/LdfParser.h"
#include "lin/LdfSectionText.h"

#include <gtest/gtest.h>

TEST(LdfHelpers, HexTextHasNoPrefixKeepsTheLastEightDigitsAndRefusesOtherCharacters)
{
    const struct {
        const char *text;
        uint32_t value;
    } cases[] = {
        {"ff", 255},
        {"FF", 255},
        {"", 0},
        {"123456789", 0x23456789u},
        {"1G", 0xFFFFFFFFu},
        {"1-", 0xFFFFFFFFu},
        {"0x1F", 0xFFFFFFFFu},
        {" 1", 0xFFFFFFFFu},
        {"0", 0},
        {"aBc9", 0xABC9},
        {"FFFFFFFF", 0xFFFFFFFFu},
        {"100000000", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HexTextToValue(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(HexTextToValue(nullptr), 0u);
}

TEST(LdfHelpers, ProtectedIdentifiersOfAllSixtyFourIdentifiers)
{
    for (uint8_t id = 0; id < 64; ++id) {
        auto bit = [id](int n) { return (id >> n) & 1; };
        const int p0 = bit(0) ^ bit(1) ^ bit(2) ^ bit(4);
        const int p1 = 1 - (bit(1) ^ bit(3) ^ bit(4) ^ bit(5));
        EXPECT_EQ(ComputeLinProtectedId(id), uint8_t(id | (p0 << 6) | (p1 << 7))) << int(id);
    }
    EXPECT_EQ(ComputeLinProtectedId(0x00), 0x80);
    EXPECT_EQ(ComputeLinProtectedId(0x3D), 0x7D);
}

TEST(LdfHelpers, BitFieldsAreSetLeastSignificantBitFirstAndNeverCleared)
{
    const struct {
        int start, length;
        uint32_t value;
        uint8_t before[3], after[3];
    } cases[] = {
        {4, 8, 0xAB, {0, 0, 0}, {0xB0, 0x0A, 0}}, {10, 4, 0xF, {0, 0, 0}, {0, 0x3C, 0}},
        {0, 8, 0x00, {0xFF, 0, 0}, {0xFF, 0, 0}}, // set only
        {0, 3, 0xFF, {0, 0, 0}, {0x07, 0, 0}},    // the length bounds it
        {0, 24, 0x1, {0, 0, 0}, {0x01, 0, 0}},    {16, 8, 0x81, {0, 0, 0}, {0, 0, 0x81}},
    };
    for (const auto &c : cases) {
        uint8_t b[3] = {c.before[0], c.before[1], c.before[2]};
        SetBitField(b, c.start, c.length, c.value);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(b[i], c.after[i]) << c.start << "/" << c.length << " byte " << i;
    }
}

// What lies inside braces is worked out once per text; a text changed in place (or a next text of the same size
// that takes its buffer) is worked out again, so a heading is never taken for an item of a section gone.
TEST(LdfHelpers, BracesAreWorkedOutAgainForATextChangedInPlace)
{
    QString text(QLatin1String("{a}b c"));
    EXPECT_TRUE(ldf::InsideBraces(text, 1));
    EXPECT_FALSE(ldf::InsideBraces(text, 3));
    text[0] = u'x';
    text[4] = u'{';
    EXPECT_FALSE(ldf::InsideBraces(text, 1));
    EXPECT_TRUE(ldf::InsideBraces(text, 5));
}
