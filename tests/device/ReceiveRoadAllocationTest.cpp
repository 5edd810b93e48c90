// The receive road handles messages in place: taking messages out of the ring and through the stages allocates
// nothing per message.
#include "device/KorProtocol.h"
#include "device/KorReceiveRing.h"
#include "device/VXKorvane.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
} // namespace

void *operator new(std::size_t size)
{
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept
{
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
        h.nLength = 10;
        h.nFrameType = kor::FrameResponse;
        h.Encode(m);
        m[8] = 0x04;
        kor::PutU32(m + 12, i);
        stream.insert(stream.end(), m, m + 20);
    }
    g_allocations = 0;
    g_counting = true;
    for (size_t off = 0; off < stream.size(); off += 700) {
        const size_t n = std::min<size_t>(700, stream.size() - off);
        ASSERT_EQ(ring.Put(stream.data() + off, uint32_t(n)), 1u);
        dev.OnReceiveData(&ring);
    }
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_EQ(dev.m_nLastResponseStatus, 499u);
    EXPECT_EQ(ring.GetCount(), 0u);
}
