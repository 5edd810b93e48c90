#include "database/CmdIdGen.h"

#include <QStringList>

#include <SQLiteCpp/SQLiteCpp.h>

namespace {
// Text columns are read up to 255 characters, as they are bound.
QString Text255(SQLite::Statement &row, int i)
{
    return QString::fromStdString(row.getColumn(i).getString()).left(255);
}
} // namespace

void CCmdIdGen::SetFrameFilter(int32_t msgId, int32_t protocolId, bool remoteFrame)
{
    m_strFilter = QStringLiteral("[MsgId] = ? AND [ProtocolId] = ? AND ([RTR_bit] <> 0) = ?");
    m_filterParams = {QVariant(msgId), QVariant(protocolId), QVariant(remoteFrame)};
}

QStringList CCmdIdGen::BoundColumns() const
{
    return {QStringLiteral("[MsgId]"),    QStringLiteral("[ProtocolId]"),     QStringLiteral("[MsgName]"),
            QStringLiteral("[Acronym]"),  QStringLiteral("[EmbeddedIDFlag]"), QStringLiteral("[DiagFlag]"),
            QStringLiteral("[RTR_bit]"),  QStringLiteral("[RepetationRate]"), QStringLiteral("[Comment]"),
            QStringLiteral("[PrmMapID]"), QStringLiteral("[DataCount]")};
}

void CCmdIdGen::ReadFields(SQLite::Statement &row)
{
    m_MsgId = row.getColumn(0).getInt();
    m_ProtocolId = row.getColumn(1).getInt();
    m_MsgName = Text255(row, 2);
    m_Acronym = Text255(row, 3);
    m_EmbeddedIDFlag = row.getColumn(4).getInt() != 0;
    m_DiagFlag = row.getColumn(5).getInt() != 0;
    m_RTR_bit = row.getColumn(6).getInt() != 0;
    m_RepetationRate = row.getColumn(7).getInt();
    m_Comment = Text255(row, 8);
    m_PrmMapID = row.getColumn(9).getInt();
    m_DataCount = row.getColumn(10).getInt();
}
