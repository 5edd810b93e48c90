// The Schedule_tables section: each table's entries, their commands and delays.
#include "lin/LdfParser.h"
#include "lin/LdfReadRules.h"
#include "lin/LdfSectionText.h"

#include <QRegularExpression>

#include <cmath>

using namespace ldf;

// Schedule tables.
bool LDFParser::ReadScheduleTables(const QString &text)
{
    QString body;
    qsizetype end = 0;
    QVector<Item> items;
    const Found f = Section(text, "Schedule_tables", 0, &body, &end);
    if (f == Found::Missing)
        return Fail(QStringLiteral("Parsing aborted due to missing \"Schedule_tables\" Section"));
    if (f == Found::BadBraces || !SplitItems(body, &items))
        return Fail(QStringLiteral(" Parsing aborted since brace mismatch in the section \"Schedule_tables\""));
    for (const Item &t : items) {
        if (!t.block) {
            LeaveOut(LdfItem::ScheduleEntry,
                     QStringLiteral("%1 (stands in no schedule table's braces)").arg(t.head.left(60)));
            continue;
        }
        LdfScheduleTable table;
        table.name = t.head.trimmed();
        QVector<Item> entries;
        if (!SplitItems(t.body, &entries, true))
            return Fail(QStringLiteral(" Parsing aborted since brace mismatch in the section \"Schedule_tables\""));
        for (const Item &e : entries) {
            LdfScheduleEntry entry;
            QString rest;
            if (e.block) {
                entry.command = e.whole;
                rest = e.tail;
            } else {
                entry.command = e.head.section(QRegularExpression(QStringLiteral("\\s")), 0, 0);
                rest = e.head;
            }
            const qsizetype d = rest.indexOf(QLatin1String("delay"));
            QString delay = d < 0 ? QString() : rest.mid(d + 5);
            const qsizetype m = delay.indexOf(QLatin1Char('m'));
            if (m >= 0)
                delay = delay.left(m);
            // The delay is all of its text up to its unit: a number (whole, with a fraction or an exponent, or
            // hexadecimal; one out of range is held in range below). Anything else ("10abc") is no delay: the
            // entry is left out rather than run at its first digits' delay.
            static const QRegularExpression number(
                QStringLiteral("^\\s*[+-]?(0[xX][0-9A-Fa-f]+|([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?|inf|"
                               "nan)\\s*$"),
                QRegularExpression::CaseInsensitiveOption);
            if (d >= 0 && !number.match(delay).hasMatch()) {
                LeaveOut(LdfItem::ScheduleEntry, QStringLiteral("%1.%2 (its delay \"%3\" is not a number of ms)")
                                                     .arg(table.name, entry.command.section(QLatin1Char(' '), 0, 0),
                                                          delay.trimmed()));
                continue;
            }
            entry.delayMs = Number(delay);
            // The device takes a delay in tenths of a millisecond in 32 bits: one that is no number, negative or
            // beyond that is held at the nearest end, with a warning.
            if (!std::isfinite(entry.delayMs) || entry.delayMs < 0.0 || entry.delayMs > kMaxScheduleDelayMs) {
                const double held = std::isnan(entry.delayMs) || entry.delayMs < 0.0 ? 0.0 : kMaxScheduleDelayMs;
                Warn(QStringLiteral("Delay out of range for Frame - %1, taken as %2 ms")
                         .arg(entry.command.section(QLatin1Char(' '), 0, 0))
                         .arg(held, 0, 'f', 1));
                entry.delayMs = held;
            }
            if (timeBaseMs > 0.0) {
                const double ratio = entry.delayMs / timeBaseMs;
                if (std::fabs(ratio - std::round(ratio)) > 1e-9)
                    Warn(QStringLiteral("Delay needs to be exact multiple of Time_Base for Frame - ") +
                         entry.command.section(QLatin1Char(' '), 0, 0));
            }
            table.entries << entry;
        }
        if (!table.name.isEmpty() && table.name.at(0).isLetterOrNumber()) {
            scheduleTables << table;
        } else {
            for (const LdfScheduleEntry &e : table.entries)
                LeaveOut(LdfItem::ScheduleEntry, QStringLiteral("%1.%2 (its table has no name)")
                                                     .arg(table.name, e.command.section(QLatin1Char(' '), 0, 0)));
        }
    }
    return true;
}
