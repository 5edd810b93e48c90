#pragma once
// Holds exactly one whole message (header and padded body) taken out of the receive ring; the receive stages and
// the dispatcher read it from here. The buffer is allocated once; nothing on the receive road allocates.
#include "device/KorProtocol.h"

#include <cstdint>
#include <memory>

class CKorPacketBuffer {
public:
    // Results of Put beyond the ones the callers test (0 stored, 1 not empty, 4 null source, 5 short source).
    enum : uint32_t { PutTooLong = 6 };

    CKorPacketBuffer();
    ~CKorPacketBuffer();

    // Takes one message from the start of source: 1 when the buffer is not empty; 4 when source is null; 5 when
    // the source is shorter than a header or than header + body rounded up to four; 6 when the length field
    // exceeds the 4096-byte body (nothing is copied); else copies it, sets the stored length and returns 0.
    // *storedLength receives the stored length in every case that reaches the copy (0 when short or too long).
    uint32_t Put(const uint8_t *source, uint32_t sourceLength, uint32_t *storedLength);
    // Copies the stored message out: 2 when empty, 4 when destination is null, 5 when destinationSize is smaller
    // than the stored length, else 0 with *length = stored length (0 in the failing cases).
    uint32_t Take(uint8_t *destination, uint32_t destinationSize, uint32_t *length) const;
    bool IsEmpty() const { return m_nStoredLength == 0; }
    void Reset() { m_nStoredLength = 0; }

    // The stored message as received (wire byte order) and its decoded header (host byte order).
    const uint8_t *Data() const { return m_pBuffer.get(); }
    uint32_t StoredLength() const { return m_nStoredLength; }
    const kor::KorFrameHeader &Header() const { return m_header; }

private:
    std::unique_ptr<uint8_t[]> m_pBuffer; // header + 4096 bytes
    uint32_t m_nStoredLength = 0;
    const uint32_t m_nHeaderSize = kor::kFrameHeaderSize;
    kor::KorFrameHeader m_header;
};
