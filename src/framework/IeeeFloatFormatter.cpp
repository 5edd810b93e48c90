#include "framework/IeeeFloatFormatter.h"

#include "platform/HexDigits.h"

#include <algorithm>
#include <cmath>

QString CIeeeFloatFormatter::TrimBlanks(const QString &text)
{
    return text.trimmed();
}

void CIeeeFloatFormatter::ReadHex(const QString &digits)
{
    Clear();
    strDisplay.clear();
    strStatus = QStringLiteral("normal");
    for (int i = 0; i < 8 && i < digits.size(); ++i) {
        const int v = std::max(platform::HexDigitValue(digits[i]), 0); // no digit: 0
        for (int b = 0; b < 4; ++b)
            anBits[4 * i + b] = (uint32_t(v) >> (3 - b)) & 1u;
    }
    uint32_t field = 0;
    for (int k = 1; k <= 8; ++k)
        field = (field << 1) | anBits[k];
    nBinaryPower = int32_t(field) - nExpBias;
    if (nBinaryPower >= nMinExp && nBinaryPower <= nMaxExp) {
        const int lead = kUnitPosition - nBinaryPower;
        anDigits[lead] = 1;
        for (int k = 0; k < 23; ++k)
            anDigits[lead + 1 + k] = anBits[9 + k];
    }

    bool anySignificand = false;
    for (int k = 9; k < 32; ++k)
        anySignificand = anySignificand || anBits[k] != 0;
    bool anyAfterFirst = false;
    for (int k = 10; k < 32; ++k)
        anyAfterFirst = anyAfterFirst || anBits[k] != 0;
    const bool negative = anBits[0] != 0;

    if (field == 0) {
        strStatus = anySignificand ? QStringLiteral("denormalized") : QStringLiteral("normal");
    } else if (field == 0xFF) {
        if (!anySignificand) {
            strStatus = QStringLiteral("overflow");
            strDisplay = QStringLiteral("Infinity");
        } else if (anBits[9] != 0 && !anyAfterFirst && negative) {
            strStatus = QStringLiteral("quiet");
            strDisplay = QStringLiteral("Indeterminate");
        } else if (anBits[9] != 0) {
            strStatus = QStringLiteral("quiet");
            strDisplay = QStringLiteral("NaN");
        } else {
            strStatus = QStringLiteral("signaling");
            strDisplay = QStringLiteral("NaN");
        }
        if (negative && strDisplay != QLatin1String("Indeterminate"))
            strDisplay.prepend(u'-');
    }
}

void CIeeeFloatFormatter::ComputeValue()
{
    uint32_t field = 0;
    for (int k = 1; k <= 8; ++k)
        field = (field << 1) | anBits[k];
    double sum = 0.0;
    for (int i = 1; i <= 23; ++i) {
        if (anBits[8 + i] != 0)
            sum += std::ldexp(1.0, -i);
    }
    const double m = field == 0 ? 2.0 * sum : 1.0 + sum;
    dValue = std::ldexp(m, nBinaryPower);
    if (anBits[0] != 0)
        dValue = -dValue;
}
