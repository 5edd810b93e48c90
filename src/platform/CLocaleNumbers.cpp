#include "platform/CLocaleNumbers.h"

#include "platform/HexDigits.h"

#include <QByteArray>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace platform {
namespace {

locale_t CLocale()
{
    static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return c;
}

// Runs a C library call with the C locale on this thread and restores the thread's locale after.
class ScopedCLocale {
public:
    ScopedCLocale() : m_previous(uselocale(CLocale())) {}
    ~ScopedCLocale() { uselocale(m_previous); }
    ScopedCLocale(const ScopedCLocale &) = delete;
    ScopedCLocale &operator=(const ScopedCLocale &) = delete;

private:
    locale_t m_previous;
};

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

} // namespace

QString CFormat(const char *format, double value)
{
    ScopedCLocale c;
    char buf[512];
    const int n = std::snprintf(buf, sizeof buf, format, value);
    if (n < 0)
        return QString();
    if (size_t(n) < sizeof buf)
        return QString::fromLatin1(buf, n);
    QByteArray big(n + 1, '\0');
    std::snprintf(big.data(), big.size(), format, value);
    return QString::fromLatin1(big.constData(), n);
}

QString FormatF(double value)
{
    return CFormat("%f", value);
}

QString Format4_2f(double value)
{
    return CFormat("%4.2f", value);
}

QString Format3f(double value)
{
    return CFormat("%.3f", value);
}

QString FormatGcvt(double value, int digits)
{
    if (digits < 1)
        digits = 1;
    if (digits > 100)
        digits = 100;
    QString text;
    {
        ScopedCLocale c;
        char buf[256];
        std::snprintf(buf, sizeof buf, "%.*g", digits, value);
        text = QString::fromLatin1(buf);
    }
    if (text.contains(u"inf") || text.contains(u"nan"))
        return text;
    if (!text.contains(u'.')) {
        const qsizetype e = text.indexOf(u'e');
        if (e < 0)
            text += u'.';
        else
            text.insert(e, u'.');
    }
    return text;
}

int AtoI(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    long long v = 0;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        if (v <= (long long)INT_MAX + 1)
            v = v * 10 + (text[i].unicode() - u'0');
        ++i;
    }
    if (negative)
        v = -v;
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return int(v);
}

double AtoF(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    ScopedCLocale c;
    return std::strtod(bytes.constData(), nullptr);
}

bool ScanHexX(QStringView text, uint32_t *value)
{
    *value = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // "0x" counts as a prefix only when a hexadecimal digit follows it.
    if (i + 2 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X') &&
        platform::HexDigitValue(text[i + 2]) >= 0)
        i += 2;
    bool any = false;
    bool overflow = false;
    uint64_t v = 0;
    while (i < n) {
        const int d = platform::HexDigitValue(text[i]);
        if (d < 0)
            break;
        overflow = overflow || (v >> 60) != 0;
        v = (v << 4) | uint64_t(d);
        any = true;
        ++i;
    }
    if (!any)
        return false;
    // A number beyond 64 bits reads as the largest value, whatever its sign, as the C library's scan does.
    if (overflow)
        *value = 0xFFFFFFFFu;
    else
        *value = negative ? uint32_t(0u - uint32_t(v)) : uint32_t(v);
    return true;
}

} // namespace platform
