#include "filters/FilterBankRows.h"

namespace filters {

qsizetype FilterChannelRowCount(const FilterChannelColumns &channel)
{
    return channel[0].size();
}

QStringList FilterChannelRow(const FilterChannelColumns &channel, qsizetype r)
{
    QStringList row;
    row.reserve(kFilterColumns);
    for (int c = 0; c < kFilterColumns; ++c)
        row << channel[c].value(r);
    return row;
}

QVector<QStringList> FilterChannelRows(const FilterChannelColumns &channel)
{
    QVector<QStringList> rows;
    const qsizetype count = FilterChannelRowCount(channel);
    rows.reserve(count);
    for (qsizetype r = 0; r < count; ++r)
        rows << FilterChannelRow(channel, r);
    return rows;
}

void SetFilterChannelRows(FilterChannelColumns &channel, const QVector<QStringList> &rows)
{
    ClearFilterChannel(channel);
    for (const QStringList &row : rows)
        AppendFilterChannelRow(channel, row);
}

void AppendFilterChannelRow(FilterChannelColumns &channel, const QStringList &row)
{
    for (int c = 0; c < kFilterColumns; ++c)
        channel[c] << row.value(c);
}

void ClearFilterChannel(FilterChannelColumns &channel)
{
    for (QStringList &column : channel)
        column.clear();
}

} // namespace filters
