// The problem lists of a parse and the value rules every reader of a LIN description file shares, and the text
// of a file without its comments.
#include "lin/LdfParser.h"
#include "lin/LdfReadRules.h"

#include "platform/CLocaleNumbers.h"
#include "platform/HexDigits.h"
#include "platform/ProgramGlobals.h"
#include "platform/WholeNumber.h"

#include <algorithm>

QStringList g_LdfErrorDescriptions;
QStringList g_LdfErrorTypes;
int g_bLdfWarnings = 0;
int g_bLdfErrors = 0;
QString g_strLdfPath;
uint8_t g_bLdfJ2602 = 0;
float g_fLdfProtocolVersion = -1.0f;
uint8_t g_bLdfQuiet = 0;
uint8_t g_bLdfUtf8 = 0;

namespace {

void ResetLdfGlobals()
{
    g_LdfErrorDescriptions.clear();
    g_LdfErrorTypes.clear();
    g_bLdfWarnings = g_bLdfErrors = 0;
    g_strLdfPath.clear();
    g_bLdfJ2602 = 0;
    g_fLdfProtocolVersion = -1.0f;
    g_bLdfQuiet = 0;
    g_bLdfUtf8 = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetLdfGlobals);

} // namespace

QString LdfTextWithoutComments(const QString &text)
{
    // A lone CR ends a line as LF and CR LF do: it becomes an LF, so that every reader of the text sees the same
    // lines whichever end the file uses (a CR before an LF is blank space to them). Character for character, so
    // that positions stay.
    QString in = text;
    for (qsizetype i = 0; i < in.size(); ++i)
        if (in[i] == u'\r' && (i + 1 == in.size() || in[i + 1] != u'\n'))
            in[i] = u'\n';
    QString out = in;
    bool inQuote = false;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        if (c == u'\n') {
            inQuote = false; // a quote never spans lines
            continue;
        }
        if (c == u'"')
            inQuote = !inQuote;
        if (inQuote || c != u'/' || i + 1 >= out.size())
            continue;
        if (out[i + 1] == u'/') {
            for (; i < out.size() && out[i] != u'\n'; ++i)
                out[i] = u' ';
            --i; // the line end is read again
        } else if (out[i + 1] == u'*') {
            const qsizetype close = in.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype last = close < 0 ? out.size() - 1 : close + 1;
            for (; i <= last; ++i)
                if (out[i] != u'\n')
                    out[i] = u' ';
            --i;
        }
    }
    return out;
}

bool ldf::Fail(const QString &message)
{
    g_LdfErrorDescriptions << message;
    g_LdfErrorTypes << QStringLiteral("Error");
    g_bLdfErrors = 1;
    return false;
}

void ldf::Warn(const QString &text, bool setFlag)
{
    g_LdfErrorDescriptions << text;
    g_LdfErrorTypes << QStringLiteral("Warning");
    if (setFlag)
        g_bLdfWarnings = 1;
}

double ldf::Number(const QString &raw, bool *fraction)
{
    const QString t = raw.trimmed().toLower();
    if (fraction)
        *fraction = false;
    const qsizetype x = t.indexOf(QLatin1Char('x'));
    if (x >= 0) {
        // Summed as a real number, so that a value beyond 32 bits stays beyond them for the range checks.
        double v = 0;
        for (QChar c : QStringView(t).mid(x + 1)) {
            const int d = platform::HexDigitValue(c);
            if (d < 0)
                break;
            v = std::min(v * 16 + d, 1e300);
        }
        return v;
    }
    if (fraction)
        *fraction = t.contains(QLatin1Char('.'));
    return platform::AtoF(t);
}

bool ldf::IsWhole(const QString &raw, int64_t maximum, int64_t *value)
{
    return platform::ReadWholeNumber(QStringView(raw), 0, maximum, true, value) == platform::WholeRead::Taken;
}

bool ldf::IsIntegerText(const QString &raw)
{
    // The sign and the size are left to the fields' range checks.
    int64_t whole = 0;
    return platform::ReadWholeNumber(QStringView(raw), -INT64_MAX, INT64_MAX, true, &whole) !=
           platform::WholeRead::NotANumber;
}

uint32_t ldf::Integer(const QString &raw, bool *fraction)
{
    const double v = Number(raw, fraction);
    if (fraction && !IsIntegerText(raw))
        *fraction = true;
    // "nan" reads as a number too: it counts as 0, like every value that is not above 0.
    return !(v > 0) ? 0u : v >= 4294967295.0 ? 0xFFFFFFFFu : uint32_t(v);
}
