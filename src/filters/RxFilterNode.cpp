#include "filters/RxFilterNode.h"

#include "platform/ProgramGlobals.h"

RxFilterNode *g_pRxFilterHead = nullptr;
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
    g_pRxFilterCursor = nullptr;
}

namespace {
void ResetRxFilterGlobals()
{
    FreeRxFilterList();
    g_dwRxFilterDefaultPassMask = 0x3F;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetRxFilterGlobals);
} // namespace
