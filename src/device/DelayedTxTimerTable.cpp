/*
 * Hands out a fixed ring of timer slots and finds the transmit row each one stands for. Claim
 * marks a slot busy and notes the row's serial; when the timer fires, SlotOfTimer turns its id
 * back into the slot and FindEntry looks the serial up in the list. Release clears only the busy
 * mark, so the serial stays readable until the next claim.
 */
#include "device/DelayedTxTimerTable.h"

#include "transmit/TftFrameNode.h"

DelayedTxTimerTable::DelayedTxTimerTable()
{
    RenumberSlots();
}

void DelayedTxTimerTable::RenumberSlots()
{
    nNextSlot = 0;
    bDropReported = 0;
    anTimerId.resize(kSlots);
    abBusy.assign(kSlots, 0);
    apEntry.resize(kSlots);
    anEntrySerial.resize(kSlots);
    for (uint32_t i = 0; i < kSlots; ++i)
        anTimerId[i] = TimerIdOfSlot(i);
}

int DelayedTxTimerTable::Claim(TftFrameNode *entry)
{
    const uint32_t count = SlotCount();
    for (uint32_t k = 0; k < count; ++k) {
        // With next slot 49 busy, the search wraps to slot 0, and the next one starts at 1.
        const uint32_t s = (nNextSlot + k) % count;
        if (abBusy[s])
            continue;
        abBusy[s] = 1;
        apEntry[s] = entry;
        anEntrySerial[s] = entry ? entry->nSerial : 0;
        nNextSlot = (s + 1) % count;
        return int(s);
    }
    return -1;
}

void DelayedTxTimerTable::Release(uint32_t slot)
{
    if (slot < SlotCount())
        abBusy[slot] = 0;
}

int DelayedTxTimerTable::SlotOfTimer(uint32_t timerId) const
{
    // The ids are consecutive: the slot is found without a walk.
    if (timerId < kFirstTimerId || timerId - kFirstTimerId >= SlotCount())
        return -1;
    const uint32_t slot = timerId - kFirstTimerId;
    return anTimerId[slot] == timerId ? int(slot) : -1;
}

TftFrameNode *DelayedTxTimerTable::FindEntry(uint32_t slot, TftFrameNode *head) const
{
    // Serial 0 is what Claim notes for a null entry, so it matches no row.
    if (slot >= SlotCount() || anEntrySerial[slot] == 0)
        return nullptr;
    for (TftFrameNode *n = head; n && n->pNext; n = n->pNext)
        if (n->nSerial == anEntrySerial[slot])
            return n;
    return nullptr;
}
