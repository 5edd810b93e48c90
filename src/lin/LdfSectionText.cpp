// Taking a section's text apart: the sections and their bodies, items, statements, words and values.
#include "lin/LdfSectionText.h"
#include "lin/LdfReadRules.h"

#include <QRegularExpression>

#include <cstring>

namespace ldf {

// Splits a body into items at ";" and at closing braces of depth 0; quoted texts are skipped whole (a quote never
// spans lines, as where the sections are found). False when the braces do not match.
bool SplitItems(const QString &text, QVector<Item> *items, bool blockNeedsSemicolon)
{
    Item cur;
    QString acc;
    int depth = 0;
    bool inQuote = false;
    qsizetype blockStart = -1;
    qsizetype itemStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n') {
            inQuote = false;
        } else if (c == u'"') {
            inQuote = !inQuote;
        } else if (!inQuote && c == u'{') {
            if (depth == 0 && !cur.block) {
                cur.head = acc.trimmed();
                acc.clear();
                blockStart = i + 1;
                ++depth;
                continue;
            }
            ++depth;
        } else if (!inQuote && c == u'}') {
            if (depth == 0)
                return false;
            if (--depth == 0 && blockStart >= 0) {
                cur.body = text.mid(blockStart, i - blockStart);
                cur.whole = text.mid(itemStart, text.indexOf(QLatin1Char('}'), blockStart) + 1 - itemStart).trimmed();
                cur.block = true;
                blockStart = -1;
                if (!blockNeedsSemicolon) {
                    items->append(cur);
                    cur = Item();
                    acc.clear();
                    // A ";" right after the block belongs to it.
                    qsizetype j = i + 1;
                    while (j < text.size() && text[j].isSpace())
                        ++j;
                    if (j < text.size() && text[j] == u';')
                        i = j;
                    itemStart = i + 1;
                }
                continue;
            }
        } else if (!inQuote && c == u';' && depth == 0) {
            if (cur.block)
                cur.tail = acc.trimmed();
            else
                cur.head = acc.trimmed();
            if (!cur.head.isEmpty() || cur.block)
                items->append(cur);
            cur = Item();
            acc.clear();
            itemStart = i + 1;
            continue;
        }
        if (depth == 0 || blockStart < 0)
            acc += c;
    }
    if (depth != 0)
        return false;
    if (cur.block) {
        cur.tail = acc.trimmed();
        items->append(cur);
    } else if (!acc.trimmed().isEmpty()) {
        cur.head = acc.trimmed();
        items->append(cur);
    }
    return true;
}

// The ";"-ended statements of a body whose braces never hold a ";" (signal lists, byte arrays).
QVector<Item> Statements(const QString &body)
{
    // A signal list holds no quoted text: every ';' ends a statement, a double quote in one is a character of it.
    QVector<Item> out;
    for (const QString &part : body.split(QLatin1Char(';'))) {
        if (!part.trimmed().isEmpty()) {
            Item it;
            it.head = part.trimmed();
            out << it;
        }
    }
    return out;
}

QStringList Words(const QString &text, const char *separators)
{
    // Blanks and the separators split; no expression is needed for a set of single characters.
    QStringList words;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool split = i == text.size() || text[i].isSpace() ||
                           (text[i].unicode() < 128 && std::strchr(separators, char(text[i].unicode())) != nullptr &&
                            text[i] != u'\0');
        if (split) {
            if (start >= 0)
                words << text.mid(start, i - start);
            start = -1;
        } else if (start < 0) {
            start = i;
        }
    }
    return words;
}

// The places of the section headings the readers took in the parse under way (the parse runs on one thread).
thread_local QSet<qsizetype> t_takenHeadings;
// The headings of sections a reader found but left out whole, named there.
thread_local QSet<qsizetype> t_namedHeadings;

// Whether a place of the text lies inside braces (outside quotes, a quote ending at its line's end): a heading
// there is an item of the section around it, not a section of its own. Worked out once per text: the text worked
// out is held, so that its buffer cannot be freed and taken by the next file's text of the same size, nor changed
// in place without moving.
bool InsideBraces(const QString &text, qsizetype at)
{
    thread_local QString s_text;
    thread_local QVector<bool> s_inside;
    if (s_text.constData() != text.constData() || s_text.size() != text.size() || s_inside.isEmpty()) {
        s_text = text;
        s_inside = QVector<bool>(text.size() + 1, false);
        int depth = 0;
        bool quote = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            s_inside[i] = depth > 0;
            const QChar c = text[i];
            if (c == u'\n')
                quote = false;
            if (c == u'"')
                quote = !quote;
            if (quote)
                continue;
            if (c == u'{')
                ++depth;
            else if (c == u'}')
                depth = std::max(0, depth - 1);
        }
    }
    return at >= 0 && at < s_inside.size() && s_inside[at];
}

Found Section(const QString &text, const char *word, qsizetype from, QString *body, qsizetype *end,
              qsizetype *headingAt)
{
    // The first match at the top level of the file (one inside another section's braces is an item of it).
    const auto firstOnTop = [&](const QRegularExpression &re) {
        QRegularExpressionMatch m = re.match(text, from);
        while (m.hasMatch() && InsideBraces(text, m.capturedStart()))
            m = re.match(text, m.capturedEnd());
        return m;
    };
    // A word is made of letters and digits of any script, as the headings not read are told apart: an accented
    // letter right before "Frames" makes one heading with it, not a word of its own before the keyword.
    const QRegularExpression re(QStringLiteral("\\b%1\\b").arg(QLatin1String(word)),
                                QRegularExpression::UseUnicodePropertiesOption);
    QRegularExpressionMatch m = firstOnTop(re);
    if (!m.hasMatch()) {
        const QRegularExpression containing(QStringLiteral("\\w*%1\\w*(?=\\s*\\{)").arg(QLatin1String(word)),
                                            QRegularExpression::UseUnicodePropertiesOption);
        m = firstOnTop(containing);
        if (!m.hasMatch())
            return Found::Missing;
        if (!t_takenHeadings.contains(m.capturedStart()))
            Warn(QStringLiteral("Section heading \"%1\" read as the \"%2\" section")
                     .arg(m.captured(0), QLatin1String(word)));
    }
    t_takenHeadings.insert(m.capturedStart());
    if (headingAt)
        *headingAt = m.capturedStart();
    qsizetype i = m.capturedEnd();
    while (i < text.size() && text[i].isSpace())
        ++i;
    if (i >= text.size() || text[i] != u'{')
        return Found::BadBraces;
    // A quote ends at its line's end, as where a heading is found inside braces: the section ends at the brace
    // that closes it there.
    int depth = 0;
    bool inQuote = false;
    for (qsizetype k = i; k < text.size(); ++k) {
        const QChar c = text[k];
        if (c == u'\n')
            inQuote = false;
        else if (c == u'"')
            inQuote = !inQuote;
        else if (!inQuote && c == u'{')
            ++depth;
        else if (!inQuote && c == u'}' && --depth == 0) {
            *body = text.mid(i + 1, k - i - 1);
            *end = k + 1;
            return Found::Yes;
        }
    }
    *body = text.mid(i + 1); // what there is, for naming the item the braces went wrong in
    return Found::BadBraces;
}

QString Unquote(const QString &v)
{
    const QString t = v.trimmed();
    const qsizetype a = t.indexOf(QLatin1Char('"'));
    if (a < 0)
        return t;
    const qsizetype b = t.indexOf(QLatin1Char('"'), a + 1);
    return t.mid(a + 1, b < 0 ? -1 : b - a - 1);
}

QString ValueAfterEquals(const QString &statement)
{
    const qsizetype eq = statement.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : statement.mid(eq + 1).trimmed();
}

// A value checked as read and kept in a 16-bit field: one beyond the field is held at its largest value rather
// than cut to its low bits (65536 would become 0 and pass every range check).
uint16_t Held16(uint32_t v)
{
    return uint16_t(std::min<uint32_t>(v, 0xFFFF));
}

// The number of a time value with its unit: the text up to the first "m" or "s" (of "ms", "s"), "," or blank, so
// that the letters and the "x" of a hexadecimal value are read with it ("0x0A ms" is 10).
double TimeValue(const QString &raw)
{
    const QString t = raw.trimmed();
    qsizetype end = 0;
    while (end < t.size() && t[end] != u'm' && t[end] != u's' && t[end] != u',' && !t[end].isSpace())
        ++end;
    return Number(t.left(end));
}

// The 1-based line of a position of the text (comments are blanked character for character, line ends kept).
qsizetype LineOf(const QString &text, qsizetype pos)
{
    return QStringView(text).left(pos).count(QLatin1Char('\n')) + 1;
}

} // namespace ldf
