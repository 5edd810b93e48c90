#include "diagnostics/gmlan/ui/WrtDtByIdDlg.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "diagnostics/gmlan/ui/GmlanDidControls.h"
#include "diagnostics/gmlan/GmlanWriteDataText.h"
#include "diagnostics/gmlan/ui/ReadDtByIdDlg.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/Serv3BEdit.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>

#include <algorithm>

namespace {
constexpr unsigned kInvalidDataEntry = 63318;
constexpr unsigned kDataWillBeLost = 152;

CWrtDtById *Service()
{
    return CDiagGlobalsMgr::GetInstance()->m_pWrtDtById;
}
} // namespace

CWrtDtByIdDlg::CWrtDtByIdDlg(QWidget *parent) : CGmlanSetupPage(parent)
{
    setObjectName(QStringLiteral("CWrtDtByIdDlg"));
    auto *grid = new QGridLayout(this);
    auto *kind = new QGroupBox(tr("Data Identifier"), this);
    auto *kindGrid = new QGridLayout(kind);
    m_rbConfigured = new QRadioButton(tr("&Configured"), kind);
    m_rbExperimental = new QRadioButton(tr("&Experimental"), kind);
    kindGrid->addWidget(m_rbConfigured, 0, 0);
    kindGrid->addWidget(m_rbExperimental, 0, 1);
    kindGrid->addWidget(new QLabel(tr("ID - Description"), kind), 1, 0);
    m_cbDid = new QComboBox(kind);
    m_cbDid->setObjectName(QStringLiteral("comboDid"));
    kindGrid->addWidget(m_cbDid, 1, 1, 1, 2);
    kindGrid->addWidget(new QLabel(tr("ID"), kind), 2, 0);
    m_editId = MakeHexEdit(kind, 2, "editId");
    kindGrid->addWidget(m_editId, 2, 1);
    kindGrid->addWidget(new QLabel(tr("Description"), kind), 3, 0);
    m_editDescription = new QLineEdit(kind);
    m_editDescription->setObjectName(QStringLiteral("editDescription"));
    kindGrid->addWidget(m_editDescription, 3, 1);
    m_btnSave = new QPushButton(tr("&Save"), kind);
    m_btnSave->setObjectName(QStringLiteral("buttonSave"));
    kindGrid->addWidget(m_btnSave, 3, 2);
    grid->addWidget(kind, 0, 0);
    auto *data = new QGroupBox(tr("Data"), this);
    auto *dataGrid = new QGridLayout(data);
    const QString typeNames[4] = {tr("&ASCII"), tr("&HEX"), tr("&BCD"), tr("BINAR&Y")};
    for (int i = 0; i < 4; ++i) {
        m_arbDataType[i] = new QRadioButton(typeNames[i], data);
        dataGrid->addWidget(m_arbDataType[i], 0, i);
        connect(m_arbDataType[i], &QRadioButton::clicked, this, [this, i] { OnDataTypeChange(i); });
    }
    m_editData = new CServ3BEdit(data);
    m_editData->setObjectName(QStringLiteral("editData"));
    dataGrid->addWidget(m_editData, 1, 0, 1, 4);
    grid->addWidget(data, 1, 0);
    m_chkTesterPresent = new QCheckBox(tr("&Send Tester Present"), this);
    m_chkTesterPresent->setObjectName(QStringLiteral("check2298"));
    grid->addWidget(m_chkTesterPresent, 2, 0);
    Did().SetTabOrder(this);
    setTabOrder(m_btnSave, m_arbDataType[0]);
    setTabOrder(m_arbDataType[0], m_editData);
    setTabOrder(m_editData, m_chkTesterPresent);
    m_editData->setTabChangesFocus(true);
    connect(m_rbConfigured, &QRadioButton::clicked, this, [this] { OnConfigured(); });
    connect(m_rbExperimental, &QRadioButton::clicked, this, [this] { OnExperimental(); });
    connect(m_cbDid, &QComboBox::currentIndexChanged, this, [this] { OnDidSelChange(); });
    connect(m_editId, &QLineEdit::textChanged, this, [this] { OnDidTextChange(); });
    connect(m_btnSave, &QPushButton::clicked, this, [this] { OnSave(); });
    WatchHandOverControls();
    FillFromService();
}

QWidget *CWrtDtByIdDlg::FirstInputControl() const
{
    return m_rbConfigured;
}

QWidget *CWrtDtByIdDlg::LastInputControl() const
{
    return m_chkTesterPresent;
}

int CWrtDtByIdDlg::FindDidEntry(const QString &idText) const
{
    return Did().FindEntry(idText);
}

int CWrtDtByIdDlg::CheckedDataType() const
{
    for (int i = 0; i < 4; ++i) {
        if (m_arbDataType[i]->isChecked())
            return i;
    }
    return m_nDataType;
}

void CWrtDtByIdDlg::SetDataType(int dataType)
{
    m_nDataType = dataType;
    m_arbDataType[dataType]->setChecked(true);
    m_editData->m_nMode = uint32_t(dataType);
}

void CWrtDtByIdDlg::FillFromService()
{
    CWrtDtById *s = Service();
    if (s == nullptr)
        return;
    m_chkTesterPresent->setChecked(s->m_bTesterPresent != 0);
    QStringList entries = s->m_astrDids;
    std::stable_sort(entries.begin(), entries.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    const QSignalBlocker quiet(m_editId);
    m_cbDid->clear();
    m_cbDid->addItems(entries);
    const bool experimental = s->Settings().Value("DIDType") != 0;
    m_rbExperimental->setChecked(experimental);
    m_rbConfigured->setChecked(!experimental);
    const QString description = s->Settings().Find("DIDDesc")->text;
    m_editDescription->setText(description);
    SetDataType(int(std::min<uint32_t>(s->DataType(), 3)));
    m_editData->setPlainText(s->Settings().Find("SecurityAccessData")->text);
    const QString text = QString::asprintf("%02X", s->Settings().Value("DID") & 0xFF);
    if (experimental) {
        m_cbDid->setEnabled(false);
        m_editId->setEnabled(true);
        m_editDescription->setEnabled(true);
        m_editId->setText(text);
        OnDidTextChange();
        m_editDescription->setText(description);
        m_btnSave->setEnabled(FindDidEntry(text) < 0);
    } else {
        m_editId->clear();
        m_editId->setEnabled(false);
        m_editDescription->setEnabled(false);
        m_btnSave->setEnabled(false);
        m_cbDid->setEnabled(true);
        const int found = FindDidEntry(text);
        m_cbDid->setCurrentIndex(found >= 0 ? found : (m_cbDid->count() > 0 ? 0 : -1));
        m_nRememberedEntry = std::max(m_cbDid->currentIndex(), 0);
    }
}

void CWrtDtByIdDlg::OnDataTypeChange(int dataType)
{
    if (dataType == m_nDataType)
        return;
    if (!m_editData->toPlainText().isEmpty()) {
        const int answer = platform::MessageService::Show(platform::ResString(kDataWillBeLost), platform::MsgYesNo);
        m_editData->setFocus(Qt::OtherFocusReason);
        if (answer != platform::AnswerYes) {
            SetDataType(m_nDataType);
            return;
        }
        m_editData->clear();
    }
    SetDataType(dataType);
}

void CWrtDtByIdDlg::OnConfigured()
{
    Did().ShowConfigured(m_nRememberedEntry);
}

void CWrtDtByIdDlg::OnExperimental()
{
    m_cbDid->setEnabled(false);
    m_editId->setEnabled(true);
    m_editDescription->setEnabled(true);
    if (m_cbDid->currentIndex() >= 0)
        m_editId->setText(m_cbDid->currentText().left(2));
    else
        m_editId->clear();
    OnDidTextChange();
}

void CWrtDtByIdDlg::OnDidSelChange()
{
    Did().RememberSelection(&m_nRememberedEntry);
}

void CWrtDtByIdDlg::OnDidTextChange()
{
    Did().ShowTypedIdentifier();
}

void CWrtDtByIdDlg::OnSave()
{
    Did().Save(this);
}

void CWrtDtByIdDlg::SelectInData(int start, int length)
{
    m_editData->setFocus(Qt::OtherFocusReason);
    QTextCursor cursor = m_editData->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    m_editData->setTextCursor(cursor);
}

bool CWrtDtByIdDlg::StoreToService()
{
    CWrtDtById *s = Service();
    if (s == nullptr)
        return true;
    s->StorePageCommon(m_chkTesterPresent->isChecked() ? 1 : 0);
    DiagSettings &v = s->Settings();
    m_nDataType = CheckedDataType();
    v.SetValue("DataType", uint32_t(m_nDataType));
    const QString text = m_editData->toPlainText();
    const HexTextCheck check = gmlanwrite::CheckDataText(text, uint32_t(m_nDataType));
    // A text of more bytes than one request carries is refused whole: nothing is cut.
    const bool fits = !check.accepted ||
                      gmlanwrite::ConvertDataText(text, uint32_t(m_nDataType)).size() <= CWrtDtById::kMaxDataBytes;
    if (!check.accepted || !fits) {
        platform::MessageService::Show(platform::ResString(kInvalidDataEntry) + QStringLiteral(" in service 3B"),
                                       platform::MsgOk);
        if (check.accepted)
            SelectInData(0, int(text.size()));
        else
            SelectInData(check.start, check.length);
        return false;
    }
    const bool experimental = m_rbExperimental->isChecked();
    uint8_t did = 0;
    if (experimental)
        did = GmlanDidControls::LeadingHex(m_editId->text());
    else if (m_cbDid->currentIndex() >= 0)
        did = GmlanDidControls::LeadingHex(m_cbDid->currentText());
    v.SetValue("DID", did);
    v.SetValue("DIDType", experimental ? 1 : 0);
    v.Find("DIDDesc")->text = m_editDescription->text();
    s->SetDataText(text);
    return true;
}

GmlanDidControls CWrtDtByIdDlg::Did() const
{
    return {m_rbConfigured, m_rbExperimental, m_cbDid, m_editId, m_editDescription, m_btnSave};
}
