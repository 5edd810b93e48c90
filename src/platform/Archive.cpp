/*
 * Reads and writes a little-endian binary archive of numbers, raw bytes and length-prefixed
 * strings. Reads go through Take, which serves a byte array or a QIODevice, advances the position
 * and throws ArchiveException when data runs out. Values carry no type tags, so a reader must ask
 * for the same types in the same order as they were written. The writer appends to a byte array
 * and stores strings as Windows-1252, while the reader also accepts UTF-16 strings.
 */
#include "platform/Archive.h"

#include "platform/Windows1252.h"

#include <QIODevice>
#include <QtEndian>

#include <bit>
#include <cstring>

namespace platform {

namespace {

// Upper limit for one growth step in ReadBytes, 65536 bytes.
constexpr qint64 kDeviceChunk = 64 * 1024;

QString KindText(ArchiveException::Kind kind)
{
    switch (kind) {
    case ArchiveException::EndOfFile: return QStringLiteral("unexpected end of archive");
    case ArchiveException::BadLength: return QStringLiteral("bad length in archive");
    case ArchiveException::BadEncoding: return QStringLiteral("bad text encoding in archive");
    case ArchiveException::ReadError: return QStringLiteral("archive read error");
    }
    // Reached only for a value outside the enumeration.
    return QString();
}

} // namespace

ArchiveException::ArchiveException(Kind kind, qint64 offset, const QString &message)
    : m_kind(kind), m_offset(offset), m_message(message)
{
    // A finished text reads "unexpected end of archive at offset 10: 4 bytes needed, 2 left". The
    // message is inserted last, so a percent sequence inside it is not taken for a placeholder.
    m_what = QStringLiteral("%1 at offset %2: %3").arg(KindText(kind)).arg(offset).arg(message).toUtf8();
}

// ---------------------------------------------------------------------------------------------------------------
// Reader

ArchiveReader::ArchiveReader(const QByteArray &data) : m_data(data) {}

ArchiveReader::ArchiveReader(QIODevice *device) : m_device(device) {}

// Returns -1 when the amount cannot be known, as on a sequential device; callers must test for
// that before comparing. The lower bound of 0 covers a position beyond the device's size.
qint64 ArchiveReader::KnownRemaining() const
{
    if (!m_device)
        return m_data.size() - m_pos;
    if (m_device->isSequential())
        return -1;
    return qMax<qint64>(0, m_device->size() - m_device->pos());
}

bool ArchiveReader::AtEnd() const
{
    if (!m_device)
        return m_pos >= m_data.size();
    return m_device->atEnd();
}

// Delivers exactly n bytes or throws. The error carries itemStart, the offset where the whole item
// began, and not the point inside it where data ran out. A count of zero or less does nothing.
void ArchiveReader::Take(char *destination, qint64 n, qint64 itemStart)
{
    if (n <= 0)
        return;
    if (!m_device) {
        // Comparing with the remainder avoids the sum m_pos + n, which could overflow for a huge
        // n. On failure the position has not moved.
        if (n > m_data.size() - m_pos)
            throw ArchiveException(ArchiveException::EndOfFile, itemStart,
                                   QStringLiteral("%1 bytes needed, %2 left").arg(n).arg(m_data.size() - m_pos));
        std::memcpy(destination, m_data.constData() + m_pos, size_t(n));
        m_pos += n;
        return;
    }
    qint64 got = 0;
    // A device may hand over fewer bytes than asked, so reading goes on until n have arrived. On
    // failure m_pos still counts the bytes consumed, in line with the device.
    while (got < n) {
        const qint64 r = m_device->read(destination + got, n - got);
        if (r < 0) {
            m_pos += got;
            throw ArchiveException(ArchiveException::ReadError, itemStart, m_device->errorString());
        }
        // No data counts as the end of the archive; the loop does not wait for more.
        if (r == 0) {
            m_pos += got;
            throw ArchiveException(ArchiveException::EndOfFile, itemStart,
                                   QStringLiteral("%1 bytes needed, %2 left").arg(n).arg(got));
        }
        got += r;
    }
    m_pos += n;
}

template <typename T>
T ArchiveReader::TakeLittleEndian()
{
    // Assembled from bytes, so the result does not depend on the host's byte order: 01 02 gives
    // 0x0201 as a 16-bit value.
    uchar raw[sizeof(T)];
    Take(reinterpret_cast<char *>(raw), qint64(sizeof(T)), m_pos);
    return qFromLittleEndian<T>(raw);
}

uint8_t ArchiveReader::ReadU8()
{
    return TakeLittleEndian<uint8_t>();
}
int8_t ArchiveReader::ReadI8()
{
    // The signed readers reuse the unsigned bits: 0xFF becomes -1.
    return int8_t(TakeLittleEndian<uint8_t>());
}
uint16_t ArchiveReader::ReadU16()
{
    return TakeLittleEndian<uint16_t>();
}
int16_t ArchiveReader::ReadI16()
{
    return int16_t(TakeLittleEndian<uint16_t>());
}
uint32_t ArchiveReader::ReadU32()
{
    return TakeLittleEndian<uint32_t>();
}
int32_t ArchiveReader::ReadI32()
{
    return int32_t(TakeLittleEndian<uint32_t>());
}
uint64_t ArchiveReader::ReadU64()
{
    return TakeLittleEndian<uint64_t>();
}
int64_t ArchiveReader::ReadI64()
{
    return int64_t(TakeLittleEndian<uint64_t>());
}
float ArchiveReader::ReadFloat()
{
    // Reinterprets the bits without converting the number: 0x3F800000 becomes 1.0f.
    return std::bit_cast<float>(TakeLittleEndian<uint32_t>());
}
double ArchiveReader::ReadDouble()
{
    return std::bit_cast<double>(TakeLittleEndian<uint64_t>());
}
// A flag takes four bytes, and its value is passed on as stored, not reduced to 0 or 1.
int32_t ArchiveReader::ReadBool()
{
    return ReadI32();
}

// The caller's buffer must hold n bytes. A negative size is refused here, since Take would quietly
// accept it.
void ArchiveReader::ReadBytes(char *destination, qsizetype n)
{
    const qint64 start = m_pos;
    if (n < 0)
        throw ArchiveException(ArchiveException::BadLength, start, QStringLiteral("negative array size %1").arg(n));
    Take(destination, n, start);
}

QByteArray ArchiveReader::ReadBytes(qsizetype n)
{
    const qint64 start = m_pos;
    if (n < 0)
        throw ArchiveException(ArchiveException::BadLength, start, QStringLiteral("negative array size %1").arg(n));
    // When the remainder is known, an excessive size fails before anything is allocated or
    // consumed.
    const qint64 left = KnownRemaining();
    if (left >= 0 && n > left)
        throw ArchiveException(ArchiveException::EndOfFile, start,
                               QStringLiteral("%1 bytes needed, %2 left").arg(n).arg(left));
    QByteArray bytes;
    // Grow with the data that actually arrives, so a bogus size on a sequential device allocates nothing big.
    while (bytes.size() < n) {
        // A request for 200000 bytes runs as three steps of 65536 and one of 3392.
        const qsizetype chunk = qsizetype(qMin<qint64>(kDeviceChunk, n - bytes.size()));
        const qsizetype at = bytes.size();
        bytes.resize(at + chunk);
        Take(bytes.data() + at, chunk, start);
    }
    return bytes;
}

// Decodes a length of one, three or seven bytes: 05 is 5, FF 2C 01 is 300, and FF FF FF is
// followed by a 32-bit count. The bytes FF FE FF mark UTF-16, after which the length begins anew,
// so FF FE FF 05 means five 16-bit units. The result counts units, not bytes.
uint32_t ArchiveReader::ReadStringLength(qint64 itemStart, bool &utf16)
{
    utf16 = false;
    auto byte = [&] {
        uchar raw;
        Take(reinterpret_cast<char *>(&raw), 1, itemStart);
        return raw;
    };
    auto word = [&] {
        uchar raw[2];
        Take(reinterpret_cast<char *>(raw), 2, itemStart);
        return qFromLittleEndian<uint16_t>(raw);
    };
    auto dword = [&] {
        uchar raw[4];
        Take(reinterpret_cast<char *>(raw), 4, itemStart);
        return qFromLittleEndian<uint32_t>(raw);
    };

    uint8_t b = byte();
    if (b < 0xFF)
        return b;
    uint16_t w = word();
    if (w == 0xFFFE) {
        // UTF-16 string: the length starts over with its one-byte form. After the marker, u16 0xFFFE no longer
        // means anything special: both 0xFFFE and 0xFFFF lead to the four-byte length.
        utf16 = true;
        b = byte();
        if (b < 0xFF)
            return b;
        w = word();
    }
    if (w < 0xFFFE)
        return w;
    return dword();
}

QString ArchiveReader::ReadString()
{
    const qint64 start = m_pos;
    bool utf16 = false;
    const uint32_t units = ReadStringLength(start, utf16);
    // Widened to 64 bits before doubling, as a 32-bit count of UTF-16 units could overflow.
    const qint64 bytes = qint64(units) * (utf16 ? 2 : 1);
    // The limit applies even where the remaining size is unknown, so a corrupt length is rejected
    // before its data is read.
    if (bytes > kMaxStringBytes)
        throw ArchiveException(ArchiveException::BadLength, start,
                               QStringLiteral("string of %1 characters is over the limit").arg(units));
    const qint64 left = KnownRemaining();
    if (left >= 0 && bytes > left)
        throw ArchiveException(ArchiveException::EndOfFile, start,
                               QStringLiteral("string of %1 bytes, %2 left").arg(bytes).arg(left));
    const QByteArray raw = ReadBytes(qsizetype(bytes));
    if (!utf16)
        return FromWindows1252(raw);

    // Left uninitialised because the loop below fills every unit.
    QString text(qsizetype(units), Qt::Uninitialized);
    QChar *out = text.data();
    for (uint32_t i = 0; i < units; ++i)
        out[i] = QChar(qFromLittleEndian<uint16_t>(raw.constData() + 2 * qsizetype(i)));
    // A high surrogate directly followed by a low one is skipped as a pair, so D83D DE00 passes;
    // either half alone is rejected.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            throw ArchiveException(ArchiveException::BadEncoding, start,
                                   QStringLiteral("unpaired UTF-16 surrogate at character %1").arg(i));
    }
    return text;
}

// ---------------------------------------------------------------------------------------------------------------
// Writer

template <typename T>
void ArchiveWriter::PutLittleEndian(T v)
{
    // The counterpart of TakeLittleEndian: the value's bytes are appended with the lowest first.
    uchar raw[sizeof(T)];
    qToLittleEndian<T>(v, raw);
    m_data.append(reinterpret_cast<const char *>(raw), qsizetype(sizeof(T)));
}

void ArchiveWriter::WriteU8(uint8_t v)
{
    m_data.append(char(v));
}
void ArchiveWriter::WriteI8(int8_t v)
{
    m_data.append(char(v));
}
void ArchiveWriter::WriteU16(uint16_t v)
{
    PutLittleEndian<uint16_t>(v);
}
void ArchiveWriter::WriteI16(int16_t v)
{
    // The cast keeps the bit pattern, so -2 is stored as FE FF and ReadI16 gives -2 again.
    PutLittleEndian<uint16_t>(uint16_t(v));
}
void ArchiveWriter::WriteU32(uint32_t v)
{
    PutLittleEndian<uint32_t>(v);
}
void ArchiveWriter::WriteI32(int32_t v)
{
    PutLittleEndian<uint32_t>(uint32_t(v));
}
void ArchiveWriter::WriteU64(uint64_t v)
{
    PutLittleEndian<uint64_t>(v);
}
void ArchiveWriter::WriteI64(int64_t v)
{
    PutLittleEndian<uint64_t>(uint64_t(v));
}
void ArchiveWriter::WriteFloat(float v)
{
    PutLittleEndian<uint32_t>(std::bit_cast<uint32_t>(v));
}
void ArchiveWriter::WriteDouble(double v)
{
    PutLittleEndian<uint64_t>(std::bit_cast<uint64_t>(v));
}
void ArchiveWriter::WriteBool(int32_t v)
{
    WriteI32(v);
}
// No length is written, so the reader has to know the count from elsewhere.
void ArchiveWriter::WriteBytes(QByteArrayView bytes)
{
    m_data.append(bytes.data(), bytes.size());
}

// Writes the shortest length form, then the Windows-1252 bytes, and never the UTF-16 marker. The
// length is that of the converted bytes. For example, 254 is written as FE, 255 as FF FF 00 and
// 300 as FF 2C 01.
void ArchiveWriter::WriteString(QStringView text)
{
    const QByteArray bytes = ToWindows1252(text);
    const qsizetype n = bytes.size();
    if (n < 0xFF) {
        WriteU8(uint8_t(n));
    } else if (n < 0xFFFE) {
        WriteU8(0xFF);
        WriteU16(uint16_t(n));
    } else {
        // This form begins at 65534 and not 65535, because a 16-bit 0xFFFE would be read as the
        // UTF-16 marker. A length of 65534 becomes FF FF FF FE FF 00 00.
        WriteU8(0xFF);
        WriteU16(0xFFFF);
        WriteU32(uint32_t(n));
    }
    m_data.append(bytes);
}

} // namespace platform
