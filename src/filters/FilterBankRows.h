#pragma once
// A channel of the filter table bank as rows and back: the one way every reader and writer of the bank turns
// a channel's 38 column arrays into rows of 38 texts and rows into arrays.
#include "filters/FilterTableImage.h"

#include <QVector>

namespace filters {

// The 38 column arrays of one channel of a bank.
using FilterChannelColumns = QStringList[kFilterColumns];

// The number of rows a channel holds: the length of its column 0. Every writer keeps a channel's 38 arrays
// equally long; a reader that meets a shorter array reads an empty text past its end.
qsizetype FilterChannelRowCount(const FilterChannelColumns &channel);

// Row r of a channel: its 38 texts, column k from array k.
QStringList FilterChannelRow(const FilterChannelColumns &channel, qsizetype r);

// Every row of a channel, in order.
QVector<QStringList> FilterChannelRows(const FilterChannelColumns &channel);

// Replaces a channel's rows by the given ones: column k of each row goes to array k (a row shorter than 38
// texts gives empty texts for the rest); afterwards all 38 arrays hold rows.size() texts.
void SetFilterChannelRows(FilterChannelColumns &channel, const QVector<QStringList> &rows);

// Appends one row to a channel's 38 arrays.
void AppendFilterChannelRow(FilterChannelColumns &channel, const QStringList &row);

// Empties a channel's 38 arrays.
void ClearFilterChannel(FilterChannelColumns &channel);

} // namespace filters
