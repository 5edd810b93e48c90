#pragma once
// The 50 delayed-transmission slots of the device client: the frame responder fills a slot when it answers a
// frame after a delay, the slot's timer (22102 + slot, on the main window) sends the row when it fires, and
// Monitoring Stop resets the table. A slot names its transmit-table row by the row's serial number, never by the
// pointer alone: a row deleted (and its memory reused) while the timer runs is then simply not found.
#include <cstdint>

class TftFrameNode;

struct DelayedTxTimerTable {
    static constexpr uint32_t kSlots = 50;
    static constexpr uint32_t kFirstTimerId = 22102;

    uint32_t nNextSlot = 0;
    uint32_t anTimerId[kSlots] = {};
    uint32_t abBusy[kSlots] = {};
    TftFrameNode *apEntry[kSlots] = {}; // kept beside the serial; only compared, never followed on its own
    uint32_t anEntrySerial[kSlots] = {};

    DelayedTxTimerTable();
    // Next slot 0, every slot idle with timer id 22102 + slot (entries stay as they are).
    void RenumberSlots();
    // Fills slot s for entry and moves the next slot on; after slot 49 the next slot is 0 again and every slot is
    // renumbered and marked idle. Returns s.
    uint32_t Claim(TftFrameNode *entry);
    // The slot whose timer id is timerId, or -1.
    int SlotOfTimer(uint32_t timerId) const;
    // The row of slot s in the transmit table list from head (walks to the spare last node): the node whose serial
    // number is the slot's, or null when the row is no longer in the list.
    TftFrameNode *FindEntry(uint32_t slot, TftFrameNode *head) const;
};
