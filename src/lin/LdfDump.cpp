#include "lin/LdfDump.h"

#include "lin/LdfParser.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {

QString NodeNameOfIndex(const LDFParser &p, uint32_t index)
{
    for (auto n = p.nodeIndex.cbegin(); n != p.nodeIndex.cend(); ++n)
        if (n.value() == index)
            return n.key();
    return {};
}

QJsonObject SignalToJson(const LDFParser &p, const QString &name, uint16_t offset)
{
    QJsonObject o;
    o["name"] = name;
    o["start_bit"] = offset;
    const LdfSignalRecord *s = p.SignalByName(name);
    if (s == nullptr)
        return o;
    o["length"] = s->length;
    // A byte array has one initial value per byte; a scalar one.
    if (s->initialValues.size() == 1) {
        o["initial_value"] = s->initialValues.first();
    } else {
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
    o["factor"] = 1;
    o["offset"] = 0;
    o["min"] = 0;
    o["max"] = 0;
    o["unit"] = QString();
    if (const LdfRepresentation *r = p.RepresentationOfSignal(name)) {
        if (const LdfEncodingType *e = p.EncodingByName(r->encodingName)) {
            for (const LdfLogicalValue &v : e->logicalValues.Listed()) {
                const QString key = QString::number(v.value);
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

QJsonObject FrameToJson(const LDFParser &p, const LdfFrame &f)
{
    QJsonObject o;
    o["name"] = f.name;
    o["id"] = f.id;
    o["dlc"] = f.length;
    o["transmitters"] = QJsonArray{f.publisher};
    QList<std::pair<uint16_t, QString>> order;
    for (auto s = f.signalOffsets.cbegin(); s != f.signalOffsets.cend(); ++s)
        order.append({s.value(), s.key()});
    std::stable_sort(order.begin(), order.end());
    QJsonArray signalArray;
    for (const auto &[offset, name] : order)
        signalArray.append(SignalToJson(p, name, offset));
    o["signals"] = signalArray;
    return o;
}

} // namespace

QJsonObject LdfModelToJson(const LDFParser &parser, const QString &fileName)
{
    QList<const LdfFrame *> frames;
    for (const LdfFrame &f : parser.frames)
        frames.append(&f);
    std::stable_sort(frames.begin(), frames.end(), [](const LdfFrame *a, const LdfFrame *b) {
        return a->id != b->id ? a->id < b->id : a->name < b->name;
    });
    QJsonArray frameArray;
    for (const LdfFrame *f : frames)
        frameArray.append(FrameToJson(parser, *f));
    QJsonArray problems;
    for (qsizetype i = 0; i < g_LdfErrorDescriptions.size(); ++i)
        problems.append(QJsonObject{{"type", g_LdfErrorTypes.value(i)}, {"description", g_LdfErrorDescriptions[i]}});
    QJsonObject root;
    root["file"] = fileName;
    root["format"] = "ldf";
    root["protocol_version"] = parser.header.protocolVersion;
    root["speed_kbps"] = parser.header.speed;
    root["frames"] = frameArray;
    root["problems"] = problems;
    return root;
}

bool DumpLdfFile(const QString &path, QByteArray *json, QString *error)
{
    if (!QFileInfo(path).isFile() || !QFileInfo(path).isReadable()) {
        *error = QStringLiteral("cannot open %1").arg(path);
        return false;
    }
    LDFParser parser;
    parser.ParseQuietly(path);
    *json = QJsonDocument(LdfModelToJson(parser, QFileInfo(path).fileName())).toJson(QJsonDocument::Indented);
    return true;
}
