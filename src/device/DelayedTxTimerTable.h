#pragma once
// The delayed-transmission slots of the device client: the frame responder fills a slot when it answers a frame
// after a delay, the slot's timer (on the main window) sends the row when it fires, and Monitoring Stop resets the
// table. Slots 0 to 49 have the timer ids 22102 + slot; a response claimed while all of them are pending is dropped
// (no pending response is ever replaced, and the table never grows), and the responder tells the user once per
// reset of the table. A slot names its transmit-table
// row by the row's serial number, never by the pointer alone: a row deleted (and its memory reused) while the
// timer runs is then simply not found.
#include <cstdint>
#include <vector>

class TftFrameNode;

struct DelayedTxTimerTable {
    static constexpr uint32_t kSlots = 50;
    static constexpr uint32_t kFirstTimerId = 22102;

    uint32_t nNextSlot = 0; // where the search for an idle slot starts
    std::vector<uint32_t> anTimerId;
    std::vector<uint32_t> abBusy;
    std::vector<TftFrameNode *> apEntry; // kept beside the serial; only compared, never followed on its own
    std::vector<uint32_t> anEntrySerial;
    uint32_t bDropReported = 0; // the user has been told that a response was dropped since the last reset

    DelayedTxTimerTable();
    // The 50 slots, idle, next slot 0, no drop reported.
    void RenumberSlots();
    // Fills the first idle slot from the next slot on (wrapping round) and moves the next slot past it. Returns the
    // slot, or -1 when all 50 are pending (the response is dropped).
    int Claim(TftFrameNode *entry);
    // Slot s is idle again (its timer has fired).
    void Release(uint32_t slot);
    // The slot whose timer id is timerId, or -1.
    int SlotOfTimer(uint32_t timerId) const;
    uint32_t SlotCount() const { return uint32_t(anTimerId.size()); }
    static uint32_t TimerIdOfSlot(uint32_t slot) { return kFirstTimerId + slot; }
    // The row of slot s in the transmit table list from head (walks to the spare last node): the node whose serial
    // number is the slot's, or null when the row is no longer in the list.
    TftFrameNode *FindEntry(uint32_t slot, TftFrameNode *head) const;
};
