#include "monitor/ui/LinEmulationViewCommand.h"

#include "app/AppCoreGlobals.h"
#include "app/ui/DocTemplate.h"
#include "framework/ViewMgr.h"

void ShowLinEmulationView()
{
    if (CViewMgr::GetInstance()->m_bLinInfoViewOpen == 0) {
        if (CDocTemplate *t = FindDocTemplate(QStringLiteral("LinFrmInfoView")))
            t->OpenDocumentFile();
    } else if (g_pLinInfoFrame != nullptr && GetMdiHost() != nullptr) {
        GetMdiHost()->ActivateChildFrame(g_pLinInfoFrame);
    }
}
