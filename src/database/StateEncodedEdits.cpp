/*
 * Reads and writes state-encoded signals and the bit signals inside a bit-mapped one, using the
 * record sets of one slot. A bit signal is spread over four tables: a bit row under its parent, a
 * parameter row, a state row and an interpretation list. Each writer runs in one transaction,
 * closes its sets, commits, and reports by flags which steps found their row. A CDBException skips
 * the commit and gives a failed result instead. The sets are shared by these functions, so a
 * nested call can move a set its caller is still reading.
 */
#include "database/StateEncodedEdits.h"

#include "database/DbMgr.h"
#include "database/InterpretationList.h"
#include "database/Recordset.h"
#include "database/SignalEditorFrames.h"
#include "database/TypeEditorSets.h"

#include <cmath>
#include <initializer_list>

using typesets::Select;
using typesets::SetsOf;

namespace {

// Reopens the set with a filter that no row passes, so nothing is loaded and the set serves only
// as the target of an Insert. The parameters are cleared because this filter has no placeholder
// for values left by an earlier selection.
void OpenForInsert(CRecordset &set)
{
    if (set.IsOpen())
        set.Close();
    set.m_strFilter = QStringLiteral("0 = 1");
    set.m_filterParams.clear();
    set.Open();
}

// A value above 2^length - 1: exact where the bound is a number (up to 52 bits), and by the power of two above it
// from there on, where 2^length - 1 has no double of its own.
bool Exceeds(double value, int length)
{
    // For length 8 the bound is 256 - 1 = 255: 255 fits and 256 exceeds.
    if (length <= 52)
        return value > std::ldexp(1.0, length) - 1.0;
    // For length 64, 2^64 - 1 rounds to 2^64 as a double, so a plain "greater than" would let 2^64
    // itself through.
    return value >= std::ldexp(1.0, length);
}

} // namespace

// False means that the parameter has no state row, and *listId is then left as it was.
bool StateEncodedListOf(int slot, int32_t paramId, int32_t *listId)
{
    CTypStateEncoGen &state = *SetsOf(slot)->m_apTypStateEncoGen[slot];
    Select(state, QStringLiteral("[ParamID] = ?"), {paramId});
    if (state.IsEOF())
        return false;
    *listId = state.m_InterpListId;
    return true;
}

// A parameter without a list has no values to exceed anything, so the answer is false. The search
// ends at the first value too large for the length.
bool InterpretationsExceedLength(int slot, int32_t paramId, int length)
{
    int32_t list = 0;
    if (!StateEncodedListOf(slot, paramId, &list))
        return false;
    for (const InterpretationRow &row : LoadInterpretations(slot, list))
        if (Exceeds(row.dValue, length))
            return true;
    return false;
}

QString LargestValueHex(int length)
{
    return InterpretationMaxValueText(length);
}

// The position row is moved first, and the parameter and the list name are written only if that
// succeeded. A missing row is no error: the transaction still commits, and the flags show how far
// the write came.
StateEncodedWrite WriteStateEncodedSignal(const TypeEditorSignal &signal, const TypeEditorCommon &fields,
                                          int origStartByte, int origStartBit)
{
    StateEncodedWrite out;
    try {
        CDbMgr *db = SetsOf(signal.nSlot);
        const int slot = signal.nSlot;
        CDbTransaction transaction(db->m_astrDsnNames.value(slot));
        CParametersGen &params = *db->m_apParametersGen[slot];
        CParamMapDetGen &map = *db->m_apParamMapDetGen[slot];
        CTypStateEncoGen &state = *db->m_apTypStateEncoGen[slot];
        CInterpListGen &lists = *db->m_apInterpListGen[slot];
        // Declared after the transaction, so when an exception leaves the block this object is
        // destroyed before the transaction is.
        typesets::ClosedAround closed{&params, &map, &state, &lists};
        Select(params, QStringLiteral("[ParamId] = ?"), {signal.nParamId});
        if (!params.IsEOF()) {
            if (typesets::MovePosition(map, signal.nPrmMapId, signal.nParamId, origStartByte, origStartBit, fields)) {
                out.bPositionWritten = true;
                typesets::WriteParameters(params, fields, false);
                out.bParametersWritten = true;
                typesets::NameList(state, lists, signal.nParamId, fields.strName, out);
            }
        }
        // The sets are closed before the commit; all the writers here keep this order.
        closed.CloseAll();
        transaction.Commit();
        return out;
    } catch (const CDBException &e) {
        return typesets::Failed<StateEncodedWrite>(e);
    }
}

// The excluded signal's bits stay free, so a signal being edited does not collide with itself.
// With signals at offset 0 (length 2) and offset 4 (length 1), excluding the first marks only bit
// 4.
OccupancyMap BitSignalOccupancy(int slot, int32_t parentParamId, int32_t excludeParamId)
{
    OccupancyMap map;
    map.Clear();
    for (const BitSignalRow &row : LoadBitSignals(slot, parentParamId))
        if (row.nParamIdStateEncoded != excludeParamId)
            map.Mark(row.nOffset, row.nLength);
    return map;
}

// A name or acronym is taken only if another bit signal of the same parent has it; the same text
// under a different parent does not count. The signal's own identifier is passed over, so an edit
// can keep its name.
bool BitSignalNameTaken(int slot, const QString &text, bool name, int32_t parentParamId, int32_t ownParamId)
{
    CDbMgr *db = SetsOf(slot);
    CParametersGen &params = *db->m_apParametersGen[slot];
    CTypBitMapGen &bits = *db->m_apTypBitMapGen[slot];
    Select(params, name ? QStringLiteral("[ParameterName] = ?") : QStringLiteral("[ParameterAcronym] = ?"), {text});
    std::vector<int32_t> same;
    // The text is compared again here, so a row counts only on an exact match, however loosely the
    // database compares.
    for (; !params.IsEOF(); params.MoveNext())
        if ((name ? params.m_ParameterName : params.m_ParameterAcronym) == text && params.m_ParamId != ownParamId)
            same.push_back(params.m_ParamId);
    for (int32_t id : same) {
        Select(bits, QStringLiteral("[ParamIdStateEncoded] = ?"), {id});
        for (; !bits.IsEOF(); bits.MoveNext())
            if (bits.m_ParamId == parentParamId)
                return true;
    }
    return false;
}

// The order of inserts follows the keys: the parameter's new identifier goes into the bit row and
// the state row, and the list's into the state row. With parent 10, offset 3, new parameter 57 and
// new list 12, the bit row is (10, 3, 57) and the state row (57, 12). The new list starts without
// entries.
BitSignalWrite InsertBitSignal(int slot, int32_t parentParamId, int offset, const TypeEditorCommon &fields)
{
    BitSignalWrite out;
    try {
        CDbMgr *db = SetsOf(slot);
        CDbTransaction transaction(db->m_astrDsnNames.value(slot));
        CParametersGen &params = *db->m_apParametersGen[slot];
        CTypBitMapGen &bits = *db->m_apTypBitMapGen[slot];
        CInterpListGen &lists = *db->m_apInterpListGen[slot];
        CTypStateEncoGen &state = *db->m_apTypStateEncoGen[slot];
        typesets::ClosedAround closed{&params, &bits, &lists, &state};
        OpenForInsert(params);
        params.m_ParamId = 0;
        params.m_ParameterName = fields.strName;
        params.m_ParameterAcronym = fields.strAcronym;
        params.m_DataTypeId = 6;
        params.m_ParameterComment = fields.strComment;
        params.m_LengthInBits = fields.nLength;
        const int32_t paramId = int32_t(params.Insert());
        OpenForInsert(bits);
        bits.m_ParamId = parentParamId;
        bits.m_StartBitNumber = offset;
        bits.m_ParamIdStateEncoded = paramId;
        bits.Insert();
        OpenForInsert(lists);
        lists.m_InterpListId = 0;
        lists.m_Description = fields.strName;
        const int32_t listId = int32_t(lists.Insert());
        OpenForInsert(state);
        state.m_ParamID = paramId;
        state.m_InterpListId = listId;
        state.Insert();
        closed.CloseAll();
        transaction.Commit();
        // The identifiers and flags are filled in only after the commit, all together, since an
        // insert has no partly found outcome.
        out.nParamId = paramId;
        out.nListId = listId;
        out.bBitRowWritten = out.bParametersWritten = out.bListFound = out.bDescriptionWritten = true;
        return out;
    } catch (const CDBException &e) {
        return typesets::Failed<BitSignalWrite>(e);
    }
}

// Moves and renames an existing bit signal. If its bit row is gone, nothing is written and the
// flags stay unset, though the result still carries the identifier passed in.
BitSignalWrite EditBitSignal(int slot, int32_t parentParamId, int32_t bitParamId, int origOffset, int offset,
                             const TypeEditorCommon &fields)
{
    BitSignalWrite out;
    out.nParamId = bitParamId;
    try {
        CDbMgr *db = SetsOf(slot);
        CDbTransaction transaction(db->m_astrDsnNames.value(slot));
        CParametersGen &params = *db->m_apParametersGen[slot];
        CTypBitMapGen &bits = *db->m_apTypBitMapGen[slot];
        CInterpListGen &lists = *db->m_apInterpListGen[slot];
        CTypStateEncoGen &state = *db->m_apTypStateEncoGen[slot];
        typesets::ClosedAround closed{&params, &bits, &lists, &state};
        // The row is sought by the offset it had when loaded, not the new one, so the caller must
        // keep the original offset.
        Select(bits, QStringLiteral("[ParamId] = ? AND [StartBitNumber] = ? AND [ParamIdStateEncoded] = ?"),
               {parentParamId, origOffset, bitParamId});
        if (!bits.IsEOF()) {
            bits.Edit();
            bits.m_StartBitNumber = offset;
            bits.Update();
            out.bBitRowWritten = true;
            Select(params, QStringLiteral("[ParamId] = ?"), {bitParamId});
            if (!params.IsEOF()) {
                typesets::WriteParameters(params, fields, true);
                out.bParametersWritten = true;
                typesets::NameList(state, lists, bitParamId, fields.strName, out);
            }
        }
        closed.CloseAll();
        transaction.Commit();
        return out;
    } catch (const CDBException &e) {
        return typesets::Failed<BitSignalWrite>(e);
    }
}

// Works in two passes: the bit rows are collected first, then each one's parameter is looked up
// for length and names. A bit row whose parameter is missing stays in the result, but bListed is
// not set for it.
std::vector<BitSignalRow> LoadBitSignals(int slot, int32_t parentParamId)
{
    CDbMgr *db = SetsOf(slot);
    CTypBitMapGen &bits = *db->m_apTypBitMapGen[slot];
    CParametersGen &params = *db->m_apParametersGen[slot];
    std::vector<BitSignalRow> rows;
    // The sort must be set before the selection opens the set; it makes the rows come in rowid
    // order.
    bits.m_strSort = QStringLiteral("rowid");
    Select(bits, QStringLiteral("[ParamId] = ?"), {parentParamId});
    for (; !bits.IsEOF(); bits.MoveNext()) {
        BitSignalRow r;
        r.nParamIdStateEncoded = bits.m_ParamIdStateEncoded;
        r.nOffset = bits.m_StartBitNumber;
        rows.push_back(r);
    }
    // The set is shared, so the sort is removed again to keep it out of later selections.
    bits.m_strSort.clear();
    for (BitSignalRow &r : rows) {
        Select(params, QStringLiteral("[ParamId] = ?"), {r.nParamIdStateEncoded});
        if (params.IsEOF())
            continue;
        r.bListed = true;
        r.nLength = params.m_LengthInBits;
        r.strName = params.m_ParameterName;
        r.strAcronym = params.m_ParameterAcronym;
    }
    return rows;
}

// Returns 0 when no bit signal starts at the offset. Only the start is compared: a signal at
// offset 4 with length 3 is not found at offset 5.
int32_t BitSignalAt(int slot, int32_t parentParamId, int offset)
{
    CTypBitMapGen &bits = *SetsOf(slot)->m_apTypBitMapGen[slot];
    Select(bits, QStringLiteral("[ParamId] = ? AND [StartBitNumber] = ?"), {parentParamId, offset});
    return bits.IsEOF() ? 0 : bits.m_ParamIdStateEncoded;
}

// Writes the bit-mapped signal itself if asked, then deletes the bit signals at the listed
// offsets, all in one transaction, so an exception at any offset keeps the commit from being
// reached for the earlier ones too.
BitMappedWrite WriteBitMappedSignal(const TypeEditorSignal &signal, const BitMappedSave &save)
{
    BitMappedWrite out;
    try {
        CDbMgr *db = SetsOf(signal.nSlot);
        const int slot = signal.nSlot;
        CDbTransaction transaction(db->m_astrDsnNames.value(slot));
        CParametersGen &params = *db->m_apParametersGen[slot];
        CParamMapDetGen &map = *db->m_apParamMapDetGen[slot];
        CTypBitMapGen &bits = *db->m_apTypBitMapGen[slot];
        CTypStateEncoGen &state = *db->m_apTypStateEncoGen[slot];
        CInterpListGen &lists = *db->m_apInterpListGen[slot];
        CInterpretationsGen &values = *db->m_apInterpretationsGen[slot];
        typesets::ClosedAround closed{&params, &map, &bits, &state, &lists, &values};
        if (save.bWriteSignal) {
            Select(params, QStringLiteral("[ParamId] = ?"), {signal.nParamId});
            if (!params.IsEOF()) {
                // Unlike in WriteStateEncodedSignal, the parameter is written first and stays
                // written even if the position row is not found.
                typesets::WriteParameters(params, save.fields, false);
                out.bParametersWritten = true;
                // The signal's own row, and only when it is there.
                out.bPositionWritten = typesets::MovePosition(map, signal.nPrmMapId, signal.nParamId,
                                                              save.nOrigStartByte, save.nOrigStartBit, save.fields);
            }
        }
        for (int offset : save.anDeleteOffsets) {
            // An offset where no bit signal starts is skipped and not counted in nDeleted.
            Select(bits, QStringLiteral("[ParamId] = ? AND [StartBitNumber] = ?"), {signal.nParamId, offset});
            if (bits.IsEOF())
                continue;
            const int32_t bit = bits.m_ParamIdStateEncoded;
            Select(params, QStringLiteral("[ParamId] = ?"), {bit});
            if (!params.IsEOF()) {
                // The chain is followed from the bit row to the list, reading each key before its
                // row goes, and then deleted from the far end. For bit 57 with list 12 that means
                // the entries of list 12, list 12, the state row of 57, parameter 57 and last the
                // bit row.
                Select(state, QStringLiteral("[ParamID] = ?"), {bit});
                if (!state.IsEOF()) {
                    const int32_t list = state.m_InterpListId;
                    Select(values, QStringLiteral("[InterpListId] = ?"), {list});
                    for (; !values.IsEOF(); values.MoveNext())
                        values.Delete();
                    Select(lists, QStringLiteral("[InterpListId] = ?"), {list});
                    if (!lists.IsEOF())
                        lists.Delete();
                    state.Delete();
                }
                params.Delete();
            }
            // Outside the test above, so a bit row whose parameter is missing is removed and
            // counted as well. The bits set has stayed on this row since it was selected.
            bits.Delete();
            ++out.nDeleted;
        }
        closed.CloseAll();
        transaction.Commit();
        return out;
    } catch (const CDBException &e) {
        return typesets::Failed<BitMappedWrite>(e);
    }
}
