#pragma once
// The in-memory frame store of one device connection: a ring of fixed-size records that the receive dispatcher
// writes and the views read by index. Records are taken in one block when the store is built, so a write only
// copies into an existing record; the pointer table (sized to the capacity) lets the sort move pointers.
// All operations run on the user-interface thread; g_bFrameStoreBusy guards against re-entry through nested
// event pumps.
#include "framework/FrameRecord.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Shared state of all frame stores.
extern uint32_t g_bFrameStoreBusy;      // a write, read or reset runs; a second one returns 0 at once
extern uint32_t g_bFirstRecord;         // the last write went into an empty store
extern uint32_t g_bFrameStoreAllocated; // 0 after a store could not take its records
extern uint32_t g_nAllocFailMessage;    // lets one allocation-failure message appear per pair of stores
extern uint32_t g_nFrameStoreCapacity;  // capacity of the last store built
extern uint32_t g_bTriggerStopDone;     // a trigger has stopped the capture
extern uint32_t g_nBufferWraps;         // read wraps round the store while online

class CFrameRingBuffer {
public:
    // The largest capacity a store takes (10000 K records).
    static constexpr uint32_t kMaxCapacity = 10000000;

    // Takes count zero-initialised records in one block, or returns nullptr when it cannot; the block is
    // released with delete[]. Tests install one that fails.
    using RecordAllocator = CFrameRecord *(*)(size_t count);
    static void SetRecordAllocator(RecordAllocator allocator); // nullptr restores the default
    static CFrameRecord *AllocateRecords(size_t count);

    // Builds an empty store with the capacity of the data store's frame buffer settings.
    CFrameRingBuffer();
    ~CFrameRingBuffer();
    CFrameRingBuffer(const CFrameRingBuffer &) = delete;
    CFrameRingBuffer &operator=(const CFrameRingBuffer &) = delete;

    // Stores one frame. length data bytes are taken from data, followed by trailing trailing bytes; the record
    // keeps data, count byte and trailing bytes within 72 bytes, cutting the trailing bytes first. Returns 0 (not
    // stored: busy or full; also after the write ended monitoring or wrapped the store), 1 (stored), 2 (first
    // record of an empty store) or 3 (the store became full for the first time since the last read).
    uint32_t Write(uint32_t timeStamp, uint32_t identifier, const uint8_t *data, uint32_t length, uint8_t trailing,
                   uint32_t frameFlags, uint32_t channel);
    // Copies the oldest unread record out (at most size bytes of data, count byte and trailing bytes) and moves
    // on; 1 on success, 0 when empty or busy. *length receives the record's data length.
    uint32_t ReadNext(uint32_t *timeStamp, uint32_t *identifier, uint8_t *data, uint32_t size, uint32_t *frameFlags,
                      uint32_t *length, uint32_t *channel);
    // Empties the store; 1, or 0 when busy.
    uint32_t Reset();
    // Number of unread records.
    uint32_t GetCount() const;
    // Copies the records of source (count of them, or all when source has wrapped).
    void CopyFrom(const CFrameRingBuffer &source, uint32_t count);
    // Enlarges the store to capacity (at most kMaxCapacity); false when the records could not be taken.
    bool Grow(uint32_t capacity);
    // Quicksort of slots first..last by time stamp; ranges of five or fewer are left to InsertionSort.
    void SortByTime(uint32_t first, uint32_t last);
    // Stable insertion sort of slots first..last by time stamp.
    void InsertionSort(uint32_t first, uint32_t last);
    // Record channel and flags of slot index; false for a slot outside the store.
    bool GetRecordChannelAndKind(uint32_t index, uint32_t *channel, uint32_t *frameFlags) const;
    void SetRecordChannel(uint32_t index, uint32_t channel);
    // Fills the status view's count fields for channels 1 to 4.
    void ShowChannelCounts(uint32_t channel);

    uint32_t GetReadIndex() const { return m_nReadIndex; }
    uint32_t GetWriteIndex() const { return m_nWriteIndex; }
    void SetReadIndex(uint32_t index) { m_nReadIndex = index; }
    void SetWriteIndex(uint32_t index) { m_nWriteIndex = index; }
    uint32_t GetCapacity() const { return m_nCapacity; }
    // The hold mark of a playback of a wrapped store: while it is set the store reports its records even when
    // the read position has come round to the write position (the whole ring is unread), and reading wraps at
    // the end of the store. Reset clears it.
    void SetHold(bool hold) { m_bHold = hold; }
    bool IsHeld() const { return m_bHold; }
    bool IsAllocated() const { return m_bAllocated; }
    // The record of a slot (nullptr outside the store), for the views and the buffer file code.
    const CFrameRecord *RecordAt(uint32_t index) const { return index < m_nCapacity ? m_apRecords[index] : nullptr; }
    CFrameRecord *RecordAt(uint32_t index) { return index < m_nCapacity ? m_apRecords[index] : nullptr; }

private:
    std::vector<CFrameRecord *> m_apRecords; // entries 0 .. capacity-1
    std::vector<CFrameRecord *> m_apBlocks;  // the first block and the blocks Grow added
    uint32_t m_nWriteIndex = 0;
    uint32_t m_nReadIndex = 0;
    uint32_t m_nFullWrites = 0;
    uint32_t m_nCapacity = 0;
    bool m_bAllocated = false;
    bool m_bHold = false;

    void SortRange(int64_t first, int64_t last);
};
