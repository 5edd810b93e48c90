/*
 * Checks the conversion between decimal text and single-precision bit patterns, first through the
 * two COzmSFPMgr calls and then on the classes underneath. On the way to bits, a 64-bit converter
 * reads the decimal, a 32-bit one takes its state over, packs it and gives the hex digits. On the
 * way back, a formatter reads the hex, classifies it and computes the value. The two table checks
 * are plain functions so that they can run again under a German locale.
 */
#include "framework/OzmSFPMgr.h"

#include "../platform/GermanLocale.h"
#include "framework/IeeeFloatConverter.h"
#include "framework/IeeeFloatFormatter.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

namespace {

COzmSFPMgr *F()
{
    return COzmSFPMgr::GetFloatConverterInstance();
}

void CheckTextToBits()
{
    struct Case {
        const char *text;
        const char *bits;
    };
    // Significand bits that do not fit are dropped, not rounded: 0.1 gives 3DCCCCCC although
    // 3DCCCCCD is nearer, and 1.4e-45, just below 2^-149, gives zero. 16777217 is 2^24 + 1 and
    // needs 25 bits, so its last 1 is lost. Text without a number still keeps its sign, hence
    // 80000000 for "-abc".
    const Case cases[] = {
        {"1", "3F800000"},        {"-2.5", "C0200000"},     {"0.1", "3DCCCCCC"},         {"0.3", "3E999999"},
        {"16777217", "4B800000"}, {"1e39", "7F800000"},     {"-1e39", "FF800000"},       {"1e400", "7F800000"},
        {"-1e400", "FF800000"},   {"1e-50", "00000000"},    {"-0", "80000000"},          {"3000000000", "4F32D05E"},
        {"  2.5  ", "40200000"},  {"abc", "00000000"},      {"-abc", "80000000"},        {"3.4028235e38", "7F7FFFFF"},
        {"1.4e-45", "00000000"},  {"1.5e-45", "00000001"},  {"1e-40", "000116C2"},       {"123.456", "42F6E978"},
        {"+12.5E+1", "42FA0000"}, {"0.000001", "358637BD"}, {"1e999999999", "7F800000"}, {"1e-999999999", "00000000"},
        // The smallest normal number (2^-126) keeps its exponent; the largest denormal below it has none.
        {"1.1754943508222875e-38", "00800000"}, {"1.1754942106924411e-38", "007FFFFF"}};
    for (const Case &c : cases)
        EXPECT_EQ(F()->TextToIeeeBits(QString::fromLatin1(c.text)), QString::fromLatin1(c.bits)) << c.text;
    // Empty or blank input gives an empty result, unlike "abc" above, which gives the pattern of
    // zero.
    EXPECT_TRUE(F()->TextToIeeeBits(QString()).isEmpty());
    EXPECT_TRUE(F()->TextToIeeeBits(QStringLiteral("   ")).isEmpty());
}

void CheckBitsToText()
{
    struct Case {
        const char *bits;
        const char *text;
    };
    // Whole numbers get two decimals, other values as many digits as they need, up to fifty
    // significant ones in these rows. Short input is filled with zeros on the left, so "1" means
    // 00000001, and of nine digits the last eight count: "123456789" is read as 23456789.
    const Case cases[] = {{"3F800000", "1.00"},
                          {"C0200000", "-2.5"},
                          {"7F800000", "Infinity"},
                          {"FF800000", "-Infinity"},
                          {"7FC00000", "NaN"},
                          {"FFC00000", "Indeterminate"},
                          {"FFC00001", "-NaN"},
                          {"FFE00000", "-NaN"}, // the second significand bit too: not indeterminate
                          {"7F800001", "NaN"},
                          {"FF800001", "-NaN"},
                          {"00000000", "0.00"},
                          {"80000000", "-0.00"},
                          {"00000001", "1.4012984643248170709237295832899161312802619418765e-45"},
                          {"1", "1.4012984643248170709237295832899161312802619418765e-45"},
                          {"123456789", "1.0701315821117936673495876775952240222977707162499e-17"},
                          {"3DCCCCCD", "0.100000001490116119384765625"},
                          {"42F6E979", "123.45600128173828125"},
                          {"  41200000 ", "10.00"},
                          {"xyz", "0.00"}};
    for (const Case &c : cases)
        EXPECT_EQ(F()->IeeeBitsToText(QString::fromLatin1(c.bits)), QString::fromLatin1(c.text)) << c.bits;
    EXPECT_TRUE(F()->IeeeBitsToText(QStringLiteral(" ")).isEmpty());
}

TEST(IeeeConversion, TextToBits)
{
    CheckTextToBits();
}

TEST(IeeeConversion, BitsToText)
{
    CheckBitsToText();
}

TEST(IeeeConversion, UnderAGermanLocale)
{
    testing_support::GermanNumericLocale german;
    // Without a German locale in force, whose decimal mark is a comma, the tables would merely
    // repeat the two tests above and pass without showing that the point is kept.
    if (!german.active())
        GTEST_SKIP() << "no German locale could be made";
    CheckTextToBits();
    CheckBitsToText();
}

TEST(IeeeConversion, CanonicalFormAndKeys)
{
    // The canonical form has a sign, one nonzero digit before the point and a five-digit exponent.
    // In -12.5e3 the point moves one place left, so the exponent becomes 3 + 1 = 4.
    EXPECT_EQ(CIeeeFloatConverter::MakeCanonical(QStringLiteral("-12.5e3")), QStringLiteral("-1.25E+00004"));
    EXPECT_EQ(CIeeeFloatConverter::MakeCanonical(QStringLiteral("0.05")), QStringLiteral("+5.E-00002"));
    EXPECT_EQ(CIeeeFloatConverter::MakeCanonical(QStringLiteral("5")), QStringLiteral("+5.E+00000"));
    // The exponent comes first in the key, +00308 as 50308, and the significand digits follow
    // without the point. A larger exponent therefore outweighs whatever digits come after it.
    EXPECT_EQ(CIeeeFloatConverter::RangeKey(QStringLiteral("+1.7976931348623157E+00308")),
              QStringLiteral("5030817976931348623157"));
    // Keys of different length are compared as if the shorter one went on with zeros: an extra 1
    // makes this key greater, the extra 0 below does not.
    EXPECT_TRUE(CIeeeFloatConverter::KeyGreater(QStringLiteral("50308179769313486231571"),
                                                QStringLiteral("5030817976931348623157")));
    EXPECT_FALSE(CIeeeFloatConverter::KeyGreater(QStringLiteral("50308179769313486231570"),
                                                 QStringLiteral("5030817976931348623157")));
}

// The per-size constants of the core fields.
TEST(IeeeConversionEdges, SizeConstants)
{
    struct Case {
        int size;
        int minExp, maxExp;
        double minDenormExp;
        int bias;
    };
    // The denormal limit is the smallest exponent less the significand bits: -126 - 23 = -149 and
    // -1022 - 52 = -1074.
    for (const Case &c : {Case{32, -126, 127, -149.0, 127}, Case{64, -1022, 1023, -1074.0, 1023}}) {
        const auto core = std::make_unique<CIeeeFloatCore>(c.size);
        EXPECT_EQ(core->nSize, c.size);
        EXPECT_EQ(core->nMinExp, c.minExp) << c.size;
        EXPECT_EQ(core->nMaxExp, c.maxExp) << c.size;
        EXPECT_EQ(core->dMinDenormExp, c.minDenormExp) << c.size;
        EXPECT_EQ(core->nExpBias, c.bias) << c.size;
        EXPECT_EQ(core->ExponentBits(), c.size == 32 ? 8 : 11);
        EXPECT_EQ(core->SignificandBits(), c.size == 32 ? 23 : 52);
        EXPECT_EQ(core->strStatus, QStringLiteral("normal"));
        EXPECT_TRUE(core->strDisplay.isEmpty());
    }
}

// Packing classifies the value; a value beyond the single-precision range that the double reader still takes as
// normal becomes an infinity of the sign given.
TEST(IeeeConversionEdges, PackingStatusAndDisplay)
{
    struct Case {
        const char *text;
        const char *bits;
        const char *status;
        const char *display;
    };
    // 3.5e38 fits a double and overflows only when packed to 32 bits, while 1e400 is already
    // beyond the double range; both must end alike. The same goes for 1e-50 and 1e-400 at the low
    // end. A true zero is normal, not an underflow.
    const Case cases[] = {{"3.5e38", "7F800000", "overflow", "Infinity"},
                          {"-3.5e38", "FF800000", "overflow", "-Infinity"},
                          {"1e400", "7F800000", "overflow", "Infinity"},
                          {"-1e400", "FF800000", "overflow", "-Infinity"},
                          {"1e-40", "000116C2", "denormalized", ""},
                          {"1e-50", "00000000", "underflow", ""},
                          {"1e-400", "00000000", "underflow", ""},
                          {"0", "00000000", "normal", ""},
                          {"1", "3F800000", "normal", ""}};
    for (const Case &c : cases) {
        const auto reader = std::make_unique<CIeeeFloatConverter>(64);
        reader->ReadDecimal(QString::fromLatin1(c.text));
        const auto packer = std::make_unique<CIeeeFloatConverter>(32);
        packer->TakeOver(*reader);
        packer->PackBits();
        EXPECT_EQ(packer->BitsToHex(), QString::fromLatin1(c.bits)) << c.text;
        EXPECT_EQ(packer->strStatus, QString::fromLatin1(c.status)) << c.text;
        EXPECT_EQ(packer->strDisplay, QString::fromLatin1(c.display)) << c.text;
    }
}

// Each conversion clears the digit array and the bits before it starts, also on an object used before.
TEST(IeeeConversionEdges, EachConversionStartsClear)
{
    const auto formatter = std::make_unique<CIeeeFloatFormatter>(32);
    formatter->ReadHex(QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(formatter->strDisplay, QStringLiteral("-NaN"));
    // ReadHex fills missing digits on the right, whereas IeeeBitsToText takes "1" as 00000001. The
    // exponent field here is 128, so the power is 128 - 127 = 1 and the value 2.
    formatter->ReadHex(QStringLiteral("4")); // one digit: the pattern 40000000
    EXPECT_TRUE(formatter->strDisplay.isEmpty());
    EXPECT_EQ(formatter->strStatus, QStringLiteral("normal"));
    EXPECT_EQ(formatter->nBinaryPower, 1);
    formatter->ComputeValue();
    EXPECT_EQ(formatter->dValue, 2.0);

    const auto reader = std::make_unique<CIeeeFloatConverter>(64);
    reader->ReadDecimal(QStringLiteral("0.1"));
    // The leading 1 of 0.1 stands for 2^-4, five places below that of 2 and within its 23
    // significand bits, so digits left over from the first reading would show in the packed
    // pattern.
    reader->ReadDecimal(QStringLiteral("2"));
    const auto packer = std::make_unique<CIeeeFloatConverter>(32);
    packer->TakeOver(*reader);
    packer->PackBits();
    EXPECT_EQ(packer->BitsToHex(), QStringLiteral("40000000"));
}

// Reading a pattern classifies it (infinity, NaN, denormal, normal) and rebuilds the digit array: a leading 1 at position
// 1024 - e for an exponent field of 1 to 254, followed by the 23 significand bits; nothing for the other fields.
TEST(IeeeConversionEdges, ReadHexClassifiesAndRebuildsTheDigits)
{
    struct Case {
        const char *hex;
        const char *status;
        const char *display;
        int power;
        int firstOne;
    };
    // The power is the exponent field less 127, also for field 0 (-127) and field 255 (128).
    // C0200000 has field 128, so power 1 and a leading 1 at 1024 - 1 = 1023. Denormals give -1
    // because their digits are not placed in the array. The top significand bit separates quiet
    // from signaling NaNs.
    const Case cases[] = {{"00000000", "normal", "", -127, -1},
                          {"80000000", "normal", "", -127, -1},
                          {"00000001", "denormalized", "", -127, -1},
                          {"80400000", "denormalized", "", -127, -1},
                          {"00800000", "normal", "", -126, 1150},
                          {"3F800000", "normal", "", 0, 1024},
                          {"C0200000", "normal", "", 1, 1023},
                          {"7F000000", "normal", "", 127, 897},
                          {"7F7FFFFF", "normal", "", 127, 897},
                          {"7F800000", "overflow", "Infinity", 128, -1},
                          {"FF800000", "overflow", "-Infinity", 128, -1},
                          {"7FC00000", "quiet", "NaN", 128, -1},
                          {"FFC00000", "quiet", "Indeterminate", 128, -1},
                          {"FFC00001", "quiet", "-NaN", 128, -1},
                          {"7FE00000", "quiet", "NaN", 128, -1},
                          {"7F800001", "signaling", "NaN", 128, -1},
                          {"FFA00000", "signaling", "-NaN", 128, -1}};
    for (const Case &c : cases) {
        const auto f = std::make_unique<CIeeeFloatFormatter>(32);
        f->ReadHex(QString::fromLatin1(c.hex));
        EXPECT_EQ(f->strStatus, QString::fromLatin1(c.status)) << c.hex;
        EXPECT_EQ(f->strDisplay, QString::fromLatin1(c.display)) << c.hex;
        EXPECT_EQ(f->nBinaryPower, c.power) << c.hex;
        EXPECT_EQ(f->FirstOne(), c.firstOne) << c.hex;
    }
    // The significand bits follow the leading 1: 1.5 + 2^-23 has 1s at 1024, 1025 and 1047 and nowhere else.
    const auto f = std::make_unique<CIeeeFloatFormatter>(32);
    f->ReadHex(QStringLiteral("3FC00001"));
    for (int p = 0; p < CIeeeFloatCore::kDigits; ++p)
        EXPECT_EQ(f->anDigits[p], (p == 1024 || p == 1025 || p == 1047) ? 1u : 0u) << p;
    f->ComputeValue();
    EXPECT_EQ(f->dValue, 1.5 + std::ldexp(1.0, -23));
}

// The exact value: m x 2^e with m = 1 + the significand for a normal field and 2 x the significand for field 0.
TEST(IeeeConversionEdges, ComputeValueIsExact)
{
    struct Case {
        const char *hex;
        double value;
    };
    // For 00400000 the significand is 0.5 and the power -127, so 2 x 0.5 x 2^-127 = 2^-127. A
    // double holds each of these values exactly, which is why plain equality is enough.
    const Case cases[] = {{"00000000", 0.0},
                          {"00000001", std::ldexp(1.0, -149)},
                          {"00400000", std::ldexp(1.0, -127)},
                          {"007FFFFF", std::ldexp(1.0, -126) - std::ldexp(1.0, -149)},
                          {"80000001", -std::ldexp(1.0, -149)},
                          {"00800000", std::ldexp(1.0, -126)},
                          {"00800001", std::ldexp(1.0, -126) + std::ldexp(1.0, -149)},
                          {"3F800001", 1.0 + std::ldexp(1.0, -23)},
                          {"3FFFFFFF", 2.0 - std::ldexp(1.0, -23)},
                          {"7F7FFFFF", std::ldexp(2.0 - std::ldexp(1.0, -23), 127)},
                          {"C0200000", -2.5}};
    for (const Case &c : cases) {
        const auto f = std::make_unique<CIeeeFloatFormatter>(32);
        f->ReadHex(QString::fromLatin1(c.hex));
        f->ComputeValue();
        EXPECT_EQ(f->dValue, c.value) << c.hex;
        // Equality treats 0.0 and -0.0 as the same, so the sign is checked apart. The first hex
        // digit carries the sign bit, and 'A' to 'F' also sort above '8'.
        EXPECT_EQ(std::signbit(f->dValue), c.hex[0] >= '8') << c.hex;
    }
}

// Every pattern that is a finite number reads back to itself through both conversions.
TEST(IeeeConversion, RoundTripOfFinitePatterns)
{
    // The patterns include the smallest and largest denormal, the smallest normal and the largest
    // finite number. The fifty digits printed for 00000001 lie slightly below 2^-149, so reading
    // them must make up that tiny difference before surplus bits are dropped, or the result would
    // be zero.
    for (uint32_t bits : {0x3F800000u, 0x00000001u, 0x007FFFFFu, 0x00800000u, 0x7F7FFFFFu, 0xC2F6E979u, 0x3EAAAAABu,
                          0x4B800001u, 0x80000001u}) {
        const QString text = F()->IeeeBitsToText(QString::asprintf("%08X", bits));
        EXPECT_EQ(F()->TextToIeeeBits(text), QString::asprintf("%08X", bits)) << text.toStdString();
    }
}

} // namespace
