#include "diagnostics/gmlan/ui/PrgmingModeDlg.h"

#include "app/DeviceAndChannelState.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "framework/OzmGlobalsMgr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {
CPrgmingMode *Service()
{
    return CDiagGlobalsMgr::GetInstance()->m_pPrgmingMode;
}
} // namespace

CPrgmingModeDlg::CPrgmingModeDlg(QWidget *parent) : CGmlanSetupPage(parent)
{
    setObjectName(QStringLiteral("CPrgmingModeDlg"));
    m_cbSubFunction = new QComboBox(this);
    m_cbSubFunction->setObjectName(QStringLiteral("combo2299"));
    m_chkTesterPresent = new QCheckBox(tr("&Send Tester Present"), this);
    m_chkTesterPresent->setObjectName(QStringLiteral("check2298"));
    m_btnLoadResistance = new QCheckBox(tr("Turn On Load Resistance"), this);
    m_btnLoadResistance->setObjectName(QStringLiteral("check2300"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Sub Parameter"), this), 0, 0);
    grid->addWidget(m_cbSubFunction, 0, 1);
    grid->addWidget(m_btnLoadResistance, 1, 0, 1, 2);
    grid->addWidget(m_chkTesterPresent, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
    setTabOrder(m_cbSubFunction, m_btnLoadResistance);
    setTabOrder(m_btnLoadResistance, m_chkTesterPresent);
    WatchHandOverControls();
    FillFromService();
}

QWidget *CPrgmingModeDlg::FirstInputControl() const
{
    return m_cbSubFunction;
}

QWidget *CPrgmingModeDlg::LastInputControl() const
{
    return m_chkTesterPresent;
}

bool CPrgmingModeDlg::IsSingleWireCard(uint8_t cardType)
{
    return cardType == 0x23 || cardType == 0x26 || cardType == 0x2D;
}

void CPrgmingModeDlg::FillFromService()
{
    CPrgmingMode *s = Service();
    if (s == nullptr)
        return;
    m_bTesterPresent = s->m_bTesterPresent != 0 ? 1 : 0;
    m_cbSubFunction->clear();
    m_cbSubFunction->addItems(s->m_astrSubFunctions);
    SelectSubFunction(m_cbSubFunction, s->m_abPhysicalBytes.size() > 1 ? s->m_abPhysicalBytes[1] : 0);
    UpdateLoadResistance();
    m_chkTesterPresent->setChecked(m_bTesterPresent != 0);
}

void CPrgmingModeDlg::UpdateLoadResistance()
{
    const QString channel = Host() != nullptr ? Host()->SelectedChannelText() : QString();
    if (channel.isNull())
        return;
    int logical = 0;
    for (int i = 0; i < 12; ++i) {
        if (g_astrChannelNames[i] == channel) {
            logical = i + 1;
            break;
        }
    }
    // The choice is shown checked while it is on; the box never clears it here.
    if (CDiagGlobalsMgr::GetInstance()->m_bLoadResistance != 0)
        m_btnLoadResistance->setChecked(true);
    const uint8_t card =
        logical >= 1 ? COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[logical - 1] : uint8_t(0);
    m_btnLoadResistance->setVisible(logical >= 1 && IsSingleWireCard(card));
}

void CPrgmingModeDlg::showEvent(QShowEvent *event)
{
    // The page is made before the setup dialog adopts it: the channel is known once it is shown.
    UpdateLoadResistance();
    CGmlanSetupPage::showEvent(event);
}

bool CPrgmingModeDlg::StoreToService()
{
    CPrgmingMode *s = Service();
    if (s == nullptr)
        return true;
    m_bTesterPresent = m_chkTesterPresent->isChecked() ? 1 : 0;
    s->StorePageCommon(uint32_t(m_bTesterPresent));
    if (m_cbSubFunction->currentIndex() >= 0)
        s->SetSubFunctionEntry(m_cbSubFunction->currentText());
    CDiagGlobalsMgr::GetInstance()->m_bLoadResistance = m_btnLoadResistance->isChecked() ? 1 : 0;
    return true;
}
