#include "diagnostics/DiagIdEntry.h"

#include "platform/CLocaleNumbers.h"

void SplitIdEntry(const QString &entry, QString *id, QString *description)
{
    const QString e = entry.trimmed();
    qsizetype at = e.indexOf(QLatin1String(" - "));
    if (at < 0 && e.endsWith(QLatin1String(" -")))
        at = e.size() - 2; // the separator of an empty description, its blank trimmed away
    if (id != nullptr)
        *id = (at < 0 ? e : e.left(at)).trimmed();
    if (description != nullptr)
        *description = at < 0 ? QString() : e.mid(at + 2).trimmed();
}

uint32_t HexIdOf(const QString &text)
{
    uint32_t v = 0;
    if (!platform::ScanHexX(text, &v))
        return 0;
    return v;
}
