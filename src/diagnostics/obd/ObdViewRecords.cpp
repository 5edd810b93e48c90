/*
 * Answers what a response decoder must know before it stores an answer: the step being worked on,
 * the record that takes the answer and how many data bytes a PID has. No state is kept here. The
 * lookups ask the manager singletons anew, so a result follows the view and the selected request
 * as they are at the moment of the call.
 */
#include "diagnostics/obd/ObdViewRecords.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagValueText.h"
#include "diagnostics/obd/ObdEcuRespList.h"
#include "framework/ViewMgr.h"
#include "platform/PrivateProfile.h"

#include <algorithm>

namespace obdview {

bool IsGroupPid(uint8_t pid)
{
    return pid % 0x20 == 0;
}

bool IsO2SensorPid(uint8_t pid)
{
    return (pid >= 0x14 && pid <= 0x1B) || (pid >= 0x24 && pid <= 0x2B) || (pid >= 0x34 && pid <= 0x3B);
}

int ViewStep()
{
    const CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const DiagRequestNode *r = nullptr;
    if (diag->m_bShowSelectedRecord == 1)
        r = diag->m_pSelectedRequest;
    else if (diag->m_pRequestList != nullptr)
        r = diag->m_pRequestList->GetCurrent();
    // Step 0 is a real step, so a missing request needs the separate value -1.
    return r != nullptr ? int(r->nObdStep) : -1;
}

CObdEcuRespList *ViewList()
{
    return CViewMgr::GetInstance()->m_pObdEcuList;
}

ObdEcuRecord *ChooseRecord(uint32_t id, bool always)
{
    CObdEcuRespList *list = ViewList();
    if (list == nullptr)
        return nullptr;
    ObdEcuRecord *r = list->FindEcu(id);
    if (r == nullptr)
        return list->AddEcu(id);
    if (always || CDiagGlobalsMgr::GetInstance()->m_bShowSelectedRecord == 0)
        CObdEcuRespList::ResetEcuRecord(r);
    return r;
}

int PidDataLength(const ObdEcuRecord *record, uint8_t pid)
{
    QString section = QString::asprintf("PID%02X", pid);
    // With layout 0x13, PID 0x14 reads section "PID14-PID13"; a plain PID such as 0x0C reads
    // "PID0C".
    if (IsO2SensorPid(pid)) {
        const uint8_t layout = record != nullptr ? record->m_nO2SensorPid : 0;
        if (layout == 0x13)
            section += QStringLiteral("-PID13");
        else if (layout == 0x1D)
            section += QStringLiteral("-PID1D");
        else
            return 0;
    }
    const platform::PrivateProfile ini(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strIsoDiagInputIni));
    int32_t n = 0;
    if (!diagtext::ScanDec(diagtext::ReadText(ini, section, QStringLiteral("NumOfDataBytes"), "0"), &n))
        return 0;
    // A negative count in the INI becomes 0, so the result can serve as a length.
    return std::max<int32_t>(n, 0);
}

} // namespace obdview
