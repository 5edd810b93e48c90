#include "signals/SignalSelection.h"

#include "platform/ProgramGlobals.h"

SelectedSignalNode *g_apSelectedSignals[12] = {};

void FreeSelectedSignals(int c)
{
    SelectedSignalNode *n = g_apSelectedSignals[c];
    while (n != nullptr) {
        SelectedSignalNode *next = n->pNext;
        delete n;
        n = next;
    }
    g_apSelectedSignals[c] = nullptr;
}

namespace {
void ResetSelection()
{
    for (int c = 0; c < 12; ++c)
        FreeSelectedSignals(c);
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetSelection);
} // namespace
