#include "automation/FrRespLine.h"

#include "app/AppCoreGlobals.h"
#include "platform/ProgramGlobals.h"

FrRespLine *g_pFrRespHead = nullptr;
FrRespLine *g_pFrRespCursor = nullptr;
uint32_t &g_bResponderEnabled = g_bFrameResponderOn;

void FreeFrRespLines()
{
    FrRespLine *n = g_pFrRespHead;
    while (n) {
        FrRespLine *next = n->pNext;
        delete n;
        n = next;
    }
    g_pFrRespHead = nullptr;
    g_pFrRespCursor = nullptr;
}

namespace {
const bool s_reg = platform::RegisterGlobalsReset(&FreeFrRespLines);
} // namespace
