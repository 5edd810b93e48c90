#pragma once
// What a source file of an import holds, counted by a small reader of its own that looks at keywords only: the
// frames, signals and value texts of a DBC file, a text report or a UEF file, and the frames, signals, schedule
// entries and sections of a LIN description file. The conservation check of every import holds these against what
// the reader kept and what it named: stored + named = counted, for each kind. The counters know nothing of the
// readers' rules beyond the keywords, so a branch of a reader that drops an item without naming it shows as a
// difference. Header only: the tests and the importers' fuzz targets use the same counts.
#include "database/import/DbcImporter.h"
#include "database/import/DbcText.h"
#include "database/import/VectorTxtImporter.h"
#include "lin/LdfParser.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace source_counts {

struct Counted {
    int frames = 0;
    int sigs = 0; // signals (the Qt keyword is taken)
    int values = 0;
    int entries = 0;  // LDF: schedule entries
    int sections = 0; // LDF: top-level sections
};

// The pairs of a value list "v "text" v "text" ..." as the format writes it: a value up to the next blank, then its
// text in double quotes (a quote after a backslash is part of it); ';' reads as a blank. The list ends at a value
// with no text after it.
inline int QuotedPairs(QByteArrayView text)
{
    QByteArray copy = dbctext::TrimRight(text).toByteArray();
    if (copy.endsWith(';'))
        copy.chop(1);
    copy.replace(';', ' ');
    QByteArrayView rest = dbctext::Trim(QByteArrayView(copy));
    int pairs = 0;
    while (!rest.isEmpty()) {
        const QByteArrayView value = dbctext::NextToken(rest, &rest);
        if (value.isEmpty() || rest.isEmpty() || rest[0] != '"')
            return pairs;
        rest = rest.sliced(1);
        qsizetype quote = rest.indexOf('"');
        while (quote > 0 && rest[quote - 1] == '\\')
            quote = rest.indexOf('"', quote + 1);
        ++pairs;
        rest = quote < 0 ? QByteArrayView() : dbctext::TrimLeft(rest.sliced(quote + 1));
    }
    return pairs;
}

// A DBC file: a statement (as the format splits them: dbctext::StatementReader) that begins with "BO_ " is a frame,
// "SG_ " a signal; "VAL_" and a blank with a decimal identifier and a name gives one value text per value and text
// after them. Statements turned off by a leading ';' hold nothing.
inline Counted CountDbc(QByteArrayView text)
{
    Counted c;
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    dbctext::StatementReader reader(text);
    dbctext::Statement s;
    while (reader.Next(&s)) {
        if (s.turnedOff)
            continue;
        const QByteArrayView t = dbctext::TrimRight(s.text); // a keyword alone on its line begins nothing
        if (t.startsWith("BO_ ")) {
            ++c.frames;
        } else if (t.startsWith("SG_ ")) {
            ++c.sigs;
        } else if (t.startsWith("VAL_") && t.size() > 4 && dbctext::IsSpace(t[4])) {
            qsizetype i = 5;
            while (i < t.size() && dbctext::IsSpace(t[i]))
                ++i;
            const qsizetype idStart = i;
            while (i < t.size() && t[i] >= '0' && t[i] <= '9')
                ++i;
            if (i == idStart || i >= t.size() || t[i] != ' ')
                continue; // no frame's identifier: an environment variable's values
            while (i < t.size() && t[i] == ' ')
                ++i;
            QByteArrayView rest;
            dbctext::NextToken(t.sliced(i), &rest); // the signal's name
            c.values += QuotedPairs(rest);
        }
    }
    return c;
}

inline bool IsSignalHeading(const QString &line)
{
    return line.contains(QLatin1String("(Standard signal")) || line.contains(QLatin1String("(Mode signal")) ||
           line.contains(QLatin1String("(Mode-dependent signal"));
}

// Whether the lines from `from` on are the next frame's name and comment lines: the end of the frames, or an
// identifier line, comes within CVectorTxtImporter::kFrameNameLookAhead lines that are not blank, before any value line ('='),
// signal heading or field line ("Start bit:", "Values::").
inline bool FrameNameFollows(const QStringList &lines, qsizetype from)
{
    for (qsizetype i = from; i < lines.size(); ++i) {
        if (i - from >= CVectorTxtImporter::kFrameNameLookAhead)
            return false;
        const QString &next = lines[i];
        if (next.contains(QLatin1String("Standard Id:")))
            return true;
        if (next.contains(QLatin1Char('=')) || IsSignalHeading(next) || next.contains(QLatin1String("Start bit:")) ||
            next.contains(QLatin1String("Values::")))
            return false;
    }
    return lines.size() - from < CVectorTxtImporter::kFrameNameLookAhead;
}

// A text report: after its first line that holds " Messages" and before the line that holds "Environment
// variables", each line that holds "Standard Id:" is a frame and each that holds "(Standard signal", "(Mode signal"
// or "(Mode-dependent signal" a signal. A signal's block is its heading, a comment line, lines up to "Start bit:",
// the line of its factors, lines up to "Values::", then its value table: each line is a value text, up to an
// identifier line or a signal heading, or up to a line without '=' where the next frame's name begins.
inline Counted CountTextReport(QByteArrayView text)
{
    Counted c;
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    const bool utf8 = dbctext::IsValidUtf8(text);
    dbctext::LineReader reader(text, 500);
    QByteArrayView bytes;
    bool section = false;
    QStringList lines; // the frame section's lines that are not blank
    while (reader.Next(&bytes)) {
        const QString line = dbctext::DecodeText(bytes, utf8);
        if (!section) {
            section = line.contains(QLatin1String(" Messages"));
            continue;
        }
        if (line.contains(QLatin1String("Environment variables")))
            break;
        if (!line.trimmed().isEmpty())
            lines.append(line);
    }
    enum class Block { None, Comment, Layout, Factors, Fields, Values };
    Block block = Block::None;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const bool identifier = line.contains(QLatin1String("Standard Id:"));
        const bool heading = IsSignalHeading(line);
        c.frames += identifier ? 1 : 0;
        c.sigs += heading ? 1 : 0;
        if (identifier || heading) {
            block = identifier ? Block::None : Block::Comment;
            continue;
        }
        switch (block) {
        case Block::None: break;
        case Block::Comment: block = Block::Layout; break;
        case Block::Layout:
            if (line.contains(QLatin1String("Start bit:")))
                block = Block::Factors;
            break;
        case Block::Factors: block = Block::Fields; break;
        case Block::Fields:
            if (line.contains(QLatin1String("Values::")))
                block = Block::Values;
            break;
        case Block::Values:
            if (line.contains(QLatin1Char('=')) || !FrameNameFollows(lines, i + 1))
                ++c.values;
            else
                block = Block::None;
            break;
        }
    }
    return c;
}

inline Counted TextReportKept(const CVectorTxtImporter &txt)
{
    Counted kept;
    for (const VectorFrameNode *f = txt.pFrameHead; f; f = f->pNext) {
        ++kept.frames;
        for (const VectorSignalNode *s = f->pSignals; s; s = s->pNext) {
            ++kept.sigs;
            for (const ValueTextNode *v = s->pValues; v; v = v->pNext)
                ++kept.values;
        }
    }
    return kept;
}

inline Counted TextReportNamed(const CVectorTxtImporter &txt)
{
    const ImportLeftOutSignals left = txt.ParseLeftOut();
    Counted named;
    named.frames = left.anItems[kItemFrame];
    named.sigs = left.anItems[kItemSignal];
    named.values = left.anItems[kItemValue];
    return named;
}

// The top-level sections of a LIN description file (comments removed): each heading word before a "{" outside
// every brace, with its body.
struct LdfSection {
    QString heading;
    QString body;
    qsizetype at = 0; // where the heading stands
};
inline QList<LdfSection> LdfSections(const QString &text)
{
    QList<LdfSection> out;
    int depth = 0;
    bool quote = false;
    qsizetype bodyStart = -1;
    QString heading;
    qsizetype headingAt = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n')
            quote = false;
        if (c == u'"')
            quote = !quote;
        if (quote)
            continue;
        if (c == u'{' && depth++ == 0) {
            qsizetype e = i;
            while (e > 0 && text[e - 1].isSpace())
                --e;
            qsizetype b = e;
            while (b > 0 && (text[b - 1].isLetterOrNumber() || text[b - 1] == u'_'))
                --b;
            heading = text.mid(b, e - b);
            headingAt = b;
            bodyStart = i + 1;
        } else if (c == u'}' && depth > 0 && --depth == 0) {
            if (!heading.isEmpty())
                out.append({heading, text.mid(bodyStart, i - bodyStart), headingAt});
            heading.clear();
        }
    }
    return out;
}

// Whether every "{" of the file (outside quotes) has its "}" and no "}" stands alone: only then are its sections
// the ones its headings begin (in a file whose braces do not pair, a heading's section may lie inside another).
inline bool LdfBracesPair(const QString &textWithoutComments)
{
    int depth = 0;
    bool quote = false;
    for (const QChar c : textWithoutComments) {
        if (c == u'\n')
            quote = false;
        if (c == u'"')
            quote = !quote;
        if (quote)
            continue;
        if (c == u'{')
            ++depth;
        else if (c == u'}' && --depth < 0)
            return false;
    }
    return depth == 0;
}

// The items of a section body at its own level: each ";" there ends one; with blocksEnd (frames), so does each
// block "{ }" (a ";" right after it is its own), while a schedule entry's block is followed by its delay. A ";" or
// a brace in double quotes (up to the line's end) is text.
inline QStringList LdfItems(const QString &body, bool blocksEnd)
{
    QStringList items;
    int depth = 0;
    bool quote = false;
    QString current;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        current += c;
        if (c == u'\n')
            quote = false;
        if (c == u'"')
            quote = !quote;
        if (quote || c == u'"')
            continue;
        if (c == u'{') {
            ++depth;
        } else if (c == u'}' && depth > 0 && --depth == 0 && blocksEnd) {
            qsizetype j = i + 1;
            while (j < body.size() && body[j].isSpace())
                ++j;
            if (j < body.size() && body[j] == u';')
                i = j;
            items.append(current);
            current.clear();
        } else if (c == u';' && depth == 0) {
            if (!current.chopped(1).trimmed().isEmpty() || current.contains(QLatin1Char('{')))
                items.append(current);
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        items.append(current);
    return items;
}

// A LIN description file: every top-level heading is a section; the items of the sections whose heading holds
// "Frames" or "Diagnostic_frames" (whose frames join them) are frames, of those whose heading holds "Signals" or
// "Diagnostic_signals" signals, and the items inside each table of "Schedule_tables" schedule entries. The items of a section the
// reader named as not read (its heading at one of notRead) are left out with it and not counted.
inline Counted CountLdf(const QString &textWithoutComments, const QList<qsizetype> &notRead = {})
{
    Counted c;
    for (const LdfSection &s : LdfSections(textWithoutComments)) {
        ++c.sections;
        if (notRead.contains(s.at))
            continue;
        if (s.heading.contains(QLatin1String("Frames")) || s.heading.contains(QLatin1String("Diagnostic_frames")))
            c.frames += int(LdfItems(s.body, true).size());
        else if (s.heading.contains(QLatin1String("Signals")) ||
                 s.heading.contains(QLatin1String("Diagnostic_signals"))) {
            // Signal statements end at each ';' (a byte array's initial values in braces hold none; a signal list
            // holds no quoted text).
            for (const QString &part : s.body.split(QLatin1Char(';')))
                c.sigs += part.trimmed().isEmpty() ? 0 : 1;
        } else if (s.heading.contains(QLatin1String("Schedule_tables"))) {
            for (const QString &table : LdfItems(s.body, true)) {
                const qsizetype open = table.indexOf(QLatin1Char('{'));
                const qsizetype close = table.lastIndexOf(QLatin1Char('}'));
                if (open >= 0 && close > open)
                    c.entries += int(LdfItems(table.mid(open + 1, close - open - 1), false).size());
                else
                    ++c.entries; // a table without braces: its text is an entry of no table
            }
        }
    }
    return c;
}

// What the LIN description parse kept and named, by kind, for the check.
inline Counted LdfKept(const LDFParser &ldf)
{
    Counted kept;
    kept.frames = int(ldf.frames.size());
    kept.sigs = int(ldf.signalTable.size());
    for (const LdfScheduleTable &t : ldf.scheduleTables)
        kept.entries += int(t.entries.size());
    kept.sections = ldf.sectionsRead;
    return kept;
}

inline Counted LdfNamed(const LDFParser &ldf)
{
    Counted named;
    named.frames = ldf.LeftOutCount(LdfItem::Frame);
    named.sigs = ldf.LeftOutCount(LdfItem::Signal);
    named.entries = ldf.LeftOutCount(LdfItem::ScheduleEntry);
    named.sections = ldf.LeftOutCount(LdfItem::Section);
    return named;
}

inline QList<qsizetype> LdfSectionsNotRead(const LDFParser &ldf)
{
    QList<qsizetype> at;
    for (const LdfLeftOut &l : ldf.leftOut)
        if (l.kind == LdfItem::Section)
            at.append(l.at);
    return at;
}

// What the DBC parse kept of the source: the frames read from a line of it (no node-status frame, no copy for a
// further transmitter), their signals (a multiplexed frame's groups end with copies of its plain signals: those
// of its first group count, the copies in the others not) and those signals' value texts.
inline Counted DbcKept(const CDbcImporter &dbc)
{
    Counted kept;
    const auto take = [&kept](const VectorSignalNode *s, int skipLast) {
        int n = 0;
        for (const VectorSignalNode *t = s; t; t = t->pNext)
            ++n;
        for (int left = n - skipLast; s && left > 0; s = s->pNext, --left) {
            // A page signal's copy on a further page of its value ranges is the one signal of its line.
            if (s->bPageCopy)
                continue;
            ++kept.sigs;
            for (const ValueTextNode *v = s->pValues; v; v = v->pNext)
                ++kept.values;
        }
    };
    for (const VectorFrameNode *f = dbc.pFrameHead; f; f = f->pNext) {
        if (f->iSourceLine == 0)
            continue;
        ++kept.frames;
        take(f->pSignals, 0);
        bool first = true;
        for (const VectorModeGroup *g = f->pModeGroups; g; g = g->pNext, first = false)
            take(g->pSignals, first ? 0 : dbc.PlainSignalCopies(f));
    }
    return kept;
}

inline Counted DbcNamed(const CDbcImporter &dbc)
{
    const ImportLeftOutSignals left = dbc.ParseLeftOut();
    Counted named;
    named.frames = left.anItems[kItemFrame];
    named.sigs = left.anItems[kItemSignal];
    named.values = left.anItems[kItemValue];
    return named;
}

} // namespace source_counts
