#include "monitor/ScrollingMonitorCopy.h"

#include "framework/FrameRingBuffer.h"

#include <algorithm>
#include <cstring>

void CopyStoreForPause(const CFrameRingBuffer &store, CFrameRingBuffer &copy, uint32_t count, bool wrapped,
                       uint32_t oldest)
{
    const uint32_t capacity = store.GetCapacity();
    if (!wrapped || oldest == 0 || oldest >= capacity || &store == &copy) {
        copy.CopyFrom(store, count);
        return;
    }
    const uint32_t n = std::min(capacity, copy.GetCapacity());
    for (uint32_t k = 0; k < n; ++k) {
        const CFrameRecord &src = *store.RecordAt((oldest + k) % capacity);
        CFrameRecord &dst = *copy.RecordAt(k);
        dst = src;
        // Only the bytes the record uses come along, as a copy of the store in slot order takes them.
        const uint32_t used = src.UsedBytes();
        if (used < CFrameRecord::kDataSize)
            std::memset(dst.abData + used, 0, CFrameRecord::kDataSize - used);
    }
    copy.SetWriteIndex(n);
}
