#include "transmit/FrameAcronymLookup.h"

#include "database/CmdIdGen.h"
#include "framework/OzmGlobalsMgr.h"

namespace tft {

QString J1939NameOf(const std::vector<FrameNameRecord> &records, uint32_t id, uint32_t protocol, bool remote,
                    bool groupComparesRemote)
{
    for (const FrameNameRecord &r : records)
        if (r.nMsgId == id && r.nProtocolId == protocol && r.bRemote == remote)
            return r.strAcronym;
    const uint32_t pgn = COzmGlobalsMgr::GetJ1939Pgn(id);
    uint32_t best = 256;
    QString name;
    for (const FrameNameRecord &r : records) {
        if (r.nProtocolId != protocol || (groupComparesRemote && r.bRemote != remote) ||
            COzmGlobalsMgr::GetJ1939Pgn(r.nMsgId) != pgn)
            continue;
        if ((r.nMsgId & 0xFF) <= best) {
            best = r.nMsgId & 0xFF;
            name = r.strAcronym;
        }
    }
    return name;
}

bool LookupFrameInSet(CCmdIdGen *set, uint32_t id, int protocol, bool remote, QString *acronym)
{
    if (set == nullptr)
        return false;
    if (set->IsOpen())
        set->Close();
    set->SetFrameFilter(int32_t(id), protocol, remote);
    set->Open();
    if (set->IsEOF() || set->GetRecordCount() == 0)
        return false;
    if (acronym != nullptr)
        *acronym = set->m_Acronym;
    return true;
}

QString LookupJ1939FrameAcronym(CCmdIdGen *set, uint32_t id, uint32_t protocol, bool remote, bool groupComparesRemote)
{
    if (set == nullptr)
        return QString();
    set->m_strFilter.clear();
    set->m_filterParams.clear();
    if (set->IsOpen())
        set->Close();
    set->Open();
    std::vector<FrameNameRecord> records;
    for (; !set->IsEOF(); set->MoveNext())
        records.push_back({uint32_t(set->m_MsgId), uint32_t(set->m_ProtocolId), set->m_RTR_bit, set->m_Acronym});
    return J1939NameOf(records, id, protocol, remote, groupComparesRemote);
}

} // namespace tft
