/*
 * Loads and saves the database rows behind the signal type editors. The load functions requery one
 * of the slot's shared record sets and copy values out, letting CDBException pass to the caller.
 * The two write functions begin a transaction first, then take Parameters, the type rows and the
 * position row through it in that order, and turn a CDBException into a result. Because the sets
 * are shared per slot, each function selects its own rows and relies on no position left behind by
 * another.
 */
#include "database/TypeEditorWrites.h"

#include "database/DbMgr.h"
#include "database/Recordset.h"
#include "database/SignalEditorFrames.h"
#include "database/TypeEditorSets.h"

#include <algorithm>
#include <vector>

using typesets::Select;
using typesets::SetsOf;

// Only the Parameters fields are filled. nStartByte and nStartBit stay 0, since the position lies
// in the signal's map row, which is not read here.
TypeEditorCommon LoadTypeEditorSignal(int slot, int32_t paramId)
{
    TypeEditorCommon out;
    CParametersGen &params = *SetsOf(slot)->m_apParametersGen[slot];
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
    CTypScaledGen &scaled = *SetsOf(slot)->m_apTypScaledGen[slot];
    Select(scaled, QStringLiteral("[ParamId] = ?"), {paramId});
    // Each pass overwrites the one before: rows with resolutions 0.5 and then 0.25 give 0.25.
    // Without a row the zeros of ScaledData stand and only bFound tells them from stored zeros.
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

// For the unit "km/h" and the others "rpm", "Bar" and "%", the result is "km/h", "%", "Bar", "rpm"
// with *ownCount 1. An unknown unitId gives *ownCount 0 and a fully sorted list. ownCount is
// written unconditionally, so it must point to an int.
QStringList UnitBoxEntries(int slot, int32_t unitId, int *ownCount)
{
    CUnitsGen &units = *SetsOf(slot)->m_apUnitsGen[slot];
    Select(units, QString(), {});
    QStringList own, others;
    for (; !units.IsEOF(); units.MoveNext())
        (units.m_UnitID == unitId ? own : others) << units.m_UnitDescript;
    // Stable, so that texts differing only in letter case, such as "bar" and "Bar", keep the order
    // in which the table returned them.
    std::stable_sort(others.begin(), others.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    *ownCount = int(own.size());
    return own + others;
}

bool UnitExists(int slot, const QString &unit)
{
    CUnitsGen &units = *SetsOf(slot)->m_apUnitsGen[slot];
    // The filter only narrows the rows, as it may also return "KM" for "km"; the comparison in the
    // loop decides.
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
        CDbMgr *db = SetsOf(signal.nSlot);
        const int slot = signal.nSlot;
        // Declared before the ClosedAround guard, so on an early return or an exception the guard
        // closes the sets first and the uncommitted transaction is rolled back after that.
        CDbTransaction transaction(db->m_astrDsnNames.value(slot));
        CParametersGen &params = *db->m_apParametersGen[slot];
        CTypScaledGen &scaled = *db->m_apTypScaledGen[slot];
        CUnitsGen &units = *db->m_apUnitsGen[slot];
        CParamMapDetGen &map = *db->m_apParamMapDetGen[slot];
        typesets::ClosedAround closed{&params, &scaled, &units, &map};

        Select(params, QStringLiteral("[ParamId] = ?"), {signal.nParamId});
        if (params.IsEOF())
            return out; // no row of its own: nothing is written, a typed unit included
        typesets::WriteParameters(params, save.common, false);

        // The unit is looked up by the text that is added, so the signal gets the unit that was typed (the first
        // of several).
        const int32_t unitId = typesets::UnitIdOf(units, save.strUnit, false, save.bAddUnit && !save.strUnit.isEmpty());

        Select(scaled, QStringLiteral("[ParamId] = ?"), {signal.nParamId});
        for (; !scaled.IsEOF(); scaled.MoveNext()) {
            scaled.Edit();
            scaled.m_Resolution = save.dResolution;
            scaled.m_Offset = save.dOffset;
            scaled.m_LowerLimit = save.dLowerLimit;
            scaled.m_UpperLimit = save.dUpperLimit;
            scaled.m_DefaultValue = save.dDefaultValue;
            // With -1 (no such unit and none added) the row keeps its old unit while its other
            // values are still saved.
            if (unitId >= 0)
                scaled.m_UnitId = unitId;
            scaled.Update();
        }

        // The signal's own row at its original position: another signal's row there is never moved.
        out.bPositionWritten = typesets::MovePosition(map, signal.nPrmMapId, signal.nParamId, save.nOrigStartByte,
                                                      save.nOrigStartBit, save.common);
        closed.CloseAll();
        transaction.Commit();
        // Set only once Commit has returned, so true means that the rows are really stored.
        out.bParametersWritten = true;
        return out;
    } catch (const CDBException &e) {
        // Failed builds a fresh result, so a bPositionWritten already set before the failure does
        // not reach the caller.
        return typesets::Failed<TypeEditorWrite>(e);
    }
}

// Leaves *unitId untouched when it returns false.
bool LoadSfpUnitId(int slot, int32_t paramId, int32_t *unitId)
{
    CTypSfpGen &sfp = *SetsOf(slot)->m_apTypSfpGen[slot];
    Select(sfp, QStringLiteral("[ParamId] = ?"), {paramId});
    if (sfp.IsEOF())
        return false;
    *unitId = sfp.m_UnitId;
    return true;
}

// Follows the steps of WriteScaledSignal with TypeSFP in place of TypeScaled. Without withSfpUnit
// neither Units nor TypeSFP is queried, and unit and addUnit have no effect.
TypeEditorWrite WritePlainSignal(const TypeEditorSignal &signal, const TypeEditorCommon &fields, int origStartByte,
                                 int origStartBit, bool withSfpUnit, const QString &unit, bool addUnit)
{
    TypeEditorWrite out;
    try {
        CDbMgr *db = SetsOf(signal.nSlot);
        const int slot = signal.nSlot;
        CDbTransaction transaction(db->m_astrDsnNames.value(slot));
        CParametersGen &params = *db->m_apParametersGen[slot];
        CTypSfpGen &sfp = *db->m_apTypSfpGen[slot];
        CUnitsGen &units = *db->m_apUnitsGen[slot];
        CParamMapDetGen &map = *db->m_apParamMapDetGen[slot];
        typesets::ClosedAround closed{&params, &sfp, &units, &map};
        Select(params, QStringLiteral("[ParamId] = ?"), {signal.nParamId});
        if (params.IsEOF())
            return out; // no row of its own: nothing is written, a typed unit included
        typesets::WriteParameters(params, fields, false);
        // A text of blanks only is never added, even with addUnit; the lookup itself takes the
        // text as it was passed.
        if (withSfpUnit) {
            // The last matching unit wins.
            const int32_t unitId = typesets::UnitIdOf(units, unit, true, addUnit && !unit.trimmed().isEmpty());
            Select(sfp, QStringLiteral("[ParamId] = ?"), {signal.nParamId});
            // The unitId test stands in the loop condition, so with -1 no TypeSFP row is edited.
            for (; !sfp.IsEOF() && unitId >= 0; sfp.MoveNext()) {
                sfp.Edit();
                sfp.m_UnitId = unitId;
                sfp.Update();
            }
        }
        out.bPositionWritten =
            typesets::MovePosition(map, signal.nPrmMapId, signal.nParamId, origStartByte, origStartBit, fields);
        closed.CloseAll();
        transaction.Commit();
        out.bParametersWritten = true;
        return out;
    } catch (const CDBException &e) {
        return typesets::Failed<TypeEditorWrite>(e);
    }
}
