#include "filters/RxFilterNode.h"

#include "platform/ProgramGlobals.h"

RxFilterNode *g_pRxFilterHead = nullptr;
RxFilterNode *g_pRxFilterTail = nullptr;
RxFilterNode *g_pRxFilterCur = nullptr;
// Until the first OK every channel passes the frames that no row names.
uint32_t g_uRxFilterChannelMask = 0xFFF;

void FreeRxFilterList()
{
    RxFilterNode *n = g_pRxFilterHead;
    while (n != nullptr) {
        RxFilterNode *next = n->m_pNext;
        delete n;
        n = next;
    }
    g_pRxFilterHead = nullptr;
    g_pRxFilterTail = nullptr;
    g_pRxFilterCur = nullptr;
}

void StartRxFilterList()
{
    FreeRxFilterList(); // never leak a list that a caller forgot to free
    g_pRxFilterCur = new RxFilterNode;
    g_pRxFilterHead = g_pRxFilterTail = g_pRxFilterCur;
}

void AppendRxFilterSpare()
{
    if (g_pRxFilterTail == nullptr) {
        StartRxFilterList();
        return;
    }
    g_pRxFilterCur = new RxFilterNode;
    g_pRxFilterTail->m_pNext = g_pRxFilterCur;
    g_pRxFilterTail = g_pRxFilterCur;
}

namespace {
void ResetRxFilterGlobals()
{
    FreeRxFilterList();
    g_uRxFilterChannelMask = 0xFFF;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetRxFilterGlobals);
} // namespace
