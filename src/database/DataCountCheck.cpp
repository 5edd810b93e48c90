#include "database/DataCountCheck.h"

#include "database/DbMgr.h"
#include "database/SignalBitNumbering.h"

#include <QList>


namespace frameedit {

namespace {
void Query(CRecordset &set, const QString &filter, const QVariantList &params)
{
    if (set.IsOpen())
        set.Close();
    set.m_strFilter = filter;
    set.m_filterParams = params;
    set.m_strSort.clear();
    set.Open();
}

QString Flag(const char *column)
{
    return QStringLiteral("(IFNULL([%1], 0) <> 0) = ?").arg(QLatin1String(column));
}
} // namespace

int ForwardEndByte(int startByte, int startBit, int lengthInBits)
{
    const int span = 7 - startBit + lengthInBits;
    return startByte + span / 8 + (span % 8 != 0 ? 1 : 0);
}

unsigned CheckDataCountAgainstSignals(int slot, const DataCountRequest &r)
{
    CDbMgr *db = CDbMgr::GetInstance();
    if (slot < 0 || slot >= CDbMgr::kSlotCount)
        return 0;
    db->DeleteRecordsets(slot);
    db->CreateRecordsets(slot);
    CCmdIdGen &frames = *db->m_apCmdIdGen[slot];
    CEmbIdGen &embedded = *db->m_apEmbIdGen[slot];
    CParamMapDetGen &places = *db->m_apParamMapDetGen[slot];
    CParametersGen &params = *db->m_apParametersGen[slot];
    const SignalBitNumbering numbering = NumberingOfFrame(r.code, r.byteOrder);
    const auto endOf = [&numbering](int startByte, int startBit, int length) {
        return numbering.IsKnown() ? numbering.EndByte(startByte, startBit, length)
                                   : ForwardEndByte(startByte, startBit, length);
    };
    unsigned refusal = 0;
    try {
        QString filter = QStringLiteral("[MsgId] = ? AND [ProtocolId] = ? AND ") + Flag("DiagFlag");
        QVariantList values{qlonglong(r.msgId), r.code, r.diagnostic};
        if (r.usesEmbedded) {
            filter += QStringLiteral(" AND ") + Flag("EmbeddedIDFlag") + QStringLiteral(" AND ") + Flag("RTR_bit");
            values << true << r.remote;
        }
        Query(frames, filter, values);
        if (!frames.IsEOF()) {
            if (frames.m_EmbeddedIDFlag && r.newDataCount == 0) {
                refusal = 63326;
            } else {
                QList<int32_t> maps;
                if (frames.m_PrmMapID != 0) {
                    maps << frames.m_PrmMapID;
                } else {
                    Query(embedded, QStringLiteral("[MsgId] = ? AND [ProtocolId] = ?"), {qlonglong(r.msgId), r.code});
                    for (; !embedded.IsEOF(); embedded.MoveNext())
                        maps << embedded.m_PrmMapId;
                }
                // Every signal's end counts, not only that of the one that starts last.
                for (const int32_t map : maps) {
                    Query(places, QStringLiteral("[PrmMapId] = ?"), {map});
                    for (; !places.IsEOF() && refusal == 0; places.MoveNext()) {
                        Query(params, QStringLiteral("[ParamId] = ?"), {places.m_ParamId});
                        if (params.IsEOF())
                            continue;
                        if (r.newDataCount < endOf(places.m_StartByte, places.m_StartBit, params.m_LengthInBits))
                            refusal = 63327;
                    }
                }
            }
        }
    } catch (...) {
        for (CSlotRecordset *set : db->SlotRecordsets(slot))
            if (set != nullptr && set->IsOpen())
                set->Close();
        throw;
    }
    for (CSlotRecordset *set : db->SlotRecordsets(slot))
        if (set != nullptr && set->IsOpen())
            set->Close();
    return refusal;
}

} // namespace frameedit
