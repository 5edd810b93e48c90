#include "diagnostics/DiagMonitoring.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagResponseWindow.h"
#include "diagnostics/DiagSetupState.h"
#include "diagnostics/obd/ObdServices.h"
#include "framework/ViewMgr.h"

void ClearObdIdGroups()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    CObdDiagService *modes[5] = {diag->m_pISODiagSID1, diag->m_pISODiagSID2, diag->m_pISODiagSID6, diag->m_pISODiagSID8,
                                 diag->m_pISODiagSID9};
    for (CObdDiagService *mode : modes) {
        CObdIdGroupList *groups = mode != nullptr ? mode->IdGroups() : nullptr;
        if (groups != nullptr && groups->FindGroup(diag->m_nDiagChannel) != nullptr)
            groups->RemoveAll();
    }
}

void DiagOnMonitoringStart()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    diag->m_bDpidMonitorActive = 0;
    diag->m_nDpidRowIndex = -1;
    diag->m_nDpidRowCount = 0;
    diag->m_nDpidGroupCount = 0;
    diag->m_nDpidGroupCountSaved = 0;
    diag->m_bShowSelectedRecord = 0;
    diag->m_nRespLineLast = -1;
    diag->m_nRespGroupIndex = 0;
    ResetHotKeyUsdtRegistration();
    if (IDiagResponseWindow *window = GetDiagResponseWindow())
        window->PrepareForMonitoringStart();
    if (diag->m_pRequestList != nullptr)
        diag->m_pRequestList->RemoveAll();
    ClearObdIdGroups();
}

void DiagOnMonitoringStop()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    if (diag->m_nDpidRowIndex >= 0)
        diag->m_nDpidRowCount = uint32_t(diag->m_nDpidRowIndex) + 1;
    diag->m_nDpidRowIndex = -1;
    diag->m_bDpidMonitorActive = 0;
    diag->m_nRespLineLast = -1;
    const DiagRequestNode *current = diag->m_pRequestList != nullptr ? diag->m_pRequestList->GetCurrent() : nullptr;
    if (current != nullptr && current->nSid == 0xAA)
        if (IDiagResponseWindow *window = GetDiagResponseWindow())
            window->EnableDisplayButton();
    diag->m_nDiagChannel = uint8_t(diag->m_nActiveDiagChannel);
}
