#include "database/AddSignalSave.h"

#include "database/DbMgr.h"
#include "database/Recordset.h"
#include "database/SignalEditorFrames.h"

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// Opens a set inside the running transaction on no row, ready for inserts.
void OpenForInsert(CRecordset &set)
{
    if (set.IsOpen())
        set.Close();
    set.m_strFilter = QStringLiteral("0 = 1");
    set.m_filterParams.clear();
    set.Open();
}

void Query(CRecordset &set, const QString &filter, const QVariantList &values)
{
    set.m_strFilter = filter;
    set.m_filterParams = values;
    RequerySet(set);
}

// The slot's record sets are opened inside the transaction and closed again before it ends, so that none keeps its
// connection.
struct SlotSets {
    explicit SlotSets(int slot) : db(CDbMgr::GetInstance()), slot(slot) {}
    ~SlotSets() { CloseAll(); }
    void CloseAll()
    {
        for (CSlotRecordset *set : db->SlotRecordsets(slot))
            if (set != nullptr && set->IsOpen())
                set->Close();
    }
    SlotSets(const SlotSets &) = delete;
    SlotSets &operator=(const SlotSets &) = delete;
    bool Valid() const { return slot >= 0 && slot < CDbMgr::kSlotCount && db->m_apParametersGen[slot] != nullptr; }

    CDbMgr *db;
    int slot;
};

int32_t UnitIdOf(CUnitsGen &units, const QString &unit)
{
    // An exact, case-sensitive match (the table compares without case).
    Query(units, QStringLiteral("[UnitDescript] = ?"), {unit});
    for (; !units.IsEOF(); units.MoveNext())
        if (units.m_UnitDescript == unit)
            return units.m_UnitID;
    OpenForInsert(units);
    units.m_UnitID = 0;
    units.m_UnitDescript = unit;
    return int32_t(units.Insert());
}

} // namespace

int DataTypeIdOfText(const QString &type)
{
    const char *const texts[] = {"ASC", "SNM", "SFP", "BMP", "ENM", "BCD", "UNM", "BLN"};
    for (int i = 0; i < 8; ++i)
        if (type == QLatin1String(texts[i]))
            return i + 2;
    return 0;
}

SaveFailure SaveNewSignal(const NewSignal &s, SavedSignal *saved, QString *error)
{
    *saved = SavedSignal();
    SaveFailure failure = SaveFailure::Database;
    try {
        const QString dsn = CDbMgr::GetInstance()->m_astrDsnNames.value(s.nSlot);
        CDbTransaction transaction(dsn);
        SlotSets sets(s.nSlot);
        if (!sets.Valid())
            throw CDBException(QStringLiteral("The database of the channel is not open."));
        CDbMgr *db = sets.db;
        CParametersGen &params = *db->m_apParametersGen[s.nSlot];
        OpenForInsert(params);
        params.m_ParamId = 0;
        params.m_ParameterName = s.strName.trimmed();
        params.m_ParameterAcronym = s.strAcronym.trimmed();
        params.m_DataTypeId = s.nDataTypeId;
        params.m_ParameterComment = s.strComment;
        params.m_LengthInBits = s.nLength;
        const int32_t paramId = int32_t(params.Insert());
        CParamMapDetGen &map = *db->m_apParamMapDetGen[s.nSlot];
        OpenForInsert(map);
        map.m_PrmMapId = s.nPrmMapId;
        map.m_StartByte = s.nStartByte;
        map.m_StartBit = s.nStartBit;
        map.m_ParamId = paramId;
        map.Insert();
        int32_t listId = 0;
        switch (s.nDataTypeId) {
        case 4: {
            const int32_t unit = UnitIdOf(*db->m_apUnitsGen[s.nSlot], s.strUnit);
            CTypSfpGen &sfp = *db->m_apTypSfpGen[s.nSlot];
            OpenForInsert(sfp);
            sfp.m_ParamId = paramId;
            sfp.m_UnitId = unit;
            sfp.Insert();
            break;
        }
        case 3:
        case 8: {
            const int32_t unit = UnitIdOf(*db->m_apUnitsGen[s.nSlot], s.strUnit);
            CTypScaledGen &scaled = *db->m_apTypScaledGen[s.nSlot];
            OpenForInsert(scaled);
            scaled.m_ParamId = paramId;
            scaled.m_Resolution = s.dResolution;
            scaled.m_Offset = s.dOffset;
            scaled.m_LowerLimit = s.dLowerLimit;
            scaled.m_UpperLimit = s.dUpperLimit;
            scaled.m_UserLowerLimit = s.dLowerLimit;
            scaled.m_UserUpperLimit = s.dUpperLimit;
            scaled.m_SignedFlag = s.bSigned;
            scaled.m_UnitId = unit;
            scaled.m_DefaultValue = s.dDefaultValue;
            scaled.Insert();
            break;
        }
        case 6:
        case 9: {
            CInterpListGen &lists = *db->m_apInterpListGen[s.nSlot];
            OpenForInsert(lists);
            lists.m_InterpListId = 0;
            lists.m_Description = s.strName.trimmed();
            listId = int32_t(lists.Insert());
            CTypStateEncoGen &state = *db->m_apTypStateEncoGen[s.nSlot];
            OpenForInsert(state);
            state.m_ParamID = paramId;
            state.m_InterpListId = listId;
            failure = SaveFailure::StateEncodedRow;
            state.Insert();
            failure = SaveFailure::Database;
            if (s.nDataTypeId == 9) {
                CInterpretationsGen &values = *db->m_apInterpretationsGen[s.nSlot];
                OpenForInsert(values);
                for (const auto &[value, text] : {std::pair{0.0, "False"}, {1.0, "True"}}) {
                    values.m_InterpListId = listId;
                    values.m_Value = value;
                    values.m_Interpretation = QLatin1String(text);
                    values.Insert();
                }
            }
            break;
        }
        default: break;
        }
        sets.CloseAll();
        transaction.Commit();
        saved->nParamId = paramId;
        saved->nInterpListId = listId;
        return SaveFailure::None;
    } catch (const CDBException &e) {
        *error = e.m_strError;
        return failure;
    }
}

bool CopyInterpretations(int slot, int32_t sourceParamId, int32_t targetListId, int *copied, QString *error)
{
    *copied = 0;
    try {
        CDbTransaction transaction(CDbMgr::GetInstance()->m_astrDsnNames.value(slot));
        SlotSets sets(slot);
        if (!sets.Valid())
            throw CDBException(QStringLiteral("The database of the channel is not open."));
        CTypStateEncoGen &state = *sets.db->m_apTypStateEncoGen[slot];
        CInterpretationsGen &values = *sets.db->m_apInterpretationsGen[slot];
        Query(state, QStringLiteral("[ParamID] = ?"), {sourceParamId});
        std::vector<int32_t> lists;
        for (; !state.IsEOF(); state.MoveNext())
            lists.push_back(state.m_InterpListId);
        std::vector<std::pair<double, QString>> pairs;
        for (int32_t list : lists) {
            values.m_strSort = QStringLiteral("rowid");
            Query(values, QStringLiteral("[InterpListId] = ?"), {list});
            for (; !values.IsEOF(); values.MoveNext())
                pairs.emplace_back(values.m_Value, values.m_Interpretation);
        }
        if (pairs.empty())
            return true;
        OpenForInsert(values);
        for (const auto &[value, text] : pairs) {
            values.m_InterpListId = targetListId;
            values.m_Value = value;
            values.m_Interpretation = text;
            values.Insert();
        }
        sets.CloseAll();
        transaction.Commit();
        *copied = int(pairs.size());
        return true;
    } catch (const CDBException &e) {
        *error = e.m_strError;
        *copied = 0;
        return false;
    }
}

bool DeleteBitMappedEntry(int slot, int32_t paramId, int startBitNumber, QString *error)
{
    try {
        CDbTransaction transaction(CDbMgr::GetInstance()->m_astrDsnNames.value(slot));
        SlotSets sets(slot);
        if (!sets.Valid())
            throw CDBException(QStringLiteral("The database of the channel is not open."));
        CTypBitMapGen &bits = *sets.db->m_apTypBitMapGen[slot];
        CTypStateEncoGen &state = *sets.db->m_apTypStateEncoGen[slot];
        CInterpListGen &lists = *sets.db->m_apInterpListGen[slot];
        Query(bits, QStringLiteral("[ParamId] = ? AND [StartBitNumber] = ?"), {paramId, startBitNumber});
        Query(state, QStringLiteral("[ParamID] = ?"), {bits.IsEOF() ? -1 : bits.m_ParamIdStateEncoded});
        Query(lists, QStringLiteral("[InterpListId] = ?"), {state.IsEOF() ? -1 : state.m_InterpListId});
        if (!lists.IsEOF())
            lists.Delete();
        if (!state.IsEOF())
            state.Delete();
        if (!bits.IsEOF())
            bits.Delete();
        sets.CloseAll();
        transaction.Commit();
        return true;
    } catch (const CDBException &e) {
        *error = e.m_strError;
        return false;
    }
}

bool ReadWholeNumber(const QString &text, double *value)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    if (bytes.isEmpty())
        return false;
    char *end = nullptr;
    const double v = std::strtod(bytes.constData(), &end);
    if (end != bytes.constData() + bytes.size() || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

void ScaledRawRange(int length, bool isSigned, double *lowest, double *highest)
{
    if (isSigned) {
        *highest = std::ldexp(1.0, length - 1) - 1.0;
        *lowest = -std::ldexp(1.0, length - 1);
    } else {
        *highest = std::ldexp(1.0, length) - 1.0;
        *lowest = 0.0;
    }
}
