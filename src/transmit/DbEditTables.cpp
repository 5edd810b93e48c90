#include "transmit/DbEditTables.h"

#include "database/CmdIdGen.h"
#include "database/MultiplexorPlaces.h"
#include "database/SlotFrameRecordsets.h"
#include "database/SlotParameterRecordsets.h"
#include "database/SlotTypeRecordsets.h"

namespace tft {

namespace {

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

template <class Row, class Pred>
const Row *First(const std::vector<Row> &rows, Pred pred)
{
    for (const Row &r : rows)
        if (pred(r))
            return &r;
    return nullptr;
}

} // namespace

void DbEditTables::Load(const QString &dsn)
{
    LoadFrameTables(dsn);
    ReadAll<CTypStateEncoGen>(dsn, [this](CTypStateEncoGen &s) {
        stateEncoded.push_back({s.m_ParamID, s.m_InterpListId});
    });
    ReadAll<CUnitsGen>(dsn, [this](CUnitsGen &s) { units.push_back({s.m_UnitID, s.m_UnitDescript}); });
    ReadAll<CInterpListGen>(dsn, [this](CInterpListGen &s) {
        interpLists.push_back({s.m_InterpListId, s.m_Description});
    });
    ReadAll<CInterpretationsGen>(dsn, [this](CInterpretationsGen &s) {
        interpretations.push_back({s.m_InterpListId, s.m_Value, s.m_Interpretation});
    });
    ReadAll<CTypBitMapGen>(dsn, [this](CTypBitMapGen &s) {
        bitMapped.push_back({s.m_ParamId, s.m_StartBitNumber, s.m_ParamIdStateEncoded});
    });
}

void DbEditTables::LoadFrameTables(const QString &dsn)
{
    *this = DbEditTables();
    ReadAll<CCmdIdGen>(dsn, [this](CCmdIdGen &s) {
        frames.push_back({uint32_t(s.m_MsgId), s.m_ProtocolId, s.m_RTR_bit, s.m_MsgName, s.m_Acronym, s.m_Comment,
                          s.m_EmbeddedIDFlag, s.m_DiagFlag, s.m_RepetationRate, s.m_PrmMapID, s.m_DataCount, {}});
    });
    for (const MuxPlaceRow &r : ReadMuxPlaceRows(dsn))
        for (Frame &f : frames)
            if (f.nMsgId == uint32_t(r.nMsgId) && f.nProtocolId == r.nProtocolId)
                f.muxPlace = r.place;
    ReadAll<CEmbIdGen>(dsn, [this](CEmbIdGen &s) {
        embedded.push_back({uint32_t(s.m_MsgId), s.m_ProtocolId, s.m_EmbeddedId, s.m_PrmMapId});
    });
    ReadAll<CParamMapDetGen>(dsn, [this](CParamMapDetGen &s) {
        mapDetails.push_back({s.m_PrmMapId, s.m_StartByte, s.m_StartBit, s.m_ParamId});
    });
    ReadAll<CParametersGen>(dsn, [this](CParametersGen &s) {
        parameters.push_back({s.m_ParamId, s.m_ParameterName, s.m_LengthInBits, s.m_DataTypeId});
    });
    ReadAll<CDataTypesGen>(dsn, [this](CDataTypesGen &s) { dataTypes.push_back({s.m_DataTypeId, s.m_Description}); });
    ReadAll<CTypScaledGen>(dsn, [this](CTypScaledGen &s) {
        scaled.push_back(
            {s.m_ParamId, s.m_Resolution, s.m_Offset, s.m_LowerLimit, s.m_UpperLimit, s.m_SignedFlag, s.m_UnitId,
             s.m_DefaultValue});
    });
    ReadAll<CTypSfpGen>(dsn, [this](CTypSfpGen &s) { sfp.push_back({s.m_ParamId, s.m_UnitId}); });
}

const DbEditTables::Frame *DbEditTables::FindFrame(uint32_t id, int32_t protocol, bool remote) const
{
    return First(frames,
                 [&](const Frame &f) { return f.nMsgId == id && f.nProtocolId == protocol && f.bRemote == remote; });
}

const DbEditTables::Parameter *DbEditTables::FindParameter(int32_t paramId) const
{
    return First(parameters, [&](const Parameter &p) { return p.nParamId == paramId; });
}

const DbEditTables::Parameter *DbEditTables::FindParameterNamed(const QString &name) const
{
    return First(parameters, [&](const Parameter &p) { return p.strName == name; });
}

const DbEditTables::MapDetail *DbEditTables::FindMapDetail(int32_t paramId, std::optional<int32_t> map) const
{
    return First(mapDetails,
                 [&](const MapDetail &d) { return d.nParamId == paramId && (!map || d.nPrmMapId == *map); });
}

const QString *DbEditTables::FindDataType(int32_t dataTypeId) const
{
    const DataType *t = First(dataTypes, [&](const DataType &d) { return d.nDataTypeId == dataTypeId; });
    return t == nullptr ? nullptr : &t->strDescription;
}

const DbEditTables::Scaled *DbEditTables::FindScaled(int32_t paramId) const
{
    return First(scaled, [&](const Scaled &s) { return s.nParamId == paramId; });
}

const QString *DbEditTables::FindUnit(int32_t unitId) const
{
    const Unit *u = First(units, [&](const Unit &x) { return x.nUnitId == unitId; });
    return u == nullptr ? nullptr : &u->strDescription;
}

std::optional<int32_t> DbEditTables::SfpUnitOf(int32_t paramId) const
{
    const IdPair *p = First(sfp, [&](const IdPair &x) { return x.nParamId == paramId; });
    return p == nullptr ? std::nullopt : std::optional<int32_t>(p->nOther);
}

std::optional<int32_t> DbEditTables::InterpListOf(int32_t paramId) const
{
    const IdPair *p = First(stateEncoded, [&](const IdPair &x) { return x.nParamId == paramId; });
    return p == nullptr ? std::nullopt : std::optional<int32_t>(p->nOther);
}

std::vector<DbEditTables::Interpretation> DbEditTables::InterpretationsOf(int32_t listId) const
{
    std::vector<Interpretation> out;
    for (const Interpretation &i : interpretations)
        if (i.nInterpListId == listId)
            out.push_back(i);
    return out;
}

} // namespace tft
