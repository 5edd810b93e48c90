#include "diagnostics/gmlan/ui/TransDtDlg.h"

#include "app/FileChooser.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {
CTransDt *Service()
{
    return CDiagGlobalsMgr::GetInstance()->m_pTransDt;
}
const char *const kAddressKeys[4] = {"MemAddr1", "MemAddr2", "MemAddr3", "MemAddr4"};
const char *const kAddressEdits[4] = {"edit2302", "edit2303", "edit2304", "edit2305"};
} // namespace

CTransDtDlg::CTransDtDlg(QWidget *parent) : CGmlanSetupPage(parent)
{
    setObjectName(QStringLiteral("CTransDtDlg"));
    g_bHexEntryMode = 1;
    m_cbSubFunction = new QComboBox(this);
    m_cbSubFunction->setObjectName(QStringLiteral("combo2313"));
    m_cbAddressSize = new QComboBox(this);
    m_cbAddressSize->setObjectName(QStringLiteral("combo1970"));
    m_cbAddressSize->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Sub Parameter"), this), 0, 0);
    grid->addWidget(m_cbSubFunction, 0, 1, 1, 4);
    grid->addWidget(new QLabel(tr("Memory Address Size (Hex)"), this), 1, 0);
    grid->addWidget(m_cbAddressSize, 1, 1);
    grid->addWidget(new QLabel(tr("Memory Address (Hex)"), this), 2, 0);
    setTabOrder(m_cbSubFunction, m_cbAddressSize);
    QWidget *previous = m_cbAddressSize;
    for (int i = 0; i < 4; ++i) {
        m_aeditAddress[i] = MakeHexEdit(this, 2, kAddressEdits[i]);
        grid->addWidget(m_aeditAddress[i], 2, 1 + i);
        setTabOrder(previous, m_aeditAddress[i]);
        previous = m_aeditAddress[i];
    }
    auto *file = new QGroupBox(tr("Binary File"), this);
    auto *fileRow = new QGridLayout(file);
    m_editFileName = new CNotifyEdit(file);
    m_editFileName->setObjectName(QStringLiteral("edit2314"));
    m_editFileName->setReadOnly(true);
    m_btnBrowse = new QPushButton(QStringLiteral("..."), file);
    m_btnBrowse->setObjectName(QStringLiteral("button2315"));
    fileRow->addWidget(m_editFileName, 0, 0);
    fileRow->addWidget(m_btnBrowse, 0, 1);
    grid->addWidget(file, 3, 0, 1, 5);
    m_chkTesterPresent = new QCheckBox(tr("&Send Tester Present"), this);
    m_chkTesterPresent->setObjectName(QStringLiteral("check2298"));
    grid->addWidget(m_chkTesterPresent, 4, 0, 1, 5);
    grid->setRowStretch(5, 1);
    setTabOrder(previous, m_btnBrowse);
    setTabOrder(m_btnBrowse, m_chkTesterPresent);
    connect(m_cbAddressSize, &QComboBox::currentIndexChanged, this, [this] { OnAddressSizeChange(); });
    connect(m_btnBrowse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    WatchHandOverControls();
    FillFromService();
    OnAddressSizeChange();
}

QWidget *CTransDtDlg::FirstInputControl() const
{
    return m_cbSubFunction;
}

QWidget *CTransDtDlg::LastInputControl() const
{
    return m_chkTesterPresent;
}

void CTransDtDlg::FillFromService()
{
    CTransDt *s = Service();
    if (s == nullptr)
        return;
    m_bTesterPresent = s->m_bTesterPresent != 0 ? 1 : 0;
    m_cbSubFunction->clear();
    m_cbSubFunction->addItems(s->m_astrSubFunctions);
    SelectSubFunction(m_cbSubFunction, s->m_abPhysicalBytes.size() > 1 ? s->m_abPhysicalBytes[1] : 0);
    const uint32_t size = s->Settings().Value("MemAddrSize");
    m_cbAddressSize->setCurrentIndex(size >= 1 && size <= 4 ? int(size) - 1 : -1);
    for (int i = 0; i < 4; ++i)
        m_aeditAddress[i]->setText(QString::asprintf("%02X", s->Settings().Value(kAddressKeys[i]) & 0xFF));
    m_editFileName->setText(s->Settings().Find("BinFileName")->text);
    m_chkTesterPresent->setChecked(m_bTesterPresent != 0);
}

void CTransDtDlg::OnAddressSizeChange()
{
    EnableAddressEdits(m_aeditAddress, m_cbAddressSize->currentIndex() + 1);
}

void CTransDtDlg::OnBrowse()
{
    FileRequest request;
    request.bOpen = true;
    request.strFileName = QStringLiteral("*.bin");
    request.nFlags = OFN_FILEMUSTEXIST;
    request.strFilter = QStringLiteral("All Files (*.bin)|*.bin||");
    request.strStartFolder = COzmGlobalsMgr::GetInstance()->m_strDefaultFolder;
    FileAnswer answer;
    if (!ChooseFile(request, &answer))
        return;
    // An empty file is refused while the first entry (a download) is chosen.
    const uint32_t refusal = CTransDt::CheckFile(answer.strPathName, m_cbSubFunction->currentIndex() == 0);
    if (refusal != 0) {
        platform::MessageService::ShowId(refusal, platform::MsgOk);
        return;
    }
    m_editFileName->setText(answer.strPathName);
}

bool CTransDtDlg::StoreToService()
{
    CTransDt *s = Service();
    if (s == nullptr)
        return true;
    m_bTesterPresent = m_chkTesterPresent->isChecked() ? 1 : 0;
    s->StorePageCommon(uint32_t(m_bTesterPresent));
    DiagSettings &settings = s->Settings();
    if (m_cbSubFunction->currentIndex() >= 0)
        settings.Find("DefaSubFunc")->text = m_cbSubFunction->currentText();
    settings.SetValue("MemAddrSize", uint32_t(m_cbAddressSize->currentIndex() + 1));
    for (int i = 0; i < 4; ++i)
        settings.SetValue(kAddressKeys[i], HexValue(m_aeditAddress[i]) & 0xFF);
    settings.Find("BinFileName")->text = m_editFileName->text();
    s->RebuildRequest();
    return true;
}
