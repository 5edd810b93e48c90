#include "diagnostics/gmlan/GmlanWriteDataText.h"

#include "platform/CLocaleNumbers.h"

#include <algorithm>

namespace gmlanwrite {

namespace {
bool IsBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

std::vector<uint8_t> ConvertBinaryText(const QString &text)
{
    QString bits;
    for (QChar c : text) {
        if (c != QLatin1Char(' ') && !IsBreak(c))
            bits += c;
    }
    std::vector<uint8_t> out;
    for (int i = 0; i + 8 <= bits.size(); i += 8) {
        uint8_t b = 0;
        for (int k = 0; k < 8; ++k)
            b = uint8_t((b << 1) | (bits[i + k] == QLatin1Char('1') ? 1 : 0));
        out.push_back(b);
    }
    return out;
}
} // namespace

int GroupWidth(uint32_t dataType)
{
    switch (dataType) {
    case Ascii: return 1;
    case Binary: return 4;
    default: return 2;
    }
}

HexTextCheck CheckDataText(const QString &text, uint32_t dataType)
{
    return ValidateHexData(text, GroupWidth(dataType));
}

std::vector<uint8_t> ConvertDataText(const QString &text, uint32_t dataType)
{
    if (dataType == Binary)
        return ConvertBinaryText(text);
    int n = int(text.size());
    while (n > 0 && text[n - 1] == QLatin1Char(' '))
        --n;
    const int width = GroupWidth(dataType);
    std::vector<uint8_t> out;
    int i = 0;
    while (i < n) {
        // A line break or a blank stands between two groups.
        while (i < n && IsBreak(text[i]))
            ++i;
        if (i < n && text[i] == QLatin1Char(' '))
            ++i;
        if (i >= n)
            break;
        const QStringView group = QStringView(text).mid(i, std::min(width, n - i));
        if (dataType == Ascii) {
            out.push_back(uint8_t(group[0].unicode()));
        } else {
            uint32_t v = 0;
            if (!platform::ScanHexX(group, &v))
                v = 0;
            out.push_back(uint8_t(v));
        }
        i += int(group.size());
    }
    return out;
}

QString OneLine(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}

} // namespace gmlanwrite
