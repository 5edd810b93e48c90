#include "transmit/TftFrameNode.h"

#include "app/OwnedLists.h"
#include "framework/OzmGlobalsMgr.h"

namespace {
// The transmit frame list hangs on the data store: its reset frees it before the store is built anew, and the
// application object frees it with its own lists while the store is still there (at the end of the process it
// may be gone).
void FreeStoreTransmitFrames()
{
    FreeTftFrameList(COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead);
}
void ReleaseTransmitFrames()
{
    if (COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance()) {
        TransmitState &ts = store->m_TransmitState;
        FreeTftFrameList(ts.pTftHead);
        ts.pTftHead = ts.pTftCurrent = nullptr;
    }
}
const bool s_storeReg = RegisterStoreListRelease(&FreeStoreTransmitFrames);
const bool s_ownedReg = RegisterOwnedListRelease(&ReleaseTransmitFrames);
} // namespace

uint32_t NextTftFrameSerial()
{
    // Not reset between tests or runs: a serial must never be handed out twice.
    static uint32_t s_nLast = 0;
    if (++s_nLast == 0)
        ++s_nLast;
    return s_nLast;
}

void FreeTftFrameList(TftFrameNode *first)
{
    while (first != nullptr) {
        TftFrameNode *next = first->pNext;
        delete first;
        first = next;
    }
}
