#include "device/SignalValueDecoder.h"

#include "automation/TriggerRecord.h"
#include "framework/OzmSFPMgr.h"
#include "signals/SignalBits.h"

#include <QString>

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

bool CompareScaled(const EngValCondition &c, const DecodedSignal &s, bool isSigned)
{
    uint32_t raw = s.nRaw;
    const bool negative = isSigned && c.Length > 0 && c.Length <= 32 && ((raw >> (c.Length - 1)) & 1u);
    if (negative)
        raw = signal_bits::TwosComplementMagnitude(raw, c.Length);
    const double v = signal_bits::ScaledMagnitude(double(raw), double(c.Resolution), double(c.Offset), negative);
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
    // The value goes through the program's own IEEE-754 text conversion, as everywhere else it is shown.
    const QString text =
        COzmSFPMgr::GetFloatConverterInstance()->IeeeBitsToText(QString::asprintf("%08X", unsigned(s.nRaw)));
    bool ok = false;
    float v = text.trimmed().toFloat(&ok);
    if (!ok)
        v = 0.0f;
    const float V = c.TriggerSingleValue;
    if (c.ValueType != 0) {
        const float lo = c.TriggerOnRangeLowerLimit < 0 ? -c.TriggerOnRangeLowerLimit : c.TriggerOnRangeLowerLimit;
        const float hi = c.TriggerOnRangeUpperLimit < 0 ? -c.TriggerOnRangeUpperLimit : c.TriggerOnRangeUpperLimit;
        return lo <= v && v <= hi;
    }
    if (c.TriggerOnSingleValueOperator == 0)
        return v == V;
    return Relation(c.TriggerOnSingleValueOperator, v, V);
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
    case kTypeAsc:
    case kTypeBcd: return TextEquals(s.szText, c.AsciiData, sizeof c.AsciiData);
    case kTypeSnm: return CompareScaled(c, s, true);
    case kTypeUnm: return CompareScaled(c, s, false);
    case kTypeSfp: return CompareFloat(c, s);
    case kTypeEnm:
    case kTypeBln: return double(s.nRaw) == double(c.TriggerSingleValue);
    default: return false; // "BMP" and unknown codes
    }
}

} // namespace signal_value
