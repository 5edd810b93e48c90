// The Frames section and the optional frame sections after it (sporadic, event-triggered and diagnostic frames),
// and the frames' data buffers.
#include "lin/LdfParser.h"
#include "lin/LdfReadRules.h"
#include "lin/LdfSectionText.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

using namespace ldf;

namespace {

// A LIN identifier: a letter or '_', then letters, digits and '_' (ASCII).
bool IsIdentifier(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        if (!letter && (i == 0 || c < u'0' || c > u'9'))
            return false;
    }
    return true;
}

// The text without the ASCII white space around it (a blank of another kind stays, to be shown).
QString AsciiTrimmed(QString text)
{
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    while (!text.isEmpty() && blank(text.front()))
        text.remove(0, 1);
    while (!text.isEmpty() && blank(text.back()))
        text.chop(1);
    return text;
}

// A name as the list shows it: characters outside printable ASCII as \uXXXX, so a blank of another kind is seen.
QString Printable(const QString &name)
{
    QString out;
    for (const QChar c : name) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            out += c;
        else
            out += QStringLiteral("\\u") + QString::number(c.unicode(), 16).rightJustified(4, u'0').toUpper();
    }
    return QLatin1Char('"') + out + QLatin1Char('"');
}

} // namespace

// Frames: identifier, publisher, length and the signal offsets, with the initial data built from the signals.
bool LDFParser::ReadFrames(const QString &text, qsizetype &pos)
{
    qsizetype end = 0;
    QVector<Item> items;
    qsizetype framesAt = 0;
    QString framesBody;
    const Found f = Section(text, "Frames", pos, &framesBody, &end, &framesAt);
    if (f == Found::Missing)
        return Fail(QStringLiteral("Parsing aborted due to missing \"Frames\" tag"));
    QString dyn;
    qsizetype dynEnd = 0;
    if (Section(text, "dynamic_frames", pos, &dyn, &dynEnd) == Found::Yes && dynEnd <= framesAt) {
        for (const QString &w : Words(dyn, ",;")) {
            bool frac = false;
            dynamicFrameIds << Held16(Integer(w, &frac));
            // No frame has been read yet: the warning names the identifier as written.
            if (frac)
                Warn(QStringLiteral("dynamic frame id shall be an \"Integer\" value for Frame - ") + w);
        }
    }
    if (f == Found::BadBraces || !SplitItems(framesBody, &items)) {
        // Name the frame whose block the braces went wrong in: the last frame heading of the section.
        QString name;
        QRegularExpressionMatchIterator heads =
            QRegularExpression(QStringLiteral("(\\w+)\\s*:[^{};]*\\{")).globalMatch(framesBody);
        while (heads.hasNext())
            name = heads.next().captured(1);
        return Fail(QStringLiteral("Parsing aborted since brace mismatch in the \"Frames\" section for Frame - ") +
                    name);
    }
    QSet<uint16_t> used;
    QSet<QString> names;
    for (const Item &it : items) {
        if (!it.block) {
            LeaveOut(LdfItem::Frame, QStringLiteral("%1 (no signal block in braces)").arg(it.head.left(60)));
            continue;
        }
        LdfFrame fr;
        const qsizetype colon = it.head.indexOf(QLatin1Char(':'));
        fr.name = (colon < 0 ? it.head : it.head.left(colon)).trimmed();
        // A frame is known by its name: one that is blank or no identifier names no frame the database can hold.
        if (!IsIdentifier(fr.name)) {
            LeaveOut(LdfItem::Frame, QStringLiteral("%1 (its name is no identifier: a letter or '_', then letters, "
                                                    "digits and '_')")
                                         .arg(Printable(AsciiTrimmed(colon < 0 ? it.head : it.head.left(colon)))));
            continue;
        }
        const QStringList parts = it.head.mid(colon + 1).split(QLatin1Char(','));
        bool frac = false;
        const QString idText = parts.value(0).trimmed();
        const uint32_t id = Integer(parts.value(0), &frac);
        fr.id = Held16(id);
        // A negative identifier is no frame of the bus (it read as 0 before, another frame's identifier).
        if (Number(idText) < 0) {
            LeaveOut(LdfItem::Frame, QStringLiteral("%1 (its identifier %2 is negative)").arg(fr.name, idText));
            continue;
        }
        if (frac)
            Warn(QStringLiteral("Frame Id shall be an \"Integer\" value for frame - ") + fr.name);
        if (id > 59 && id != 62)
            Warn(QStringLiteral("Frame Id out of Range [ (0-59) or 62 ] for frame - ") + fr.name);
        if (used.contains(fr.id) && !dynamicFrameIds.contains(fr.id))
            Warn(QStringLiteral("Frame Id not a Dynamic Frame - ") + fr.name);
        // One identifier is one frame of the database: the first keeps it (only a dynamic identifier is shared).
        if (used.contains(fr.id) && !dynamicFrameIds.contains(fr.id)) {
            LeaveOut(LdfItem::Frame,
                     QStringLiteral("%1 (an earlier frame has its identifier %2)").arg(fr.name, idText));
            continue;
        }
        fr.publisher = parts.value(1).trimmed();
        if (!nodeIndex.contains(fr.publisher))
            return Fail(QStringLiteral("Parsing aborted since Frame definition not in a valid Format for Frame -  ") +
                        fr.name);
        uint32_t size = 0;
        if (parts.size() > 2 && !parts[2].trimmed().isEmpty()) {
            bool sizeFrac = false;
            size = Integer(parts[2], &sizeFrac);
            fr.length = Held16(size);
            if (sizeFrac)
                Warn(QStringLiteral("Frame_size shall be an \"Integer\" value for Frame - ") + fr.name);
            // A LIN frame holds 1 to 8 bytes: any other size describes no frame the bus carries.
            if (size < 1 || size > 8) {
                LeaveOut(LdfItem::Frame, QStringLiteral("%1 (its size %2 is not 1 to 8 bytes)")
                                             .arg(fr.name, parts[2].trimmed()));
                continue;
            }
        } else {
            fr.length = fr.id <= 31 ? 2 : fr.id <= 47 ? 4 : 8;
            size = fr.length;
        }
        QVector<Item> sigs;
        if (it.body.contains(QLatin1Char('{')) || !SplitItems(it.body, &sigs))
            return Fail(QStringLiteral("Parsing aborted since brace mismatch in the \"Frames\" section for Frame - ") +
                        fr.name);
        for (const Item &s : sigs) {
            const QString name = s.head.section(QLatin1Char(','), 0, 0).trimmed();
            bool f2 = false;
            const uint32_t offset = Integer(s.head.section(QLatin1Char(','), 1), &f2);
            if (f2)
                Warn(QStringLiteral("Signal Offset shall be an \"Integer\" value for Signal - ") + name);
            // Compared in 64 bits: a frame of size 0 has no valid offset. A signal placed past the frame's bytes,
            // or reaching past them, has no place in it: that place is left out, named.
            const LdfSignalRecord *record = SignalByName(name);
            const uint64_t reach = uint64_t(offset) + (record ? record->length : 1);
            if (uint64_t(offset) >= 8 * uint64_t(size)) {
                Warn(QStringLiteral("Signal Offset out of Range [ 1 - ( 8*Frame_size -  1 ) ] for Signal - ") + name);
                LeaveOut(LdfItem::SignalPlace, QStringLiteral("%1.%2 (its offset %3 lies past the frame's %4 bytes)")
                                                   .arg(fr.name, name)
                                                   .arg(offset)
                                                   .arg(size));
                continue;
            }
            if (reach > 8 * uint64_t(size)) {
                LeaveOut(LdfItem::SignalPlace,
                         QStringLiteral("%1.%2 (its offset %3 and length %4 reach past the frame's %5 bytes)")
                             .arg(fr.name, name)
                             .arg(offset)
                             .arg(record ? record->length : 1)
                             .arg(size));
                continue;
            }
            if (!fr.signalOffsets.contains(name))
                fr.signalOffsets.insert(name, Held16(offset));
        }
        // Frames longer than the eight bytes the data buffers hold are cut to them.
        const int held = qMin<int>(fr.length, 8);
        fr.initialData = QByteArray(held, '\0');
        for (auto o = fr.signalOffsets.cbegin(); o != fr.signalOffsets.cend(); ++o) {
            const LdfSignalRecord *s = SignalByName(o.key());
            if (s == nullptr || s->initialValues.isEmpty())
                continue;
            uint8_t *data = reinterpret_cast<uint8_t *>(fr.initialData.data());
            if (!s->byteArray) {
                const int length = qMin<int>(s->length, 8 * held - o.value());
                if (length > 0)
                    SetBitField(data, o.value(), length, s->initialValues.first());
                continue;
            }
            // A byte array: each initial value is one byte of it, in order, as far as the signal and the
            // frame's data reach.
            for (qsizetype k = 0; k < s->initialValues.size(); ++k) {
                const int start = o.value() + int(8 * k);
                const int length = qMin<int>(qMin<int>(8, int(s->length) - int(8 * k)), 8 * held - start);
                if (length <= 0)
                    break;
                SetBitField(data, start, length, s->initialValues[k] & 0xFFu);
            }
        }
        // One name names one frame: the first keeps it.
        if (names.contains(fr.name)) {
            LeaveOut(LdfItem::Frame, QStringLiteral("%1 (an earlier frame has its name)").arg(fr.name));
            continue;
        }
        names.insert(fr.name);
        used.insert(fr.id);
        InsertByName(frames, fr);
    }
    pos = end;
    return true;
}

// The optional frame sections after the frames: sporadic, event-triggered and diagnostic frames.
void LDFParser::ReadFrameSections(const QString &text, qsizetype afterFrames)
{
    QVector<Item> items;
    QString part;
    qsizetype partEnd = 0;
    // The items of a section found after the frames; a section whose items cannot be told apart is left out
    // whole, named once (and not again as a heading no reader took).
    const auto readSection = [&](const char *word) {
        qsizetype at = -1;
        const Found found = Section(text, word, afterFrames, &part, &partEnd, &at);
        if (found == Found::Missing)
            return false;
        if (found == Found::Yes && SplitItems(part, &items))
            return true;
        // A heading word without its brace begins no section: there is nothing of one to name.
        qsizetype k = at;
        while (k < text.size() && (text[k].isLetterOrNumber() || text[k] == u'_'))
            ++k;
        while (k < text.size() && text[k].isSpace())
            ++k;
        if (k >= text.size() || text[k] != u'{')
            return false;
        t_takenHeadings.remove(at);
        t_namedHeadings.insert(at);
        LeaveOut(LdfItem::Section,
                 QStringLiteral("%1 (its braces do not pair: none of its items is read, at line %2)")
                     .arg(QLatin1String(word))
                     .arg(LineOf(text, at)),
                 at);
        return false;
    };
    if (readSection("Sporadic_frames")) {
        for (const Item &it : items) {
            const qsizetype colon = it.head.indexOf(QLatin1Char(':'));
            if (colon <= 0)
                continue;
            LdfSporadicFrame s;
            s.name = it.head.left(colon).trimmed();
            s.frames = Words(it.head.mid(colon + 1), ",:;");
            InsertByName(sporadicFrames, s);
        }
    }
    items.clear();
    if (readSection("Event_triggered_frames")) {
        for (const Item &it : items) {
            const qsizetype colon = it.head.indexOf(QLatin1Char(':'));
            if (colon <= 0)
                continue;
            LdfEventTriggeredFrame e;
            e.name = it.head.left(colon).trimmed();
            QStringList words = Words(it.head.mid(colon + 1), ",:;");
            // A collision-resolving schedule table may stand before the identifier.
            if (!words.isEmpty() && !words.first().at(0).isDigit())
                words.removeFirst();
            bool frac = false;
            const uint32_t id = Integer(words.value(0), &frac);
            e.id = Held16(id);
            if (frac)
                Warn(QStringLiteral("Event Triggered frame id shall be an \"Integer\" value"));
            if (id > 59)
                Warn(QStringLiteral("Frame Id of Event Triggered Frame out of Range ( 0 - 59 ) for Frame - ") + e.name);
            // Only the unconditional frames are in the frame vector yet.
            const bool taken = id <= 0xFFFF && std::any_of(frames.cbegin(), frames.cend(),
                                                           [&e](const LdfFrame &f) { return f.id == e.id; });
            if (taken && !dynamicFrameIds.contains(e.id))
                Warn(QStringLiteral("Frame Id not a Dynamic Frame - ") + e.name);
            e.frames = words.mid(1);
            InsertByName(eventTriggeredFrames, e);
        }
    }
    items.clear();
    if (readSection("Diagnostic_frames")) {
        for (const Item &it : items) {
            if (!it.block) {
                LeaveOut(LdfItem::Frame, QStringLiteral("%1 (no signal block in braces)").arg(it.head.left(60)));
                continue;
            }
            LdfDiagnosticFrame d;
            const qsizetype colon = it.head.indexOf(QLatin1Char(':'));
            d.name = (colon < 0 ? it.head : it.head.left(colon)).trimmed();
            const uint32_t id = Integer(colon < 0 ? QString() : it.head.mid(colon + 1));
            d.id = Held16(id);
            if ((d.name == QLatin1String("MasterReq") && id != 0x3C) ||
                (d.name == QLatin1String("SlaveResp") && id != 0x3D))
                Warn(QStringLiteral("Diagnostic Frames Definition is incorrect for - ") + d.name);
            QVector<Item> sigs;
            SplitItems(it.body, &sigs);
            for (const Item &s : sigs) {
                const QString name = s.head.section(QLatin1Char(','), 0, 0).trimmed();
                const uint16_t offset = Held16(Integer(s.head.section(QLatin1Char(','), 1)));
                d.signalOffsets.insert(name, offset);
                const auto diag = diagnosticSignals.constFind(name);
                if (diag != diagnosticSignals.cend() && diag->initialValues.size() == 1 && offset / 8 < 8)
                    d.initialData[offset / 8] = uint8_t(diag->initialValues.first() & 0xFF);
            }
            if (FrameByName(d.name) != nullptr) {
                LeaveOut(LdfItem::Frame, QStringLiteral("%1 (an earlier frame has its name)").arg(d.name));
                continue;
            }
            diagnosticFrames << d;
            LdfFrame fr;
            fr.name = d.name;
            fr.id = d.id;
            fr.length = 8;
            fr.signalOffsets = d.signalOffsets;
            InsertByName(frames, fr);
        }
    }
}

void LDFParser::InitFrameBuffers()
{
    for (LdfFrame &f : frames) {
        std::fill(std::begin(f.data), std::end(f.data), uint8_t(0));
        std::copy_n(f.initialData.constData(), qMin<qsizetype>(f.initialData.size(), 8), f.data);
    }
    uint32_t nad = 0;
    for (const LdfNodeRecord &n : nodes) {
        if (n.configuredNad >= 1 && n.configuredNad <= 127) {
            nad = n.configuredNad;
            break;
        }
    }
    for (LdfDiagnosticFrame &d : diagnosticFrames) {
        std::fill(std::begin(d.nadData), std::end(d.nadData), uint8_t(0));
        std::fill(std::begin(d.data), std::end(d.data), uint8_t(0));
        d.nadData[0] = d.data[0] = uint8_t(nad);
    }
}

void LDFParser::ResetFrameData()
{
    for (LdfFrame &f : frames) {
        if (f.initialData.isEmpty())
            continue;
        std::fill(std::begin(f.data), std::end(f.data), uint8_t(0));
        std::copy_n(f.initialData.constData(), qMin<qsizetype>(f.initialData.size(), 8), f.data);
    }
    for (LdfDiagnosticFrame &d : diagnosticFrames)
        std::copy(std::begin(d.initialData), std::end(d.initialData), d.data);
}

void SetBitField(uint8_t *buffer, int start, int length, uint32_t value)
{
    for (int i = 0; i < length; ++i) {
        // A value has 32 bits: the bits of a longer field past them are 0, not the value again.
        if (i < 32 && ((value >> i) & 1u))
            buffer[(start + i) / 8] |= uint8_t(1u << ((start + i) % 8));
    }
}
