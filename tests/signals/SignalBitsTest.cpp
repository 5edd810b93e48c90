// The one signal bit extraction: fields in the three byte orders, bits outside the data, the field as text and
// the two sign rules.
#include "signals/SignalBits.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace signal_bits;

struct FieldCase {
    const char *what;
    std::vector<uint8_t> data;
    uint32_t order;
    int64_t startByte, startBit;
    uint32_t length;
    uint64_t raw;
    const char *text;
};

TEST(SignalBits, FieldsInTheThreeByteOrders)
{
    const std::vector<uint8_t> d2 = {0x12, 0x34};
    const FieldCase cases[] = {
        {"Motorola forward 16 bits", d2, kMotorolaForward, 0, 7, 16, 0x1234, "0001001000110100"},
        {"Intel 16 bits", d2, kIntel, 0, 0, 16, 0x3412, "0011010000010010"},
        {"Motorola backward 16 bits", d2, kMotorolaBackward, 0, 0, 16, 0x1234, "0001001000110100"},
        {"Motorola forward nibble from bit 3", {0xA5}, kMotorolaForward, 0, 3, 4, 0x5, "0101"},
        {"Motorola backward nibble from bit 3", {0xA5}, kMotorolaBackward, 0, 3, 4, 0x2, "0010"},
        {"Intel nibble from bit 3", {0xA5}, kIntel, 0, 3, 4, 0x4, "0100"},
        {"Motorola forward continues at bit 7 of the next byte",
         {0xAB, 0xCD},
         kMotorolaForward,
         0,
         3,
         8,
         0xBC,
         "10111100"},
        {"Intel 12 bits from bit 12", {0x00, 0xA5, 0x3C}, kIntel, 1, 4, 12, 0x3CA, "001111001010"},
        {"bits past the data read 0", {0xFF}, kMotorolaForward, 0, 7, 12, 0xFF0, "111111110000"},
        {"a start bit beyond 7 reads 0 before the data", {0xFF}, kMotorolaForward, 0, 9, 4, 0x3, "0011"},
        {"more than 64 bits keep the last 64", std::vector<uint8_t>(9, 0xFF), kIntel, 0, 0, 72, 0xFFFFFFFFFFFFFFFFull,
         "111111111111111111111111111111111111111111111111111111111111111111111111"},
        {"no order of the three takes no bit", d2, 4, 0, 0, 16, 0, nullptr},
        {"empty field", d2, kIntel, 0, 0, 0, 0, ""},
    };
    for (const FieldCase &c : cases) {
        const uint32_t bytes = uint32_t(c.data.size());
        const int64_t first = FirstIndex(c.order, c.startByte, c.startBit);
        EXPECT_EQ(Raw(c.data.data(), bytes, c.order, first, c.length), c.raw) << c.what;
        if (c.text != nullptr) {
            EXPECT_EQ(BitText(c.data.data(), bytes, c.order, first, c.length), QLatin1String(c.text)) << c.what;
        }
    }
}

TEST(SignalBits, FitsOnlyInsideTheData)
{
    EXPECT_TRUE(Fits(0, 16, 2));
    EXPECT_TRUE(Fits(8, 8, 2));
    EXPECT_FALSE(Fits(9, 8, 2));
    EXPECT_FALSE(Fits(-1, 1, 2));
    EXPECT_TRUE(Fits(16, 0, 2));
    EXPECT_FALSE(Fits(0, 1, 0));
}

TEST(SignalBits, SignRules)
{
    // The magnitude rule: 0xFE over 8 bits is -2, and the offset goes onto the magnitude before the sign.
    EXPECT_EQ(TwosComplementMagnitude(0xFE, 8), 2u);
    EXPECT_EQ(TwosComplementMagnitude(0x80, 8), 128u);
    EXPECT_EQ(TwosComplementMagnitude(0xFFFFFFFFull, 32), 1u);
    EXPECT_EQ(TwosComplementMagnitude(0x1FFFFFFFFull, 40), 1u); // at most 32 bits of mask
    EXPECT_DOUBLE_EQ(ScaledMagnitude(2.0, 0.5, 10.0, true), -11.0);
    EXPECT_DOUBLE_EQ(ScaledMagnitude(2.0, 0.5, 10.0, false), 11.0);
    // The value rule of the frame details: 0xFF over 8 bits is -1.
    EXPECT_DOUBLE_EQ(TwosComplementValue(0xFF, 8), -1.0);
    EXPECT_DOUBLE_EQ(TwosComplementValue(0x80, 8), -128.0);
}

} // namespace
