/*
 * Lets the diagnostic steps reach the response view through an interface object. The view pointer
 * is read anew at each call, and without a view the call does nothing.
 */
#include "diagnostics/ui/DiagResponseWindowUi.h"

#include "diagnostics/DiagResponseWindow.h"
#include "diagnostics/ui/LaunchServicesView.h"
#include "diagnostics/ui/RespView.h"
#include "framework/ViewMgr.h"

#include <QPushButton>

namespace {

class CDiagResponseWindow : public IDiagResponseWindow {
public:
    void RegisterView() override
    {
        RegisterRespView();
        RegisterLaunchServicesView();
    }
    void PrepareForMonitoringStart() override
    {
        if (CRespView *view = CViewMgr::GetInstance()->m_pRespView)
            view->PrepareForMonitoringStart();
    }
    void EnableDisplayButton() override
    {
        if (CRespView *view = CViewMgr::GetInstance()->m_pRespView)
            view->m_pDisplay->setEnabled(true);
    }
};

} // namespace

void InstallDiagResponseWindow()
{
    // Static, because SetDiagResponseWindow gets its address and the object must outlive this
    // function.
    static CDiagResponseWindow s_window;
    SetDiagResponseWindow(&s_window);
}
