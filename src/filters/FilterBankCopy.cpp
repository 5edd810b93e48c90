#include "filters/FilterBankCopy.h"

#include "filters/FilterBankRows.h"

namespace filters {

int FilterChannelOfNumberText(const QString &text)
{
    for (int c = 1; c <= kFilterChannels; ++c) {
        if (text == QString::number(c))
            return c;
    }
    return 0;
}

void ClearScratch(FilterBank &scratch)
{
    for (FilterChannelColumns &channel : scratch)
        ClearFilterChannel(channel);
}

void ClearChannelRows(FilterBank &table, const QString &channel)
{
    const int c = FilterChannelOfNumberText(channel);
    if (c != 0)
        ClearFilterChannel(table[c - 1]);
}

qsizetype CopyChannelRows(const FilterBank &table, FilterBank &scratch, const QString &source,
                          const QString &destination)
{
    const int s = FilterChannelOfNumberText(source);
    const int d = FilterChannelOfNumberText(destination);
    if (s == 0 || d == 0)
        return 0;
    const qsizetype count = FilterChannelRowCount(table[s - 1]);
    for (qsizetype r = 0; r < count; ++r)
        AppendFilterChannelRow(scratch[d - 1], FilterChannelRow(table[s - 1], r));
    return count;
}

void CopyScratchToTable(FilterBank &table, FilterBank &scratch)
{
    for (int c = 0; c < kFilterChannels; ++c) {
        const qsizetype count = FilterChannelRowCount(scratch[c]);
        for (qsizetype r = 0; r < count; ++r)
            AppendFilterChannelRow(table[c], FilterChannelRow(scratch[c], r));
    }
    ClearScratch(scratch);
}

} // namespace filters
