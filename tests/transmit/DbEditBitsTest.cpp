// The bit placement of a frame's data shared by the database frame editor, the frame data rebuild and the signal
// decoder: field starts per byte order, reading and writing fields, hexadecimal patterns and packing.
#include "transmit/DbEditBits.h"
#include "signals/SignalDecoder.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <random>
#include <vector>

using tft::DataBits;
using tft::FieldStartEntry;

namespace {

struct PlacementCase {
    const char *name;
    int order, startByte, startBit, length;
    const char *data;
    uint64_t raw;
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

// One table for every reader of a signal's bits: the editor's bit array and the signal monitor's decoder agree.
TEST_P(Placement, EveryReaderFindsTheSameRawValue)
{
    const PlacementCase &c = GetParam();
    const QByteArray bytes = QByteArray::fromHex(c.data);
    const DataBits bits = DataBits::FromDataText(QString::fromLatin1(c.data), c.order, int(bytes.size()));
    const int start = FieldStartEntry(c.order, c.startByte, c.startBit);
    EXPECT_EQ(bits.ReadField(start, c.length), c.raw);

    uint64_t decoded = 0;
    ASSERT_TRUE(ExtractSignal(reinterpret_cast<const uint8_t *>(bytes.constData()), uint32_t(bytes.size()),
                              uint32_t(c.order), uint32_t(c.startByte), uint32_t(c.startBit), uint32_t(c.length),
                              nullptr, &decoded));
    EXPECT_EQ(decoded, c.raw);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, Placement,
    ::testing::Values(PlacementCase{"MotorolaForwardWord", 1, 0, 7, 16, "1234", 0x1234},
                      PlacementCase{"IntelWord", 2, 0, 0, 16, "1234", 0x3412},
                      PlacementCase{"BackwardHighNibble", 3, 1, 0, 4, "00A0", 0xA},
                      PlacementCase{"ForwardAcrossAByte", 1, 0, 3, 8, "0AB0", 0xAB},
                      PlacementCase{"IntelAcrossAByte", 2, 0, 4, 12, "F0FF", 0xFFF},
                      PlacementCase{"IntelLastByteOfSixtyFour", 2, 63, 0, 8,
                                    "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
                                    "000000000000000000000000000000000000000000000081",
                                    0x81},
                      PlacementCase{"ForwardLongField", 1, 0, 7, 40, "0102030405", 0x0102030405ULL}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DataBits, TheFirstByteOfDataOneSitsByOrder)
{
    const DataBits intel = DataBits::FromDataText(QStringLiteral("01"), 2, 1);
    const DataBits motorola = DataBits::FromDataText(QStringLiteral("01"), 1, 1);
    for (int e = 0; e < 8; ++e) {
        EXPECT_EQ(intel.Entry(e), e == 0) << e;
        EXPECT_EQ(motorola.Entry(e), e == 7) << e;
    }
}

TEST(DataBits, ShortDataIsPaddedOnTheRightAndBlanksIgnored)
{
    EXPECT_EQ(DataBits::FromDataText(QStringLiteral("12"), 1, 2).Pack(), QStringLiteral("1200"));
    EXPECT_EQ(DataBits::FromDataText(QStringLiteral("1 2 3"), 2, 2).Pack(), QStringLiteral("1230"));
    // Data past the frame's byte count is not part of it.
    EXPECT_EQ(DataBits::FromDataText(QStringLiteral("11 22 33"), 2, 2).Pack(), QStringLiteral("1122"));
}

TEST(DataBits, TheWholeDataCountUpToSixtyFourBytesIsHeld)
{
    EXPECT_EQ(DataBits(2, 64).EntryCount(), 512);
    EXPECT_EQ(DataBits(2, 100).ByteCount(), 64);
    DataBits bits(1, 64);
    bits.WriteField(FieldStartEntry(1, 63, 7), 8, 0xA5);
    EXPECT_EQ(bits.Pack().right(2), QStringLiteral("A5"));
}

struct WriteCase {
    const char *name;
    int order, startByte, startBit, length, count;
    uint64_t value;
    const char *packed;
};

class WriteField : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteField, PacksTheValueIntoTheDataText)
{
    const WriteCase &c = GetParam();
    DataBits bits(c.order, c.count);
    bits.WriteField(FieldStartEntry(c.order, c.startByte, c.startBit), c.length, c.value);
    EXPECT_EQ(bits.Pack(), QString::fromLatin1(c.packed));
}

INSTANTIATE_TEST_SUITE_P(Rules, WriteField,
                         ::testing::Values(WriteCase{"IntelSecondByte", 2, 1, 0, 8, 2, 0x12, "0012"},
                                           WriteCase{"ForwardLowNibble", 1, 0, 3, 4, 2, 0xA, "0A00"},
                                           WriteCase{"BackwardHighNibble", 3, 1, 0, 4, 2, 0xA, "00A0"},
                                           WriteCase{"WiderValueKeepsItsLowBits", 1, 0, 3, 4, 1, 0x1F, "0F"},
                                           WriteCase{"EightBytesGiveSixteenDigits", 2, 0, 0, 64, 8,
                                                     0x0807060504030201ULL, "0102030405060708"},
                                           WriteCase{"FieldPastTheDataIsNotWritten", 2, 1, 4, 8, 2, 0xFF, "0000"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DataBits, WritingAFieldLeavesItsNeighbours)
{
    DataBits bits = DataBits::FromDataText(QStringLiteral("FFFF"), 1, 2);
    bits.WriteField(FieldStartEntry(1, 0, 3), 8, 0);
    EXPECT_EQ(bits.Pack(), QStringLiteral("F00F"));
    // Hex digits placed in a field keep the bits on both sides of it, in either byte order.
    DataBits motorola = DataBits::FromDataText(QStringLiteral("FFFF"), 1, 2);
    motorola.PlaceHexDigits(4, 8, QStringLiteral("00"));
    EXPECT_EQ(motorola.Pack(), QStringLiteral("F00F"));
    DataBits intel = DataBits::FromDataText(QStringLiteral("FFFF"), 2, 2);
    intel.PlaceHexDigits(4, 8, QStringLiteral("00"));
    EXPECT_EQ(intel.Pack(), QStringLiteral("0FF0"));
}

TEST(DataBits, AFieldPastTheDataReadsNothing)
{
    const DataBits bits = DataBits::FromDataText(QStringLiteral("FFFF"), 2, 2);
    EXPECT_FALSE(bits.Covers(12, 8));
    EXPECT_EQ(bits.ReadField(12, 8), 0u);
    EXPECT_TRUE(bits.ReadHexDigits(12, 8).isEmpty());
    EXPECT_FALSE(bits.Covers(-1, 4));
    EXPECT_FALSE(bits.Covers(0, 0));
}

TEST(DataBits, HexDigitsFillTheFieldFromItsMostSignificantEnd)
{
    DataBits motorola(1, 4);
    motorola.PlaceHexDigits(0, 32, QStringLiteral("3fc00000"));
    EXPECT_EQ(motorola.Pack(), QStringLiteral("3FC00000"));
    EXPECT_EQ(motorola.ReadHexDigits(0, 32), QStringLiteral("3FC00000"));
    DataBits intel(2, 4);
    intel.PlaceHexDigits(0, 32, QStringLiteral("3FC0"));
    EXPECT_EQ(intel.Pack(), QStringLiteral("0000C03F"));
    // A last group of fewer than four bits gives no digit.
    EXPECT_EQ(intel.ReadHexDigits(24, 6), QStringLiteral("F"));
}

TEST(DbEditArithmetic, RawIntegersRoundPositiveHalvesUpAndTruncateNegatives)
{
    EXPECT_EQ(tft::ToRawInteger(24.6), 25);
    EXPECT_EQ(tft::ToRawInteger(24.4), 24);
    EXPECT_EQ(tft::ToRawInteger(24.5), 25);
    EXPECT_EQ(tft::ToRawInteger(-2.7), -2);
    EXPECT_EQ(tft::ToRawInteger(-0.3), 0);
    EXPECT_EQ(tft::ToRawInteger(1e300), INT64_MAX);
    EXPECT_EQ(tft::AddBitWeight(5, 0), 6u);
    EXPECT_EQ(tft::AddBitWeight(0, 63), uint64_t(1) << 63);
    EXPECT_EQ(tft::AddBitWeight(7, 64), 7u);
}

// Any value written into any field of the three orders reads back modulo 2^L, and nothing outside the field
// changes.
TEST(DataBits, WritingThenReadingGivesTheValueModuloTwoToTheLength)
{
    std::mt19937_64 random(38);
    for (int order = 1; order <= 3; ++order) {
        for (int round = 0; round < 2000; ++round) {
            const int count = 1 + int(random() % 64);
            const int length = 1 + int(random() % std::min(64, count * 8));
            const int start = int(random() % uint64_t(count * 8 - length + 1));
            const uint64_t value = random();
            QString data;
            for (int b = 0; b < count; ++b)
                data += QStringLiteral("%1").arg(int(random() % 256), 2, 16, QLatin1Char('0'));
            DataBits bits = DataBits::FromDataText(data, order, count);
            const DataBits before = bits;
            bits.WriteField(start, length, value);
            const uint64_t mask = length == 64 ? ~uint64_t(0) : (uint64_t(1) << length) - 1;
            ASSERT_EQ(bits.ReadField(start, length), value & mask) << order << ' ' << start << ' ' << length;
            for (int e = 0; e < bits.EntryCount(); ++e) {
                if (e < start || e >= start + length) {
                    ASSERT_EQ(bits.Entry(e), before.Entry(e)) << e;
                }
            }
            // The packed text is the data the entries stand for.
            ASSERT_EQ(DataBits::FromDataText(bits.Pack(), order, count).Pack(), bits.Pack());
        }
    }
}

} // namespace
