#pragma once
// How many frames, signals and value texts a source file of an import holds, read from each format's own grammar:
// its words and white space, its line ends, its quoted texts and comments. Nothing here comes from the program: no
// header of src/, no Qt, only the standard library, so that a fault in how the program splits a line or reads a
// word cannot be the counter's fault as well. The conservation checks hold these counts against what an import
// stores plus what it names; the fuzz targets and grammar-count (the command the canmatrix comparison runs) use
// the same header.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace grammar_count {

struct Counts {
    int frames = 0;
    int sigs = 0; // signals
    int values = 0;
    int entries = 0;  // LIN description: schedule entries
    int sections = 0; // LIN description: top-level sections
    bool containerPlaced = false; // UEF: a container signal stands for the signals after it
};

namespace detail {

// The white space inside a line of the text formats: blank, tab, vertical tab, form feed and carriage return (a
// carriage return without its line feed parts words like any other).
inline bool Space(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

inline std::string_view WithoutBom(std::string_view text)
{
    return text.substr(0, 3) == "\xEF\xBB\xBF" ? text.substr(3) : text;
}

// The lines of a text, each without its '\n' (a "\r\n" leaves its '\r', which is white space).
inline std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

inline std::string_view Strip(std::string_view s)
{
    while (!s.empty() && Space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && Space(s.back()))
        s.remove_suffix(1);
    return s;
}

// The words of a line: runs of characters that are not white space.
inline std::vector<std::string_view> Words(std::string_view s)
{
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && Space(s[i]))
            ++i;
        const size_t b = i;
        while (i < s.size() && !Space(s[i]))
            ++i;
        if (i > b)
            words.push_back(s.substr(b, i - b));
    }
    return words;
}

inline bool Has(std::string_view s, std::string_view what)
{
    return s.find(what) != std::string_view::npos;
}

inline bool Digits(std::string_view s)
{
    if (s.empty())
        return false;
    for (const char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Where the double-quoted text that opens at s[open] closes: the next '"' not preceded by a backslash; npos when
// none does.
inline size_t CloseQuote(std::string_view s, size_t open)
{
    for (size_t i = open + 1; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            ++i;
            continue;
        }
        if (s[i] == '"')
            return i;
    }
    return std::string_view::npos;
}

// A DBC value description list: "value "text" value "text" ...". Each value is a word, its text follows in double
// quotes; the list ends where a word has no text after it (or at the end). A text without its closing quote runs
// to the end and still counts.
inline int ValuePairs(std::string_view s)
{
    int pairs = 0;
    size_t i = 0;
    for (;;) {
        while (i < s.size() && Space(s[i]))
            ++i;
        const size_t b = i;
        while (i < s.size() && !Space(s[i]) && s[i] != '"')
            ++i;
        if (i == b)
            return pairs;
        while (i < s.size() && Space(s[i]))
            ++i;
        if (i >= s.size() || s[i] != '"')
            return pairs;
        ++pairs;
        const size_t close = CloseQuote(s, i);
        if (close == std::string_view::npos)
            return pairs;
        i = close + 1;
    }
}

// The DBC statements whose texts may run over lines: a comment and the attribute statements (a definition, a
// default, a value, each also of a relation or a signal type).
inline bool TextsRunOn(std::string_view keyword)
{
    for (const std::string_view k : {"CM_", "BA_", "BA_DEF_", "BA_DEF_DEF_", "BA_REL_", "BA_DEF_REL_", "BA_DEF_DEF_REL_",
                                     "BA_SGTYPE_", "BA_DEF_SGTYPE_"})
        if (keyword == k)
            return true;
    return false;
}

} // namespace detail

// A DBC file. Its statements begin a line, or follow a ';' outside double quotes; a line whose first character
// (after white space) is ';' is turned off. Words are parted by any white space. A statement whose first word is
// "BO_" with a word after it is a frame; "SG_" with a word after it a signal; "VAL_" followed by a number (a
// frame's identifier: an environment variable's list names no frame) and a name holds one value text per value
// and quoted text after them. A quoted text ends at its line's end, except in a comment ("CM_") or an attribute
// statement ("BA_", "BA_DEF_", "BA_DEF_DEF_" and their forms for relations and signal types), where it runs on to
// its closing quote (if one comes), and so does every later text of that statement up to its ';' outside them.
inline Counts Dbc(std::string_view text)
{
    using namespace detail;
    text = WithoutBom(text);
    Counts c;
    const auto statement = [&c](std::string_view s) {
        const std::vector<std::string_view> w = Words(s);
        if (w.size() < 2)
            return;
        if (w[0] == "BO_") {
            ++c.frames;
        } else if (w[0] == "SG_") {
            ++c.sigs;
        } else if (w[0] == "VAL_" && w.size() >= 3 && Digits(w[1])) {
            // The pairs follow the name: skip the keyword, the identifier and the name as words (a double quote
            // opens a text, so it ends the name).
            size_t i = 0;
            for (int skip = 0; skip < 3; ++skip) {
                while (i < s.size() && Space(s[i]))
                    ++i;
                while (i < s.size() && !Space(s[i]) && (skip < 2 || s[i] != '"'))
                    ++i;
            }
            c.values += ValuePairs(s.substr(i));
        }
    };
    size_t pos = 0;
    bool lineStart = true; // pos begins a line (and not the rest of one after a statement's ';')
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        size_t next = end + 1;
        const std::string_view lead = Strip(line);
        const bool turnedOff = lineStart && !lead.empty() && lead.front() == ';';
        lineStart = true;
        if (turnedOff) {
            pos = next;
            continue;
        }
        // The statements of the line, parted by ';' outside quotes.
        size_t begin = 0;
        size_t i = 0;
        while (i <= line.size()) {
            if (i == line.size() || line[i] == ';') {
                statement(line.substr(begin, i - begin));
                begin = i + 1;
                ++i;
                continue;
            }
            if (line[i] != '"') {
                ++i;
                continue;
            }
            size_t close = CloseQuote(line, i);
            if (close != std::string_view::npos) {
                i = close + 1;
                continue;
            }
            // The statement's keyword is its first word up to white space or a quote (a quote opens a text).
            const std::vector<std::string_view> w = Words(line.substr(begin, i - begin));
            if (w.empty() || !TextsRunOn(w[0].substr(0, w[0].find('"')))) {
                // Closed by the line's end.
                statement(line.substr(begin));
                break;
            }
            // The text runs over lines: every text of the statement does, and its ';' outside them ends it. A
            // line that ends outside a text ends it too; where a text never closes, the first one is closed by
            // its own line's end after all.
            bool quoted = true;
            bool ended = false;
            for (size_t p = end + 1; p < text.size() && !ended;) {
                size_t stop = text.find('\n', p);
                if (stop == std::string_view::npos)
                    stop = text.size();
                for (size_t j = p; j < stop; ++j) {
                    if (quoted) {
                        if (text[j] == '\\' && j + 1 < stop)
                            ++j;
                        else if (text[j] == '"')
                            quoted = false;
                    } else if (text[j] == '"') {
                        quoted = true;
                    } else if (text[j] == ';') {
                        // What follows the ';' is a statement of its own, on no line's start.
                        next = j + 1;
                        lineStart = false;
                        ended = true;
                        break;
                    }
                }
                if (!ended && !quoted) {
                    next = stop + 1;
                    ended = true;
                }
                p = stop + 1;
            }
            if (!ended)
                statement(line.substr(begin));
            break;
        }
        pos = next;
    }
    return c;
}

// A text report (a database printed as text), its lines of at most 499 characters. Its frame list follows the line that announces it ("N Messages",
// the number and the word parted by white space) and ends at the line that holds "Environment variables". Lines
// holding nothing but white space are no lines. Each frame is its name line, its comment lines, the line
// "Standard Id: N", then its other lines and its signal blocks. A signal block begins with its heading, a line
// holding "(Standard signal", "(Mode signal" or "(Mode-dependent signal"; then a comment line, lines up to the
// one holding "Start bit:", the line of its factors, lines up to the one holding "Values::" and then its value
// table, one value text a line. A value table ends at the next heading, identifier line or the end; where no heading
// follows, the lines after the table's last line holding '=' (or a layout word) are the next frame's name and
// comment lines.
inline Counts TextReport(std::string_view text)
{
    using namespace detail;
    text = WithoutBom(text);
    // The report's lines are read with a limit of 500 characters with the line's end: a longer one goes on as the
    // next line, each piece of 499.
    std::vector<std::string_view> pieces;
    for (std::string_view raw : Lines(text)) {
        const bool crlf = !raw.empty() && raw.back() == '\r';
        if (crlf)
            raw.remove_suffix(1);
        do {
            pieces.push_back(raw.substr(0, 499));
            raw.remove_prefix(pieces.back().size());
        } while (!raw.empty());
    }
    std::vector<std::string_view> lines;
    bool inList = false;
    for (const std::string_view raw : pieces) {
        const std::string_view line = Strip(raw);
        if (line.empty())
            continue;
        if (!inList) {
            for (size_t at = line.find("Messages"); at != std::string_view::npos && !inList;
                 at = line.find("Messages", at + 1))
                inList = at > 0 && Space(line[at - 1]);
            continue;
        }
        if (Has(line, "Environment variables"))
            break;
        lines.push_back(line);
    }
    const auto heading = [](std::string_view l) {
        return Has(l, "(Standard signal") || Has(l, "(Mode signal") || Has(l, "(Mode-dependent signal");
    };
    const auto identifier = [](std::string_view l) { return Has(l, "Standard Id:"); };
    Counts c;
    enum { Outside, Comment, Layout, Factors, Fields, Table } at = Outside;
    std::vector<std::string_view> table; // the lines of the table being read
    // The lines of a frame's name and comment hold no '=' and none of a signal's layout words.
    const auto layout = [](std::string_view l) { return Has(l, "=") || Has(l, "Start bit:") || Has(l, "Values::"); };
    const auto endTable = [&](bool frameFollows) {
        size_t n = table.size();
        if (frameFollows)
            while (n > 0 && !layout(table[n - 1]))
                --n;
        c.values += int(n);
        table.clear();
    };
    for (const std::string_view line : lines) {
        // A line may hold both: it is the frame's identifier line and a signal's heading (the block belongs to no
        // frame's signal list).
        const bool isId = identifier(line);
        const bool isHeading = heading(line);
        if (isId || isHeading) {
            if (at == Table)
                endTable(isId);
            c.frames += isId;
            c.sigs += isHeading;
            at = isId ? Outside : Comment;
            continue;
        }
        switch (at) {
        case Outside: break;
        case Comment: at = Layout; break;
        case Layout:
            if (Has(line, "Start bit:"))
                at = Factors;
            break;
        case Factors: at = Fields; break;
        case Fields:
            if (Has(line, "Values::"))
                at = Table;
            break;
        case Table: table.push_back(line); break;
        }
    }
    // The list's end (its last line, or the line that ends the frame list) may follow a frame's name and comment
    // lines, as an identifier line does.
    if (at == Table)
        endTable(true);
    return c;
}

namespace detail {

// The tokens of a LIN description file: white space (line ends too) parts them, "//" to the line's end and "/*" to
// "*/" are comments, a double-quoted text (to its quote or its line's end) is one token, and each of "{", "}", ";"
// is a token of its own. Without quotes, a '"' is a character of a word (a list of signals holds no text).
struct LdfToken {
    std::string_view text;
    int line = 1;
};

inline std::vector<LdfToken> LdfTokens(std::string_view s, bool quotes = true)
{
    std::vector<LdfToken> out;
    int line = 1;
    size_t i = 0;
    const auto blank = [](char c) { return Space(c) || c == '\n'; };
    while (i < s.size()) {
        const char ch = s[i];
        if (ch == '\n') {
            ++line;
            ++i;
        } else if (blank(ch)) {
            ++i;
        } else if (s.compare(i, 2, "//") == 0) {
            while (i < s.size() && s[i] != '\n')
                ++i;
        } else if (s.compare(i, 2, "/*") == 0) {
            const size_t end = s.find("*/", i + 2);
            const size_t stop = end == std::string_view::npos ? s.size() : end + 2;
            for (; i < stop; ++i)
                line += s[i] == '\n';
        } else if (ch == '"' && quotes) {
            size_t e = i + 1;
            while (e < s.size() && s[e] != '"' && s[e] != '\n')
                ++e;
            const size_t stop = e < s.size() && s[e] == '"' ? e + 1 : e;
            out.push_back({s.substr(i, stop - i), line});
            i = stop;
        } else if (ch == '{' || ch == '}' || ch == ';') {
            out.push_back({s.substr(i, 1), line});
            ++i;
        } else {
            const size_t b = i;
            while (i < s.size() && !blank(s[i]) && s[i] != '{' && s[i] != '}' && s[i] != ';' &&
                   (s[i] != '"' || !quotes) &&
                   s.compare(i, 2, "//") != 0 && s.compare(i, 2, "/*") != 0)
                ++i;
            out.push_back({s.substr(b, i - b), line});
        }
    }
    return out;
}

} // namespace detail

// A section of a LIN description file: its heading word and the line it stands on, with what it holds.
struct LdfSection {
    std::string heading;
    int line = 0;
    Counts held;
};

// The top-level sections of a LIN description file: each word followed by "{" outside every brace. A frame is an
// item of a section whose heading holds "Frames" or "Diagnostic_frames": its words up to a block in braces (with a ';' right after it) or up to a
// ';'. A signal is an item of "Signals" or "Diagnostic_signals", ended by its ';' (braces inside it hold its initial
// value). A schedule entry is an item of a table of "Schedule_tables", ended by its ';' (a table without braces is
// one entry). The file's braces must pair: otherwise *paired is false and the sections are those met.
inline std::vector<LdfSection> LdfSections(std::string_view text, bool *paired = nullptr)
{
    using namespace detail;
    const std::vector<LdfToken> t = LdfTokens(WithoutBom(text));
    std::vector<LdfSection> out;
    int depth = 0;
    bool ok = true;
    // The items of a body t[b, e): at the body's own level, a ';' ends one; with blocksEnd a block does too.
    const auto itemsOf = [](const std::vector<LdfToken> &t, size_t b, size_t e, bool blocksEnd) {
        int n = 0;
        int d = 0;
        bool content = false;
        for (size_t k = b; k < e; ++k) {
            const std::string_view x = t[k].text;
            if (x == "{") {
                ++d;
                content = true;
            } else if (x == "}") {
                if (d > 0 && --d == 0 && blocksEnd) {
                    ++n;
                    content = false;
                    if (k + 1 < e && t[k + 1].text == ";")
                        ++k;
                }
            } else if (x == ";" && d == 0) {
                n += content;
                content = false;
            } else {
                content = true;
            }
        }
        return n + int(content);
    };
    const auto items = [&t, &itemsOf](size_t b, size_t e, bool blocksEnd) { return itemsOf(t, b, e, blocksEnd); };
    for (size_t k = 0; k < t.size(); ++k) {
        const std::string_view x = t[k].text;
        if (x == "}") {
            if (--depth < 0) {
                ok = false;
                depth = 0;
            }
            continue;
        }
        if (x != "{")
            continue;
        if (depth++ != 0)
            continue;
        // A section: its body up to the matching brace.
        size_t e = k + 1;
        for (int d = 1; e < t.size(); ++e) {
            if (t[e].text == "{")
                ++d;
            else if (t[e].text == "}" && --d == 0)
                break;
        }
        const bool named = k > 0 && t[k - 1].text != ";" && t[k - 1].text != "}" && t[k - 1].text != "{" &&
                           t[k - 1].text.front() != '"';
        if (!named)
            continue;
        LdfSection s;
        s.heading = std::string(t[k - 1].text);
        s.line = t[k - 1].line;
        const size_t bodyEnd = e < t.size() ? e : t.size();
        // Files in use write a heading with letters before or after its keyword: it names the keyword's section.
        const auto holds = [&s](const char *keyword) { return s.heading.find(keyword) != std::string::npos; };
        if (holds("Frames") || holds("Diagnostic_frames")) {
            s.held.frames = items(k + 1, bodyEnd, true);
        } else if (holds("Signals") || holds("Diagnostic_signals")) {
            // The body read again with '"' as a plain character: a signal's definition holds no text, and each ';'
            // ends one (an initial value's braces hold commas only).
            const char *from = t[k].text.data() + 1;
            const char *to = e < t.size() ? t[e].text.data() : text.data() + text.size();
            bool content = false;
            for (const LdfToken &x : LdfTokens(std::string_view(from, size_t(to - from)), false)) {
                if (x.text == ";") {
                    s.held.sigs += content;
                    content = false;
                } else {
                    content = true;
                }
            }
            s.held.sigs += content;
        } else if (holds("Schedule_tables")) {
            // Each table: a name and its block; words without a block before a ';' are an entry of no table.
            int d = 0;
            size_t open = 0;
            bool loose = false;
            for (size_t m = k + 1; m < bodyEnd; ++m) {
                const std::string_view y = t[m].text;
                if (y == "{") {
                    if (d++ == 0)
                        open = m;
                } else if (y == "}") {
                    if (d > 0 && --d == 0) {
                        s.held.entries += items(open + 1, m, false);
                        loose = false;
                        if (m + 1 < bodyEnd && t[m + 1].text == ";")
                            ++m;
                    }
                } else if (d == 0) {
                    if (y == ";") {
                        s.held.entries += loose;
                        loose = false;
                    } else {
                        loose = true;
                    }
                }
            }
            s.held.entries += loose;
        }
        out.push_back(std::move(s));
    }
    if (depth != 0)
        ok = false;
    if (paired)
        *paired = ok;
    return out;
}

// The whole file: every section counts, and the items of the sections standing on one of the lines notRead (those
// the reader named as not read, with their items) are left out of the sums.
inline Counts Ldf(std::string_view text, const std::vector<int> &notRead = {}, bool *paired = nullptr)
{
    Counts c;
    for (const LdfSection &s : LdfSections(text, paired)) {
        ++c.sections;
        bool skip = false;
        for (const int line : notRead)
            skip = skip || line == s.line;
        if (skip)
            continue;
        c.frames += s.held.frames;
        c.sigs += s.held.sigs;
        c.entries += s.held.entries;
    }
    return c;
}

// A UEF file: "key = value" lines; a line whose first characters are "//" or "/*" is a comment, and a line longer
// than 499 characters goes on as the next. The first line that is not blank holds "GeneratedOn", or the file
// holds nothing. A frame is a "MessageID" key; a signal placed in a frame a key holding "MessageStartBitPos"
// (and not "SignalState"); a value text a "SignalState" key of an enumerated signal ("SignalDataType = ENM"), once
// for each position of that signal (a position's number names the first "SignalID" of that number).
inline Counts Uef(std::string_view text)
{
    using namespace detail;
    struct Sig {
        std::string type;
        int states = 0;
    };
    const auto value = [](std::string_view v) {
        const size_t at = v.find("//");
        return Strip(at == std::string_view::npos ? v : v.substr(0, at));
    };
    const auto number = [&value](std::string_view v) -> int64_t {
        const std::string_view d = value(v);
        if (!Digits(d) || d.size() > 10)
            return -1;
        int64_t n = 0;
        for (const char ch : d)
            n = n * 10 + (ch - '0');
        return n > 0xFFFFFFFFll ? -1 : n;
    };
    std::vector<Sig> sigs;
    std::vector<std::pair<int64_t, size_t>> firstOf; // a signal number and its first signal
    std::vector<int64_t> placed;
    Counts c;
    bool first = true;
    for (std::string_view whole : Lines(text)) {
        if (!whole.empty() && whole.back() == '\r')
            whole.remove_suffix(1);
        do {
            const std::string_view line = whole.substr(0, 499);
            whole.remove_prefix(line.size());
            if (line.substr(0, 2) == "//" || line.substr(0, 2) == "/*")
                continue;
            const std::string_view content = Strip(line);
            if (content.empty())
                continue;
            if (first) {
                first = false;
                if (!Has(content, "GeneratedOn"))
                    return {};
            }
            const size_t eq = content.find('=');
            if (eq == std::string_view::npos)
                continue;
            const std::string_view key = Strip(content.substr(0, eq));
            const std::string_view v = content.substr(eq + 1);
            if (key == "SignalID") {
                const int64_t n = number(v) < 0 ? 0 : number(v);
                bool known = false;
                for (const auto &f : firstOf)
                    known = known || f.first == n;
                if (!known)
                    firstOf.emplace_back(n, sigs.size());
                sigs.push_back({});
            } else if (key == "SignalDataType") {
                if (!sigs.empty()) {
                    std::string type;
                    for (const char ch : value(v))
                        if (ch != '"')
                            type += ch;
                    sigs.back().type = std::string(Strip(type));
                }
            } else if (key == "MessageID") {
                ++c.frames;
            } else if (Has(key, "SignalState")) {
                if (!sigs.empty())
                    ++sigs.back().states;
            } else if (Has(key, "MessageStartBitPos")) {
                placed.push_back(number(v) < 0 ? 0 : number(v));
            }
        } while (!whole.empty());
    }
    for (const int64_t n : placed) {
        ++c.sigs;
        for (const auto &f : firstOf) {
            if (f.first != n)
                continue;
            const Sig &s = sigs[f.second];
            if (s.type == "PKT" || s.type == "UCD")
                c.containerPlaced = true;
            if (s.type == "ENM")
                c.values += s.states;
            break;
        }
    }
    return c;
}

} // namespace grammar_count
