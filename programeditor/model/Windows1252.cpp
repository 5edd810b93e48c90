/*
 * Converts between 8-bit text and QString through a single table, which Decode indexes by byte and
 * Encode searches by character, so both directions agree.
 */
#include "Windows1252.h"

#include <array>

namespace {

// The characters of bytes 0x80 to 0x9F; the unassigned bytes map to the control character of their own number.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D,
    0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A,
    0x0153, 0x009D, 0x017E, 0x0178};

char EncodeOne(char16_t c)
{
    // These characters equal their byte. The rest are searched for: U+20AC sits at index 0 and
    // becomes 0x80, while U+0080 is in no entry and becomes "?".
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<char>(c);
    }
    for (std::size_t i = 0; i < kHighTable.size(); ++i) {
        if (kHighTable[i] == c) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

} // namespace

namespace Windows1252 {

QString Decode(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        // Plain char may be signed, and byte 0x80 would then be negative and miss the range test
        // below.
        const auto u = static_cast<unsigned char>(b);
        if (u >= 0x80 && u <= 0x9F) {
            text.append(QChar(kHighTable[u - 0x80]));
        } else {
            text.append(QChar(static_cast<char16_t>(u)));
        }
    }
    return text;
}

QByteArray Encode(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Skipping the low half gives a pair one "?"; a lone surrogate gets its own from
        // EncodeOne.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            bytes.append('?');
            ++i;
            continue;
        }
        bytes.append(EncodeOne(c.unicode()));
    }
    return bytes;
}

} // namespace Windows1252
