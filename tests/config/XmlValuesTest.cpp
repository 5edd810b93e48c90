/*
 * Pins down how number, bool, float and list values turn into attribute text and back. A
 * parameterized table runs ParseXmlValue over text, type and hex flag; plain tests cover the
 * writers, the list readers, range-limited reading and floats. The shared rule is that a number
 * which is malformed or out of range reads 0 and is not cut to size, so a caller cannot tell it
 * from a written 0. The tests share no state and can run in any order.
 */
#include "config/XmlValues.h"
#include "ParamCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

// One row of the table. The type is a plain int so that a number outside the known kinds, such as
// 9, can be tried too.
struct ParseCase {
    const char *text;
    int type;
    bool hex;
    // Negative results are given as their bit pattern: -1 is 0xFFFFFFFF for the 32-bit types but
    // 255 for XVT_CHAR, whose result is not sign-extended.
    uint32_t expected;
};

// Failure output names the case by its fields.
void PrintTo(const ParseCase &c, std::ostream *os)
{
    *os << '"' << c.text << "\" as type " << c.type << (c.hex ? " (hex)" : "") << " -> " << c.expected;
}

// Each row becomes a test of its own, so one failing value does not hide the others.
class ParseXmlValueTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseXmlValueTest, ReadsTheValueOfTheText)
{
    const ParseCase &c = GetParam();
    // The flag changes how the same digits read: "10" as XVT_INT is 16 with it, and "0x10" is 0
    // without it. It does not serve every type: "0x10" as XVT_LONG reads 0 even with the flag set.
    EXPECT_EQ(ParseXmlValue(QString::fromLatin1(c.text), c.type, c.hex), c.expected) << c.text;
}

// The token table of every number field kind: a value is taken only when all of its text is a number of the
// form the writers give and it fits the field; anything else reads 0, as a missing value does.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseXmlValueTest,
    ::testing::Values(
        ParseCase{"0x10", XVT_INT, true, 16}, ParseCase{"10", XVT_INT, true, 16}, ParseCase{"0X1F", XVT_INT, true, 31},
        ParseCase{"0x10", XVT_INT, false, 0}, ParseCase{"0x1f", XVT_INT, false, 0},
        ParseCase{" 4294967295", XVT_LONG, false, 0xFFFFFFFFu}, ParseCase{"4294967296", XVT_LONG, false, 0},
        ParseCase{"4294967300", XVT_LONG, false, 0}, ParseCase{"0x10", XVT_LONG, true, 0},
        ParseCase{"-2147483648", XVT_LONG, false, 0x80000000u}, ParseCase{"-2147483649", XVT_LONG, false, 0},
        ParseCase{"-1", XVT_UINT, false, 0xFFFFFFFFu}, ParseCase{"4294967295", XVT_UINT, false, 0xFFFFFFFFu},
        ParseCase{"4294967297", XVT_UINT, false, 0}, ParseCase{"99999999999", XVT_UINT, false, 0},
        ParseCase{"0", XVT_ULONG, false, 0}, ParseCase{"4294967295", XVT_ULONG, false, 0xFFFFFFFFu},
        ParseCase{"4294967298", XVT_ULONG, false, 0}, ParseCase{"12abc", XVT_ULONG, false, 0},
        ParseCase{"0xffffffff", XVT_INT, true, 0xFFFFFFFFu}, ParseCase{"100000000", XVT_INT, true, 0},
        ParseCase{"-1", XVT_INT, true, 0}, ParseCase{"-1", XVT_INT, false, 0xFFFFFFFFu},
        ParseCase{"2147483647", XVT_INT, false, 0x7FFFFFFFu}, ParseCase{"1e3", XVT_INT, false, 0},
        ParseCase{"255", XVT_UCHAR, false, 255}, ParseCase{"256", XVT_UCHAR, false, 0},
        ParseCase{"300", XVT_UCHAR, false, 0}, ParseCase{"-1", XVT_UCHAR, false, 0},
        ParseCase{"0xff", XVT_UCHAR, true, 255}, ParseCase{"100", XVT_UCHAR, true, 0},
        ParseCase{"4294967297", XVT_UCHAR, false, 0}, ParseCase{"-1", XVT_CHAR, false, 255},
        ParseCase{"-128", XVT_CHAR, false, 128}, ParseCase{"-129", XVT_CHAR, false, 0},
        ParseCase{"256", XVT_CHAR, false, 0}, ParseCase{"12a", XVT_INT, false, 0},
        ParseCase{"12abc", XVT_INT, true, 0x12ABC}, ParseCase{"12xyz", XVT_INT, true, 0}, ParseCase{" 12 ", XVT_INT, false, 12}, ParseCase{"abc", XVT_INT, false, 0},
        ParseCase{"", XVT_INT, true, 0}, ParseCase{"true", XVT_BOOL, false, 1}, ParseCase{"TRUE", XVT_BOOL, false, 0},
        ParseCase{" true", XVT_BOOL, false, 0}, ParseCase{"1", XVT_BOOL, false, 0},
        ParseCase{"false", XVT_BOOL, false, 0}, ParseCase{"123", 9, false, 0}, ParseCase{"0x", XVT_INT, true, 0},
        ParseCase{"0x-1", XVT_INT, true, 0}, ParseCase{"+5", XVT_INT, false, 5}),
                         // The test's name: the text, the type number and the hex flag, as in "0x10_type3_hex".
                         [](const ::testing::TestParamInfo<ParseCase> &i) {
                             // GoogleTest needs unique, non-empty names within a suite. Rows
                             // sharing a text, as several do with "-1", are told apart by type and
                             // flag, and the empty text is named by a word.
                             const ParseCase &c = i.param;
                             return testing_support::TestNameOf(*c.text != '\0' ? c.text : "empty") + "_type" +
                                    std::to_string(c.type) + (c.hex ? "_hex" : "");
                         });

TEST(XmlValues, FormatsAsTheFileWritesThem)
{
    // Any nonzero value counts as true, not just 1.
    EXPECT_EQ(FormatXmlBool(2), QStringLiteral("true"));
    EXPECT_EQ(FormatXmlBool(0), QStringLiteral("false"));
    EXPECT_EQ(FormatXmlULong(4294967295u), QStringLiteral("4294967295"));
    EXPECT_EQ(FormatXmlInt(-1), QStringLiteral("-1"));
    EXPECT_EQ(FormatXmlInt(-1, true), QStringLiteral("0xffffffff"));
    // Single hex values carry the 0x prefix, use lower case and are not padded with zeros.
    EXPECT_EQ(FormatXmlInt(0, true), QStringLiteral("0x0"));
    EXPECT_EQ(FormatXmlUChar(31, true), QStringLiteral("0x1f"));
    EXPECT_EQ(FormatXmlUInt(0xFFFFFFFFu, true), QStringLiteral("0xffffffff"));
    // Without hex an unsigned int is written as signed, while FormatXmlULong above writes the same
    // bits as 4294967295. Reading "-1" as XVT_UINT gives 0xFFFFFFFF back, so the value survives
    // the round trip.
    EXPECT_EQ(FormatXmlUInt(0xFFFFFFFFu), QStringLiteral("-1"));
    EXPECT_EQ(FormatXmlDouble(500.0), QStringLiteral("500.000000"));
    // 33.333f is really about 33.33300018; six decimals round that away.
    EXPECT_EQ(FormatXmlFloat(33.333f), QStringLiteral("33.333000"));
    const uint8_t bytes[3] = {0x0A, 0xFF, 0x00};
    // Hex items in a list differ from single values: two digits each and no prefix, so 0x0A
    // becomes 0a.
    EXPECT_EQ(FormatXmlByteList(bytes, 3, true), QStringLiteral("0a_ff_00"));
    EXPECT_EQ(FormatXmlByteList(bytes, 3, false), QStringLiteral("10_255_0"));
    const int32_t ints[3] = {100, 80, 60};
    EXPECT_EQ(FormatXmlIntList(ints, 3), QStringLiteral("100_80_60"));
    EXPECT_EQ(FormatXmlIntList(ints, 1), QStringLiteral("100"));
    EXPECT_EQ(FormatXmlIntList(ints, 0), QString());
}

TEST(XmlValues, ListsFillFromTheFrontAndKeepTheRest)
{
    int32_t v[5] = {7, 7, 7, 7, 7};
    // The count limits what is stored: the fourth item, 40, is dropped and v[3] keeps its 7.
    ParseXmlIntList(v, QStringLiteral("100_80_60_40"), 3);
    EXPECT_EQ(v[0], 100);
    EXPECT_EQ(v[2], 60);
    EXPECT_EQ(v[3], 7);
    int32_t w[4] = {7, 7, 7, 7};
    // An empty item between two separators still takes its place and reads 0. The text has three
    // items for four places, so the last place is left alone.
    ParseXmlIntList(w, QStringLiteral("1__3"), 4);
    EXPECT_EQ(w[1], 0);
    EXPECT_EQ(w[2], 3);
    EXPECT_EQ(w[3], 7);
    int32_t t[3] = {7, 7, 7};
    // An empty item at the very end is not stored, unlike one in the middle: t[2] keeps its 7.
    ParseXmlIntList(t, QStringLiteral("1_2_"), 3);
    EXPECT_EQ(t[1], 2);
    EXPECT_EQ(t[2], 7);
    // Empty text stores nothing, so the 1 from the call before remains.
    ParseXmlIntList(t, QString(), 3);
    EXPECT_EQ(t[0], 1);
    uint8_t b[4] = {9, 9, 9, 9};
    ParseXmlByteList(b, QStringLiteral("1_2_255_4"), 2);
    EXPECT_EQ(b[1], 2);
    EXPECT_EQ(b[2], 9);
    // An item beyond a byte or with letters after its digits reads 0, its neighbours as they stand.
    uint8_t c[4] = {9, 9, 9, 9};
    // With hex on, 300 is 768 and 12abc is 76476; both exceed 255 and read 0 without shifting the
    // items after them.
    ParseXmlByteList(c, QStringLiteral("300_7_12abc_ff"), 4, true);
    EXPECT_EQ(c[0], 0x00);
    EXPECT_EQ(c[1], 0x07);
    EXPECT_EQ(c[2], 0x00);
    EXPECT_EQ(c[3], 0xFF);
    int32_t d[3] = {7, 7, 7};
    ParseXmlIntList(d, QStringLiteral("4294967296_-2_5x"), 3);
    EXPECT_EQ(d[0], 0);
    EXPECT_EQ(d[1], -2);
    EXPECT_EQ(d[2], 0);
}

// A 400-digit value is beyond every field, however its digits would wrap.
TEST(XmlValues, FourHundredDigitsReadAsNothing)
{
    // The number is 10^400 - 9, so arithmetic that wraps at 32 or 64 bits would end at -9, a value
    // that fits a signed field. A range check made after wrapping would miss it.
    const QString digits = QString(399, QLatin1Char('9')) + QLatin1Char('1');
    for (int type : {XVT_UCHAR, XVT_CHAR, XVT_UINT, XVT_INT, XVT_ULONG, XVT_LONG})
        EXPECT_EQ(ParseXmlValue(digits, type), 0u) << type;
    EXPECT_EQ(ParseXmlValue(digits, XVT_INT, true), 0u);
    EXPECT_EQ(ParseXmlValueIn(digits, 0, 0xFFFF), 0);
}

// A field narrower than its type: the value only when it fits, else 0 as for a missing value.
TEST(XmlValues, ANarrowFieldTakesOnlyAValueThatFits)
{
    struct Row {
        const char *text;
        bool hex;
        int64_t expected;
    };
    // 4294967306 is 2^32 + 10: cut to 32 bits it would pass as 10, so the check must see the full
    // value. In hex, 10000 is 65536, one above the limit.
    const Row rows[] = {{"0", false, 0},           {"65535", false, 65535}, {"65536", false, 0}, {"-1", false, 0},
                        {"4294967306", false, 0}, {"0x10", false, 0},      {"12abc", false, 0}, {"", false, 0},
                        {"0xFFFF", true, 65535},  {"10000", true, 0},      {"ff", true, 255}};
    for (const Row &r : rows)
        EXPECT_EQ(ParseXmlValueIn(QString::fromLatin1(r.text), 0, 0xFFFF, r.hex), r.expected) << r.text;
    // The lower bound may be negative, and the sign is then accepted.
    EXPECT_EQ(ParseXmlValueIn(QStringLiteral("-5"), -10, 10), -5);
}

TEST(XmlValues, FloatsComeBackAsTheNearestSinglePrecisionValue)
{
    EXPECT_EQ(ParseXmlFloat(QStringLiteral("0.000000")), 0.0f);
    EXPECT_EQ(ParseXmlFloat(QStringLiteral("33.333000")), 33.333f);
    // Widening a float to double is exact, so equality here means the very same float, with no
    // tolerance.
    EXPECT_EQ(double(ParseXmlFloat(QStringLiteral("33.333000"))), double(33.333f));
}

} // namespace
