/*
 * Keeps received frames in preallocated records reached through a table of slot pointers. Write
 * fills the slot at the write index and ReadNext copies out the slot at the read index, and each
 * index goes back to slot 0 only in the modes that allow a wrap. The full, wrapped and end-reached
 * flags live in the shared frame buffer settings and the busy flag is a global, so they are common
 * to all stores. Sorting swaps table entries and leaves the records where they are, which is why
 * memory is released through the separate block list.
 */
#include "framework/FrameRingBuffer.h"

#include "app/AppCoreGlobals.h"
#include "framework/StatusViewSink.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "mainframe/MainFrameSink.h"
#include "mainframe/MainFrameState.h"
#include "app/MonitoringStopHook.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"

#include <QString>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

uint32_t g_bFrameStoreBusy = 0;
uint32_t g_bFirstRecord = 0;
uint32_t g_bFrameStoreAllocated = 1;
uint32_t g_nAllocFailMessage = 1;
uint32_t g_nFrameStoreCapacity = 0;
uint32_t g_bTriggerStopDone = 0;
uint32_t g_nBufferWraps = 0;

namespace {

constexpr unsigned kAllocFailedMessageId = 63212;

// Gives nullptr instead of throwing, because the constructor and Grow detect a failure by testing
// the pointer.
CFrameRecord *DefaultAllocator(size_t count)
{
    return new (std::nothrow) CFrameRecord[count];
}

CFrameRingBuffer::RecordAllocator s_allocator = &DefaultAllocator;

// Must repeat the initial values of the globals above: the allocated flag and the message counter
// start at 1, the rest at 0.
void ResetFrameStoreGlobals()
{
    g_bFrameStoreBusy = 0;
    g_bFirstRecord = 0;
    g_bFrameStoreAllocated = 1;
    g_nAllocFailMessage = 1;
    g_nFrameStoreCapacity = 0;
    g_bTriggerStopDone = 0;
    g_nBufferWraps = 0;
    s_allocator = &DefaultAllocator;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetFrameStoreGlobals);

FrameBufferSettings &Settings()
{
    return COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings;
}

bool AnyTriggerKindOn()
{
    return g_bFrameTriggerOn != 0 || g_bTimeoutTriggerOn != 0 || g_bEventTriggerOn != 0;
}

// Fills a record's data area: the data (at most 72 bytes), then, when there is room, the count byte and as many
// trailing bytes as fit behind it.
void StoreData(CFrameRecord &rec, const uint8_t *data, uint32_t length, uint32_t trailing)
{
    const uint32_t len = std::min(length, CFrameRecord::kDataSize);
    rec.nLength = len;
    // Without data the whole area is zeroed, count byte included, but nLength keeps the announced
    // length.
    if (data == nullptr) {
        std::memset(rec.abData, 0, CFrameRecord::kDataSize);
        return;
    }
    if (len > 0)
        std::memcpy(rec.abData, data, len);
    // The test also protects the subtraction below: with len at 72, 72 - 72 - 1 would wrap to a
    // huge unsigned value. With length 70 and trailing 5, one byte remains behind the count byte,
    // so byte 70 holds 1 and byte 71 the first trailing byte.
    if (len < CFrameRecord::kDataSize) {
        const uint32_t trail = std::min(trailing, CFrameRecord::kDataSize - len - 1);
        rec.abData[len] = uint8_t(trail);
        // The trailing bytes start behind the uncut length, so the caller's buffer must hold
        // length + trailing bytes even when the data itself was cut.
        if (trail > 0)
            std::memcpy(rec.abData + len + 1, data + length, trail);
    }
}

} // namespace

void CFrameRingBuffer::SetRecordAllocator(RecordAllocator allocator)
{
    s_allocator = allocator != nullptr ? allocator : &DefaultAllocator;
}

CFrameRecord *CFrameRingBuffer::AllocateRecords(size_t count)
{
    return s_allocator(count);
}

// On failure the capacity member stays 0 and the pointer table empty, so the index checks of the
// other methods reject every slot.
CFrameRingBuffer::CFrameRingBuffer()
{
    FrameBufferSettings &s = Settings();
    s.bBufferFull = 0;
    s.bBufferWrapped = 0;
    s.bBufferEndReached = 0;
    g_bFrameStoreBusy = 0;
    g_bFirstRecord = 0;

    const uint32_t capacity = std::min(s.nCapacity, kMaxCapacity);
    g_nFrameStoreCapacity = capacity;

    CFrameRecord *block = AllocateRecords(capacity);
    bool ok = block != nullptr;
    if (ok) {
        try {
            m_apRecords.resize(capacity);
            m_apBlocks.push_back(block);
        } catch (const std::bad_alloc &) {
            // The block list has not taken the block when either vector call throws, so it must be
            // released here.
            delete[] block;
            m_apRecords.clear();
            ok = false;
        }
    }
    if (ok) {
        for (uint32_t i = 0; i < capacity; ++i)
            m_apRecords[i] = block + i;
        m_nCapacity = capacity;
        m_bAllocated = true;
        g_bFrameStoreAllocated = 1;
        return;
    }

    // The counter runs 1, 2, then from 3 back to 1: the first failure shows the message, the
    // second is silent, the third shows it again.
    if (g_nAllocFailMessage == 1)
        platform::MessageService::ShowId(kAllocFailedMessageId);
    ++g_nAllocFailMessage;
    if (g_nAllocFailMessage == 3)
        g_nAllocFailMessage = 1;
    g_bFrameStoreAllocated = 0;
}

CFrameRingBuffer::~CFrameRingBuffer()
{
    // Only the start address of a block may be passed to delete[]. After a sort, slot 0 may point
    // into the middle of one, so the pointer table cannot serve for this.
    for (CFrameRecord *block : m_apBlocks)
        delete[] block;
    m_apBlocks.clear();
    m_apRecords.clear();
    g_nAllocFailMessage = 1;
    g_bFrameStoreBusy = 0;
}

// With capacity 10, write index 7 and read index 3 give 4 unread records; write index 2 and read
// index 8 give 10 - 8 + 2 = 4. Equal indices mean empty, or a full ring while the hold mark is
// set.
uint32_t CFrameRingBuffer::GetCount() const
{
    if (m_bHold && m_nWriteIndex == m_nReadIndex)
        return m_nCapacity;
    if (m_nWriteIndex >= m_nReadIndex)
        return m_nWriteIndex - m_nReadIndex;
    return m_nCapacity - m_nReadIndex + m_nWriteIndex;
}

uint32_t CFrameRingBuffer::Write(uint32_t timeStamp, uint32_t identifier, const uint8_t *data, uint32_t length,
                                 uint8_t trailing, uint32_t frameFlags, uint32_t channel)
{
    // These two flags change even when the frame is then refused.
    g_bStoreRenewed = 0;
    g_bBufferUnsaved = 1;

    if (g_bFrameStoreBusy != 0)
        return 0;
    // Each exit from here on has to clear the flag, otherwise later writes, reads and resets would
    // all be refused.
    g_bFrameStoreBusy = 1;

    // A store that reached its end without a wrap mode (or never got its records) takes nothing more.
    if (!m_bAllocated || m_nWriteIndex >= m_nCapacity) {
        g_bFrameStoreBusy = 0;
        return 0;
    }

    // Counts the record about to be stored: with capacity 100 and 99 unread records this write
    // fills the store. ReadNext sets the counter back to 0.
    if (GetCount() + 1 >= m_nCapacity)
        ++m_nFullWrites;

    CFrameRecord &rec = *m_apRecords[m_nWriteIndex];
    rec.nTimeStamp = timeStamp;
    rec.nIdentifier = identifier;
    rec.nFrameFlags = frameFlags;
    rec.nChannel = channel;

    // Done before the write index moves on, so the sink gets the slot of this very record.
    if ((frameFlags & 0x8) != 0) {
        if (IMainFrameSink *sink = GetMainFrameSink())
            sink->SetTriggerRecordIndex(m_nWriteIndex);
    }

    StoreData(rec, data, length, trailing);
    // The store holds a frame now: playback may start and Monitoring Stop keeps the positions.
    g_bBufferEmpty = 0;

    // Must be evaluated before the increment. Both indices have to be at slot 0; a store emptied
    // with both at 5 does not count as fresh.
    g_bFirstRecord = (m_nWriteIndex == 0 && m_nReadIndex == 0) ? 1 : 0;
    ++m_nWriteIndex;

    FrameBufferSettings &s = Settings();
    // With capacity 100 in a wrap mode, the 100th write sets the full flag and the 101st turns it
    // into the wrapped flag. The next time round the full flag is set again and the wrapped flag
    // stays.
    if (s.bBufferWrapped == 0 && s.bBufferFull == 1 && IsWrapModeOn()) {
        s.bBufferWrapped = 1;
        s.bBufferFull = 0;
    }

    const COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // The index was already advanced, so the stop index is compared with the slot after the record
    // just stored.
    if (g_bFillOnce == 0 && store->m_bTriggeredCapture != 0 && store->m_TriggerSettings.bTriggerOccurred != 0 &&
        m_nWriteIndex == store->m_TriggerSettings.nTriggerStopIndex) {
        g_bTriggerStopDone = 1;
        g_bManualTriggerTaken = 0;
        // Released before the stop runs, because a store call made during the stop would otherwise
        // be refused as busy.
        g_bFrameStoreBusy = 0;
        RunMonitoringStop();
        g_bDeferredStopPending = 0;
        return 0;
    }

    g_bFrameStoreBusy = 0;

    if (m_nWriteIndex >= m_nCapacity) {
        s.bBufferFull = 1;
        // Fill-once mode leaves the write index at the capacity, so further writes are refused
        // until the index is moved, for example by Reset. The end-reached flag is up while
        // monitoring stops and is cleared afterwards, but it stays set when the multi-frame
        // monitor is open.
        if (g_bFillOnce != 0) {
            s.bBufferEndReached = 1;
            if (g_bMultiFrameMonitorOpen != 0)
                return 0;
            if (g_bOffline == 0)
                RunMonitoringStop();
            Settings().bBufferEndReached = 0;
            g_bManualTriggerTaken = 0;
            if (g_bFrameTriggerOn != 0)
                g_bFillOnce = 0;
            g_bDeferredStopPending = 0;
            return 0;
        }
        // The record is stored although the result is 0; the next one goes to slot 0.
        if (g_bContinuous != 0 || AnyTriggerKindOn()) {
            s.bBufferEndReached = 1;
            m_nWriteIndex = 0;
            // The fill level shows the whole buffer from here on, whether or not a monitor view reads it.
            g_bBufferWrapped = 1;
            return 0;
        }
    }

    // The first-record result takes precedence: in a store of capacity 1 without a wrap mode, one
    // write is both the first and the filling one and returns 2.
    if (g_bFirstRecord != 0)
        return 2;
    // Tests for exactly 1, so that further writes into a full store do not report the event again
    // before a read.
    if (m_nFullWrites == 1)
        return 3;
    return 1;
}

uint32_t CFrameRingBuffer::ReadNext(uint32_t *timeStamp, uint32_t *identifier, uint8_t *data, uint32_t size,
                                    uint32_t *frameFlags, uint32_t *length, uint32_t *channel)
{
    // The previous read may have left the index at the capacity. The wrap comes before the busy
    // test, so even a refused read can move the index to slot 0; without wrap mode or hold the
    // index stays and the read reports empty.
    if (m_nReadIndex >= m_nCapacity && (IsWrapModeOn() || m_bHold)) {
        m_nReadIndex = 0;
        if (AnyTriggerKindOn()) {
            if (IMainFrameSink *sink = GetMainFrameSink())
                sink->ClearPlaybackWrapMark();
        }
        if (g_bOffline == 0)
            ++g_nBufferWraps;
    }

    if (g_bFrameStoreBusy != 0)
        return 0;
    g_bFrameStoreBusy = 1;

    if ((m_nReadIndex == m_nWriteIndex && !m_bHold) || m_nReadIndex >= m_nCapacity) {
        g_bFrameStoreBusy = 0;
        return 0;
    }

    const CFrameRecord &rec = *m_apRecords[m_nReadIndex];
    if (length != nullptr)
        *length = rec.nLength;
    // The copy is cut to size, but *length still gets the full data length, so a caller with a
    // small buffer must apply its own limit.
    if (data != nullptr) {
        const uint32_t n = std::min(rec.UsedBytes(), size);
        if (n > 0)
            std::memcpy(data, rec.abData, n);
    }
    if (channel != nullptr)
        *channel = rec.nChannel;
    if (frameFlags != nullptr)
        *frameFlags = rec.nFrameFlags;
    if (timeStamp != nullptr)
        *timeStamp = rec.nTimeStamp;
    if (identifier != nullptr)
        *identifier = rec.nIdentifier;

    ++m_nReadIndex;
    g_bFirstRecord = 0;
    g_bFrameStoreBusy = 0;
    // Lets Write report the next filling of the store with 3 again.
    m_nFullWrites = 0;
    return 1;
}

// Only indices, counter and hold mark change. The records keep their contents, and the shared full
// and wrapped flags and g_nBufferWraps stay as they are.
uint32_t CFrameRingBuffer::Reset()
{
    if (g_bFrameStoreBusy != 0)
        return 0;
    m_nWriteIndex = 0;
    m_nReadIndex = 0;
    m_nFullWrites = 0;
    m_bHold = false;
    return 1;
}

// Copies slot by slot, not by age, and leaves this store's read index alone. An unwrapped source
// of capacity 1000 with count 300, copied into a store of 200, gives 200 records.
void CFrameRingBuffer::CopyFrom(const CFrameRingBuffer &source, uint32_t count)
{
    m_nWriteIndex = 0;
    const FrameBufferSettings &s = Settings();
    // The wrap state comes from the shared settings and counter, not from the source object.
    const bool wrapped = s.bBufferFull != 0 || s.bBufferWrapped != 0 || g_nBufferWraps >= 1;
    // A wrapped source is copied whole from slot 0; an unwrapped one up to count. Neither store is read or
    // written beyond its own capacity.
    const uint32_t available = wrapped ? source.m_nCapacity : std::min(count, source.m_nCapacity);
    const uint32_t n = std::min(available, m_nCapacity);
    if (&source == this) {
        // Every slot would be copied onto itself: the records stay, the write index follows the copy.
        m_nWriteIndex = n;
        return;
    }
    for (uint32_t slot = 0; slot < n; ++slot) {
        const CFrameRecord &src = *source.m_apRecords[slot];
        CFrameRecord &dst = *m_apRecords[slot];
        dst.nTimeStamp = src.nTimeStamp;
        dst.nIdentifier = src.nIdentifier;
        dst.nFrameFlags = src.nFrameFlags;
        dst.nChannel = src.nChannel;
        dst.nLength = src.nLength;
        // Clearing first leaves zeros behind the copied bytes, so nothing of the slot's former
        // record remains.
        std::memset(dst.abData, 0, CFrameRecord::kDataSize);
        std::memcpy(dst.abData, src.abData, std::min(src.nLength, CFrameRecord::kDataSize));
        if (src.TrailingCount() != 0)
            std::memcpy(dst.abData + src.nLength, src.abData + src.nLength, 1 + src.TrailingCount());
        m_nWriteIndex = slot + 1;
    }
}

// Existing records keep their addresses; only the pointer table may move. A request not above the
// present capacity succeeds without doing anything, while a store that never got its records gives
// false.
bool CFrameRingBuffer::Grow(uint32_t capacity)
{
    capacity = std::min(capacity, kMaxCapacity);
    if (!m_bAllocated || m_nCapacity >= capacity)
        return m_bAllocated;
    const uint32_t added = capacity - m_nCapacity;
    CFrameRecord *block = AllocateRecords(added);
    if (block == nullptr)
        return false;
    try {
        m_apRecords.resize(capacity);
        m_apBlocks.push_back(block);
    } catch (const std::bad_alloc &) {
        // If the table had already grown, this drops its new null entries, so its size matches the
        // capacity again.
        m_apRecords.resize(m_nCapacity);
        delete[] block;
        return false;
    }
    for (uint32_t i = 0; i < added; ++i)
        m_apRecords[m_nCapacity + i] = block + i;
    // Raised last, because the index checks take every slot below the capacity to have a record.
    m_nCapacity = capacity;
    return true;
}

// Leaves the slots only nearly ordered; InsertionSort over the same range has to follow. The read
// and write indices do not follow the moved records.
void CFrameRingBuffer::SortByTime(uint32_t first, uint32_t last)
{
    if (m_nCapacity == 0 || first >= m_nCapacity)
        return;
    last = std::min(last, m_nCapacity - 1);
    SortRange(first, last);
}

void CFrameRingBuffer::SortRange(int64_t first, int64_t last)
{
    CFrameRecord **p = m_apRecords.data();
    // The larger part loops instead of recursing, so the depth stays logarithmic on any data.
    while (last - first > 4) {
        // Orders the first, middle and last stamps so that the middle one becomes the pivot: 30,
        // 10, 20 turn into 10, 20, 30 and the pivot is 20. The pivot is then parked at last - 1.
        const int64_t mid = (first + last) / 2;
        if (p[first]->nTimeStamp > p[mid]->nTimeStamp)
            std::swap(p[first], p[mid]);
        if (p[first]->nTimeStamp > p[last]->nTimeStamp)
            std::swap(p[first], p[last]);
        if (p[mid]->nTimeStamp > p[last]->nTimeStamp)
            std::swap(p[mid], p[last]);
        std::swap(p[mid], p[last - 1]);
        const uint32_t pivot = p[last - 1]->nTimeStamp;
        int64_t i = first;
        int64_t j = last - 1;
        // The inner loops need no bounds test: the pivot at last - 1 stops i, and the stamp at
        // first, which is not above the pivot, stops j.
        for (;;) {
            do
                ++i;
            while (p[i]->nTimeStamp < pivot);
            do
                --j;
            while (p[j]->nTimeStamp > pivot);
            if (j < i)
                break;
            std::swap(p[i], p[j]);
        }
        // Puts the pivot into its final slot, so neither remaining part includes it.
        std::swap(p[i], p[last - 1]);
        if (j - first < last - (i + 1)) {
            SortRange(first, j);
            first = i + 1;
        } else {
            SortRange(i + 1, last);
            last = j;
        }
    }
}

// After SortByTime a record is at most four slots from its place, so the inner loop stays short.
void CFrameRingBuffer::InsertionSort(uint32_t first, uint32_t last)
{
    if (m_nCapacity == 0 || first >= m_nCapacity)
        return;
    last = std::min(last, m_nCapacity - 1);
    CFrameRecord **p = m_apRecords.data();
    for (uint32_t k = first + 1; k <= last && k > first; ++k) {
        CFrameRecord *rec = p[k];
        uint32_t m = k;
        // The strict comparison keeps records with equal stamps in their present order.
        while (m > first && p[m - 1]->nTimeStamp > rec->nTimeStamp) {
            p[m] = p[m - 1];
            --m;
        }
        p[m] = rec;
    }
}

// Either output pointer may be null. The check is against the capacity, not the write index, so a
// slot not yet written also gives true.
bool CFrameRingBuffer::GetRecordChannelAndKind(uint32_t index, uint32_t *channel, uint32_t *frameFlags) const
{
    if (index >= m_nCapacity)
        return false;
    if (channel != nullptr)
        *channel = m_apRecords[index]->nChannel;
    if (frameFlags != nullptr)
        *frameFlags = m_apRecords[index]->nFrameFlags;
    return true;
}

void CFrameRingBuffer::SetRecordChannel(uint32_t index, uint32_t channel)
{
    if (index < m_nCapacity)
        m_apRecords[index]->nChannel = channel;
}

void CFrameRingBuffer::ShowChannelCounts(uint32_t channel)
{
    if (channel < 1 || channel > 4)
        return;
    CViewMgr *views = CViewMgr::GetInstance();
    if (views->m_bStatusViewOpen != 0 && views->m_pStatusView != nullptr)
        views->m_pStatusView->SetChannelCounts(QStringLiteral("0"), QStringLiteral("0"));
}
