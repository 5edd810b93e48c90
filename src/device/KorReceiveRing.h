#pragma once
// The 32 KB circular byte buffer that holds the raw stream from the device until whole messages are available.
// Bytes are copied once into the ring and once into the packet buffer; only a message that wraps around the end
// of the ring is joined through the frame buffer first. Both buffers are allocated once, by the constructor.
#include <cstdint>
#include <memory>

class CKorPacketBuffer;

class CKorReceiveRing {
public:
    static constexpr uint32_t kRingSize = 32768;
    static constexpr uint32_t kFrameBufferSize = 5000;

    // Results of TakeFrame.
    enum : uint32_t {
        TakeDone = 1,        // a message was moved into the packet buffer
        TakeIncomplete = 3,  // empty, or only part of a message has arrived
        TakeNoBuffer = 4,    // the packet buffer is null
        TakeBufferBusy = 5,  // the packet buffer is not empty
        TakeJoinFailed = 42, // the joined copy of a wrapped message does not match its length
        TakeTooLong = 43,    // the length field exceeds the 4096-byte body: the stream cannot be read further
    };

    CKorReceiveRing();
    ~CKorReceiveRing();

    // 4 when bytes is null, 5 when count is 0, 2 when count >= 32768 - stored count (nothing copied), else copies
    // the bytes in at the write index and returns 1.
    uint32_t Put(const uint8_t *bytes, uint32_t count);
    uint32_t GetCount() const;
    uint32_t TakeFrame(CKorPacketBuffer *packet);
    // Empties the ring (a new connection starts a new stream).
    void Clear() { m_nRead = m_nWrite = 0; }

    uint32_t ReadIndex() const { return m_nRead; }
    uint32_t WriteIndex() const { return m_nWrite; }
    // Places both indexes (tests use it to put a message across the end of the ring).
    void SetIndexesForTest(uint32_t read, uint32_t write)
    {
        m_nRead = read % kRingSize;
        m_nWrite = write % kRingSize;
    }

private:
    void CopyOut(uint32_t from, uint8_t *to, uint32_t count) const;

    std::unique_ptr<uint8_t[]> m_pFrameBuffer;
    std::unique_ptr<uint8_t[]> m_pRing;
    uint32_t m_nRead = 0;
    uint32_t m_nWrite = 0;
};
