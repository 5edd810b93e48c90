// The sections of a file a parse did not read: each one left out is named with where it stands.
#include "lin/LdfParser.h"
#include "lin/LdfReadRules.h"
#include "lin/LdfSectionText.h"

#include <algorithm>

using namespace ldf;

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
