/*
 * Ties the columns of the older signal database's tables to the members of their record sets. Each
 * DoFieldExchange pairs a column name with a member, and the call chosen (Text, Long, Double or
 * Bool) has to match the member's type. The header supplies the rest: the table through
 * GetDefaultSQL and the data source through the common base class. A new column therefore needs a
 * member there and a line here.
 */
#include "database/FixedRecordsets.h"

void CCmdID::DoFieldExchange(CFieldExchange &fx)
{
    fx.Text("Acronym", m_Acronym);
    fx.Long("ChannelNo", m_ChannelNo);
    fx.Text("Comment", m_Comment);
    fx.Long("DataCount", m_DataCount);
    fx.Bool("DiagFlag", m_DiagFlag);
    fx.Bool("ECANFLAG", m_ECANFLAG);
    fx.Bool("EmbeddedIdFlag", m_EmbeddedIdFlag);
    fx.Long("MsgId", m_MsgId);
    fx.Text("MsgName", m_MsgName);
    fx.Long("PrmMapId", m_PrmMapId);
    fx.Long("RepetitionRate", m_RepetitionRate);
    fx.Bool("RTR_bit", m_RTR_bit);
}

void CDatType::DoFieldExchange(CFieldExchange &fx)
{
    fx.Long("DataTypeID", m_DataTypeID);
    fx.Text("Description", m_Description);
}

void CIntpLst::DoFieldExchange(CFieldExchange &fx)
{
    fx.Long("InterpListId", m_InterpListId);
    fx.Text("Description", m_Description);
}

void CIntps::DoFieldExchange(CFieldExchange &fx)
{
    fx.Long("InterpListId", m_InterpListId);
    fx.Double("Value", m_Value);
    fx.Text("Interpretation", m_Interpretation);
}

// This row holds what all parameters have in common. The details of a type are in the Type... sets
// below, each with a parameter id column of its own.
void CParams::DoFieldExchange(CFieldExchange &fx)
{
    fx.Long("ParamId", m_ParamId);
    fx.Text("ParameterName", m_ParameterName);
    fx.Text("ParameterAcronym", m_ParameterAcronym);
    fx.Long("LengthInBits", m_LengthInBits);
    fx.Long("DataTypeId", m_DataTypeId);
    fx.Text("ParameterComment", m_ParameterComment);
    fx.Long("SignalId", m_SignalId);
}

void CPrmMap::DoFieldExchange(CFieldExchange &fx)
{
    fx.Long("PrmMapId", m_PrmMapId);
    fx.Text("PrmMapDescript", m_PrmMapDescript);
}

void CPrmMapDs::DoFieldExchange(CFieldExchange &fx)
{
    fx.Long("PrmMapId", m_PrmMapId);
    fx.Long("StartByte", m_StartByte);
    fx.Long("StartBit", m_StartBit);
    fx.Long("ParamId", m_ParamId);
}

void CTyBitMap::DoFieldExchange(CFieldExchange &fx)
{
    fx.Long("ParamId", m_ParamId);
    fx.Long("StartBitNumber", m_StartBitNumber);
    fx.Long("ParamIdStateEncoded", m_ParamIdStateEncoded);
}

void CTyAsDltd::DoFieldExchange(CFieldExchange &fx)
{
    // Column names are passed as text, so the compiler checks none of them; they have to keep the
    // table's spelling.
    fx.Long("ParamID", m_ParamID);
    fx.Text("Delimeter", m_Delimeter);
}

void CTyScaled::DoFieldExchange(CFieldExchange &fx)
{
    fx.Long("ParamId", m_ParamId);
    // Seven columns here are doubles, so pairing a name with the wrong member still compiles and
    // mixes up the values.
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

void CTySFP::DoFieldExchange(CFieldExchange &fx)
{
    fx.Long("ParamId", m_ParamId);
    fx.Long("UnitId", m_UnitId);
}

void CTyStEcd::DoFieldExchange(CFieldExchange &fx)
{
    fx.Long("ParamId", m_ParamId);
    fx.Long("InterpListId", m_InterpListId);
}

void CUnits::DoFieldExchange(CFieldExchange &fx)
{
    fx.Long("UnitID", m_UnitID);
    fx.Text("UnitDescript", m_UnitDescript);
}

void CEmbedId::DoFieldExchange(CFieldExchange &fx)
{
    // The frame part of the key is MsgId with ChannelNo, where the newer EmbeddedId table has
    // ProtocolId.
    fx.Long("MsgId", m_MsgId);
    fx.Bool("ECANFLAG", m_ECANFLAG);
    fx.Long("ChannelNo", m_ChannelNo);
    fx.Long("EmbeddedID", m_EmbeddedID);
    fx.Long("PrmMapID", m_PrmMapID);
}

void CChannel::DoFieldExchange(CFieldExchange &fx)
{
    fx.Long("ChannelNo", m_ChannelNo);
    fx.Text("ChannelDesc", m_ChannelDesc);
}

void CFun_Extended_data::DoFieldExchange(CFieldExchange &fx)
{
    // The functional identifier is a number but the extended one is text, so comparing the two
    // needs a conversion.
    fx.Long("Functional_ID", m_Functional_ID);
    fx.Text("Extended_ID", m_Extended_ID);
    fx.Text("EID_Description", m_EID_Description);
}
