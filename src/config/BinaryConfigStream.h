#pragma once
// The archive of a binary configuration file as its readers use it: the typed values, the placement record,
// fixed text fields that always end in a NUL, and counts that the bytes left must be able to hold.
#include "framework/OzmGlobalsTypes.h"
#include "platform/Archive.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>

namespace binary_config {

class Stream {
public:
    explicit Stream(const QByteArray &bytes) : m_reader(bytes), m_size(bytes.size()) {}

    uint8_t U8() { return m_reader.ReadU8(); }
    uint16_t U16() { return m_reader.ReadU16(); }
    int16_t I16() { return m_reader.ReadI16(); }
    int32_t I32() { return m_reader.ReadI32(); }
    uint32_t U32() { return m_reader.ReadU32(); }
    float F32() { return m_reader.ReadFloat(); }
    double F64() { return m_reader.ReadDouble(); }
    QString Str() { return m_reader.ReadString(); }
    qint64 Position() const { return m_reader.Position(); }

    void Bytes(uint8_t *destination, qsizetype n) { m_reader.ReadBytes(reinterpret_cast<char *>(destination), n); }
    // A fixed text field of n bytes into a buffer of size bytes (size >= n); the buffer always ends in a NUL.
    void Text(char *destination, qsizetype n, size_t size)
    {
        m_reader.ReadBytes(destination, n);
        std::memset(destination + n, 0, size - size_t(n));
        destination[size - 1] = '\0';
    }

    // An int count of records of at least minBytes each; a count the bytes left cannot hold means the file is
    // damaged. A negative count reads no record.
    int32_t Count(qint64 minBytes)
    {
        const qint64 start = Position();
        const int32_t n = I32();
        if (n > 0 && qint64(n) * minBytes > m_size - Position())
            throw platform::ArchiveException(platform::ArchiveException::BadLength, start,
                                             QStringLiteral("count %1 beyond the bytes left").arg(n));
        return n < 0 ? 0 : n;
    }

    // The placement record: flags, length, maximised and minimised positions, normal rectangle, show command.
    SavedPlacement Placement()
    {
        SavedPlacement p;
        p.nFlags = U32();
        p.nLength = U32();
        p.nMaxX = I32();
        p.nMaxY = I32();
        p.nMinX = I32();
        p.nMinY = I32();
        p.nLeft = I32();
        p.nTop = I32();
        p.nRight = I32();
        p.nBottom = I32();
        p.nShowCmd = U32();
        return p;
    }

private:
    platform::ArchiveReader m_reader;
    qint64 m_size;
};

} // namespace binary_config
