#include "diagnostics/gmlan/ui/NoDiagSetup.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagServiceLists.h"
#include "diagnostics/gmlan/GmlanNoSetupStore.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

CNoDiagSetup::CNoDiagSetup(QWidget *parent) : CGmlanSetupPage(parent)
{
    setObjectName(QStringLiteral("CNoDiagSetup"));
    m_btnTesterPresent = new QCheckBox(tr("&Send Tester Present"), this);
    m_btnTesterPresent->setObjectName(QStringLiteral("check2298"));
    m_stNoSetup = new QLabel(tr("NO ADDITIONAL FRAME SETUP REQUIRED"), this);
    m_stNoSetup->setAlignment(Qt::AlignCenter);
    auto *box = new QVBoxLayout(this);
    box->addWidget(m_btnTesterPresent);
    box->addStretch(1);
    box->addWidget(m_stNoSetup);
    box->addStretch(1);
    WatchHandOverControls();
}

QWidget *CNoDiagSetup::FirstInputControl() const
{
    return m_btnTesterPresent;
}

QWidget *CNoDiagSetup::LastInputControl() const
{
    return m_btnTesterPresent;
}

void CNoDiagSetup::SetServiceIndex(uint32_t index)
{
    m_nServiceIndex = int(index);
    FillFromService();
    // No tester present on J1850: the box is cleared and cannot be set.
    if (IsJ1850DiagProtocol(CDiagGlobalsMgr::GetInstance()->m_strDiagProtocol)) {
        m_bTesterPresent = 0;
        m_btnTesterPresent->setChecked(false);
        m_btnTesterPresent->setEnabled(false);
    }
}

void CNoDiagSetup::FillFromService()
{
    m_bTesterPresent =
        gmlannosetup::TesterPresentOf(m_nServiceIndex, CDiagGlobalsMgr::GetInstance()->m_nProtocolMode) != 0 ? 1 : 0;
    m_btnTesterPresent->setChecked(m_bTesterPresent != 0);
}

bool CNoDiagSetup::StoreToService()
{
    m_bTesterPresent = m_btnTesterPresent->isChecked() ? 1 : 0;
    gmlannosetup::Store(m_nServiceIndex, CDiagGlobalsMgr::GetInstance()->m_nProtocolMode, uint32_t(m_bTesterPresent));
    return true;
}
