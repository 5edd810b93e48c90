// CVXKorvane: the list of identifiers seen on the network and the protocol code of 29-bit CAN frames.
#include "device/NetworkFrameIdList.h"

#include "app/TavorlinApp.h"
#include "device/VXKorvane.h"
#include "device/sinks/NetworkIdListSink.h"
#include "app/OwnedLists.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "platform/ProgramGlobals.h"

namespace {
const bool s_reg = platform::RegisterGlobalsReset(&FreeNetworkFrameIdLists);
// The lists hang on the data store: its reset frees them, and so does the application object with its own
// lists while the store is still there (at the end of the process it may be gone).
void ReleaseNetworkFrameIdLists()
{
    if (COzmGlobalsMgr::GetInstance() != nullptr)
        FreeNetworkFrameIdLists();
}
const bool s_storeReg = RegisterStoreListRelease(&FreeNetworkFrameIdLists);
const bool s_ownedReg = RegisterOwnedListRelease(&ReleaseNetworkFrameIdLists);
} // namespace

uint32_t NetworkProtocolCodeOfFlags(uint32_t flags, const QString &cardTypeName)
{
    switch (flags & FRAME_CLASS_MASK) {
    case 0: return (flags & FRAME_FLAG_EXTENDED) ? 2 : 1;
    case FRAME_CLASS_J1850: return (flags & FRAME_FLAG_J1850_HDR3) ? 4 : 3;
    case FRAME_CLASS_LIN: return cardTypeName == QLatin1String("VX-LIN-08") ? 7 : 8;
    default: return 9;
    }
}

QString NetworkFrameIdText(uint32_t frameId, uint32_t code)
{
    switch (code) {
    case 1: return QString::asprintf("%03lX ", static_cast<unsigned long>(frameId));
    case 2:
    case 6: return QString::asprintf("%08lX ", static_cast<unsigned long>(frameId));
    case 4:
    case 5: return QString::asprintf("%06lX ", static_cast<unsigned long>(frameId));
    default: return QString::asprintf("%02lX ", static_cast<unsigned long>(frameId));
    }
}

void FreeNetworkFrameIdLists()
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    for (NetworkFrameIdNode *&head : g->m_apNetworkIdHead) {
        NetworkFrameIdNode *n = head;
        while (n) {
            NetworkFrameIdNode *next = n->pNext;
            delete n;
            n = next;
        }
        head = nullptr;
    }
    g->m_pNetworkIdCursor = nullptr;
}

void CVXKorvane::AddNetworkFrameId(uint32_t logicalChannel, uint32_t frameFlags, uint32_t frameId)
{
    if (logicalChannel < 1 || logicalChannel > kor::kMaxChannels)
        return;
    const uint32_t index = logicalChannel - 1;
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    const uint32_t code = NetworkProtocolCodeOfFlags(frameFlags, TheApp().m_astrCardTypeName[index]);
    NetworkFrameIdNode *last = nullptr;
    for (g->m_pNetworkIdCursor = g->m_apNetworkIdHead[index]; g->m_pNetworkIdCursor;
         g->m_pNetworkIdCursor = g->m_pNetworkIdCursor->pNext) {
        if (g->m_pNetworkIdCursor->nFrameId == frameId && g->m_pNetworkIdCursor->nProtocolCode == code)
            return;
        last = g->m_pNetworkIdCursor;
    }
    // A new identifier: the only case that allocates or formats.
    auto *node = new NetworkFrameIdNode;
    node->nFrameId = frameId;
    node->nProtocolCode = code;
    if (last)
        last->pNext = node;
    else
        g->m_apNetworkIdHead[index] = node;
    CViewMgr *views = CViewMgr::GetInstance();
    INetworkIdListSink *sink = GetNetworkIdListSink();
    if (views->m_bStatusViewOpen && sink && g->m_nStatusViewChannel == index)
        sink->AppendNetworkFrameId(NetworkFrameIdText(frameId, code));
}

uint32_t CVXKorvane::GetExtendedCanProtocolCode(uint32_t logicalChannel)
{
    if (logicalChannel < 1 || logicalChannel > kor::kMaxChannels)
        return 2;
    return (COzmGlobalsMgr::GetInstance()->m_nJ1939ChannelMask >> (logicalChannel - 1)) & 1u ? 6 : 2;
}
