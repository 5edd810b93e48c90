/*
 * Uses the view manager's open flag to choose between opening a view by name and activating its
 * existing frame.
 */
#include "monitor/ui/LinEmulationViewCommand.h"

#include "app/AppCoreGlobals.h"
#include "framework/ViewMgr.h"
#include "framework/ui/ViewRegistry.h"

void ShowLinEmulationView()
{
    if (CViewMgr::GetInstance()->m_bLinInfoViewOpen == 0) {
        OpenNamedView(QStringLiteral("LinFrmInfoView"));
    } else {
        ActivateViewFrame(g_pLinInfoFrame);
    }
}
