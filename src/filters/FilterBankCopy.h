#pragma once
// The bank operations of Map Channels: channels named by their number texts "1" to "12", a channel's rows copied
// from the table bank onto the end of a scratch channel, a table channel emptied, and the scratch bank written
// back onto the end of the table bank's channels. Only the 38 columns move, never a channel's Block/Pass flags.
#include "filters/FilterTableImage.h"

namespace filters {

// 1..12 for exactly "1" ... "12"; 0 for any other text (no trimming, sign or leading zero).
int FilterChannelOfNumberText(const QString &text);

// Empties every column of the scratch bank.
void ClearScratch(FilterBank &scratch);

// Empties the table channel the number text names; any other text changes nothing.
void ClearChannelRows(FilterBank &table, const QString &channel);

// Appends every row of table channel `source` to the end of scratch channel `destination` (both number texts;
// either naming no channel: nothing). The row count is read once, before the first row; the table is unchanged.
// Returns the number of rows appended.
qsizetype CopyChannelRows(const FilterBank &table, FilterBank &scratch, const QString &source,
                          const QString &destination);

// Appends every scratch channel's rows to the end of the table channel of the same number, then empties the
// scratch bank.
void CopyScratchToTable(FilterBank &table, FilterBank &scratch);

} // namespace filters
