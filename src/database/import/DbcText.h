#pragma once
// Byte-level helpers of the DBC reader: white space, tokens, the numbers as the C conversions read them, line
// splitting and the text decoding of an import source. Every delimiter the reader looks for is ASCII, so it walks
// the raw bytes and decodes only the texts it keeps.
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <string_view>

namespace dbctext {

// Position of needle in text from from on, -1 when absent (a first-character scan and a compare: faster than
// the general matcher on lines this short).
inline qsizetype Find(QByteArrayView text, std::string_view needle, qsizetype from = 0)
{
    const std::string_view hay(text.data(), size_t(text.size()));
    const size_t at = hay.find(needle, size_t(from));
    return at == std::string_view::npos ? -1 : qsizetype(at);
}

inline bool Has(QByteArrayView text, std::string_view needle)
{
    return Find(text, needle) >= 0;
}

inline bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

inline QByteArrayView TrimLeft(QByteArrayView v)
{
    qsizetype i = 0;
    while (i < v.size() && IsSpace(v[i]))
        ++i;
    return v.sliced(i);
}

inline QByteArrayView TrimRight(QByteArrayView v)
{
    qsizetype n = v.size();
    while (n > 0 && IsSpace(v[n - 1]))
        --n;
    return v.first(n);
}

inline QByteArrayView Trim(QByteArrayView v)
{
    return TrimRight(TrimLeft(v));
}

// The text up to the next blank (0x20 only); *rest becomes the text after that blank with its leading white
// space removed. Without a blank the token is empty and *rest the whole text.
inline QByteArrayView NextToken(QByteArrayView text, QByteArrayView *rest)
{
    const qsizetype blank = text.indexOf(' ');
    if (blank < 0) {
        *rest = text;
        return {};
    }
    *rest = TrimLeft(text.sliced(blank + 1));
    return text.first(blank);
}

// Drops count tokens from the front of text.
inline QByteArrayView DropTokens(QByteArrayView text, int count)
{
    for (int i = 0; i < count; ++i)
        NextToken(text, &text);
    return text;
}

// The text before the first c (whole text when absent); *after the text after it (empty when absent).
inline QByteArrayView Before(QByteArrayView text, char c, QByteArrayView *after = nullptr)
{
    const qsizetype at = text.indexOf(c);
    if (after)
        *after = at < 0 ? QByteArrayView() : text.sliced(at + 1);
    return at < 0 ? text : text.first(at);
}

// "%d"/atol reading: leading white space, an optional sign, decimal digits. The value wraps modulo 2^32 so that
// numbers of 2^31 and more keep their bit pattern. False (and *value untouched) when no digit follows.
bool ReadInt32(QByteArrayView text, uint32_t *value);
// atol: as ReadInt32, 0 when no number reads.
uint32_t AtoL32(QByteArrayView text);
// "%lf" reading of the longest number at the front (after white space); false when none reads.
bool ReadDouble(QByteArrayView text, double *value);

// The lines of a buffer as a C text-mode reader with a buffer of bufferSize bytes sees them: "\r\n" ends a line
// like "\n", and a line longer than bufferSize - 1 bytes continues as the next line.
class LineReader {
public:
    LineReader(QByteArrayView text, qsizetype bufferSize) : m_text(text), m_max(bufferSize - 1) {}
    bool Next(QByteArrayView *line);
    // Back to the first line.
    void Rewind() { m_pos = 0; }

private:
    QByteArrayView m_text;
    qsizetype m_max;
    qsizetype m_pos = 0;
};

// True when every byte sequence of text is well-formed UTF-8.
bool IsValidUtf8(QByteArrayView text);
// An import source decoded: UTF-8 when the whole source is valid UTF-8, else Windows-1252.
QString DecodeText(QByteArrayView bytes, bool utf8);

} // namespace dbctext
