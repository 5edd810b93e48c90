#pragma once
// The frame store as the fuzz targets see it: a store node holding three known frames before an input runs, and a
// copy of what it holds to compare afterwards (a reader must never lose or change frames already held).
#include "device/FrameStoreNode.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace fuzz_support {

struct HeldRecord {
    uint32_t time, id, flags, length, channel;
    std::vector<uint8_t> data;
    bool operator==(const HeldRecord &o) const
    {
        return time == o.time && id == o.id && flags == o.flags && length == o.length && channel == o.channel &&
               data == o.data;
    }
};

// The records of buffer A below its write index, or the first count of them.
inline std::vector<HeldRecord> HeldRecords(uint32_t count = UINT32_MAX)
{
    std::vector<HeldRecord> out;
    CFrameStoreNode *n = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
    if (n == nullptr)
        return out;
    CFrameRingBuffer &a = n->m_BufferA;
    for (uint32_t i = 0; i < a.GetWriteIndex() && i < count; ++i) {
        const CFrameRecord *r = a.RecordAt(i);
        out.push_back({r->nTimeStamp, r->nIdentifier, r->nFrameFlags, r->nLength, r->nChannel,
                       std::vector<uint8_t>(r->abData, r->abData + CFrameRecord::kDataSize)});
    }
    return out;
}

inline void FreeStores()
{
    COzmGlobalsMgr *s = COzmGlobalsMgr::GetInstance();
    CFrameStoreNode *node = s->m_FrameStoreList.GetHead();
    s->m_FrameStoreList.Clear();
    delete node;
}

// A store of capacity records holding three frames, as the head of the store list.
inline void FillStore(uint32_t capacity)
{
    FreeStores();
    COzmGlobalsMgr *s = COzmGlobalsMgr::GetInstance();
    s->m_FrameBufferSettings.nCapacity = capacity;
    auto *node = new CFrameStoreNode(2, 1, 1);
    s->m_FrameStoreList.SetHead(node);
    const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (uint32_t i = 0; i < 3; ++i)
        node->m_BufferA.Write(100 + i, 0x123 + i, bytes, 8, 0, 0, 1);
}

} // namespace fuzz_support
