#include "filters/FilterTableMapping.h"

#include "framework/OzmSFPMgr.h"

namespace filters {

int MapChannelRows(const uint8_t map[20][20], FilterBank &table, FilterBank &scratch)
{
    for (auto &channel : scratch)
        for (QStringList &col : channel)
            col.clear();
    const COzmSFPMgr *sfp = COzmSFPMgr::GetInstance();
    int moved = 0;
    for (int c = 1; c <= kFilterChannels; ++c) {
        const qsizetype rows = table[c - 1][0].size();
        for (qsizetype r = 0; r < rows; ++r) {
            const int code = sfp->GetProtocolCode(table[c - 1][7].value(r));
            int dest = (code >= 1 && code < 20) ? (map[c][code] >> 1) : 0;
            if (dest < 1 || dest > kFilterChannels)
                dest = c;
            if (dest != c)
                ++moved;
            for (int col = 0; col < kFilterColumns; ++col)
                scratch[dest - 1][col] << table[c - 1][col].value(r);
        }
    }
    for (int c = 0; c < kFilterChannels; ++c) {
        for (int col = 0; col < kFilterColumns; ++col) {
            table[c][col] = scratch[c][col];
            scratch[c][col].clear();
        }
    }
    return moved;
}

} // namespace filters
