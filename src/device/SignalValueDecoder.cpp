#include "device/SignalValueDecoder.h"

#include "automation/TriggerRecord.h"
#include "framework/OzmSFPMgr.h"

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
template <typename T> bool Relation(uint8_t op, T v, T reference)
{
    switch (op) {
    case 1:
        return v != reference;
    case 2:
        return v < reference;
    case 3:
        return v > reference;
    case 4:
        return v <= reference;
    case 5:
        return v >= reference;
    default:
        return false;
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
    bool negative = false;
    if (isSigned && c.Length > 0 && c.Length <= 32 && ((raw >> (c.Length - 1)) & 1u)) {
        negative = true;
        const uint32_t mask = c.Length >= 32 ? 0xFFFFFFFFu : ((1u << c.Length) - 1u);
        raw = (0u - raw) & mask; // the magnitude
    }
    double v = double(raw) * double(c.Resolution) + double(c.Offset);
    if (negative)
        v = -v;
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

DecodedSignal ExtractSignal(const uint8_t *data, uint32_t length, uint8_t format, uint8_t startByte,
                            uint8_t startBit, uint8_t bitLength, bool collectText)
{
    DecodedSignal s;
    uint8_t work[kWorkBytes] = {};
    if (data) {
        const uint32_t n = length < kWorkBytes ? length : kWorkBytes;
        std::memcpy(work, data, n);
    }
    auto bitAt = [&work](int64_t p, bool msbFirst) -> uint32_t {
        if (p < 0 || p / 8 >= int64_t(kWorkBytes))
            return 0;
        const uint32_t bit = msbFirst ? 7 - (p % 8) : p % 8;
        return (work[p / 8] >> bit) & 1u;
    };
    uint32_t textLength = 0;
    uint32_t taken = 0;
    auto take = [&](uint32_t bit) {
        s.nRaw = s.nRaw * 2u + bit;
        ++taken;
        if (collectText && taken % 8 == 0)
            AppendChar(s, &textLength);
    };
    switch (format) {
    case 1:
    case 3: {
        // A start bit beyond 7 points outside its byte; such positions read as 0 like any outside the data.
        const int64_t first = int64_t(startByte) * 8 + (format == 1 ? 7 - int64_t(startBit) : int64_t(startBit));
        for (int64_t i = 0; i < bitLength; ++i)
            take(bitAt(first + i, true));
        if (collectText && bitLength != 0 && bitLength % 8 == 7)
            AppendChar(s, &textLength);
        break;
    }
    case 2: {
        const int64_t first = int64_t(startByte) * 8 + startBit;
        for (int64_t i = bitLength; i > 0; --i)
            take(bitAt(first + i - 1, false));
        if (collectText) {
            // The character of the lowest data byte comes first.
            for (uint32_t a = 0, b = textLength; a + 1 < b; ++a, --b)
                std::swap(s.szText[a], s.szText[b - 1]);
        }
        break;
    }
    default:
        break;
    }
    return s;
}

bool TestValue(const EngValCondition &c, const uint8_t *data, uint32_t length)
{
    const bool text = c.DataType == kTypeAsc || c.DataType == kTypeBcd;
    const DecodedSignal s = ExtractSignal(data, length, c.DataFormat, c.StartByte, c.StartBit, c.Length, text);
    switch (c.DataType) {
    case kTypeAsc:
    case kTypeBcd:
        return TextEquals(s.szText, c.AsciiData, sizeof c.AsciiData);
    case kTypeSnm:
        return CompareScaled(c, s, true);
    case kTypeUnm:
        return CompareScaled(c, s, false);
    case kTypeSfp:
        return CompareFloat(c, s);
    case kTypeEnm:
    case kTypeBln:
        return double(s.nRaw) == double(c.TriggerSingleValue);
    default:
        return false; // "BMP" and unknown codes
    }
}

} // namespace signal_value
