#pragma once
// The binary archive form of the table files (transmit and receive tables, scheduler scripts, the binary
// configuration): a plain little-endian byte stream without header, trailer or padding.
//
// Numbers are written at their natural width, little-endian; a BOOL is a 32-bit integer. A string is a length
// prefix followed by that many 8-bit Windows-1252 bytes, no terminator:
//   length < 255            one byte n
//   255 <= length < 65534   0xFF, then u16 n
//   length >= 65534         0xFF, u16 0xFFFF, then u32 n
// The writer always produces that 8-bit form. The reader also takes the UTF-16 form that other writers of the
// format produce: 0xFF, u16 0xFFFE, then a length by the same rule counting UTF-16 code units, then the code units
// little-endian. A UTF-16 string is returned as it stands (no detour through the 8-bit code page).
//
// Errors are thrown as ArchiveException. Only this layer and its direct callers see the exception: a file reader
// catches it and turns it into its own status or message. Every length read is checked against the bytes left
// (when the source knows its size) and against kMaxStringBytes before anything is allocated.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <exception>
#include <utility>

class QIODevice;

namespace platform {

class ArchiveException : public std::exception {
public:
    enum Kind {
        EndOfFile,   // the data ends inside a number, a length or a string
        BadLength,   // a length over kMaxStringBytes or beyond the bytes left; a bad fixed-array size
        BadEncoding, // a UTF-16 string with an unpaired surrogate
        ReadError,   // the device reported a read error
    };

    ArchiveException(Kind kind, qint64 offset, const QString &message);

    Kind kind() const { return m_kind; }
    // Offset from the start of the reader's data where the failing item began.
    qint64 offset() const { return m_offset; }
    QString message() const { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    Kind m_kind;
    qint64 m_offset;
    QString m_message;
    QByteArray m_what;
};

// The largest string (in bytes of its characters) the reader accepts; longer lengths are BadLength.
inline constexpr qint64 kMaxStringBytes = qint64(64) * 1024 * 1024;

class ArchiveReader {
public:
    // Reads from a copy of data (implicitly shared, not copied).
    explicit ArchiveReader(const QByteArray &data);
    // Reads device from its current position on (not owned; it must be open for reading). A random-access device
    // bounds every length by its size; a sequential one by kMaxStringBytes and the data already there (no waiting).
    explicit ArchiveReader(QIODevice *device);

    uint8_t ReadU8();
    int8_t ReadI8();
    uint16_t ReadU16();
    int16_t ReadI16();
    uint32_t ReadU32();
    int32_t ReadI32();
    uint64_t ReadU64();
    int64_t ReadI64();
    float ReadFloat();
    double ReadDouble();
    // A BOOL as stored (any value other than 0 means true).
    int32_t ReadBool();
    // A fixed array of n bytes.
    QByteArray ReadBytes(qsizetype n);
    void ReadBytes(char *destination, qsizetype n);
    QString ReadString();

    // Bytes consumed since the reader was made.
    qint64 Position() const { return m_pos; }
    // True when no byte is left.
    bool AtEnd() const;

private:
    void Take(char *destination, qint64 n, qint64 itemStart);
    template <typename T>
    T TakeLittleEndian();
    uint32_t ReadStringLength(qint64 itemStart, bool &utf16);
    qint64 KnownRemaining() const; // -1 when the source cannot tell

    QByteArray m_data;
    QIODevice *m_device = nullptr;
    qint64 m_pos = 0;
};

// Collects the bytes of an archive; the caller saves Data() through QSaveFile.
class ArchiveWriter {
public:
    void WriteU8(uint8_t v);
    void WriteI8(int8_t v);
    void WriteU16(uint16_t v);
    void WriteI16(int16_t v);
    void WriteU32(uint32_t v);
    void WriteI32(int32_t v);
    void WriteU64(uint64_t v);
    void WriteI64(int64_t v);
    void WriteFloat(float v);
    void WriteDouble(double v);
    void WriteBool(int32_t v);
    void WriteBytes(QByteArrayView bytes);
    // The 8-bit form; a character outside Windows-1252 is written as '?'.
    void WriteString(QStringView text);

    const QByteArray &Data() const { return m_data; }
    QByteArray Take() { return std::exchange(m_data, QByteArray()); }

private:
    template <typename T>
    void PutLittleEndian(T v);
    QByteArray m_data;
};

} // namespace platform
