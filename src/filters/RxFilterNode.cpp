#include "filters/RxFilterNode.h"

#include "platform/ProgramGlobals.h"

RxFilterNode *g_pRxFilterHead = nullptr;

void FreeRxFilterList()
{
    RxFilterNode *n = g_pRxFilterHead;
    while (n != nullptr) {
        RxFilterNode *next = n->pNext;
        delete n;
        n = next;
    }
    g_pRxFilterHead = nullptr;
}

namespace {
const bool s_reg = platform::RegisterGlobalsReset(&FreeRxFilterList);
} // namespace
