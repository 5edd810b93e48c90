#include "monitor/InPlaceTransmitSync.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitor/InPlaceAcronym.h"
#include "monitor/InPlaceRows.h"
#include "transmit/TftFrameNode.h"

#include <algorithm>

namespace inplace {

int BackingProtocolCode(const QString &protocolName)
{
    if (protocolName == QLatin1String("LIN2"))
        return 8;
    return ProtocolIdOf(protocolName);
}

int TransmitFrameCount(const TftFrameNode *head)
{
    int n = 0;
    for (const TftFrameNode *f = head; f != nullptr && f->pNext != nullptr; f = f->pNext)
        ++n;
    return n;
}

std::vector<bool> UnbackedRows(const CInPlaceRowList &rows, const TftFrameNode *head)
{
    const CTavorlinApp &app = TheApp();
    const COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    const int channels = std::clamp<int>(int(app.m_nChannelCount), 0, 12);
    bool searchable[13] = {};
    for (int c = 1; c <= channels; ++c)
        if (g->m_abChannelDbAssociated[c - 1] != 0 && (app.m_nChannelMask & (1u << (c - 1))) != 0)
            searchable[c] = OpenFrameTable(CDbMgr::GetInstance()->m_apCmdIdGen[c - 1]);

    std::vector<bool> unbacked(size_t(rows.Count()), false);
    for (int r = 0; r < rows.Count(); ++r) {
        const QString idText = rows.Cell(r, kColFrameId);
        const QString channelName = rows.Cell(r, kColChannel);
        const QString protocolName = rows.Cell(r, kColProtocol);
        int channel = 1;
        for (int c = 1; c <= channels; ++c)
            if (g_astrChannelNames[c - 1] == channelName) {
                channel = c;
                break;
            }
        bool backed = false;
        if (searchable[channel])
            backed = FrameTableHas(CDbMgr::GetInstance()->m_apCmdIdGen[channel - 1], idText.toUInt(nullptr, 16),
                                   BackingProtocolCode(protocolName));
        for (const TftFrameNode *f = head; !backed && f != nullptr && f->pNext != nullptr; f = f->pNext) {
            if (f->nChannel < 1 || f->nChannel > 12)
                continue;
            backed = f->strFrameId.toUpper() == idText.toUpper() &&
                     g_astrChannelNames[f->nChannel - 1].toUpper() == channelName.toUpper() &&
                     f->strProtocol.toUpper() == protocolName.toUpper();
        }
        unbacked[size_t(r)] = !backed;
    }
    return unbacked;
}

} // namespace inplace
