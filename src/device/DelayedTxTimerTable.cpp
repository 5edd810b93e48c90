#include "device/DelayedTxTimerTable.h"

#include "transmit/TftFrameNode.h"

DelayedTxTimerTable::DelayedTxTimerTable()
{
    RenumberSlots();
}

void DelayedTxTimerTable::RenumberSlots()
{
    nNextSlot = 0;
    anTimerId.resize(kSlots);
    abBusy.assign(kSlots, 0);
    apEntry.resize(kSlots);
    anEntrySerial.resize(kSlots);
    for (uint32_t i = 0; i < kSlots; ++i)
        anTimerId[i] = TimerIdOfSlot(i);
}

uint32_t DelayedTxTimerTable::Claim(TftFrameNode *entry)
{
    const uint32_t count = SlotCount();
    uint32_t s = count;
    for (uint32_t k = 0; k < count; ++k) {
        const uint32_t i = (nNextSlot + k) % count;
        if (!abBusy[i]) {
            s = i;
            break;
        }
    }
    if (s == count) {
        // Every slot is pending: one more, with a timer of its own.
        anTimerId.push_back(TimerIdOfSlot(s));
        abBusy.push_back(0);
        apEntry.push_back(nullptr);
        anEntrySerial.push_back(0);
    }
    abBusy[s] = 1;
    apEntry[s] = entry;
    anEntrySerial[s] = entry ? entry->nSerial : 0;
    nNextSlot = (s + 1) % SlotCount();
    return s;
}

void DelayedTxTimerTable::Release(uint32_t slot)
{
    if (slot < SlotCount())
        abBusy[slot] = 0;
}

int DelayedTxTimerTable::SlotOfTimer(uint32_t timerId) const
{
    for (uint32_t i = 0; i < SlotCount(); ++i)
        if (anTimerId[i] == timerId)
            return int(i);
    return -1;
}

TftFrameNode *DelayedTxTimerTable::FindEntry(uint32_t slot, TftFrameNode *head) const
{
    if (slot >= SlotCount() || anEntrySerial[slot] == 0)
        return nullptr;
    for (TftFrameNode *n = head; n && n->pNext; n = n->pNext)
        if (n->nSerial == anEntrySerial[slot])
            return n;
    return nullptr;
}
