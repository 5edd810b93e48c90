/*
 * Binds the columns of the interpretation list, parameter map and parameter tables to their record
 * sets. A table's own key is bound with Counter, and the same identifier with Long where another
 * table refers to it: InterpListId is a Counter in the lists and a Long in their entries.
 */
#include "database/SlotParameterRecordsets.h"

void CInterpListGen::DoFieldExchange(CFieldExchange &fx)
{
    fx.Counter("InterpListId", m_InterpListId);
    fx.Text("Description", m_Description);
}

void CInterpretationsGen::DoFieldExchange(CFieldExchange &fx)
{
    fx.Long("InterpListId", m_InterpListId);
    fx.Double("Value", m_Value);
    fx.Text("Interpretation", m_Interpretation);
}

void CParamMapDetGen::DoFieldExchange(CFieldExchange &fx)
{
    fx.Long("PrmMapId", m_PrmMapId);
    fx.Long("StartByte", m_StartByte);
    fx.Long("StartBit", m_StartBit);
    fx.Long("ParamId", m_ParamId);
}

void CParamMapGen::DoFieldExchange(CFieldExchange &fx)
{
    fx.Counter("PrmMapId", m_PrmMapId);
    fx.Text("PrmMapDescription", m_PrmMapDescription);
}

void CParametersGen::DoFieldExchange(CFieldExchange &fx)
{
    fx.Counter("ParamId", m_ParamId);
    fx.Text("ParameterName", m_ParameterName);
    fx.Text("ParameterAcronym", m_ParameterAcronym);
    fx.Long("LengthInBits", m_LengthInBits);
    fx.Long("DataTypeId", m_DataTypeId);
    fx.Text("ParameterComment", m_ParameterComment);
}
