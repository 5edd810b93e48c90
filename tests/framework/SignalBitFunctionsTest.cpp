// The bit functions of SignalBits.cpp at the edges that the signal tests (tests/signals/SignalBitsTest.cpp) leave
// open: shifts far outside the value, lengths above 32, the empty field and the digit pairs of the bit rows.
#include "framework/SignalBits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace {

// The header's contract: a length of 0 gives 0, lengths above 32 are taken as 32, and bits below bit 0 or above
// bit 31 of the value read as 0, however far the field lies outside it.
TEST(SignalBitEdges, ExtractBitFieldFarOutside)
{
    struct Case {
        uint32_t value;
        int32_t msb, length;
        uint32_t result;
    };
    const Case cases[] = {
        {0xFFFFFFFF, 70, 4, 0},            // the field lies 64 bits or more above bit 0: nothing of the value
        {0xFFFFFFFF, 66, 3, 0},            // lowest bit of the field exactly at bit 64
        {0xFFFFFFFF, -61, 4, 0},           // lowest bit of the field exactly 64 bits below bit 0
        {0xFFFFFFFF, -60, 4, 0},           // 63 bits below: still nothing of the value
        {0xDEADBEEF, 31, 40, 0xDEADBEEF},  // a length above 32 is taken as 32
        {0xDEADBEEF, 31, -3, 0},           // a negative length gives 0
        {0xDEADBEEF, 0, 1, 1},             // bit 0 alone
        {0xDEADBEEF, 7, 8, 0xEF},          // no shift
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExtractBitField(c.value, c.msb, c.length), c.result) << c.value << ' ' << c.msb << ' ' << c.length;
}

TEST(SignalBitEdges, BitRowsOfEveryDigit)
{
    // Twenty digits, the last ones included: each digit's most significant bit first; the LSB-first row takes the
    // digits in pairs, 16 x first + second, bit 0 first.
    // The rows are 80 characters; the 8 after them stand for the caller's next variables and stay as they are.
    char bits[88];
    std::fill(std::begin(bits), std::end(bits), 'x');
    const std::string guard(8, 'x');
    HexTextToBitString("123456789ABCDEF0FEDC", bits);
    EXPECT_EQ(std::string(bits + 80, 8), guard);
    const std::string msb(bits, 80);
    EXPECT_EQ(msb.substr(0, 16), "0001001000110100");
    EXPECT_EQ(msb.substr(64, 16), "1111111011011100");
    HexTextToBitStringLsbFirst("123456789ABCDEF0FEDC", bits);
    EXPECT_EQ(std::string(bits + 80, 8), guard);
    const std::string lsb(bits, 80);
    EXPECT_EQ(lsb.substr(0, 8), "01001000");  // 0x12
    EXPECT_EQ(lsb.substr(8, 8), "00101100");  // 0x34
    EXPECT_EQ(lsb.substr(56, 8), "00001111"); // 0xF0
    EXPECT_EQ(lsb.substr(72, 8), "00111011"); // 0xDC
    // A null text is all zeros.
    HexTextToBitString(nullptr, bits);
    EXPECT_EQ(std::string(bits, 80), std::string(80, '0'));
    HexTextToBitStringLsbFirst(nullptr, bits);
    EXPECT_EQ(std::string(bits, 80), std::string(80, '0'));
    EXPECT_EQ(std::string(bits + 80, 8), guard);
}

TEST(SignalBitEdges, TwosComplementValue)
{
    EXPECT_DOUBLE_EQ(signal_bits::TwosComplementValue(0x80, 8), -128.0);
    EXPECT_DOUBLE_EQ(signal_bits::TwosComplementValue(0xFFFF, 16), -1.0);
    EXPECT_DOUBLE_EQ(signal_bits::TwosComplementValue(1, 1), -1.0);
}

TEST(SignalBitEdges, BitTextOfOneBit)
{
    const uint8_t data[2] = {0x80, 0x01};
    EXPECT_EQ(signal_bits::BitText(data, 2, signal_bits::kMotorolaForward, 0, 1), QStringLiteral("1"));
    EXPECT_EQ(signal_bits::BitText(data, 2, signal_bits::kMotorolaForward, 1, 1), QStringLiteral("0"));
    EXPECT_EQ(signal_bits::BitText(data, 2, signal_bits::kIntel, 8, 1), QStringLiteral("1"));
    EXPECT_EQ(signal_bits::BitText(data, 2, signal_bits::kIntel, 0, 9), QStringLiteral("110000000"));
    EXPECT_TRUE(signal_bits::BitText(data, 2, signal_bits::kIntel, 0, 0).isEmpty());
}

} // namespace
