#include "database/MultiplexorPlaces.h"

#include "database/PlainTables.h"
#include "database/Recordset.h"
#include "database/TableQuery.h"
#include "database/convert/StoredNumbers.h"
#include "platform/MessageService.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

const QString kTable = QStringLiteral("Multiplexor");

class CMuxPlaceSet : public CRecordset {
public:
    explicit CMuxPlaceSet(const QString &source) : m_strSource(source) {}
    int32_t m_MsgId = 0;
    int32_t m_ProtocolId = 0;
    int32_t m_StartBit = 0;
    int32_t m_LengthInBits = 0;
    int32_t m_ByteOrder = 0;

protected:
    QString GetDefaultConnect() const override { return m_strSource; }
    QString GetDefaultSQL() const override { return QStringLiteral("[Multiplexor]"); }
    void DoFieldExchange(CFieldExchange &fx) override
    {
        fx.Long("MsgId", m_MsgId);
        fx.Long("ProtocolId", m_ProtocolId);
        fx.Long("StartBit", m_StartBit);
        fx.Long("LengthInBits", m_LengthInBits);
        fx.Long("ByteOrder", m_ByteOrder);
    }

private:
    QString m_strSource;
};

} // namespace

bool MuxPlaceFromColumns(int64_t startBit, int64_t length, int64_t motorola, MuxPlace *place)
{
    // A row no DBC multiplexor can have is no place: its frame keeps no page rather than one read from other bits.
    if (startBit < 0 || startBit > 511 || length < 1 || length > 32 || (motorola != 0 && motorola != 1))
        return false;
    place->nStartBit = uint16_t(startBit);
    place->nLength = uint8_t(length);
    place->bMotorola = uint8_t(motorola);
    return true;
}

namespace {

const QStringList &PlaceColumns()
{
    static const QStringList columns = {QStringLiteral("MsgId"), QStringLiteral("ProtocolId"),
                                        QStringLiteral("StartBit"), QStringLiteral("LengthInBits"),
                                        QStringLiteral("ByteOrder")};
    return columns;
}

struct StoredFrameOfPlace {
    bool bEmbedded = false;
    int64_t nDataCount = -1; // -1: not stored as a number
};

// The frames of the frame table by identifier and protocol (none when it is no plain table with those columns).
QHash<QPair<int32_t, int32_t>, StoredFrameOfPlace> FramesOf(const QString &dataSource, const CTableKinds &kinds)
{
    QHash<QPair<int32_t, int32_t>, StoredFrameOfPlace> frames;
    const QStringList columns = {QStringLiteral("MsgId"), QStringLiteral("ProtocolId"),
                                 QStringLiteral("EmbeddedIDFlag"), QStringLiteral("DataCount")};
    if (!kinds.FirstMissing({{QStringLiteral("CommandId"), columns}}).isEmpty())
        return frames;
    CTableQuery query(dataSource, QStringLiteral("CommandId"), columns);
    query.ReadAll();
    for (const QVariantList &r : query.m_aRows) {
        CStoredRow stored(r, columns);
        const int32_t id = stored.Int32In(0, 0, kMuxMaxMsgId);
        const int32_t protocol = stored.Int32In(1, kMuxMinProtocol, kMuxMaxProtocol);
        if (!stored.Whole())
            continue;
        StoredFrameOfPlace f;
        f.bEmbedded = stored.Flag(2) != 0;
        int64_t count = 0;
        if (!r[3].isNull() && ReadStoredInteger(r[3], 0, 0xFFFF, &count))
            f.nDataCount = count;
        frames.insert({id, protocol}, f);
    }
    return frames;
}

// The index of the last data byte a place's bits reach (length 1..32): Intel bits go up from the start bit, Motorola
// bits down within a byte from the most significant and on to bit 7 of the next byte.
int64_t LastByteOf(const MuxPlace &place)
{
    const int64_t start = place.nStartBit;
    if (place.bMotorola == 0)
        return (start + place.nLength - 1) / 8;
    const int64_t msbIndex = (start / 8) * 8 + (7 - start % 8);
    return (msbIndex + place.nLength - 1) / 8;
}

QString FrameText(const MuxPlaceRow &row)
{
    return QStringLiteral("Multiplexor MsgId %1 ProtocolId %2").arg(row.nMsgId).arg(row.nProtocolId);
}

} // namespace

std::vector<MuxPlaceRow> ReadMuxPlaceRows(const QString &dataSource, StoredRowsLeftOut *leftOut, QStringList *notPlaced)
{
    std::vector<MuxPlaceRow> rows;
    const CTableKinds kinds(dataSource);
    if (!kinds.Has(kTable))
        return rows;
    const QStringList &columns = PlaceColumns();
    const auto frames = FramesOf(dataSource, kinds);
    if (!kinds.FirstMissing({{kTable, columns}}).isEmpty()) {
        // A view or a table of other columns is not read (a view may make rows without end): which frame it
        // places is not known, so no frame with pages has a place that can be told.
        std::vector<QPair<int32_t, int32_t>> keys;
        for (auto it = frames.begin(); it != frames.end(); ++it)
            if (it.value().bEmbedded)
                keys.push_back(it.key());
        std::sort(keys.begin(), keys.end());
        for (const auto &k : keys)
            rows.push_back({k.first, k.second, kMuxNotPlaced});
        if (notPlaced != nullptr)
            *notPlaced << QStringLiteral("Multiplexor (no table of the columns %1): no frame's page is read")
                              .arg(columns.join(QStringLiteral(", ")));
        return rows;
    }
    CTableQuery query(dataSource, kTable, columns);
    query.ReadAll();
    rows.reserve(query.m_aRows.size());
    QHash<QPair<int32_t, int32_t>, size_t> at;
    QSet<QPair<int32_t, int32_t>> twice;
    for (const QVariantList &r : query.m_aRows) {
        // The row's frame is found by its identifier and protocol: a number beyond either (one wider than 32 bits
        // among them) would be cut onto another frame's, whose pages would then be read from foreign bits. Such a
        // row names no frame; it is not used, and named.
        CStoredRow stored(r, columns);
        MuxPlaceRow row;
        row.nMsgId = stored.Int32In(0, 0, kMuxMaxMsgId);
        row.nProtocolId = stored.Int32In(1, kMuxMinProtocol, kMuxMaxProtocol);
        if (!stored.Whole()) {
            if (leftOut != nullptr)
                leftOut->Add(kTable, stored);
            continue;
        }
        // A place no multiplexor can have still belongs to its frame: kept as a place that no data holds, so that
        // the frame shows no page rather than one read from its first byte; named as well.
        const int32_t start = stored.Int32In(2, 0, 511);
        const int32_t length = stored.Int32In(3, 1, 32);
        const int32_t order = stored.Int32In(4, 0, 1);
        if (!stored.Whole() || !MuxPlaceFromColumns(start, length, order, &row.place)) {
            row.place = kMuxNotPlaced;
            if (leftOut != nullptr)
                leftOut->Add(kTable, stored);
        }
        const QPair<int32_t, int32_t> key{row.nMsgId, row.nProtocolId};
        // Two rows for one frame: every reader would have to choose one, and none can tell which is meant.
        if (at.contains(key)) {
            if (!twice.contains(key)) {
                twice.insert(key);
                rows[at.value(key)].place = kMuxNotPlaced;
                if (notPlaced != nullptr)
                    *notPlaced << FrameText(row) + QStringLiteral(" (two rows for one frame)");
            }
            continue;
        }
        // A place past the frame's data bytes: no frame of that length ever holds it.
        const auto frame = frames.constFind(key);
        if (row.place.nLength <= 32 && frame != frames.constEnd() && frame->nDataCount >= 0 &&
            LastByteOf(row.place) >= frame->nDataCount) {
            if (notPlaced != nullptr)
                *notPlaced << FrameText(row) + QStringLiteral(" (its place %1|%2 lies past the frame's %3 data bytes)")
                                                   .arg(row.place.nStartBit)
                                                   .arg(row.place.nLength)
                                                   .arg(frame->nDataCount);
            row.place = kMuxNotPlaced;
        }
        at.insert(key, rows.size());
        rows.push_back(row);
    }
    return rows;
}

void ReportMuxNotPlaced(const QString &sourcePath, const QStringList &notPlaced)
{
    if (notPlaced.isEmpty())
        return;
    QStringList shown = notPlaced.mid(0, 10);
    if (notPlaced.size() > 10)
        shown << QStringLiteral("...");
    platform::MessageService::Show(
        QCoreApplication::translate("MultiplexorPlaces",
                                    "The pages of these frames of %1 are shown as not placed: where the frame "
                                    "carries its page cannot be told: %2")
            .arg(sourcePath, shown.join(QStringLiteral(", "))),
        platform::MsgOk | platform::MsgIconWarning);
}

void WriteMuxPlaceRow(const QString &dataSource, const MuxPlaceRow &row)
{
    CMuxPlaceSet set(dataSource);
    set.OpenForAppend();
    set.m_MsgId = row.nMsgId;
    set.m_ProtocolId = row.nProtocolId;
    set.m_StartBit = row.place.nStartBit;
    set.m_LengthInBits = row.place.nLength;
    set.m_ByteOrder = row.place.bMotorola;
    set.Insert();
    set.Close();
}
