/*
 * Builds a hash from id to source text out of the included table on first use and answers lookups
 * from it. Translation happens at each ResString call, so the hash holds untranslated text. The
 * duplicate check walks the table itself, because the hash has already dropped repeats.
 */
#include "platform/ResString.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(ctx, text) text
#endif

namespace platform {
namespace {

struct StringEntry {
    unsigned id;
    const char *text;
};

// Each file in src/resources/strings/ holds lines of the form {id, QT_TRANSLATE_NOOP("ResString", "text")},
const StringEntry kTable[] = {
    {0, ""},
#include "AllStrings.inc"
};

const QHash<unsigned, const char *> &Index()
{
    static const QHash<unsigned, const char *> index = [] {
        QHash<unsigned, const char *> h;
        for (const StringEntry &e : kTable) {
            // The first entry of an id wins; id 0 is left out and so reads as unknown.
            if (e.id != 0 && !h.contains(e.id))
                h.insert(e.id, e.text);
        }
        return h;
    }();
    return index;
}

} // namespace

QString ResString(unsigned id)
{
    const char *text = Index().value(id, nullptr);
    if (!text)
        return QString();
    return QCoreApplication::translate("ResString", text);
}

bool HasResString(unsigned id)
{
    return Index().contains(id);
}

int ResStringCount()
{
    return Index().size();
}

QList<unsigned> DuplicateResStringIds()
{
    QSet<unsigned> seen;
    QList<unsigned> dups;
    for (const StringEntry &e : kTable) {
        if (e.id == 0)
            continue;
        // An id present three times is listed twice.
        if (seen.contains(e.id))
            dups.append(e.id);
        seen.insert(e.id);
    }
    return dups;
}

} // namespace platform
