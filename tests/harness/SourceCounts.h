#pragma once
// What a source file of an import holds, by kind, and what its reader kept and named: the conservation check of
// every import holds stored + named = counted, for each kind. The counts come from the grammar counter
// (tests/tools/GrammarCount.h), which includes nothing of the program: a reader that splits a line or reads a word
// wrongly shows as a difference. What a reader kept and named is read from the reader's own lists.
#include "../tools/GrammarCount.h"

#include "database/import/DbcImporter.h"
#include "database/import/VectorTxtImporter.h"
#include "lin/LdfParser.h"

#include <QByteArrayView>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <string_view>
#include <vector>

namespace source_counts {

struct Counted {
    int frames = 0;
    int sigs = 0; // signals (the Qt keyword is taken)
    int values = 0;
    int entries = 0;  // LDF: schedule entries
    int sections = 0; // LDF: top-level sections
};

inline std::string_view View(QByteArrayView bytes)
{
    return {bytes.data(), size_t(bytes.size())};
}

inline Counted From(const grammar_count::Counts &g)
{
    Counted c;
    c.frames = g.frames;
    c.sigs = g.sigs;
    c.values = g.values;
    c.entries = g.entries;
    c.sections = g.sections;
    return c;
}

inline Counted CountDbc(QByteArrayView bytes)
{
    return From(grammar_count::Dbc(View(bytes)));
}

inline Counted CountTextReport(QByteArrayView bytes)
{
    return From(grammar_count::TextReport(View(bytes)));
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

// A LIN description file's bytes; notRead: the lines of the sections the reader named as not read (their items
// are left out with them). *paired: whether the file's braces pair (only then are its sections the ones its
// headings begin).
inline Counted CountLdf(QByteArrayView bytes, const std::vector<int> &notRead = {}, bool *paired = nullptr)
{
    return From(grammar_count::Ldf(View(bytes), notRead, paired));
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

// The lines of the sections the reader named as not read: each entry ends with the line its heading stands on.
inline std::vector<int> LdfSectionsNotRead(const LDFParser &ldf)
{
    static const QRegularExpression atLine(QStringLiteral("at line (\\d+)\\)$"));
    std::vector<int> lines;
    for (const LdfLeftOut &l : ldf.leftOut) {
        const QRegularExpressionMatch m = atLine.match(l.entry);
        if (l.kind == LdfItem::Section && m.hasMatch())
            lines.push_back(m.captured(1).toInt());
    }
    return lines;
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
