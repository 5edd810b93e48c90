#include "filters/FrameIdNumbers.h"

namespace filters {

namespace {

// The digit's value, or -1 when c is no digit of the base.
int DigitOf(QChar c, int base)
{
    const char16_t u = c.unicode();
    int d = -1;
    if (u >= u'0' && u <= u'9')
        d = u - u'0';
    else if (u >= u'a' && u <= u'f')
        d = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        d = u - u'A' + 10;
    return d < base ? d : -1;
}

} // namespace

uint32_t ReadIdNumber(const QString &text, bool hex)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    const int base = hex ? 16 : 10;
    if (hex && i + 1 < text.size() && text.at(i) == QLatin1Char('0') &&
        (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X')))
        i += 2;
    uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitOf(text.at(i), base);
        if (digit < 0)
            break;
        value = value * uint64_t(base) + uint64_t(digit);
        if (value > 0xFFFFFFFFull)
            value = 0x100000000ull; // stays beyond the range whatever follows
    }
    return value > 0xFFFFFFFFull ? 0xFFFFFFFFu : uint32_t(value);
}

QString IdNumberText(uint32_t value, bool hex, int width)
{
    return QStringLiteral("%1").arg(value, width, hex ? 16 : 10, QLatin1Char('0')).toUpper();
}

int DecimalDigits(uint32_t value)
{
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

} // namespace filters
