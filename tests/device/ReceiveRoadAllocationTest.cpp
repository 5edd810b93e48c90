// The receive road handles messages in place: taking messages out of the ring and through the stages allocates
// nothing per message.
#include "app/TavorlinApp.h"
#include "device/KorProtocol.h"
#include "device/KorReceiveRing.h"
#include "device/VXKorvane.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
// Proves that the receive path takes no heap memory per message, by replacing the global operator
// new with one that counts while a switch is on. Both tests build their byte stream first, then
// reset the counter, turn the switch on and feed the stream piece by piece through the ring into
// OnReceiveData(). The switch goes off again before the results are checked, so that only the
// receive path and the loop around it are measured.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
} // namespace

// The standard operator new[] ends up here too, so array allocations are counted as well. Direct
// malloc calls are not.
void *operator new(std::size_t size)
{
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would pass for exhausted memory and throw; asking for one
    // byte avoids that.
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept
{
    // Memory from the replaced operator new comes from malloc, so both forms of delete must give
    // it back with free.
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

TEST(ReceiveRoad, NoAllocationPerMessage)
{
    CVXKorvane dev;
    dev.SetLinkFlags();
    CKorReceiveRing ring;
    // A stream of responses: header, response body, padding.
    std::vector<uint8_t> stream;
    for (uint32_t i = 0; i < 500; ++i) {
        uint8_t m[20] = {};
        kor::KorFrameHeader h;
        h.nSource = kor::AddrCard;
        h.nSourceChannel = 1;
        h.nDestination = kor::AddrClient;
        // The length counts the bytes behind the 8-byte header: 8 + 10 = 18, and two bytes of
        // padding make the 20 of m.
        h.nLength = 10;
        h.nFrameType = kor::FrameResponse;
        h.Encode(m);
        m[8] = 0x04;
        kor::PutU32(m + 12, i);
        stream.insert(stream.end(), m, m + 20);
    }
    g_allocations = 0;
    g_counting = true;
    // 700 bytes are exactly 35 messages of 20 bytes, so each piece ends on a message boundary; the
    // last one holds the remaining 200 bytes.
    for (size_t off = 0; off < stream.size(); off += 700) {
        const size_t n = std::min<size_t>(700, stream.size() - off);
        ASSERT_EQ(ring.Put(stream.data() + off, uint32_t(n)), 1u);
        dev.OnReceiveData(&ring);
    }
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    // Each response carries its index as status, so 499 shows that the last of the 500 was
    // handled.
    EXPECT_EQ(dev.m_nLastResponseStatus, 499u);
    EXPECT_EQ(ring.GetCount(), 0u);
}

// Data frames down the whole road (filter, store, responder, in-place rows, signal graph frames, identifier list)
// allocate and format nothing once their identifier is known.
#include "app/DeviceAndChannelState.h"
#include "automation/FrRespLine.h"
#include "device/FrameStoreNode.h"
#include "device/NetworkFrameIdList.h"
#include "device/sinks/InPlaceRxRows.h"
#include "device/sinks/SignalGraphFrames.h"
#include "filters/RxFilterNode.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"

TEST(ReceiveRoad, NoAllocationPerDataFrame)
{
    CVXKorvane dev;
    dev.SetLinkFlags();
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    // The frames come from device channel 2, which maps to logical channel 0; the rows below name
    // the same channel as 1.
    g->m_ChannelHwConfig.abChannelMap[0] = 2;
    g->m_ChannelHwConfig.abDeviceToLogical[2] = 0;
    g->m_ChannelHwConfig.abCardType[0] = 0x25;
    auto *node = new CFrameStoreNode;
    g->m_FrameStoreList.SetHead(node);
    g_bOffline = 0;
    g_bFilterOn = 1;
    g_bStoreFilteredOnly = 1;
    StartRxFilterList();
    g_pRxFilterTail->m_strType = "Pass";
    g_pRxFilterTail->m_strProtocol = "CAN - STD";
    // Identifier 0x123 under mask 0x700 gives 0x100, so the stream passes the filter, and the zero
    // data mask lets any data through. This matters because only filtered frames are stored.
    g_pRxFilterTail->m_strFrameData = "100";
    g_pRxFilterTail->m_strMsgMsk = "700";
    g_pRxFilterTail->m_strDataStr = "00 00 00 00 00 00 00 00";
    g_pRxFilterTail->m_strDataMsk = "00 00 00 00 00 00 00 00";
    AppendRxFilterSpare();
    g_bFrameResponderActive = 1;
    g_pFrRespLineHead = new FrRespLine;
    g_pFrRespLineHead->strProtocol = "CAN - STD";
    for (uint32_t &p : g_pFrRespLineHead->anDataBitState)
        p = 1; // every data bit set: no frame of the stream agrees
    for (uint32_t &p : g_pFrRespLineHead->anIdBitState)
        p = 2;
    g_pFrRespLineHead->pNext = new FrRespLine;
    g_bInPlaceRxRowsActive = 1;
    g_aInPlaceRxRows[0].nIdentifier = 0x123;
    g_aInPlaceRxRows[0].nChannel = 1;
    g_aInPlaceRxRows[0].nProtocol = 1;
    TheApp().m_nSignalRows = 1;
    g_aSignalRowFrames[0].nIdentifier = 0x123;
    g_aSignalRowFrames[0].nChannel = 1;
    g_aSignalRowFrames[0].nProtocol = 1;

    std::vector<uint8_t> stream;
    auto frame = [&stream](uint32_t id, uint8_t n) {
        uint8_t m[36] = {};
        kor::KorFrameHeader h;
        h.nSource = kor::AddrCard;
        h.nSourceChannel = 2;
        h.nDestination = kor::AddrClient;
        // Behind the 8-byte header come a 16-byte data header, two identifier bytes and n data
        // bytes. With n = 8 the message ends at byte 34 and still fits m with its padding.
        h.nLength = uint16_t(16 + 2 + n);
        h.nFrameType = kor::FrameData;
        h.Encode(m);
        m[8] = 2;
        m[9] = 11;
        m[11] = n;
        m[24] = uint8_t(id >> 8);
        m[25] = uint8_t(id);
        for (uint8_t i = 0; i < n; ++i)
            m[26 + i] = i;
        stream.insert(stream.end(), m, m + kor::WireSize(h.nLength));
    };
    frame(0x123, 8); // the identifier is new once, before counting
    CKorReceiveRing ring;
    ASSERT_EQ(ring.Put(stream.data(), uint32_t(stream.size())), 1u);
    dev.OnReceiveData(&ring);
    stream.clear();
    // The data lengths run from 0 to 8, so message sizes differ and a 680-byte piece need not end
    // on a message boundary.
    for (int i = 0; i < 300; ++i)
        frame(0x123, uint8_t(i % 9));
    g_allocations = 0;
    g_counting = true;
    for (size_t off = 0; off < stream.size(); off += 680) {
        const size_t n = std::min<size_t>(680, stream.size() - off);
        ASSERT_EQ(ring.Put(stream.data() + off, uint32_t(n)), 1u);
        dev.OnReceiveData(&ring);
    }
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    // 300 counted frames and the one sent ahead of them.
    EXPECT_EQ(node->m_BufferA.GetCount(), 301u);
    EXPECT_EQ(g_aInPlaceRxRows[0].bUpdated, 1u);
    EXPECT_EQ(g_aSignalRowFrames[0].bUpdated, 1u);
    // The test created the node, so it deletes it, but only after the global list has let go of
    // it.
    g->m_FrameStoreList.Clear();
    delete node;
    FreeNetworkFrameIdLists();
}
