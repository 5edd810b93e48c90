#include "database/import/DbcText.h"

#include "platform/Windows1252.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace dbctext {

bool ReadDoubleFull(const char *first, const char *start, const char *last, double *value)
{
    double v = 0.0;
    auto [ptr, ec] = std::from_chars(start, last, v, std::chars_format::general);
    if (ec == std::errc()) {
        *value = v;
        return true;
    }
    if (ec == std::errc::result_out_of_range) {
        // Beyond the double range: the C conversion's result (infinity or zero with the sign), read from a
        // terminated copy of the number's text.
        const QByteArray copy(first, ptr - first);
        *value = std::strtod(copy.constData(), nullptr);
        return true;
    }
    // Texts the C conversion reads but from_chars does not ("inf", "nan" with a '+', hexadecimal forms).
    const qsizetype len = last - first;
    if (len > 0 && len < 64) {
        char buffer[64];
        std::memcpy(buffer, first, size_t(len));
        buffer[len] = '\0';
        char *end = nullptr;
        const double c = std::strtod(buffer, &end);
        if (end != buffer) {
            *value = c;
            return true;
        }
    }
    return false;
}

bool LineReader::Next(QByteArrayView *line)
{
    if (m_pos >= m_text.size())
        return false;
    const qsizetype nl = m_text.indexOf('\n', m_pos);
    qsizetype end = nl < 0 ? m_text.size() : nl;
    qsizetype contentEnd = end;
    if (nl >= 0 && contentEnd > m_pos && m_text[contentEnd - 1] == '\r')
        --contentEnd;
    if (contentEnd - m_pos > m_max) {
        *line = m_text.sliced(m_pos, m_max);
        m_pos += m_max;
        return true;
    }
    *line = m_text.sliced(m_pos, contentEnd - m_pos);
    m_pos = nl < 0 ? m_text.size() : nl + 1;
    return true;
}

bool StatementReader::NextLine(QByteArrayView *line)
{
    if (m_pos >= m_text.size())
        return false;
    const qsizetype nl = IndexOf(m_text, '\n', m_pos);
    qsizetype end = nl < 0 ? m_text.size() : nl;
    if (nl >= 0 && end > m_pos && m_text[end - 1] == '\r')
        --end;
    *line = m_text.sliced(m_pos, end - m_pos);
    m_pos = nl < 0 ? m_text.size() : nl + 1;
    ++m_line;
    return true;
}

namespace {

// A comment and the attribute statements (a definition, a default, a value, each also of a relation or a signal
// type) may hold texts over several lines; the keyword is the statement's first word, up to white space or a quote.
bool TextsRunOn(QByteArrayView statement)
{
    qsizetype end = 0;
    while (end < statement.size() && !IsSpace(statement[end]) && statement[end] != '"')
        ++end;
    const QByteArrayView keyword = statement.first(end);
    for (const char *k : {"CM_", "BA_", "BA_DEF_", "BA_DEF_DEF_", "BA_REL_", "BA_DEF_REL_", "BA_DEF_DEF_REL_",
                          "BA_SGTYPE_", "BA_DEF_SGTYPE_"})
        if (keyword == QByteArrayView(k))
            return true;
    return false;
}

} // namespace

qsizetype StatementReader::ScanQuotes(QByteArrayView text, qsizetype from, bool *inQuote)
{
    // Jumps from one double quote to the next (and outside quotes to a ';' before it) with the library's byte
    // search: most lines hold two quotes and no ';'.
    const char *p = text.data();
    const size_t n = size_t(text.size());
    size_t at = size_t(from);
    bool quoted = *inQuote;
    while (at < n) {
        const char *q = static_cast<const char *>(std::memchr(p + at, '"', n - at));
        const size_t quote = q ? size_t(q - p) : n;
        if (!quoted) {
            const char *s = static_cast<const char *>(std::memchr(p + at, ';', quote - at));
            if (s) {
                *inQuote = false;
                return qsizetype(s - p);
            }
            if (!q)
                break;
            quoted = true;
        } else {
            if (!q)
                break;
            if (!QuoteEscaped(text, qsizetype(quote)))
                quoted = false;
        }
        at = quote + 1;
    }
    *inQuote = quoted;
    return -1;
}

QByteArrayView StatementReader::Blanked(QByteArrayView text)
{
    // Outside its quoted texts, each run of white space of the statement becomes one blank: the words are parted
    // as the format parts them, whatever white space the file wrote. Most statements have nothing to change and
    // are passed on as they stand.
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; };
    bool quoted = false;
    bool change = false;
    for (qsizetype i = 0; i < text.size() && !change; ++i) {
        const char c = text[i];
        if (c == '"' && (!quoted || !QuoteEscaped(text, i)))
            quoted = !quoted;
        else if (!quoted && space(c))
            change = c != ' ' || (i + 1 < text.size() && space(text[i + 1]));
    }
    if (!change)
        return text;
    QByteArray copy;
    copy.reserve(text.size());
    quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' && (!quoted || !QuoteEscaped(text, i))) {
            quoted = !quoted;
        } else if (!quoted && space(c)) {
            if (copy.isEmpty() || copy.back() != ' ')
                copy.append(' ');
            continue;
        }
        copy.append(c);
    }
    m_blanked.push_back(std::move(copy));
    return QByteArrayView(m_blanked.back());
}

bool StatementReader::Next(Statement *statement)
{
    if (!NextSplit(statement))
        return false;
    statement->text = Blanked(statement->text);
    return true;
}

bool StatementReader::NextSplit(Statement *statement)
{
    for (;;) {
        QByteArrayView segment;
        int line;
        bool lineStart = false;
        if (!m_rest.isEmpty()) {
            segment = m_rest;
            line = m_restLine;
            m_rest = {};
        } else {
            if (!NextLine(&segment))
                return false;
            line = m_line;
            lineStart = true;
        }
        segment = TrimLeft(segment);
        if (segment.isEmpty())
            continue;
        statement->line = line;
        statement->unbalancedQuote = false;
        statement->turnedOff = false;
        if (lineStart && segment[0] == ';') {
            // A line turned off: nothing of it is read, whatever follows its ';'.
            if (TrimLeft(segment.sliced(1)).isEmpty())
                continue;
            statement->text = segment;
            statement->turnedOff = true;
            return true;
        }
        bool inQuote = false;
        const qsizetype semicolon = ScanQuotes(segment, 0, &inQuote);
        if (semicolon >= 0) {
            statement->text = segment.first(semicolon + 1);
            m_rest = segment.sliced(semicolon + 1);
            m_restLine = line;
            return true;
        }
        statement->text = segment;
        if (!inQuote)
            return true;
        if (!TextsRunOn(segment)) {
            statement->unbalancedQuote = true;
            return true;
        }
        // A comment or attribute text over several lines: its further lines up to the one that closes it. A
        // line that begins inside a text which no later line closes is remembered, so that no later statement
        // walks that way again.
        const qsizetype resume = m_pos;
        const int resumeLine = m_line;
        std::vector<qsizetype> openAt;
        QByteArrayView further;
        while (!m_unclosedFrom.contains(m_pos)) {
            const qsizetype start = m_pos;
            if (!NextLine(&further))
                break;
            openAt.push_back(start);
            const qsizetype end = ScanQuotes(further, 0, &inQuote);
            if (end >= 0) {
                m_rest = further.sliced(end + 1);
                m_restLine = m_line;
                return true;
            }
            if (!inQuote)
                return true;
        }
        for (const qsizetype at : openAt)
            m_unclosedFrom.insert(at);
        m_pos = resume;
        m_line = resumeLine;
        statement->unbalancedQuote = true;
        return true;
    }
}

bool IsValidUtf8(QByteArrayView text)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const unsigned char *end = p + text.size();
    while (p < end) {
        // Runs of ASCII, thirty-two and then eight bytes at a time.
        while (end - p >= 32) {
            uint64_t words[4];
            std::memcpy(words, p, 32);
            if ((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ull)
                break;
            p += 32;
        }
        while (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ull)
                break;
            p += 8;
        }
        if (p >= end)
            break;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        uint32_t cp;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (end - p <= extra)
            return false;
        for (int k = 1; k <= extra; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[k] & 0x3F);
        }
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += extra + 1;
    }
    return true;
}

bool IsAscii(QByteArrayView text)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const unsigned char *end = p + text.size();
    for (; end - p >= 8; p += 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080ull)
            return false;
    }
    for (; p < end; ++p)
        if (*p & 0x80)
            return false;
    return true;
}

QString DecodeText(QByteArrayView bytes, bool utf8)
{
    // ASCII reads the same in both encodings (nearly every text of a source): each byte is its character.
    const qsizetype n = bytes.size();
    if (n > 0 && IsAscii(bytes)) {
        QString text(n, Qt::Uninitialized);
        char16_t *out = reinterpret_cast<char16_t *>(text.data());
        const char *in = bytes.data();
        for (qsizetype i = 0; i < n; ++i)
            out[i] = char16_t(in[i]);
        return text;
    }
    return utf8 ? QString::fromUtf8(bytes) : platform::FromWindows1252(bytes);
}

} // namespace dbctext
