#include "framework/SignalBits.h"

#include "platform/HexDigits.h"

#include <cmath>

namespace signal_bits {

QString BitText(const uint8_t *data, uint32_t bytes, uint32_t order, int64_t first, uint32_t length)
{
    QString text;
    text.reserve(int(length));
    for (uint32_t k = 0; k < length; ++k)
        text.append(TakenBit(data, bytes, order, first, length, k) != 0 ? QLatin1Char('1') : QLatin1Char('0'));
    return text;
}

double TwosComplementValue(uint64_t raw, uint32_t length)
{
    return -(std::ldexp(1.0, int(length)) - double(raw));
}

} // namespace signal_bits

namespace {
// Digit values of the first 20 characters of a text; none is read past its terminator.
void DigitValues(const char *hex, int values[20])
{
    bool ended = hex == nullptr;
    for (int i = 0; i < 20; ++i) {
        if (!ended && hex[i] == '\0')
            ended = true;
        values[i] = ended ? 0 : platform::HexDigitOrLowBits(hex[i]);
    }
}
} // namespace

uint32_t ExtractBitField(uint32_t value, int32_t msbIndex, int32_t length)
{
    if (length <= 0)
        return 0;
    if (length > 32)
        length = 32;
    const uint64_t mask = length >= 32 ? 0xFFFFFFFFull : ((uint64_t(1) << length) - 1u);
    const int64_t shift = int64_t(msbIndex) + 1 - length;
    uint64_t v = value;
    if (shift >= 64)
        v = 0;
    else if (shift >= 0)
        v >>= shift;
    else if (shift > -64)
        v <<= -shift;
    else
        v = 0;
    return uint32_t(v & mask);
}

void HexTextToBitString(const char *hex, char *bits)
{
    int values[20];
    DigitValues(hex, values);
    for (int i = 0; i < 20; ++i) {
        for (int j = 0; j < 4; ++j)
            bits[4 * i + j] = ((values[i] >> (3 - j)) & 1) != 0 ? '1' : '0';
    }
}

void HexTextToBitStringLsbFirst(const char *hex, char *bits)
{
    int values[20];
    DigitValues(hex, values);
    for (int b = 0; b < 10; ++b) {
        const int byte = 16 * values[2 * b] + values[2 * b + 1];
        for (int n = 0; n < 8; ++n)
            bits[8 * b + n] = ((byte >> n) & 1) != 0 ? '1' : '0';
    }
}
