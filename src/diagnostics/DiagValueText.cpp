#include "diagnostics/DiagValueText.h"

#include "platform/CLocaleNumbers.h"

namespace diagtext {

namespace {
ReadObserver &Observer()
{
    static ReadObserver observer;
    return observer;
}
} // namespace

void SetReadObserver(ReadObserver observer)
{
    Observer() = std::move(observer);
}

QString ReadText(const platform::PrivateProfile &ini, const QString &section, const QString &key,
                 const char *defaultValue)
{
    if (Observer())
        Observer()(ini.path(), section, key);
    return ini.GetString(section, key, QString::fromLatin1(defaultValue), kValueBuffer);
}

bool ReadHexKey(const platform::PrivateProfile &ini, const QString &section, const QString &key,
                const char *defaultValue, uint32_t *out)
{
    uint32_t v = 0;
    if (!platform::ScanHexX(ReadText(ini, section, key, defaultValue), &v))
        return false;
    *out = v;
    return true;
}

bool ReadHex(const platform::PrivateProfile &ini, const QString &section, const char *key, const char *defaultValue,
             uint32_t *out)
{
    return ReadHexKey(ini, section, QString::fromLatin1(key), defaultValue, out);
}

bool ReadHex8(const platform::PrivateProfile &ini, const QString &section, const char *key, const char *defaultValue,
              uint8_t *out)
{
    uint32_t v = 0;
    if (!ReadHex(ini, section, key, defaultValue, &v))
        return false;
    *out = uint8_t(v);
    return true;
}

bool ScanDec(const QString &text, int32_t *out)
{
    int i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    const int first = i;
    uint32_t v = 0;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
        v = v * 10 + uint32_t(text[i++].unicode() - '0');
    if (i == first)
        return false;
    *out = int32_t(negative ? 0u - v : v);
    return true;
}

bool ReadDec(const platform::PrivateProfile &ini, const QString &section, const char *key, const char *defaultValue,
             uint32_t *out)
{
    int32_t v = 0;
    if (!ScanDec(ReadText(ini, section, QString::fromLatin1(key), defaultValue), &v))
        return false;
    *out = uint32_t(v);
    return true;
}

std::vector<uint8_t> ParseHexByteText(const QString &raw)
{
    QString text = raw;
    // A line break, CR LF or a lone CR or LF, counts as one blank.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::vector<uint8_t> out;
    for (int pos = 0; pos < text.size(); pos += 3) {
        uint32_t v = 0;
        platform::ScanHexX(QStringView(text).mid(pos, pos + 1 < text.size() ? 2 : 1), &v);
        out.push_back(uint8_t(v));
    }
    return out;
}

QString HexBytesText(const uint8_t *data, int count)
{
    QString s;
    for (int i = 0; i < count; ++i)
        s += QString::asprintf("%02X ", data[i]);
    return s;
}

} // namespace diagtext
