#include "database/SignalMapGrid.h"

#include "database/DbMgr.h"
#include "database/SignalEditorFrames.h"

int LoadSignalGrid(int slot, int32_t mapId, BitLayoutGrid &grid)
{
    if (slot < 0 || slot >= CDbMgr::kSlotCount)
        return 0;
    CDbMgr *db = CDbMgr::GetInstance();
    CParamMapDetGen *map = db->m_apParamMapDetGen[slot];
    CParametersGen *params = db->m_apParametersGen[slot];
    CDataTypesGen *types = db->m_apDataTypesGen[slot];
    if (map == nullptr || params == nullptr || types == nullptr)
        return 0;
    map->m_strFilter = QStringLiteral("[PrmMapId] = ?");
    map->m_filterParams = {mapId};
    map->m_strSort = QStringLiteral("[PrmMapId], rowid"); // insertion order within the map
    RequerySet(*map);
    int placed = 0;
    for (; !map->IsEOF(); map->MoveNext()) {
        if (map->m_PrmMapId != mapId)
            continue;
        params->m_strFilter = QStringLiteral("[ParamId] = ?");
        params->m_filterParams = {map->m_ParamId};
        RequerySet(*params);
        if (params->IsEOF() || params->m_ParamId != map->m_ParamId)
            continue;
        types->m_strFilter = QStringLiteral("[DataTypeId] = ?");
        types->m_filterParams = {params->m_DataTypeId};
        RequerySet(*types);
        const QString type =
            !types->IsEOF() && types->m_DataTypeId == params->m_DataTypeId ? types->m_Description : QString();
        if (PlaceInBitLayoutGrid(grid, map->m_StartByte, map->m_StartBit, params->m_ParameterAcronym,
                                 params->m_LengthInBits, type))
            ++placed;
    }
    if (map->GetRecordCount() > 0)
        map->MoveFirst();
    return placed;
}
