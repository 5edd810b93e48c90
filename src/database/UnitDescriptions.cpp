/*
 * Lists, tests and changes the unit descriptions in one slot's database. Every function first gets
 * the slot's shared sets through a check that refuses an unusable slot. Reads select on those sets
 * directly and let CDBException through, while the writes run as callbacks inside one common
 * transaction wrapper that reports failure as false with a text. The tests and the writes are
 * separate calls, so a caller that needs a unique or unused description has to ask before it
 * writes.
 */
#include "database/UnitDescriptions.h"

#include "database/DbMgr.h"
#include "database/Recordset.h"
#include "database/SignalEditorFrames.h"
#include "platform/ResString.h"

#include <vector>

namespace {

// The range test comes first because the array is indexed with slot right after it.
CDbMgr *Sets(int slot)
{
    CDbMgr *db = CDbMgr::GetInstance();
    if (slot < 0 || slot >= CDbMgr::kSlotCount || db->m_apUnitsGen[slot] == nullptr)
        throw CDBException(platform::ResString(63972));
    return db;
}

// Filter and values are replaced while the set is closed, so the Open that follows runs with both
// of them.
void Select(CRecordset &set, const QString &filter, const QVariantList &values)
{
    if (set.IsOpen())
        set.Close();
    set.m_strFilter = filter;
    set.m_filterParams = values;
    set.Open();
}

// The UnitIDs of the units with exactly this description.
std::vector<int32_t> IdsOf(CUnitsGen &units, const QString &text)
{
    std::vector<int32_t> ids;
    Select(units, QStringLiteral("[UnitDescript] = ?"), {text});
    for (; !units.IsEOF(); units.MoveNext())
        if (units.m_UnitDescript == text)
            ids.push_back(units.m_UnitID);
    return ids;
}

// Runs write on the slot's closed Units set and commits if it returns. A callback refuses by
// throwing CDBException: Commit is then skipped and the exception's text goes to *error, which
// stays untouched on success.
template <class Write> bool InTransaction(int slot, QString *error, Write write)
{
    try {
        CDbMgr *db = Sets(slot);
        CDbTransaction transaction(db->m_astrDsnNames.value(slot));
        CUnitsGen &units = *db->m_apUnitsGen[slot];
        // A set still open from an earlier read is closed, so that the callback opens it within
        // the transaction.
        if (units.IsOpen())
            units.Close();
        write(units);
        units.Close();
        transaction.Commit();
        return true;
    } catch (const CDBException &e) {
        *error = e.m_strError;
        return false;
    }
}

} // namespace

QStringList UnitDescriptions(int slot)
{
    CUnitsGen &units = *Sets(slot)->m_apUnitsGen[slot];
    Select(units, QString(), {});
    QStringList out;
    for (; !units.IsEOF(); units.MoveNext())
        out << units.m_UnitDescript;
    units.Close();
    return out;
}

// Renaming unit 7 from "bar" to "bar" with excludeUnitId 7 is not taken; if unit 9 is also called
// "bar", it is.
bool UnitDescriptionTaken(int slot, const QString &text, int32_t excludeUnitId)
{
    CUnitsGen &units = *Sets(slot)->m_apUnitsGen[slot];
    for (int32_t id : IdsOf(units, text))
        if (id != excludeUnitId)
            return true;
    return false;
}

int32_t UnitIdOfDescription(int slot, const QString &text)
{
    CUnitsGen &units = *Sets(slot)->m_apUnitsGen[slot];
    const std::vector<int32_t> ids = IdsOf(units, text);
    return ids.empty() ? 0 : ids.front();
}

// Checks every unit that shares the text, as the type rows refer to a unit by its key and not by
// its description.
bool UnitDescriptionInUse(int slot, const QString &text)
{
    CDbMgr *db = Sets(slot);
    const std::vector<int32_t> ids = IdsOf(*db->m_apUnitsGen[slot], text);
    CTypSfpGen &sfp = *db->m_apTypSfpGen[slot];
    CTypScaledGen &scaled = *db->m_apTypScaledGen[slot];
    // Each query sets its own filter: what other code left on the sets does not narrow the search.
    for (int32_t id : ids) {
        Select(sfp, QStringLiteral("[UnitId] = ?"), {id});
        const bool usedBySfp = !sfp.IsEOF();
        sfp.Close();
        if (usedBySfp)
            return true;
        Select(scaled, QStringLiteral("[UnitId] = ?"), {id});
        const bool usedByScaled = !scaled.IsEOF();
        scaled.Close();
        if (usedByScaled)
            return true;
    }
    return false;
}

bool AddUnitDescription(int slot, const QString &text, QString *error)
{
    return InTransaction(slot, error, [&](CUnitsGen &units) {
        // A filter that matches no row opens the set just for the insert, without reading the
        // table.
        Select(units, QStringLiteral("0 = 1"), {});
        units.m_UnitID = 0;
        units.m_UnitDescript = text;
        units.Insert();
    });
}

bool RenameUnit(int slot, int32_t unitId, const QString &text, QString *error)
{
    return InTransaction(slot, error, [&](CUnitsGen &units) {
        Select(units, QStringLiteral("[UnitID] = ?"), {unitId});
        // The unit may have gone since the caller read it; the throw makes RenameUnit return false
        // with this text.
        if (units.IsEOF())
            throw CDBException(platform::ResString(63983));
        units.Edit();
        units.m_UnitDescript = text;
        units.Update();
    });
}

// Returns true as well when no unit has the text, and does not look for signals that still use the
// unit.
bool DeleteUnitDescription(int slot, const QString &text, QString *error)
{
    return InTransaction(slot, error, [&](CUnitsGen &units) {
        Select(units, QStringLiteral("[UnitDescript] = ?"), {text});
        for (; !units.IsEOF(); units.MoveNext())
            if (units.m_UnitDescript == text)
                units.Delete();
    });
}
