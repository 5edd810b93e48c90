#include "device/KorReceiveRing.h"

#include "device/KorPacketBuffer.h"
#include "device/KorProtocol.h"

#include <cstring>

CKorReceiveRing::CKorReceiveRing() : m_pFrameBuffer(new uint8_t[kFrameBufferSize]()), m_pRing(new uint8_t[kRingSize]())
{
}

CKorReceiveRing::~CKorReceiveRing() = default;

uint32_t CKorReceiveRing::GetCount() const
{
    return m_nRead <= m_nWrite ? m_nWrite - m_nRead : kRingSize - m_nRead + m_nWrite;
}

uint32_t CKorReceiveRing::Put(const uint8_t *bytes, uint32_t count)
{
    if (!bytes)
        return 4;
    if (count == 0)
        return 5;
    // The ring never holds more than 32767 bytes, so full and empty are never confused.
    if (count >= kRingSize - GetCount())
        return 2;
    const uint32_t first = count < kRingSize - m_nWrite ? count : kRingSize - m_nWrite;
    std::memcpy(m_pRing.get() + m_nWrite, bytes, first);
    if (count > first)
        std::memcpy(m_pRing.get(), bytes + first, count - first);
    m_nWrite = (m_nWrite + count) % kRingSize;
    return 1;
}

void CKorReceiveRing::CopyOut(uint32_t from, uint8_t *to, uint32_t count) const
{
    const uint32_t first = count < kRingSize - from ? count : kRingSize - from;
    std::memcpy(to, m_pRing.get() + from, first);
    if (count > first)
        std::memcpy(to + first, m_pRing.get(), count - first);
}

uint32_t CKorReceiveRing::TakeFrame(CKorPacketBuffer *packet)
{
    const uint32_t stored = GetCount();
    if (stored == 0)
        return TakeIncomplete;
    if (!packet)
        return TakeNoBuffer;
    if (!packet->IsEmpty())
        return TakeBufferBusy;
    if (stored < kor::kFrameHeaderSize)
        return TakeIncomplete;
    uint8_t header[kor::kFrameHeaderSize];
    CopyOut(m_nRead, header, kor::kFrameHeaderSize);
    const uint32_t length = kor::GetU16(header + 4);
    // A body beyond the protocol's limit would overrun the packet and frame buffers: nothing after it can be
    // trusted, so the caller shuts the link down.
    if (length > kor::kMaxBody)
        return TakeTooLong;
    const uint32_t total = kor::WireSize(length);
    if (total > stored)
        return TakeIncomplete;
    uint32_t storedLength = 0;
    const uint32_t room = kRingSize - m_nRead;
    if (total <= room) {
        if (packet->Put(m_pRing.get() + m_nRead, total, &storedLength) != 0 || storedLength != total)
            return TakeJoinFailed;
    } else {
        // The message crosses the end of the ring: join it in the frame buffer.
        CopyOut(m_nRead, m_pFrameBuffer.get(), total);
        if (packet->Put(m_pFrameBuffer.get(), total, &storedLength) != 0 || storedLength != total)
            return TakeJoinFailed;
    }
    m_nRead = (m_nRead + total) % kRingSize;
    return TakeDone;
}
