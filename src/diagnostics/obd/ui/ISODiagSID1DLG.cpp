/*
 * Lets the user put together the two mode 01 requests and carries them between the page and the
 * service object. Request bytes are turned into display names when the page is built, edited as
 * two name lists, one for each tab, and turned back into bytes by StoreToService. The base page
 * drives the tabs and the PID range and calls back into ShowValueTab and FillGroup. What the value
 * tab offers depends on the protocol, the functional address and the ECU record found by
 * FillFromService.
 */
#include "diagnostics/obd/ui/ISODiagSID1DLG.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagValueText.h"
#include "diagnostics/obd/ObdServices.h"
#include "diagnostics/obd/ui/ObdPageParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>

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
    // A protocol text other than these two is handled as J1850 throughout the page.
    return Protocol() == QLatin1String("CAN - STD") || Protocol() == QLatin1String("CAN - EXT");
}

} // namespace

CISODiagSID1DLG::CISODiagSID1DLG(QWidget *parent)
    : CObdListPage({tr("Launch Selected Request"), tr("Step1 : &Read Supported PIDs"), tr("Step2 : Read PID &Values"),
                    tr("Select &PID Range"), tr("S&upported PIDs"), tr("Se&lected PIDs"), QStringLiteral("->"),
                    QStringLiteral("<-"), tr("&Send Tester Present"), true},
                   parent)
{
    // QTabBar reports a current tab as soon as the first one is added, so the handler already runs
    // inside InsertTabs, before the range combo and the name lists are filled.
    connect(m_tab, &QTabBar::currentChanged, this, [this] { OnSelChangeTab(); });

    // What the dialog's initialisation does, in its order.
    InsertTabs();
    FillRangeCombo();
    LoadSelections();
    FillFromService();
    SetListExtents();
}

QString CISODiagSID1DLG::GroupName(int g)
{
    return obdpage::GroupLabel(obdpage::IsoIni(), "PID ", "PID", g);
}

bool CISODiagSID1DLG::IsJ1850FunctionalHeader(uint32_t header)
{
    // For 0x686AF1 the three bytes compared are 0x68, 0x6A and 0xF1. Bits above the lowest 24 are
    // ignored.
    const uint32_t priority = (header >> 16) & 0xFF;
    return (priority == 0x68 || priority == 0x61) && ((header >> 8) & 0xFF) == 0x6A && (header & 0xFF) == 0xF1;
}

bool CISODiagSID1DLG::WideSelection() const
{
    return OverCan();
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

void CISODiagSID1DLG::LoadSelections()
{
    CISODiagSID1 *s = Service();
    m_astrSupportedIdSel.clear();
    m_astrPidSel.clear();
    if (s == nullptr)
        return;
    // Byte 0 of a request is the mode, so the PIDs start at index 1. A group PID of 0x40 gives
    // group index 2.
    for (size_t i = 1; i < s->m_abSupReq.size(); ++i)
        m_astrSupportedIdSel.append(GroupName(s->m_abSupReq[i] / 0x20));
    // The value names always come from the plain group sections, the oxygen-sensor PIDs' too.
    const platform::PrivateProfile ini = obdpage::IsoIni();
    for (size_t i = 1; i < s->m_abPidReq.size(); ++i) {
        const uint8_t pid = s->m_abPidReq[i];
        // PID 0x2C splits into group 0x20 and offset 0x0C, which reads entry "BIT12" of section
        // "PID 20".
        m_astrPidSel.append(diagtext::ReadText(ini, QString::asprintf("PID %02X", pid & 0xE0),
                                               QString::asprintf("BIT%02d", pid & 0x1F), ""));
    }
}

void CISODiagSID1DLG::FillFromService()
{
    // Cleared first, so that a record found on an earlier fill is not kept when the service or its
    // groups are gone.
    m_pEcuRecord = nullptr;
    if (CISODiagSID1 *s = Service(); s != nullptr && s->IdGroups() != nullptr) {
        CObdIdGroupList *groups = s->IdGroups();
        m_pEcuRecord =
            groups->FindEcuInGroup(groups->FindGroup(s->m_PhysicalRequest.nChannel), s->m_PhysicalRequest.nId);
    }
    OpenFirstTab();
    UpdateControls();
}

void CISODiagSID1DLG::UpdateControls()
{
    EnableByCount();
    const CISODiagSID1 *s = Service();
    const bool step2 = s != nullptr && s->m_nRequestKind != 0;
    m_rbStep2->setChecked(step2);
    m_rbStep1->setChecked(!step2);
    m_chkTesterPresent->setChecked(s != nullptr && s->m_bTesterPresent != 0);
    m_chkTesterPresent->setEnabled(OverCan());
    // Clearing the box as well as disabling it makes StoreToService write 0 for tester present
    // over J1850.
    if (!OverCan())
        m_chkTesterPresent->setChecked(false);
}

void CISODiagSID1DLG::ShowValueTab()
{
    m_stRange->show();
    m_cbRange->show();
    {
        // The remembered range is restored silently because the list is refilled by the explicit
        // call that follows.
        const QSignalBlocker block(m_cbRange);
        m_cbRange->setCurrentIndex(m_nRangeSel);
    }
    OnRangeSelChange();
    m_lbSelected->clear();
    // Chosen PIDs are shown only while PIDs are offered; J1850 shows the first alone.
    if (m_lbSupported->count() > 0)
        m_lbSelected->addItems(OverCan() ? m_astrPidSel : m_astrPidSel.mid(0, 1));
    // Counted from the list as shown, not from m_astrPidSel: the names stay stored even when the
    // list shows fewer of them.
    const int n = m_lbSelected->count();
    m_btnRemove->setEnabled(n > 0);
    m_btnAdd->setEnabled(n < StepOneLimit());
}

void CISODiagSID1DLG::FillGroup(uint8_t base)
{
    const CISODiagSID1 *s = Service();
    if (s == nullptr)
        return;
    if (!obdpage::ModeAnswered(s->m_PhysicalRequest.nChannel, 0))
        return;
    const bool std11 = Protocol() == QLatin1String("CAN - STD");
    const bool ext = Protocol() == QLatin1String("CAN - EXT");
    const uint32_t functional = s->m_FunctionalRequest.nId;
    bool all = false;
    uint8_t layout = 0x13;
    // A zero ends the offsets. At most 31 places are filled when everything is offered, so the
    // last one stays 0.
    uint8_t offsets[32] = {};
    // Without a record the functional address alone decides between all PIDs and none. On extended
    // CAN the first group needs just the upper half 0x18DB, while the later groups need the
    // complete 0x18DB33F1.
    if (m_pEcuRecord == nullptr) {
        if (std11)
            all = functional == 0x7DF;
        else if (ext)
            all = base == 0x00 ? (functional >> 16) == 0x18DB : functional == 0x18DB33F1;
        else
            all = IsJ1850FunctionalHeader(functional);
    } else if (std11) {
        // The functional address 0x7DF still offers everything under layout 0x13. With another
        // address the ECU's own answer limits the list, and its layout names the oxygen-sensor
        // PIDs.
        all = functional == 0x7DF;
        if (!all) {
            CISODiagSID1::GetSupportedIdList(offsets, m_pEcuRecord, base);
            layout = m_pEcuRecord->m_nO2SensorPid;
        }
    } else if (ext) {
        // Once an ECU record exists, the functional address no longer matters on extended CAN. The
        // first group keeps layout 0x13; later groups take the record's.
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
        // A PID whose description comes back empty is left out of the list.
        if (name[0] != '\0')
            m_lbSupported->addItem(QString::fromUtf8(name));
    }
}

void CISODiagSID1DLG::OnAdd()
{
    QListWidgetItem *item = m_lbSupported->currentItem();
    const int limit = StepOneLimit();
    if (item != nullptr && item->isSelected() && m_lbSelected->count() < limit &&
        !obdpage::BeginsAnEntry(m_lbSelected, item->text())) {
        m_lbSelected->addItem(item->text());
        // The name list must grow in the same order as the list box, since OnRemove uses the row
        // number as its index.
        TabSelection().append(item->text());
    }
    const int n = m_lbSelected->count();
    if (n >= limit) {
        m_btnAdd->setEnabled(false);
        if (OverCan())
            m_lbSelected->setFocus();
    }
    // The first entry over CAN enables removal and returns the focus to the supported list, ready
    // for the next choice. At the limit the focus goes to the selected list instead, as nothing
    // more can be added.
    if (!m_btnRemove->isEnabled() && n > 0) {
        m_btnRemove->setEnabled(true);
        m_lbSupported->setFocus();
    }
}

void CISODiagSID1DLG::OnRemove()
{
    QListWidgetItem *item = m_lbSelected->currentItem();
    if (item != nullptr && item->isSelected()) {
        // The row has to be read before the item is deleted. takeItem hands ownership to the
        // caller, hence the delete.
        const int i = m_lbSelected->row(item);
        delete m_lbSelected->takeItem(i);
        QStringList &names = TabSelection();
        if (i < names.size())
            names.removeAt(i);
    }
    EnableAfterRemoval(m_lbSelected->count() < StepOneLimit());
}

bool CISODiagSID1DLG::StoreToService()
{
    CISODiagSID1 *s = Service();
    // Having no service to store into counts as success, so the caller is not held up.
    if (s == nullptr)
        return true;
    obdpage::StoreAddressing(s);
    s->m_nRequestKind = m_rbStep1->isChecked() ? 0 : 1;
    s->m_bTesterPresent = m_chkTesterPresent->isChecked() ? 1 : 0;
    // Both requests are rebuilt whichever step or tab is chosen, so the choice for the other step
    // is there again when LoadSelections next reads the service.
    s->m_abSupReq = obdpage::RequestOf(s->Info().mode, m_astrSupportedIdSel);
    s->m_abPidReq = obdpage::RequestOf(s->Info().mode, m_astrPidSel);
    return true;
}
