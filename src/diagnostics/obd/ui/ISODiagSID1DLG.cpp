#include "diagnostics/obd/ui/ISODiagSID1DLG.h"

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
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

CISODiagSID1 *Service()
{
    return CDiagGlobalsMgr::GetInstance()->m_pISODiagSID1;
}

const QString &Protocol()
{
    return CDiagGlobalsMgr::GetInstance()->m_strDiagProtocol;
}

bool OverCan()
{
    return Protocol() == QLatin1String("CAN - STD") || Protocol() == QLatin1String("CAN - EXT");
}

platform::PrivateProfile ConfigIni()
{
    return platform::PrivateProfile(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strIsoDiagConfigIni));
}

// The identifier a name begins with: its first two characters read as hexadecimal; false when they hold no
// hexadecimal digit (such a name is left out of the request).
bool LeadingId(const QString &name, uint8_t *id)
{
    uint32_t v = 0;
    if (!platform::ScanHexX(QStringView(name).left(2), &v))
        return false;
    *id = uint8_t(v);
    return true;
}

std::vector<uint8_t> RequestOf(uint8_t mode, const QStringList &names)
{
    std::vector<uint8_t> bytes{mode};
    for (const QString &n : names) {
        uint8_t id = 0;
        if (LeadingId(n, &id))
            bytes.push_back(id);
    }
    return bytes;
}

bool BeginsAnEntry(const QListWidget *list, const QString &text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().startsWith(text, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

CISODiagSID1DLG::CISODiagSID1DLG(QWidget *parent) : CObdSetupPage(parent)
{
    auto *launch = new QGroupBox(tr("Launch Selected Request"), this);
    m_rbStep1 = new QRadioButton(tr("Step1 : &Read Supported PIDs"), launch);
    m_rbStep2 = new QRadioButton(tr("Step2 : Read PID &Values"), launch);
    auto *steps = new QButtonGroup(this);
    steps->addButton(m_rbStep1);
    steps->addButton(m_rbStep2);
    auto *launchLayout = new QVBoxLayout(launch);
    launchLayout->addWidget(m_rbStep1);
    launchLayout->addWidget(m_rbStep2);

    m_tab = new QTabBar(this);
    m_stRange = new QLabel(tr("Select &PID Range"), this);
    m_cbRange = new QComboBox(this);
    m_stRange->setBuddy(m_cbRange);
    m_stSupported = new QLabel(tr("S&upported PIDs"), this);
    m_lbSupported = new QListWidget(this);
    m_lbSupported->setSortingEnabled(true);
    m_stSupported->setBuddy(m_lbSupported);
    m_btnAdd = new QPushButton(QStringLiteral("->"), this);
    m_stSelected = new QLabel(tr("Se&lected PIDs"), this);
    m_lbSelected = new QListWidget(this);
    m_stSelected->setBuddy(m_lbSelected);
    m_btnRemove = new QPushButton(QStringLiteral("<-"), this);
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
    connect(m_tab, &QTabBar::currentChanged, this, [this] { OnSelChangeTab(); });
    connect(m_cbRange, &QComboBox::currentIndexChanged, this, [this] { OnSelChangePidRange(); });
    connect(m_btnAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_btnRemove, &QPushButton::clicked, this, [this] { OnRemove(); });

    // What the dialog's initialisation does, in its order.
    InsertTabs();
    FillRangeCombo();
    LoadSelections();
    FillFromService();
    AdjustListExtents();
}

QString CISODiagSID1DLG::GroupName(int g)
{
    const uint8_t base = uint8_t(g * 0x20);
    const QByteArray fallback = QString::asprintf("%02X", base).toLatin1();
    return diagtext::ReadText(ConfigIni(), QString::asprintf("PID %02X", base), QString::asprintf("PID%02X", base),
                              fallback.constData());
}

bool CISODiagSID1DLG::IsJ1850FunctionalHeader(uint32_t header)
{
    const uint32_t priority = (header >> 16) & 0xFF;
    return (priority == 0x68 || priority == 0x61) && ((header >> 8) & 0xFF) == 0x6A && (header & 0xFF) == 0xF1;
}

int CISODiagSID1DLG::SelectionLimit()
{
    return OverCan() ? 6 : 1;
}

QStringList &CISODiagSID1DLG::TabSelection()
{
    return m_tab->currentIndex() == 1 ? m_astrPidSel : m_astrSupportedIdSel;
}

void CISODiagSID1DLG::InsertTabs()
{
    m_tab->addTab(tr("Supported PIDs"));
    m_tab->addTab(tr("PID Value"));
    m_tab->show();
}

void CISODiagSID1DLG::FillRangeCombo()
{
    const QSignalBlocker block(m_cbRange);
    m_cbRange->addItem(QStringLiteral("ALL"));
    for (int g = 0; g < 8; ++g)
        m_cbRange->addItem(GroupName(g));
}

void CISODiagSID1DLG::LoadSelections()
{
    CISODiagSID1 *s = Service();
    m_astrSupportedIdSel.clear();
    m_astrPidSel.clear();
    if (s == nullptr)
        return;
    for (size_t i = 1; i < s->m_abSupReq.size(); ++i)
        m_astrSupportedIdSel.append(GroupName(s->m_abSupReq[i] / 0x20));
    // The value names always come from the plain group sections, the oxygen-sensor PIDs' too.
    const platform::PrivateProfile ini = ConfigIni();
    for (size_t i = 1; i < s->m_abPidReq.size(); ++i) {
        const uint8_t pid = s->m_abPidReq[i];
        m_astrPidSel.append(diagtext::ReadText(ini, QString::asprintf("PID %02X", pid & 0xE0),
                                               QString::asprintf("BIT%02d", pid & 0x1F), ""));
    }
}

void CISODiagSID1DLG::FillFromService()
{
    m_pEcuRecord = nullptr;
    if (CISODiagSID1 *s = Service(); s != nullptr && s->IdGroups() != nullptr) {
        CObdIdGroupList *groups = s->IdGroups();
        m_pEcuRecord = groups->FindEcuInGroup(groups->FindGroup(s->m_PhysicalRequest.nChannel),
                                              s->m_PhysicalRequest.nId);
    }
    {
        const QSignalBlocker block(m_tab);
        m_tab->setCurrentIndex(0);
    }
    m_tab->setFocus();
    ShowSupportedIdsTab();
    UpdateControls();
}

void CISODiagSID1DLG::UpdateControls()
{
    const int n = m_lbSelected->count();
    if (n == 0)
        m_btnRemove->setEnabled(false);
    if (n >= SelectionLimit())
        m_btnAdd->setEnabled(false);
    const CISODiagSID1 *s = Service();
    const bool step2 = s != nullptr && s->m_nRequestKind != 0;
    m_rbStep2->setChecked(step2);
    m_rbStep1->setChecked(!step2);
    m_chkTesterPresent->setChecked(s != nullptr && s->m_bTesterPresent != 0);
    m_chkTesterPresent->setEnabled(OverCan());
    if (!OverCan())
        m_chkTesterPresent->setChecked(false);
}

void CISODiagSID1DLG::OnSelChangeTab()
{
    if (m_tab->currentIndex() == 1)
        ShowPidValueTab();
    else
        ShowSupportedIdsTab();
}

void CISODiagSID1DLG::ShowSupportedIdsTab()
{
    m_stRange->hide();
    m_cbRange->hide();
    m_lbSupported->clear();
    for (int g = 0; g < 8; ++g)
        m_lbSupported->addItem(GroupName(g));
    m_lbSelected->clear();
    m_lbSelected->addItems(m_astrSupportedIdSel);
    m_btnRemove->setEnabled(!m_astrSupportedIdSel.isEmpty());
    m_btnAdd->setEnabled(m_astrSupportedIdSel.size() < SelectionLimit());
}

void CISODiagSID1DLG::ShowPidValueTab()
{
    m_stRange->show();
    m_cbRange->show();
    {
        const QSignalBlocker block(m_cbRange);
        m_cbRange->setCurrentIndex(m_nRangeSel);
    }
    OnSelChangePidRange();
    m_lbSelected->clear();
    // Chosen PIDs are shown only while PIDs are offered; J1850 shows the first alone.
    if (m_lbSupported->count() > 0)
        m_lbSelected->addItems(OverCan() ? m_astrPidSel : m_astrPidSel.mid(0, 1));
    const int n = m_lbSelected->count();
    m_btnRemove->setEnabled(n > 0);
    m_btnAdd->setEnabled(n < SelectionLimit());
}

void CISODiagSID1DLG::OnSelChangePidRange()
{
    m_lbSupported->clear();
    const int sel = m_cbRange->currentIndex();
    if (sel == 0) {
        for (int g = 0; g < 8; ++g)
            FillPidGroup(uint8_t(g * 0x20));
    } else if (sel >= 1 && sel <= 8) {
        FillPidGroup(uint8_t((sel - 1) * 0x20));
    }
}

void CISODiagSID1DLG::FillPidGroup(uint8_t base)
{
    const CISODiagSID1 *s = Service();
    if (s == nullptr)
        return;
    const uint8_t channel = s->m_PhysicalRequest.nChannel;
    if (channel < 1 || channel > 12)
        return;
    const QString &p = Protocol();
    const bool std11 = p == QLatin1String("CAN - STD");
    const bool ext = p == QLatin1String("CAN - EXT");
    const int row = std11 ? 0 : ext ? 1 : 2;
    if (CDiagGlobalsMgr::GetInstance()->m_abObdModeAnswered[row][channel - 1][0] == 0)
        return;
    const uint32_t functional = s->m_FunctionalRequest.nId;
    bool all = false;
    uint8_t layout = 0x13;
    uint8_t offsets[32] = {};
    if (m_pEcuRecord == nullptr) {
        if (std11)
            all = functional == 0x7DF;
        else if (ext)
            all = base == 0x00 ? (functional >> 16) == 0x18DB : functional == 0x18DB33F1;
        else
            all = IsJ1850FunctionalHeader(functional);
    } else if (std11) {
        all = functional == 0x7DF;
        if (!all) {
            CISODiagSID1::GetSupportedIdList(offsets, m_pEcuRecord, base);
            layout = m_pEcuRecord->m_nO2SensorPid;
        }
    } else if (ext) {
        all = true;
        if (base != 0x00)
            layout = m_pEcuRecord->m_nO2SensorPid;
    } else {
        all = IsJ1850FunctionalHeader(functional);
    }
    if (all) {
        for (int k = 0; k < 31; ++k)
            offsets[k] = uint8_t(k + 1);
    }
    char name[CISODiagSID1::kDescriptionSize];
    for (int k = 0; k < 32 && offsets[k] != 0; ++k) {
        CISODiagSID1::GetPidDescription(name, offsets[k], base, layout);
        if (name[0] != '\0')
            m_lbSupported->addItem(QString::fromUtf8(name));
    }
}

void CISODiagSID1DLG::OnAdd()
{
    QListWidgetItem *item = m_lbSupported->currentItem();
    const int limit = SelectionLimit();
    if (item != nullptr && item->isSelected() && m_lbSelected->count() < limit &&
        !BeginsAnEntry(m_lbSelected, item->text())) {
        m_lbSelected->addItem(item->text());
        TabSelection().append(item->text());
    }
    const int n = m_lbSelected->count();
    if (n >= limit) {
        m_btnAdd->setEnabled(false);
        if (OverCan())
            m_lbSelected->setFocus();
    }
    if (!m_btnRemove->isEnabled() && n > 0) {
        m_btnRemove->setEnabled(true);
        m_lbSupported->setFocus();
    }
}

void CISODiagSID1DLG::OnRemove()
{
    QListWidgetItem *item = m_lbSelected->currentItem();
    if (item != nullptr && item->isSelected()) {
        const int i = m_lbSelected->row(item);
        delete m_lbSelected->takeItem(i);
        QStringList &names = TabSelection();
        if (i < names.size())
            names.removeAt(i);
    }
    const int n = m_lbSelected->count();
    if (n == 0) {
        m_btnRemove->setEnabled(false);
        m_lbSupported->setFocus();
    }
    if (!m_btnAdd->isEnabled() && n < SelectionLimit()) {
        m_btnAdd->setEnabled(true);
        m_lbSupported->setFocus();
    }
}

bool CISODiagSID1DLG::StoreToService()
{
    CISODiagSID1 *s = Service();
    if (s == nullptr)
        return true;
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    s->m_PhysicalRequest.nChannel = diag->m_nDiagChannel;
    s->m_FunctionalRequest.nChannel = diag->m_nDiagChannel;
    const bool std11 = diag->m_strDiagProtocol == QLatin1String("CAN - STD");
    s->m_PhysicalRequest.nId = std11 ? diag->m_nPhysicalReqId : diag->m_nPhyslAddr;
    s->m_FunctionalRequest.nId = std11 ? diag->m_nFunctionalReqId : diag->m_nFunctAddr;
    s->m_nRequestKind = m_rbStep1->isChecked() ? 0 : 1;
    s->m_bTesterPresent = m_chkTesterPresent->isChecked() ? 1 : 0;
    s->m_abSupReq = RequestOf(s->Info().mode, m_astrSupportedIdSel);
    s->m_abPidReq = RequestOf(s->Info().mode, m_astrPidSel);
    return true;
}

QWidget *CISODiagSID1DLG::FirstInputControl() const
{
    return m_rbStep1;
}

QWidget *CISODiagSID1DLG::LastInputControl() const
{
    if (OverCan())
        return m_chkTesterPresent;
    return m_btnRemove->isEnabled() ? static_cast<QWidget *>(m_btnRemove) : m_lbSelected;
}

void CISODiagSID1DLG::AdjustListExtents()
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

int CISODiagSID1DLG::ListExtent(const QListWidget *list) const
{
    return list == m_lbSupported ? m_nSupportedExtent : list == m_lbSelected ? m_nSelectedExtent : 0;
}
