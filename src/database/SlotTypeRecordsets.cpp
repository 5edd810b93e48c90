/*
 * Binds the columns of the parameter type tables, the units and the virtual devices to their
 * record sets. The type tables hold no name or length: their rows are tied to a parameter by its
 * identifier, and further identifiers lead on to a unit, a list or another parameter.
 */
#include "database/SlotTypeRecordsets.h"

void CTypAsciiDeLimitGen::DoFieldExchange(CFieldExchange &fx)
{
    fx.Long("ParamID", m_ParamID);
    fx.Text("Delimeter", m_Delimeter);
}

void CTypBitMapGen::DoFieldExchange(CFieldExchange &fx)
{
    // ParamId is the bit-mapped parent and ParamIdStateEncoded the parameter of the one bit
    // signal, so a parent has a row for each of its bit signals.
    fx.Long("ParamId", m_ParamId);
    fx.Long("StartBitNumber", m_StartBitNumber);
    fx.Long("ParamIdStateEncoded", m_ParamIdStateEncoded);
}

void CTypScaledGen::DoFieldExchange(CFieldExchange &fx)
{
    fx.Long("ParamId", m_ParamId);
    fx.Double("Resolution", m_Resolution);
    fx.Double("Offset", m_Offset);
    fx.Double("LowerLimit", m_LowerLimit);
    fx.Double("UpperLimit", m_UpperLimit);
    fx.Double("UserLowerLimit", m_UserLowerLimit);
    fx.Double("UserUpperLimit", m_UserUpperLimit);
    fx.Bool("SignedFlag", m_SignedFlag);
    fx.Long("UnitId", m_UnitId);
    fx.Double("DefaultValue", m_DefaultValue);
}

void CTypSfpGen::DoFieldExchange(CFieldExchange &fx)
{
    fx.Long("ParamId", m_ParamId);
    fx.Long("UnitId", m_UnitId);
}

void CTypStateEncoGen::DoFieldExchange(CFieldExchange &fx)
{
    fx.Long("ParamID", m_ParamID);
    fx.Long("InterpListId", m_InterpListId);
}

void CUnitsGen::DoFieldExchange(CFieldExchange &fx)
{
    fx.Counter("UnitID", m_UnitID);
    fx.Text("UnitDescript", m_UnitDescript);
}

void CVirtualDevMapGen::DoFieldExchange(CFieldExchange &fx)
{
    fx.Counter("VirtualDevId", m_VirtualDevId);
    fx.Text("VirtualDevName", m_VirtualDevName);
}

void CVirtualDevSigGen::DoFieldExchange(CFieldExchange &fx)
{
    fx.Long("VirtualDevId", m_VirtualDevId);
    fx.Long("ParamId", m_ParamId);
}
