#include "diagnostics/iso/IsoHexText.h"

namespace {
HexTextCheck Refuse(int start, int length)
{
    return {false, start, length};
}

// The run of blanks that holds the blank at i.
HexTextCheck RefuseBlankRun(const QString &text, int i)
{
    int first = i;
    while (first > 0 && text[first - 1] == QLatin1Char(' '))
        --first;
    int end = i;
    while (end < text.size() && text[end] == QLatin1Char(' '))
        ++end;
    return Refuse(first, end - first);
}
} // namespace

HexTextCheck ValidateHexData(const QString &text, int groupWidth)
{
    const int w = groupWidth < 1 ? 1 : groupWidth;
    int p = 0; // characters of the current group, then w + 1 for its separating blank
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool crlf = c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n');
        if (crlf || c == QLatin1Char('\n')) {
            if (p != w)
                return Refuse(i, crlf ? 2 : 1);
            p = 0;
            if (crlf)
                ++i;
            continue;
        }
        const bool blank = c == QLatin1Char(' ');
        if (blank && p == 0)
            return RefuseBlankRun(text, i);
        ++p;
        if (blank && p <= w)
            return RefuseBlankRun(text, i);
        if (p == w + 1) {
            if (!blank)
                return Refuse(i, 1);
            p = 0;
        }
    }
    if (p > 0 && p < w)
        return Refuse(int(text.size()), 0);
    return {};
}
