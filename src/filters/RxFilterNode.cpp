#include "filters/RxFilterNode.h"

#include "platform/ProgramGlobals.h"

RxFilterNode *g_pRxFilterHead = nullptr;
RxFilterNode *g_pRxFilterTail = nullptr;
RxFilterNode *g_pRxFilterCursor = nullptr;
uint32_t g_dwRxFilterDefaultPassMask = 0x3F;

void FreeRxFilterList()
{
    RxFilterNode *n = g_pRxFilterHead;
    while (n != nullptr) {
        RxFilterNode *next = n->pNext;
        delete n;
        n = next;
    }
    g_pRxFilterHead = nullptr;
    g_pRxFilterTail = nullptr;
    g_pRxFilterCursor = nullptr;
}

void StartRxFilterList()
{
    FreeRxFilterList(); // never leak a list that a caller forgot to free
    g_pRxFilterCursor = new RxFilterNode;
    g_pRxFilterHead = g_pRxFilterTail = g_pRxFilterCursor;
}

void AppendRxFilterSpare()
{
    if (g_pRxFilterTail == nullptr) {
        StartRxFilterList();
        return;
    }
    g_pRxFilterCursor = new RxFilterNode;
    g_pRxFilterTail->pNext = g_pRxFilterCursor;
    g_pRxFilterTail = g_pRxFilterCursor;
}

namespace {
void ResetRxFilterGlobals()
{
    FreeRxFilterList();
    g_dwRxFilterDefaultPassMask = 0x3F;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetRxFilterGlobals);
} // namespace
