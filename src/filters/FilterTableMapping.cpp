#include "filters/FilterTableMapping.h"

#include "filters/FilterBankCopy.h"

namespace filters {

QString MappedChannelNumber(const QString &mapped, const QString (&names)[kFilterChannels])
{
    const QString name = mapped.trimmed();
    if (name.isEmpty())
        return QString();
    for (int c = 0; c < kFilterChannels; ++c) {
        if (names[c] == name)
            return QString::number(c + 1);
    }
    return QString();
}

qsizetype MoveMappedChannels(FilterBank &table, FilterBank &scratch, const QStringList &sources,
                             const QStringList &mapped, const QString (&names)[kFilterChannels])
{
    ClearScratch(scratch);
    qsizetype moved = 0;
    const qsizetype rows = sources.size();
    for (qsizetype i = 0; i < rows; ++i) {
        const QString destination = MappedChannelNumber(mapped.value(i), names);
        // A row without a destination, or one naming no channel, keeps its source's rows: emptying the source
        // after copying nothing would lose them.
        if (destination.isEmpty())
            continue;
        const QString source = sources[i];
        moved += CopyChannelRows(table, scratch, source, destination);
        ClearChannelRows(table, source);
    }
    CopyScratchToTable(table, scratch);
    return moved;
}

} // namespace filters
