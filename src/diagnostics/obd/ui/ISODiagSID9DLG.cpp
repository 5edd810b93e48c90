#include "diagnostics/obd/ui/ISODiagSID9DLG.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagValueText.h"
#include "diagnostics/obd/ObdServices.h"
#include "diagnostics/obd/ui/ObdPageParts.h"

#include <QTabBar>

namespace {

CISODiagSID9 *Mode09()
{
    return CDiagGlobalsMgr::GetInstance()->m_pISODiagSID9;
}

} // namespace

CISODiagSID9DLG::CISODiagSID9DLG(QWidget *parent)
    : CObdOneValuePage({tr("Launch Selected Request"), tr("Step1 : Supported &InfoTypes"), tr("Step2 : &Info Types"),
                        tr("Select InfoTypes &Range"), tr("Supported InfoTypes"), tr("Selected InfoTypes"),
                        QStringLiteral("-->"), QStringLiteral("<--"), tr("&Send Tester Present"), false},
                       {0x09, false, true, true}, parent)
{
    InsertTabs();
    Start();
}

QString CISODiagSID9DLG::GroupLabel(int g)
{
    return obdpage::GroupLabel(obdpage::IsoIni(), "INFO TYPE ", "IT", g);
}

CObdDiagService *CISODiagSID9DLG::Service() const
{
    return Mode09();
}

QString CISODiagSID9DLG::ValueText(uint8_t id) const
{
    const QByteArray fallback = QString::asprintf("%2X", id).toLatin1();
    return diagtext::ReadText(obdpage::IsoIni(), QString::asprintf("INFO TYPE %02X", id & 0xE0),
                              QString::asprintf("BIT%02d", id % 0x20), fallback.constData());
}

void CISODiagSID9DLG::ReportedPositions(uint8_t *positions, uint8_t base) const
{
    const CISODiagSID9 *s = Mode09();
    s->GetSupportedInfoTypeList(positions, s->m_PhysicalRequest.nId, base, 9);
}

void CISODiagSID9DLG::Describe(char *label, uint8_t position, uint8_t base) const
{
    CISODiagSID9::GetInfoTypeDescription(label, position, base);
}

void CISODiagSID9DLG::InsertTabs()
{
    m_tab->addTab(tr("Supported Info Types"));
    m_tab->addTab(tr("Info Types Value"));
    m_tab->show();
}
