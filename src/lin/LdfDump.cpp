/*
 * Turns a parsed LIN description into one JSON object. DumpLdfFile checks the file, parses it and
 * hands the model to LdfModelToJson, which builds the root from one helper per section; the
 * helpers only read the parser. Node indexes are turned back into names, and frames pull in their
 * signals' length, receivers and encoding from the other tables. The problems come from the
 * program-wide lists that the parse fills, not from the parser object, so the dump has to be made
 * before another parse replaces them.
 */
#include "lin/LdfDump.h"

#include "lin/LdfParser.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {

// Searches the name-to-index map backwards. Indexes count from 1; a signal whose publisher is no
// known node holds 0, which matches nothing and gives an empty name.
QString NodeNameOfIndex(const LDFParser &p, uint32_t index)
{
    for (auto n = p.nodeIndex.cbegin(); n != p.nodeIndex.cend(); ++n)
        if (n.value() == index)
            return n.key();
    return {};
}

// Two upper-case digits a byte with blanks between: the bytes 10 and 255 give "0A FF".
QString Hex(const uint8_t *bytes, qsizetype n)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bytes), n).toHex(' ').toUpper());
}

// Joins what the frame knows (name and offset) with the signal table, then with the encoding found
// through the signal's representation.
QJsonObject SignalToJson(const LDFParser &p, const QString &name, uint16_t offset)
{
    QJsonObject o;
    o["name"] = name;
    o["start_bit"] = offset;
    const LdfSignalRecord *s = p.SignalByName(name);
    // A frame may list a signal that no section defines; it keeps just its name and start bit.
    if (s == nullptr)
        return o;
    o["length"] = s->length;
    // A byte array has one initial value per byte; a scalar one.
    if (!s->byteArray && s->initialValues.size() == 1) {
        o["initial_value"] = s->initialValues.first();
    } else {
        // A byte array of one byte is still written as an array. Diagnostic signals enter the
        // signal table without initial values, so they get an empty array here.
        QJsonArray bytes;
        for (const uint16_t v : s->initialValues)
            bytes.append(v);
        o["initial_value"] = bytes;
    }
    QJsonArray receivers;
    for (const uint32_t index : s->subscribers)
        receivers.append(NodeNameOfIndex(p, index));
    o["receivers"] = receivers;
    QJsonObject values;
    // These stay when the signal has no representation, when its encoding was not read, or when
    // that encoding has no physical range.
    o["factor"] = 1;
    o["offset"] = 0;
    o["min"] = 0;
    o["max"] = 0;
    o["unit"] = QString();
    if (const LdfRepresentation *r = p.RepresentationOfSignal(name)) {
        if (const LdfEncodingType *e = p.EncodingByName(r->encodingName)) {
            for (const LdfLogicalValue &v : e->logicalValues.Listed()) {
                const QString key = QString::number(v.value);
                // The first text of a value wins: 3 "On" followed by 3 "Off" gives "3": "On".
                if (!values.contains(key))
                    values[key] = v.text;
            }
            // The reference tools keep one range, the last the file gives.
            if (!e->logicalValues.Ranges().isEmpty()) {
                const LdfPhysicalRange &range = e->logicalValues.Ranges().last();
                o["factor"] = range.scale;
                o["offset"] = range.offset;
                o["min"] = double(range.rawMin);
                o["max"] = double(range.rawMax);
                o["unit"] = range.unit;
            }
        }
    }
    o["values"] = values;
    return o;
}

// Diagnostic frames stand among the parser's frames too, entered without publisher or initial
// data, so both come out empty here; DiagnosticFramesToJson gives their bytes.
QJsonObject FrameToJson(const LDFParser &p, const LdfFrame &f)
{
    QJsonObject o;
    o["name"] = f.name;
    o["id"] = f.id;
    o["dlc"] = f.length;
    o["transmitters"] = QJsonArray{f.publisher};
    o["initial_data"] = Hex(reinterpret_cast<const uint8_t *>(f.initialData.constData()), f.initialData.size());
    QList<std::pair<uint16_t, QString>> order;
    for (auto s = f.signalOffsets.cbegin(); s != f.signalOffsets.cend(); ++s)
        order.append({s.value(), s.key()});
    // Pairs compare by offset, then name, so overlapping signals have a fixed order too: B at 8, C
    // at 0 and A at 8 come out as C, A, B.
    std::stable_sort(order.begin(), order.end());
    QJsonArray signalArray;
    for (const auto &[offset, name] : order)
        signalArray.append(SignalToJson(p, name, offset));
    o["signals"] = signalArray;
    return o;
}

QJsonArray NumberArray(const QVector<uint16_t> &values)
{
    QJsonArray a;
    for (const uint16_t v : values)
        a.append(v);
    return a;
}

QJsonArray NodeNames(const LDFParser &p, const QVector<uint32_t> &indexes)
{
    QJsonArray names;
    for (const uint32_t index : indexes)
        names.append(NodeNameOfIndex(p, index));
    return names;
}

// The Nodes section and every node's attributes, in index order (nodes that only the attributes name last).
QJsonObject NodesToJson(const LDFParser &p)
{
    QList<const LdfNodeRecord *> order;
    for (const LdfNodeRecord &n : p.nodes)
        order.append(&n);
    std::stable_sort(order.begin(), order.end(), [](const LdfNodeRecord *a, const LdfNodeRecord *b) {
        // Index 0 marks a node that the Nodes section does not name. 0x10000 is above any 16-bit
        // index, so 0, 2, 1 sorts as 1, 2, 0.
        return (a->index == 0 ? 0x10000 : a->index) < (b->index == 0 ? 0x10000 : b->index);
    });
    QJsonArray slaves;
    QJsonArray records;
    for (const LdfNodeRecord *n : order) {
        if (n->index != 0 && n->name != p.masterNode)
            slaves.append(n->name);
        QJsonObject r;
        r["name"] = n->name;
        r["index"] = n->index;
        r["lin_protocol"] = n->linProtocol;
        // A double holds every 32-bit number exactly, so even an out-of-range value, which the
        // parser warns about but keeps, is written unchanged.
        r["configured_nad"] = double(n->configuredNad);
        r["supplier_id"] = double(n->supplierId);
        r["function_id"] = double(n->functionId);
        r["variant"] = double(n->variant);
        r["response_error"] = n->responseErrorSignal;
        r["p2_min_ms"] = n->p2MinMs;
        r["st_min_ms"] = n->stMinMs;
        QJsonObject frames;
        // A frame listed without "=" has the identifier 0.
        for (auto f = n->configurableFrames.cbegin(); f != n->configurableFrames.cend(); ++f)
            frames[f.key()] = double(f.value());
        r["configurable_frames"] = frames;
        records.append(r);
    }
    QJsonObject o;
    o["master"] = p.masterNode;
    o["time_base_ms"] = p.timeBaseMs;
    o["jitter_ms"] = p.jitterMs;
    o["slaves"] = slaves;
    o["attributes"] = records;
    return o;
}

// Every signal of the signal table by name (the diagnostic signals among them), with its publisher and
// subscribers by name.
QJsonArray SignalTableToJson(const LDFParser &p)
{
    QJsonArray out;
    for (const LdfSignalRecord &s : p.signalTable) {
        QJsonObject o;
        o["name"] = s.name;
        o["length"] = s.length;
        o["initial_values"] = NumberArray(s.initialValues);
        o["publisher"] = NodeNameOfIndex(p, s.publisher);
        o["subscribers"] = NodeNames(p, s.subscribers);
        // Decided by name alone. When both sections define a name, the table holds the record of
        // the Signals section, and the flag is still true.
        o["diagnostic"] = p.diagnosticSignals.contains(s.name);
        out.append(o);
    }
    return out;
}

// The initial bytes of diagnostic signals are found here, since their signal table records carry
// none.
QJsonArray DiagnosticSignalsToJson(const LDFParser &p)
{
    QJsonArray out;
    for (const LdfDiagSignal &d : p.diagnosticSignals)
        out.append(
            QJsonObject{{"name", d.name}, {"length", d.length}, {"initial_values", NumberArray(d.initialValues)}});
    return out;
}

QJsonArray DiagnosticFramesToJson(const LDFParser &p)
{
    QJsonArray out;
    for (const LdfDiagnosticFrame &d : p.diagnosticFrames) {
        QJsonObject o;
        o["name"] = d.name;
        o["id"] = d.id;
        o["dlc"] = d.length;
        QJsonObject offsets;
        for (auto s = d.signalOffsets.cbegin(); s != d.signalOffsets.cend(); ++s)
            offsets[s.key()] = s.value();
        o["signal_offsets"] = offsets;
        // The buffer has a fixed eight bytes, whatever the signals cover.
        o["initial_data"] = Hex(d.initialData, 8);
        out.append(o);
    }
    return out;
}

QJsonArray ScheduleTablesToJson(const LDFParser &p)
{
    QJsonArray out;
    for (const LdfScheduleTable &t : p.scheduleTables) {
        QJsonArray entries;
        // The order of the entries is kept, as it is the order of the schedule. The parser has
        // already held each delay between 0 and its maximum, so no infinity or NaN, which JSON
        // cannot express, gets here.
        for (const LdfScheduleEntry &e : t.entries)
            entries.append(QJsonObject{{"command", e.command}, {"delay_ms", e.delayMs}});
        out.append(QJsonObject{{"name", t.name}, {"entries", entries}});
    }
    return out;
}

// The encoding types in file order, each with what the file lists and the signals whose representation names it.
QJsonArray EncodingsToJson(const LDFParser &p)
{
    QJsonArray out;
    for (const LdfEncodingType &e : p.encodingTypes) {
        QJsonArray listed;
        for (const LdfLogicalValue &v : e.logicalValues.Listed())
            listed.append(QJsonObject{{"value", v.value}, {"text", v.text}});
        QJsonArray ranges;
        // All the ranges the parser kept are listed, whereas SignalToJson takes only the last.
        for (const LdfPhysicalRange &r : e.logicalValues.Ranges())
            ranges.append(QJsonObject{{"min", double(r.rawMin)},
                                      {"max", double(r.rawMax)},
                                      {"scale", r.scale},
                                      {"offset", r.offset},
                                      {"unit", r.unit}});
        QStringList users;
        // Several representations may name one encoding; their signal lists are joined in file
        // order, and a signal listed twice appears twice.
        for (const LdfRepresentation &r : p.representations)
            if (r.encodingName == e.name)
                users << r.signalNames;
        QJsonObject o;
        o["name"] = e.name;
        o["logical_values"] = listed;
        o["physical_ranges"] = ranges;
        o["bcd_values"] = QJsonArray::fromStringList(e.bcdTexts);
        o["ascii_values"] = QJsonArray::fromStringList(e.asciiTexts);
        o["signals"] = QJsonArray::fromStringList(users);
        out.append(o);
    }
    return out;
}

} // namespace

// Sorts pointers, so no frame is copied and the parser's own name order stays untouched. The
// problem lists match this model only if its parse was the latest one.
QJsonObject LdfModelToJson(const LDFParser &parser, const QString &fileName)
{
    QList<const LdfFrame *> frames;
    for (const LdfFrame &f : parser.frames)
        frames.append(&f);
    std::stable_sort(frames.begin(), frames.end(), [](const LdfFrame *a, const LdfFrame *b) {
        // Dynamic frames may share an identifier, so the name settles the order between them.
        return a->id != b->id ? a->id < b->id : a->name < b->name;
    });
    QJsonArray frameArray;
    for (const LdfFrame *f : frames)
        frameArray.append(FrameToJson(parser, *f));
    QJsonArray problems;
    // Fail and Warn append to both lists together, so index i pairs a description with its type.
    for (qsizetype i = 0; i < g_LdfErrorDescriptions.size(); ++i)
        problems.append(QJsonObject{{"type", g_LdfErrorTypes.value(i)}, {"description", g_LdfErrorDescriptions[i]}});
    QJsonArray eventTriggered;
    for (const LdfEventTriggeredFrame &e : parser.eventTriggeredFrames)
        eventTriggered.append(
            QJsonObject{{"name", e.name}, {"id", e.id}, {"frames", QJsonArray::fromStringList(e.frames)}});
    QJsonArray sporadic;
    for (const LdfSporadicFrame &s : parser.sporadicFrames)
        sporadic.append(QJsonObject{{"name", s.name}, {"frames", QJsonArray::fromStringList(s.frames)}});
    QJsonArray representations;
    for (const LdfRepresentation &r : parser.representations)
        representations.append(
            QJsonObject{{"encoding", r.encodingName}, {"signals", QJsonArray::fromStringList(r.signalNames)}});
    QJsonObject root;
    // QJsonObject keeps its keys sorted, so the order of these assignments does not show in the
    // output.
    root["file"] = fileName;
    root["format"] = "ldf";
    root["protocol_version"] = parser.header.protocolVersion;
    root["language_version"] = parser.header.languageVersion;
    root["speed_kbps"] = parser.header.speed;
    root["nodes"] = NodesToJson(parser);
    root["signal_table"] = SignalTableToJson(parser);
    root["diagnostic_signals"] = DiagnosticSignalsToJson(parser);
    root["dynamic_frame_ids"] = NumberArray(parser.dynamicFrameIds);
    root["frames"] = frameArray;
    root["event_triggered_frames"] = eventTriggered;
    root["sporadic_frames"] = sporadic;
    root["diagnostic_frames"] = DiagnosticFramesToJson(parser);
    root["schedule_tables"] = ScheduleTablesToJson(parser);
    root["signal_encoding_types"] = EncodingsToJson(parser);
    root["signal_representation"] = representations;
    root["problems"] = problems;
    return root;
}

// Writes *error only on failure and *json only on success; both pointers must be valid.
bool DumpLdfFile(const QString &path, QByteArray *json, QString *error)
{
    // Checked before parsing, as false is returned for an unreadable file alone; errors in the
    // content are reported through the "problems" array.
    if (!QFileInfo(path).isFile() || !QFileInfo(path).isReadable()) {
        *error = QStringLiteral("cannot open %1").arg(path);
        return false;
    }
    LDFParser parser;
    // Must run before LdfModelToJson, which reads both this parser and the problem lists it
    // leaves.
    parser.ParseQuietly(path);
    *json = QJsonDocument(LdfModelToJson(parser, QFileInfo(path).fileName())).toJson(QJsonDocument::Indented);
    return true;
}
