#include "diagnostics/gmlan/ui/RqstDownLdDlg.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "framework/ui/controls/NotifyEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {
CRqstDownLd *Service()
{
    return CDiagGlobalsMgr::GetInstance()->m_pRqstDownLd;
}
const char *const kAddressKeys[4] = {"MemAddr1", "MemAddr2", "MemAddr3", "MemAddr4"};
const char *const kAddressEdits[4] = {"edit2310", "edit2311", "edit1009", "edit2312"};
} // namespace

CRqstDownLdDlg::CRqstDownLdDlg(QWidget *parent) : CGmlanSetupPage(parent)
{
    setObjectName(QStringLiteral("CRqstDownLdDlg"));
    g_bHexEntryMode = 1;
    m_editFormat = MakeHexEdit(this, 2, "edit2309");
    m_cbAddressSize = new QComboBox(this);
    m_cbAddressSize->setObjectName(QStringLiteral("combo1970"));
    m_cbAddressSize->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Data Format ID"), this), 0, 0);
    grid->addWidget(m_editFormat, 0, 1);
    grid->addWidget(new QLabel(tr("Size of Memory Address [Hex]"), this), 1, 0);
    grid->addWidget(m_cbAddressSize, 1, 1);
    grid->addWidget(new QLabel(tr("Memory Address (Hex)"), this), 2, 0);
    QWidget *previous = m_cbAddressSize;
    setTabOrder(m_editFormat, m_cbAddressSize);
    for (int i = 0; i < 4; ++i) {
        m_aeditAddress[i] = MakeHexEdit(this, 2, kAddressEdits[i]);
        grid->addWidget(m_aeditAddress[i], 2, 1 + i);
        setTabOrder(previous, m_aeditAddress[i]);
        previous = m_aeditAddress[i];
    }
    m_chkTesterPresent = new QCheckBox(tr("&Send Tester Present"), this);
    m_chkTesterPresent->setObjectName(QStringLiteral("check2298"));
    grid->addWidget(m_chkTesterPresent, 3, 0, 1, 5);
    grid->setRowStretch(4, 1);
    setTabOrder(previous, m_chkTesterPresent);
    connect(m_cbAddressSize, &QComboBox::currentIndexChanged, this, [this] { OnAddressSizeChange(); });
    WatchHandOverControls();
    FillFromService();
    OnAddressSizeChange();
}

QWidget *CRqstDownLdDlg::FirstInputControl() const
{
    return m_editFormat;
}

QWidget *CRqstDownLdDlg::LastInputControl() const
{
    return m_chkTesterPresent;
}

void CRqstDownLdDlg::FillFromService()
{
    CRqstDownLd *s = Service();
    if (s == nullptr)
        return;
    m_bTesterPresent = s->m_bTesterPresent != 0 ? 1 : 0;
    m_editFormat->setText(QString::asprintf("%02X", s->Settings().Value("DtFmtId") & 0xFF));
    const uint32_t size = s->Settings().Value("MemAddrSize");
    m_cbAddressSize->setCurrentIndex(size >= 1 && size <= 4 ? int(size) - 1 : -1);
    for (int i = 0; i < 4; ++i)
        m_aeditAddress[i]->setText(QString::asprintf("%02X", s->Settings().Value(kAddressKeys[i]) & 0xFF));
    m_chkTesterPresent->setChecked(m_bTesterPresent != 0);
}

void CRqstDownLdDlg::OnAddressSizeChange()
{
    EnableAddressEdits(m_aeditAddress, m_cbAddressSize->currentIndex() + 1);
}

bool CRqstDownLdDlg::StoreToService()
{
    CRqstDownLd *s = Service();
    if (s == nullptr)
        return true;
    m_bTesterPresent = m_chkTesterPresent->isChecked() ? 1 : 0;
    s->StorePageCommon(uint32_t(m_bTesterPresent));
    DiagSettings &settings = s->Settings();
    settings.SetValue("DtFmtId", HexValue(m_editFormat) & 0xFF);
    settings.SetValue("MemAddrSize", uint32_t(m_cbAddressSize->currentIndex() + 1));
    // The disabled edits beyond the size are read too; the request uses only the bytes of the size.
    for (int i = 0; i < 4; ++i)
        settings.SetValue(kAddressKeys[i], HexValue(m_aeditAddress[i]) & 0xFF);
    s->RebuildRequest();
    return true;
}
