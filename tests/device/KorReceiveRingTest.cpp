#include "device/KorReceiveRing.h"
#include "device/KorPacketBuffer.h"
#include "device/KorProtocol.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A message with a body of bodyLength bytes (filled with a pattern from seed), padded as on the wire.
Bytes Message(uint16_t bodyLength, uint8_t seed)
{
    Bytes m(kor::WireSize(bodyLength), 0);
    kor::KorFrameHeader h;
    h.nSource = kor::AddrCard;
    h.nSourceChannel = seed;
    h.nDestination = kor::AddrClient;
    h.nLength = bodyLength;
    h.nFrameType = kor::FrameData;
    h.Encode(m.data());
    for (uint32_t i = 0; i < bodyLength; ++i)
        m[8 + i] = uint8_t(seed + i * 7);
    return m;
}

Bytes Stored(const CKorPacketBuffer &p)
{
    return Bytes(p.Data(), p.Data() + p.StoredLength());
}

} // namespace

TEST(KorReceiveRing, PutResultsAndCapacity)
{
    CKorReceiveRing ring;
    Bytes big(32767, 1);
    EXPECT_EQ(ring.Put(nullptr, 4), 4u);
    EXPECT_EQ(ring.Put(big.data(), 0), 5u);
    EXPECT_EQ(ring.Put(big.data(), 32768), 2u);
    EXPECT_EQ(ring.GetCount(), 0u);
    EXPECT_EQ(ring.Put(big.data(), 32767), 1u);
    EXPECT_EQ(ring.GetCount(), 32767u);
    EXPECT_EQ(ring.Put(big.data(), 1), 2u); // full: nothing more, not even one byte
    EXPECT_EQ(ring.GetCount(), 32767u);
}

TEST(KorReceiveRing, TakeFrameResults)
{
    CKorReceiveRing ring;
    CKorPacketBuffer packet;
    EXPECT_EQ(ring.TakeFrame(&packet), CKorReceiveRing::TakeIncomplete);
    const Bytes m = Message(5, 1);
    ASSERT_EQ(ring.Put(m.data(), uint32_t(m.size())), 1u);
    EXPECT_EQ(ring.TakeFrame(nullptr), CKorReceiveRing::TakeNoBuffer);
    ASSERT_EQ(ring.TakeFrame(&packet), CKorReceiveRing::TakeDone);
    EXPECT_EQ(Stored(packet), m);
    EXPECT_EQ(packet.Header().nLength, 5u); // host order
    ASSERT_EQ(ring.Put(m.data(), uint32_t(m.size())), 1u);
    EXPECT_EQ(ring.TakeFrame(&packet), CKorReceiveRing::TakeBufferBusy);
    packet.Reset();
    EXPECT_EQ(ring.TakeFrame(&packet), CKorReceiveRing::TakeDone);
}

// An empty ring has nothing to take, before the packet buffer is looked at at all.
TEST(KorReceiveRing, AnEmptyRingIsIncompleteWhateverTheBuffer)
{
    CKorReceiveRing ring;
    EXPECT_EQ(ring.TakeFrame(nullptr), CKorReceiveRing::TakeIncomplete);
    CKorPacketBuffer busy;
    const Bytes m = Message(5, 1);
    uint32_t stored = 0;
    ASSERT_EQ(busy.Put(m.data(), uint32_t(m.size()), &stored), 0u);
    EXPECT_EQ(ring.TakeFrame(&busy), CKorReceiveRing::TakeIncomplete);
    // One byte is part of a message: the buffer's state is told first.
    ASSERT_EQ(ring.Put(m.data(), 1), 1u);
    EXPECT_EQ(ring.TakeFrame(nullptr), CKorReceiveRing::TakeNoBuffer);
    EXPECT_EQ(ring.TakeFrame(&busy), CKorReceiveRing::TakeBufferBusy);
}

TEST(KorReceiveRing, HeaderOnlyWaitsForTheRest)
{
    CKorReceiveRing ring;
    CKorPacketBuffer packet;
    const Bytes m = Message(40, 3);
    ASSERT_EQ(ring.Put(m.data(), 8), 1u);
    EXPECT_EQ(ring.TakeFrame(&packet), CKorReceiveRing::TakeIncomplete);
    EXPECT_EQ(ring.ReadIndex(), 0u);
    ASSERT_EQ(ring.Put(m.data() + 8, uint32_t(m.size()) - 9), 1u);
    EXPECT_EQ(ring.TakeFrame(&packet), CKorReceiveRing::TakeIncomplete); // padding still missing
    ASSERT_EQ(ring.Put(m.data() + m.size() - 1, 1), 1u);
    ASSERT_EQ(ring.TakeFrame(&packet), CKorReceiveRing::TakeDone);
    EXPECT_EQ(Stored(packet), m);
    EXPECT_EQ(ring.GetCount(), 0u);
}

TEST(KorReceiveRing, MessagesAcrossTheEndOfTheRing)
{
    struct Case {
        uint32_t start; // read index where the message begins
        uint16_t body;
    };
    const Case cases[] = {
        {32768 - 3, 20},   // header split 3 + 5
        {32768 - 8, 20},   // header exactly at the end, body at the start
        {32768 - 12, 100}, // body crosses the end
        {32768 - 1, 4096}, // largest body, header split 1 + 7
        {32768 - 16, 8},   // ends exactly at the end of the ring
    };
    for (const Case &c : cases) {
        CKorReceiveRing ring;
        CKorPacketBuffer packet;
        ring.SetIndexesForTest(c.start, c.start);
        const Bytes m = Message(c.body, uint8_t(c.start));
        ASSERT_EQ(ring.Put(m.data(), uint32_t(m.size())), 1u);
        ASSERT_EQ(ring.TakeFrame(&packet), CKorReceiveRing::TakeDone) << c.start;
        EXPECT_EQ(Stored(packet), m) << c.start;
        EXPECT_EQ(ring.ReadIndex(), (c.start + m.size()) % 32768) << c.start;
        EXPECT_EQ(ring.GetCount(), 0u);
    }
}

TEST(KorReceiveRing, OverlongLengthIsAProtocolError)
{
    CKorReceiveRing ring;
    CKorPacketBuffer packet;
    Bytes bad = Message(8, 1);
    kor::PutU16(bad.data() + 4, 4097);
    ASSERT_EQ(ring.Put(bad.data(), uint32_t(bad.size())), 1u);
    EXPECT_EQ(ring.TakeFrame(&packet), CKorReceiveRing::TakeTooLong);
    EXPECT_TRUE(packet.IsEmpty());
    EXPECT_EQ(ring.ReadIndex(), 0u);
    // A header of an overlong message split across the end is caught before any copy.
    CKorReceiveRing ring2;
    ring2.SetIndexesForTest(32766, 32766);
    kor::PutU16(bad.data() + 4, 0xFFFF);
    ASSERT_EQ(ring2.Put(bad.data(), uint32_t(bad.size())), 1u);
    EXPECT_EQ(ring2.TakeFrame(&packet), CKorReceiveRing::TakeTooLong);
}

// A message may have no body at all: its eight header bytes are the whole message, wherever it lies in the ring.
TEST(KorReceiveRing, AMessageWithoutABodyIsTakenWhole)
{
    for (uint32_t start : {0u, 32768u - 8u, 32768u - 3u}) {
        CKorReceiveRing ring;
        CKorPacketBuffer packet;
        ring.SetIndexesForTest(start, start);
        const Bytes m = Message(0, 9);
        ASSERT_EQ(m.size(), 8u);
        ASSERT_EQ(ring.Put(m.data(), 8), 1u);
        ASSERT_EQ(ring.TakeFrame(&packet), CKorReceiveRing::TakeDone) << start;
        EXPECT_EQ(Stored(packet), m) << start;
        EXPECT_EQ(packet.Header().nLength, 0u);
        EXPECT_EQ(ring.GetCount(), 0u) << start;
        EXPECT_EQ(ring.ReadIndex(), (start + 8) % 32768) << start;
    }
}

// Any split of a stream of messages, starting anywhere in the ring, yields the same messages in order.
TEST(KorReceiveRing, AnySplitOfAStreamYieldsTheSameMessages)
{
    std::mt19937 rng(12345);
    for (int round = 0; round < 60; ++round) {
        std::vector<Bytes> messages;
        Bytes stream;
        for (int i = 0; i < 40; ++i) {
            const uint16_t body = uint16_t(std::uniform_int_distribution<int>(0, round % 3 == 0 ? 4096 : 60)(rng));
            messages.push_back(Message(body, uint8_t(i)));
            stream.insert(stream.end(), messages.back().begin(), messages.back().end());
        }
        CKorReceiveRing ring;
        CKorPacketBuffer packet;
        const uint32_t start = std::uniform_int_distribution<uint32_t>(0, 32767)(rng);
        ring.SetIndexesForTest(start, start);
        size_t fed = 0;
        size_t next = 0;
        // Every step feeds bytes or takes a message (a ring refusing bytes holds a whole one): a ring that does
        // neither fails here instead of looping for ever.
        for (size_t step = 0; next < messages.size(); ++step) {
            ASSERT_LE(step, stream.size() + messages.size()) << "round " << round << ": no progress";
            if (fed < stream.size()) {
                const size_t chunk =
                    std::min<size_t>(stream.size() - fed, std::uniform_int_distribution<size_t>(1, 9000)(rng));
                if (ring.Put(stream.data() + fed, uint32_t(chunk)) == 1)
                    fed += chunk;
            }
            for (;;) {
                const uint32_t r = ring.TakeFrame(&packet);
                if (r != CKorReceiveRing::TakeDone) {
                    ASSERT_EQ(r, CKorReceiveRing::TakeIncomplete);
                    break;
                }
                ASSERT_LT(next, messages.size());
                ASSERT_EQ(Stored(packet), messages[next]) << "round " << round << " message " << next;
                ++next;
                packet.Reset();
            }
            ASSERT_TRUE(fed < stream.size() || next == messages.size() || ring.GetCount() > 0);
        }
        EXPECT_EQ(ring.GetCount(), 0u);
    }
}

TEST(KorPacketBuffer, PutAndTakeResults)
{
    CKorPacketBuffer p;
    uint32_t stored = 99;
    const Bytes m = Message(5, 2);
    EXPECT_EQ(p.Put(nullptr, 8, &stored), 4u);
    EXPECT_EQ(p.Put(m.data(), 7, &stored), 5u);
    EXPECT_EQ(stored, 0u);
    EXPECT_EQ(p.Put(m.data(), 15, &stored), 5u); // 8 + 5 rounded up is 16
    EXPECT_EQ(stored, 0u);
    uint8_t out[64];
    uint32_t length = 7;
    EXPECT_EQ(p.Take(out, sizeof out, &length), 2u);
    EXPECT_EQ(length, 0u);
    ASSERT_EQ(p.Put(m.data(), 16, &stored), 0u);
    EXPECT_EQ(stored, 16u);
    EXPECT_EQ(p.Put(m.data(), 16, &stored), 1u);
    EXPECT_EQ(p.Take(nullptr, 64, &length), 4u);
    EXPECT_EQ(p.Take(out, 15, &length), 5u);
    ASSERT_EQ(p.Take(out, 16, &length), 0u);
    EXPECT_EQ(length, 16u);
    EXPECT_EQ(Bytes(out, out + 16), m);
    EXPECT_FALSE(p.IsEmpty()); // stays until Reset
    p.Reset();
    EXPECT_TRUE(p.IsEmpty());
    Bytes bad = Message(8, 1);
    kor::PutU16(bad.data() + 4, 5000);
    EXPECT_EQ(p.Put(bad.data(), uint32_t(bad.size()), &stored), uint32_t(CKorPacketBuffer::PutTooLong));
    EXPECT_TRUE(p.IsEmpty());
}

// The source is read only as far as it reaches: a source shorter than a header is refused before its header is
// decoded, one shorter than its message before anything is copied (the buffers here are exactly that long).
TEST(KorPacketBuffer, ASourceIsReadOnlyAsFarAsItReaches)
{
    const Bytes m = Message(5, 4);
    for (uint32_t n : {1u, 4u, 7u, 9u, 15u}) {
        CKorPacketBuffer p;
        const Bytes part(m.begin(), m.begin() + n);
        uint32_t stored = 99;
        EXPECT_EQ(p.Put(part.data(), n, &stored), 5u) << n;
        EXPECT_EQ(stored, 0u) << n;
        EXPECT_TRUE(p.IsEmpty()) << n;
    }
}

TEST(KorPacketBuffer, AMessageWithoutABodyIsStored)
{
    CKorPacketBuffer p;
    const Bytes m = Message(0, 6);
    uint32_t stored = 99;
    ASSERT_EQ(p.Put(m.data(), 8, &stored), 0u);
    EXPECT_EQ(stored, 8u);
    EXPECT_FALSE(p.IsEmpty());
    uint8_t out[8];
    uint32_t length = 0;
    ASSERT_EQ(p.Take(out, 8, &length), 0u);
    EXPECT_EQ(length, 8u);
    EXPECT_EQ(Bytes(out, out + 8), m);
}

// A failing Take leaves the caller's length at 0, whatever it held.
TEST(KorPacketBuffer, AFailedTakeReportsNoLength)
{
    CKorPacketBuffer p;
    const Bytes m = Message(5, 2);
    uint32_t stored = 0;
    ASSERT_EQ(p.Put(m.data(), 16, &stored), 0u);
    uint8_t out[16];
    uint32_t length = 77;
    EXPECT_EQ(p.Take(nullptr, 16, &length), 4u);
    EXPECT_EQ(length, 0u);
    length = 77;
    EXPECT_EQ(p.Take(out, 15, &length), 5u);
    EXPECT_EQ(length, 0u);
}
