// The hold mark of a playback of a wrapped store: in any storage mode, Fill Once too, the read goes round the end of
// the store and hands out every record, oldest first, whole turn after whole turn until the mark is cleared.
#include "framework/FrameRingBuffer.h"

#include "TestMain.h"
#include "app/MonitoringFlags.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameSink.h"
#include "mainframe/MainFrameState.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace {

struct Read {
    uint32_t timeStamp, identifier, flags, length, channel;
    std::vector<uint8_t> data;
    bool operator==(const Read &) const = default;
};

void PrintTo(const Read &r, std::ostream *os)
{
    *os << "{ts " << r.timeStamp << " id " << std::hex << r.identifier << " flags " << r.flags << std::dec << " len "
        << r.length << " ch " << r.channel << " data";
    for (uint8_t b : r.data)
        *os << " " << int(b);
    *os << "}";
}

// The record slot k was last written with: every field its own value.
Read Written(uint32_t k)
{
    std::vector<uint8_t> data{uint8_t(0xA0 + k), uint8_t(0xB0 + k), uint8_t(k), 0x44, 0x55, 0x66, 0x77};
    data.resize(2 + k); // each record its own length
    return {1000 + k, 0x300 + k, 0x10 * k + 1, 2 + k, 1 + k, data};
}

TEST(FrameRingBufferHold, AHeldWrappedStoreIsReadRoundItsEndInFillOnceMode)
{
    COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity = 5;
    auto ring = std::make_unique<CFrameRingBuffer>();
    ASSERT_EQ(ring->GetCapacity(), 5u);
    // Written round once in Continuous mode: slots 0 and 1 hold the newest records, slot 2 the oldest.
    g_bOffline = 1;
    g_bFillOnce = 0;
    g_bContinuous = 1;
    for (uint32_t n = 0; n < 7; ++n) {
        const uint32_t k = n % 5;
        Read w = Written(k);
        if (n < 5 && k < 2)
            w.identifier = 0x7FF; // overwritten after the wrap
        ring->Write(w.timeStamp, w.identifier, w.data.data(), w.length, 0, w.flags, w.channel);
    }
    ASSERT_EQ(ring->GetWriteIndex(), 2u);
    // Played with Fill Once selected.
    g_bContinuous = 0;
    g_bFillOnce = 1;
    ASSERT_FALSE(IsWrapModeOn());
    ring->SetReadIndex(2);
    ring->SetHold(true);
    const std::vector<Read> turn = {Written(2), Written(3), Written(4), Written(0), Written(1)};
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        std::vector<Read> got;
        for (size_t i = 0; i < turn.size(); ++i) {
            Read r{};
            uint8_t data[72] = {};
            ASSERT_EQ(ring->ReadNext(&r.timeStamp, &r.identifier, data, sizeof data, &r.flags, &r.length, &r.channel),
                      1u)
                << "record " << i;
            r.data.assign(data, data + r.length);
            got.push_back(r);
        }
        EXPECT_EQ(got, turn);
        EXPECT_EQ(ring->GetReadIndex(), 2u);
    }
    // Without the mark the read stops where the writer stands.
    ring->SetHold(false);
    EXPECT_EQ(ring->ReadNext(nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr), 0u);
    g_bFillOnce = 1;
}

} // namespace
