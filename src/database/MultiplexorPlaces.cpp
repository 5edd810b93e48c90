#include "database/MultiplexorPlaces.h"

#include "database/PlainTables.h"
#include "database/Recordset.h"
#include "database/TableQuery.h"
#include "database/convert/StoredNumbers.h"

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

std::vector<MuxPlaceRow> ReadMuxPlaceRows(const QString &dataSource, StoredRowsLeftOut *leftOut)
{
    std::vector<MuxPlaceRow> rows;
    if (!CTableKinds(dataSource).IsPlain(kTable))
        return rows;
    const QStringList columns = {QStringLiteral("MsgId"), QStringLiteral("ProtocolId"), QStringLiteral("StartBit"),
                                 QStringLiteral("LengthInBits"), QStringLiteral("ByteOrder")};
    CTableQuery query(dataSource, kTable, columns);
    query.ReadAll();
    rows.reserve(query.m_aRows.size());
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
            row.place = MuxPlace{0, 0xFF, 0};
            if (leftOut != nullptr)
                leftOut->Add(kTable, stored);
        }
        rows.push_back(row);
    }
    return rows;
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
