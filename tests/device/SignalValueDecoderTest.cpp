// Signal value decoding: bit extraction by byte order and the comparisons by data type.
#include "device/SignalValueDecoder.h"
#include "framework/TriggerRecord.h"

#include "framework/OzmSFPMgr.h"

#include <QString>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <cstring>
#include <vector>

using signal_value::ExtractSignal;
using signal_value::TestValue;

namespace {

// One extraction and the number expected from it. Format 1 is Motorola forward, 2 is Intel, 3 is
// Motorola backward; startBit is counted differently in each, as the cases show.
struct ExtractCase {
    const char *what;
    std::vector<uint8_t> data;
    uint8_t format, startByte, startBit, length;
    uint32_t raw;
};

TEST(SignalValueDecoder, ExtractsByByteOrder)
{
    // In the first case the signal starts at bit 4 of byte 1. The upper half of 0xA5 gives the
    // lowest digit A and 0x3C the two above it, so the result is 0x3CA. In the backward case
    // across a byte, start bit 4 is counted from the top: the 2 of 0x12 is followed by the 3 of
    // 0x34, giving 0x23.
    const ExtractCase cases[] = {
        {"Intel 12 bits from bit 12", {0x00, 0xA5, 0x3C}, 2, 1, 4, 12, 0x3CA},
        {"Motorola forward 16 bits", {0x12, 0x34}, 1, 0, 7, 16, 0x1234},
        {"Motorola backward 16 bits", {0x12, 0x34}, 3, 0, 0, 16, 0x1234},
        {"Motorola backward across a byte", {0x12, 0x34}, 3, 0, 4, 8, 0x23},
        {"Motorola forward, start bit 3", {0x0F, 0xF0}, 1, 0, 3, 8, 0xFF},
        {"Intel one byte", {0x00, 0x7E}, 2, 1, 0, 8, 0x7E},
        {"Intel 32 bits", {0x78, 0x56, 0x34, 0x12}, 2, 0, 0, 32, 0x12345678},
        {"more than 32 bits keep the last 32", {0xAB, 0x12, 0x34, 0x56, 0x78}, 1, 0, 7, 40, 0x12345678},
        {"bytes the frame lacks read as zero", {0xFF}, 1, 0, 7, 16, 0xFF00},
        {"beyond the tenth byte reads as zero",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         1,
         9,
         7,
         16,
         0xFF00},
        {"unknown format takes no bit", {0xFF, 0xFF}, 4, 0, 7, 16, 0},
    };
    for (const ExtractCase &c : cases) {
        // The byte count is passed along with the data; bits past it count as zero, so {0xFF} read
        // over 16 bits gives 0xFF00. The last argument is false because only the number is wanted,
        // not the text.
        const auto s =
            ExtractSignal(c.data.data(), uint32_t(c.data.size()), c.format, c.startByte, c.startBit, c.length, false);
        EXPECT_EQ(s.nRaw, c.raw) << c.what;
    }
}

TEST(SignalValueDecoder, TextOfAscSignalsInBothOrders)
{
    const uint8_t abc[] = {0x41, 0x42, 0x43};
    // As numbers the two orders would differ, 0x414243 against 0x434241, but the text starts with
    // the first data byte in both.
    EXPECT_STREQ(ExtractSignal(abc, 3, 1, 0, 7, 24, true).szText, "ABC");
    EXPECT_STREQ(ExtractSignal(abc, 3, 2, 0, 0, 24, true).szText, "ABC");
    // A length of 8n + 7 in the Motorola orders takes the last, short character once more: 0x40 and then the top
    // seven bits of 0x84 with the last bit of 0x40 in front make 0x42.
    const uint8_t shortLast[] = {0x40, 0x84};
    EXPECT_STREQ(ExtractSignal(shortLast, 2, 1, 0, 7, 15, true).szText, "@B");
    EXPECT_STREQ(ExtractSignal(shortLast, 2, 3, 0, 0, 15, true).szText, "@B");
    // With 14 bits, six are left over after the first character. Unlike a remainder of seven, they
    // yield no character.
    EXPECT_STREQ(ExtractSignal(shortLast, 2, 1, 0, 7, 14, true).szText, "@");
    // A signal longer than the ten data bytes reads zeros beyond them, and its text stays within 15 characters.
    uint8_t many[10];
    std::memset(many, 'Z', sizeof many);
    // 200 bits would be 25 characters, more than the text field holds. Ten come from the data, and
    // the zeros that follow end the string.
    const auto s = ExtractSignal(many, 10, 1, 0, 7, 200, true);
    EXPECT_EQ(std::string(s.szText), std::string(10, 'Z'));
    EXPECT_EQ(s.szText[15], '\0');
}

// Fills in where the signal lies and how it is coded. The other fields keep the defaults of
// EngValCondition; the tests that leave them alone count on a single value compared with '='.
EngValCondition Cond(uint8_t type, uint8_t format, uint8_t startByte, uint8_t startBit, uint8_t length)
{
    EngValCondition c;
    c.DataType = type;
    c.DataFormat = format;
    c.StartByte = startByte;
    c.StartBit = startBit;
    c.Length = length;
    return c;
}

// A condition, the frame it is applied to and the expected answer. The condition is held by value,
// so a test can go on changing its own copy after each push_back without altering the cases
// already stored.
struct CompareCase {
    const char *what;
    EngValCondition cond;
    std::vector<uint8_t> data;
    bool holds;
};

TEST(SignalValueDecoder, ComparesByDataType)
{
    std::vector<CompareCase> cases;
    {
        // SNM, 8 bits, 0xFE is -2: -2 * 0.5 + 10 = 9.
        EngValCondition c = Cond(signal_value::kTypeSnm, 1, 0, 7, 8);
        c.Resolution = 0.5f;
        c.Offset = 10.0f;
        c.TriggerSingleValue = 9.0f;
        cases.push_back({"SNM negative raw scaled with its sign", c, {0xFE}, true});
        // -11 is what comes out if the sign is put on after scaling: -(2 * 0.5 + 10).
        c.TriggerSingleValue = -11.0f;
        cases.push_back({"SNM is not minus the scaled magnitude", c, {0xFE}, false});
        // 9.5 is one full resolution step of 0.5 away from the value 9, and that is already too
        // far for '='.
        c.TriggerSingleValue = 9.5f;
        cases.push_back({"SNM outside the open interval", c, {0xFE}, false});
        c.TriggerOnSingleValueOperator = 2; // v < 9.5
        cases.push_back({"SNM below", c, {0xFE}, true});
        c.TriggerOnSingleValueOperator = 9;
        cases.push_back({"unknown operator never holds", c, {0xFE}, false});
    }
    {
        EngValCondition c = Cond(signal_value::kTypeUnm, 1, 0, 7, 8);
        // The scaled value is 0 and equals the trigger value, yet '=' does not hold: it tests an
        // open interval whose width depends on the resolution, and with 0 nothing lies inside.
        c.Resolution = 0.0f;
        c.TriggerSingleValue = 0.0f;
        cases.push_back({"UNM '=' with resolution 0 never holds", c, {0x00}, false});
        c.Resolution = 1.0f;
        // Value type 1 compares with the two limits instead of the single value. Both limits
        // belong to the range; 21 is the first raw value outside it.
        c.ValueType = 1;
        c.TriggerOnRangeLowerLimit = 10.0f;
        c.TriggerOnRangeUpperLimit = 20.0f;
        cases.push_back({"UNM range lower end", c, {10}, true});
        cases.push_back({"UNM range upper end", c, {20}, true});
        cases.push_back({"UNM above the range", c, {21}, false});
        c.ValueType = 0;
        // Read without a sign, 0xFE is 254 and passes 200; as a signed byte it would be -2 and
        // fail.
        c.TriggerSingleValue = 200.0f;
        c.TriggerOnSingleValueOperator = 5; // >=
        cases.push_back({"UNM 0xFE is not negative", c, {0xFE}, true});
        // Each operator below, at and above its value 50.
        struct OperatorRow {
            uint8_t op;
            const char *what;
            bool below, at, above;
        };
        const OperatorRow rows[] = {{1, "<>", true, false, true},
                                    {2, "<", true, false, false},
                                    {3, ">", false, false, true},
                                    {4, "<=", true, true, false},
                                    {5, ">=", false, true, true}};
        c.TriggerSingleValue = 50.0f;
        // The raw bytes 49, 50 and 51 lie just below, at and above the limit, which tells the five
        // operators apart: '<' and '<=', for example, differ only at 50.
        for (const OperatorRow &r : rows) {
            c.TriggerOnSingleValueOperator = r.op;
            cases.push_back({r.what, c, {49}, r.below});
            cases.push_back({r.what, c, {50}, r.at});
            cases.push_back({r.what, c, {51}, r.above});
        }
    }
    {
        // All 32 bits are taken as an IEEE single: 0x3F800000 is 1.0 and 0x40000000 is 2.0.
        EngValCondition c = Cond(signal_value::kTypeSfp, 1, 0, 7, 32);
        c.TriggerSingleValue = 1.0f;
        cases.push_back({"SFP 1.0 equals", c, {0x3F, 0x80, 0x00, 0x00}, true});
        cases.push_back({"SFP 2.0 differs", c, {0x40, 0x00, 0x00, 0x00}, false});
        c.TriggerOnSingleValueOperator = 3;
        cases.push_back({"SFP 2.0 greater", c, {0x40, 0x00, 0x00, 0x00}, true});
        c.TriggerOnSingleValueOperator = 0;
        c.ValueType = 1;
        c.TriggerOnRangeLowerLimit = -5.0f;
        c.TriggerOnRangeUpperLimit = -1.0f;
        // 0xC0400000 is -3 and 0x40400000 is 3. The range lies wholly below zero, so a comparison
        // that lost the sign would get both cases wrong.
        cases.push_back({"SFP range -5..-1 holds -3", c, {0xC0, 0x40, 0x00, 0x00}, true});
        cases.push_back({"SFP range -5..-1 fails 3", c, {0x40, 0x40, 0x00, 0x00}, false});
        // The limits are not swapped into order: no number is at least -1 and at most -5, so even
        // -3 fails.
        c.TriggerOnRangeLowerLimit = -1.0f;
        c.TriggerOnRangeUpperLimit = -5.0f;
        cases.push_back({"SFP range with its limits reversed is empty", c, {0xC0, 0x40, 0x00, 0x00}, false});
    }
    {
        EngValCondition c = Cond(signal_value::kTypeEnm, 1, 0, 7, 8);
        c.TriggerSingleValue = 3.0f;
        // Both fields are set to something other than a plain '=' to show that an enumeration
        // ignores them and compares the raw number with the single value.
        c.ValueType = 1;
        c.TriggerOnSingleValueOperator = 4;
        cases.push_back({"ENM equals whatever the operator and value type", c, {3}, true});
        cases.push_back({"ENM other raw", c, {4}, false});
        c.DataType = signal_value::kTypeBln;
        cases.push_back({"BLN equals", c, {3}, true});
        c.DataType = signal_value::kTypeBmp;
        cases.push_back({"BMP never holds", c, {3}, false});
        c.DataType = 1;
        cases.push_back({"unknown type never holds", c, {3}, false});
        // Format 7 is none of the three byte orders, so no bit is taken. The raw value is 0
        // although the data byte is 3, and it equals the trigger value 0.
        c = Cond(signal_value::kTypeEnm, 7, 0, 7, 8);
        c.TriggerSingleValue = 0.0f;
        cases.push_back({"format outside 1..3 gives raw 0", c, {3}, true});
    }
    {
        EngValCondition c = Cond(signal_value::kTypeAsc, 2, 0, 0, 24);
        std::strcpy(c.AsciiData, "ABC");
        cases.push_back({"ASC text equals", c, {0x41, 0x42, 0x43}, true});
        std::strcpy(c.AsciiData, "abc");
        cases.push_back({"ASC is case-sensitive", c, {0x41, 0x42, 0x43}, false});
        // For this type too the expected text is compared byte by byte with the extracted
        // characters; they are not turned into decimal digits first.
        c.DataType = signal_value::kTypeBcd;
        std::strcpy(c.AsciiData, "ABC");
        cases.push_back({"BCD compares the raw characters", c, {0x41, 0x42, 0x43}, true});
        // Every byte of the field is A, so no zero ends the text. The comparison has to stop at
        // the size of the field and not run into the members behind it.
        std::memset(c.AsciiData, 'A', sizeof c.AsciiData); // no terminator in the field
        cases.push_back({"a full text field is read within its size", c, {0x41, 0x42, 0x43}, false});
    }
    for (const CompareCase &c : cases)
        EXPECT_EQ(TestValue(c.cond, c.data.data(), uint32_t(c.data.size())), c.holds) << c.what;
}

TEST(SignalValueDecoder, ThreeByteOrdersAtStartBits)
{
    // In bits the data is 1010 0101 0011 1100. Format 1 from start bit 0 takes the last 1 of the
    // first byte and 001 of the second, giving 1001 or 9. Format 3 from start bit 3 skips three
    // bits from the top and takes 0010, or 2. Format 2 from start bit 7 takes that bit as the
    // lowest, then 0, 0, 1 upwards from bit 0 of 0x3C, again 1001.
    const uint8_t data[] = {0xA5, 0x3C};
    struct Case {
        uint8_t format, startBit;
        uint32_t raw;
    };
    // Four bits each: Motorola forward counts the start bit from bit 0, backward from bit 7, Intel reads upwards.
    const Case cases[] = {
        {1, 7, 0xA}, {1, 3, 0x5}, {1, 0, 0x9}, {3, 0, 0xA}, {3, 3, 0x2},
        {3, 7, 0x9}, {2, 0, 0x5}, {2, 3, 0x4}, {2, 7, 0x9},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExtractSignal(data, 2, c.format, 0, c.startBit, 4, false).nRaw, c.raw)
            << "format " << int(c.format) << " start bit " << int(c.startBit);
}

TEST(SignalValueDecoder, ConditionEdgeCases)
{
    std::vector<CompareCase> cases;
    {
        // 0xFB is -5 in eight bits: -5 * 1 + 10 = 5.
        EngValCondition c = Cond(signal_value::kTypeSnm, 1, 0, 7, 8);
        c.Resolution = 1.0f;
        c.Offset = 10.0f;
        c.TriggerSingleValue = 5.0f;
        cases.push_back({"SNM 0xFB gives 5", c, {0xFB}, true});
        // The two wrong values each stand for a mistake: -15 is -(5 + 10), the sign put on after
        // the offset, and 15 is 5 + 10, the sign lost altogether.
        c.TriggerSingleValue = -15.0f;
        cases.push_back({"SNM 0xFB is not -15", c, {0xFB}, false});
        c.TriggerSingleValue = 15.0f;
        cases.push_back({"SNM 0xFB is not 15", c, {0xFB}, false});
        c.TriggerSingleValue = 17.0f;
        cases.push_back({"SNM positive 7 gives 17", c, {0x07}, true});
        // At the full width of 32 bits the sign is bit 31, so a pattern with all bits set has to
        // come out as -1 and not as 4294967295.
        c = Cond(signal_value::kTypeSnm, 2, 0, 0, 32);
        c.Resolution = 1.0f;
        c.TriggerSingleValue = -1.0f;
        cases.push_back({"SNM of 32 bits all set is -1", c, {0xFF, 0xFF, 0xFF, 0xFF}, true});
    }
    {
        // With a resolution of 1, the neighbours 9 and 11 are a full step away and must not count
        // as equal to 10.
        EngValCondition c = Cond(signal_value::kTypeUnm, 1, 0, 7, 8);
        c.Resolution = 1.0f;
        c.TriggerSingleValue = 10.0f;
        cases.push_back({"UNM '=' 10 holds raw 10", c, {10}, true});
        cases.push_back({"UNM '=' 10 not raw 9", c, {9}, false});
        cases.push_back({"UNM '=' 10 not raw 11", c, {11}, false});
        // The signal starts in the last byte of an 8-byte frame and runs on for eight more bits.
        // They read as zero, so 0xAB becomes 0xAB00, which is 43776 and exact in a float.
        c = Cond(signal_value::kTypeUnm, 1, 7, 7, 16);
        c.Resolution = 1.0f;
        c.TriggerSingleValue = float(0xAB00);
        cases.push_back({"beyond an 8-byte frame reads zeros", c, {0, 0, 0, 0, 0, 0, 0, 0xAB}, true});
    }
    {
        EngValCondition c = Cond(signal_value::kTypeSfp, 1, 0, 7, 32);
        c.ValueType = 1;
        c.TriggerOnRangeLowerLimit = -10.0f;
        c.TriggerOnRangeUpperLimit = 10.0f;
        // The patterns stand for -5, 10, 11 and -11 in turn. The range spans zero, so each limit
        // has to be checked with its own sign.
        cases.push_back({"SFP range -10..10 holds -5", c, {0xC0, 0xA0, 0x00, 0x00}, true});
        cases.push_back({"SFP range -10..10 holds 10", c, {0x41, 0x20, 0x00, 0x00}, true});
        cases.push_back({"SFP range -10..10 fails 11", c, {0x41, 0x30, 0x00, 0x00}, false});
        cases.push_back({"SFP range -10..10 fails -11", c, {0xC1, 0x30, 0x00, 0x00}, false});
    }
    {
        EngValCondition c = Cond(signal_value::kTypeAsc, 1, 0, 7, 24);
        // Text from the frame ends at its first zero byte: the bytes A, 0, B equal \"A\", and the
        // B behind the zero cannot make them equal \"AB\".
        std::strcpy(c.AsciiData, "A");
        cases.push_back({"ASC stops at a zero byte", c, {'A', 0, 'B'}, true});
        std::strcpy(c.AsciiData, "AB");
        cases.push_back({"ASC bytes after a zero byte do not count", c, {'A', 0, 'B'}, false});
    }
    {
        EngValCondition c = Cond(signal_value::kTypeBcd, 1, 0, 7, 12);
        // Twelve bits are one and a half bytes. The odd half byte comes first and is filled with a
        // zero in front, so 1, 2, 3 becomes 0x01, 0x23; the final 0 ends the text.
        const char digits123[] = {0x01, 0x23, 0};
        std::memcpy(c.AsciiData, digits123, sizeof digits123);
        cases.push_back({"BCD 123 over 12 bits", c, {0x12, 0x30}, true});
        cases.push_back({"BCD 124 is not 123", c, {0x12, 0x40}, false});
        // In Intel order the low byte comes first: 0x23 and then the lower half of 0x01 make the
        // same 0x123, and the characters come out in the same order as above.
        c = Cond(signal_value::kTypeBcd, 2, 0, 0, 12);
        std::memcpy(c.AsciiData, digits123, sizeof digits123);
        cases.push_back({"BCD 123 over 12 Intel bits", c, {0x23, 0x01}, true});
        c = Cond(signal_value::kTypeBcd, 1, 0, 7, 20);
        const char digits12345[] = {0x01, 0x23, 0x45, 0};
        std::memcpy(c.AsciiData, digits12345, sizeof digits12345);
        cases.push_back({"BCD 12345 over 20 bits", c, {0x12, 0x34, 0x50}, true});
        c = Cond(signal_value::kTypeBcd, 1, 0, 7, 16);
        // Sixteen bits fill two whole bytes, so no zero half byte is put in front here.
        const char digits1234[] = {0x12, 0x34, 0};
        std::memcpy(c.AsciiData, digits1234, sizeof digits1234);
        cases.push_back({"BCD 1234 over 16 bits", c, {0x12, 0x34}, true});
        cases.push_back({"BCD 1235 is not 1234", c, {0x12, 0x35}, false});
    }
    {
        // Format 0 takes no bits either. The raw value is 0 whatever the frame holds, and it
        // equals the trigger value left at its default.
        EngValCondition c = Cond(signal_value::kTypeUnm, 0, 0, 7, 8);
        c.Resolution = 1.0f;
        cases.push_back({"data format 0 reads raw 0", c, {0x55}, true});
        c.DataType = signal_value::kTypeBmp;
        cases.push_back({"BMP never holds", c, {0x00}, false});
    }
    for (const CompareCase &c : cases)
        EXPECT_EQ(TestValue(c.cond, c.data.data(), uint32_t(c.data.size())), c.holds) << c.what;
}

// The float of a pattern is the value the program's IEEE text conversion shows for it.
TEST(SignalValueDecoder, FloatPatternsAsTheIeeeTextConversion)
{
    // Chosen for the edges of the format: the smallest and largest subnormal numbers, the smallest
    // normal one, the largest finite value with both signs, and both zeros. 0x4B3FFFFF is
    // 12582911, whose eight digits a shorter text would round away.
    const uint32_t finite[] = {0x3F800000, 0xC0A00000, 0x3DCCCCCD, 0x00000001, 0x007FFFFF, 0x80000001,
                               0x7F7FFFFF, 0xFF7FFFFF, 0x00800000, 0x80000000, 0x00000000, 0x4B3FFFFF};
    for (const uint32_t bits : finite) {
        const QString text =
            COzmSFPMgr::GetFloatConverterInstance()->IeeeBitsToText(QString::asprintf("%08X", unsigned(bits)));
        bool ok = false;
        const float shown = text.toFloat(&ok);
        // Without a readable number, shown would be 0 and the comparisons below would say nothing
        // about the pattern.
        ASSERT_TRUE(ok) << text.toStdString();
        EngValCondition c = Cond(signal_value::kTypeSfp, 1, 0, 7, 32);
        c.TriggerSingleValue = shown;
        // The highest byte goes first, as format 1 from start bit 7 of byte 0 reads it.
        const uint8_t data[] = {uint8_t(bits >> 24), uint8_t(bits >> 16), uint8_t(bits >> 8), uint8_t(bits)};
        EXPECT_TRUE(TestValue(c, data, 4)) << std::hex << bits;
        // The next float towards 1e30 is the smallest possible change, and '=' must already fail
        // for it: floats are compared exactly, with no tolerance.
        c.TriggerSingleValue = std::nextafter(shown, 1e30f);
        EXPECT_FALSE(TestValue(c, data, 4)) << std::hex << bits;
    }
    // Infinities order beyond every finite value; a NaN is never equal and in no range.
    struct Special {
        uint32_t bits;
        uint8_t op;
        float value;
        bool holds;
    };
    const float big = std::numeric_limits<float>::max();
    // Operator 1, '<>', is the only one that holds for a NaN. '=' fails even when the trigger
    // value is a NaN itself, and '<=' and '>=' fail against the widest finite limits.
    const Special specials[] = {
        {0x7F800000, 3, big, true},   {0xFF800000, 2, -big, true},
        {0x7FC00000, 0, 0.0f, false}, {0x7FC00000, 4, big, false},
        {0x7FC00000, 5, -big, false}, {0xFFC00000, 0, 0.0f, false},
        {0x7F800001, 1, 0.0f, true},  {0x7FC00000, 0, std::numeric_limits<float>::quiet_NaN(), false},
    };
    for (const Special &sp : specials) {
        EngValCondition c = Cond(signal_value::kTypeSfp, 1, 0, 7, 32);
        c.TriggerOnSingleValueOperator = sp.op;
        c.TriggerSingleValue = sp.value;
        const uint8_t data[] = {uint8_t(sp.bits >> 24), uint8_t(sp.bits >> 16), uint8_t(sp.bits >> 8),
                                uint8_t(sp.bits)};
        EXPECT_EQ(TestValue(c, data, 4), sp.holds) << std::hex << sp.bits << " op " << int(sp.op);
    }
    EngValCondition c = Cond(signal_value::kTypeSfp, 1, 0, 7, 32);
    c.ValueType = 1;
    // This range takes in every finite float, so a false result can come only from the value being
    // a NaN.
    c.TriggerOnRangeLowerLimit = -big;
    c.TriggerOnRangeUpperLimit = big;
    const uint8_t nan[] = {0x7F, 0xC0, 0x00, 0x00};
    EXPECT_FALSE(TestValue(c, nan, 4));
}

// The sign of a signed number is bit Length - 1 only up to 32 bits: a longer signal keeps its last 32 bits, whose
// sign bit is gone, so it counts as unsigned; a signal of no bits is 0. A range holds at both of its ends.
TEST(SignalValueDecoder, SignedLengthsAtTheirEdgesAndRangeEnds)
{
    std::vector<CompareCase> cases;
    {
        // From 33 set bits the last 32 remain, 0xFFFFFFFF. Unsigned that is 4294967295 and passes
        // '>= 0'; taken as signed it would be -1 and fail.
        EngValCondition c = Cond(signal_value::kTypeSnm, 1, 0, 7, 33);
        c.Resolution = 1.0f;
        c.TriggerOnSingleValueOperator = 5; // >= 0: holds only for an unsigned reading
        c.TriggerSingleValue = 0.0f;
        cases.push_back({"SNM of 33 set bits is not negative", c, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, true});
        c.Length = 40;
        cases.push_back({"SNM of 40 set bits is not negative", c, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, true});
        // The same condition one bit shorter: bit 31 is now the sign, the value is -1, and '>= 0'
        // no longer holds.
        c.Length = 32;
        cases.push_back({"SNM of 32 set bits is negative", c, {0xFF, 0xFF, 0xFF, 0xFF}, false});
        // No bit is read, so the 0xFF in the frame plays no part: 0 * 1 + 4 = 4. A sign bit at
        // Length - 1 does not exist here, so this length needs its own treatment.
        c.Length = 0;
        c.TriggerOnSingleValueOperator = 0;
        c.Offset = 4.0f;
        c.TriggerSingleValue = 4.0f;
        cases.push_back({"SNM of no bits is 0", c, {0xFF}, true});
    }
    {
        EngValCondition c = Cond(signal_value::kTypeSfp, 1, 0, 7, 32);
        c.ValueType = 1;
        c.TriggerOnRangeLowerLimit = -10.0f;
        c.TriggerOnRangeUpperLimit = 10.0f;
        // 0xC1200000 is exactly -10 and belongs to the range. Adding one to the pattern of a
        // negative float moves it away from zero, so 0xC1200001 is the nearest value below -10 and
        // is already outside.
        cases.push_back({"SFP range -10..10 holds -10", c, {0xC1, 0x20, 0x00, 0x00}, true});
        cases.push_back({"SFP range -10..10 fails just below -10", c, {0xC1, 0x20, 0x00, 0x01}, false});
    }
    for (const CompareCase &c : cases)
        EXPECT_EQ(TestValue(c.cond, c.data.data(), uint32_t(c.data.size())), c.holds) << c.what;
}

} // namespace
