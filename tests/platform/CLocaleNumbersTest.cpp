/*
 * Checks that turning numbers into text and back uses a decimal point whatever locale is in force.
 * One shared set of expectations runs twice, first in the locale the test starts with and then
 * under a German one, whose decimal separator is a comma, so a locale-dependent conversion fails
 * the second run. Whole numbers and hex words have tables of their own, run once.
 */
#include "platform/CLocaleNumbers.h"

#include "GermanLocale.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

void CheckFormatsAndReads()
{
    using namespace platform;
    EXPECT_EQ(FormatF(1.5), QStringLiteral("1.500000"));
    EXPECT_EQ(FormatF(-0.25), QStringLiteral("-0.250000"));
    EXPECT_EQ(Format4_2f(3.14159), QStringLiteral("3.14"));
    EXPECT_EQ(Format4_2f(0.5), QStringLiteral("0.50"));
    EXPECT_EQ(Format4_2f(123.456), QStringLiteral("123.46"));
    EXPECT_EQ(Format3f(33.333), QStringLiteral("33.333"));
    EXPECT_EQ(Format3f(500.0), QStringLiteral("500.000"));
    // 2.25 is exact in binary, so this is a true tie and goes to the even digit, 2.2; five spaces
    // fill the width of 8.
    EXPECT_EQ(CFormat("%8.1f", 2.25), QStringLiteral("     2.2"));

    struct Gcvt {
        double value;
        const char *text;
    };
    // Trailing zeros go but the point stays, so 100.0 gives "100.". The longest texts carry 50
    // significant digits; the fiftieth of 0.1 is 0, so its text stops at 49.
    const Gcvt gcvt[] = {{1.0, "1."},
                         {-2.5, "-2.5"},
                         {0.0, "0."},
                         {100.0, "100."},
                         {0.1, "0.1000000000000000055511151231257827021181583404541"},
                         {1e50, "1.0000000000000000762976984109188700329496497094656e+50"},
                         {std::ldexp(1.0, -149), "1.4012984643248170709237295832899161312802619418765e-45"},
                         {1e-5, "1.0000000000000000818030539140313095458623138256371e-05"}};
    for (const Gcvt &g : gcvt)
        EXPECT_EQ(FormatGcvt(g.value), QString::fromLatin1(g.text)) << g.text;
    EXPECT_EQ(FormatGcvt(1e50, 1), QStringLiteral("1.e+50"));
    // Whatever the digits, the text reads back to the same value.
    for (double v : {0.1, 1.0 / 3.0, 123456.789, 3.4028234663852886e38, std::ldexp(1.0, -149)})
        EXPECT_EQ(AtoF(FormatGcvt(v)), v);

    struct Atof {
        const char *text;
        double value;
    };
    // Reading skips leading spaces and stops at the first character that does not fit. "3,5" must
    // give 3 under the German locale too, where a locale-aware reader would take the comma and
    // give 3.5.
    const Atof atof[] = {{"2.5", 2.5}, {"  -1.25e2xyz", -125.0}, {"abc", 0.0}, {"", 0.0}, {"3,5", 3.0}, {".5", 0.5}};
    for (const Atof &a : atof)
        EXPECT_EQ(AtoF(QString::fromLatin1(a.text)), a.value) << a.text;
}

TEST(CLocaleNumbers, FormatsAndReadsUnderTheCLocale)
{
    CheckFormatsAndReads();
}

TEST(CLocaleNumbers, FormatsAndReadsUnderAGermanLocale)
{
    testing_support::GermanNumericLocale german;
    // Going on without the locale would only repeat the test above and pass without having tried a
    // comma.
    if (!german.active())
        GTEST_SKIP() << "no German locale could be made";
    CheckFormatsAndReads();
}

TEST(CLocaleNumbers, AtoI)
{
    struct Case {
        const char *text;
        int value;
    };
    // Out-of-range text clamps to the nearer int limit instead of wrapping. "0x10" stops at the x
    // with 0 read, and a space after the sign leaves no number at all.
    const Case cases[] = {{"32", 32},
                          {"32abc", 32},
                          {"abc", 0},
                          {"", 0},
                          {"  -7", -7},
                          {"+12", 12},
                          {"1.9", 1},
                          {"- 5", 0},
                          {"0x10", 0},
                          {"99999999999", INT_MAX},
                          {"-99999999999", INT_MIN},
                          {"2147483647", INT_MAX},
                          {"-2147483648", INT_MIN}};
    for (const Case &c : cases)
        EXPECT_EQ(platform::AtoI(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(CLocaleNumbers, HexScanWrapsModulo2To32)
{
    struct Case {
        const char *text;
        bool found;
        uint32_t value;
    };
    // Nine digits keep the low 32 bits, so 0x123456789 becomes 0x23456789, and "-1" wraps to all
    // ones. "0xZ" counts as found, with value 0, while text with no hex digit does not.
    const Case cases[] = {{"123456789", true, 0x23456789},
                          {"3F800000", true, 0x3F800000},
                          {"1", true, 1},
                          {"ff", true, 0xFF},
                          {"  0x1A", true, 0x1A},
                          {"0xZ", true, 0},
                          {"-1", true, 0xFFFFFFFF},
                          {"12G4", true, 0x12},
                          {"xyz", false, 0},
                          {"", false, 0},
                          {"+7fC00000", true, 0x7FC00000}};
    for (const Case &c : cases) {
        // Starts from a value no row expects, so the rows that find nothing also prove that 0 is
        // written.
        uint32_t v = 0xDEADBEEF;
        EXPECT_EQ(platform::ScanHexX(QString::fromLatin1(c.text), &v), c.found) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

} // namespace
