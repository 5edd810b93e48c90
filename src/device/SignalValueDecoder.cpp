#include "device/SignalValueDecoder.h"

#include "framework/TriggerRecord.h"
#include "framework/SignalBits.h"

#include <bit>
#include <cstring>
#include <utility>

namespace signal_value {

namespace {

constexpr uint32_t kWorkBytes = 10;
constexpr uint32_t kMaxText = 15;

void AppendChar(DecodedSignal &s, uint32_t *textLength)
{
    if (*textLength < kMaxText)
        s.szText[(*textLength)++] = char(s.nRaw & 0xFF);
}

// Relation of a value to V by an operator code; any other code never holds.
template <typename T>
bool Relation(uint8_t op, T v, T reference)
{
    switch (op) {
    case 1: return v != reference;
    case 2: return v < reference;
    case 3: return v > reference;
    case 4: return v <= reference;
    case 5: return v >= reference;
    default: return false;
    }
}

bool TextEquals(const char *text, const char *expected, size_t expectedSize)
{
    // The expected text is a fixed field that may fill its whole size without a terminator.
    const size_t n = strnlen(expected, expectedSize);
    return std::strlen(text) == n && std::memcmp(text, expected, n) == 0;
}

// The signal as a signed number: bit Length - 1 is the sign of a two's complement value of Length bits. Signals
// longer than 32 bits keep only their last 32 bits, whose sign bit is gone, so they count as unsigned.
int64_t SignedRaw(uint32_t raw, uint8_t length)
{
    if (length == 0 || length > 32 || ((raw >> (length - 1)) & 1u) == 0)
        return int64_t(raw);
    return int64_t(raw) - (int64_t(1) << length);
}

bool CompareScaled(const EngValCondition &c, const DecodedSignal &s, bool isSigned)
{
    const double raw = isSigned ? double(SignedRaw(s.nRaw, c.Length)) : double(s.nRaw);
    const double v = raw * double(c.Resolution) + double(c.Offset);
    const double V = c.TriggerSingleValue;
    const double R = c.Resolution;
    if (c.ValueType != 0)
        return double(c.TriggerOnRangeLowerLimit) <= v && v <= double(c.TriggerOnRangeUpperLimit);
    if (c.TriggerOnSingleValueOperator == 0)
        return V - R < v && v < V + R;
    return Relation(c.TriggerOnSingleValueOperator, v, V);
}

bool CompareFloat(const EngValCondition &c, const DecodedSignal &s)
{
    // The pattern is read as the single it encodes, the value the program's IEEE text conversion shows for it, without
    // going through text on every frame. A NaN fails every comparison but "<>".
    const float v = std::bit_cast<float>(s.nRaw);
    const float V = c.TriggerSingleValue;
    if (c.ValueType != 0)
        return c.TriggerOnRangeLowerLimit <= v && v <= c.TriggerOnRangeUpperLimit;
    if (c.TriggerOnSingleValueOperator == 0)
        return v == V;
    return Relation(c.TriggerOnSingleValueOperator, v, V);
}

// A BCD signal whose length is not a whole number of bytes: its digits are the raw value's nibbles, padded in front
// with a 0 digit to whole bytes, which is how the expected digits are packed.
void PackBcdDigits(DecodedSignal &s, uint8_t length)
{
    std::memset(s.szText, 0, sizeof s.szText);
    const uint32_t digits = length > 32 ? 8 : length / 4u;
    const uint32_t bytes = (digits + 1) / 2;
    for (uint32_t i = 0; i < bytes; ++i)
        s.szText[i] = char((s.nRaw >> (8 * (bytes - 1 - i))) & 0xFF);
}

} // namespace

DecodedSignal ExtractSignal(const uint8_t *data, uint32_t length, uint8_t format, uint8_t startByte, uint8_t startBit,
                            uint8_t bitLength, bool collectText)
{
    DecodedSignal s;
    // Only the first ten data bytes are looked at; positions outside them read as 0.
    const uint32_t bytes = data != nullptr ? (length < kWorkBytes ? length : kWorkBytes) : 0;
    if (!signal_bits::IsByteOrder(format))
        return s; // a format outside 1 to 3 takes no bit
    // A start bit beyond 7 points outside its byte; such positions read as 0 like any outside the data.
    const int64_t first = signal_bits::FirstIndex(format, startByte, startBit);
    uint32_t textLength = 0;
    for (uint32_t k = 0; k < bitLength; ++k) {
        s.nRaw = s.nRaw * 2u + signal_bits::TakenBit(data, bytes, format, first, bitLength, k);
        if (collectText && (k + 1) % 8 == 0)
            AppendChar(s, &textLength);
    }
    if (!collectText)
        return s;
    if (format != signal_bits::kIntel) {
        if (bitLength != 0 && bitLength % 8 == 7)
            AppendChar(s, &textLength);
    } else {
        // The character of the lowest data byte comes first.
        for (uint32_t a = 0, b = textLength; a + 1 < b; ++a, --b)
            std::swap(s.szText[a], s.szText[b - 1]);
    }
    return s;
}

bool TestValue(const EngValCondition &c, const uint8_t *data, uint32_t length)
{
    const bool text = c.DataType == kTypeAsc || c.DataType == kTypeBcd;
    const DecodedSignal s = ExtractSignal(data, length, c.DataFormat, c.StartByte, c.StartBit, c.Length, text);
    switch (c.DataType) {
    case kTypeAsc: return TextEquals(s.szText, c.AsciiData, sizeof c.AsciiData);
    case kTypeBcd: {
        if (c.Length % 8 == 0)
            return TextEquals(s.szText, c.AsciiData, sizeof c.AsciiData);
        DecodedSignal packed = s;
        PackBcdDigits(packed, c.Length);
        return TextEquals(packed.szText, c.AsciiData, sizeof c.AsciiData);
    }
    case kTypeSnm: return CompareScaled(c, s, true);
    case kTypeUnm: return CompareScaled(c, s, false);
    case kTypeSfp: return CompareFloat(c, s);
    case kTypeEnm:
    case kTypeBln: return double(s.nRaw) == double(c.TriggerSingleValue);
    default: return false; // "BMP" and unknown codes
    }
}

} // namespace signal_value
