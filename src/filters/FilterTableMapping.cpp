#include "filters/FilterTableMapping.h"

#include "filters/FilterBankRows.h"
#include "framework/OzmSFPMgr.h"

namespace filters {

int MapChannelRows(const uint8_t map[20][20], FilterBank &table, FilterBank &scratch)
{
    for (FilterChannelColumns &channel : scratch)
        ClearFilterChannel(channel);
    const COzmSFPMgr *sfp = COzmSFPMgr::GetInstance();
    int moved = 0;
    for (int c = 1; c <= kFilterChannels; ++c) {
        const qsizetype rows = FilterChannelRowCount(table[c - 1]);
        for (qsizetype r = 0; r < rows; ++r) {
            const int code = sfp->GetProtocolCode(table[c - 1][7].value(r));
            int dest = (code >= 1 && code < 20) ? (map[c][code] >> 1) : 0;
            if (dest < 1 || dest > kFilterChannels)
                dest = c;
            if (dest != c)
                ++moved;
            AppendFilterChannelRow(scratch[dest - 1], FilterChannelRow(table[c - 1], r));
        }
    }
    for (int c = 0; c < kFilterChannels; ++c) {
        SetFilterChannelRows(table[c], FilterChannelRows(scratch[c]));
        ClearFilterChannel(scratch[c]);
    }
    return moved;
}

} // namespace filters
