#include "ViewsTestSupport.h"

#include "device/FrameStoreNode.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace mviews_test {

namespace {
// Large stores take their records without writing them, so that only the slots a test uses are touched.
CFrameRecord *UntouchedRecords(size_t count)
{
    return static_cast<CFrameRecord *>(::operator new[](count * sizeof(CFrameRecord), std::nothrow));
}
} // namespace

StoreNode::StoreNode(uint32_t capacity)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_FrameStoreList.Clear();
    g->m_FrameBufferSettings.nCapacity = capacity;
    if (capacity > 100000)
        CFrameRingBuffer::SetRecordAllocator(&UntouchedRecords);
    node = new CFrameStoreNode;
    CFrameRingBuffer::SetRecordAllocator(nullptr);
    g->m_FrameStoreList.SetHead(node);
}

StoreNode::~StoreNode()
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_FrameStoreList.Clear();
    g->m_FrameBufferSettings.nCapacity = 65000;
    delete node;
}

CFrameRingBuffer &StoreNode::A()
{
    return node->m_BufferA;
}

CFrameRingBuffer &StoreNode::B()
{
    return node->m_BufferB;
}

void PutRecord(CFrameRingBuffer &store, uint32_t index, uint32_t timeStamp, uint32_t id, uint32_t flags,
               std::vector<uint8_t> data, uint32_t channel)
{
    CFrameRecord *r = store.RecordAt(index);
    r->nTimeStamp = timeStamp;
    r->nIdentifier = id;
    r->nFrameFlags = flags;
    r->nChannel = channel;
    std::memset(r->abData, 0, sizeof r->abData);
    const size_t n = std::min<size_t>(data.size(), sizeof r->abData);
    if (n > 0)
        std::memcpy(r->abData, data.data(), n);
    // The bytes after the data give the count byte and trailing bytes; a test that wants them passes them in
    // data and sets the length itself.
    r->nLength = uint32_t(n);
}

void CountingStop::OnMonitoringStop()
{
    ++stops;
    g_bOffline = 1;
}

} // namespace mviews_test
