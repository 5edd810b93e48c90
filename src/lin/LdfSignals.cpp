// The Signals and Diagnostic_signals sections, and the signal table they fill.
#include "lin/LdfParser.h"
#include "lin/LdfReadRules.h"
#include "lin/LdfSectionText.h"

#include <QRegularExpression>

#include <algorithm>

using namespace ldf;

// Signals: length, initial value or byte array, publisher and subscribers.
bool LDFParser::ReadSignals(const QString &text, qsizetype &pos)
{
    QString body;
    qsizetype end = 0;
    QVector<Item> items;
    const Found f = Section(text, "Signals", pos, &body, &end);
    if (f == Found::Missing)
        return Fail(QStringLiteral("Parsing aborted due to missing \"Signals\" tag"));
    if (f == Found::BadBraces)
        return Fail(QStringLiteral("Parsing aborted since brace Mismatch in \"Signals\" section"));
    items = Statements(body);
    for (const Item &it : items) {
        const qsizetype colon = it.head.indexOf(QLatin1Char(':'));
        if (colon <= 0) {
            LeaveOut(LdfItem::Signal, QStringLiteral("%1 (no name before a ':')").arg(it.head.left(60)));
            continue;
        }
        LdfSignalRecord s;
        s.name = it.head.left(colon).trimmed().left(259);
        QString rest = it.head.mid(colon + 1);
        bool frac = false;
        const QString lenText = rest.section(QLatin1Char(','), 0, 0);
        const uint32_t length = Integer(lenText, &frac);
        s.length = Held16(length);
        if (frac)
            Warn(QStringLiteral("Byte Array Signal Length shall be an \"Integer\" Value for Signal - ") + s.name);
        rest = rest.section(QLatin1Char(','), 1);
        QString publisherAndSubs;
        // An initial value is taken only when it is an integer that fits its place (the scalar's width, a byte of
        // an array); any other is warned about and left out: its bits stay 0.
        auto initialValue = [&](const QString &raw, int64_t maximum, bool warnForm, const QString &beyond) {
            int64_t v = 0;
            if (IsWhole(raw, maximum, &v))
                return uint16_t(v);
            bool f2 = false;
            Integer(raw, &f2);
            if (!f2)
                Warn(beyond + s.name);
            else if (warnForm)
                Warn(QStringLiteral("init_value shall be an \"Integer\" value for Signal - ") + s.name);
            return uint16_t(0);
        };
        if (rest.trimmed().startsWith(QLatin1Char('{'))) {
            s.byteArray = true;
            const qsizetype close = rest.indexOf(QLatin1Char('}'));
            // The values between the commas; an empty one between two commas holds its byte's place (and is
            // warned about as no integer), so that the values after it stay in their bytes.
            const QString inner = rest.mid(rest.indexOf(QLatin1Char('{')) + 1,
                                           close < 0 ? -1 : close - rest.indexOf(QLatin1Char('{')) - 1);
            QStringList elements;
            if (!inner.trimmed().isEmpty())
                for (const QString &part : inner.split(QLatin1Char(','))) {
                    const QStringList words = Words(part, ",");
                    elements << (words.isEmpty() ? QStringList{QString()} : words);
                }
            const qsizetype bytes = (qsizetype(length > 0xFFFF ? 0xFFFF : length) + 7) / 8;
            if (elements.size() > bytes)
                Warn(QStringLiteral("More init_values than the Byte Array Signal has bytes for Signal - ") + s.name);
            for (int e = 0; e < elements.size(); ++e) {
                bool f2 = false;
                Integer(elements[e], &f2);
                s.initialValues << initialValue(elements[e], 0xFF, e + 1 == elements.size(),
                                                QStringLiteral("init_value out of Range ( 0 - 255 ) for Signal - "));
                if (e + 1 < elements.size()) {
                    if (f2)
                        Warn(QStringLiteral("init_value shall be an \"Integer\" value for Signal - ") + s.name);
                    if (length % 8 != 0)
                        Warn(QStringLiteral("Byte Array Signal Length needs to be a mutiple of 8 for signal - ") +
                             s.name);
                }
            }
            publisherAndSubs = close < 0 ? QString() : rest.mid(close + 1);
        } else {
            const QString raw = rest.section(QLatin1Char(','), 0, 0);
            const int width = std::clamp<int>(int(s.length), 1, 16);
            int64_t v = 0;
            bool f2 = false;
            Integer(raw, &f2);
            if (IsWhole(raw, (int64_t(1) << width) - 1, &v)) {
                s.initialValues << uint16_t(v);
            } else {
                s.initialValues << uint16_t(0);
                if (!f2)
                    Warn(QStringLiteral("init_value out of Range of the Signal Length for signal - ") + s.name);
            }
            if (f2)
                Warn(QStringLiteral("init_value shall be an \"Integer\" value for signal - ") + s.name);
            if (length < 1 || length > 16)
                Warn(QStringLiteral("Scalar Signal Length out of Range (1 - 16) for signal - ") + s.name);
            publisherAndSubs = rest.section(QLatin1Char(','), 1);
        }
        const QStringList names = Words(publisherAndSubs, ",");
        if (!names.isEmpty())
            s.publisher = nodeIndex.value(names.first(), 0);
        for (int n = 1; n < names.size(); ++n) {
            if (nodeIndex.contains(names[n]))
                s.subscribers << nodeIndex.value(names[n]);
        }
        if (signalTable.contains(s.name)) {
            LeaveOut(LdfItem::Signal, QStringLiteral("%1 (an earlier signal has its name)").arg(s.name));
            continue;
        }
        // A frame holds 64 bits: a signal of no bits or of more has no place in one.
        if (length < 1 || length > 64) {
            LeaveOut(LdfItem::Signal,
                     QStringLiteral("%1 (its length %2 is not 1 to 64 bits)").arg(s.name, lenText.trimmed()));
            continue;
        }
        signalTable.insert(s.name, s);
    }
    pos = end;
    return true;
}

// Diagnostic signals; they enter the signal table too. The section is read wherever it stands among the sections
// (the standard's own example puts it after the frames), before the frames that carry the signals are read.
bool LDFParser::ReadDiagnosticSignals(const QString &text, qsizetype &pos)
{
    QString body;
    qsizetype end = 0;
    QVector<Item> items;
    qsizetype at = 0;
    const QRegularExpressionMatch framesHeading = QRegularExpression(QStringLiteral("\\bFrames\\b")).match(text, pos);
    if (!framesHeading.hasMatch())
        return Fail(QStringLiteral("Parsing aborted due to missing \"Frames\" tag"));
    if (Section(text, "Diagnostic_signals", 0, &body, &end, &at) == Found::Yes) {
        items = Statements(body);
        for (const Item &it : items) {
            const qsizetype colon = it.head.indexOf(QLatin1Char(':'));
            if (colon <= 0) {
                LeaveOut(LdfItem::Signal, QStringLiteral("%1 (no name before a ':')").arg(it.head.left(60)));
                continue;
            }
            LdfDiagSignal d;
            d.name = it.head.left(colon).trimmed();
            const QStringList parts =
                Words(it.head.mid(colon + 1).remove(QLatin1Char('{')).remove(QLatin1Char('}')), ",");
            // The length and the bytes as written: one that is no integer of its field is warned about and left
            // out (0), not cut to the field.
            int64_t v = 0;
            if (IsWhole(parts.value(0), 0xFFFF, &v))
                d.length = uint16_t(v);
            else
                Warn(QStringLiteral("Diagnostic Signal Length shall be an \"Integer\" value ( 0 - 65535 ) for "
                                    "Signal - ") +
                     d.name);
            for (int p = 1; p < parts.size(); ++p) {
                if (IsWhole(parts[p], 0xFF, &v)) {
                    d.initialValues << uint16_t(v);
                } else {
                    d.initialValues << uint16_t(0);
                    Warn(QStringLiteral("init_value shall be an \"Integer\" value ( 0 - 255 ) for Signal - ") +
                         d.name);
                }
            }
            if (diagnosticSignals.contains(d.name)) {
                LeaveOut(LdfItem::Signal, QStringLiteral("%1 (an earlier signal has its name)").arg(d.name));
                continue;
            }
            diagnosticSignals.insert(d.name, d);
            if (signalTable.contains(d.name)) {
                // Kept for the diagnostic frames' data; the signal table keeps the signal of the Signals section.
                LeaveOut(LdfItem::Signal,
                         QStringLiteral("%1 (a signal of the Signals section has its name: the diagnostic frames "
                                        "alone take it)")
                             .arg(d.name));
                continue;
            }
            LdfSignalRecord s;
            s.name = d.name;
            s.length = d.length;
            s.publisher = 1;
            signalTable.insert(s.name, s);
        }
        // Between the signals and the frames the frames are looked for after it.
        if (at >= pos && at < framesHeading.capturedStart())
            pos = end;
    }
    return true;
}

const LdfSignalRecord *LDFParser::SignalByName(const QString &name) const
{
    const auto it = signalTable.constFind(name);
    return it == signalTable.cend() ? nullptr : &*it;
}
