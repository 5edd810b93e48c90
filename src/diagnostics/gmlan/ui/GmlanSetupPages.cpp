#include "diagnostics/gmlan/ui/GmlanSetupPages.h"

#include "diagnostics/DiagServiceLists.h"
#include "diagnostics/gmlan/ui/InitDiagOprnDlg.h"
#include "diagnostics/gmlan/ui/NoDiagSetup.h"

namespace {
constexpr int kInitDiagOprnRow = 9; // "10 - InitiateDiagnosticOperation"
}

void RegisterGmlanSetupPages()
{
    for (DiagServiceList list : {DiagServiceList::Gmlan, DiagServiceList::Iso, DiagServiceList::J1850}) {
        for (int row = 0; row < DiagServiceRowCount(list); ++row) {
            if (DiagNoSetupIndex(list, row) >= 0)
                SetDiagSetupPageMaker(list, row, [] { return new CNoDiagSetup; });
        }
    }
    SetDiagSetupPageMaker(DiagServiceList::Gmlan, kInitDiagOprnRow, [] { return new CInitDiagOprnDlg; });
}
