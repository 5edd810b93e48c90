// The fields of a text report's lines: a value after its key, the sign of a signal, a value table's line; and the
// text helpers the line readers share.
#include "database/import/VectorTxtImporter.h"
#include "database/import/VectorTxtText.h"

#include "platform/CLocaleNumbers.h"
#include "platform/WholeNumber.h"

namespace vectortxt {

QString TrimmedLeft(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    return text.mid(i);
}

QString TrimmedRight(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1].isSpace())
        --n;
    return text.left(n);
}

bool ReadCount(const QString &text, int *count)
{
    return ReadWholeField(QStringView(text).trimmed(), 0, INT32_MAX, false, count);
}

QStringView FirstWord(QStringView text)
{
    text = text.trimmed();
    qsizetype end = 0;
    while (end < text.size() && !text[end].isSpace())
        ++end;
    return text.first(end);
}

} // namespace vectortxt

using vectortxt::TrimmedLeft;

namespace {

// A start bit or bit count: all of the token a decimal whole number, no sign (neither field is negative), one the
// signal's int holds.
bool IsDecimalInt(const QString &token, int *value)
{
    return ReadWholeField(QStringView(token), 0, INT32_MAX, false, value);
}

// The token after key (up to the next space or the line end), or a null string when the value is missing.
QString TokenAfter(const QString &key, const QString &line, const QString &stopKey, bool stopIsWord)
{
    const qsizetype at = line.indexOf(key);
    if (at < 0)
        return QString();
    const QString after = TrimmedLeft(line.mid(at + key.size()));
    const qsizetype blank = after.indexOf(QLatin1Char(' '));
    const QString token = blank < 0 ? after : after.left(blank);
    if (token.isEmpty())
        return QString();
    if (!stopKey.isEmpty()) {
        if (stopIsWord ? token.contains(stopKey) : after.startsWith(stopKey))
            return QString();
    }
    return token;
}

} // namespace

int CVectorTxtImporter::ReadIntAfterKey(const QString &key, const QString &line, const QString &stopKey)
{
    int value = -1;
    const QString token = TokenAfter(key, line, stopKey, false);
    if (token.isNull() || !IsDecimalInt(token, &value))
        return -1;
    return value;
}

float CVectorTxtImporter::ReadFloatAfterKey(const QString &key, const QString &line, const QString &stopKey)
{
    const QString token = TokenAfter(key, line, stopKey, false);
    if (token.isNull())
        return -1.0f;
    // A token that is not a number reads as 0, as the C conversion gives; the value is single precision.
    return float(platform::AtoF(token));
}

QString CVectorTxtImporter::ReadTokenAfterKey(const QString &key, const QString &line, const QString &stopKey)
{
    const QString token = TokenAfter(key, line, stopKey, true);
    return token.isNull() ? QString(QLatin1String("")) : token;
}

int CVectorTxtImporter::IsSignedText(const QString &line)
{
    if (line.contains(QLatin1String("unsigned")))
        return 0;
    return line.contains(QLatin1String("signed")) ? 1 : 0;
}

ValueRead CVectorTxtImporter::ParseValueLine(const QString &line, QString *text, int64_t *value, QString *written)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) {
        text->clear();
        if (written)
            *written = QStringLiteral("-1");
        *value = -1;
        return ValueRead::Taken;
    }
    QString rest = line.mid(eq);
    rest.remove(QLatin1Char('='));
    *text = rest.trimmed();
    const QString number = line.left(eq).trimmed();
    if (written)
        *written = number;
    // The value as written: the whole text before the '=' a decimal whole number the Value column holds.
    return ReadValueNumber(QStringView(number), 10, value);
}
