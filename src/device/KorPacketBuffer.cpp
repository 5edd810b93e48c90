#include "device/KorPacketBuffer.h"

#include <cstring>

CKorPacketBuffer::CKorPacketBuffer() : m_pBuffer(new uint8_t[kor::kMessageAreaSize]()) {}

CKorPacketBuffer::~CKorPacketBuffer() = default;

uint32_t CKorPacketBuffer::Put(const uint8_t *source, uint32_t sourceLength, uint32_t *storedLength)
{
    if (m_nStoredLength != 0)
        return 1;
    if (!source)
        return 4;
    if (sourceLength < m_nHeaderSize) {
        if (storedLength)
            *storedLength = 0;
        return 5;
    }
    const kor::KorFrameHeader header = kor::KorFrameHeader::Decode(source);
    if (header.nLength > kor::kMaxBody) {
        if (storedLength)
            *storedLength = 0;
        return PutTooLong;
    }
    const uint32_t total = kor::WireSize(header.nLength);
    if (sourceLength < total) {
        if (storedLength)
            *storedLength = 0;
        return 5;
    }
    std::memcpy(m_pBuffer.get(), source, total);
    m_header = header;
    m_nStoredLength = total;
    if (storedLength)
        *storedLength = total;
    return 0;
}

uint32_t CKorPacketBuffer::Take(uint8_t *destination, uint32_t destinationSize, uint32_t *length) const
{
    if (length)
        *length = 0;
    if (m_nStoredLength == 0)
        return 2;
    if (!destination)
        return 4;
    if (destinationSize < m_nStoredLength)
        return 5;
    std::memcpy(destination, m_pBuffer.get(), m_nStoredLength);
    if (length)
        *length = m_nStoredLength;
    return 0;
}
