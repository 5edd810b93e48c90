#include "diagnostics/gmlan/ui/ReadMemByAddrDlg.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "framework/ui/controls/FloatEdit.h"
#include "framework/ui/controls/NotifyEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {
CReadMemByAddr *Service()
{
    return CDiagGlobalsMgr::GetInstance()->m_pReadMemByAddr;
}
const char *const kAddressKeys[4] = {"MemAddr1", "MemAddr2", "MemAddr3", "MemAddr4"};
} // namespace

CReadMemByAddrDlg::CReadMemByAddrDlg(QWidget *parent) : CGmlanSetupPage(parent)
{
    setObjectName(QStringLiteral("CReadMemByAddrDlg"));
    g_bHexEntryMode = 1;
    m_cbAddressSize = new QComboBox(this);
    m_cbAddressSize->setObjectName(QStringLiteral("comboAddressSize"));
    m_cbAddressSize->addItems({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Size of Memory Address"), this), 0, 0);
    grid->addWidget(m_cbAddressSize, 0, 1);
    grid->addWidget(new QLabel(tr("Memory Address (Hex)"), this), 1, 0);
    QWidget *previous = m_cbAddressSize;
    for (int i = 0; i < 4; ++i) {
        m_aeditAddress[i] = MakeHexEdit(this, 2, QString::asprintf("editAddress%d", i + 1).toLatin1().constData());
        grid->addWidget(m_aeditAddress[i], 1, 1 + i);
        setTabOrder(previous, m_aeditAddress[i]);
        previous = m_aeditAddress[i];
    }
    grid->addWidget(new QLabel(tr("Memory Size (Dec)"), this), 2, 0);
    m_editSize = new CFloatEdit(this);
    m_editSize->setObjectName(QStringLiteral("editSize"));
    m_editSize->SetInputOptions(true, false, false);
    m_editSize->setMaxLength(4);
    grid->addWidget(m_editSize, 2, 1);
    setTabOrder(previous, m_editSize);
    m_chkTesterPresent = new QCheckBox(tr("&Send Tester Present"), this);
    m_chkTesterPresent->setObjectName(QStringLiteral("check2298"));
    grid->addWidget(m_chkTesterPresent, 3, 0, 1, 5);
    grid->setRowStretch(4, 1);
    setTabOrder(m_editSize, m_chkTesterPresent);
    connect(m_cbAddressSize, &QComboBox::currentIndexChanged, this, [this] { OnAddressSizeChange(); });
    WatchHandOverControls();
    FillFromService();
    OnAddressSizeChange();
}

QWidget *CReadMemByAddrDlg::FirstInputControl() const
{
    return m_cbAddressSize;
}

QWidget *CReadMemByAddrDlg::LastInputControl() const
{
    return m_chkTesterPresent;
}

int CReadMemByAddrDlg::SelectedSize() const
{
    return m_cbAddressSize->currentIndex() >= 0 ? m_cbAddressSize->currentText().toInt() : 2;
}

void CReadMemByAddrDlg::FillFromService()
{
    CReadMemByAddr *s = Service();
    if (s == nullptr)
        return;
    m_bTesterPresent = s->m_bTesterPresent != 0 ? 1 : 0;
    const int found = m_cbAddressSize->findText(QString::number(s->Settings().Value("MemAddrSize")));
    m_cbAddressSize->setCurrentIndex(found >= 0 ? found : 0);
    for (int i = 0; i < 4; ++i)
        m_aeditAddress[i]->setText(QString::asprintf("%X", s->Settings().Value(kAddressKeys[i]) & 0xFF));
    m_editSize->setText(QString::number(s->Settings().Value("MemSize") & 0xFFFF));
    m_chkTesterPresent->setChecked(m_bTesterPresent != 0);
}

void CReadMemByAddrDlg::OnAddressSizeChange()
{
    EnableAddressEdits(m_aeditAddress, SelectedSize());
}

bool CReadMemByAddrDlg::StoreToService()
{
    CReadMemByAddr *s = Service();
    if (s == nullptr)
        return true;
    m_bTesterPresent = m_chkTesterPresent->isChecked() ? 1 : 0;
    s->StorePageCommon(uint32_t(m_bTesterPresent));
    DiagSettings &settings = s->Settings();
    settings.SetValue("MemAddrSize", uint32_t(SelectedSize()));
    for (int i = 0; i < 4; ++i)
        settings.SetValue(kAddressKeys[i], HexValue(m_aeditAddress[i]) & 0xFF);
    settings.SetValue("MemSize", m_editSize->text().toUInt() & 0xFFFF);
    s->RebuildRequest();
    return true;
}
