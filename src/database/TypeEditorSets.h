#pragma once
// What the type editors' reads and writes share on a slot's record sets: the slot's sets (refused when the slot
// has none), a set selected by a filter, the sets closed around a transaction, the Parameters fields of a signal,
// its position row moved, a unit looked up (and added), a state-encoded signal's list named after it, and a
// database failure handed over as a result.
#include "database/Recordset.h"

#include <QString>
#include <QVariantList>

#include <cstdint>
#include <initializer_list>
#include <vector>

class CDbMgr;
class CParametersGen;
class CParamMapDetGen;
class CUnitsGen;
class CTypStateEncoGen;
class CInterpListGen;
struct TypeEditorCommon;

namespace typesets {

// The database manager for a slot whose sets are made; otherwise a CDBException of text 63972.
CDbMgr *SetsOf(int slot);

// Requeries the set with the filter and its values.
void Select(CRecordset &set, const QString &filter, const QVariantList &values);

// Closes the sets a write uses before it opens them inside its transaction and again when it ends, so that none
// keeps the transaction's connection.
class ClosedAround {
public:
    explicit ClosedAround(std::initializer_list<CRecordset *> sets) : m_sets(sets) { CloseAll(); }
    ~ClosedAround() { CloseAll(); }
    ClosedAround(const ClosedAround &) = delete;
    ClosedAround &operator=(const ClosedAround &) = delete;
    void CloseAll();

private:
    std::vector<CRecordset *> m_sets;
};

// The current Parameters row takes the name, acronym, comment and length (and data type 6, state encoded, with
// setType).
void WriteParameters(CParametersGen &params, const TypeEditorCommon &fields, bool setType);

// The map row of the signal at its original position moves to the fields' position; false when there is no such
// row (another signal's row there is never moved).
bool MovePosition(CParamMapDetGen &map, int32_t prmMapId, int32_t paramId, int origStartByte, int origStartBit,
                  const TypeEditorCommon &fields);

// The identifier of the unit of exactly this text (the first or the last of several), added when there is none and
// add is set; -1 when there is none.
int32_t UnitIdOf(CUnitsGen &units, const QString &unit, bool lastWins, bool add);

// A state-encoded signal's list, found by its TypeStateEncoded row (false without one): its identifier, and its
// Description set to the name (*named false when the list has no row).
bool NameListOf(CTypStateEncoGen &state, CInterpListGen &lists, int32_t paramId, const QString &name, int32_t *listId,
                bool *named);
// The same into a write's bListFound, nListId and bDescriptionWritten.
template <class Write>
void NameList(CTypStateEncoGen &state, CInterpListGen &lists, int32_t paramId, const QString &name, Write &out)
{
    out.bListFound = NameListOf(state, lists, paramId, name, &out.nListId, &out.bDescriptionWritten);
}

// The result of a write that failed with e: nothing written, the database's text.
template <class Write>
Write Failed(const CDBException &e)
{
    Write out;
    out.bFailed = true;
    out.strError = e.m_strError;
    return out;
}

} // namespace typesets
