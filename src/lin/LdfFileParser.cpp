// The section readers of LDFParser::Parse (Nodes, Signals, Diagnostic_signals, Frames and the optional frame
// sections, Node_attributes, Schedule_tables, Signal_encoding_types, Signal_representation): each checks what its
// section says and collects the problems in the program-wide lists.
#include "lin/LdfParser.h"
#include "lin/LdfReadRules.h"

#include "platform/CLocaleNumbers.h"
#include "platform/HexDigits.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"

#include "platform/RegularFile.h"
#include "platform/WholeNumber.h"
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstring>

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

using ldf::Fail;
using ldf::Integer;
using ldf::IsIntegerText;
using ldf::IsWhole;
using ldf::Number;
using ldf::Warn;

// One item of a section body: "head;" or "head { body }" (a block may be followed by more text up to ";").
struct Item {
    QString head;
    QString body;
    QString tail;  // text between a block's "}" and its ";" (schedule commands)
    QString whole; // a block item as written, up to its first "}" included
    bool block = false;
};

// Splits a body into items at ";" and at closing braces of depth 0; quoted texts are skipped whole (a quote never
// spans lines, as where the sections are found). False when the braces do not match.
bool SplitItems(const QString &text, QVector<Item> *items, bool blockNeedsSemicolon = false)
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
// there is an item of the section around it, not a section of its own. Worked out once per text.
bool InsideBraces(const QString &text, qsizetype at)
{
    thread_local const QChar *s_data = nullptr;
    thread_local qsizetype s_size = -1;
    thread_local QVector<bool> s_inside;
    if (s_data != text.constData() || s_size != text.size()) {
        s_data = text.constData();
        s_size = text.size();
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

// The body of the first section whose heading word stands at or after from, with the end of the section. The
// word standing alone comes first; without it, a heading that contains the word ("Signal_representations {") is
// read as that section, and a warning names the heading as written.
enum class Found { Yes, Missing, BadBraces };
Found Section(const QString &text, const char *word, qsizetype from, QString *body, qsizetype *end,
              qsizetype *headingAt = nullptr)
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

// Enters a record in a vector ordered by name; a name already there keeps its first record.
template <typename Record>
void InsertByName(QVector<Record> &records, const Record &r)
{
    const auto place = std::lower_bound(records.begin(), records.end(), r.name,
                                        [](const Record &a, const QString &n) { return a.name < n; });
    if (place == records.end() || place->name != r.name)
        records.insert(place, r);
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

// Nodes: the master with its time base and jitter, then the slaves; indexes count from 1 in this order.
bool LDFParser::ReadNodes(const QString &text, qsizetype &pos)
{
    QString body;
    qsizetype end = 0;
    QVector<Item> items;
    qsizetype at = 0;
    t_takenHeadings.clear(); // the first reader of a parse
    t_namedHeadings.clear();
    const Found f = Section(text, "Nodes", pos, &body, &end, &at);
    const QRegularExpressionMatch sig = QRegularExpression(QStringLiteral("\\bSignals\\b")).match(text, pos);
    if (f == Found::Missing || (sig.hasMatch() && sig.capturedStart() < at))
        return Fail(QStringLiteral("Parsing aborted due to missing \"Nodes\" section"));
    if (f == Found::BadBraces) {
        // The block needs no "{": it reads from the heading up to the first "}" (or the end of the file).
        const qsizetype from = at + qsizetype(qstrlen("Nodes"));
        const qsizetype close = text.indexOf(QLatin1Char('}'), from);
        body = text.mid(from, close < 0 ? -1 : close - from);
        end = close < 0 ? text.size() : close + 1;
        if (sig.hasMatch() && sig.capturedStart() < end)
            return Fail(QStringLiteral("Parsing aborted due to missing \"Nodes\" section"));
        if (body.contains(QLatin1Char('{')))
            return Fail(QStringLiteral("Parsing aborted since \"Nodes\" section is not in a valid format"));
        // Read all the same, but said first: what the file lacks here is often what later problems come from.
        Warn(
            QStringLiteral("Opening brace \"{\" missing after the \"Nodes\" heading at line %1").arg(LineOf(text, at)));
    }
    if (!SplitItems(body, &items))
        return Fail(QStringLiteral("Parsing aborted since \"Nodes\" section is not in a valid format"));
    bool master = false, slaves = false;
    uint32_t next = 1;
    auto addNode = [&](const QString &name) {
        if (name.isEmpty() || nodeIndex.contains(name))
            return;
        nodeIndex.insert(name, next);
        LdfNodeRecord r;
        r.name = name.left(259);
        r.index = uint16_t(next);
        nodes.insert(name, r);
        ++next;
    };
    for (const Item &it : items) {
        const qsizetype colon = it.head.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString key = it.head.left(colon).trimmed();
        const QString rest = it.head.mid(colon + 1);
        if (key == QLatin1String("Master")) {
            const QStringList parts = rest.split(QLatin1Char(','));
            masterNode = parts.value(0).trimmed();
            timeBaseMs = TimeValue(parts.value(1));
            jitterMs = TimeValue(parts.value(2));
            addNode(masterNode);
            master = true;
        } else if (key == QLatin1String("Slaves")) {
            for (const QString &n : Words(rest, ",;:"))
                addNode(n);
            slaves = true;
        }
    }
    if (!master || !slaves)
        return Fail(QStringLiteral("Parsing aborted since \"Nodes\" section is not in a valid format"));
    pos = end;
    return true;
}

// Signals: length, initial value or byte array, publisher and subscribers.
bool LDFParser::ReadSignals(const QString &text, qsizetype &pos)
{
    QString body;
    qsizetype end = 0;
    QVector<Item> items;
    const Found f = Section(text, "Signals", pos, &body, &end);
    if (f == Found::Missing)
        return Fail(QStringLiteral("Parsing aborted due to missing \"Signals\" tag"));
    if (f == Found::BadBraces)
        return Fail(QStringLiteral("Parsing aborted since brace Mismatch in \"Signals\" section"));
    items = Statements(body);
    for (const Item &it : items) {
        const qsizetype colon = it.head.indexOf(QLatin1Char(':'));
        if (colon <= 0) {
            LeaveOut(LdfItem::Signal, QStringLiteral("%1 (no name before a ':')").arg(it.head.left(60)));
            continue;
        }
        LdfSignalRecord s;
        s.name = it.head.left(colon).trimmed().left(259);
        QString rest = it.head.mid(colon + 1);
        bool frac = false;
        const QString lenText = rest.section(QLatin1Char(','), 0, 0);
        const uint32_t length = Integer(lenText, &frac);
        s.length = Held16(length);
        if (frac)
            Warn(QStringLiteral("Byte Array Signal Length shall be an \"Integer\" Value for Signal - ") + s.name);
        rest = rest.section(QLatin1Char(','), 1);
        QString publisherAndSubs;
        // An initial value is taken only when it is an integer that fits its place (the scalar's width, a byte of
        // an array); any other is warned about and left out: its bits stay 0.
        auto initialValue = [&](const QString &raw, int64_t maximum, bool warnForm, const QString &beyond) {
            int64_t v = 0;
            if (IsWhole(raw, maximum, &v))
                return uint16_t(v);
            bool f2 = false;
            Integer(raw, &f2);
            if (!f2)
                Warn(beyond + s.name);
            else if (warnForm)
                Warn(QStringLiteral("init_value shall be an \"Integer\" value for Signal - ") + s.name);
            return uint16_t(0);
        };
        if (rest.trimmed().startsWith(QLatin1Char('{'))) {
            s.byteArray = true;
            const qsizetype close = rest.indexOf(QLatin1Char('}'));
            // The values between the commas; an empty one between two commas holds its byte's place (and is
            // warned about as no integer), so that the values after it stay in their bytes.
            const QString inner = rest.mid(rest.indexOf(QLatin1Char('{')) + 1,
                                           close < 0 ? -1 : close - rest.indexOf(QLatin1Char('{')) - 1);
            QStringList elements;
            if (!inner.trimmed().isEmpty())
                for (const QString &part : inner.split(QLatin1Char(','))) {
                    const QStringList words = Words(part, ",");
                    elements << (words.isEmpty() ? QStringList{QString()} : words);
                }
            const qsizetype bytes = (qsizetype(length > 0xFFFF ? 0xFFFF : length) + 7) / 8;
            if (elements.size() > bytes)
                Warn(QStringLiteral("More init_values than the Byte Array Signal has bytes for Signal - ") + s.name);
            for (int e = 0; e < elements.size(); ++e) {
                bool f2 = false;
                Integer(elements[e], &f2);
                s.initialValues << initialValue(elements[e], 0xFF, e + 1 == elements.size(),
                                                QStringLiteral("init_value out of Range ( 0 - 255 ) for Signal - "));
                if (e + 1 < elements.size()) {
                    if (f2)
                        Warn(QStringLiteral("init_value shall be an \"Integer\" value for Signal - ") + s.name);
                    if (length % 8 != 0)
                        Warn(QStringLiteral("Byte Array Signal Length needs to be a mutiple of 8 for signal - ") +
                             s.name);
                }
            }
            publisherAndSubs = close < 0 ? QString() : rest.mid(close + 1);
        } else {
            const QString raw = rest.section(QLatin1Char(','), 0, 0);
            const int width = std::clamp<int>(int(s.length), 1, 16);
            int64_t v = 0;
            bool f2 = false;
            Integer(raw, &f2);
            if (IsWhole(raw, (int64_t(1) << width) - 1, &v)) {
                s.initialValues << uint16_t(v);
            } else {
                s.initialValues << uint16_t(0);
                if (!f2)
                    Warn(QStringLiteral("init_value out of Range of the Signal Length for signal - ") + s.name);
            }
            if (f2)
                Warn(QStringLiteral("init_value shall be an \"Integer\" value for signal - ") + s.name);
            if (length < 1 || length > 16)
                Warn(QStringLiteral("Scalar Signal Length out of Range (1 - 16) for signal - ") + s.name);
            publisherAndSubs = rest.section(QLatin1Char(','), 1);
        }
        const QStringList names = Words(publisherAndSubs, ",");
        if (!names.isEmpty())
            s.publisher = nodeIndex.value(names.first(), 0);
        for (int n = 1; n < names.size(); ++n) {
            if (nodeIndex.contains(names[n]))
                s.subscribers << nodeIndex.value(names[n]);
        }
        if (signalTable.contains(s.name)) {
            LeaveOut(LdfItem::Signal, QStringLiteral("%1 (an earlier signal has its name)").arg(s.name));
            continue;
        }
        signalTable.insert(s.name, s);
    }
    pos = end;
    return true;
}

// Diagnostic signals; they enter the signal table too. The section is read wherever it stands among the sections
// (the standard's own example puts it after the frames), before the frames that carry the signals are read.
bool LDFParser::ReadDiagnosticSignals(const QString &text, qsizetype &pos)
{
    QString body;
    qsizetype end = 0;
    QVector<Item> items;
    qsizetype at = 0;
    const QRegularExpressionMatch framesHeading = QRegularExpression(QStringLiteral("\\bFrames\\b")).match(text, pos);
    if (!framesHeading.hasMatch())
        return Fail(QStringLiteral("Parsing aborted due to missing \"Frames\" tag"));
    if (Section(text, "Diagnostic_signals", 0, &body, &end, &at) == Found::Yes) {
        items = Statements(body);
        for (const Item &it : items) {
            const qsizetype colon = it.head.indexOf(QLatin1Char(':'));
            if (colon <= 0) {
                LeaveOut(LdfItem::Signal, QStringLiteral("%1 (no name before a ':')").arg(it.head.left(60)));
                continue;
            }
            LdfDiagSignal d;
            d.name = it.head.left(colon).trimmed();
            const QStringList parts =
                Words(it.head.mid(colon + 1).remove(QLatin1Char('{')).remove(QLatin1Char('}')), ",");
            // The length and the bytes as written: one that is no integer of its field is warned about and left
            // out (0), not cut to the field.
            int64_t v = 0;
            if (IsWhole(parts.value(0), 0xFFFF, &v))
                d.length = uint16_t(v);
            else
                Warn(QStringLiteral("Diagnostic Signal Length shall be an \"Integer\" value ( 0 - 65535 ) for "
                                    "Signal - ") +
                     d.name);
            for (int p = 1; p < parts.size(); ++p) {
                if (IsWhole(parts[p], 0xFF, &v)) {
                    d.initialValues << uint16_t(v);
                } else {
                    d.initialValues << uint16_t(0);
                    Warn(QStringLiteral("init_value shall be an \"Integer\" value ( 0 - 255 ) for Signal - ") +
                         d.name);
                }
            }
            if (diagnosticSignals.contains(d.name)) {
                LeaveOut(LdfItem::Signal, QStringLiteral("%1 (an earlier signal has its name)").arg(d.name));
                continue;
            }
            diagnosticSignals.insert(d.name, d);
            if (signalTable.contains(d.name)) {
                // Kept for the diagnostic frames' data; the signal table keeps the signal of the Signals section.
                LeaveOut(LdfItem::Signal,
                         QStringLiteral("%1 (a signal of the Signals section has its name: the diagnostic frames "
                                        "alone take it)")
                             .arg(d.name));
                continue;
            }
            LdfSignalRecord s;
            s.name = d.name;
            s.length = d.length;
            s.publisher = 1;
            signalTable.insert(s.name, s);
        }
        // Between the signals and the frames the frames are looked for after it.
        if (at >= pos && at < framesHeading.capturedStart())
            pos = end;
    }
    return true;
}

// Frames: identifier, publisher, length and the signal offsets, with the initial data built from the signals.
bool LDFParser::ReadFrames(const QString &text, qsizetype &pos)
{
    qsizetype end = 0;
    QVector<Item> items;
    qsizetype framesAt = 0;
    QString framesBody;
    const Found f = Section(text, "Frames", pos, &framesBody, &end, &framesAt);
    if (f == Found::Missing)
        return Fail(QStringLiteral("Parsing aborted due to missing \"Frames\" tag"));
    QString dyn;
    qsizetype dynEnd = 0;
    if (Section(text, "dynamic_frames", pos, &dyn, &dynEnd) == Found::Yes && dynEnd <= framesAt) {
        for (const QString &w : Words(dyn, ",;")) {
            bool frac = false;
            dynamicFrameIds << Held16(Integer(w, &frac));
            // No frame has been read yet: the warning names the identifier as written.
            if (frac)
                Warn(QStringLiteral("dynamic frame id shall be an \"Integer\" value for Frame - ") + w);
        }
    }
    if (f == Found::BadBraces || !SplitItems(framesBody, &items)) {
        // Name the frame whose block the braces went wrong in: the last frame heading of the section.
        QString name;
        QRegularExpressionMatchIterator heads =
            QRegularExpression(QStringLiteral("(\\w+)\\s*:[^{};]*\\{")).globalMatch(framesBody);
        while (heads.hasNext())
            name = heads.next().captured(1);
        return Fail(QStringLiteral("Parsing aborted since brace mismatch in the \"Frames\" section for Frame - ") +
                    name);
    }
    QSet<uint16_t> used;
    QSet<QString> names;
    for (const Item &it : items) {
        if (!it.block) {
            LeaveOut(LdfItem::Frame, QStringLiteral("%1 (no signal block in braces)").arg(it.head.left(60)));
            continue;
        }
        LdfFrame fr;
        const qsizetype colon = it.head.indexOf(QLatin1Char(':'));
        fr.name = (colon < 0 ? it.head : it.head.left(colon)).trimmed();
        const QStringList parts = it.head.mid(colon + 1).split(QLatin1Char(','));
        bool frac = false;
        const uint32_t id = Integer(parts.value(0), &frac);
        fr.id = Held16(id);
        if (frac)
            Warn(QStringLiteral("Frame Id shall be an \"Integer\" value for frame - ") + fr.name);
        if (id > 59 && id != 62)
            Warn(QStringLiteral("Frame Id out of Range [ (0-59) or 62 ] for frame - ") + fr.name);
        if (used.contains(fr.id) && !dynamicFrameIds.contains(fr.id))
            Warn(QStringLiteral("Frame Id not a Dynamic Frame - ") + fr.name);
        fr.publisher = parts.value(1).trimmed();
        if (!nodeIndex.contains(fr.publisher))
            return Fail(QStringLiteral("Parsing aborted since Frame definition not in a valid Format for Frame -  ") +
                        fr.name);
        uint32_t size = 0;
        if (parts.size() > 2 && !parts[2].trimmed().isEmpty()) {
            bool sizeFrac = false;
            size = Integer(parts[2], &sizeFrac);
            fr.length = Held16(size);
            if (sizeFrac)
                Warn(QStringLiteral("Frame_size shall be an \"Integer\" value for Frame - ") + fr.name);
            // A LIN frame holds 1 to 8 bytes: any other size describes no frame the bus carries.
            if (size < 1 || size > 8) {
                LeaveOut(LdfItem::Frame, QStringLiteral("%1 (its size %2 is not 1 to 8 bytes)")
                                             .arg(fr.name, parts[2].trimmed()));
                continue;
            }
        } else {
            fr.length = fr.id <= 31 ? 2 : fr.id <= 47 ? 4 : 8;
            size = fr.length;
        }
        QVector<Item> sigs;
        if (it.body.contains(QLatin1Char('{')) || !SplitItems(it.body, &sigs))
            return Fail(QStringLiteral("Parsing aborted since brace mismatch in the \"Frames\" section for Frame - ") +
                        fr.name);
        for (const Item &s : sigs) {
            const QString name = s.head.section(QLatin1Char(','), 0, 0).trimmed();
            bool f2 = false;
            const uint32_t offset = Integer(s.head.section(QLatin1Char(','), 1), &f2);
            if (f2)
                Warn(QStringLiteral("Signal Offset shall be an \"Integer\" value for Signal - ") + name);
            // Compared in 64 bits: a frame of size 0 has no valid offset.
            if (uint64_t(offset) >= 8 * uint64_t(size))
                Warn(QStringLiteral("Signal Offset out of Range [ 1 - ( 8*Frame_size -  1 ) ] for Signal - ") + name);
            if (!fr.signalOffsets.contains(name))
                fr.signalOffsets.insert(name, Held16(offset));
        }
        // Frames longer than the eight bytes the data buffers hold are cut to them.
        const int held = qMin<int>(fr.length, 8);
        fr.initialData = QByteArray(held, '\0');
        for (auto o = fr.signalOffsets.cbegin(); o != fr.signalOffsets.cend(); ++o) {
            const LdfSignalRecord *s = SignalByName(o.key());
            if (s == nullptr || s->initialValues.isEmpty())
                continue;
            uint8_t *data = reinterpret_cast<uint8_t *>(fr.initialData.data());
            if (!s->byteArray) {
                const int length = qMin<int>(s->length, 8 * held - o.value());
                if (length > 0)
                    SetBitField(data, o.value(), length, s->initialValues.first());
                continue;
            }
            // A byte array: each initial value is one byte of it, in order, as far as the signal and the
            // frame's data reach.
            for (qsizetype k = 0; k < s->initialValues.size(); ++k) {
                const int start = o.value() + int(8 * k);
                const int length = qMin<int>(qMin<int>(8, int(s->length) - int(8 * k)), 8 * held - start);
                if (length <= 0)
                    break;
                SetBitField(data, start, length, s->initialValues[k] & 0xFFu);
            }
        }
        // One name names one frame: the first keeps it.
        if (names.contains(fr.name)) {
            LeaveOut(LdfItem::Frame, QStringLiteral("%1 (an earlier frame has its name)").arg(fr.name));
            continue;
        }
        names.insert(fr.name);
        used.insert(fr.id);
        InsertByName(frames, fr);
    }
    pos = end;
    return true;
}

// The optional frame sections after the frames: sporadic, event-triggered and diagnostic frames.
void LDFParser::ReadFrameSections(const QString &text, qsizetype afterFrames)
{
    QVector<Item> items;
    QString part;
    qsizetype partEnd = 0;
    // The items of a section found after the frames; a section whose items cannot be told apart is left out
    // whole, named once (and not again as a heading no reader took).
    const auto readSection = [&](const char *word) {
        qsizetype at = -1;
        const Found found = Section(text, word, afterFrames, &part, &partEnd, &at);
        if (found == Found::Missing)
            return false;
        if (found == Found::Yes && SplitItems(part, &items))
            return true;
        // A heading word without its brace begins no section: there is nothing of one to name.
        qsizetype k = at;
        while (k < text.size() && (text[k].isLetterOrNumber() || text[k] == u'_'))
            ++k;
        while (k < text.size() && text[k].isSpace())
            ++k;
        if (k >= text.size() || text[k] != u'{')
            return false;
        t_takenHeadings.remove(at);
        t_namedHeadings.insert(at);
        LeaveOut(LdfItem::Section,
                 QStringLiteral("%1 (its braces do not pair: none of its items is read, at line %2)")
                     .arg(QLatin1String(word))
                     .arg(LineOf(text, at)),
                 at);
        return false;
    };
    if (readSection("Sporadic_frames")) {
        for (const Item &it : items) {
            const qsizetype colon = it.head.indexOf(QLatin1Char(':'));
            if (colon <= 0)
                continue;
            LdfSporadicFrame s;
            s.name = it.head.left(colon).trimmed();
            s.frames = Words(it.head.mid(colon + 1), ",:;");
            InsertByName(sporadicFrames, s);
        }
    }
    items.clear();
    if (readSection("Event_triggered_frames")) {
        for (const Item &it : items) {
            const qsizetype colon = it.head.indexOf(QLatin1Char(':'));
            if (colon <= 0)
                continue;
            LdfEventTriggeredFrame e;
            e.name = it.head.left(colon).trimmed();
            QStringList words = Words(it.head.mid(colon + 1), ",:;");
            // A collision-resolving schedule table may stand before the identifier.
            if (!words.isEmpty() && !words.first().at(0).isDigit())
                words.removeFirst();
            bool frac = false;
            const uint32_t id = Integer(words.value(0), &frac);
            e.id = Held16(id);
            if (frac)
                Warn(QStringLiteral("Event Triggered frame id shall be an \"Integer\" value"));
            if (id > 59)
                Warn(QStringLiteral("Frame Id of Event Triggered Frame out of Range ( 0 - 59 ) for Frame - ") + e.name);
            // Only the unconditional frames are in the frame vector yet.
            const bool taken = id <= 0xFFFF && std::any_of(frames.cbegin(), frames.cend(),
                                                           [&e](const LdfFrame &f) { return f.id == e.id; });
            if (taken && !dynamicFrameIds.contains(e.id))
                Warn(QStringLiteral("Frame Id not a Dynamic Frame - ") + e.name);
            e.frames = words.mid(1);
            InsertByName(eventTriggeredFrames, e);
        }
    }
    items.clear();
    if (readSection("Diagnostic_frames")) {
        for (const Item &it : items) {
            if (!it.block) {
                LeaveOut(LdfItem::Frame, QStringLiteral("%1 (no signal block in braces)").arg(it.head.left(60)));
                continue;
            }
            LdfDiagnosticFrame d;
            const qsizetype colon = it.head.indexOf(QLatin1Char(':'));
            d.name = (colon < 0 ? it.head : it.head.left(colon)).trimmed();
            const uint32_t id = Integer(colon < 0 ? QString() : it.head.mid(colon + 1));
            d.id = Held16(id);
            if ((d.name == QLatin1String("MasterReq") && id != 0x3C) ||
                (d.name == QLatin1String("SlaveResp") && id != 0x3D))
                Warn(QStringLiteral("Diagnostic Frames Definition is incorrect for - ") + d.name);
            QVector<Item> sigs;
            SplitItems(it.body, &sigs);
            for (const Item &s : sigs) {
                const QString name = s.head.section(QLatin1Char(','), 0, 0).trimmed();
                const uint16_t offset = Held16(Integer(s.head.section(QLatin1Char(','), 1)));
                d.signalOffsets.insert(name, offset);
                const auto diag = diagnosticSignals.constFind(name);
                if (diag != diagnosticSignals.cend() && diag->initialValues.size() == 1 && offset / 8 < 8)
                    d.initialData[offset / 8] = uint8_t(diag->initialValues.first() & 0xFF);
            }
            if (FrameByName(d.name) != nullptr) {
                LeaveOut(LdfItem::Frame, QStringLiteral("%1 (an earlier frame has its name)").arg(d.name));
                continue;
            }
            diagnosticFrames << d;
            LdfFrame fr;
            fr.name = d.name;
            fr.id = d.id;
            fr.length = 8;
            fr.signalOffsets = d.signalOffsets;
            InsertByName(frames, fr);
        }
    }
}

// Node attributes (a LIN 1.x file may do without).
bool LDFParser::ReadNodeAttributes(const QString &text)
{
    QString body;
    qsizetype end = 0;
    QVector<Item> items;
    const Found f = Section(text, "Node_attributes", 0, &body, &end);
    if (f == Found::Missing) {
        if (!(g_fLdfProtocolVersion > 0.0f && g_fLdfProtocolVersion < 2.0f))
            return Fail(QStringLiteral("Parsing aborted due to missing \"Node_attributes\" in the LDF File"));
    } else if (f == Found::BadBraces || !SplitItems(body, &items)) {
        return Fail(QStringLiteral("Parsing aborted due to Brace mismatch in the section \"Node_attributes\""));
    }
    for (const Item &node : items) {
        if (!node.block)
            continue;
        const QString name = node.head.trimmed();
        LdfNodeRecord rec = nodes.value(name);
        if (rec.name.isEmpty())
            rec.name = name;
        QVector<Item> lines;
        if (!SplitItems(node.body, &lines))
            return Fail(QStringLiteral("Parsing aborted due to Brace mismatch in the section \"Node_attributes\""));
        for (const Item &l : lines) {
            const QString key = (l.block ? l.head : l.head.section(QLatin1Char('='), 0, 0)).trimmed();
            const QString value = ValueAfterEquals(l.head);
            if (key == QLatin1String("LIN_protocol")) {
                rec.linProtocol = Unquote(value).left(19);
                const double v = platform::AtoF(rec.linProtocol);
                if (g_bLdfJ2602 == 0 && (v < 0.01 || v > 99.99))
                    Warn(QStringLiteral("LIN Protocol Version is out of range in Node_attributes section for node - ") +
                         name);
            } else if (key == QLatin1String("configured_NAD")) {
                bool frac = false;
                rec.configuredNad = Integer(value, &frac);
                if (frac)
                    Warn(QStringLiteral("\"configured_NAD\" shall be an \"Integer\" value in the Node_attributes "
                                        "section for node - ") +
                             name,
                         false);
                if (rec.configuredNad < 1 || rec.configuredNad > 127)
                    Warn(QStringLiteral("\"configured_NAD\" out of Range ( 1 - 127 ) in Node_attributes section "
                                        "for node - ") +
                         name);
            } else if (key == QLatin1String("product_id")) {
                const QStringList ids = value.split(QLatin1Char(','));
                bool fracs[3] = {};
                rec.supplierId = Integer(ids.value(0), &fracs[0]);
                rec.functionId = Integer(ids.value(1), &fracs[1]);
                rec.variant = Integer(ids.value(2), &fracs[2]);
                if (fracs[0])
                    Warn(
                        QStringLiteral("Supplier ID shall be an \"Integer in the Node_attributes section for node - ") +
                            name,
                        false);
                if (fracs[1])
                    Warn(QStringLiteral("Function Id shall be \"Integer\" value in the Node_attributes section for "
                                        "node - ") +
                             name,
                         false);
                if (fracs[2])
                    Warn(QStringLiteral("Variant shall be an \"Integer\" value in the Node_attributes section for "
                                        "node - ") +
                             name,
                         false);
                if (rec.supplierId > 0x7FFE)
                    Warn(QStringLiteral(
                             "Supplier ID out of Range ( 0 - 0X7FFE ) in Node_attributes section for node - ") +
                         name);
                if (rec.functionId > 0xFFFE)
                    Warn(QStringLiteral(
                             "Function Id out of Range ( 0 - 0XFFFE ) in Node_attributes section for node - ") +
                         name);
                if (rec.variant > 255)
                    Warn(QStringLiteral(
                             "Variant value out of Range ( 0 - 255 ) in Node_attributes section for node - ") +
                         name);
            } else if (key == QLatin1String("response_error")) {
                rec.responseErrorSignal = value.section(QLatin1Char(' '), 0, 0);
            } else if (key == QLatin1String("P2_min")) {
                rec.p2MinMs = TimeValue(value);
            } else if (key == QLatin1String("ST_min")) {
                rec.stMinMs = TimeValue(value);
            } else if (key.section(QRegularExpression(QStringLiteral("\\s")), 0, 0) ==
                           QLatin1String("configurable_frames") &&
                       !l.block) {
                // The block's brace is missing: its lines cannot be told from the node's.
                return Fail(QStringLiteral("Parsing aborted due to Brace mismatch in the section \"Node_attributes\""));
            } else if (key == QLatin1String("configurable_frames")) {
                QVector<Item> cf;
                SplitItems(l.body, &cf);
                for (const Item &c : cf) {
                    const QString frame = c.head.section(QLatin1Char('='), 0, 0).trimmed();
                    bool frac = false;
                    const uint32_t id =
                        c.head.contains(QLatin1Char('=')) ? Integer(ValueAfterEquals(c.head), &frac) : 0;
                    if (id > 0xFFFE || frac)
                        Warn(QStringLiteral("In the Node Attribute section, Message Id out of Range ( 0 - 0XFFFE ) "
                                            "for Frame - ") +
                             frame);
                    if (!rec.configurableFrames.contains(frame))
                        rec.configurableFrames.insert(frame, id);
                }
            }
        }
        nodes.insert(name, rec);
    }
    return true;
}

// Schedule tables.
bool LDFParser::ReadScheduleTables(const QString &text)
{
    QString body;
    qsizetype end = 0;
    QVector<Item> items;
    const Found f = Section(text, "Schedule_tables", 0, &body, &end);
    if (f == Found::Missing)
        return Fail(QStringLiteral("Parsing aborted due to missing \"Schedule_tables\" Section"));
    if (f == Found::BadBraces || !SplitItems(body, &items))
        return Fail(QStringLiteral(" Parsing aborted since brace mismatch in the section \"Schedule_tables\""));
    for (const Item &t : items) {
        if (!t.block) {
            LeaveOut(LdfItem::ScheduleEntry,
                     QStringLiteral("%1 (stands in no schedule table's braces)").arg(t.head.left(60)));
            continue;
        }
        LdfScheduleTable table;
        table.name = t.head.trimmed();
        QVector<Item> entries;
        if (!SplitItems(t.body, &entries, true))
            return Fail(QStringLiteral(" Parsing aborted since brace mismatch in the section \"Schedule_tables\""));
        for (const Item &e : entries) {
            LdfScheduleEntry entry;
            QString rest;
            if (e.block) {
                entry.command = e.whole;
                rest = e.tail;
            } else {
                entry.command = e.head.section(QRegularExpression(QStringLiteral("\\s")), 0, 0);
                rest = e.head;
            }
            const qsizetype d = rest.indexOf(QLatin1String("delay"));
            QString delay = d < 0 ? QString() : rest.mid(d + 5);
            const qsizetype m = delay.indexOf(QLatin1Char('m'));
            if (m >= 0)
                delay = delay.left(m);
            // The delay is all of its text up to its unit: a number (whole, with a fraction or an exponent, or
            // hexadecimal; one out of range is held in range below). Anything else ("10abc") is no delay: the
            // entry is left out rather than run at its first digits' delay.
            static const QRegularExpression number(
                QStringLiteral("^\\s*[+-]?(0[xX][0-9A-Fa-f]+|([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?|inf|"
                               "nan)\\s*$"),
                QRegularExpression::CaseInsensitiveOption);
            if (d >= 0 && !number.match(delay).hasMatch()) {
                LeaveOut(LdfItem::ScheduleEntry, QStringLiteral("%1.%2 (its delay \"%3\" is not a number of ms)")
                                                     .arg(table.name, entry.command.section(QLatin1Char(' '), 0, 0),
                                                          delay.trimmed()));
                continue;
            }
            entry.delayMs = Number(delay);
            // The device takes a delay in tenths of a millisecond in 32 bits: one that is no number, negative or
            // beyond that is held at the nearest end, with a warning.
            if (!std::isfinite(entry.delayMs) || entry.delayMs < 0.0 || entry.delayMs > kMaxScheduleDelayMs) {
                const double held = std::isnan(entry.delayMs) || entry.delayMs < 0.0 ? 0.0 : kMaxScheduleDelayMs;
                Warn(QStringLiteral("Delay out of range for Frame - %1, taken as %2 ms")
                         .arg(entry.command.section(QLatin1Char(' '), 0, 0))
                         .arg(held, 0, 'f', 1));
                entry.delayMs = held;
            }
            if (timeBaseMs > 0.0) {
                const double ratio = entry.delayMs / timeBaseMs;
                if (std::fabs(ratio - std::round(ratio)) > 1e-9)
                    Warn(QStringLiteral("Delay needs to be exact multiple of Time_Base for Frame - ") +
                         entry.command.section(QLatin1Char(' '), 0, 0));
            }
            table.entries << entry;
        }
        if (!table.name.isEmpty() && table.name.at(0).isLetterOrNumber()) {
            scheduleTables << table;
        } else {
            for (const LdfScheduleEntry &e : table.entries)
                LeaveOut(LdfItem::ScheduleEntry, QStringLiteral("%1.%2 (its table has no name)")
                                                     .arg(table.name, e.command.section(QLatin1Char(' '), 0, 0)));
        }
    }
    return true;
}

// Signal encoding types (optional).
bool LDFParser::ReadEncodingTypes(const QString &text)
{
    QString body;
    qsizetype end = 0;
    QVector<Item> items;
    const Found f = Section(text, "Signal_encoding_types", 0, &body, &end);
    if (f == Found::BadBraces || (f == Found::Yes && !SplitItems(body, &items)))
        return Fail(QStringLiteral("Parsing aborted since brace mismatch in the section \"Signal_encoding_types\""));
    for (const Item &t : items) {
        if (!t.block)
            continue;
        LdfEncodingType enc;
        enc.name = t.head.trimmed();
        QVector<LdfPhysicalRange> ranges; // the ones whose values can be shown
        QVector<Item> values;
        SplitItems(t.body, &values);
        for (const Item &v : values) {
            const QString line = v.head;
            QString quoted;
            const qsizetype q = line.indexOf(QLatin1Char('"'));
            if (q >= 0)
                quoted = Unquote(line.mid(q));
            const QStringList parts = Words(q >= 0 ? line.left(q) : line, ",");
            const QString key = parts.value(0);
            if (key == QLatin1String("logical_value")) {
                bool frac = false;
                LdfLogicalValue lv;
                Integer(parts.value(1), &frac);
                int64_t v = 0;
                const bool taken = IsWhole(parts.value(1), 0xFFFF, &v);
                if (frac)
                    Warn(QStringLiteral("signal_value shall be an \"Integer\" value for - ") + enc.name);
                else if (!taken)
                    Warn(QStringLiteral("signal_value out of Range ( 0 - 65535 ) for - ") + enc.name);
                // A value that is not one of 0 to 65535 is left out, not kept under its low bits beside the
                // value those are.
                if (taken) {
                    lv.value = uint16_t(v);
                    lv.text = quoted;
                    enc.logicalValues.Append(lv);
                }
                ++enc.logicalValueCount;
            } else if (key == QLatin1String("physical_value")) {
                LdfPhysicalRange r;
                bool minFrac = false, maxFrac = false;
                // The limits are read with their sign: a negative one is outside the raw range, not 0.
                const double minRead = Number(parts.value(1), &minFrac);
                const double maxRead = Number(parts.value(2), &maxFrac);
                const bool negative = minRead < 0 || maxRead < 0;
                r.rawMin = Integer(parts.value(1), &minFrac);
                r.rawMax = Integer(parts.value(2), &maxFrac);
                if (minFrac)
                    Warn(QStringLiteral("Min Value of Physical Value shall be an \"Integer\" value - ") + enc.name);
                if (maxFrac)
                    Warn(QStringLiteral("Max Value of Physical Value shall be an \"Integer\" value for - ") + enc.name);
                r.scale = Number(parts.value(3));
                r.offset = Number(parts.value(4));
                r.unit = quoted;
                if (r.rawMin > 65535 || minRead < 0)
                    Warn(QStringLiteral(
                             "Min Value of Physical Value out of Range ( 0 - 65535 ) for the Encoding type - ") +
                         enc.name);
                if (r.rawMax > 65535 || maxRead < 0)
                    Warn(QStringLiteral(
                             "Max Value of Physical Value out of Range ( 0 - 65535 ) for the Encoding type - ") +
                         enc.name);
                if (negative ? maxRead < minRead : r.rawMax < r.rawMin)
                    Warn(QStringLiteral("Max Value of Physical Value is less than Min Value for the Encoding type - ") +
                         enc.name);
                // A range with a negative limit stands for no raw value: warned, and none of it kept; so is one
                // whose limit is no integer (its first digits are no limit the file gave). Scale and offset that
                // take a value beyond what a number text can hold give the range no values.
                const bool whole = IsIntegerText(parts.value(1)) && IsIntegerText(parts.value(2));
                if (!negative && whole) {
                    if (r.Count() > 0 && !r.PhysicalValuesFit())
                        Warn(QStringLiteral("Physical Value out of Range for the Encoding type - ") + enc.name);
                    else
                        ranges << r;
                }
                ++enc.physicalRangeCount;
            } else if (key == QLatin1String("bcd_value")) {
                enc.bcdTexts << line.mid(line.indexOf(key) + key.size()).remove(QLatin1Char(',')).trimmed();
            } else if (key == QLatin1String("ascii_value")) {
                enc.asciiTexts << line.mid(line.indexOf(key) + key.size()).remove(QLatin1Char(',')).trimmed();
            } else if (!line.trimmed().isEmpty()) {
                Warn(QStringLiteral("Invalid Encoding Type \"%1\" present in \"Signal_encoding_types\" Section")
                         .arg(line));
            }
        }
        if (enc.logicalValues.isEmpty() && enc.physicalRangeCount == 0 && enc.bcdTexts.isEmpty() &&
            enc.asciiTexts.isEmpty())
            continue;
        // The ranges follow the listed values; each is held whole, its texts made when a value is asked for.
        for (const LdfPhysicalRange &r : ranges)
            enc.logicalValues.Append(r);
        encodingTypes << enc;
    }
    return true;
}

// Signal representation (optional).
bool LDFParser::ReadRepresentations(const QString &text)
{
    QString body;
    qsizetype end = 0;
    QVector<Item> items;
    const Found f = Section(text, "Signal_representation", 0, &body, &end);
    if (f == Found::BadBraces || (f == Found::Yes && !SplitItems(body, &items)))
        return Fail(QStringLiteral("Parsing aborted since brace mismatch in the section \"Signal_representation\""));
    QSet<QString> listed;
    for (const Item &it : items) {
        const qsizetype colon = it.head.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            continue;
        LdfRepresentation r;
        r.encodingName = it.head.left(colon).trimmed();
        for (const QString &s : Words(it.head.mid(colon + 1), ",:;")) {
            if (listed.contains(s))
                Warn(QStringLiteral("The Signal has appeared twice in the Signal Representation - ") + s);
            if (!signalTable.contains(s))
                Warn(QStringLiteral("Signal present in \"Signal Representation\", but not listed in the signals "
                                    "section - ") +
                     s);
            listed.insert(s);
            r.signalNames << s;
        }
        representations << r;
    }
    return true;
}

void LDFParser::LeaveOut(LdfItem kind, const QString &entry, qsizetype at)
{
    leftOut.append(LdfLeftOut{kind, entry, at});
    Warn(QStringLiteral("Left out: ") + entry);
}

int LDFParser::LeftOutCount(LdfItem kind) const
{
    return int(std::count_if(leftOut.cbegin(), leftOut.cend(), [kind](const LdfLeftOut &l) { return l.kind == kind; }));
}

void LDFParser::NameHeadingsNotRead(const QString &text)
{
    // The headings at the top level: a word followed by "{" outside every brace and quote.
    int depth = 0;
    bool inQuote = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n') {
            inQuote = false; // a quote never spans lines
        } else if (c == u'"') {
            inQuote = !inQuote;
        } else if (!inQuote && c == u'}') {
            depth = std::max(0, depth - 1);
        } else if (!inQuote && c == u'{') {
            if (depth++ != 0)
                continue;
            qsizetype wordEnd = i;
            while (wordEnd > 0 && text[wordEnd - 1].isSpace())
                --wordEnd;
            qsizetype wordStart = wordEnd;
            while (wordStart > 0 && (text[wordStart - 1].isLetterOrNumber() || text[wordStart - 1] == u'_'))
                --wordStart;
            if (wordStart >= wordEnd)
                continue;
            if (t_takenHeadings.contains(wordStart))
                ++sectionsRead;
            else if (!t_namedHeadings.contains(wordStart))
                LeaveOut(LdfItem::Section,
                         QStringLiteral("%1 (a section this reader does not read, at line %2)")
                             .arg(text.mid(wordStart, wordEnd - wordStart))
                             .arg(LineOf(text, wordStart)),
                         wordStart);
        }
    }
    t_takenHeadings.clear();
    t_namedHeadings.clear();
}

void LDFParser::InitFrameBuffers()
{
    for (LdfFrame &f : frames) {
        std::fill(std::begin(f.data), std::end(f.data), uint8_t(0));
        std::copy_n(f.initialData.constData(), qMin<qsizetype>(f.initialData.size(), 8), f.data);
    }
    uint32_t nad = 0;
    for (const LdfNodeRecord &n : nodes) {
        if (n.configuredNad >= 1 && n.configuredNad <= 127) {
            nad = n.configuredNad;
            break;
        }
    }
    for (LdfDiagnosticFrame &d : diagnosticFrames) {
        std::fill(std::begin(d.nadData), std::end(d.nadData), uint8_t(0));
        std::fill(std::begin(d.data), std::end(d.data), uint8_t(0));
        d.nadData[0] = d.data[0] = uint8_t(nad);
    }
}

void LDFParser::ResetFrameData()
{
    for (LdfFrame &f : frames) {
        if (f.initialData.isEmpty())
            continue;
        std::fill(std::begin(f.data), std::end(f.data), uint8_t(0));
        std::copy_n(f.initialData.constData(), qMin<qsizetype>(f.initialData.size(), 8), f.data);
    }
    for (LdfDiagnosticFrame &d : diagnosticFrames)
        std::copy(std::begin(d.initialData), std::end(d.initialData), d.data);
}

const LdfSignalRecord *LDFParser::SignalByName(const QString &name) const
{
    const auto it = signalTable.constFind(name);
    return it == signalTable.cend() ? nullptr : &*it;
}

const LdfEncodingType *LDFParser::EncodingByName(const QString &name) const
{
    for (const LdfEncodingType &e : encodingTypes)
        if (e.name == name)
            return &e;
    return nullptr;
}

const LdfRepresentation *LDFParser::RepresentationOfSignal(const QString &signal) const
{
    for (const LdfRepresentation &r : representations)
        if (r.signalNames.contains(signal))
            return &r;
    return nullptr;
}

void SetBitField(uint8_t *buffer, int start, int length, uint32_t value)
{
    for (int i = 0; i < length; ++i) {
        // A value has 32 bits: the bits of a longer field past them are 0, not the value again.
        if (i < 32 && ((value >> i) & 1u))
            buffer[(start + i) / 8] |= uint8_t(1u << ((start + i) % 8));
    }
}
