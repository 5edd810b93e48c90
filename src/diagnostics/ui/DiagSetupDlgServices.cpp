// The setup dialog's service lists: the builders, the page of the selected row and the identifier combos that
// follow the row, and the freeing of the pages.
#include "app/DeviceAndChannelState.h"
#include "diagnostics/CanDiagServs.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/ui/DiagSetupCombos.h"
#include "diagnostics/ui/DiagSetupDlg.h"
#include "framework/ui/controls/NamedItems.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>

namespace {
// The match is exact, spaces and case included, so "CAN-STD" would not count. PageOfRow and
// SetIdCombosForRow both rely on it to tell the GMLAN rows from the others while the mode is 0.
bool IsCanStd(const QString &protocol)
{
    return protocol == QLatin1String("CAN - STD");
}
} // namespace

// Slot r receives the page of row r, so pageSlots needs room for every row of the list. Slots are
// overwritten without a delete: pages of an earlier build have to be freed first, or they stay in
// the stack with no slot pointing at them.
void CDiagSetupDlg::BuildServiceList(DiagServiceList list, CDiagSetupPage **pageSlots)
{
    m_astrServiceNames = DiagServiceRowTexts(list);
    const int rows = DiagServiceRowCount(list);
    for (int r = 0; r < rows; ++r) {
        const DiagSetupPageMaker maker = DiagSetupPageMakerOf(list, r);
        CDiagSetupPage *page = maker ? maker() : nullptr;
        pageSlots[r] = page;
        // A row without a page keeps its null slot and its text in the list; selecting it later
        // shows the blank page.
        if (page == nullptr)
            continue;
        // A negative index means the row has none, and the page's service index is then left
        // alone.
        if (const int index = DiagNoSetupIndex(list, r); index >= 0)
            page->SetServiceIndex(static_cast<uint32_t>(index));
        page->SetHost(this);
        m_pPageStack->addWidget(page); // hidden until its row is selected
    }
    // Clearing, filling and selecting row 0 would each make the list emit selection signals. With
    // them blocked, row 0 becomes current but its page is not shown until OnSelChangeServiceList
    // runs.
    const QSignalBlocker quiet(m_lbServices);
    m_lbServices->clear();
    m_lbServices->addItems(m_astrServiceNames);
    if (m_lbServices->count() > 0)
        m_lbServices->setCurrentRow(0);
}

void CDiagSetupDlg::BuildGmlanServiceList()
{
    BuildServiceList(DiagServiceList::Gmlan, m_apGmlanPages);
    m_bGmlanListBuilt = 1;
}

void CDiagSetupDlg::BuildIsoServiceList()
{
    ExchangeToControls();
    AddTemplateItems();
    BuildServiceList(DiagServiceList::Iso, m_apIsoPages);
}

// The pages go into the same array as those of the ISO list, so only one of the two lists can be
// held at a time.
void CDiagSetupDlg::BuildJ1850ServiceList()
{
    ExchangeToControls();
    AddTemplateItems();
    BuildServiceList(DiagServiceList::J1850, m_apIsoPages);
    m_bJ1850ListBuilt = 1;
}

// Only mode 0 together with "CAN - STD" reads the GMLAN array; mode 0 with another protocol falls
// through to the ISO array. The result is null for no selection, for a row past the array and for
// a row that has no page, so callers must check it.
CDiagSetupPage *CDiagSetupDlg::PageOfRow(int row) const
{
    const CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    if (row < 0)
        return nullptr;
    if (diag->m_nProtocolMode == 0 && IsCanStd(diag->m_strDiagProtocol))
        return row < kGmlanPages ? m_apGmlanPages[row] : nullptr;
    return row < kIsoPages ? m_apIsoPages[row] : nullptr;
}

// Works on the list's current row and, unlike PageOfRow, takes the GMLAN array for mode 0 whatever
// the protocol is.
CDiagSetupPage *CDiagSetupDlg::TabPage() const
{
    const CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const int row = m_lbServices->currentRow();
    if (row < 0)
        return nullptr;
    if (diag->m_nProtocolMode == 0)
        return row < kGmlanPages ? m_apGmlanPages[row] : nullptr;
    // The ISO and J1850 lists share the array but differ in length, so the protocol decides how
    // many slots count.
    const int last = IsCanDiagProtocol(diag->m_strDiagProtocol) ? kIsoServiceRows : kJ1850ServiceRows;
    return row < last ? m_apIsoPages[row] : nullptr;
}

void CDiagSetupDlg::HideAllPages()
{
    // Index 0 has to be a blank widget that was put in the stack before any page; BuildServiceList
    // appends its pages behind it.
    m_pPageStack->setCurrentIndex(0);
}

void CDiagSetupDlg::PlacePage()
{
    // The page area's corner, in dialog units from the dialog's corner, by mode, language and list.
    const CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const bool japanese = COzmGlobalsMgr::GetInstance()->m_nLanguage == 2;
    int x = japanese ? 226 : 225;
    int y = 113;
    // In mode 0, y is 115 except for Japanese with a J1850 protocol, which gives 113. In other
    // modes it is 115 for Japanese and 113 otherwise. So Japanese, mode 0 and J1850 places the
    // area at (226, 113).
    if (diag->m_nProtocolMode == 0)
        y = japanese && IsJ1850DiagProtocol(diag->m_strDiagProtocol) ? 113 : 115;
    else if (japanese)
        y = 115;
    m_pPageStack->setGeometry(DluToPixelX(x), DluToPixelY(y), DluToPixelX(230), DluToPixelY(165));
}

// The order matters: step 1 can change the stored protocol, and the page lookup, the list kind and
// the identifier combos all depend on it. The mode is read once and holds for the whole call.
void CDiagSetupDlg::OnSelChangeServiceList()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const uint32_t mode = diag->m_nProtocolMode;
    const int r = m_lbServices->currentRow();
    // With no selection the row is -1, which is stored as 0; the stored index alone can't tell
    // that from the first row.
    diag->m_nSelectedServiceIndex = r >= 0 ? static_cast<uint32_t>(r) : 0;
    // No selection shows no page.
    HideAllPages();
    if (r != -1) {
        // 1. GMLAN mode offers the channel's first protocol only.
        if (mode == 0) {
            QStringList offered;
            COzmSFPMgr::GetInstance()->FillProtocolComboStdOnly(m_cbChannel->currentText(), &offered);
            // The blocker lasts only to the end of this block, so the index changes in step 4 do
            // emit signals. If the channel offers nothing, the combo stays empty and the stored
            // protocol keeps its earlier value.
            const QSignalBlocker quiet(m_cbProtocol);
            m_cbProtocol->clear();
            if (!offered.isEmpty()) {
                m_cbProtocol->addItem(offered.first());
                m_cbProtocol->setCurrentIndex(0);
                diag->m_strDiagProtocol = offered.first();
            }
        }
        // 2-3. Only the row's page is shown.
        CDiagSetupPage *page = PageOfRow(r);
        if (page != nullptr) {
            PlacePage();
            m_pPageStack->setCurrentWidget(page);
        }
        // 4.
        if (mode == 0) {
            // An empty stored protocol is taken from the combo, which is then locked. A stored
            // protocol that the combo doesn't list leaves the combo's selection as it is.
            if (diag->m_strDiagProtocol.isEmpty()) {
                m_cbProtocol->setCurrentIndex(m_cbProtocol->count() > 0 ? 0 : -1);
                m_cbProtocol->setEnabled(false);
                diag->m_strDiagProtocol = m_cbProtocol->currentText();
            } else if (const int at = m_cbProtocol->findText(diag->m_strDiagProtocol); at >= 0) {
                m_cbProtocol->setCurrentIndex(at);
            }
        }
        // 5. The OBD rows take the diagnostic channel; their pages reload their lists outside the GMLAN list.
        const DiagServiceList list = DiagServiceListFor(mode, diag->m_strDiagProtocol);
        if (page != nullptr) {
            // A null service marks a row that is not an OBD row. The channel is set before the
            // refill, so the page loads from a request that already carries it.
            if (CCanDiagServs *service = DiagObdRowService(list, r)) {
                service->m_PhysicalRequest.nChannel = diag->m_nDiagChannel;
                if (DiagObdRowRefills(list))
                    page->FillFromService();
            }
        }
        // 6. The GMLAN read-by-packet-identifier page rebuilds its packet identifiers.
        if (list == DiagServiceList::Gmlan && r == 25 && page != nullptr)
            page->FillPacketIdList();
    }
    // 7-8.
    m_lbServices->setFocus(Qt::OtherFocusReason);
    // The first matching name wins. If none matches, m_nChannelIndex keeps its previous value and
    // the title is built from that.
    for (int i = 0; i < 12; ++i) {
        if (g_astrChannelNames[i] == m_cbChannel->currentText()) {
            m_nChannelIndex = i;
            break;
        }
    }
    UpdateTitle(m_nChannelIndex);
    // 9-10.
    SetIdCombosForRow(r);
    if (mode == 0 && IsCanStd(diag->m_strDiagProtocol) && r >= 0) {
        // The service identifier is read from the first two characters of the row text as hex:
        // "04" gives 4, "1A" gives 26, and text that isn't hex gives 0. This must follow
        // SetIdCombosForRow, which locks the functional combo for the OBD rows; with extended
        // addressing, service 04 gets it back.
        const uint32_t sid = m_lbServices->item(r)->text().left(2).toUInt(nullptr, 16);
        if (m_chkUseExtAddr->isChecked() && sid == 0x04) {
            m_cbFunctionalId->setEnabled(true);
            FillFunctionalIdList();
        }
    }
    // 11. (A channel switch rebuilding the lists makes no change of the user's.)
    if (!m_bSwitchingChannel)
        m_bIdSelectionChanged = 1;
    // Channel 12 passes the test too, so the node array needs 13 entries.
    if (diag->m_nDiagChannel <= 12)
        RefreshIdLists(diag->m_apChannelIdNodes[diag->m_nDiagChannel]);
}

// Sets the combos by mode, then protocol, then row. Modes other than 0 and 1 change nothing, and
// the row matters only for mode 0 with "CAN - STD"; there a row of -1 just disables the two
// advanced buttons.
void CDiagSetupDlg::SetIdCombosForRow(int r)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const uint32_t mode = diag->m_nProtocolMode;
    if (mode == 1) {
        m_cbPhysicalId->setEnabled(true);
        m_cbFunctionalId->setEnabled(true);
        m_cbUsdtRespId->setEnabled(true);
        m_btnAdvancedPhysical->setEnabled(false);
        m_btnAdvancedFunctional->setEnabled(false);
        m_cbUudtRespId->setEnabled(false);
        FillResponseIdLists();
        FillFunctionalIdList();
        return;
    }
    if (mode != 0)
        return;
    if (!IsCanStd(diag->m_strDiagProtocol)) {
        m_cbFunctionalId->setEnabled(true);
        m_btnAdvancedFunctional->setEnabled(true);
        FillResponseIdLists();
        FillFunctionalIdList();
        // An empty combo has index -1, and the current functional identifier then keeps its old
        // value.
        if (m_cbFunctionalId->currentIndex() >= 0)
            diag->m_nCurFuncId = DiagLeadingHex(framework::CurrentName(m_cbFunctionalId));
        return;
    }
    // Rows 0 to 8 of the GMLAN list are the OBD modes; the GMLAN services start at row 9. Adding
    // or moving rows shifts this limit.
    if (r >= 9) {
        // A GMLAN service: the combos refilled for it.
        m_cbFunctionalId->setEnabled(true);
        m_cbPhysicalId->show();
        for (QComboBox *c : {static_cast<QComboBox *>(m_cbPhysicalId), static_cast<QComboBox *>(m_cbFunctionalId),
                             static_cast<QComboBox *>(m_cbUsdtRespId), static_cast<QComboBox *>(m_cbUudtRespId)})
            c->clear();
        FillResponseIdLists();
        FillFunctionalIdList();
    } else if (r >= 0) {
        // An OBD mode: requests go to the functional identifier 7DF.
        if (m_cbPhysicalId->currentIndex() >= 0)
            diag->m_nPhysicalReqId = DiagLeadingHex(framework::CurrentName(m_cbPhysicalId));
        // Runs after the physical request identifier is stored, so the stored value comes from the
        // selection made before the refill.
        FillResponseIdLists();
        m_cbFunctionalId->clear();
        DiagComboAddItem(m_cbFunctionalId, QStringLiteral("7DF"));
        m_cbFunctionalId->setCurrentIndex(0);
        m_cbFunctionalId->setEnabled(false);
        m_cbUsdtRespId->setEnabled(false);
        m_cbUudtRespId->setEnabled(false);
    }
    m_btnAdvancedPhysical->setEnabled(false);
    m_btnAdvancedFunctional->setEnabled(false);
}

// Measures the texts now in the list, so it has to be called again after the list is rebuilt.
void CDiagSetupDlg::UpdateServiceListExtent()
{
    QStringList texts;
    for (int i = 0; i < m_lbServices->count(); ++i)
        texts << m_lbServices->item(i)->text();
    m_nServiceListExtent = DiagServiceListExtent(texts);
}

// Nulling each slot makes a second call harmless and lets PageOfRow return null instead of a
// dangling pointer. Adding a page to the stack made the stack its parent, so this has to run while
// the stack still exists; a deleted page leaves the stack by itself.
void CDiagSetupDlg::DeletePages(CDiagSetupPage **pageSlots, int count)
{
    for (int i = 0; i < count; ++i) {
        delete pageSlots[i];
        pageSlots[i] = nullptr;
    }
}

void CDiagSetupDlg::DeleteGmlanPages()
{
    DeletePages(m_apGmlanPages, kGmlanPages);
}

// Frees just the leading slots that the J1850 list fills, while DeleteCanPages walks the whole
// shared array.
void CDiagSetupDlg::DeleteJ1850Pages()
{
    DeletePages(m_apIsoPages, kJ1850ServiceRows);
}

void CDiagSetupDlg::DeleteCanPages()
{
    DeletePages(m_apIsoPages, kIsoPages);
}
