// The value texts the database frame editor shows for each data type, and the typed values it writes back:
// checks, refusals and the bits each encoder leaves.
#include "transmit/DbEditValues.h"

#include <gtest/gtest.h>

#include <QString>

using tft::DataBits;
using tft::EncodeOutcome;
using tft::FieldStartEntry;
using tft::Scaling;

namespace {

DataBits Bits(const char *data, int order, int count)
{
    return DataBits::FromDataText(QString::fromLatin1(data), order, count);
}

TEST(DbEditDecode, ScaledValuesCarryTheirSignScalingAndUnit)
{
    EXPECT_EQ(tft::DecodeScaled(Bits("FF", 1, 1), 0, 8, Scaling{0.5, 10, true}, QStringLiteral("km/h")),
              QStringLiteral("9.50000000 km/h"));
    EXPECT_EQ(tft::DecodeScaled(Bits("FF", 1, 1), 0, 8, Scaling{0.5, 10, false}, QStringLiteral("km/h")),
              QStringLiteral("137.50000000 km/h"));
    // Intel, 12 signed bits holding 0xFFF: -1, so the offset minus the resolution.
    EXPECT_EQ(
        tft::DecodeScaled(Bits("F0FF", 2, 2), FieldStartEntry(2, 0, 4), 12, Scaling{2, 100, true}, QStringLiteral("V")),
        QStringLiteral("98.00000000 V"));
    // A field past the data shows nothing.
    EXPECT_TRUE(tft::DecodeScaled(Bits("FF", 2, 1), 4, 8, Scaling{}, QStringLiteral("V")).isEmpty());
}

TEST(DbEditDecode, EnumeratedValuesShowTheirInterpretationOrZero)
{
    const QList<tft::Interpretation> list{
        {1, QStringLiteral("Off")}, {2, QStringLiteral("On")}, {2, QStringLiteral("Enabled")}};
    EXPECT_EQ(tft::DecodeEnumerated(Bits("02", 2, 1), 0, 8, list), QStringLiteral("Enabled"));
    EXPECT_EQ(tft::DecodeEnumerated(Bits("01", 2, 1), 0, 8, list), QStringLiteral("Off"));
    EXPECT_EQ(tft::DecodeEnumerated(Bits("07", 2, 1), 0, 8, list), QStringLiteral("0"));
}

TEST(DbEditDecode, TextTypesShowCharactersAndDigits)
{
    // The tilde shows as "#", the trailing blank is trimmed, in both byte orders.
    EXPECT_EQ(tft::DecodeAscii(Bits("417E20", 1, 3), 0, 24, true), QStringLiteral("A#"));
    EXPECT_EQ(tft::DecodeAscii(Bits("417E20", 2, 3), 0, 24, true), QStringLiteral("A#"));
    // 41 42 43 reads "ABC" in every byte order: the two Motorola orders as the forward one.
    for (int order : {1, 2, 3})
        EXPECT_EQ(tft::DecodeAscii(Bits("414243", order, 3), 0, 24, true), QStringLiteral("ABC")) << order;
    EXPECT_EQ(tft::DecodeBcd(Bits("1A90", 1, 2), 0, 12, true), QStringLiteral("1#9"));
    EXPECT_EQ(tft::DecodeBcd(Bits("A901", 2, 2), 0, 12, true), QStringLiteral("1#9"));
    // A frame without data.
    EXPECT_TRUE(tft::DecodeAscii(Bits("", 1, 3), 0, 24, false).isEmpty());
    EXPECT_EQ(tft::DecodeBcd(Bits("", 1, 2), 0, 12, false), QStringLiteral("0"));
}

TEST(DbEditDecode, FloatingPointShowsTheSinglePrecisionValue)
{
    EXPECT_EQ(tft::DecodeSfp(Bits("3F800000", 1, 4), 0, 32, QStringLiteral("bar")), QStringLiteral("1.00000000 bar"));
    EXPECT_EQ(tft::DecodeSfp(Bits("0000803F", 2, 4), 0, 32, QStringLiteral("bar")), QStringLiteral("1.00000000 bar"));
}

TEST(DbEditDecode, TypeNamesPickTheirDecoder)
{
    using K = tft::DbValueKind;
    const std::pair<const char *, K> cases[] = {
        {"Enumerated", K::kEnumerated}, {"ENM", K::kEnumerated}, {"BLN", K::kEnumerated},
        {"Scaled", K::kScaled},         {"SNM", K::kScaled},     {"UNM", K::kScaled},
        {"SFP", K::kSfp},               {"Single Precision Floating Point", K::kSfp},
        {"ASC", K::kAscii},             {"Fixed Length ASCII", K::kAscii},
        {"BCD", K::kBcd},               {"BMP", K::kBitmapped},
        {"scaled", K::kNone},           {"enm", K::kNone},       {"", K::kNone},
    };
    for (const auto &[name, kind] : cases)
        EXPECT_EQ(tft::ValueKindOf(QString::fromLatin1(name)), kind) << name;
}

struct ScaledCase {
    const char *name;
    double resolution;
    int length;
    const char *text;
    const char *packed;
};

class ScaledEncoder : public ::testing::TestWithParam<ScaledCase> {};

TEST_P(ScaledEncoder, StoresTheRoundedRawValue)
{
    const ScaledCase &c = GetParam();
    DataBits bits(1, c.length / 8);
    const EncodeOutcome out =
        tft::EncodeScaled(bits, 0, c.length, QString::fromLatin1(c.text), Scaling{c.resolution, 0, false}, "u");
    ASSERT_EQ(out.message, 0u);
    EXPECT_EQ(bits.Pack(), QString::fromLatin1(c.packed));
}

INSTANTIATE_TEST_SUITE_P(Values, ScaledEncoder,
                         ::testing::Values(ScaledCase{"HalfStepsRoundUp", 0.5, 8, "12.3", "19"},
                                           ScaledCase{"Below", 0.5, 8, "12.2", "18"},
                                           ScaledCase{"ExactHalf", 0.5, 8, "12.25", "19"},
                                           ScaledCase{"Negative", 1, 8, "-3", "FD"},
                                           ScaledCase{"NegativeTruncated", 1, 8, "-2.7", "FE"},
                                           // The sign comes from the raw integer: what rounds to 0 stores 0.
                                           ScaledCase{"NegativeRoundingToZero", 1, 8, "-0.3", "00"},
                                           ScaledCase{"SixtyFourBitsMinusOne", 1, 64, "-1", "FFFFFFFFFFFFFFFF"},
                                           ScaledCase{"SixtyFourBitsMinusTwo", 1, 64, "-2", "FFFFFFFFFFFFFFFE"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DbEditEncode, TheScaledCellShowsTheTypedNumberNotTheQuantisedOne)
{
    DataBits bits(1, 1);
    EXPECT_EQ(
        tft::EncodeScaled(bits, 0, 8, QStringLiteral("12.3"), Scaling{0.5, 0, false}, QStringLiteral("km")).cellText,
        QStringLiteral("12.30000000 km"));
}

TEST(DbEditEncode, AScaledSignalWithoutUsableScalingIsRefused)
{
    DataBits bits = Bits("5A", 1, 1);
    EXPECT_EQ(tft::EncodeScaled(bits, 0, 8, QStringLiteral("3"), Scaling{0, 0, false}, "u").message,
              tft::kMsgNoScaling);
    EXPECT_EQ(tft::EncodeScaled(bits, 0, 8, QStringLiteral("3"), std::nullopt, "u").message, tft::kMsgNoScaling);
    EXPECT_EQ(bits.Pack(), QStringLiteral("5A"));
    EXPECT_EQ(tft::EncodeScaled(bits, 0, 8, QString(), Scaling{}, "u").message, tft::kMsgFillValue);
}

struct ValidateCase {
    const char *name;
    const char *text;
    const char *lower; // nullptr: no limits shown
    const char *upper;
    unsigned message;
};

class ScaledEntryCheck : public ::testing::TestWithParam<ValidateCase> {};

TEST_P(ScaledEntryCheck, RefusesWithTheRightMessage)
{
    const ValidateCase &c = GetParam();
    const auto opt = [](const char *t) {
        return t == nullptr ? std::optional<QString>() : std::optional<QString>(QString::fromLatin1(t));
    };
    EXPECT_EQ(tft::ValidateScaledEntry(QString::fromLatin1(c.text), opt(c.lower), opt(c.upper)), c.message);
}

INSTANTIATE_TEST_SUITE_P(Texts, ScaledEntryCheck,
                         ::testing::Values(ValidateCase{"SmallExponent", "1E-5", nullptr, nullptr, 63209},
                                           ValidateCase{"LeadingMinus", "-5", nullptr, nullptr, 0},
                                           ValidateCase{"Exponent", "1E5", nullptr, nullptr, 0},
                                           ValidateCase{"LowerCaseExponent", "1e5", nullptr, nullptr, 63209},
                                           ValidateCase{"TwoPoints", "1.2.3", nullptr, nullptr, 63209},
                                           ValidateCase{"LonePoint", ".", nullptr, nullptr, 0},
                                           ValidateCase{"LeadingPointThenPoint", ".5.5", nullptr, nullptr, 63209},
                                           ValidateCase{"LeadingPoint", ".55", nullptr, nullptr, 0},
                                           ValidateCase{"LeadingLetterUntested", "x5", nullptr, nullptr, 0},
                                           ValidateCase{"LoneLetter", "x", nullptr, nullptr, 63209},
                                           ValidateCase{"EmptyInsideLimits", "", "0", "100", 0},
                                           ValidateCase{"EmptyBelowLowerLimit", "", "5", "100", 63234},
                                           ValidateCase{"AboveUpper", "101", "0", "100", 63235},
                                           ValidateCase{"EqualToUpperInSinglePrecision", "0.1", "0", "0.10000000", 0},
                                           ValidateCase{"BelowLower", "-1", "0", "100", 63234}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DbEditEncode, AsciiTakesItsCharactersInDataByteOrder)
{
    for (int order : {1, 2}) {
        DataBits bits(order, 4);
        const EncodeOutcome out = tft::EncodeAscii(bits, 0, 32, QStringLiteral("AB"));
        EXPECT_EQ(out.message, 0u);
        EXPECT_EQ(out.cellText, QStringLiteral("AB"));
        EXPECT_EQ(bits.Pack(), QStringLiteral("41420000")) << order;
        DataBits two(order, 2);
        tft::EncodeAscii(two, 0, 16, QStringLiteral("A#"));
        EXPECT_EQ(two.Pack(), QStringLiteral("4100")) << order;
    }
    DataBits bits = Bits("FFFF", 1, 2);
    EXPECT_EQ(tft::EncodeAscii(bits, 0, 16, QString()).cellText, QString());
    EXPECT_EQ(bits.Pack(), QStringLiteral("0000"));
}

TEST(DbEditEncode, AsciiRefusesCharactersOutsideItsSet)
{
    DataBits bits = Bits("1234", 1, 2);
    EXPECT_EQ(tft::EncodeAscii(bits, 0, 16, QStringLiteral("~")).message, tft::kMsgBadAsciiCharacter);
    EXPECT_EQ(tft::EncodeAscii(bits, 0, 16, QStringLiteral("!")).message, tft::kMsgBadAsciiCharacter);
    EXPECT_EQ(bits.Pack(), QStringLiteral("1234"));
    EXPECT_EQ(tft::EncodeAscii(bits, 0, 24, QStringLiteral("a[}")).message, 0u);
}

TEST(DbEditEncode, BcdDigitsArePaddedAndStoredAsOneNumber)
{
    DataBits motorola(1, 2);
    EXPECT_EQ(tft::EncodeBcd(motorola, 0, 16, QStringLiteral("12")).cellText, QStringLiteral("0012"));
    EXPECT_EQ(motorola.Pack(), QStringLiteral("0012"));
    DataBits intel(2, 2);
    tft::EncodeBcd(intel, 0, 16, QStringLiteral("12"));
    EXPECT_EQ(intel.Pack(), QStringLiteral("1200"));
    EXPECT_EQ(tft::EncodeBcd(intel, 0, 16, QStringLiteral("1a")).message, tft::kMsgBadBcdCharacter);
    // A nibble shown as "#" must be retyped.
    EXPECT_EQ(tft::EncodeBcd(intel, 0, 12, QStringLiteral("1#9")).message, tft::kMsgBadBcdCharacter);
    EXPECT_EQ(intel.Pack(), QStringLiteral("1200"));
}

TEST(DbEditEncode, FloatingPointStoresTheSinglePrecisionPattern)
{
    DataBits motorola = Bits("FFFFFFFF", 1, 4);
    EXPECT_EQ(tft::EncodeSfp(motorola, 0, 32, QStringLiteral("1.5"), QStringLiteral("V")).cellText,
              QStringLiteral("1.50000000 V"));
    EXPECT_EQ(motorola.Pack(), QStringLiteral("3FC00000"));
    DataBits intel(2, 4);
    tft::EncodeSfp(intel, 0, 32, QStringLiteral("1.5"), QStringLiteral("V"));
    EXPECT_EQ(intel.Pack(), QStringLiteral("0000C03F"));
    // Decoding gives the value back.
    EXPECT_EQ(tft::DecodeSfp(intel, 0, 32, QStringLiteral("V")), QStringLiteral("1.50000000 V"));

    DataBits empty = Bits("FFFFFFFF", 1, 4);
    EXPECT_EQ(tft::EncodeSfp(empty, 0, 32, QString(), QStringLiteral("V")).cellText, QStringLiteral("0.00000000 V"));
    EXPECT_EQ(empty.Pack(), QStringLiteral("00000000"));
    EXPECT_EQ(tft::EncodeSfp(empty, 0, 32, QStringLiteral("1.2.3"), "V").message, tft::kMsgBadNumber);
    EXPECT_EQ(tft::EncodeSfp(empty, 0, 32, QStringLiteral("-2"), "V").message, 0u);
    EXPECT_EQ(tft::EncodeSfp(empty, 0, 32, QStringLiteral("+3"), "V").message, 0u);
}

TEST(DbEditEncode, EnumeratedValuesKeepTheirLowBits)
{
    DataBits bits(2, 2);
    tft::EncodeEnumerated(bits, FieldStartEntry(2, 1, 0), 8, 0x12);
    EXPECT_EQ(bits.Pack(), QStringLiteral("0012"));
    tft::EncodeEnumerated(bits, 0, 4, 31.9);
    EXPECT_EQ(bits.Pack(), QStringLiteral("0F12"));
}

// A scaled value written and read back gives the typed value within one resolution step.
TEST(DbEditEncode, ScaledValuesDecodeToWhatWasTyped)
{
    for (int order = 1; order <= 3; ++order) {
        for (int raw = -128; raw < 128; raw += 7) {
            DataBits bits(order, 2);
            const int start = FieldStartEntry(order, 0, order == 1 ? 3 : 4); // across the two bytes
            const QString typed = QString::number(raw * 0.25 + 3);
            ASSERT_EQ(tft::EncodeScaled(bits, start, 8, typed, Scaling{0.25, 3, true}, "u").message, 0u);
            EXPECT_EQ(tft::DecodeScaled(bits, start, 8, Scaling{0.25, 3, true}, "u"),
                      tft::EngineeringText(raw * 0.25 + 3, "u"))
                << order << ' ' << raw;
        }
    }
}

} // namespace
