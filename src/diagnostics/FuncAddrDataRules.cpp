#include "diagnostics/FuncAddrDataRules.h"

#include "database/DbMgr.h"

QString FunctionalIdRefusal(int64_t id)
{
    if (id < 1 || id > 0x7FF)
        return QStringLiteral("Invalid Functional ID, Valid IDs are 1 to 7FF, excluding 241 to 25F.");
    if (id >= 0x241 && id <= 0x25F)
        return QStringLiteral("Invalid functional ID. Valid IDs are 1 to 7FF excluding 241 to 25F and 7E0 to 7E8");
    if (id >= 0x7E0 && id <= 0x7E7)
        return QString::asprintf("%s%03X%s%03X%s%03X%s%03X",
                                 "Invalid Functional ID, Valid IDs are 1 to 7FF, excluding ", 0x7E0u, " to ", 0x7E7u,
                                 " and ", 0x240u, " to ", 0x24Fu);
    return QString();
}

QString FuncAddrDatabaseTitle(const QString &path)
{
    QString shown = path;
    if (shown.size() >= 21) {
        const qsizetype slash = std::max(shown.lastIndexOf(QLatin1Char('/')), shown.lastIndexOf(QLatin1Char('\\')));
        shown = shown.left(3) + QStringLiteral("..\\") + shown.mid(slash + 1);
    }
    shown = shown.trimmed();
    return QStringLiteral("Functional Address Data - [DB = %1]").arg(shown.isEmpty() ? QStringLiteral("None") : shown);
}

bool FunctionalIdTaken(int slot, int32_t id, const QString &extId, bool editing, int32_t keptId,
                       const QString &keptExtId)
{
    if (editing && id == keptId && extId.compare(keptExtId, Qt::CaseInsensitive) == 0)
        return false;
    const CFunExtDataGen *browse = CDbMgr::GetInstance()->m_apFunExtDataGen[slot];
    if (browse == nullptr)
        return false;
    CFunExtDataGen query;
    query.m_strDSN = browse->m_strDSN;
    query.m_nOpenType = CRecordset::snapshot;
    query.m_strFilter = QStringLiteral("[Functional_ID] = ? AND [Extended_ID] = ?");
    query.m_filterParams = {id, extId};
    query.Open();
    const bool found = !query.IsEOF();
    query.Close();
    return found;
}
