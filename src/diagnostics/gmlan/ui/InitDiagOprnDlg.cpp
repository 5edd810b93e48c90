#include "diagnostics/gmlan/ui/InitDiagOprnDlg.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/gmlan/GmlanServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>

namespace {

CInitDiagOprn *Service()
{
    return CDiagGlobalsMgr::GetInstance()->m_pInitDiagOprn;
}

} // namespace

CInitDiagOprnDlg::CInitDiagOprnDlg(QWidget *parent) : CGmlanSetupPage(parent)
{
    setObjectName(QStringLiteral("CInitDiagOprnDlg"));
    m_stSubParameter = new QLabel(tr("Sub Parameter"), this);
    m_cbSubFunction = new QComboBox(this);
    m_cbSubFunction->setObjectName(QStringLiteral("combo1006"));
    m_chkTesterPresent = new QCheckBox(tr("&Send Tester Present"), this);
    m_chkTesterPresent->setObjectName(QStringLiteral("check2298"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_stSubParameter, 0, 0);
    grid->addWidget(m_cbSubFunction, 0, 1);
    grid->addWidget(m_chkTesterPresent, 1, 0, 1, 2);
    grid->setRowStretch(2, 1);
    setTabOrder(m_cbSubFunction, m_chkTesterPresent);
    WatchHandOverControls();
    FillFromService();
}

QWidget *CInitDiagOprnDlg::FirstInputControl() const
{
    return m_cbSubFunction;
}

QWidget *CInitDiagOprnDlg::LastInputControl() const
{
    return m_chkTesterPresent;
}

void CInitDiagOprnDlg::FillFromService()
{
    CInitDiagOprn *s = Service();
    if (s == nullptr)
        return;
    m_bTesterPresent = s->m_bTesterPresent != 0 ? 1 : 0;
    // The list is sorted as the entries are added.
    QStringList entries = s->m_astrSubFunctions;
    std::stable_sort(entries.begin(), entries.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    m_cbSubFunction->clear();
    m_cbSubFunction->addItems(entries);
    const uint8_t sub = s->m_abPhysicalBytes.size() > 1 ? s->m_abPhysicalBytes[1] : 0;
    SelectSubFunction(m_cbSubFunction, sub);
    m_chkTesterPresent->setChecked(m_bTesterPresent != 0);
}

bool CInitDiagOprnDlg::StoreToService()
{
    CInitDiagOprn *s = Service();
    if (s == nullptr)
        return true;
    m_bTesterPresent = m_chkTesterPresent->isChecked() ? 1 : 0;
    s->StorePageCommon(uint32_t(m_bTesterPresent));
    // With no entry chosen (an empty list) the service keeps its sub-function.
    if (m_cbSubFunction->currentIndex() >= 0)
        s->SetSubFunctionEntry(m_cbSubFunction->currentText());
    return true;
}
