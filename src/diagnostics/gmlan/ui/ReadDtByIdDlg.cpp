#include "diagnostics/gmlan/ui/ReadDtByIdDlg.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/CLocaleNumbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {
CReadDtById *Service()
{
    return CDiagGlobalsMgr::GetInstance()->m_pReadDtById;
}
uint8_t LeadingHex(const QString &text)
{
    uint32_t v = 0;
    if (!platform::ScanHexX(QStringView(text).left(2), &v))
        v = 0;
    return uint8_t(v);
}
} // namespace

CReadDtByIdDlg::CReadDtByIdDlg(QWidget *parent) : CGmlanSetupPage(parent)
{
    setObjectName(QStringLiteral("CReadDtByIdDlg"));
    auto *grid = new QGridLayout(this);
    auto *kind = new QGroupBox(tr("Data Identifier"), this);
    auto *kindRow = new QHBoxLayout(kind);
    m_rbConfigured = new QRadioButton(tr("&Configured"), kind);
    m_rbExperimental = new QRadioButton(tr("&Experimental"), kind);
    kindRow->addWidget(m_rbConfigured);
    kindRow->addWidget(m_rbExperimental);
    grid->addWidget(kind, 0, 0, 1, 3);
    grid->addWidget(new QLabel(tr("ID - Description"), this), 1, 0);
    m_cbDid = new QComboBox(this);
    m_cbDid->setObjectName(QStringLiteral("comboDid"));
    grid->addWidget(m_cbDid, 1, 1, 1, 2);
    grid->addWidget(new QLabel(tr("ID"), this), 2, 0);
    m_editId = MakeHexEdit(this, 2, "editId");
    grid->addWidget(m_editId, 2, 1);
    grid->addWidget(new QLabel(tr("Description"), this), 3, 0);
    m_editDescription = new QLineEdit(this);
    m_editDescription->setObjectName(QStringLiteral("editDescription"));
    grid->addWidget(m_editDescription, 3, 1);
    m_btnSave = new QPushButton(tr("Sa&ve"), this);
    m_btnSave->setObjectName(QStringLiteral("buttonSave"));
    grid->addWidget(m_btnSave, 3, 2);
    m_chkTesterPresent = new QCheckBox(tr("&Send Tester Present"), this);
    m_chkTesterPresent->setObjectName(QStringLiteral("check2298"));
    grid->addWidget(m_chkTesterPresent, 4, 0, 1, 3);
    grid->setRowStretch(5, 1);
    setTabOrder(m_rbConfigured, m_rbExperimental);
    setTabOrder(m_rbExperimental, m_cbDid);
    setTabOrder(m_cbDid, m_editId);
    setTabOrder(m_editId, m_editDescription);
    setTabOrder(m_editDescription, m_btnSave);
    setTabOrder(m_btnSave, m_chkTesterPresent);
    connect(m_rbConfigured, &QRadioButton::clicked, this, [this] { OnConfigured(); });
    connect(m_rbExperimental, &QRadioButton::clicked, this, [this] { OnExperimental(); });
    connect(m_cbDid, &QComboBox::currentIndexChanged, this, [this] { OnDidSelChange(); });
    connect(m_editId, &QLineEdit::textEdited, this, [this] { OnDidTextChange(); });
    connect(m_btnSave, &QPushButton::clicked, this, [this] { OnSave(); });
    WatchHandOverControls();
    FillFromService();
}

QWidget *CReadDtByIdDlg::FirstInputControl() const
{
    return m_rbConfigured;
}

QWidget *CReadDtByIdDlg::LastInputControl() const
{
    return m_chkTesterPresent;
}

int CReadDtByIdDlg::FindDidEntry(const QString &idText) const
{
    if (idText.isEmpty())
        return -1;
    // Two digits: identifier 05 is "05 : ...", never "50 : ...".
    const QString prefix = QString::asprintf("%02X", LeadingHex(idText));
    for (int i = 0; i < m_cbDid->count(); ++i) {
        if (m_cbDid->itemText(i).startsWith(prefix, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

void CReadDtByIdDlg::FillFromService()
{
    CReadDtById *s = Service();
    if (s == nullptr)
        return;
    m_bTesterPresent = s->m_bTesterPresent != 0 ? 1 : 0;
    m_chkTesterPresent->setChecked(m_bTesterPresent != 0);
    QStringList entries = s->m_astrDids;
    std::stable_sort(entries.begin(), entries.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    m_cbDid->clear();
    m_cbDid->addItems(entries);
    const bool experimental = s->Settings().Value("DIDType") != 0;
    m_rbExperimental->setChecked(experimental);
    m_rbConfigured->setChecked(!experimental);
    m_editDescription->setText(s->Settings().Find("DIDDesc")->text);
    const QString text = QString::asprintf("%X", s->Settings().Value("DID") & 0xFF);
    if (experimental) {
        m_cbDid->setEnabled(false);
        m_editId->setEnabled(true);
        m_editDescription->setEnabled(true);
        m_editId->setText(text);
        m_btnSave->setEnabled(true);
    } else {
        m_editId->setEnabled(false);
        m_editDescription->setEnabled(false);
        m_btnSave->setEnabled(false);
        m_cbDid->setEnabled(true);
        const int found = FindDidEntry(text);
        m_cbDid->setCurrentIndex(found >= 0 ? found : (m_cbDid->count() > 0 ? 0 : -1));
        m_nRememberedEntry = m_cbDid->currentIndex();
    }
}

void CReadDtByIdDlg::OnConfigured()
{
    m_cbDid->setEnabled(true);
    m_editId->setEnabled(false);
    m_editDescription->setEnabled(false);
    m_btnSave->setEnabled(false);
    const int found = FindDidEntry(m_editId->text());
    m_cbDid->setCurrentIndex(found >= 0 ? found : m_nRememberedEntry);
}

void CReadDtByIdDlg::OnExperimental()
{
    m_cbDid->setEnabled(false);
    m_editId->setEnabled(true);
    m_editDescription->setEnabled(true);
    if (m_cbDid->currentIndex() >= 0)
        m_editId->setText(m_cbDid->currentText().left(2));
    OnDidTextChange();
}

void CReadDtByIdDlg::OnDidSelChange()
{
    if (m_cbDid->currentIndex() >= 0)
        m_nRememberedEntry = m_cbDid->currentIndex();
}

void CReadDtByIdDlg::OnDidTextChange()
{
    const int found = FindDidEntry(m_editId->text());
    if (found < 0) {
        m_editDescription->setEnabled(true);
        m_editDescription->clear();
        m_btnSave->setEnabled(true);
        return;
    }
    m_editDescription->setText(m_cbDid->itemText(found).mid(5));
    m_editDescription->setEnabled(false);
    m_btnSave->setEnabled(false);
}

void CReadDtByIdDlg::OnSave()
{
    const QString entry = m_editId->text() + QStringLiteral(" : ") + m_editDescription->text();
    gmlandid::AppendDid(entry);
    m_cbDid->addItem(entry);
    m_cbDid->setCurrentIndex(m_cbDid->count() - 1);
    AddToOtherDidCombos(this, m_cbDid, entry);
    m_editDescription->setEnabled(false);
    m_btnSave->setEnabled(false);
}

void CReadDtByIdDlg::AddToOtherDidCombos(const QWidget *page, const QComboBox *own, const QString &entry)
{
    for (QComboBox *combo : page->window()->findChildren<QComboBox *>(QStringLiteral("comboDid"))) {
        if (combo != own)
            combo->addItem(entry);
    }
}

bool CReadDtByIdDlg::StoreToService()
{
    CReadDtById *s = Service();
    if (s == nullptr)
        return true;
    m_bTesterPresent = m_chkTesterPresent->isChecked() ? 1 : 0;
    s->StorePageCommon(uint32_t(m_bTesterPresent));
    DiagSettings &v = s->Settings();
    const bool experimental = m_rbExperimental->isChecked();
    v.SetValue("DIDType", experimental ? 1 : 0);
    if (experimental || m_cbDid->currentIndex() >= 0)
        v.Find("DIDDesc")->text = m_editDescription->text();
    if (experimental) {
        if (!m_editId->text().isEmpty()) {
            v.SetValue("DID", LeadingHex(m_editId->text()));
        } else if (m_cbDid->currentIndex() >= 0) {
            v.SetValue("DID", LeadingHex(m_cbDid->itemText(0)));
            v.Find("DIDDesc")->text = m_cbDid->itemText(0).mid(5);
        }
    } else if (m_cbDid->currentIndex() >= 0) {
        // With nothing selected the identifier and its description stay.
        v.SetValue("DID", LeadingHex(m_cbDid->currentText()));
    }
    s->RebuildRequest();
    return true;
}
