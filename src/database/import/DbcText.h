#pragma once
// Byte-level helpers of the DBC reader: white space, tokens, the numbers as the C conversions read them, line
// splitting and the text decoding of an import source. Every delimiter the reader looks for is ASCII, so it walks
// the raw bytes and decodes only the texts it keeps.
#include <QByteArrayView>
#include <QSet>
#include <QString>

#include <cstdint>
#include <cstring>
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

// Position of c in text from from on, -1 when absent (the library's byte search, called in place).
inline qsizetype IndexOf(QByteArrayView text, char c, qsizetype from = 0)
{
    if (from < 0 || from >= text.size())
        return -1;
    const void *at = std::memchr(text.data() + from, c, size_t(text.size() - from));
    return at ? qsizetype(static_cast<const char *>(at) - text.data()) : -1;
}

// Whether text begins with prefix, compared in place (the keyword tests of every line).
inline bool StartsWith(QByteArrayView text, std::string_view prefix)
{
    return size_t(text.size()) >= prefix.size() && std::memcmp(text.data(), prefix.data(), prefix.size()) == 0;
}

inline bool Has(QByteArrayView text, std::string_view needle)
{
    return Find(text, needle) >= 0;
}

inline bool IsSpace(char c)
{
    // ' ' or one of '\t', '\n', '\v', '\f', '\r' (9 to 13): two tests instead of six.
    return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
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
    const qsizetype blank = IndexOf(text, ' ');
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
    const qsizetype at = IndexOf(text, c);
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

// The statements of a DBC source, with the number of the line each begins on (the first line is 1). A statement
// ends at the end of its line or at a ';' outside double quotes, wherever that stands (the ';' is its last
// character; what follows on the line is the next statement); a line has no length limit. A double-quoted text
// may run over several lines only in a comment or attribute statement (one that begins with "CM_" or "BA_"): such
// a statement is its first line, and the further lines of its text are skipped. Anywhere else a double quote
// without its closing one ends at the line's end, and so does one in a comment that no later line closes; such
// a statement is marked. A double quote preceded by a backslash inside a text does not end it. Leading white
// space is no part of a statement, and empty ones are left out.
struct Statement {
    QByteArrayView text;
    int line = 0;
    bool unbalancedQuote = false;
};

class StatementReader {
public:
    explicit StatementReader(QByteArrayView text) : m_text(text) {}
    bool Next(Statement *statement);

private:
    // The next physical line ("\r\n" ends one like "\n"); false at the end of the text.
    bool NextLine(QByteArrayView *line);
    // Carries the quote state through text from from on; the position of the first ';' outside quotes, or -1.
    static qsizetype ScanQuotes(QByteArrayView text, qsizetype from, bool *inQuote);

    QByteArrayView m_text;
    qsizetype m_pos = 0;     // start of the next physical line
    QByteArrayView m_rest;   // what follows a ';' on the present line
    int m_restLine = 0;      // its line number
    int m_line = 0;          // lines read
    QSet<qsizetype> m_unclosedFrom; // line starts from which a text open there is never closed
};

// True when every byte sequence of text is well-formed UTF-8.
bool IsValidUtf8(QByteArrayView text);
// True when every byte of text is below 0x80.
bool IsAscii(QByteArrayView text);
// An import source decoded: UTF-8 when the whole source is valid UTF-8, else Windows-1252.
QString DecodeText(QByteArrayView bytes, bool utf8);

} // namespace dbctext
