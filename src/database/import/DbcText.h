#pragma once
// Byte-level helpers of the DBC reader: white space, tokens, the numbers as the C conversions read them, line
// splitting and the text decoding of an import source. Every delimiter the reader looks for is ASCII, so it walks
// the raw bytes and decodes only the texts it keeps.
#include "database/import/ImportModel.h"

#include <QByteArrayView>
#include <QSet>
#include <QString>

#include <cstdint>
#include <cstring>
#include <list>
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

// Whether the double quote at text[quote] is escaped: an odd run of backslashes stands right before it (each
// backslash escapes the character after it, so "\\" is one backslash and the quote after it closes the text).
inline bool QuoteEscaped(QByteArrayView text, qsizetype quote)
{
    qsizetype run = 0;
    while (quote - run > 0 && text[quote - run - 1] == '\\')
        ++run;
    return run % 2 == 1;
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

// A statement without the ';' that ends it and the white space before that.
inline QByteArrayView WithoutItsEnd(QByteArrayView statement)
{
    statement = TrimRight(statement);
    return statement.endsWith(';') ? TrimRight(statement.chopped(1)) : statement;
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

// A whole-number field of a DBC source (identifier, DLC, start bit, length, attribute value): decimal digits,
// all of the token (white space around it aside), no sign, within [0, maximum]. False (and *value untouched)
// for anything else: a number is never cut or wrapped to fit its field.
template <typename Field>
bool ReadUnsignedField(QByteArrayView token, uint32_t maximum, Field *value)
{
    return ReadWholeField(token, 0, int64_t(maximum), false, value);
}

// A frame identifier as a DBC source writes it: 32 bits, bit 31 the mark of an extended identifier.
inline bool ReadFrameId(QByteArrayView token, uint32_t *value)
{
    return ReadUnsignedField(token, 0xFFFFFFFFu, value);
}

// The powers of ten a plain decimal divides by; each is a double exactly.
inline constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                          1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};

// A plain decimal ("-40", "0.01", "255"; no exponent) of at most 19 digits that make an integer a double holds
// exactly: that integer divided by the exact power of ten of its fraction digits is one correctly rounded
// operation, the same value the full conversion gives. False for anything else, which the full conversion reads.
inline bool ReadPlainDecimal(const char *p, const char *last, double *value)
{
    const bool negative = p < last && *p == '-';
    if (negative)
        ++p;
    uint64_t mantissa = 0;
    int digits = 0;
    int fraction = 0;
    for (; p < last && *p >= '0' && *p <= '9'; ++p, ++digits)
        mantissa = mantissa * 10u + uint64_t(*p - '0');
    if (p < last && *p == '.') {
        for (++p; p < last && *p >= '0' && *p <= '9'; ++p, ++digits, ++fraction)
            mantissa = mantissa * 10u + uint64_t(*p - '0');
    }
    if (digits == 0 || digits > 19 || mantissa > (uint64_t(1) << 53))
        return false;
    if (p < last && (*p == 'e' || *p == 'E'))
        return false;
    const double v = double(mantissa) / kExactPowers[fraction];
    *value = negative ? -v : v;
    return true;
}

// The conversion of any number ReadPlainDecimal does not take: first is the text after its white space, start
// the number after a '+'.
bool ReadDoubleFull(const char *first, const char *start, const char *last, double *value);

// "%lf" reading of the longest number at the front (after white space); false when none reads. With trimEnd, the
// text's trailing white space is taken off first, only where it can matter: a plain decimal ends at its last digit
// either way.
inline bool ReadDoubleOf(QByteArrayView text, bool trimEnd, double *value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && IsSpace(text[i]))
        ++i;
    const char *first = text.data() + i;
    const char *last = text.data() + n;
    const char *start = first;
    // from_chars takes no '+' sign; "%lf" does.
    if (start < last && *start == '+')
        ++start;
    if (start < last && *start == '-' && start != first)
        return false;
    if (ReadPlainDecimal(start, last, value))
        return true;
    if (trimEnd) {
        while (last > first && IsSpace(last[-1]))
            --last;
        if (start > last)
            start = last;
    }
    return ReadDoubleFull(first, start, last, value);
}

inline bool ReadDouble(QByteArrayView text, double *value)
{
    return ReadDoubleOf(text, false, value);
}

// ReadDouble(Trim(text)).
inline bool ReadDoubleField(QByteArrayView text, double *value)
{
    return ReadDoubleOf(text, true, value);
}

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
// space is no part of a statement, and empty ones are left out. Words are parted by any white space (blanks, tabs,
// a carriage return without its line feed): the statement's text has one blank for each run of it outside its
// quoted texts.
// A line that begins with a ';' (after white space) is one the file has turned off: it ends the statement before
// it and is no statement itself. The whole line comes back marked (a ';' alone on its line is an empty statement
// and left out); inside a text that runs over several lines it is text like any other line.
struct Statement {
    QByteArrayView text;
    int line = 0;
    bool unbalancedQuote = false;
    bool turnedOff = false;
};

class StatementReader {
public:
    explicit StatementReader(QByteArrayView text) : m_text(text) {}
    bool Next(Statement *statement);

private:
    // The next statement as the lines and ';' split them, before its white space is made blanks.
    bool NextSplit(Statement *statement);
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
    // The statements whose words a run of white space parts (more than one blank, a tab, a vertical tab, a form
    // feed, a lone carriage return), each run made one blank outside the quoted texts: the words of every keyword
    // line are parted by one blank for the readers after. Kept for the reader's life (a list: the texts do not
    // move), as the statements point into them.
    std::list<QByteArray> m_blanked;
    QByteArrayView Blanked(QByteArrayView text);
};

// True when every byte sequence of text is well-formed UTF-8.
bool IsValidUtf8(QByteArrayView text);
// True when every byte of text is below 0x80.
bool IsAscii(QByteArrayView text);
// An import source decoded: UTF-8 when the whole source is valid UTF-8, else Windows-1252.
QString DecodeText(QByteArrayView bytes, bool utf8);

} // namespace dbctext
