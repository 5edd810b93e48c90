#include "diagnostics/obd/ui/ISODiagSID8DLG.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagValueText.h"
#include "diagnostics/obd/ObdServices.h"
#include "diagnostics/obd/ui/ObdPageParts.h"
#include "framework/ui/controls/NotifyEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

CISODiagSID8 *Service()
{
    return CDiagGlobalsMgr::GetInstance()->m_pISODiagSID8;
}

using obdpage::LeadingByte;
using obdpage::OverJ1850;

QString TidLabel(uint8_t tid)
{
    const QByteArray fallback = QString::asprintf("%2X", tid).toLatin1();
    return diagtext::ReadText(obdpage::IsoIni(), QString::asprintf("TID %02X", tid - tid % 0x20),
                              QString::asprintf("BIT%02d", tid % 0x20), fallback.constData());
}

} // namespace

CISODiagSID8DLG::CISODiagSID8DLG(QWidget *parent) : CObdSetupPage(parent)
{
    QGroupBox *launch = obdpage::MakeStepBox(this, tr("Launch Selected Request"), tr("Step1 : Supported &TIDS"),
                                             tr("Step2 : TID &Values"), &m_rbStep1, &m_rbStep2);
    auto *supportedLabel = new QLabel(tr("S&upported TIDs"), this);
    m_lbSupported = new QListWidget(this);
    m_lbSupported->setSortingEnabled(true);
    supportedLabel->setBuddy(m_lbSupported);
    auto *selectedLabel = new QLabel(tr("Se&lected TIDs"), this);
    m_lbSelected = new QListWidget(this);
    selectedLabel->setBuddy(m_lbSelected);
    m_btnAdd = new QPushButton(QStringLiteral("->"), this);
    m_btnRemove = new QPushButton(QStringLiteral("<-"), this);
    auto *tidLabel = new QLabel(tr("Select Supported TID:"), this);
    m_cbTid = new QComboBox(this);
    m_grpDataRecord = new QGroupBox(tr("Data Record"), this);
    auto *dataLayout = new QHBoxLayout(m_grpDataRecord);
    for (CNotifyEdit *&edit : m_aedData) {
        edit = new CNotifyEdit(m_grpDataRecord);
        edit->setMaxLength(2);
        edit->SetShowErrors(false);
        edit->m_bUpperCase = true;
        dataLayout->addWidget(edit);
    }
    m_chkTesterPresent = new QCheckBox(tr("&Send Tester Present"), this);

    auto *grid = new QGridLayout(this);
    grid->addWidget(launch, 0, 0, 1, 3);
    grid->addWidget(supportedLabel, 1, 0);
    grid->addWidget(selectedLabel, 1, 2);
    grid->addWidget(m_lbSupported, 2, 0, 2, 1);
    grid->addWidget(m_btnAdd, 2, 1);
    grid->addWidget(m_btnRemove, 3, 1);
    grid->addWidget(m_lbSelected, 2, 2, 2, 1);
    grid->addWidget(tidLabel, 4, 0);
    grid->addWidget(m_cbTid, 4, 1, 1, 2);
    grid->addWidget(m_grpDataRecord, 5, 0, 1, 3);
    grid->addWidget(m_chkTesterPresent, 6, 0, 1, 3);

    for (QWidget *w : std::initializer_list<QWidget *>{m_rbStep1, m_rbStep2, m_lbSupported, m_btnAdd, m_lbSelected,
                                                       m_btnRemove, m_cbTid, m_chkTesterPresent})
        WatchKeys(w);
    for (CNotifyEdit *edit : m_aedData)
        WatchKeys(edit);
    connect(m_btnAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_btnRemove, &QPushButton::clicked, this, [this] { OnRemove(); });

    LoadSelectionTexts();
    FillFromService();
}

QString CISODiagSID8DLG::GroupLabel(int g)
{
    return obdpage::GroupLabel(obdpage::IsoIni(), "TID ", "TID", g);
}

QStringList &CISODiagSID8DLG::StepOneTexts()
{
    return OverJ1850() ? m_astrJ1850ReqTexts : m_astrSupQueryTexts;
}

void CISODiagSID8DLG::LoadSelectionTexts()
{
    const CISODiagSID8 *s = Service();
    m_astrSupQueryTexts.clear();
    m_astrJ1850ReqTexts.clear();
    m_astrValueTexts.clear();
    m_astrJ1850ValueTexts.clear();
    if (s == nullptr)
        return;
    QStringList &values = OverJ1850() ? m_astrJ1850ValueTexts : m_astrValueTexts;
    if (OverJ1850()) {
        // The J1850 request holds one TID before its data record.
        if (s->m_abSupReq.size() > 1)
            m_astrJ1850ReqTexts.append(GroupLabel(s->m_abSupReq[1] / 0x20));
    } else {
        for (size_t i = 1; i < s->m_abSupReq.size(); ++i)
            m_astrSupQueryTexts.append(GroupLabel(s->m_abSupReq[i] / 0x20));
    }
    if (s->m_abPidReq.size() > 1)
        values.append(TidLabel(s->m_abPidReq[1]));
}

void CISODiagSID8DLG::FillFromService()
{
    FillLists();
    UpdateControls();
    const bool j1850 = OverJ1850();
    m_grpDataRecord->setVisible(j1850);
    for (CNotifyEdit *edit : m_aedData) {
        edit->setVisible(j1850);
        if (j1850)
            edit->setText(QStringLiteral("00"));
    }
}

void CISODiagSID8DLG::FillLists()
{
    m_lbSupported->clear();
    for (int g = 0; g < 8; ++g)
        m_lbSupported->addItem(GroupLabel(g));
    m_lbSelected->clear();
    m_lbSelected->addItems(StepOneTexts());
    m_btnAdd->setEnabled(true);
    m_btnRemove->setEnabled(true);
    if (!OverJ1850() && m_astrSupQueryTexts.isEmpty() && m_lbSupported->count() > 0) {
        // Over CAN the step-1 request always asks for a group: the first one.
        m_astrSupQueryTexts.append(m_lbSupported->item(0)->text());
        m_lbSelected->addItem(m_lbSupported->item(0)->text());
    }
    const int n = m_lbSelected->count();
    m_btnRemove->setEnabled(n > 0);
    m_btnAdd->setEnabled(n < (OverJ1850() ? 1 : 6));
    FillTidCombo();
    if (!OverJ1850() && m_cbTid->count() > 0)
        m_cbTid->setCurrentIndex(0);
}

void CISODiagSID8DLG::FillTidCombo()
{
    const CISODiagSID8 *s = Service();
    const CISODiagSID1 *mode01 = CDiagGlobalsMgr::GetInstance()->m_pISODiagSID1;
    if (s == nullptr || mode01 == nullptr)
        return;
    if (!obdpage::ModeAnswered(mode01->m_PhysicalRequest.nChannel, 7))
        return;
    const int row = obdpage::ProtocolRow();
    m_cbTid->clear();
    uint8_t positions[32] = {};
    const uint32_t standard = row == 0 ? 0x7DF : 0x18DB33F1;
    if (row == 2 || s->m_FunctionalRequest.nId == standard) {
        for (int k = 0; k < 31; ++k)
            positions[k] = uint8_t(k + 1);
    } else {
        s->GetSupportedTidList(positions, s->m_PhysicalRequest.nId, 0x00, 8);
    }
    QStringList labels;
    char label[CISODiagSID1::kDescriptionSize];
    for (int k = 0; k < 32 && positions[k] != 0; ++k) {
        CISODiagSID8::GetTidDescription(label, positions[k], 0x00);
        if (label[0] != '\0')
            labels.append(QString::fromUtf8(label));
    }
    labels.sort(); // the combo box sorts its entries
    m_cbTid->addItems(labels);
    if (row == 2 && m_cbTid->count() > 0)
        m_cbTid->setCurrentIndex(0);
}

void CISODiagSID8DLG::UpdateControls()
{
    const int n = m_lbSelected->count();
    if (n == 0)
        m_btnRemove->setEnabled(false);
    if (n >= (OverJ1850() ? 1 : 6))
        m_btnAdd->setEnabled(false);
    const CISODiagSID8 *s = Service();
    const bool step2 = s != nullptr && s->m_nRequestKind != 0;
    m_rbStep2->setChecked(step2);
    m_rbStep1->setChecked(!step2);
    const bool j1850 = OverJ1850();
    m_chkTesterPresent->setChecked(!j1850 && s != nullptr && s->m_bTesterPresent != 0);
    m_chkTesterPresent->setEnabled(!j1850);
}

void CISODiagSID8DLG::OnAdd()
{
    QListWidgetItem *item = m_lbSupported->currentItem();
    const int limit = OverJ1850() ? 1 : 6;
    if (item != nullptr && item->isSelected() && m_lbSelected->count() < limit &&
        !obdpage::BeginsAnEntry(m_lbSelected, item->text())) {
        m_lbSelected->addItem(item->text());
        StepOneTexts().append(item->text());
    }
    const int n = m_lbSelected->count();
    if (n >= limit) {
        m_btnAdd->setEnabled(false);
        m_lbSelected->setFocus();
    }
    if (!m_btnRemove->isEnabled() && n > 0) {
        m_btnRemove->setEnabled(true);
        m_lbSelected->setFocus();
    }
}

void CISODiagSID8DLG::OnRemove()
{
    QListWidgetItem *item = m_lbSelected->currentItem();
    if (item != nullptr && item->isSelected()) {
        const int i = m_lbSelected->row(item);
        delete m_lbSelected->takeItem(i);
        QStringList &texts = StepOneTexts();
        if (i < texts.size())
            texts.removeAt(i);
    }
    const int n = m_lbSelected->count();
    if (n == 0) {
        m_btnRemove->setEnabled(false);
        m_lbSupported->setFocus();
    }
    if (OverJ1850()) {
        m_btnAdd->setEnabled(n == 0);
        if (n == 0)
            m_lbSupported->setFocus();
    } else if (!m_btnAdd->isEnabled() && n < 6) {
        m_btnAdd->setEnabled(true);
        m_lbSupported->setFocus();
    }
}

bool CISODiagSID8DLG::StoreToService()
{
    CISODiagSID8 *s = Service();
    if (s == nullptr)
        return true;
    obdpage::StoreAddressing(s);
    s->m_nRequestKind = m_rbStep1->isChecked() ? 0 : 1;
    obdpage::StoreTesterPresent(s, m_chkTesterPresent);
    uint8_t tid = 0;
    const bool withTid = m_cbTid->currentIndex() >= 0 && LeadingByte(m_cbTid->currentText(), &tid);
    if (!OverJ1850()) {
        s->m_abSupReq = obdpage::RequestOf(0x08, m_astrSupQueryTexts);
        if (withTid) {
            m_astrValueTexts = QStringList{m_cbTid->currentText()};
            s->m_abPidReq = {0x08, tid};
        }
        return true;
    }
    // Over J1850 both steps carry the data record: each edit's two hexadecimal digits, 00 for an empty one.
    std::vector<uint8_t> record;
    for (CNotifyEdit *edit : m_aedData) {
        uint8_t b = 0;
        if (!edit->text().isEmpty())
            LeadingByte(edit->text(), &b);
        record.push_back(b);
    }
    uint8_t stepOneTid = 0;
    // Without a TID label (or with one that names none) the step-1 request stays as it was.
    if (m_lbSelected->count() > 0 && LeadingByte(m_lbSelected->item(0)->text(), &stepOneTid)) {
        s->m_abSupReq = {0x08, stepOneTid};
        s->m_abSupReq.insert(s->m_abSupReq.end(), record.begin(), record.end());
    }
    if (withTid) {
        m_astrJ1850ValueTexts = QStringList{m_cbTid->currentText()};
        s->m_abPidReq = {0x08, tid};
        s->m_abPidReq.insert(s->m_abPidReq.end(), record.begin(), record.end());
    }
    return true;
}

QWidget *CISODiagSID8DLG::FirstInputControl() const
{
    return m_rbStep1;
}

QWidget *CISODiagSID8DLG::LastInputControl() const
{
    return OverJ1850() ? static_cast<QWidget *>(m_aedData[4]) : m_chkTesterPresent;
}
