#include "config/XmlValues.h"

#include "platform/CLocaleNumbers.h"
#include "platform/HexDigits.h"

#include <cstdint>

namespace {

// Skips leading white space and an optional sign as the C library's number parsers do; true for a minus sign.
bool SkipBlanksAndSign(const QString &text, int *i)
{
    const int n = int(text.size());
    while (*i < n && (text[*i] == QLatin1Char(' ') || (text[*i] >= QLatin1Char('\t') && text[*i] <= QLatin1Char('\r'))))
        ++*i;
    bool negative = false;
    if (*i < n && (text[*i] == QLatin1Char('+') || text[*i] == QLatin1Char('-'))) {
        negative = text[*i] == QLatin1Char('-');
        ++*i;
    }
    return negative;
}

// strtoul over 32 bits: blanks, sign, optional 0x in base 16, digits; saturates at 0xFFFFFFFF.
uint32_t StrToUl(const QString &text, int base)
{
    int i = 0;
    const int n = int(text.size());
    const bool negative = SkipBlanksAndSign(text, &i);
    auto digit = [&](int k) -> int {
        if (k >= n)
            return -1;
        const int d = platform::HexDigitValue(text[k]);
        return d < base ? d : -1;
    };
    if (base == 16 && i + 1 < n && text[i] == QLatin1Char('0') &&
        (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X')) && digit(i + 2) >= 0)
        i += 2;
    uint64_t v = 0;
    bool overflow = false;
    for (int d = digit(i); d >= 0; d = digit(++i)) {
        v = v * uint64_t(base) + uint64_t(d);
        if (v > 0xFFFFFFFFull) {
            overflow = true;
            v = 0xFFFFFFFFull;
        }
    }
    if (overflow)
        return 0xFFFFFFFFu;
    uint32_t r = uint32_t(v);
    return negative ? uint32_t(0u - r) : r;
}

// atol modulo 2^32.
uint32_t AtoL(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    const bool negative = SkipBlanksAndSign(text, &i);
    uint32_t v = 0;
    for (; i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        v = v * 10u + uint32_t(text[i].unicode() - u'0');
    return negative ? uint32_t(0u - v) : v;
}

template <typename T, typename Fn>
void ParseList(T *values, const QString &text, int maxCount, Fn parse)
{
    QString rest = text;
    for (int i = 0; !rest.isEmpty() && i < maxCount; ++i) {
        const int cut = int(rest.indexOf(QLatin1Char('_')));
        QString item;
        if (cut >= 0) {
            item = rest.left(cut);
            rest = rest.mid(cut + 1);
        } else {
            item = rest;
            rest.clear();
        }
        values[i] = parse(item);
    }
}

} // namespace

QString FormatXmlULong(uint32_t value, bool hex)
{
    return hex ? QString::asprintf("0x%x", value) : QString::asprintf("%u", value);
}

QString FormatXmlInt(int32_t value, bool hex)
{
    return hex ? QString::asprintf("0x%x", uint32_t(value)) : QString::asprintf("%d", value);
}

QString FormatXmlUInt(uint32_t value, bool hex)
{
    return hex ? QString::asprintf("0x%x", value) : QString::asprintf("%d", int32_t(value));
}

QString FormatXmlUChar(uint8_t value, bool hex)
{
    return hex ? QString::asprintf("0x%x", unsigned(value)) : QString::asprintf("%d", int(value));
}

QString FormatXmlDouble(double value)
{
    return platform::CFormat("%lf", value);
}

QString FormatXmlFloat(float value)
{
    return platform::CFormat("%f", double(value));
}

QString FormatXmlBool(uint32_t flag)
{
    return flag != 0 ? QStringLiteral("true") : QStringLiteral("false");
}

QString FormatXmlIntList(const int32_t *values, int count, bool hex)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += QLatin1Char('_');
        text += hex ? QString::asprintf("%x", uint32_t(values[i])) : QString::asprintf("%d", values[i]);
    }
    return text;
}

QString FormatXmlByteList(const uint8_t *values, int count, bool hex)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += QLatin1Char('_');
        text += hex ? QString::asprintf("%02x", unsigned(values[i])) : QString::asprintf("%d", int(values[i]));
    }
    return text;
}

QString FormatXmlString(const QString &text)
{
    return text;
}

uint32_t ParseXmlValue(const QString &text, int type, bool hex)
{
    if (text.isEmpty())
        return 0;
    switch (type) {
    case XVT_UCHAR:
    case XVT_CHAR: return StrToUl(text, hex ? 16 : 10) & 0xFFu;
    case XVT_UINT:
    case XVT_INT:
    case XVT_ULONG: return StrToUl(text, hex ? 16 : 10);
    case XVT_LONG: return AtoL(text);
    case XVT_BOOL: return text == QLatin1String("true") ? 1u : 0u;
    default: return 0;
    }
}

float ParseXmlFloat(const QString &text)
{
    return text.isEmpty() ? 0.0f : float(platform::AtoF(text));
}

void ParseXmlIntList(int32_t *values, const QString &text, int maxCount, bool hex)
{
    ParseList(values, text, maxCount,
              [hex](const QString &item) { return int32_t(ParseXmlValue(item, XVT_INT, hex)); });
}

void ParseXmlIntList(uint32_t *values, const QString &text, int maxCount, bool hex)
{
    ParseList(values, text, maxCount, [hex](const QString &item) { return ParseXmlValue(item, XVT_INT, hex); });
}

void ParseXmlByteList(uint8_t *values, const QString &text, int maxCount, bool hex)
{
    ParseList(values, text, maxCount,
              [hex](const QString &item) { return uint8_t(ParseXmlValue(item, XVT_UCHAR, hex)); });
}
