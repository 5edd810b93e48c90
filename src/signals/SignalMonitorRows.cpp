/*
 * Holds the program-wide pointer to the current monitor rows and the per-channel decode lists; the
 * lists are deleted here, the rows object never is.
 */
#include "signals/SignalMonitorRows.h"

#include "platform/ProgramGlobals.h"

namespace {
ISignalMonitorRows *s_rows = nullptr;
SignalDecodeCaches s_caches;

// Leaves the head null, so freeing the same list twice does no harm.
template <typename T>
void FreeList(T *&head)
{
    while (head != nullptr) {
        T *next = head->pNext;
        delete head;
        head = next;
    }
}

void ResetSignalRows()
{
    s_rows = nullptr;
    for (int c = 0; c < 12; ++c) {
        FreeList(s_caches.apBits[c]);
        FreeList(s_caches.apBitEncodings[c]);
        FreeList(s_caches.apInterpretations[c]);
    }
}
// Its initialisation registers the reset at program start.
const bool s_reg = platform::RegisterGlobalsReset(&ResetSignalRows);
} // namespace

SignalDecodeCaches &DecodeCaches()
{
    return s_caches;
}

void FreeDecodeCaches(int slotCount)
{
    // Slots from slotCount up keep their lists.
    for (int c = 0; c < slotCount && c < 12; ++c) {
        FreeList(s_caches.apBits[c]);
        FreeList(s_caches.apBitEncodings[c]);
        FreeList(s_caches.apInterpretations[c]);
    }
}

void SetSignalMonitorRows(ISignalMonitorRows *rows)
{
    s_rows = rows;
}

ISignalMonitorRows *GetSignalMonitorRows()
{
    return s_rows;
}
