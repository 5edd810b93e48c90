/*
 * Runs a two-tab choice on label texts: what is chosen on each tab is kept in a string list beside
 * the widget, and StoreToService turns the texts back into request bytes. Start loads both string
 * lists from the service's stored requests, shows the first tab and then follows tab changes.
 * OnAdd and OnRemove change the widget and the string list together, so a choice outlives a tab
 * switch, which refills the one selected list. With no service, nothing is loaded or stored.
 */
#include "diagnostics/obd/ui/ObdOneValuePage.h"

#include "diagnostics/DiagGlobalsMgr.h"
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

CObdOneValuePage::CObdOneValuePage(const Texts &texts, const Mode &mode, QWidget *parent)
    : CObdListPage(texts, parent), m_mode(mode)
{
}

// Calls pure virtuals such as Service and ValueText, so this class's own constructor cannot run
// it; the derived class has to.
void CObdOneValuePage::Start()
{
    FillRangeCombo();
    LoadSelectionTexts();
    FillFromService();
    SetListExtents();
    // Connected last, so that tab changes made while the page fills do not run OnTabSelChange.
    connect(m_tab, &QTabBar::currentChanged, this, [this] { OnTabSelChange(); });
}

bool CObdOneValuePage::WideSelection() const
{
    return !obdpage::OverJ1850();
}

void CObdOneValuePage::LoadSelectionTexts()
{
    const CObdDiagService *s = Service();
    m_astrSupQueryTexts.clear();
    m_astrValueTexts.clear();
    if (s == nullptr)
        return;
    // Element 0 is the mode byte, so labels start at element 1 and an empty request gives none. A
    // group's base divided by 32 is its number: 0x40 / 32 = 2.
    for (size_t i = 1; i < s->m_abSupReq.size(); ++i)
        m_astrSupQueryTexts.append(GroupText(s->m_abSupReq[i] / 32));
    // With FirstValueOnly a request of 09 02 04 is cut to two elements, so just 02 gets a label.
    const size_t values = FirstValueOnly() ? std::min<size_t>(s->m_abPidReq.size(), 2) : s->m_abPidReq.size();
    for (size_t i = 1; i < values; ++i)
        m_astrValueTexts.append(ValueText(s->m_abPidReq[i]));
}

void CObdOneValuePage::FillFromService()
{
    OpenFirstTab();
    UpdateControls();
}

void CObdOneValuePage::UpdateControls()
{
    EnableByCount();
    const CObdDiagService *s = Service();
    if (!m_mode.knownStepsOnly) {
        const bool step2 = s != nullptr && s->m_nRequestKind == 1;
        m_rbStep1->setChecked(!step2);
        m_rbStep2->setChecked(step2);
    } else if (s != nullptr && s->m_nRequestKind <= 1) {
        m_rbStep1->setChecked(s->m_nRequestKind == 0);
        m_rbStep2->setChecked(s->m_nRequestKind == 1);
    }
    const bool j1850 = obdpage::OverJ1850();
    // Over J1850 the box is cleared and disabled, so StoreTesterPresent later stores 0.
    m_chkTesterPresent->setChecked(!j1850 && s != nullptr && s->m_bTesterPresent != 0);
    m_chkTesterPresent->setEnabled(!j1850);
}

void CObdOneValuePage::ShowValueTab()
{
    m_stRange->show();
    m_cbRange->show();
    {
        // The index may already be m_nRangeSel, and Qt then sends no change signal. Blocking the
        // signal and calling OnRangeSelChange directly fills the list once in either case.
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

void CObdOneValuePage::FillGroup(uint8_t base)
{
    const CObdDiagService *s = Service();
    const CISODiagSID1 *mode01 = CDiagGlobalsMgr::GetInstance()->m_pISODiagSID1;
    if (s == nullptr || mode01 == nullptr)
        return;
    if (!obdpage::ModeAnswered(mode01->m_PhysicalRequest.nChannel, m_mode.mode - 1))
        return;
    uint8_t positions[32] = {};
    const uint32_t functional = s->m_FunctionalRequest.nId;
    if (obdpage::OverJ1850() || functional == 0x7DF || functional == 0x18DB33F1) {
        // Slot 31 stays 0. The label loop below stops at the first 0, so ReportedPositions must
        // likewise pack its positions from the front.
        for (int k = 0; k < 31; ++k)
            positions[k] = uint8_t(k + 1);
    } else {
        ReportedPositions(positions, base);
    }
    char label[CISODiagSID1::kDescriptionSize];
    for (int k = 0; k < 32 && positions[k] != 0; ++k) {
        Describe(label, positions[k], base);
        if (label[0] != '\0')
            m_lbSupported->addItem(QString::fromUtf8(label));
    }
}

bool CObdOneValuePage::Chosen(const QString &text) const
{
    if (m_mode.exactMatch)
        return !m_lbSelected->findItems(text, Qt::MatchExactly).isEmpty();
    return obdpage::BeginsAnEntry(m_lbSelected, text);
}

void CObdOneValuePage::OnAdd()
{
    QListWidgetItem *item = m_lbSupported->currentItem();
    if (item == nullptr || !item->isSelected())
        return;
    const QString text = item->text();
    if (Chosen(text))
        return;
    QListWidget *atLimit = m_mode.focusSelectedAtLimit ? m_lbSelected : m_lbSupported;
    QListWidget *onRemoveEnabled = m_mode.focusSelectedAtLimit ? m_lbSupported : m_lbSelected;
    if (m_tab->currentIndex() == 0) {
        if (m_lbSelected->count() >= StepOneLimit())
            return;
        m_lbSelected->addItem(text);
        m_astrSupQueryTexts.append(text);
        if (m_lbSelected->count() >= StepOneLimit()) {
            m_btnAdd->setEnabled(false);
            if (!obdpage::OverJ1850())
                atLimit->setFocus();
        }
    } else {
        // The one identifier of step 2.
        if (m_lbSelected->count() != 0)
            return;
        m_lbSelected->addItem(text);
        m_astrValueTexts = QStringList{text};
        m_btnAdd->setEnabled(false);
        atLimit->setFocus();
    }
    // Comes after the limit branches, so when the first entry also fills the list, this focus
    // choice replaces theirs.
    if (!m_btnRemove->isEnabled() && m_lbSelected->count() > 0) {
        m_btnRemove->setEnabled(true);
        onRemoveEnabled->setFocus();
    }
}

void CObdOneValuePage::OnRemove()
{
    QListWidgetItem *item = m_lbSelected->currentItem();
    if (item == nullptr || !item->isSelected())
        return;
    const int i = m_lbSelected->row(item);
    // takeItem hands the item over to the caller, so it is deleted here. The row was read before,
    // as it also indexes the string list.
    delete m_lbSelected->takeItem(i);
    if (m_tab->currentIndex() == 0) {
        if (i < m_astrSupQueryTexts.size())
            m_astrSupQueryTexts.removeAt(i);
    } else {
        m_astrValueTexts.clear();
    }
    const int n = m_lbSelected->count();
    EnableAfterRemoval(m_tab->currentIndex() == 0 ? n < 6 : n == 0);
}

bool CObdOneValuePage::StoreToService()
{
    CObdDiagService *s = Service();
    if (s == nullptr)
        return true;
    obdpage::StoreAddressing(s);
    obdpage::StoreStep(s, m_rbStep1, m_rbStep2);
    obdpage::StoreTesterPresent(s, m_chkTesterPresent);
    // Both requests are stored whichever step is checked; without labels a request is the mode
    // byte alone.
    s->m_abSupReq = obdpage::RequestOf(m_mode.mode, m_astrSupQueryTexts);
    s->m_abPidReq = obdpage::RequestOf(m_mode.mode, m_astrValueTexts);
    return true;
}
