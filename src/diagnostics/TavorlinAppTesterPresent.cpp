// The procedure of the tester-present timers 2122 to 2133.
#include "app/TavorlinApp.h"

#include "diagnostics/DiagGlobalsMgr.h"

void CTavorlinApp::OnTesterPresentTimer(unsigned timerId)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    if (diag->m_nProtocolMode != 1 || timerId < 2122 || timerId > 2133)
        return;
    if (diag->m_pIsoTesterPresent != nullptr)
        diag->m_pIsoTesterPresent->SendTesterPresent(timerId - 2121);
}
