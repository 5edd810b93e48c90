#pragma once
// What the readers of a LIN description file share to take a section's text apart: the sections and their
// bodies, the items and statements of a body, words and values, and the section headings the parse under way took.
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <cstdint>

namespace ldf {

// One item of a section body: "head;" or "head { body }" (a block may be followed by more text up to ";").
struct Item {
    QString head;
    QString body;
    QString tail;  // text between a block's "}" and its ";" (schedule commands)
    QString whole; // a block item as written, up to its first "}" included
    bool block = false;
};

// Splits a body into items at ";" and at closing braces of depth 0; quoted texts are skipped whole. False when the
// braces do not match.
bool SplitItems(const QString &text, QVector<Item> *items, bool blockNeedsSemicolon = false);
// The ";"-ended statements of a body whose braces never hold a ";" (signal lists, byte arrays).
QVector<Item> Statements(const QString &body);
// The words of a text split at blanks and at the single characters of separators.
QStringList Words(const QString &text, const char *separators);

// The places of the section headings the readers took in the parse under way (the parse runs on one thread).
extern thread_local QSet<qsizetype> t_takenHeadings;
// The headings of sections a reader found but left out whole, named there.
extern thread_local QSet<qsizetype> t_namedHeadings;

// Whether a place of the text lies inside braces (outside quotes): a heading there is an item of the section
// around it, not a section of its own.
bool InsideBraces(const QString &text, qsizetype at);

// The body of the first section whose heading word stands at or after from, with the end of the section. The
// word standing alone comes first; without it, a heading that contains the word ("Signal_representations {") is
// read as that section, and a warning names the heading as written.
enum class Found { Yes, Missing, BadBraces };
Found Section(const QString &text, const char *word, qsizetype from, QString *body, qsizetype *end,
              qsizetype *headingAt = nullptr);

// The text between the first two double quotes (the trimmed text when it holds none).
QString Unquote(const QString &v);
// The trimmed text after the first "=" of a statement (empty without one).
QString ValueAfterEquals(const QString &statement);

// Enters a record in a vector ordered by name; a name already there keeps its first record.
template <typename Record>
void InsertByName(QVector<Record> &records, const Record &r)
{
    const auto place = std::lower_bound(records.begin(), records.end(), r.name,
                                        [](const Record &a, const QString &n) { return a.name < n; });
    if (place == records.end() || place->name != r.name)
        records.insert(place, r);
}

// A value checked as read and kept in a 16-bit field, held at the field's largest value.
uint16_t Held16(uint32_t v);
// The number of a time value with its unit ("0x0A ms" is 10).
double TimeValue(const QString &raw);
// The 1-based line of a position of the text.
qsizetype LineOf(const QString &text, qsizetype pos);

} // namespace ldf
