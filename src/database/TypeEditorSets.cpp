/*
 * Supplies the steps that an editor's Save is built from, working on record sets the caller passes
 * in. SetsOf checks the slot and throws, so it comes first; Select then positions a set, and the
 * write helpers edit the record found. No transaction is opened here, so grouping the writes is up
 * to the caller.
 */
#include "database/TypeEditorSets.h"

#include "database/DbMgr.h"
#include "database/SignalEditorFrames.h"
#include "database/TypeEditorWrites.h"
#include "platform/ResString.h"

namespace typesets {

CDbMgr *SetsOf(int slot)
{
    CDbMgr *db = CDbMgr::GetInstance();
    if (slot < 0 || slot >= CDbMgr::kSlotCount || db->m_apParametersGen[slot] == nullptr)
        throw CDBException(platform::ResString(63972));
    return db;
}

void Select(CRecordset &set, const QString &filter, const QVariantList &values)
{
    set.m_strFilter = filter;
    set.m_filterParams = values;
    RequerySet(set);
}

void ClosedAround::CloseAll()
{
    for (CRecordset *s : m_sets)
        if (s->IsOpen())
            s->Close();
}

void WriteParameters(CParametersGen &params, const TypeEditorCommon &fields, bool setType)
{
    // Edits the record the set stands on, so the caller must have selected the signal's row and
    // made sure it exists.
    params.Edit();
    params.m_ParameterName = fields.strName;
    params.m_ParameterAcronym = fields.strAcronym;
    params.m_ParameterComment = fields.strComment;
    params.m_LengthInBits = fields.nLength;
    if (setType)
        params.m_DataTypeId = 6;
    params.Update();
}

bool MovePosition(CParamMapDetGen &map, int32_t prmMapId, int32_t paramId, int origStartByte, int origStartBit,
                  const TypeEditorCommon &fields)
{
    // The original place is part of the search, so a row of the same signal at another place stays
    // untouched.
    Select(map, QStringLiteral("[PrmMapId] = ? AND [StartByte] = ? AND [StartBit] = ? AND [ParamId] = ?"),
           {prmMapId, origStartByte, origStartBit, paramId});
    if (map.IsEOF())
        return false;
    map.Edit();
    map.m_StartByte = fields.nStartByte;
    map.m_StartBit = fields.nStartBit;
    map.Update();
    return true;
}

namespace {

int32_t FindUnit(CUnitsGen &units, const QString &unit, bool lastWins)
{
    int32_t unitId = -1;
    Select(units, QStringLiteral("[UnitDescript] = ?"), {unit});
    // With exact matches in rows 4 and 9, the walk stops at 4, or ends with 9 under lastWins; -1
    // means none.
    for (; !units.IsEOF() && (lastWins || unitId < 0); units.MoveNext())
        if (units.m_UnitDescript == unit)
            unitId = units.m_UnitID;
    return unitId;
}

} // namespace

int32_t UnitIdOf(CUnitsGen &units, const QString &unit, bool lastWins, bool add)
{
    int32_t unitId = FindUnit(units, unit, lastWins);
    if (unitId < 0 && add) {
        units.AddNew();
        units.m_UnitDescript = unit;
        units.Update();
        // Searched again to learn the key the new row received.
        unitId = FindUnit(units, unit, lastWins);
    }
    return unitId;
}

bool NameListOf(CTypStateEncoGen &state, CInterpListGen &lists, int32_t paramId, const QString &name, int32_t *listId,
                bool *named)
{
    Select(state, QStringLiteral("[ParamID] = ?"), {paramId});
    // Without a state row neither output is written.
    if (state.IsEOF())
        return false;
    *listId = state.m_InterpListId;
    // The list's Description follows the name.
    Select(lists, QStringLiteral("[InterpListId] = ?"), {*listId});
    *named = !lists.IsEOF();
    if (*named) {
        lists.Edit();
        lists.m_Description = name;
        lists.Update();
    }
    return true;
}

} // namespace typesets
