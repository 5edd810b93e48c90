// The Signal_encoding_types and Signal_representation sections: the value encodings and the signals each one
// stands for.
#include "lin/LdfParser.h"
#include "lin/LdfReadRules.h"
#include "lin/LdfSectionText.h"

#include <QSet>

using namespace ldf;

// Signal encoding types (optional).
bool LDFParser::ReadEncodingTypes(const QString &text)
{
    QString body;
    qsizetype end = 0;
    QVector<Item> items;
    const Found f = Section(text, "Signal_encoding_types", 0, &body, &end);
    if (f == Found::BadBraces || (f == Found::Yes && !SplitItems(body, &items)))
        return Fail(QStringLiteral("Parsing aborted since brace mismatch in the section \"Signal_encoding_types\""));
    for (const Item &t : items) {
        if (!t.block)
            continue;
        LdfEncodingType enc;
        enc.name = t.head.trimmed();
        QVector<LdfPhysicalRange> ranges; // the ones whose values can be shown
        QVector<Item> values;
        SplitItems(t.body, &values);
        for (const Item &v : values) {
            const QString line = v.head;
            QString quoted;
            const qsizetype q = line.indexOf(QLatin1Char('"'));
            if (q >= 0)
                quoted = Unquote(line.mid(q));
            const QStringList parts = Words(q >= 0 ? line.left(q) : line, ",");
            const QString key = parts.value(0);
            if (key == QLatin1String("logical_value")) {
                bool frac = false;
                LdfLogicalValue lv;
                Integer(parts.value(1), &frac);
                int64_t v = 0;
                const bool taken = IsWhole(parts.value(1), 0xFFFF, &v);
                if (frac)
                    Warn(QStringLiteral("signal_value shall be an \"Integer\" value for - ") + enc.name);
                else if (!taken)
                    Warn(QStringLiteral("signal_value out of Range ( 0 - 65535 ) for - ") + enc.name);
                // A value that is not one of 0 to 65535 is left out, not kept under its low bits beside the
                // value those are.
                if (taken) {
                    lv.value = uint16_t(v);
                    lv.text = quoted;
                    enc.logicalValues.Append(lv);
                }
                ++enc.logicalValueCount;
            } else if (key == QLatin1String("physical_value")) {
                LdfPhysicalRange r;
                bool minFrac = false, maxFrac = false;
                // The limits are read with their sign: a negative one is outside the raw range, not 0.
                const double minRead = Number(parts.value(1), &minFrac);
                const double maxRead = Number(parts.value(2), &maxFrac);
                const bool negative = minRead < 0 || maxRead < 0;
                r.rawMin = Integer(parts.value(1), &minFrac);
                r.rawMax = Integer(parts.value(2), &maxFrac);
                if (minFrac)
                    Warn(QStringLiteral("Min Value of Physical Value shall be an \"Integer\" value - ") + enc.name);
                if (maxFrac)
                    Warn(QStringLiteral("Max Value of Physical Value shall be an \"Integer\" value for - ") + enc.name);
                r.scale = Number(parts.value(3));
                r.offset = Number(parts.value(4));
                r.unit = quoted;
                if (r.rawMin > 65535 || minRead < 0)
                    Warn(QStringLiteral(
                             "Min Value of Physical Value out of Range ( 0 - 65535 ) for the Encoding type - ") +
                         enc.name);
                if (r.rawMax > 65535 || maxRead < 0)
                    Warn(QStringLiteral(
                             "Max Value of Physical Value out of Range ( 0 - 65535 ) for the Encoding type - ") +
                         enc.name);
                if (negative ? maxRead < minRead : r.rawMax < r.rawMin)
                    Warn(QStringLiteral("Max Value of Physical Value is less than Min Value for the Encoding type - ") +
                         enc.name);
                // A range with a negative limit stands for no raw value: warned, and none of it kept; so is one
                // whose limit is no integer (its first digits are no limit the file gave). Scale and offset that
                // take a value beyond what a number text can hold give the range no values.
                const bool whole = IsIntegerText(parts.value(1)) && IsIntegerText(parts.value(2));
                if (!negative && whole) {
                    if (r.Count() > 0 && !r.PhysicalValuesFit())
                        Warn(QStringLiteral("Physical Value out of Range for the Encoding type - ") + enc.name);
                    else
                        ranges << r;
                }
                ++enc.physicalRangeCount;
            } else if (key == QLatin1String("bcd_value")) {
                enc.bcdTexts << line.mid(line.indexOf(key) + key.size()).remove(QLatin1Char(',')).trimmed();
            } else if (key == QLatin1String("ascii_value")) {
                enc.asciiTexts << line.mid(line.indexOf(key) + key.size()).remove(QLatin1Char(',')).trimmed();
            } else if (!line.trimmed().isEmpty()) {
                Warn(QStringLiteral("Invalid Encoding Type \"%1\" present in \"Signal_encoding_types\" Section")
                         .arg(line));
            }
        }
        if (enc.logicalValues.isEmpty() && enc.physicalRangeCount == 0 && enc.bcdTexts.isEmpty() &&
            enc.asciiTexts.isEmpty())
            continue;
        // The ranges follow the listed values; each is held whole, its texts made when a value is asked for.
        for (const LdfPhysicalRange &r : ranges)
            enc.logicalValues.Append(r);
        encodingTypes << enc;
    }
    return true;
}

// Signal representation (optional).
bool LDFParser::ReadRepresentations(const QString &text)
{
    QString body;
    qsizetype end = 0;
    QVector<Item> items;
    const Found f = Section(text, "Signal_representation", 0, &body, &end);
    if (f == Found::BadBraces || (f == Found::Yes && !SplitItems(body, &items)))
        return Fail(QStringLiteral("Parsing aborted since brace mismatch in the section \"Signal_representation\""));
    QSet<QString> listed;
    for (const Item &it : items) {
        const qsizetype colon = it.head.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            continue;
        LdfRepresentation r;
        r.encodingName = it.head.left(colon).trimmed();
        for (const QString &s : Words(it.head.mid(colon + 1), ",:;")) {
            if (listed.contains(s))
                Warn(QStringLiteral("The Signal has appeared twice in the Signal Representation - ") + s);
            if (!signalTable.contains(s))
                Warn(QStringLiteral("Signal present in \"Signal Representation\", but not listed in the signals "
                                    "section - ") +
                     s);
            listed.insert(s);
            r.signalNames << s;
        }
        representations << r;
    }
    return true;
}

const LdfEncodingType *LDFParser::EncodingByName(const QString &name) const
{
    for (const LdfEncodingType &e : encodingTypes)
        if (e.name == name)
            return &e;
    return nullptr;
}

const LdfRepresentation *LDFParser::RepresentationOfSignal(const QString &signal) const
{
    for (const LdfRepresentation &r : representations)
        if (r.signalNames.contains(signal))
            return &r;
    return nullptr;
}
