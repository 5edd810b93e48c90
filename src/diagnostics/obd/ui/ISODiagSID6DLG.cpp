#include "diagnostics/obd/ui/ISODiagSID6DLG.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagValueText.h"
#include "diagnostics/obd/ObdServices.h"
#include "diagnostics/obd/ui/ObdPageParts.h"

#include <QLabel>
#include <QRadioButton>
#include <QTabBar>

namespace {

CISODiagSID6 *Mode06()
{
    return CDiagGlobalsMgr::GetInstance()->m_pISODiagSID6;
}

platform::PrivateProfile LabelIni()
{
    return obdpage::OverJ1850() ? obdpage::J1850Ini() : obdpage::IsoIni();
}

} // namespace

CISODiagSID6DLG::CISODiagSID6DLG(QWidget *parent)
    : CObdOneValuePage({tr("Launch Selected Request"), tr("Step1 : Supported &OBDMIDs"),
                        tr("Step2 : OBDMID Test &Values"), tr("Select OBDMID &Range"), tr("Supported OBDMIDS"),
                        tr("Selected OBDMIDS"), QStringLiteral("->"), QStringLiteral("<-"), tr("&Send Tester Present"),
                        false},
                       {0x06, true, false, false}, parent)
{
    SetProtocolLabels();
    Start();
}

QString CISODiagSID6DLG::GroupLabel(int g)
{
    if (obdpage::OverJ1850())
        return obdpage::GroupLabel(LabelIni(), "Test ID ", "Test ID", g);
    return obdpage::GroupLabel(LabelIni(), "OBDMID ", "OBDMID", g);
}

CObdDiagService *CISODiagSID6DLG::Service() const
{
    return Mode06();
}

QString CISODiagSID6DLG::ValueText(uint8_t id) const
{
    const QString prefix = obdpage::OverJ1850() ? QStringLiteral("TestID ") : QStringLiteral("OBDMID ");
    const QByteArray fallback = QString::asprintf("%2X", id).toLatin1();
    return diagtext::ReadText(LabelIni(), prefix + QString::asprintf("%02X", (id / 32) * 32),
                              QString::asprintf("BIT%02d", id % 32), fallback.constData());
}

void CISODiagSID6DLG::ReportedPositions(uint8_t *positions, uint8_t base) const
{
    const CISODiagSID6 *s = Mode06();
    s->GetSupportedObdmids(positions, s->m_PhysicalRequest.nId, base, 6);
}

void CISODiagSID6DLG::Describe(char *label, uint8_t position, uint8_t base) const
{
    CISODiagSID6::GetObdmidDescription(label, position, base);
}

void CISODiagSID6DLG::SetProtocolLabels()
{
    if (obdpage::OverJ1850()) {
        m_tab->addTab(tr("Supported Test IDs"));
        m_tab->addTab(tr("Test ID Value"));
        m_stSupported->setText(tr("Supported Test IDs"));
        m_stSelected->setText(tr("Selected Test IDs"));
        m_stRange->setText(tr("Select Test ID Range"));
        m_rbStep1->setText(tr("Step1: Supported Test IDs"));
        m_rbStep2->setText(tr("Step2: Test ID Values"));
    } else {
        m_tab->addTab(tr("Supported OBDMIDs"));
        m_tab->addTab(tr("OBDMID Value"));
    }
    m_tab->show();
}
