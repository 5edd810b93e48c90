// The one signal bit extraction: fields in the three byte orders, bits outside the data, the field as text and
// the two sign rules.
#include "framework/SignalBits.h"

#include <gtest/gtest.h>

#include <string>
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

// A 64-byte frame: fields at byte 8 and byte 60 in every order, fields of 33 to 64 bits, and fields whose last
// bit lies past the data (which the decoders then leave without a value).
TEST(SignalBits, FieldsOfALongFrame)
{
    std::vector<uint8_t> d(64, 0);
    for (size_t i = 0; i < d.size(); ++i)
        d[i] = uint8_t(0x11 * (i % 15) + 1);
    d[8] = 0x9A;
    d[9] = 0xBC;
    d[60] = 0x12;
    d[61] = 0x34;
    d[62] = 0x56;
    d[63] = 0x78;
    struct Case {
        const char *what;
        uint32_t order;
        int64_t startByte, startBit;
        uint32_t length;
        uint64_t raw;
        bool fits;
    };
    const Case cases[] = {
        {"Motorola forward at byte 8", kMotorolaForward, 8, 7, 16, 0x9ABC, true},
        {"Intel at byte 8", kIntel, 8, 0, 16, 0xBC9A, true},
        {"Motorola backward at byte 8", kMotorolaBackward, 8, 0, 16, 0x9ABC, true},
        {"Motorola forward, last four bytes", kMotorolaForward, 60, 7, 32, 0x12345678, true},
        {"Intel, last four bytes", kIntel, 60, 0, 32, 0x78563412, true},
        {"Intel 40 bits keep their high byte", kIntel, 59, 0, 40, 0x78563412ull << 8 | d[59], true},
        {"Motorola forward 64 bits", kMotorolaForward, 56, 7, 64,
         uint64_t(d[56]) << 56 | uint64_t(d[57]) << 48 | uint64_t(d[58]) << 40 | uint64_t(d[59]) << 32 | 0x12345678,
         true},
        {"Intel 64 bits across bytes 56-63", kIntel, 56, 0, 64,
         0x7856341200000000ull | uint64_t(d[59]) << 24 | uint64_t(d[58]) << 16 | uint64_t(d[57]) << 8 | d[56], true},
        {"Intel one bit past the data", kIntel, 60, 1, 32, 0x78563412u >> 1, false},
        {"Motorola forward ending one bit past the data", kMotorolaForward, 63, 6, 8, 0x78 << 1 & 0xFF, false},
        {"Motorola backward past the data", kMotorolaBackward, 63, 4, 8, 0x80, false},
        {"a start byte past the data", kIntel, 64, 0, 1, 0, false},
    };
    for (const Case &c : cases) {
        const int64_t first = FirstIndex(c.order, c.startByte, c.startBit);
        EXPECT_EQ(Raw(d.data(), 64, c.order, first, c.length), c.raw) << c.what;
        EXPECT_EQ(Fits(first, c.length, 64), c.fits) << c.what;
        // The whole-byte extraction agrees with the bit-by-bit field text.
        const QString text = BitText(d.data(), 64, c.order, first, c.length);
        EXPECT_EQ(text.toULongLong(nullptr, 2), c.raw) << c.what;
    }
}

// The one scaling: the raw value, read as a two's-complement number of the field's length when signed, times
// resolution plus offset.
TEST(SignalBits, OneScalingFormula)
{
    struct Case {
        uint64_t raw;
        uint32_t length;
        bool isSigned;
        double resolution, offset, value;
    };
    const Case cases[] = {
        {0xFF, 8, true, 1, 10, 9},
        {0xFE, 8, true, 1, 5, 3},
        {0xFF, 8, true, 0.5, 10, 9.5},
        {0xFF, 8, false, 1, 10, 265},
        {0x80, 8, true, 1, 0, -128},
        {0x7F, 8, true, 1, 0, 127},
        {0x1FF, 8, true, 1, 0, -1}, // bits above the field do not count
        {0x8000000001ull, 40, true, 1, 0, -549755813887.0},
        {0xFFFFFFFFFFull, 40, false, 1, 0, 1099511627775.0},
        {0xFFFFFFFFFFFFFFFFull, 64, true, 2, 1, -1},
        {0x8000000000000000ull, 64, false, 1, 0, 9223372036854775808.0},
        {0, 0, true, 1, 4, 4},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(ScaledValue(c.raw, c.length, c.isSigned, c.resolution, c.offset), c.value)
            << std::hex << c.raw << ' ' << std::dec << c.length << ' ' << c.isSigned;
    EXPECT_EQ(SignedRaw(0xFFFF, 16), -1);
    EXPECT_EQ(SignedRaw(0x8000, 16), -32768);
    EXPECT_EQ(SignedRaw(0x7FFF, 16), 32767);
    EXPECT_EQ(SignedRaw(1, 1), -1);
}

} // namespace

TEST(SignalBitFunctions, ExtractBitField)
{
    struct Case {
        uint32_t value;
        int32_t msb, length;
        uint32_t result;
    };
    const Case cases[] = {
        {0xB4, 7, 1, 1},           {0xB4, 5, 3, 6},
        {0xB4, 6, 1, 0},           {0xDEADBEEF, 31, 32, 0xDEADBEEF},
        {0xDEADBEEF, 31, 0, 0},    {0xDEADBEEF, 31, 4, 0xD},
        {0xDEADBEEF, 3, 4, 0xF},   {0xF, 1, 4, 0xC}, // below bit 0: 0
        {0x80000000, 40, 10, 0x1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExtractBitField(c.value, c.msb, c.length), c.result) << c.value << ' ' << c.msb << ' ' << c.length;
}

TEST(SignalBitFunctions, HexTextToBitStrings)
{
    char bits[81] = {};
    HexTextToBitString("A01F0000000000000000", bits);
    EXPECT_EQ(std::string(bits, 16), "1010000000011111");
    EXPECT_EQ(std::string(bits + 16, 64), std::string(64, '0'));
    HexTextToBitStringLsbFirst("A01F0000000000000000", bits);
    EXPECT_EQ(std::string(bits, 16), "0000010111111000");
    // 'G' counts as its low four bits (7), a blank as 0; a short text ends at its terminator, the rest is '0'.
    HexTextToBitString("G a", bits);
    EXPECT_EQ(std::string(bits, 12), "011100001010");
    EXPECT_EQ(std::string(bits + 12, 68), std::string(68, '0'));
    bits[80] = 'x';
    const char shortText[2] = {'F', '\0'};
    HexTextToBitStringLsbFirst(shortText, bits);
    EXPECT_EQ(std::string(bits, 8), "00001111");
    EXPECT_EQ(std::string(bits + 8, 72), std::string(72, '0'));
    EXPECT_EQ(bits[80], 'x'); // exactly 80 characters, no terminator
}
