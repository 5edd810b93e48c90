/*
 * Writes a field's bits as text, one TakenBit each, and gives the negative reading of raw values.
 */
#include "signals/SignalBits.h"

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
    // For length 8, raw 255 gives -(256 - 255) = -1. ldexp also reaches 2^64, which a 64-bit shift
    // cannot.
    return -(std::ldexp(1.0, int(length)) - double(raw));
}

} // namespace signal_bits
