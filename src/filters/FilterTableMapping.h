#pragma once
// Map Channels of the receive filter table: the rows of each channel the channel mapper lists move whole to the
// channel picked for it, through the scratch bank.
#include "filters/FilterTableImage.h"

namespace filters {

// The number text ("1" ... "12") of the first channel whose name in `names` equals the trimmed mapped-channel
// text exactly; empty when the text is empty or names no channel.
QString MappedChannelNumber(const QString &mapped, const QString (&names)[kFilterChannels]);

// Carries out the mapping rows (source number text i with mapped-channel name i, in order): the scratch bank is
// emptied; each row with a destination naming a channel appends its source's rows to the destination's scratch
// channel and empties the source; a row without one is passed over. Every move reads the table as it stood before
// the first, so destinations keep their own rows first and the moved ones follow in mapping-row order. Last the
// scratch bank goes onto the end of the table's channels and is emptied. Returns the number of rows moved.
qsizetype MoveMappedChannels(FilterBank &table, FilterBank &scratch, const QStringList &sources,
                             const QStringList &mapped, const QString (&names)[kFilterChannels]);

} // namespace filters
