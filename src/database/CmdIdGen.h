#pragma once
// Record set of a channel database's frame table (CommandId): one row per frame, keyed by identifier and
// protocol code.
#include "database/SlotRecordset.h"

#include <cstdint>

class CCmdIdGen : public CSlotRecordset {
public:
    // Filters on one frame: identifier, protocol code and remote-frame bit, all bound as values.
    void SetFrameFilter(int32_t msgId, int32_t protocolId, bool remoteFrame);
    // Completes a pending add or edit of the application's conversion set of this class; a refused row is
    // cancelled and false returned.
    bool UpdateRecord();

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
    QString GetDefaultSQL() const override { return QStringLiteral("[CommandId]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};
