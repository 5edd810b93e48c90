#include "config/XmlValues.h"

#include "platform/CLocaleNumbers.h"
#include "platform/WholeNumber.h"

#include <algorithm>

#include <cstdint>

namespace {

// The 32-bit fields are written as signed ("%d") or unsigned ("%u") decimal, so either spelling of a 32-bit
// pattern is the field's own; hexadecimal is written unsigned, with "0x" or (the lists) without it.
constexpr int64_t kLow32 = -2147483648LL;
constexpr int64_t kHigh32 = 4294967295LL;

// A whole-number text of the file: all of it (blanks around it aside) decimal, or hexadecimal with or without
// "0x" when hex; within [minimum, maximum]. Nothing else reads: no letters after the digits, no cut or wrapped
// value.
bool ReadXmlWhole(const QString &text, int64_t minimum, int64_t maximum, bool hex, int64_t *value)
{
    if (!hex)
        return platform::ReadWholeNumber(QStringView(text), minimum, maximum, false, value) ==
               platform::WholeRead::Taken;
    const QString t = text.trimmed();
    const bool prefixed = t.startsWith(QLatin1String("0x")) || t.startsWith(QLatin1String("0X"));
    return platform::ReadWholeNumber(prefixed ? QStringView(t) : QStringView(QLatin1String("0x") + t),
                                     std::max<int64_t>(minimum, 0), maximum, true, value) ==
           platform::WholeRead::Taken;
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
    int64_t v = 0;
    switch (type) {
    case XVT_UCHAR: ReadXmlWhole(text, 0, 255, hex, &v); break;
    case XVT_CHAR: ReadXmlWhole(text, -128, 255, hex, &v); break;
    case XVT_UINT:
    case XVT_INT:
    case XVT_ULONG: ReadXmlWhole(text, kLow32, kHigh32, hex, &v); break;
    case XVT_LONG: ReadXmlWhole(text, kLow32, kHigh32, false, &v); break;
    case XVT_BOOL: return text == QLatin1String("true") ? 1u : 0u;
    default: return 0;
    }
    // A negative value is the 32-bit pattern its field holds (a char's low byte is the char).
    return type == XVT_CHAR ? uint32_t(v) & 0xFFu : uint32_t(v);
}

int64_t ParseXmlValueIn(const QString &text, int64_t minimum, int64_t maximum, bool hex)
{
    int64_t v = 0;
    ReadXmlWhole(text, minimum, maximum, hex, &v);
    return v;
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
