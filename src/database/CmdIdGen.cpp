#include "database/CmdIdGen.h"

void CCmdIdGen::SetFrameFilter(int32_t msgId, int32_t protocolId, bool remoteFrame)
{
    m_strFilter = QStringLiteral("[MsgId] = ? AND [ProtocolId] = ? AND ([RTR_bit] <> 0) = ?");
    m_filterParams = {QVariant(msgId), QVariant(protocolId), QVariant(remoteFrame)};
}

void CCmdIdGen::DoFieldExchange(CFieldExchange &fx)
{
    fx.Long("MsgId", m_MsgId);
    fx.Long("ProtocolId", m_ProtocolId);
    fx.Text("MsgName", m_MsgName);
    fx.Text("Acronym", m_Acronym);
    fx.Bool("EmbeddedIDFlag", m_EmbeddedIDFlag);
    fx.Bool("DiagFlag", m_DiagFlag);
    fx.Bool("RTR_bit", m_RTR_bit);
    fx.Long("RepetationRate", m_RepetationRate);
    fx.Text("Comment", m_Comment);
    fx.Long("PrmMapID", m_PrmMapID);
    fx.Long("DataCount", m_DataCount);
}
