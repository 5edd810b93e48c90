/*
 * Hands the offline view a callback that puts 1 in the dialog's grid wherever bit 0 of present is
 * set, runs the dialog modally and overwrites mapping only after OK.
 */
#include "channels/ui/ChannelMapperRegistration.h"

#include "filters/ui/ChnlMapper.h"
#include "monitor/ui/TavorlinView.h"

#include <cstring>

void RegisterChannelMapper()
{
    SetChannelMapperRunner([](const uint8_t present[20][20], uint8_t mapping[20][20]) {
        CChnlMapper dlg;
        dlg.m_bFromFilterTable = 0;
        for (int c = 0; c < CChnlMapper::kSize; ++c)
            for (int p = 0; p < CChnlMapper::kSize; ++p)
                if ((present[c][p] & 1) != 0)
                    dlg.m_abyMap[c][p] = 1;
        if (dlg.DoModal() != CChnlMapper::kIdOk)
            return false;
        std::memcpy(mapping, dlg.m_abyMap, sizeof dlg.m_abyMap);
        return true;
    });
}
