#include "framework/OzmSFPMgr.h"

#include "../platform/GermanLocale.h"
#include "framework/IeeeFloatConverter.h"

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
    const Case cases[] = {
        {"1", "3F800000"},        {"-2.5", "C0200000"},     {"0.1", "3DCCCCCC"},         {"0.3", "3E999999"},
        {"16777217", "4B800000"}, {"1e39", "7F800000"},     {"-1e39", "FF800000"},       {"1e400", "7F800000"},
        {"-1e400", "FF800000"},   {"1e-50", "00000000"},    {"-0", "80000000"},          {"3000000000", "4F32D05E"},
        {"  2.5  ", "40200000"},  {"abc", "00000000"},      {"-abc", "80000000"},        {"3.4028235e38", "7F7FFFFF"},
        {"1.4e-45", "00000000"},  {"1.5e-45", "00000001"},  {"1e-40", "000116C2"},       {"123.456", "42F6E978"},
        {"+12.5E+1", "42FA0000"}, {"0.000001", "358637BD"}, {"1e999999999", "7F800000"}, {"1e-999999999", "00000000"}};
    for (const Case &c : cases)
        EXPECT_EQ(F()->TextToIeeeBits(QString::fromLatin1(c.text)), QString::fromLatin1(c.bits)) << c.text;
    EXPECT_TRUE(F()->TextToIeeeBits(QString()).isEmpty());
    EXPECT_TRUE(F()->TextToIeeeBits(QStringLiteral("   ")).isEmpty());
}

void CheckBitsToText()
{
    struct Case {
        const char *bits;
        const char *text;
    };
    const Case cases[] = {{"3F800000", "1.00"},
                          {"C0200000", "-2.5"},
                          {"7F800000", "Infinity"},
                          {"FF800000", "-Infinity"},
                          {"7FC00000", "NaN"},
                          {"FFC00000", "Indeterminate"},
                          {"FFC00001", "-NaN"},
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
    if (!german.active())
        GTEST_SKIP() << "no German locale could be made";
    CheckTextToBits();
    CheckBitsToText();
}

TEST(IeeeConversion, CanonicalFormAndKeys)
{
    EXPECT_EQ(CIeeeFloatConverter::MakeCanonical(QStringLiteral("-12.5e3")), QStringLiteral("-1.25E+00004"));
    EXPECT_EQ(CIeeeFloatConverter::MakeCanonical(QStringLiteral("0.05")), QStringLiteral("+5.E-00002"));
    EXPECT_EQ(CIeeeFloatConverter::MakeCanonical(QStringLiteral("5")), QStringLiteral("+5.E+00000"));
    EXPECT_EQ(CIeeeFloatConverter::RangeKey(QStringLiteral("+1.7976931348623157E+00308")),
              QStringLiteral("5030817976931348623157"));
    EXPECT_TRUE(CIeeeFloatConverter::KeyGreater(QStringLiteral("50308179769313486231571"),
                                                QStringLiteral("5030817976931348623157")));
    EXPECT_FALSE(CIeeeFloatConverter::KeyGreater(QStringLiteral("50308179769313486231570"),
                                                 QStringLiteral("5030817976931348623157")));
}

// Every pattern that is a finite number reads back to itself through both conversions.
TEST(IeeeConversion, RoundTripOfFinitePatterns)
{
    for (uint32_t bits : {0x3F800000u, 0x00000001u, 0x007FFFFFu, 0x00800000u, 0x7F7FFFFFu, 0xC2F6E979u, 0x3EAAAAABu,
                          0x4B800001u, 0x80000001u}) {
        const QString text = F()->IeeeBitsToText(QString::asprintf("%08X", bits));
        EXPECT_EQ(F()->TextToIeeeBits(text), QString::asprintf("%08X", bits)) << text.toStdString();
    }
}

} // namespace
