#include "device/DelayedTxTimerTable.h"

#include "transmit/TftFrameNode.h"

DelayedTxTimerTable::DelayedTxTimerTable()
{
    RenumberSlots();
}

void DelayedTxTimerTable::RenumberSlots()
{
    nNextSlot = 0;
    for (uint32_t i = 0; i < kSlots; ++i) {
        anTimerId[i] = kFirstTimerId + i;
        abBusy[i] = 0;
    }
}

uint32_t DelayedTxTimerTable::Claim(TftFrameNode *entry)
{
    const uint32_t s = nNextSlot < kSlots ? nNextSlot : 0;
    abBusy[s] = 1;
    apEntry[s] = entry;
    anEntrySerial[s] = entry ? entry->nSerial : 0;
    nNextSlot = s + 1;
    if (nNextSlot >= kSlots) {
        // The table wraps: every slot starts again as idle (the entries stay for timers that still fire).
        for (uint32_t i = 0; i < kSlots; ++i) {
            abBusy[i] = 0;
            anTimerId[i] = kFirstTimerId + i;
        }
        nNextSlot = 0;
    }
    return s;
}

int DelayedTxTimerTable::SlotOfTimer(uint32_t timerId) const
{
    for (uint32_t i = 0; i < kSlots; ++i)
        if (anTimerId[i] == timerId)
            return int(i);
    return -1;
}

TftFrameNode *DelayedTxTimerTable::FindEntry(uint32_t slot, TftFrameNode *head) const
{
    if (slot >= kSlots || anEntrySerial[slot] == 0)
        return nullptr;
    for (TftFrameNode *n = head; n && n->pNext; n = n->pNext)
        if (n->nSerial == anEntrySerial[slot])
            return n;
    return nullptr;
}
