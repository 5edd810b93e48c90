#include "diagnostics/gmlan/ui/ReadDtByIdDlg.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "diagnostics/gmlan/ui/GmlanDidControls.h"
#include "framework/ui/controls/NotifyEdit.h"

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
    Did().SetTabOrder(this);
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
    return Did().FindEntry(idText);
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
    Did().ShowConfigured(m_nRememberedEntry);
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
    Did().RememberSelection(&m_nRememberedEntry);
}

void CReadDtByIdDlg::OnDidTextChange()
{
    Did().ShowTypedIdentifier();
}

void CReadDtByIdDlg::OnSave()
{
    Did().Save(this);
}

void CReadDtByIdDlg::AddToOtherDidCombos(const QWidget *page, const QComboBox *own, const QString &entry)
{
    GmlanDidControls::AddToOtherDidCombos(page, own, entry);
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
            v.SetValue("DID", GmlanDidControls::LeadingHex(m_editId->text()));
        } else if (m_cbDid->currentIndex() >= 0) {
            v.SetValue("DID", GmlanDidControls::LeadingHex(m_cbDid->itemText(0)));
            v.Find("DIDDesc")->text = m_cbDid->itemText(0).mid(5);
        }
    } else if (m_cbDid->currentIndex() >= 0) {
        // With nothing selected the identifier and its description stay.
        v.SetValue("DID", GmlanDidControls::LeadingHex(m_cbDid->currentText()));
    }
    s->RebuildRequest();
    return true;
}

GmlanDidControls CReadDtByIdDlg::Did() const
{
    return {m_rbConfigured, m_rbExperimental, m_cbDid, m_editId, m_editDescription, m_btnSave};
}
