/*
 * Gives the setup dialog's service lists a maker for each OBD page, so that a page is built only
 * when its maker is called. One page class can serve several lists, at a different row in each
 * where needed.
 */
#include "diagnostics/obd/ui/ObdSetupPages.h"

#include "diagnostics/obd/ui/ISODiagSID1DLG.h"
#include "diagnostics/obd/ui/ISODiagSID2DLG.h"
#include "diagnostics/obd/ui/ISODiagSID6DLG.h"
#include "diagnostics/obd/ui/ISODiagSID8DLG.h"
#include "diagnostics/obd/ui/ISODiagSID9DLG.h"
#include "diagnostics/obd/ui/J1850DiagSID5DLG.h"
#include "diagnostics/ui/DiagSetupPage.h"

namespace {

// A negative row leaves that list without this page.
template <class Page>
void Register(int gmlanRow, int isoRow, int j1850Row)
{
    // Each call makes a new page without a parent, so the caller has to take ownership.
    const DiagSetupPageMaker make = [] { return static_cast<CDiagSetupPage *>(new Page); };
    if (gmlanRow >= 0)
        SetDiagSetupPageMaker(DiagServiceList::Gmlan, gmlanRow, make);
    if (isoRow >= 0)
        SetDiagSetupPageMaker(DiagServiceList::Iso, isoRow, make);
    if (j1850Row >= 0)
        SetDiagSetupPageMaker(DiagServiceList::J1850, j1850Row, make);
}

} // namespace

void RegisterObdSetupPages()
{
    Register<CISODiagSID1DLG>(0, 0, 0);
    Register<CISODiagSID2DLG>(1, 1, 1);
    Register<CJ1850DiagSID5DLG>(-1, -1, 4);
    Register<CISODiagSID6DLG>(4, 4, 5);
    Register<CISODiagSID8DLG>(6, 6, 7);
    Register<CISODiagSID9DLG>(7, 7, 8);
}
