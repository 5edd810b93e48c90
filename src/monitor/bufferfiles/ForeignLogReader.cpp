// Text logs of other recording tools, read into frame store A: the comma-separated measurement log (a "Session:"
// line, then a column header holding "Delta [ms]" and "Rx Error", then one frame per line) and the blank-separated
// trace log (time, channel, identifier, direction, "d" and the length, data bytes). Each reader reads its file
// twice: the first pass decides whether the file is its format and counts the frames, the second fills the
// store. A file that is not the reader's format, or does not fit, leaves everything as it was.
//
// Such logs run to millions of lines, so the lines are handled as the file's bytes (one byte is one Windows-1252
// character, and every text a line is tested for is ASCII): no conversion, no allocation and no pattern engine
// per line. Only the few lines whose text is kept (dates, comments, channel names) become strings.
#include "monitor/bufferfiles/BufferFileStoreParts.h"
#include "monitor/bufferfiles/TavorlinViewCore.h"

#include "app/CaptureTimeBase.h"
#include "app/TavorlinApp.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/CLocaleNumbers.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"
#include "platform/Windows1252.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

using namespace buffer_file;

namespace {

// Lines are taken at most 499 characters at a time; a longer line is handled as several.
constexpr qint64 kLogLineBuffer = 500;
constexpr uint32_t kMaxLogData = 16;

// The bytes of a line (or part of one) in the file's 8-bit text; one byte is one character.
struct Span {
    const char *p;
    const char *e;
    size_t size() const { return size_t(e - p); }
    bool empty() const { return p == e; }
};

// QChar::isSpace of the character of every byte (the ASCII blanks, and the no-break space of Windows-1252), so
// that trimming bytes trims as trimming the decoded text does.
const std::array<bool, 256> &SpaceBytes()
{
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> t{};
        char all[256];
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        const QString text = platform::FromWindows1252(QByteArrayView(all, 256));
        for (int i = 0; i < 256; ++i)
            t[size_t(i)] = text[i].isSpace();
        return t;
    }();
    return table;
}

// Bytes above the ASCII range are rare in a log line; their table stays out of the line loops.
[[gnu::noinline]] bool IsHighSpace(uint8_t b)
{
    return SpaceBytes()[b];
}

inline bool IsSpace(char c)
{
    const uint8_t b = uint8_t(c);
    if (b <= ' ')
        return b == ' ' || (b >= '\t' && b <= '\r');
    return b >= 0x80 && IsHighSpace(b);
}
inline bool IsSpace(QChar c)
{
    return c.isSpace();
}
// The C library's blanks: what separates the fields of a trace log line and what the number scan skips.
inline bool IsBlank(char c)
{
    const uint8_t b = uint8_t(c);
    return b <= ' ' && (b == ' ' || (b >= '\t' && b <= '\r'));
}
inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
inline bool IsDigit(QChar c)
{
    return c.isDigit();
}
inline uint32_t DigitValue(char c)
{
    return uint32_t(c - '0');
}
inline uint32_t DigitValue(QChar c)
{
    return uint32_t(c.unicode() - u'0');
}

// The value of a hexadecimal digit, -1 for any other byte.
constexpr std::array<int8_t, 256> kHexValues = [] {
    std::array<int8_t, 256> v{};
    for (int i = 0; i < 256; ++i)
        v[size_t(i)] = int8_t(i >= '0' && i <= '9'   ? i - '0'
                              : i >= 'a' && i <= 'f' ? i - 'a' + 10
                              : i >= 'A' && i <= 'F' ? i - 'A' + 10
                                                     : -1);
    return v;
}();

inline int HexValue(char c)
{
    return kHexValues[uint8_t(c)];
}

template <typename Char>
inline void Trim(const Char *&p, const Char *&e)
{
    while (p < e && IsSpace(*p))
        ++p;
    while (e > p && IsSpace(e[-1]))
        --e;
}

Span Trimmed(Span s)
{
    Trim(s.p, s.e);
    return s;
}

bool Equals(Span s, const char *text)
{
    const size_t n = std::strlen(text);
    return s.size() == n && std::memcmp(s.p, text, n) == 0;
}

// A text a line is tested for, found through one of its rarer characters (memchr finds that one quickly).
struct Pattern {
    const char *text;
    size_t size;
    size_t anchor;
};

template <size_t N>
constexpr Pattern MakePattern(const char (&text)[N], char anchor)
{
    size_t a = 0;
    while (a + 1 < N && text[a] != anchor)
        ++a;
    return Pattern{text, N - 1, a};
}

// The first occurrence of the pattern in s, or nullptr.
const char *Find(Span s, const Pattern &pat)
{
    if (s.size() < pat.size)
        return nullptr;
    const char c = pat.text[pat.anchor];
    const char *from = s.p + pat.anchor;
    const char *const to = s.e - (pat.size - pat.anchor) + 1;
    while (from < to) {
        const char *k = static_cast<const char *>(std::memchr(from, c, size_t(to - from)));
        if (k == nullptr)
            return nullptr;
        if (std::memcmp(k - pat.anchor, pat.text, pat.size) == 0)
            return k - pat.anchor;
        from = k + 1;
    }
    return nullptr;
}

bool Contains(Span s, const Pattern &pat)
{
    return Find(s, pat) != nullptr;
}

constexpr Pattern kSession = MakePattern("Session:", ':');
constexpr Pattern kStartOfMeasurement = MakePattern("Start of Measurement:", ':');
constexpr Pattern kEndOfMeasurement = MakePattern("End of Measurement:", ':');
constexpr Pattern kPhysicalLayer = MakePattern("Physical Layer:", ':');
constexpr Pattern kDescription = MakePattern("Description:", ':');
constexpr Pattern kDeltaColumn = MakePattern("Delta [ms]", '[');
constexpr Pattern kRxErrorColumn = MakePattern("Rx Error", 'x');
constexpr Pattern kError = MakePattern("Error", 'o');
constexpr Pattern kDate = MakePattern("date", 't');
constexpr Pattern kTime = MakePattern("time", 't');
constexpr Pattern kStatistic = MakePattern("Statistic:", ':');
constexpr Pattern kAll = MakePattern(" all ", 'l');

// The characters that the trace log's tests find their texts by ("Description:" and "Statistic:" by the colon,
// "date" and "time" by the t, " all " by the l).
constexpr uint32_t kHasColon = 1;
constexpr uint32_t kHasT = 2;
constexpr uint32_t kHasL = 4;

uint32_t RareCharacters(Span s)
{
    auto has = [s](char c) { return std::memchr(s.p, c, s.size()) != nullptr; };
    return (has(':') ? kHasColon : 0) | (has('t') ? kHasT : 0) | (has('l') ? kHasL : 0);
}

// The lines of a log file as a 500-byte line buffer takes them: up to and including the next line end, at most
// 499 bytes at a time; the line end characters are not part of a line. The file is read in large blocks, so a
// line costs no call into the file and no allocation.
class LogLines {
public:
    explicit LogLines(QFile &file) : m_file(file), m_buffer(new char[kBlock]) {}

    bool Next(Span *line)
    {
        if (m_end - m_pos < size_t(kLogLineBuffer) && !m_atEnd)
            Refill();
        if (m_pos == m_end)
            return false;
        const char *from = m_buffer.get() + m_pos;
        const size_t limit = std::min(m_end - m_pos, size_t(kLogLineBuffer - 1));
        const char *nl = static_cast<const char *>(std::memchr(from, '\n', limit));
        const size_t taken = nl != nullptr ? size_t(nl - from) + 1 : limit;
        m_pos += taken;
        line->p = from;
        line->e = from + taken;
        while (line->e > line->p && (line->e[-1] == '\n' || line->e[-1] == '\r'))
            --line->e;
        return true;
    }

    void Rewind()
    {
        m_file.seek(0);
        m_pos = m_end = 0;
        m_atEnd = false;
    }

    // Whether the pattern occurs anywhere in the file's bytes (a line can only hold what the file holds). Leaves
    // the file to be read from its start.
    bool FileContains(const Pattern &pat)
    {
        Rewind();
        bool found = false;
        while (!found) {
            Refill();
            found = Contains(Span{m_buffer.get(), m_buffer.get() + m_end}, pat);
            if (m_atEnd)
                break;
            // Keep the tail that could start an occurrence across the block boundary.
            m_pos = m_end - std::min(m_end, pat.size - 1);
        }
        Rewind();
        return found;
    }

private:
    static constexpr size_t kBlock = 256 * 1024;

    void Refill()
    {
        char *b = m_buffer.get();
        const size_t kept = m_end - m_pos;
        std::memmove(b, b + m_pos, kept);
        m_pos = 0;
        m_end = kept;
        while (m_end < kBlock && !m_atEnd) {
            const qint64 got = m_file.read(b + m_end, qint64(kBlock - m_end));
            if (got <= 0)
                m_atEnd = true;
            else
                m_end += size_t(got);
        }
    }

    QFile &m_file;
    std::unique_ptr<char[]> m_buffer;
    size_t m_pos = 0;
    size_t m_end = 0;
    bool m_atEnd = false;
};

QString Text(Span s)
{
    return platform::FromWindows1252(QByteArrayView(s.p, qsizetype(s.size())));
}

QString AfterFirst(const QString &line, QChar c)
{
    const qsizetype i = line.indexOf(c);
    return i < 0 ? QString() : line.mid(i + 1);
}

// A hexadecimal field of a measurement log: all of it (blanks around it aside) hexadecimal digits, with the
// "0x" before them that "%x" reads, and no more than maximum; false for anything else: a sign, letters after the
// digits, nothing, or a value past the field (never wrapped at 32 bits or cut to a byte).
bool ParseHexField(Span s, uint32_t maximum, uint32_t *value)
{
    Trim(s.p, s.e);
    const char *i = s.p;
    if (s.e - i > 2 && i[0] == '0' && (i[1] == 'x' || i[1] == 'X'))
        i += 2;
    if (i == s.e)
        return false;
    uint64_t v = 0;
    for (; i < s.e; ++i) {
        const int d = HexValue(*i);
        if (d < 0)
            return false;
        v = v * 16 + uint64_t(d);
        if (v > maximum)
            return false;
    }
    *value = uint32_t(v);
    return true;
}

// "%f": the longest number at the start of the text; false when there is none.
bool ParseFloat(Span s, float *value)
{
    s = Trimmed(s);
    char text[kLogLineBuffer + 1];
    std::memcpy(text, s.p, s.size());
    text[s.size()] = '\0';
    char *end = nullptr;
    const double v = std::strtod(text, &end);
    if (end == text || !std::isfinite(v))
        return false;
    *value = float(v);
    return true;
}

// The digits at the start of the trimmed text as a decimal number, as the C library's "%d" reads them; any
// becomes false when there is no digit.
template <typename Char>
uint32_t LeadingDecimal(const Char *p, const Char *e, bool *any)
{
    Trim(p, e);
    uint32_t v = 0;
    *any = false;
    for (; p < e && IsDigit(*p); ++p) {
        v = v * 10 + DigitValue(*p);
        *any = true;
    }
    return v;
}

// A trace log time text to 10 us ticks. The decimals after the point are a fraction of a second of which the
// first five count, so the four decimals of the layout are units of 100 us and the six that most tools write
// keep their time. A text without a point is all fraction, in units of 100 us ("5" is 50 ticks); an empty or
// unreadable fraction after the point takes the value of the whole seconds ("5." is 500050 ticks); an empty or
// unreadable part before the point counts as 0.
//
// The store counts ticks in 32 bits: a time of 4294967296 ticks (42949.67296 s) or more is stored less whole
// multiples of that span (the arithmetic wraps), and beyond, when given, tells whether that happened.
template <typename Char>
uint32_t SecondsTicks(const Char *p, const Char *e, bool *beyond = nullptr)
{
    Trim(p, e);
    const Char *dot = std::find(p, e, Char('.'));
    bool any = false;
    uint32_t ticks = 0;
    uint32_t fraction = 0;    // the ticks below one second
    uint32_t perSecond = 10u; // ticks per whole unit of the text before the point
    if (dot == e) {
        ticks = LeadingDecimal(p, e, &any) * 10u;
    } else {
        const uint32_t seconds = LeadingDecimal(p, dot, &any);
        int digits = 0;
        for (const Char *c = dot + 1; c < e && IsDigit(*c) && digits < 5; ++c, ++digits)
            fraction = fraction * 10 + DigitValue(*c);
        for (int d = digits; d > 0 && d < 5; ++d)
            fraction *= 10;
        perSecond = digits == 0 ? 100010u : 100000u;
        ticks = seconds * perSecond + fraction;
    }
    // Whole units of four characters or fewer stay in the store's range; only a longer text is read once more,
    // exactly, up to a bound far above that range and far below the 64 bits' end.
    if (beyond != nullptr) {
        const Char *from = p;
        const Char *to = dot;
        Trim(from, to);
        uint64_t whole = 0;
        if (to - from > 4)
            for (; from < to && IsDigit(*from); ++from)
                whole = std::min<uint64_t>(whole * 10 + DigitValue(*from), uint64_t(1) << 40);
        *beyond = whole * perSecond + fraction > 0xFFFFFFFFu;
    }
    return ticks;
}

// Milliseconds to 10 us ticks, each term truncated by itself; a negative or absurd delta adds nothing.
uint32_t DeltaTicks(float deltaMs)
{
    const double ticks = double(deltaMs) * 100;
    if (!(ticks > 0))
        return 0;
    if (ticks >= 4294967295.0)
        return 0xFFFFFFFFu;
    return uint32_t(ticks);
}

// A date of the two log forms to ctime form; dayFirst for day.month.year.
QString ConvertLogDate(const QString &text, QChar dateSeparator, bool dayFirst)
{
    QString s = text;
    for (QChar c : {dateSeparator, QChar(u':'), QChar(u',')})
        s.replace(c, QLatin1Char(' '));
    const QStringList f = s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (f.size() < 3)
        return QString();
    int v[5] = {0, 0, 0, 0, 0};
    for (int i = 0; i < 5 && i < f.size(); ++i) {
        bool ok = false;
        v[i] = f[i].toInt(&ok);
        if (!ok)
            return QString();
    }
    const int second = f.size() > 5 ? platform::AtoI(f.mid(5).join(QLatin1Char(' '))) : 0;
    const int month = dayFirst ? v[1] : v[0];
    const int day = dayFirst ? v[0] : v[1];
    const int year = v[2];
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1970 || year > 2105)
        return QString();
    std::tm tm = {};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = v[3];
    tm.tm_min = v[4];
    tm.tm_sec = second;
    tm.tm_isdst = 0;
    const time_t t = std::mktime(&tm);
    if (t == time_t(-1))
        return QString();
    return CTavorlinViewCore::CTimeText(int64_t(t));
}

bool IsColumnHeader(Span line)
{
    return Contains(line, kDeltaColumn) && Contains(line, kRxErrorColumn);
}

// One frame as the log readers store it.
struct LogFrame {
    uint32_t nTime = 0;
    bool bTimeBeyond = false; // the time is beyond what the store's 32-bit ticks hold (nTime wrapped)
    uint32_t nIdentifier = 0;
    uint32_t nKind = 0; // 0 Rx 11-bit, 1 Rx 29-bit, 2 Tx 11-bit, 3 Tx 29-bit
    uint32_t nLength = 0;
    uint8_t abData[kMaxLogData] = {};
};

// A data byte of a log line: an unreadable byte after the first repeats the one before it. Two hexadecimal
// digits, what nearly every byte field is, are read at once.
uint8_t LogDataByte(Span field, const LogFrame &f, uint32_t index)
{
    if (field.size() == 2) {
        const int high = HexValue(field.p[0]);
        const int low = HexValue(field.p[1]);
        if (high >= 0 && low >= 0)
            return uint8_t(high << 4 | low);
    }
    uint32_t v = 0;
    if (ParseHexField(field, 0xFF, &v))
        return uint8_t(v);
    return index > 0 ? f.abData[index - 1] : 0;
}

// The comma-separated fields of a measurement log frame line; false, the frame not read, when its identifier is
// no CAN identifier or none of its kind (a standard one beyond 11 bits), its length no 32-bit number, or its data
// shorter than its length (the delta is still taken: the next line counts from it).
bool ParseMeasurementFrame(Span line, float *lastDelta, LogFrame *f)
{
    Span rest = Trimmed(line);
    // The text before the next ","; the rest of the line is trimmed after each cut.
    auto cut = [&rest]() {
        const char *comma = static_cast<const char *>(std::memchr(rest.p, ',', rest.size()));
        if (comma == nullptr) {
            const Span field = rest;
            rest.p = rest.e;
            return field;
        }
        const Span field{rest.p, comma};
        rest = Trimmed(Span{comma + 1, rest.e});
        return field;
    };
    cut();
    float delta = 0;
    if (ParseFloat(cut(), &delta))
        *lastDelta = delta;
    cut();
    uint32_t id = 0;
    if (!ParseHexField(cut(), 0x1FFFFFFFu, &id))
        return false;
    f->nIdentifier = id;
    const bool standard = Equals(Trimmed(cut()), "STD");
    // A standard frame has an 11-bit identifier: one beyond is no frame of its kind (not stored as one).
    if (standard && id > 0x7FFu)
        return false;
    const bool transmitted = Equals(Trimmed(cut()), "Tx");
    f->nKind = (standard ? 0 : 1) | (transmitted ? 2 : 0);
    uint32_t n = 0;
    if (!ParseHexField(cut(), 0xFFFFFFFFu, &n))
        return false;
    n = std::min(n, kMaxLogData);
    f->nLength = n;
    std::memset(f->abData, 0, sizeof f->abData);
    for (uint32_t j = 0; j < n; ++j) {
        const Span field = j + 1 < n ? cut() : rest;
        // Data shorter than its length: the bytes the line does not hold are not made up.
        if (Trimmed(field).empty())
            return false;
        f->abData[j] = LogDataByte(field, *f, j);
    }
    return true;
}

// Whether the trimmed line, with the blank appended that every test sees, holds "Rx " or "Tx ". The "x" is rare
// in a line, so one search for it does for both.
bool IsTraceFrameLine(Span trimmed)
{
    for (const char *from = trimmed.p + 1; from < trimmed.e;) {
        const char *x = static_cast<const char *>(std::memchr(from, 'x', size_t(trimmed.e - from)));
        if (x == nullptr)
            return false;
        if ((x[-1] == 'R' || x[-1] == 'T') && (x + 1 == trimmed.e || x[1] == ' '))
            return true;
        from = x + 1;
    }
    return false;
}

// A trace log time stamp: decimal digits with at most one point. The counter of another layout ("12)") is not.
bool IsTraceTime(Span field)
{
    bool digit = false;
    bool point = false;
    for (const char *c = field.p; c < field.e; ++c) {
        if (IsDigit(*c))
            digit = true;
        else if (*c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

// A trace log identifier: hexadecimal digits, with a trailing "x" for the extended (29-bit) form; false for any
// other text or a value no CAN identifier has.
bool ParseTraceIdentifier(Span field, uint32_t *id, bool *extended)
{
    *extended = field.size() > 1 && (field.e[-1] == 'x' || field.e[-1] == 'X');
    const char *const e = *extended ? field.e - 1 : field.e;
    if (field.p == e || e - field.p > 8)
        return false;
    uint32_t v = 0;
    for (const char *c = field.p; c < e; ++c) {
        const int d = HexValue(*c);
        if (d < 0)
            return false;
        v = (v << 4) | uint32_t(d);
    }
    if (v > 0x1FFFFFFFu)
        return false;
    *id = v;
    return true;
}

// A trace log channel: a decimal number.
bool IsTraceChannel(Span field)
{
    return !field.empty() && std::all_of(field.p, field.e, [](char c) { return IsDigit(c); });
}

// What a field where the layout has a data byte is.
enum class TraceByte {
    Byte,    // exactly two hexadecimal digits
    Misread, // hexadecimal digits, but not two: the bytes are not written as the layout writes them
    Other,   // any other text (the trailer of lengths and bit counts some tools write)
};

TraceByte TraceDataByte(Span field, uint8_t *value)
{
    if (!std::all_of(field.p, field.e, [](char c) { return HexValue(c) >= 0; }))
        return TraceByte::Other;
    if (field.size() != 2)
        return TraceByte::Misread;
    *value = uint8_t(HexValue(field.p[0]) << 4 | HexValue(field.p[1]));
    return TraceByte::Byte;
}

// What a trace log line with "Rx " or "Tx " is.
enum class TraceLine {
    Frame,   // a frame of the layout, parsed
    Skipped, // not a frame line this reader can read (another layout, a CAN FD line, unreadable fields)
};

// The most data bytes a classic CAN frame line gives.
constexpr uint32_t kClassicFrameBytes = 8;

// The blank-separated fields of a trace log frame line; tested is the trimmed line with one blank appended and a
// zero byte behind that. A line whose fields do not stand where the layout puts them is not a frame line: a time
// stamp that is no decimal number, a channel that is no decimal number (a CAN FD line has "CANFD" there, a line
// with a field more before the identifier a time), an identifier that is no hexadecimal identifier, a direction
// other than "Rx" or "Tx", a length that is no hexadecimal number, a first data field that is no two-digit
// hexadecimal byte, or a byte written with more or fewer than two hexadecimal digits.
TraceLine ParseTraceFrame(Span tested, LogFrame *f)
{
    // The fields, runs of characters other than blanks, one after the other (tested ends with a blank).
    const char *at = tested.p;
    auto nextField = [&at, &tested](Span *field) {
        while (IsBlank(*at)) // stops at the zero byte
            ++at;
        if (at >= tested.e)
            return false;
        const char *end = at;
        while (!IsBlank(*end)) // stops at the appended blank at the latest
            ++end;
        *field = Span{at, end};
        at = end;
        return true;
    };
    Span fields[4];
    for (Span &field : fields) {
        if (!nextField(&field))
            field = Span{tested.e, tested.e};
    }
    if (!IsTraceTime(fields[0]) || !IsTraceChannel(fields[1]))
        return TraceLine::Skipped;
    uint32_t id = 0;
    bool extended = false;
    if (!ParseTraceIdentifier(fields[2], &id, &extended))
        return TraceLine::Skipped;
    const bool transmitted = Equals(fields[3], "Tx");
    if (!transmitted && !Equals(fields[3], "Rx"))
        return TraceLine::Skipped;
    f->nTime = SecondsTicks(fields[0].p, fields[0].e, &f->bTimeBeyond);
    f->nIdentifier = id;
    f->nKind = (extended || id >= 0x800 ? 1 : 0) | (transmitted ? 2 : 0);
    std::memset(f->abData, 0, sizeof f->abData);
    f->nLength = 0;

    // After the direction: "d", the length and the bytes; "D" and eight bytes; or "r", a remote frame, which has
    // no data. The first of these fields decides; a line without any has no data. The bytes end where the line
    // does, at the first field that is no hexadecimal number (the trailer of lengths and bit counts some tools
    // write), or after eight bytes.
    Span token;
    bool found = false;
    while (!found && nextField(&token))
        found = Equals(token, "d") || Equals(token, "D") || Equals(token, "r");
    if (!found || Equals(token, "r"))
        return TraceLine::Frame;
    uint32_t n = kClassicFrameBytes;
    if (Equals(token, "d")) {
        if (!nextField(&token))
            return TraceLine::Frame; // no length: no bytes
        n = 0;
        for (const char *c = token.p; c < token.e; ++c) {
            const int d = HexValue(*c);
            if (d < 0)
                return TraceLine::Skipped;
            n = std::min(n * 16 + uint32_t(d), 0x100u);
        }
        n = std::min(n, kClassicFrameBytes);
    }
    for (uint32_t j = 0; j < n; ++j) {
        if (!nextField(&token))
            break; // the line ends: the record takes the bytes read
        const TraceByte byte = TraceDataByte(token, &f->abData[j]);
        if (byte == TraceByte::Misread || (byte == TraceByte::Other && j == 0))
            return TraceLine::Skipped; // the data fields are not bytes
        if (byte == TraceByte::Other)
            break; // the trailer after the bytes
        f->nLength = j + 1;
    }
    return TraceLine::Frame;
}

} // namespace

uint32_t CTavorlinViewCore::ParseSecondsText(const QString &text)
{
    return SecondsTicks(text.constData(), text.constData() + text.size());
}

QString CTavorlinViewCore::ParseMonthDayYear(const QString &text)
{
    return ConvertLogDate(text, QLatin1Char('/'), false);
}

QString CTavorlinViewCore::ParseDayMonthYear(const QString &text)
{
    return ConvertLogDate(text, QLatin1Char('.'), true);
}

CTavorlinViewCore::LogRead CTavorlinViewCore::ReadMeasurementLog(const QString &path)
{
    QFile file(path);
    if (!OpenForLoad(file))
        return LogRead::Refused;
    LogLines lines(file);
    // A file without "Session:" anywhere in it has no such line: most files that come here are trace logs, and
    // this spares them a pass line by line.
    if (!lines.FileContains(kSession))
        return LogRead::NotMine;

    bool session = false;
    bool inFrames = false;
    uint32_t count = 0;
    QString startText;
    QString endText;
    Span line;
    while (lines.Next(&line)) {
        if (Contains(line, kSession))
            session = true;
        if (Contains(line, kStartOfMeasurement)) {
            startText = ParseMonthDayYear(AfterFirst(Text(line), QLatin1Char(',')).trimmed());
            continue;
        }
        if (Contains(line, kEndOfMeasurement)) {
            endText = ParseMonthDayYear(AfterFirst(Text(line), QLatin1Char(',')).trimmed());
            continue;
        }
        if (IsColumnHeader(line)) {
            inFrames = true;
            continue;
        }
        if (inFrames && !Contains(line, kError) && !Trimmed(line).empty())
            ++count;
    }
    if (!session)
        return LogRead::NotMine;
    if (count > COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity) {
        ReportLoadFailure(kMsgBufferTooSmall);
        return LogRead::Refused;
    }

    StoreTarget target;
    if (!PrepareStore(0, true, &target))
        return LogRead::Refused;

    lines.Rewind();
    m_nSkippedLogLines = 0;
    uint8_t marks[20][20] = {};
    uint32_t channel = 0;
    // The running time is summed whole; the store keeps its low 32 bits, and the frames past that range are
    // counted for the view to tell, as the trace log's are.
    uint64_t time = 0;
    uint32_t beyond = 0;
    uint32_t written = 0;
    float lastDelta = 0;
    QString comment;
    bool commentSeen = false;
    inFrames = false;
    LogFrame frame;
    while (written < count && lines.Next(&line)) {
        if (IsColumnHeader(line)) {
            inFrames = true;
            continue;
        }
        if (Contains(line, kPhysicalLayer)) {
            const QString text = Text(line);
            if (text.contains(QLatin1String("HS")))
                channel = 1;
            else if (text.contains(QLatin1String("MS")))
                channel = 2;
            else if (text.contains(QLatin1String("LS")))
                channel = 3;
            continue;
        }
        if (Contains(line, kDescription)) {
            comment = AfterFirst(Text(line), QLatin1Char(',')).trimmed();
            commentSeen = true;
            continue;
        }
        if (!inFrames || Contains(line, kError) || Trimmed(line).empty() || Contains(line, kStartOfMeasurement) ||
            Contains(line, kEndOfMeasurement))
            continue;
        const bool read = ParseMeasurementFrame(line, &lastDelta, &frame);
        time += DeltaTicks(lastDelta);
        if (!read) {
            // Counted and said after the read, as the trace log's unreadable lines are.
            ++m_nSkippedLogLines;
            continue;
        }
        beyond += time > 0xFFFFFFFFu ? 1 : 0;
        marks[channel][(frame.nKind & 1) != 0 ? 2 : 1] = 1;
        target.a->Write(uint32_t(time), frame.nIdentifier, frame.abData, frame.nLength, 0, frame.nKind, channel);
        ++written;
    }

    std::memcpy(m_abChannelProtocols, marks, sizeof marks);
    m_nLogTimesBeyond = beyond;
    CTavorlinApp &app = TheApp();
    app.m_strCaptureStartText = startText;
    app.m_strCaptureStopText = endText;
    ClearFrameList();
    SetStartTimeText(startText);
    SetStopTimeText(endText);
    if (commentSeen)
        SetCommentText(comment);
    FinishLoad(target, written, path, false);
    return LogRead::Read;
}

CTavorlinViewCore::LogRead CTavorlinViewCore::ReadTraceLog(const QString &path)
{
    m_nSkippedLogLines = 0;
    m_nLogTimesBeyond = 0;
    QFile file(path);
    if (!OpenForLoad(file))
        return LogRead::Refused;
    LogLines lines(file);

    // Every test is made on the trimmed line with one blank appended (and a zero byte behind it, where the field
    // scans stop).
    char tested[kLogLineBuffer + 2];
    auto testedLine = [&tested](Span line) {
        const Span t = Trimmed(line);
        std::memcpy(tested, t.p, t.size());
        tested[t.size()] = ' ';
        tested[t.size() + 1] = '\0';
        return Span{tested, tested + t.size() + 1};
    };
    // What a line is to the reader; both passes see the lines alike, so the second writes exactly the frames the
    // first counted.
    enum class Row { Description, Date, Time, Passed, Frame, Skipped };
    LogFrame frame;
    auto classify = [&frame](Span t) {
        // Which of the rarer characters of the tested texts the line holds at all: a frame line holds few of
        // them, and needs no search for a text whose character it lacks.
        const uint32_t rare = RareCharacters(t);
        if ((rare & kHasColon) != 0 && Contains(t, kDescription))
            return Row::Description;
        if ((rare & kHasT) != 0 && Contains(t, kDate))
            return Row::Date;
        if ((rare & kHasT) != 0 && Contains(t, kTime))
            return Row::Time;
        if (((rare & kHasColon) != 0 && Contains(t, kStatistic)) || ((rare & kHasL) != 0 && Contains(t, kAll)) ||
            !IsTraceFrameLine(Span{t.p, t.e - 1}))
            return Row::Passed;
        return ParseTraceFrame(t, &frame) == TraceLine::Frame ? Row::Frame : Row::Skipped;
    };

    uint32_t count = 0;
    uint32_t skipped = 0;
    uint32_t beyond = 0;
    Span line;
    while (lines.Next(&line)) {
        const Row row = classify(testedLine(line));
        count += row == Row::Frame ? 1 : 0;
        skipped += row == Row::Skipped ? 1 : 0;
        beyond += row == Row::Frame && frame.bTimeBeyond ? 1 : 0;
    }
    // A file in which no line is a frame of the layout is not a trace log, whatever lines it holds.
    if (count == 0)
        return LogRead::NotMine;
    if (count > COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity) {
        ReportLoadFailure(kMsgBufferTooSmall);
        return LogRead::Refused;
    }

    StoreTarget target;
    if (!PrepareStore(0, true, &target))
        return LogRead::Refused;

    lines.Rewind();
    uint8_t marks[20][20] = {};
    uint32_t written = 0;
    QString comment;
    bool commentSeen = false;
    QString dateText;
    QString startText = TheApp().m_strCaptureStartText;
    bool startSeen = false;
    while (written < count && lines.Next(&line)) {
        const Span t = testedLine(line);
        switch (classify(t)) {
        case Row::Description:
            comment = AfterFirst(Text(t), QLatin1Char(',')).trimmed();
            commentSeen = true;
            break;
        case Row::Date: dateText = AfterFirst(Text(t), QLatin1Char(' ')).trimmed(); break;
        case Row::Time: {
            const QString timeText = AfterFirst(Text(t), QLatin1Char(' ')).trimmed();
            startText = ParseDayMonthYear(dateText + QLatin1Char(',') + timeText);
            startSeen = true;
            break;
        }
        case Row::Frame:
            marks[1][(frame.nKind & 1) != 0 ? 2 : 1] = 1;
            target.a->Write(frame.nTime, frame.nIdentifier, frame.abData, frame.nLength, 0, frame.nKind, 1);
            ++written;
            break;
        case Row::Passed:
        case Row::Skipped: break;
        }
    }

    std::memcpy(m_abChannelProtocols, marks, sizeof marks);
    ClearFrameList();
    if (startSeen) {
        TheApp().m_strCaptureStartText = startText;
        SetStartTimeText(startText);
    }
    if (commentSeen)
        SetCommentText(comment);
    FinishLoad(target, written, path, false);
    m_nSkippedLogLines = skipped;
    m_nLogTimesBeyond = beyond;
    return LogRead::Read;
}
