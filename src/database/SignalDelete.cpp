/*
 * Deletes the signal at one place of a map, together with the rows that hang from it, in a single
 * transaction. The map row leads to the parameter, whose data type decides which type rows go
 * first. The record sets of the slot are shared: each query replaces the filter and rows of the
 * one before, so ids needed later are copied out. Leaving before the commit rolls everything back.
 */
#include "database/SignalDelete.h"

#include "database/DbMgr.h"
#include "database/Recordset.h"
#include "database/SignalEditorFrames.h"

#include <vector>

namespace {

void Query(CRecordset &set, const QString &filter, const QVariantList &values)
{
    set.m_strFilter = filter;
    set.m_filterParams = values;
    RequerySet(set);
}

// Deletes every row the set's present query found.
void DeleteAll(CRecordset &set)
{
    // Delete stays on the deleted row, so MoveNext must follow before the next one.
    for (; !set.IsEOF(); set.MoveNext())
        set.Delete();
}

void DeleteList(CDbMgr *db, int slot, int32_t listId)
{
    Query(*db->m_apInterpretationsGen[slot], QStringLiteral("[InterpListId] = ?"), {listId});
    DeleteAll(*db->m_apInterpretationsGen[slot]);
    Query(*db->m_apInterpListGen[slot], QStringLiteral("[InterpListId] = ?"), {listId});
    DeleteAll(*db->m_apInterpListGen[slot]);
}

// The state-encoded rows of a signal: its TypeStateEncoded rows and their lists.
void DeleteStateEncoded(CDbMgr *db, int slot, int32_t paramId)
{
    CTypStateEncoGen &state = *db->m_apTypStateEncoGen[slot];
    Query(state, QStringLiteral("[ParamID] = ?"), {paramId});
    // The list ids are collected while the rows go, and the lists are deleted only after the walk.
    // An id collected twice does no harm, as its second pass finds no rows.
    std::vector<int32_t> lists;
    for (; !state.IsEOF(); state.MoveNext()) {
        lists.push_back(state.m_InterpListId);
        state.Delete();
    }
    for (int32_t list : lists)
        DeleteList(db, slot, list);
}

void DeleteTypeRows(CDbMgr *db, int slot, int32_t paramId, int32_t dataTypeId)
{
    switch (dataTypeId) {
    case 2:
    case 7:
        Query(*db->m_apTypAsciiDeLimitGen[slot], QStringLiteral("[ParamID] = ?"), {paramId});
        DeleteAll(*db->m_apTypAsciiDeLimitGen[slot]);
        break;
    case 3:
    case 8:
        Query(*db->m_apTypScaledGen[slot], QStringLiteral("[ParamId] = ?"), {paramId});
        DeleteAll(*db->m_apTypScaledGen[slot]);
        break;
    case 4:
        Query(*db->m_apTypSfpGen[slot], QStringLiteral("[ParamId] = ?"), {paramId});
        DeleteAll(*db->m_apTypSfpGen[slot]);
        break;
    case 5: {
        CTypBitMapGen &bits = *db->m_apTypBitMapGen[slot];
        Query(bits, QStringLiteral("[ParamId] = ?"), {paramId});
        std::vector<int32_t> entries;
        for (; !bits.IsEOF(); bits.MoveNext()) {
            entries.push_back(bits.m_ParamIdStateEncoded);
            bits.Delete();
        }
        // Each bit row names a parameter of its own. Bit rows naming 41 and 42 remove the
        // state-encoded rows of 41, then parameter 41, then the same for 42.
        for (int32_t entry : entries) {
            DeleteStateEncoded(db, slot, entry);
            Query(*db->m_apParametersGen[slot], QStringLiteral("[ParamId] = ?"), {entry});
            DeleteAll(*db->m_apParametersGen[slot]);
        }
        break;
    }
    case 6:
    case 9: DeleteStateEncoded(db, slot, paramId); break;
    default: break; // 0, 1 and 10 on have no type rows
    }
}

} // namespace

SignalDeleteResult DeleteSignalRows(int slot, int32_t prmMapId, int startByte, int startBit, const QString &acronym,
                                    QString *error, int32_t *deletedParamId)
{
    CDbMgr *db = CDbMgr::GetInstance();
    // The range test comes first because slot indexes the array in the last test.
    if (slot < 0 || slot >= CDbMgr::kSlotCount || db->m_apParametersGen[slot] == nullptr) {
        *error = QStringLiteral("The database of the channel is not open.");
        return SignalDeleteResult::Failed;
    }
    try {
        CDbTransaction transaction(db->m_astrDsnNames.value(slot));
        struct CloseSets {
            // Declared after the transaction, so it is destroyed before it: on an early return or
            // an exception the sets are closed first and the rollback follows.
            CDbMgr *db;
            int slot;
            ~CloseSets()
            {
                for (CSlotRecordset *set : db->SlotRecordsets(slot))
                    if (set != nullptr && set->IsOpen())
                        set->Close();
            }
        } closeSets{db, slot};
        CParamMapDetGen &map = *db->m_apParamMapDetGen[slot];
        Query(map, QStringLiteral("[PrmMapId] = ? AND [StartByte] = ? AND [StartBit] = ?"),
              {prmMapId, startByte, startBit});
        if (map.IsEOF())
            return SignalDeleteResult::NotFound;
        const int32_t paramId = map.m_ParamId;
        CParametersGen &params = *db->m_apParametersGen[slot];
        Query(params, QStringLiteral("[ParamId] = ?"), {paramId});
        // A different acronym means the place no longer holds the signal the caller meant. Nothing
        // has been deleted yet, and error stays untouched.
        if (params.IsEOF() || params.m_ParameterAcronym != acronym)
            return SignalDeleteResult::NotFound;
        // Copied now, since the later queries on this set load other rows into its fields.
        const int32_t dataTypeId = params.m_DataTypeId;
        DeleteTypeRows(db, slot, paramId, dataTypeId);
        // This map's row at this place only: the signal may be placed in other maps as well.
        Query(map, QStringLiteral("[PrmMapId] = ? AND [StartByte] = ? AND [StartBit] = ? AND [ParamId] = ?"),
              {prmMapId, startByte, startBit, paramId});
        if (!map.IsEOF())
            map.Delete();
        Query(params, QStringLiteral("[ParamId] = ?"), {paramId});
        DeleteAll(params);
        Query(*db->m_apVirtualDevSigGen[slot], QStringLiteral("[ParamId] = ?"), {paramId});
        DeleteAll(*db->m_apVirtualDevSigGen[slot]);
        // The sets are closed before the commit here, so the guard finds none left open
        // afterwards.
        for (CSlotRecordset *set : db->SlotRecordsets(slot))
            if (set != nullptr && set->IsOpen())
                set->Close();
        transaction.Commit();
        // Set only after the commit succeeded, so a failed delete leaves the caller's value as it
        // was.
        if (deletedParamId != nullptr)
            *deletedParamId = paramId;
        return SignalDeleteResult::Deleted;
    } catch (const CDBException &e) {
        *error = e.m_strError;
        return SignalDeleteResult::Failed;
    }
}
