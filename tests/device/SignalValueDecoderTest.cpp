// Signal value decoding: bit extraction by byte order and the comparisons by data type.
#include "device/SignalValueDecoder.h"
#include "automation/TriggerRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using signal_value::ExtractSignal;
using signal_value::TestValue;

namespace {

struct ExtractCase {
    const char *what;
    std::vector<uint8_t> data;
    uint8_t format, startByte, startBit, length;
    uint32_t raw;
};

TEST(SignalValueDecoder, ExtractsByByteOrder)
{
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
        const auto s =
            ExtractSignal(c.data.data(), uint32_t(c.data.size()), c.format, c.startByte, c.startBit, c.length, false);
        EXPECT_EQ(s.nRaw, c.raw) << c.what;
    }
}

TEST(SignalValueDecoder, TextOfAscSignalsInBothOrders)
{
    const uint8_t abc[] = {0x41, 0x42, 0x43};
    EXPECT_STREQ(ExtractSignal(abc, 3, 1, 0, 7, 24, true).szText, "ABC");
    EXPECT_STREQ(ExtractSignal(abc, 3, 2, 0, 0, 24, true).szText, "ABC");
    // A length of 8n + 7 in the Motorola orders takes the last, short character once more: 0x40 and then the top
    // seven bits of 0x84 with the last bit of 0x40 in front make 0x42.
    const uint8_t shortLast[] = {0x40, 0x84};
    EXPECT_STREQ(ExtractSignal(shortLast, 2, 1, 0, 7, 15, true).szText, "@B");
    EXPECT_STREQ(ExtractSignal(shortLast, 2, 3, 0, 0, 15, true).szText, "@B");
    EXPECT_STREQ(ExtractSignal(shortLast, 2, 1, 0, 7, 14, true).szText, "@");
    // A signal longer than the ten data bytes reads zeros beyond them, and its text stays within 15 characters.
    uint8_t many[10];
    std::memset(many, 'Z', sizeof many);
    const auto s = ExtractSignal(many, 10, 1, 0, 7, 200, true);
    EXPECT_EQ(std::string(s.szText), std::string(10, 'Z'));
    EXPECT_EQ(s.szText[15], '\0');
}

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
        // SNM, 8 bits, 0xFE, resolution 0.5, offset 10: -(2 * 0.5 + 10) = -11.
        EngValCondition c = Cond(signal_value::kTypeSnm, 1, 0, 7, 8);
        c.Resolution = 0.5f;
        c.Offset = 10.0f;
        c.TriggerSingleValue = -11.0f;
        cases.push_back({"SNM negative equals within resolution", c, {0xFE}, true});
        c.TriggerSingleValue = -10.0f;
        cases.push_back({"SNM negative outside the open interval", c, {0xFE}, false});
        c.TriggerOnSingleValueOperator = 2; // v < -10
        cases.push_back({"SNM negative below", c, {0xFE}, true});
        c.TriggerOnSingleValueOperator = 9;
        cases.push_back({"unknown operator never holds", c, {0xFE}, false});
    }
    {
        EngValCondition c = Cond(signal_value::kTypeUnm, 1, 0, 7, 8);
        c.Resolution = 0.0f;
        c.TriggerSingleValue = 0.0f;
        cases.push_back({"UNM '=' with resolution 0 never holds", c, {0x00}, false});
        c.Resolution = 1.0f;
        c.ValueType = 1;
        c.TriggerOnRangeLowerLimit = 10.0f;
        c.TriggerOnRangeUpperLimit = 20.0f;
        cases.push_back({"UNM range lower end", c, {10}, true});
        cases.push_back({"UNM range upper end", c, {20}, true});
        cases.push_back({"UNM above the range", c, {21}, false});
        c.ValueType = 0;
        c.TriggerSingleValue = 200.0f;
        c.TriggerOnSingleValueOperator = 5; // >=
        cases.push_back({"UNM 0xFE is not negative", c, {0xFE}, true});
    }
    {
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
        cases.push_back({"SFP range -5..-1 counts as 5..1: -3 fails", c, {0xC0, 0x40, 0x00, 0x00}, false});
        cases.push_back({"SFP range -5..-1 counts as 5..1: 3 fails", c, {0x40, 0x40, 0x00, 0x00}, false});
        c.TriggerOnRangeLowerLimit = -1.0f;
        c.TriggerOnRangeUpperLimit = -5.0f;
        cases.push_back({"SFP range by absolute limits: 3 holds", c, {0x40, 0x40, 0x00, 0x00}, true});
    }
    {
        EngValCondition c = Cond(signal_value::kTypeEnm, 1, 0, 7, 8);
        c.TriggerSingleValue = 3.0f;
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
        c.DataType = signal_value::kTypeBcd;
        std::strcpy(c.AsciiData, "ABC");
        cases.push_back({"BCD compares the raw characters", c, {0x41, 0x42, 0x43}, true});
        std::memset(c.AsciiData, 'A', sizeof c.AsciiData); // no terminator in the field
        cases.push_back({"a full text field is read within its size", c, {0x41, 0x42, 0x43}, false});
    }
    for (const CompareCase &c : cases)
        EXPECT_EQ(TestValue(c.cond, c.data.data(), uint32_t(c.data.size())), c.holds) << c.what;
}

} // namespace
