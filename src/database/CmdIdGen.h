#pragma once
// Record set of a channel database's frame table (CommandId): one row per frame, keyed by identifier and
// protocol code.
#include "database/Recordset.h"

#include <cstdint>

class CCmdIdGen : public CRecordset {
public:
    // Filters on one frame: identifier, protocol code and remote-frame bit, all bound as values.
    void SetFrameFilter(int32_t msgId, int32_t protocolId, bool remoteFrame);

    QString m_strDSN; // data source name of the slot

    int32_t m_MsgId = 0;
    int32_t m_ProtocolId = 0;
    QString m_MsgName;
    QString m_Acronym;
    bool m_EmbeddedIDFlag = false;
    bool m_DiagFlag = false;
    bool m_RTR_bit = false;
    int32_t m_RepetationRate = 0;
    QString m_Comment;
    int32_t m_PrmMapID = 0;
    int32_t m_DataCount = 0;

protected:
    QString GetDefaultConnect() const override { return m_strDSN; }
    QString GetDefaultSQL() const override { return QStringLiteral("[CommandId]"); }
    QStringList BoundColumns() const override;
    void ReadFields(SQLite::Statement &row) override;
};
