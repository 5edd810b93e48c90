#include "database/TypeEditorWrites.h"

#include "database/DbMgr.h"
#include "database/Recordset.h"
#include "database/SignalEditorFrames.h"
#include "platform/ResString.h"

#include <algorithm>
#include <vector>

namespace {

CDbMgr *Sets(int slot)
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

// The slot's sets a Save uses, closed when it ends so that none keeps the transaction's connection.
class ClosedAfter {
public:
    explicit ClosedAfter(std::initializer_list<CRecordset *> sets) : m_sets(sets)
    {
        for (CRecordset *s : m_sets)
            if (s->IsOpen())
                s->Close();
    }
    ~ClosedAfter()
    {
        for (CRecordset *s : m_sets)
            if (s->IsOpen())
                s->Close();
    }
    ClosedAfter(const ClosedAfter &) = delete;
    ClosedAfter &operator=(const ClosedAfter &) = delete;

private:
    std::vector<CRecordset *> m_sets;
};

} // namespace

TypeEditorCommon LoadTypeEditorSignal(int slot, int32_t paramId)
{
    TypeEditorCommon out;
    CParametersGen &params = *Sets(slot)->m_apParametersGen[slot];
    Select(params, QStringLiteral("[ParamId] = ?"), {paramId});
    if (params.IsEOF())
        return out;
    out.bFound = true;
    out.strName = params.m_ParameterName;
    out.strAcronym = params.m_ParameterAcronym;
    out.strComment = params.m_ParameterComment;
    out.nLength = params.m_LengthInBits;
    return out;
}

ScaledData LoadScaledData(int slot, int32_t paramId)
{
    ScaledData out;
    CTypScaledGen &scaled = *Sets(slot)->m_apTypScaledGen[slot];
    Select(scaled, QStringLiteral("[ParamId] = ?"), {paramId});
    for (; !scaled.IsEOF(); scaled.MoveNext()) {
        out.bFound = true;
        out.dResolution = scaled.m_Resolution;
        out.dOffset = scaled.m_Offset;
        out.dLowerLimit = scaled.m_LowerLimit;
        out.dUpperLimit = scaled.m_UpperLimit;
        out.dDefaultValue = scaled.m_DefaultValue;
        out.nUnitId = scaled.m_UnitId;
    }
    return out;
}

QStringList UnitBoxEntries(int slot, int32_t unitId, int *ownCount)
{
    CUnitsGen &units = *Sets(slot)->m_apUnitsGen[slot];
    Select(units, QString(), {});
    QStringList own, others;
    for (; !units.IsEOF(); units.MoveNext())
        (units.m_UnitID == unitId ? own : others) << units.m_UnitDescript;
    std::stable_sort(others.begin(), others.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    *ownCount = int(own.size());
    return own + others;
}

bool UnitExists(int slot, const QString &unit)
{
    CUnitsGen &units = *Sets(slot)->m_apUnitsGen[slot];
    Select(units, QStringLiteral("[UnitDescript] = ?"), {unit});
    for (; !units.IsEOF(); units.MoveNext())
        if (units.m_UnitDescript == unit)
            return true;
    return false;
}

TypeEditorWrite WriteScaledSignal(const TypeEditorSignal &signal, const ScaledSave &save)
{
    TypeEditorWrite out;
    try {
        CDbMgr *db = Sets(signal.nSlot);
        const int slot = signal.nSlot;
        CDbTransaction transaction(db->m_astrDsnNames.value(slot));
        CParametersGen &params = *db->m_apParametersGen[slot];
        CTypScaledGen &scaled = *db->m_apTypScaledGen[slot];
        CUnitsGen &units = *db->m_apUnitsGen[slot];
        CParamMapDetGen &map = *db->m_apParamMapDetGen[slot];
        const ClosedAfter closed{&params, &scaled, &units, &map};

        Select(params, QStringLiteral("[ParamId] = ?"), {signal.nParamId});
        if (params.IsEOF())
            return out; // no row of its own: nothing is written, a typed unit included
        params.Edit();
        params.m_ParameterName = save.common.strName;
        params.m_ParameterAcronym = save.common.strAcronym;
        params.m_ParameterComment = save.common.strComment;
        params.m_LengthInBits = save.common.nLength;
        params.Update();

        // The unit is looked up by the text that is added, so the signal gets the unit that was typed.
        int32_t unitId = -1;
        Select(units, QStringLiteral("[UnitDescript] = ?"), {save.strUnit});
        for (; !units.IsEOF() && unitId < 0; units.MoveNext())
            if (units.m_UnitDescript == save.strUnit)
                unitId = units.m_UnitID;
        if (unitId < 0 && save.bAddUnit && !save.strUnit.isEmpty()) {
            units.AddNew();
            units.m_UnitDescript = save.strUnit;
            units.Update();
            Select(units, QStringLiteral("[UnitDescript] = ?"), {save.strUnit});
            for (; !units.IsEOF() && unitId < 0; units.MoveNext())
                if (units.m_UnitDescript == save.strUnit)
                    unitId = units.m_UnitID;
        }

        Select(scaled, QStringLiteral("[ParamId] = ?"), {signal.nParamId});
        for (; !scaled.IsEOF(); scaled.MoveNext()) {
            scaled.Edit();
            scaled.m_Resolution = save.dResolution;
            scaled.m_Offset = save.dOffset;
            scaled.m_LowerLimit = save.dLowerLimit;
            scaled.m_UpperLimit = save.dUpperLimit;
            scaled.m_DefaultValue = save.dDefaultValue;
            if (unitId >= 0)
                scaled.m_UnitId = unitId;
            scaled.Update();
        }

        // The signal's own row at its original position: another signal's row there is never moved.
        Select(map, QStringLiteral("[PrmMapId] = ? AND [StartByte] = ? AND [StartBit] = ? AND [ParamId] = ?"),
               {signal.nPrmMapId, save.nOrigStartByte, save.nOrigStartBit, signal.nParamId});
        if (!map.IsEOF()) {
            map.Edit();
            map.m_StartByte = save.common.nStartByte;
            map.m_StartBit = save.common.nStartBit;
            map.Update();
            out.bPositionWritten = true;
        }
        for (CRecordset *s : std::initializer_list<CRecordset *>{&params, &scaled, &units, &map})
            s->Close();
        transaction.Commit();
        out.bParametersWritten = true;
        return out;
    } catch (const CDBException &e) {
        out = TypeEditorWrite();
        out.bFailed = true;
        out.strError = e.m_strError;
        return out;
    }
}

bool LoadSfpUnitId(int slot, int32_t paramId, int32_t *unitId)
{
    CTypSfpGen &sfp = *Sets(slot)->m_apTypSfpGen[slot];
    Select(sfp, QStringLiteral("[ParamId] = ?"), {paramId});
    if (sfp.IsEOF())
        return false;
    *unitId = sfp.m_UnitId;
    return true;
}

TypeEditorWrite WritePlainSignal(const TypeEditorSignal &signal, const TypeEditorCommon &fields, int origStartByte,
                                 int origStartBit, bool withSfpUnit, const QString &unit, bool addUnit)
{
    TypeEditorWrite out;
    try {
        CDbMgr *db = Sets(signal.nSlot);
        const int slot = signal.nSlot;
        CDbTransaction transaction(db->m_astrDsnNames.value(slot));
        CParametersGen &params = *db->m_apParametersGen[slot];
        CTypSfpGen &sfp = *db->m_apTypSfpGen[slot];
        CUnitsGen &units = *db->m_apUnitsGen[slot];
        CParamMapDetGen &map = *db->m_apParamMapDetGen[slot];
        const ClosedAfter closed{&params, &sfp, &units, &map};
        Select(params, QStringLiteral("[ParamId] = ?"), {signal.nParamId});
        if (params.IsEOF())
            return out; // no row of its own: nothing is written, a typed unit included
        params.Edit();
        params.m_ParameterName = fields.strName;
        params.m_ParameterAcronym = fields.strAcronym;
        params.m_ParameterComment = fields.strComment;
        params.m_LengthInBits = fields.nLength;
        params.Update();
        if (withSfpUnit) {
            int32_t unitId = -1;
            const auto find = [&] {
                Select(units, QStringLiteral("[UnitDescript] = ?"), {unit});
                for (; !units.IsEOF(); units.MoveNext())
                    if (units.m_UnitDescript == unit)
                        unitId = units.m_UnitID; // the last matching unit wins
            };
            find();
            if (unitId < 0 && addUnit && !unit.trimmed().isEmpty()) {
                units.AddNew();
                units.m_UnitDescript = unit;
                units.Update();
                find();
            }
            Select(sfp, QStringLiteral("[ParamId] = ?"), {signal.nParamId});
            for (; !sfp.IsEOF() && unitId >= 0; sfp.MoveNext()) {
                sfp.Edit();
                sfp.m_UnitId = unitId;
                sfp.Update();
            }
        }
        Select(map, QStringLiteral("[PrmMapId] = ? AND [StartByte] = ? AND [StartBit] = ? AND [ParamId] = ?"),
               {signal.nPrmMapId, origStartByte, origStartBit, signal.nParamId});
        if (!map.IsEOF()) {
            map.Edit();
            map.m_StartByte = fields.nStartByte;
            map.m_StartBit = fields.nStartBit;
            map.Update();
            out.bPositionWritten = true;
        }
        for (CRecordset *s : std::initializer_list<CRecordset *>{&params, &sfp, &units, &map})
            s->Close();
        transaction.Commit();
        out.bParametersWritten = true;
        return out;
    } catch (const CDBException &e) {
        out = TypeEditorWrite();
        out.bFailed = true;
        out.strError = e.m_strError;
        return out;
    }
}
