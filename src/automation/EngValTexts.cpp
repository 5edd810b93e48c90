/*
 * Converts between the dialog's texts and numbers, frame identifiers and packed BCD bytes. The
 * three Read functions return false and leave the output untouched when no number is found, which
 * DecimalOrZero and PackBcd rely on for their zero defaults.
 */
#include "automation/EngValTexts.h"

#include <cstdlib>
#include <cstring>

namespace engval {

namespace {
// The leading part a scan format looks at, as Latin-1 bytes (the digits of every format are ASCII).
QByteArray Bytes(const QString &text)
{
    return text.toLatin1();
}
} // namespace

bool ReadHex(const QString &text, uint32_t *value)
{
    // The byte array must stay a named local, because p points into it; its terminating zero also
    // ends the digit loop.
    const QByteArray b = Bytes(text);
    const char *p = b.constData();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    uint32_t v = 0;
    int digits = 0;
    for (;; ++p, ++digits) {
        const char c = *p;
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        if (d < 0)
            break;
        v = v * 16u + uint32_t(d);
    }
    if (digits == 0)
        return false;
    *value = negative ? uint32_t(0u - v) : v;
    return true;
}

bool ReadDecimal(const QString &text, int *value)
{
    const QByteArray b = Bytes(text);
    char *end = nullptr;
    const long v = std::strtol(b.constData(), &end, 10);
    if (end == b.constData())
        return false;
    *value = int(v);
    return true;
}

bool ReadDouble(const QString &text, double *value)
{
    const QByteArray b = Bytes(text);
    char *end = nullptr;
    // strtod follows LC_NUMERIC, which main sets to "C". Under a locale with a decimal comma,
    // "2.5" would stop at the point and read as 2.
    const double v = std::strtod(b.constData(), &end);
    if (end == b.constData())
        return false;
    *value = v;
    return true;
}

int DecimalOrZero(const QString &text)
{
    int v = 0;
    return ReadDecimal(text, &v) ? v : 0;
}

QString FloatText(double value)
{
    return QString::asprintf("%f", value);
}

QString IdPartOf(const QString &frameText, QString *rest)
{
    const int dash = frameText.indexOf(QLatin1Char('-'));
    if (dash < 0) {
        if (rest != nullptr)
            rest->clear();
        return frameText.trimmed();
    }
    // For "1A0 - Engine" the dash is at 4, so the rest starts at 6 and is "Engine", while the
    // identifier is "1A0".
    if (rest != nullptr)
        *rest = frameText.mid(dash + 2);
    return frameText.left(dash).trimmed();
}

int FrameIdWidth(const QString &protocol)
{
    if (protocol == QLatin1String("CAN - STD"))
        return 3;
    if (protocol == QLatin1String("CAN - EXT") || protocol == QLatin1String("J1939"))
        return 8;
    if (protocol == QLatin1String("J1850 - 3H (PWM)") || protocol == QLatin1String("J1850 - 3H (VPWM)"))
        return 6;
    if (protocol == QLatin1String("J1850 - 1H (VPWM)") || protocol == QLatin1String("LIN_1x") ||
        protocol == QLatin1String("LIN_2x"))
        return 2;
    return 0;
}

void PackBcd(const QString &text, char *out, int size)
{
    QString digits = text;
    digits.remove(QLatin1Char(' '));
    const int point = digits.indexOf(QLatin1Char('.'));
    if (point >= 0)
        digits.truncate(point);
    // The padding has to follow the cut at the point: "12 3.4" becomes "123", then "0123", and is
    // stored as 0x01 0x23.
    if (digits.size() % 2 != 0)
        digits.prepend(QLatin1Char('0'));
    std::memset(out, 0, size_t(size));
    for (int i = 0; i < digits.size() && i / 2 < size && i / 2 < 11; i += 2) {
        uint32_t v = 0;
        // A pair that does not start with a readable digit leaves its byte at the cleared 0.
        if (ReadHex(digits.mid(i, 2), &v))
            out[i / 2] = char(uint8_t(v));
    }
}

// The length counts bits, so 12 bits of the bytes 0x01 0x23 give "012"; leading zeros are kept.
QString UnpackBcd(const char *bytes, int size, int length)
{
    QString text;
    for (int i = 0; i < length && i / 8 < size; i += 4) {
        const uint8_t b = uint8_t(bytes[i / 8]);
        text += QString::asprintf("%d", (i / 4) % 2 == 0 ? b >> 4 : b & 0xF);
    }
    return text;
}

} // namespace engval
