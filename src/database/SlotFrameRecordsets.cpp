/*
 * Binds the columns of five channel database tables to members of their record sets, one
 * DoFieldExchange per set. The base class passes each the exchange object, and the table comes
 * from the set's GetDefaultSQL, so a column name here must exist in that table.
 */
#include "database/SlotFrameRecordsets.h"

void CDataTypesGen::DoFieldExchange(CFieldExchange &fx)
{
    fx.Long("DataTypeId", m_DataTypeId);
    fx.Text("Description", m_Description);
}

void CEmbIdGen::DoFieldExchange(CFieldExchange &fx)
{
    fx.Long("MsgId", m_MsgId);
    fx.Long("ProtocolId", m_ProtocolId);
    fx.Long("EmbeddedId", m_EmbeddedId);
    fx.Long("PrmMapId", m_PrmMapId);
    fx.Text("EmbeddedDesc", m_EmbeddedDesc);
}

void CFunExtDataGen::DoFieldExchange(CFieldExchange &fx)
{
    // The functional identifier is a number, while its extended identifier is kept as text.
    fx.Long("Functional_ID", m_Functional_ID);
    fx.Text("Extended_ID", m_Extended_ID);
    fx.Text("EID_Description", m_EID_Description);
}

void CHeaderDetGen::DoFieldExchange(CFieldExchange &fx)
{
    fx.Long("ProtocolId", m_ProtocolId);
    fx.Long("StartBit", m_StartBit);
    fx.Long("LengthInBits", m_LengthInBits);
    fx.Long("Value", m_Value);
    fx.Text("Description", m_Description);
}

void CTvlVerGen::DoFieldExchange(CFieldExchange &fx)
{
    fx.Text("TvlVersion", m_TvlVersion);
    fx.Text("Description", m_Description);
}
