#include "diagnostics/obd/ui/ISODiagSID9DLG.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagValueText.h"
#include "diagnostics/obd/ObdServices.h"
#include "platform/CLocaleNumbers.h"
#include "platform/PrivateProfile.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

CISODiagSID9 *Service()
{
    return CDiagGlobalsMgr::GetInstance()->m_pISODiagSID9;
}

bool OverJ1850()
{
    const QString &p = CDiagGlobalsMgr::GetInstance()->m_strDiagProtocol;
    return p == QLatin1String("J1850 - 3H (PWM)") || p == QLatin1String("J1850 - 3H (VPWM)");
}

platform::PrivateProfile LabelIni()
{
    return platform::PrivateProfile(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strIsoDiagConfigIni));
}

// A label's identifier: its first two characters read as hexadecimal; a label without them is left out.
std::vector<uint8_t> RequestOf(uint8_t mode, const QStringList &labels)
{
    std::vector<uint8_t> bytes{mode};
    for (const QString &l : labels) {
        uint32_t v = 0;
        if (platform::ScanHexX(QStringView(l).left(2), &v))
            bytes.push_back(uint8_t(v));
    }
    return bytes;
}

} // namespace

CISODiagSID9DLG::CISODiagSID9DLG(QWidget *parent) : CObdSetupPage(parent)
{
    auto *launch = new QGroupBox(tr("Launch Selected Request"), this);
    m_rbStep1 = new QRadioButton(tr("Step1 : Supported &InfoTypes"), launch);
    m_rbStep2 = new QRadioButton(tr("Step2 : &Info Types"), launch);
    auto *steps = new QButtonGroup(this);
    steps->addButton(m_rbStep1);
    steps->addButton(m_rbStep2);
    auto *launchLayout = new QVBoxLayout(launch);
    launchLayout->addWidget(m_rbStep1);
    launchLayout->addWidget(m_rbStep2);
    m_tab = new QTabBar(this);
    m_stRange = new QLabel(tr("Select InfoTypes &Range"), this);
    m_cbRange = new QComboBox(this);
    m_stRange->setBuddy(m_cbRange);
    m_stSupported = new QLabel(tr("Supported InfoTypes"), this);
    m_lbSupported = new QListWidget(this);
    m_lbSupported->setSortingEnabled(true);
    m_btnAdd = new QPushButton(QStringLiteral("-->"), this);
    m_stSelected = new QLabel(tr("Selected InfoTypes"), this);
    m_lbSelected = new QListWidget(this);
    m_btnRemove = new QPushButton(QStringLiteral("<--"), this);
    m_chkTesterPresent = new QCheckBox(tr("&Send Tester Present"), this);

    auto *grid = new QGridLayout(this);
    grid->addWidget(launch, 0, 0, 1, 3);
    grid->addWidget(m_tab, 1, 0, 1, 3);
    grid->addWidget(m_stRange, 2, 0);
    grid->addWidget(m_cbRange, 2, 1, 1, 2);
    grid->addWidget(m_stSupported, 3, 0);
    grid->addWidget(m_stSelected, 3, 2);
    grid->addWidget(m_lbSupported, 4, 0, 2, 1);
    grid->addWidget(m_btnAdd, 4, 1);
    grid->addWidget(m_btnRemove, 5, 1);
    grid->addWidget(m_lbSelected, 4, 2, 2, 1);
    grid->addWidget(m_chkTesterPresent, 6, 0, 1, 3);

    for (QWidget *w : std::initializer_list<QWidget *>{m_rbStep1, m_rbStep2, m_tab, m_cbRange, m_lbSupported, m_btnAdd,
                                                      m_lbSelected, m_btnRemove, m_chkTesterPresent})
        WatchKeys(w);
    connect(m_cbRange, &QComboBox::currentIndexChanged, this, [this] { OnRangeSelChange(); });
    connect(m_btnAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_btnRemove, &QPushButton::clicked, this, [this] { OnRemove(); });

    InsertTabs();
    FillRangeCombo();
    LoadSelectionTexts();
    FillFromService();
    SetListExtents();
    connect(m_tab, &QTabBar::currentChanged, this, [this] { OnTabSelChange(); });
}

QString CISODiagSID9DLG::GroupLabel(int g)
{
    const uint8_t base = uint8_t(g * 0x20);
    const QByteArray fallback = QString::asprintf("%02X", base).toLatin1();
    return diagtext::ReadText(LabelIni(), QString::asprintf("INFO TYPE %02X", base), QString::asprintf("IT%02X", base),
                              fallback.constData());
}

int CISODiagSID9DLG::StepOneLimit()
{
    return OverJ1850() ? 1 : 6;
}

void CISODiagSID9DLG::InsertTabs()
{
    m_tab->addTab(tr("Supported Info Types"));
    m_tab->addTab(tr("Info Types Value"));
    m_tab->show();
}

void CISODiagSID9DLG::FillRangeCombo()
{
    const QSignalBlocker block(m_cbRange);
    m_cbRange->addItem(QStringLiteral("ALL"));
    for (int g = 0; g < 8; ++g)
        m_cbRange->addItem(GroupLabel(g));
}

void CISODiagSID9DLG::LoadSelectionTexts()
{
    const CISODiagSID9 *s = Service();
    m_astrSupQueryTexts.clear();
    m_astrValueTexts.clear();
    if (s == nullptr)
        return;
    for (size_t i = 1; i < s->m_abSupReq.size(); ++i)
        m_astrSupQueryTexts.append(GroupLabel(s->m_abSupReq[i] / 32));
    const platform::PrivateProfile ini = LabelIni();
    // The value request's INFOTYPE alone.
    if (s->m_abPidReq.size() > 1) {
        const uint8_t id = s->m_abPidReq[1];
        const QByteArray fallback = QString::asprintf("%2X", id).toLatin1();
        m_astrValueTexts.append(diagtext::ReadText(ini, QString::asprintf("INFO TYPE %02X", id & 0xE0),
                                                   QString::asprintf("BIT%02d", id % 0x20), fallback.constData()));
    }
}

void CISODiagSID9DLG::FillFromService()
{
    {
        const QSignalBlocker block(m_tab);
        m_tab->setCurrentIndex(0);
    }
    m_tab->setFocus();
    ShowStep1();
    UpdateControls();
}

void CISODiagSID9DLG::UpdateControls()
{
    const int n = m_lbSelected->count();
    if (n == 0)
        m_btnRemove->setEnabled(false);
    if (n >= StepOneLimit())
        m_btnAdd->setEnabled(false);
    const CISODiagSID9 *s = Service();
    // The radio buttons follow the steps 0 and 1 only.
    if (s != nullptr && s->m_nRequestKind <= 1) {
        m_rbStep1->setChecked(s->m_nRequestKind == 0);
        m_rbStep2->setChecked(s->m_nRequestKind == 1);
    }
    const bool j1850 = OverJ1850();
    m_chkTesterPresent->setChecked(!j1850 && s != nullptr && s->m_bTesterPresent != 0);
    m_chkTesterPresent->setEnabled(!j1850);
}

void CISODiagSID9DLG::OnTabSelChange()
{
    if (m_tab->currentIndex() == 1)
        ShowStep2();
    else
        ShowStep1();
}

void CISODiagSID9DLG::ShowStep1()
{
    m_stRange->hide();
    m_cbRange->hide();
    m_lbSupported->clear();
    for (int g = 0; g < 8; ++g)
        m_lbSupported->addItem(GroupLabel(g));
    m_lbSelected->clear();
    m_lbSelected->addItems(m_astrSupQueryTexts);
    m_btnRemove->setEnabled(!m_astrSupQueryTexts.isEmpty());
    m_btnAdd->setEnabled(m_astrSupQueryTexts.size() < StepOneLimit());
}

void CISODiagSID9DLG::ShowStep2()
{
    m_stRange->show();
    m_cbRange->show();
    {
        const QSignalBlocker block(m_cbRange);
        m_cbRange->setCurrentIndex(m_nRangeSel);
    }
    OnRangeSelChange();
    m_lbSelected->clear();
    if (!m_astrValueTexts.isEmpty())
        m_lbSelected->addItem(m_astrValueTexts.front());
    // Step 2 takes one identifier under every protocol.
    m_btnRemove->setEnabled(m_lbSelected->count() > 0);
    m_btnAdd->setEnabled(m_lbSelected->count() == 0);
}

void CISODiagSID9DLG::OnRangeSelChange()
{
    m_lbSupported->clear();
    const int sel = m_cbRange->currentIndex();
    if (sel == 0) {
        for (int g = 0; g < 8; ++g)
            FillGroup(uint8_t(g * 0x20));
    } else if (sel >= 1 && sel <= 8) {
        FillGroup(uint8_t((sel - 1) * 0x20));
    }
}

void CISODiagSID9DLG::FillGroup(uint8_t base)
{
    const CISODiagSID9 *s = Service();
    const CISODiagSID1 *mode01 = CDiagGlobalsMgr::GetInstance()->m_pISODiagSID1;
    if (s == nullptr || mode01 == nullptr)
        return;
    const uint8_t channel = mode01->m_PhysicalRequest.nChannel;
    if (channel < 1 || channel > 12)
        return;
    const QString &p = CDiagGlobalsMgr::GetInstance()->m_strDiagProtocol;
    const int row = p == QLatin1String("CAN - STD") ? 0 : p == QLatin1String("CAN - EXT") ? 1 : 2;
    if (CDiagGlobalsMgr::GetInstance()->m_abObdModeAnswered[row][channel - 1][8] == 0)
        return;
    uint8_t positions[32] = {};
    const uint32_t functional = s->m_FunctionalRequest.nId;
    if (OverJ1850() || functional == 0x7DF || functional == 0x18DB33F1) {
        for (int k = 0; k < 31; ++k)
            positions[k] = uint8_t(k + 1);
    } else {
        s->GetSupportedInfoTypeList(positions, s->m_PhysicalRequest.nId, base, 9);
    }
    char label[CISODiagSID1::kDescriptionSize];
    for (int k = 0; k < 32 && positions[k] != 0; ++k) {
        CISODiagSID9::GetInfoTypeDescription(label, positions[k], base);
        if (label[0] != '\0')
            m_lbSupported->addItem(QString::fromUtf8(label));
    }
}

void CISODiagSID9DLG::OnAdd()
{
    QListWidgetItem *item = m_lbSupported->currentItem();
    if (item == nullptr || !item->isSelected())
        return;
    const QString text = item->text();
    for (int i = 0; i < m_lbSelected->count(); ++i)
        if (m_lbSelected->item(i)->text().startsWith(text, Qt::CaseInsensitive))
            return;
    if (m_tab->currentIndex() == 0) {
        if (m_lbSelected->count() >= StepOneLimit())
            return;
        m_lbSelected->addItem(text);
        m_astrSupQueryTexts.append(text);
        if (m_lbSelected->count() >= StepOneLimit()) {
            m_btnAdd->setEnabled(false);
            if (!OverJ1850())
                m_lbSelected->setFocus();
        }
    } else {
        // The one identifier of step 2.
        if (m_lbSelected->count() != 0)
            return;
        m_lbSelected->addItem(text);
        m_astrValueTexts = QStringList{text};
        m_btnAdd->setEnabled(false);
        m_lbSelected->setFocus();
    }
    if (!m_btnRemove->isEnabled() && m_lbSelected->count() > 0) {
        m_btnRemove->setEnabled(true);
        m_lbSupported->setFocus();
    }
}

void CISODiagSID9DLG::OnRemove()
{
    QListWidgetItem *item = m_lbSelected->currentItem();
    if (item == nullptr || !item->isSelected())
        return;
    const int i = m_lbSelected->row(item);
    delete m_lbSelected->takeItem(i);
    if (m_tab->currentIndex() == 0) {
        if (i < m_astrSupQueryTexts.size())
            m_astrSupQueryTexts.removeAt(i);
    } else {
        m_astrValueTexts.clear();
    }
    const int n = m_lbSelected->count();
    if (n == 0) {
        m_btnRemove->setEnabled(false);
        m_lbSupported->setFocus();
    }
    if (!m_btnAdd->isEnabled() && (m_tab->currentIndex() == 0 ? n < 6 : n == 0)) {
        m_btnAdd->setEnabled(true);
        m_lbSupported->setFocus();
    }
}

bool CISODiagSID9DLG::StoreToService()
{
    CISODiagSID9 *s = Service();
    if (s == nullptr)
        return true;
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    s->m_PhysicalRequest.nChannel = diag->m_nDiagChannel;
    s->m_FunctionalRequest.nChannel = diag->m_nDiagChannel;
    const bool std11 = diag->m_strDiagProtocol == QLatin1String("CAN - STD");
    s->m_PhysicalRequest.nId = std11 ? diag->m_nPhysicalReqId : diag->m_nPhyslAddr;
    s->m_FunctionalRequest.nId = std11 ? diag->m_nFunctionalReqId : diag->m_nFunctAddr;
    if (m_rbStep1->isChecked())
        s->m_nRequestKind = 0;
    else if (m_rbStep2->isChecked())
        s->m_nRequestKind = 1;
    s->m_bTesterPresent = m_chkTesterPresent->isChecked() ? 1 : 0;
    if (s->m_bTesterPresent == 0)
        diag->m_bEnableTesterPresent = 0;
    s->m_abSupReq = RequestOf(0x09, m_astrSupQueryTexts);
    s->m_abPidReq = RequestOf(0x09, m_astrValueTexts);
    return true;
}

QWidget *CISODiagSID9DLG::FirstInputControl() const
{
    return m_rbStep1;
}

QWidget *CISODiagSID9DLG::LastInputControl() const
{
    if (!OverJ1850())
        return m_chkTesterPresent;
    return m_btnRemove->isEnabled() ? static_cast<QWidget *>(m_btnRemove) : m_lbSelected;
}

void CISODiagSID9DLG::SetListExtents()
{
    int longest = 0;
    auto extentOf = [&longest](const QListWidget *list) {
        for (int i = 0; i < list->count(); ++i) {
            const int len = int(list->item(i)->text().size());
            if (len > 15 && len > longest)
                longest = len;
        }
        return list->count() == 0 || longest < 16 ? 0 : longest * 10;
    };
    m_nSupportedExtent = extentOf(m_lbSupported);
    m_nSelectedExtent = extentOf(m_lbSelected);
}

int CISODiagSID9DLG::ListExtent(const QListWidget *list) const
{
    return list == m_lbSupported ? m_nSupportedExtent : list == m_lbSelected ? m_nSelectedExtent : 0;
}
