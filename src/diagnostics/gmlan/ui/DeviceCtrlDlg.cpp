#include "diagnostics/gmlan/ui/DeviceCtrlDlg.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "framework/ui/controls/NotifyEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {
CDeviceCtrl *Service()
{
    return CDiagGlobalsMgr::GetInstance()->m_pDeviceCtrl;
}
const char *const kControlKeys[5] = {"CtrlByte1", "CtrlByte2", "CtrlByte3", "CtrlByte4", "CtrlByte5"};
} // namespace

CDeviceCtrlDlg::CDeviceCtrlDlg(QWidget *parent) : CGmlanSetupPage(parent)
{
    setObjectName(QStringLiteral("CDeviceCtrlDlg"));
    g_bHexEntryMode = 1;
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("CPID Number"), this), 0, 0);
    m_editCpid = MakeHexEdit(this, 2, "editCpid");
    grid->addWidget(m_editCpid, 0, 1);
    auto *group = new QGroupBox(tr("CPID Control Bytes"), this);
    auto *inner = new QGridLayout(group);
    QWidget *previous = m_editCpid;
    for (int i = 0; i < 5; ++i) {
        inner->addWidget(new QLabel(QString::number(i + 1), group), 0, i);
        m_aeditControl[i] = MakeHexEdit(group, 2, QString::asprintf("editControl%d", i + 1).toLatin1().constData());
        inner->addWidget(m_aeditControl[i], 1, i);
        setTabOrder(previous, m_aeditControl[i]);
        previous = m_aeditControl[i];
    }
    inner->addWidget(new QLabel(tr("Size"), group), 0, 5);
    m_cbSize = new QComboBox(group);
    m_cbSize->setObjectName(QStringLiteral("comboSize"));
    for (int n = 0; n <= 5; ++n)
        m_cbSize->addItem(QString::number(n));
    inner->addWidget(m_cbSize, 1, 5);
    setTabOrder(previous, m_cbSize);
    grid->addWidget(group, 1, 0, 1, 2);
    m_chkTesterPresent = new QCheckBox(tr("&Send Tester Present"), this);
    m_chkTesterPresent->setObjectName(QStringLiteral("check2298"));
    grid->addWidget(m_chkTesterPresent, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
    setTabOrder(m_cbSize, m_chkTesterPresent);
    connect(m_cbSize, &QComboBox::currentIndexChanged, this, [this] { OnSizeChange(); });
    WatchHandOverControls();
    FillFromService();
}

QWidget *CDeviceCtrlDlg::FirstInputControl() const
{
    return m_editCpid;
}

QWidget *CDeviceCtrlDlg::LastInputControl() const
{
    return m_chkTesterPresent;
}

void CDeviceCtrlDlg::FillFromService()
{
    CDeviceCtrl *s = Service();
    if (s == nullptr)
        return;
    m_bTesterPresent = s->m_bTesterPresent != 0 ? 1 : 0;
    m_editCpid->setText(QString::asprintf("%02X", s->Settings().Value("CPIDNo") & 0xFF));
    m_cbSize->setCurrentIndex(int(s->ControlByteCount()));
    for (int i = 0; i < 5; ++i)
        m_aeditControl[i]->setText(QString::asprintf("%02X", s->Settings().Value(kControlKeys[i]) & 0xFF));
    m_chkTesterPresent->setChecked(m_bTesterPresent != 0);
    OnSizeChange();
}

void CDeviceCtrlDlg::OnSizeChange()
{
    const int n = m_cbSize->currentIndex();
    for (int i = 0; i < 5; ++i)
        m_aeditControl[i]->setEnabled(i < n);
}

bool CDeviceCtrlDlg::StoreToService()
{
    CDeviceCtrl *s = Service();
    if (s == nullptr)
        return true;
    m_bTesterPresent = m_chkTesterPresent->isChecked() ? 1 : 0;
    s->StorePageCommon(uint32_t(m_bTesterPresent));
    DiagSettings &settings = s->Settings();
    settings.SetValue("CPIDNo", HexValue(m_editCpid) & 0xFF);
    settings.SetValue("ConfigNoCtrlBytes", uint32_t(std::max(m_cbSize->currentIndex(), 0)));
    for (int i = 0; i < 5; ++i)
        settings.SetValue(kControlKeys[i], HexValue(m_aeditControl[i]) & 0xFF);
    s->RebuildRequest();
    return true;
}
