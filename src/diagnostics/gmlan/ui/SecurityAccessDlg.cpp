#include "diagnostics/gmlan/ui/SecurityAccessDlg.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "framework/ui/controls/NotifyEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {
CSecurityAccess *Service()
{
    return CDiagGlobalsMgr::GetInstance()->m_pSecurityAccess;
}
} // namespace

CSecurityAccessDlg::CSecurityAccessDlg(QWidget *parent) : CGmlanSetupPage(parent)
{
    setObjectName(QStringLiteral("CSecurityAccessDlg"));
    m_cbSubFunction = new QComboBox(this);
    m_cbSubFunction->setObjectName(QStringLiteral("combo2299"));
    m_editKey = MakeHexEdit(this, 4, "edit1011");
    m_chkTesterPresent = new QCheckBox(tr("&Send Tester Present"), this);
    m_chkTesterPresent->setObjectName(QStringLiteral("check2298"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Sub Parameter"), this), 0, 0);
    grid->addWidget(m_cbSubFunction, 0, 1);
    grid->addWidget(new QLabel(tr("Security Key"), this), 1, 0);
    grid->addWidget(m_editKey, 1, 1);
    grid->addWidget(m_chkTesterPresent, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
    setTabOrder(m_cbSubFunction, m_editKey);
    setTabOrder(m_editKey, m_chkTesterPresent);
    connect(m_cbSubFunction, &QComboBox::currentIndexChanged, this, [this] { OnSubFunctionChange(); });
    WatchHandOverControls();
    FillFromService();
    OnSubFunctionChange();
}

QWidget *CSecurityAccessDlg::FirstInputControl() const
{
    return m_cbSubFunction;
}

QWidget *CSecurityAccessDlg::LastInputControl() const
{
    return m_chkTesterPresent;
}

void CSecurityAccessDlg::FillFromService()
{
    CSecurityAccess *s = Service();
    if (s == nullptr)
        return;
    m_bTesterPresent = s->m_bTesterPresent != 0 ? 1 : 0;
    m_cbSubFunction->clear();
    m_cbSubFunction->addItems(s->m_astrSubFunctions);
    // Entry i stands for sub-function i + 1: a sub-function of 0 or beyond the list selects nothing.
    const int sub = s->m_abPhysicalBytes.size() > 1 ? s->m_abPhysicalBytes[1] : 0;
    m_cbSubFunction->setCurrentIndex(sub >= 1 && sub <= m_cbSubFunction->count() ? sub - 1 : -1);
    m_editKey->setText(QString::asprintf("%04X", s->Key()));
    m_chkTesterPresent->setChecked(m_bTesterPresent != 0);
}

void CSecurityAccessDlg::OnSubFunctionChange()
{
    // Odd entries ask for a seed: no key to type.
    const uint8_t number = CSecurityAccess::EntryNumber(m_cbSubFunction->currentText());
    m_editKey->setEnabled((number & 1) == 0);
}

bool CSecurityAccessDlg::StoreToService()
{
    CSecurityAccess *s = Service();
    if (s == nullptr)
        return true;
    m_bTesterPresent = m_chkTesterPresent->isChecked() ? 1 : 0;
    s->StorePageCommon(uint32_t(m_bTesterPresent));
    const int selected = m_cbSubFunction->currentIndex();
    if (selected >= 0) {
        const QString entry = m_cbSubFunction->currentText();
        s->SetSubFunction(uint8_t(selected + 1), entry, (CSecurityAccess::EntryNumber(entry) & 1) == 0);
    }
    s->SetKey(uint16_t(HexValue(m_editKey)));
    return true;
}
