/*
 * Supplies a joined sub-select and a filter over it, which the base class combines and reads.
 */
#include "signals/SignalLookUpQuery.h"

CSignalLookUpQuery::CSignalLookUpQuery(const QString &source, uint32_t frameId, uint32_t protocol, bool byAcronym,
                                       const QString &key)
    : CTableQuery(source, QString(),
                  {QStringLiteral("ParamId"), QStringLiteral("ParameterName"), QStringLiteral("ParameterAcronym"),
                   QStringLiteral("DataTypeId")})
{
    // The values bound below must keep the order of these three question marks.
    m_strFilter = byAcronym ? QStringLiteral("[MsgId] = ? AND [ProtocolId] = ? AND [ParameterAcronym] = ?")
                            : QStringLiteral("[MsgId] = ? AND [ProtocolId] = ? AND [ParameterName] = ?");
    m_filterParams = {qlonglong(frameId), qlonglong(protocol), key};
}

// MsgId and ProtocolId are not among the columns read, but the sub-select must expose them because
// the filter names them.
QString CSignalLookUpQuery::GetDefaultSQL() const
{
    return QStringLiteral(
        "(SELECT IFNULL(p.ParamId, 0) AS ParamId, p.ParameterName AS ParameterName, p.ParameterAcronym AS "
        "ParameterAcronym, p.DataTypeId AS DataTypeId, c.MsgId AS MsgId, c.ProtocolId AS ProtocolId FROM CommandId c "
        "JOIN ParameterMapDetails d ON c.PrmMapID = d.PrmMapId JOIN Parameters p ON d.ParamId = p.ParamId)");
}
