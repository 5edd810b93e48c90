#include "transmit/SlotSignalTables.h"

#include "database/CmdIdGen.h"
#include "database/SlotFrameRecordsets.h"
#include "database/SlotParameterRecordsets.h"
#include "database/SlotTypeRecordsets.h"

namespace tft {

namespace {

// Opens a set of this slot read-only, in table order, and hands every row to take.
template <class Set, class Take>
void ReadAll(const QString &dsn, Take take)
{
    Set set;
    set.m_strDSN = dsn;
    set.m_nOpenType = CRecordset::snapshot;
    set.Open();
    for (; !set.IsEOF(); set.MoveNext())
        take(set);
    set.Close();
}

} // namespace

void SlotSignalTables::Load(const QString &dsn)
{
    *this = SlotSignalTables();
    ReadAll<CCmdIdGen>(dsn, [this](CCmdIdGen &s) {
        frames.push_back({uint32_t(s.m_MsgId), s.m_ProtocolId, s.m_RTR_bit, s.m_Acronym, s.m_EmbeddedIDFlag,
                          s.m_PrmMapID, s.m_DataCount, s.m_RepetationRate});
    });
    ReadAll<CEmbIdGen>(dsn, [this](CEmbIdGen &s) {
        embedded.push_back({uint32_t(s.m_MsgId), s.m_ProtocolId, s.m_EmbeddedId, s.m_PrmMapId});
    });
    ReadAll<CParamMapDetGen>(dsn, [this](CParamMapDetGen &s) {
        mapDetails.push_back({s.m_PrmMapId, s.m_StartByte, s.m_StartBit, s.m_ParamId});
    });
    ReadAll<CParametersGen>(dsn, [this](CParametersGen &s) {
        if (!parameters.contains(s.m_ParamId))
            parameters.insert(s.m_ParamId, {s.m_LengthInBits, s.m_DataTypeId});
    });
    ReadAll<CDataTypesGen>(dsn, [this](CDataTypesGen &s) {
        if (!dataTypes.contains(s.m_DataTypeId))
            dataTypes.insert(s.m_DataTypeId, s.m_Description);
    });
    ReadAll<CTypScaledGen>(dsn, [this](CTypScaledGen &s) { scaledParams.insert(s.m_ParamId); });
    ReadAll<CTypSfpGen>(dsn, [this](CTypSfpGen &s) { sfpParams.insert(s.m_ParamId); });
}

const SlotSignalTables::Frame *SlotSignalTables::FindFrame(uint32_t id, int32_t protocol, bool remote) const
{
    for (const Frame &f : frames)
        if (f.nMsgId == id && f.nProtocolId == protocol && f.bRemote == remote)
            return &f;
    return nullptr;
}

} // namespace tft
