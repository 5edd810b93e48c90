#include "database/MultiplexorPlaces.h"

#include "database/PlainTables.h"
#include "database/Recordset.h"
#include "database/TableQuery.h"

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

std::vector<MuxPlaceRow> ReadMuxPlaceRows(const QString &dataSource)
{
    std::vector<MuxPlaceRow> rows;
    if (!CTableKinds(dataSource).IsPlain(kTable))
        return rows;
    CTableQuery query(dataSource, kTable,
                      {QStringLiteral("MsgId"), QStringLiteral("ProtocolId"), QStringLiteral("StartBit"),
                       QStringLiteral("LengthInBits"), QStringLiteral("ByteOrder")});
    query.ReadAll();
    rows.reserve(query.m_aRows.size());
    for (const QVariantList &r : query.m_aRows) {
        MuxPlaceRow row;
        row.nMsgId = int32_t(r[0].toLongLong());
        row.nProtocolId = int32_t(r[1].toLongLong());
        if (!MuxPlaceFromColumns(r[2].toLongLong(), r[3].toLongLong(), r[4].toLongLong(), &row.place))
            row.place = MuxPlace{0, 0xFF, 0}; // kept as a place that no data holds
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
