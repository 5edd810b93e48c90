/*
 * Turns the frames held by a CDbcImporter into one JSON object, read-only on the model.
 * DumpDbcFile reads and parses a file, DbcModelToJson orders the frames, and FrameToJson and
 * SignalToJson build the nested objects. Each signal carries both ends of its bit range, because
 * the sort within a frame relies on the least significant bit whatever the byte order. The output
 * holds copies of the texts and numbers, so it stays valid once the importer has freed its frames.
 */
#include "database/import/DbcDump.h"

#include "database/import/DbcImporter.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <map>

namespace {

// The least significant bit of a big-endian signal, numbered as the bits of a little-endian frame (bit 0 the
// lowest bit of byte 0): from the most significant bit, down within a byte and on to the top of the next byte.
// Counted in the big-endian order, where the bits follow each other one by one.
qint64 BigEndianLsb(qint64 msb, qint64 length)
{
    if (msb < 0 || length < 1)
        return msb;
    // The first term turns msb into its place in the big-endian order, and the return line turns
    // the last bit's place back. With msb 7 and length 16, index is 0 + 0 + 15 = 15, which gives
    // bit 8, the lowest bit of byte 1.
    const qint64 index = (msb / 8) * 8 + (7 - msb % 8) + length - 1;
    return (index / 8) * 8 + (7 - index % 8);
}

QJsonObject SignalToJson(const VectorSignalNode *s, const QJsonValue &muxValue)
{
    QJsonObject o;
    o["name"] = s->szSignalName.Text();
    const qint64 start = s->iStartBit;
    const qint64 length = s->iLength;
    qint64 lsb = start, msb = start;
    if (s->szByteOrder == QStringLiteral("MOTOROLA")) {
        o["byte_order"] = "big_endian";
        lsb = BigEndianLsb(start, length);
    } else {
        if (s->szByteOrder == QStringLiteral("INTEL"))
            o["byte_order"] = "little_endian";
        // Here the start bit is the least significant one, so start 8 and length 4 end at bit 11.
        // A byte order that is neither of the two names is placed the same way, but gets no
        // byte_order key.
        msb = start + length - 1;
    }
    o["start_bit"] = double(start);
    o["lsb_bit"] = double(lsb);
    o["msb_bit"] = double(msb);
    o["length"] = double(length);
    o["signed"] = s->bSigned != 0;
    o["factor"] = s->dFactor;
    o["offset"] = s->dOffset;
    o["min"] = s->dMinimum;
    o["max"] = s->dMaximum;
    o["unit"] = s->szUnit.Text();
    o["comment"] = s->szComment.Text();
    // A value described twice keeps the text that comes later in the list.
    std::map<int64_t, QString> values;
    for (const ValueTextNode *v = s->pValues; v; v = v->pNext)
        values[v->lValue] = v->strText;
    QJsonObject table;
    for (const auto &[value, text] : values)
        table[QString::number(value)] = text;
    o["values"] = table;
    o["mux_value"] = muxValue;
    o["is_multiplexer"] = s->bMultiplexor != 0;
    return o;
}

QJsonObject FrameToJson(const CDbcImporter &importer, const VectorFrameNode *f)
{
    QJsonObject o;
    o["name"] = f->szFrameName.Text();
    // A double holds any unsigned 32-bit identifier exactly; an int would turn those above
    // 2147483647 negative.
    o["id"] = double(f->uiFrameId);
    o["extended"] = f->uiIdType == kIdTypeExtended;
    o["dlc"] = f->iByteCount;
    o["comment"] = f->szComment.Text();
    // The place the pages are told apart by (null for a frame without pages).
    if (f->bMultiplexed && f->iMuxLength > 0) {
        QJsonObject mux;
        mux["start_bit"] = f->iMuxStartBit;
        mux["length"] = f->iMuxLength;
        mux["byte_order"] = f->bMuxMotorola ? "big_endian" : "little_endian";
        o["multiplexor"] = mux;
    } else {
        o["multiplexor"] = QJsonValue::Null;
    }
    QList<QJsonObject> signalList;
    if (f->bMultiplexed) {
        // The last "plain" signals of every group are taken as the frame's unpaged signals. In a
        // group of five with plain 2, indexes 0 to 2 get the group's value, while 3 and 4 get null
        // and are listed from the first group only.
        const int plain = importer.PlainSignalCopies(f);
        for (const VectorModeGroup *g = f->pModeGroups; g; g = g->pNext) {
            int count = 0;
            for (const VectorSignalNode *s = g->pSignals; s; s = s->pNext)
                ++count;
            int index = 0;
            // The index also advances past a skipped page copy, since count includes those;
            // otherwise the split between paged and plain signals would shift.
            for (const VectorSignalNode *s = g->pSignals; s; s = s->pNext, ++index) {
                // A signal that value ranges put on several pages is listed once, on its first.
                if (s->bPageCopy)
                    continue;
                if (index < count - plain)
                    signalList.append(SignalToJson(s, double(g->uiModeValue)));
                else if (g == f->pModeGroups)
                    signalList.append(SignalToJson(s, QJsonValue::Null));
            }
        }
    } else {
        for (const VectorSignalNode *s = f->pSignals; s; s = s->pNext)
            signalList.append(SignalToJson(s, QJsonValue::Null));
    }
    // Signals on different pages may share a position, so the name breaks the tie, and the stable
    // sort keeps list order for equal names.
    std::stable_sort(signalList.begin(), signalList.end(), [](const QJsonObject &a, const QJsonObject &b) {
        const double la = a["lsb_bit"].toDouble(), lb = b["lsb_bit"].toDouble();
        return la != lb ? la < lb : a["name"].toString() < b["name"].toString();
    });
    QJsonArray array;
    for (const QJsonObject &s : signalList)
        array.append(s);
    o["signals"] = array;
    return o;
}

} // namespace

// Call it before RunImport, which frees the frames and would leave the array empty.
QJsonObject DbcModelToJson(const CDbcImporter &importer, const QString &fileName)
{
    QList<const VectorFrameNode *> frames;
    for (const VectorFrameNode *f = importer.pFrameHead; f; f = f->pNext)
        frames.append(f);
    // Only the pointers are reordered; the importer's linked list keeps its order.
    std::stable_sort(frames.begin(), frames.end(), [](const VectorFrameNode *a, const VectorFrameNode *b) {
        const bool ea = a->uiIdType == kIdTypeExtended, eb = b->uiIdType == kIdTypeExtended;
        return ea != eb ? !ea : a->uiFrameId < b->uiFrameId;
    });
    QJsonArray array;
    for (const VectorFrameNode *f : frames)
        array.append(FrameToJson(importer, f));
    QJsonObject root;
    root["file"] = fileName;
    root["format"] = "dbc";
    root["frames"] = array;
    return root;
}

bool DumpDbcFile(const QString &path, QByteArray *json, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    CDbcImporter importer;
    if (!importer.ParseBytes(bytes, path)) {
        *error = QStringLiteral("the parse of %1 was cancelled").arg(path);
        return false;
    }
    *json = QJsonDocument(DbcModelToJson(importer, QFileInfo(path).fileName())).toJson(QJsonDocument::Indented);
    return true;
}
