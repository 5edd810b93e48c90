#include "diagnostics/gmlan/ui/DefinePIDByAddressDlg.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "framework/ui/controls/NotifyEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {
CDefinePIDByAddress *Service()
{
    return CDiagGlobalsMgr::GetInstance()->m_pDefinePIDByAddress;
}
const char *const kAddressKeys[4] = {"MemAddr1", "MemAddr2", "MemAddr3", "MemAddr4"};
const char *const kAddressEdits[4] = {"edit2302", "edit2303", "edit2304", "edit2305"};

// Selects the first entry that begins with the number, entry 0 when none does.
void SelectNumber(QComboBox *box, uint32_t number)
{
    const QString prefix = QString::number(number);
    int found = 0;
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i).startsWith(prefix)) {
            found = i;
            break;
        }
    }
    box->setCurrentIndex(found);
}
} // namespace

CDefinePIDByAddressDlg::CDefinePIDByAddressDlg(QWidget *parent) : CGmlanSetupPage(parent)
{
    setObjectName(QStringLiteral("CDefinePIDByAddressDlg"));
    g_bHexEntryMode = 1;
    auto *grid = new QGridLayout(this);
    m_editPidHigh = MakeHexEdit(this, 2, "edit2874");
    m_editPidLow = MakeHexEdit(this, 2, "edit2875");
    grid->addWidget(new QLabel(tr("Parameter Identifier"), this), 0, 0);
    grid->addWidget(m_editPidHigh, 0, 1);
    grid->addWidget(m_editPidLow, 0, 2);
    m_cbAddressSize = new QComboBox(this);
    m_cbAddressSize->setObjectName(QStringLiteral("combo2876"));
    m_cbAddressSize->addItems({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    grid->addWidget(new QLabel(tr("Memory address byte count"), this), 1, 0);
    grid->addWidget(m_cbAddressSize, 1, 1);
    grid->addWidget(new QLabel(tr("Memory Address (Hex)"), this), 2, 0);
    setTabOrder(m_editPidHigh, m_editPidLow);
    setTabOrder(m_editPidLow, m_cbAddressSize);
    QWidget *previous = m_cbAddressSize;
    for (int i = 0; i < 4; ++i) {
        m_aeditAddress[i] = MakeHexEdit(this, 2, kAddressEdits[i]);
        grid->addWidget(m_aeditAddress[i], 2, 1 + i);
        setTabOrder(previous, m_aeditAddress[i]);
        previous = m_aeditAddress[i];
    }
    m_cbMemorySize = new QComboBox(this);
    m_cbMemorySize->setObjectName(QStringLiteral("combo2877"));
    for (int size = 1; size <= 7; ++size)
        m_cbMemorySize->addItem(QString::number(size));
    grid->addWidget(new QLabel(tr("Memory Size"), this), 3, 0);
    grid->addWidget(m_cbMemorySize, 3, 1);
    setTabOrder(previous, m_cbMemorySize);
    m_chkTesterPresent = new QCheckBox(tr("&Send Tester Present"), this);
    m_chkTesterPresent->setObjectName(QStringLiteral("check2298"));
    grid->addWidget(m_chkTesterPresent, 4, 0, 1, 5);
    grid->setRowStretch(5, 1);
    setTabOrder(m_cbMemorySize, m_chkTesterPresent);
    connect(m_cbAddressSize, &QComboBox::currentIndexChanged, this, [this] { OnSelChangeAddrSize(); });
    WatchHandOverControls();
    FillFromService();
    OnSelChangeAddrSize();
}

QWidget *CDefinePIDByAddressDlg::FirstInputControl() const
{
    return m_editPidHigh;
}

QWidget *CDefinePIDByAddressDlg::LastInputControl() const
{
    return m_chkTesterPresent;
}

int CDefinePIDByAddressDlg::SelectedNumber(const QComboBox *box, int fallback)
{
    return box->currentIndex() >= 0 ? box->currentText().toInt() : fallback;
}

void CDefinePIDByAddressDlg::FillFromService()
{
    CDefinePIDByAddress *s = Service();
    if (s == nullptr)
        return;
    const DiagSettings &settings = s->Settings();
    SelectNumber(m_cbAddressSize, settings.Value("MemAddrSize"));
    SelectNumber(m_cbMemorySize, settings.Value("MemSize"));
    m_bTesterPresent = s->m_bTesterPresent != 0 ? 1 : 0;
    m_chkTesterPresent->setChecked(m_bTesterPresent != 0);
    m_editPidHigh->setText(QString::asprintf("%02X", settings.Value("PIDHighByte") & 0xFF));
    m_editPidLow->setText(QString::asprintf("%02X", settings.Value("PIDLowByte") & 0xFF));
    for (int i = 0; i < 4; ++i)
        m_aeditAddress[i]->setText(QString::asprintf("%02X", settings.Value(kAddressKeys[i]) & 0xFF));
}

void CDefinePIDByAddressDlg::OnSelChangeAddrSize()
{
    EnableAddressEdits(m_aeditAddress, SelectedNumber(m_cbAddressSize, 4));
}

bool CDefinePIDByAddressDlg::StoreToService()
{
    CDefinePIDByAddress *s = Service();
    if (s == nullptr)
        return true;
    m_bTesterPresent = m_chkTesterPresent->isChecked() ? 1 : 0;
    s->StorePageCommon(uint32_t(m_bTesterPresent));
    DiagSettings &settings = s->Settings();
    settings.SetValue("MemAddrSize", uint32_t(SelectedNumber(m_cbAddressSize, 4)));
    settings.SetValue("MemSize", uint32_t(SelectedNumber(m_cbMemorySize, 1)));
    settings.SetValue("PIDHighByte", HexValue(m_editPidHigh) & 0xFF);
    settings.SetValue("PIDLowByte", HexValue(m_editPidLow) & 0xFF);
    for (int i = 0; i < 4; ++i)
        settings.SetValue(kAddressKeys[i], HexValue(m_aeditAddress[i]) & 0xFF);
    s->RebuildRequest();
    return true;
}
