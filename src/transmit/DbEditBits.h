#pragma once
// The data bytes of a frame as one entry per bit, in the placement every database-driven view of a frame's data
// shares: byte b holds entries 8b .. 8b + 7, most significant bit first in the Motorola orders and least
// significant bit first in Intel order. A signal's field is a run of entries from its start entry; the helpers
// read and write fields, place hexadecimal digit patterns and pack the entries back into data text. Nothing here
// needs a window.
#include <QString>

#include <cstdint>
#include <vector>

namespace tft {

// The first entry of a field from its start byte and start bit in byte order 1 (Motorola forward: the bit number
// of the field's most significant bit), 2 (Intel: the bit number of its least significant bit) or 3 (Motorola
// backward: the position counted from the byte's most significant bit). 0 for any other order. Computed in 64
// bits, so a start byte of any int gives its true position.
int64_t FieldStartEntry(int byteOrder, int startByte, int startBit);

// value + 2^bit (bit 0 .. 63; other bits add nothing), wrapping at 2^64.
uint64_t AddBitWeight(uint64_t value, int bit);

// q truncated toward zero, plus one when the fraction is at least one half (positive halves round up, negative
// values are truncated toward zero). Values beyond the 64-bit range are held at its ends.
int64_t ToRawInteger(double q);

class DataBits {
public:
    DataBits() = default;
    // dataCount zero bytes (at most 64).
    DataBits(int byteOrder, int dataCount);
    // The data text (hexadecimal bytes, blanks ignored) padded with zeros on the right to dataCount bytes; digits
    // past the data count are dropped, a character that is no hexadecimal digit counts as 0.
    static DataBits FromDataText(const QString &text, int byteOrder, int dataCount);

    int ByteOrder() const { return m_nOrder; }
    int ByteCount() const { return int(m_entries.size() / 8); }
    int EntryCount() const { return int(m_entries.size()); }
    bool Entry(int e) const { return m_entries[size_t(e)] != 0; }
    void SetEntry(int e, bool on) { m_entries[size_t(e)] = on ? 1 : 0; }
    int Byte(int b) const;
    void SetByte(int b, int value);

    // Whether the field lies wholly inside the data (length at least 1).
    bool Covers(int start, int length) const;
    // The field's most significant entry.
    int MostSignificantEntry(int start, int length) const;
    // The field's unsigned value (its low 64 bits); 0 when the field is not covered.
    uint64_t ReadField(int start, int length) const;
    // The low length bits of value into the field; nothing when it is not covered.
    void WriteField(int start, int length, uint64_t value);
    // The field's bits from its most significant end, four to a digit ("%X"); a last group of fewer than four bits
    // is dropped. Empty when the field is not covered.
    QString ReadHexDigits(int start, int length) const;
    // The bits of the hexadecimal digits (four each, most significant first) into the field from its most
    // significant end; bits past the digits count as 0, a character that is no digit as 0. Nothing when the field
    // is not covered.
    void PlaceHexDigits(int start, int length, const QString &digits);

    // Every byte as two upper-case hexadecimal digits, byte 0 first, no separators.
    QString Pack() const;

private:
    int Visit(int start, int length, int k) const; // entry visited k-th, least significant first
    int m_nOrder = 2;
    std::vector<uint8_t> m_entries;
};

} // namespace tft
