// The one reading of hexadecimal digits, and the "%x" scan that the C library's sscanf did before it.
#include "platform/HexDigits.h"
#include "platform/CLocaleNumbers.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

TEST(HexDigits, DigitValues)
{
    struct Case {
        char16_t c;
        // orLowBits is the digit's value for a digit and the low four bits of the code for
        // anything else: 'g' is 0x67, so 7, and ':' is 0x3A, so 10.
        int value, orLowBits;
    };
    // The characters right beside the digit ranges ('/', ':', '@', 'G', '`', 'g') catch a range
    // check that is off by one. 0xFF11 and 0x00E9 lie above ASCII and must not pass as digits,
    // though their low bits still count: 1 and 9.
    const Case cases[] = {
        {u'0', 0, 0},  {u'9', 9, 9},  {u'a', 10, 10}, {u'f', 15, 15}, {u'A', 10, 10},  {u'F', 15, 15},
        {u'g', -1, 7}, {u'G', -1, 7}, {u'x', -1, 8},  {u' ', -1, 0},  {u'/', -1, 15},  {u':', -1, 10},
        {u'@', -1, 0}, {u'`', -1, 0}, {u'\0', -1, 0}, {u'-', -1, 13}, {0xFF11, -1, 1}, {0x00E9, -1, 9},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(platform::HexDigitValue(c.c), c.value) << int(c.c);
        EXPECT_EQ(platform::HexDigitValue(QChar(c.c)), c.value) << int(c.c);
        EXPECT_EQ(platform::HexDigitOrLowBits(c.c), c.orLowBits) << int(c.c);
    }
    // An 8-bit character above 0x7F is no digit, whether char is signed or not.
    EXPECT_EQ(platform::HexDigitValue(char(0xE1)), -1);
    // 0xE1 gives 1 with or without sign extension, as widening leaves the low four bits alone.
    EXPECT_EQ(platform::HexDigitOrLowBits(char(0xE1)), 1);
    EXPECT_EQ(platform::HexDigitValue('c'), 12);
}

TEST(HexDigits, ScanGivesWhatTheCLibraryScanGave)
{
    // Signs, leading blanks, prefixes with and without digits, trailing text and values wider than
    // 32 bits. "12G4" stops at the G and gives 0x12; "-1" wraps round to 0xFFFFFFFF.
    const char *const texts[] = {"",
                                 " ",
                                 "0",
                                 "7FF",
                                 "7ff",
                                 "  1A",
                                 "\t1A",
                                 "1A 2B",
                                 "+1F",
                                 "-1",
                                 "-0",
                                 "- 1",
                                 "0x",
                                 "0xg",
                                 "0X1f",
                                 "x1",
                                 "G1",
                                 "12G4",
                                 "123456789",
                                 "FFFFFFFF",
                                 "FFFFFFFFFFFFFFFF",
                                 "-FFFFFFFFFFFFFFFF",
                                 "10000000000000000",
                                 "-10000000000000000",
                                 "00000000000000000000001",
                                 "1FFFFFFF"};
    for (const char *t : texts) {
        unsigned expected = 0;
        // For an empty or blank text sscanf returns EOF, not 0, so only a result of 1 counts as
        // scanned.
        const bool scanned = std::sscanf(t, "%x", &expected) == 1;
        // Starting from a value other than 0 shows that a failed scan stores 0 and does not leave
        // the variable as it was.
        uint32_t value = 0xDEADBEEF;
        EXPECT_EQ(platform::ScanHexX(QString::fromLatin1(t), &value), scanned) << '"' << t << '"';
        EXPECT_EQ(value, scanned ? expected : 0u) << '"' << t << '"';
    }
}

} // namespace
