#include "diagnostics/iso/ui/IsoSetupPages.h"

#include "diagnostics/iso/ui/IsoDtcPages.h"
#include "diagnostics/iso/ui/IsoReadPages.h"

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
        {"14 - ", Maker<CISODiagSID14DLG>()},
        {"19 - ", Maker<CISODiagSID19DLG>()},
        {"22 - ", Maker<CISODiagSID22DLG>()},
        {"24 - ", Maker<CISODiagSID24DLG>()},
        {"85 - ", Maker<CISODiagSID85DLG>()},
    };
    const QStringList texts = DiagServiceRowTexts(DiagServiceList::Iso);
    for (const IsoPageRow &p : pages)
        for (int row = 0; row < texts.size(); ++row)
            if (texts[row].startsWith(QLatin1String(p.rowPrefix)))
                SetDiagSetupPageMaker(DiagServiceList::Iso, row, p.maker);
}
