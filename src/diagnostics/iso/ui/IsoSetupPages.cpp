#include "diagnostics/iso/ui/IsoSetupPages.h"

#include "diagnostics/iso/ui/IsoControlPages.h"
#include "diagnostics/iso/ui/IsoDefineIdPage.h"
#include "diagnostics/iso/ui/IsoDtcPages.h"
#include "diagnostics/iso/ui/IsoEventPage.h"
#include "diagnostics/iso/ui/IsoMemoryPages.h"
#include "diagnostics/iso/ui/IsoPeriodicPage.h"
#include "diagnostics/iso/ui/IsoReadPages.h"
#include "diagnostics/iso/ui/IsoSessionPages.h"
#include "diagnostics/iso/ui/IsoTransferPages.h"
#include "diagnostics/iso/ui/IsoWriteDataPage.h"

namespace {
// A page of the ISO list, found by the beginning of its row's text ("14 - ClearDiagnosticInformation").
struct IsoPageRow {
    const char *rowPrefix;
    DiagSetupPageMaker maker;
};

template <class Page> DiagSetupPageMaker Maker()
{
    return [] { return static_cast<CDiagSetupPage *>(new Page); };
}
} // namespace

void RegisterIsoSetupPages()
{
    const IsoPageRow pages[] = {
        {"10 - ", Maker<CISODiagSID10DLG>()},
        {"11 - ", Maker<CISODiagSID11DLG>()},
        {"14 - ", Maker<CISODiagSID14DLG>()},
        {"19 - ", Maker<CISODiagSID19DLG>()},
        {"22 - ", Maker<CISODiagSID22DLG>()},
        {"23 - ", Maker<CISODiagSID23DLG>()},
        {"24 - ", Maker<CISODiagSID24DLG>()},
        {"27 - ", Maker<CISODiagSID27DLG>()},
        {"28 - ", Maker<CISODiagSID28DLG>()},
        {"2E - ", Maker<CISODiagSID2EDLG>()},
        {"2A - ", Maker<CISODiagSID2ADLG>()},
        {"2C - ", Maker<CISODiagSID2CDLG>()},
        {"2F - ", Maker<CISODiagSID2FDLG>()},
        {"31 - ", Maker<CISODiagSID31DLG>()},
        {"34 - ", Maker<CISODiagSID34DLG>()},
        {"35 - ", Maker<CISODiagSID35DLG>()},
        {"36 - ", Maker<CISODiagSID36DLG>()},
        {"37 - ", Maker<CISODiagSID37DLG>()},
        {"3D - ", Maker<CISODiagSID3DDLG>()},
        {"3E - ", Maker<CISODiagSID3EDLG>()},
        {"83 - ", Maker<CISODiagSID83DLG>()},
        {"84 - ", Maker<CISODiagSID84DLG>()},
        {"85 - ", Maker<CISODiagSID85DLG>()},
        {"87 - ", Maker<CISODiagSID87DLG>()},
        {"86 - ", Maker<CISODiagSID86DLG>()},
    };
    const QStringList texts = DiagServiceRowTexts(DiagServiceList::Iso);
    for (const IsoPageRow &p : pages)
        for (int row = 0; row < texts.size(); ++row)
            if (texts[row].startsWith(QLatin1String(p.rowPrefix)))
                SetDiagSetupPageMaker(DiagServiceList::Iso, row, p.maker);
}
