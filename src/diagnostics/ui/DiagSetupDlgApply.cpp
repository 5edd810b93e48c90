// The setup dialog's OK: the interval check first, then the dialog's values into the diagnostic globals, the
// pages of the list shown stored into their service objects in the list's order (a refusing page keeps the
// dialog open), the launch services view reopened and the configuration marked changed. Also the page stores a
// channel switch runs when it leaves a list, and the identifier text lists the OK and the switch add to.
#include "app/DeviceAndChannelState.h"
#include "framework/ui/controls/NamedItems.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagSetupApply.h"
#include "diagnostics/DiagSetupState.h"
#include "diagnostics/ui/DiagSetupCombos.h"
#include "diagnostics/ui/DiagSetupDlg.h"
#include "diagnostics/ui/LaunchServicesReopen.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/FloatEdit.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "mainframe/MainFrameState.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QCheckBox>
#include <QListWidget>

#include <algorithm>
#include <iterator>
#include <tuple>

namespace {

// Exact text match. The protocol alone doesn't settle the addressing: "CAN - STD" occurs both in
// mode 0 (GMLAN) and in mode 1 (ISO 14229 / OBD), so OnOkButton tests the mode beside it.
bool IsCanStd(const QString &protocol)
{
    return protocol == QLatin1String("CAN - STD");
}

constexpr int kGmlanReadByParameterRow = 13;

// One list's page pages of the dialog.
class PageSlots : public IDiagPageSlots {
public:
    // Holds a pointer to the dialog's own array and copies nothing, so an instance lives no longer
    // than the store call it's built for, and what Destroy does shows in the dialog at once.
    PageSlots(CDiagSetupPage **pages, int count) : m_apSlots(pages), m_nCount(count) {}
    // The range is tested before the slot is read, so a row of -1 (nothing selected) is answered
    // with false.
    bool Exists(int row) const override { return row >= 0 && row < m_nCount && m_apSlots[row] != nullptr; }
    // Dereferences the slot without a test; a caller asks Exists for the row first.
    bool Store(int row) override { return m_apSlots[row]->StoreToService(); }
    void Destroy(int row) override
    {
        delete m_apSlots[row];
        // The cleared slot makes Exists answer false afterwards, so a destroyed page can be
        // neither stored nor deleted a second time.
        m_apSlots[row] = nullptr;
    }

private:
    CDiagSetupPage **m_apSlots;
    int m_nCount;
};

} // namespace

void CDiagSetupDlg::ExchangeFromControls()
{
    m_strTesterPresentId = m_edTesterPresentId->text();
    // Cut to five characters, so "123456" becomes "12345"; the interval check in OnOkButton and
    // the stored value both see the cut text.
    m_strTesterPresentInterval = m_edTesterPresentInterval->text().left(5);
    m_strFunctionalId = framework::CurrentName(m_cbFunctionalId);
    m_strUudtRespId = framework::CurrentName(m_cbUudtRespId);
    m_strUsdtRespId = framework::CurrentName(m_cbUsdtRespId);
}

// Takes the extended-address flag from the global, which OnUseExtAddr keeps in step with the check
// box. No result comes back from here, so a caller can't be stopped by a page, unlike in
// OnOkButton.
void CDiagSetupDlg::StoreGmlanPages()
{
    PageSlots gmlan(m_apGmlanPages, kGmlanPages);
    PageSlots iso(m_apIsoPages, kIsoPages);
    DiagStoreGmlanPages(gmlan, iso, COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag != 0);
}

void CDiagSetupDlg::StoreIsoPages()
{
    PageSlots iso(m_apIsoPages, kIsoPages);
    DiagStoreAllPages(iso, kIsoServiceRows);
}

// J1850 has no page array of its own: its rows use the same slots as the ISO list, and just the
// row count handed over differs from StoreIsoPages.
void CDiagSetupDlg::StoreJ1850Pages()
{
    PageSlots iso(m_apIsoPages, kIsoPages);
    DiagStoreAllPages(iso, kJ1850ServiceRows);
}

// False means that a page refused its input; OnOkButton then returns without closing.
bool CDiagSetupDlg::ValidateAndStoreIsoPages()
{
    PageSlots iso(m_apIsoPages, kIsoPages);
    return DiagValidateAndStoreIsoPages(iso);
}

// Row 13 is the one GMLAN row stored here. Any other row, or a page not created yet, gives true,
// so true means "nothing refused" rather than "stored". The row is compared before the array is
// indexed, which keeps -1 out of it.
bool CDiagSetupDlg::StoreSelectedGmlanPage(int row)
{
    if (row == kGmlanReadByParameterRow && m_apGmlanPages[row] != nullptr)
        return m_apGmlanPages[row]->StoreToService();
    return true;
}

// An identifier without a name adds nothing, neither to the text list nor to the combo box. A
// protocol without a functional text list (negative index) still gets its combo item: "101" with "
// All " is added as "101 - All".
void CDiagSetupDlg::AddFunctionalIdText(const QString &protocol, const QString &id, const QString &name)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return;
    if (const int list = DiagFunctionalTextListOf(protocol); list >= 0)
        DiagAppendIdText(CDiagGlobalsMgr::GetInstance()->m_aIdTextLists[list], id, n);
    DiagComboAddUnlessListed(m_cbFunctionalId, id + QStringLiteral(" - ") + n);
}

// Unlike AddFunctionalIdText this leaves the combo boxes alone. OnOkButton passes kind 2 for the
// USDT response and 3 for the UUDT response.
void CDiagSetupDlg::StoreIdText(const QString &protocol, const QString &id, const QString &name, int kind)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return;
    if (const int list = DiagIdTextListOf(protocol, kind); list >= 0)
        DiagAppendIdText(CDiagGlobalsMgr::GetInstance()->m_aIdTextLists[list], id.trimmed(), n);
}

void CDiagSetupDlg::StoreResponseIds()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    // A selected entry without " - " has no identifier part and leaves the value as it was.
    auto read = [](const QComboBox *combo, uint32_t *target) {
        const DiagIdParts parts = DiagSplitIdParts(framework::CurrentName(combo));
        if (parts.separated)
            DiagScanHex(parts.id, target);
    };
    // The two lists differ when nothing is selected: UUDT falls back to 0x543, the value
    // RefreshIdLists also uses for an empty UUDT list, while USDT keeps its earlier identifier.
    if (m_cbUudtRespId->currentIndex() >= 0)
        read(m_cbUudtRespId, &diag->m_nUudtRespId);
    else
        diag->m_nUudtRespId = 0x543;
    if (m_cbUsdtRespId->currentIndex() >= 0)
        read(m_cbUsdtRespId, &diag->m_nUsdtRespId);
}

// Runs in a fixed order: check, globals, pages, then the closing steps. A page that refuses
// returns from the middle, with the globals of the earlier steps already written; the next OK goes
// through all steps again.
void CDiagSetupDlg::OnOkButton()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    COzmGlobalsMgr *ozm = COzmGlobalsMgr::GetInstance();
    const uint32_t mode = diag->m_nProtocolMode;
    // 2. The members from the controls.
    ExchangeFromControls();
    // The interval is checked before anything is written: a refused OK leaves every global and page as it was.
    if (!DiagTesterPresentIntervalAccepted(m_strTesterPresentInterval, diag->m_nTstrPrstTime)) {
        platform::MessageService::Show(platform::ResString(63652), platform::MsgOk);
        m_edTesterPresentInterval->setFocus(Qt::OtherFocusReason);
        return;
    }
    // 1. The open flag stays set while the dialog stays open; the ending clears it.
    ozm->m_bDiagSetupFlag = m_chkUseExtAddr->isChecked() ? 1 : 0;
    // Protocol and selection states are taken once, so all steps below branch on the same values.
    const QString P = diag->m_strDiagProtocol;
    const bool physicalSelected = m_cbPhysicalId->currentIndex() >= 0;
    const bool functionalSelected = m_cbFunctionalId->currentIndex() >= 0;
    DiagChannelIdNode *node = DiagCurrentChannelNode();
    // 3.
    if ((IsCanStd(P) && mode == 0) || P == QLatin1String("CAN - EXT")) {
        if (physicalSelected)
            diag->m_strExtTargetAddr = framework::CurrentName(m_cbPhysicalId);
    } else if (IsJ1850DiagProtocol(P) && functionalSelected) {
        // J1850 has no physical identifier to store, so its functional entry supplies both the
        // source address text and the functional address.
        diag->m_strExtSourceAddr = DiagSplitIdParts(framework::CurrentName(m_cbFunctionalId)).id;
        DiagScanHex(diag->m_strExtSourceAddr, &diag->m_nFunctAddr);
    }
    if (mode == 0) {
        // 4. GMLAN addresses.
        diag->m_strExtTargetAddr = diag->m_strExtTargetAddr.trimmed();
        DiagScanHex(diag->m_strExtTargetAddr, &diag->m_nPhyslAddr);
        // In mode 0 the request identifier is simply the physical address; in mode 1 "CAN - STD"
        // takes it from the OBD request identifier instead.
        diag->m_nPhysicalReqId = diag->m_nPhyslAddr;
        // Stays empty unless the entry reads "id - name", and decides two things below. "101 -
        // All" gives the name "All" and writes 0x101 into the channel's set; a bare "7DF" leaves
        // the name empty, so the set's identifier replaces 0x7DF and no text is added.
        QString name;
        const DiagIdParts parts = DiagSplitIdParts(m_strFunctionalId);
        if (parts.separated) {
            name = parts.name;
            m_strFunctionalId = parts.id;
        } else if (functionalSelected) {
            m_strFunctionalId = framework::CurrentName(m_cbFunctionalId);
        }
        DiagScanHex(m_strFunctionalId, &diag->m_nFunctAddr);
        // The channel's set of the protocol wins, unless the entry named its identifier: then the set takes it.
        if (DiagProtocolIdSet *set = diag->FindProtocolIdSet(node, P)) {
            if (!name.isEmpty())
                set->functionalId = diag->m_nFunctAddr;
            diag->m_nFunctAddr = set->functionalId;
        }
        const uint32_t block[4] = {0x20, 0x240, 0x640, 0x540};
        std::copy(std::begin(block), std::end(block), diag->m_aIdBlock[0]);
        AddFunctionalIdText(P, m_strFunctionalId, name);
    } else if (mode == 1) {
        // 5. ISO 14229 / OBD addresses.
        if (IsCanStd(P))
            StoreResponseIds();
        // With no selection the target address text from before stands in, so the mode 1 addresses
        // can still be derived.
        const QString physical = physicalSelected ? framework::CurrentName(m_cbPhysicalId) : diag->m_strExtTargetAddr;
        // Kept with its name, because FillResponseIdLists looks up this text to select the
        // physical entry again.
        diag->m_strPhysicalIdText = physical;
        const QString physicalId = DiagSplitIdParts(physical).id;
        if (IsCanStd(P)) {
            // Scanned into a local first: a text that isn't hexadecimal leaves the address and the
            // OBD request identifier at their old values, and the request identifier is then taken
            // from the old one.
            uint32_t v = 0;
            if (DiagScanHex(physicalId, &v)) {
                diag->m_nPhyslAddr = v;
                diag->m_nObdPhysicalReqId = v;
            }
            diag->m_nPhysicalReqId = diag->m_nObdPhysicalReqId;
        } else {
            DiagScanHex(physicalId, &diag->m_nPhyslAddr);
        }
        const QString functional = framework::CurrentName(m_cbFunctionalId).trimmed();
        if (!functional.isEmpty()) {
            const DiagIdParts parts = DiagSplitIdParts(functional);
            DiagScanHex(parts.id, &diag->m_nFunctAddr);
            if (parts.separated)
                AddFunctionalIdText(P, parts.id, parts.name);
        }
        // Here the set wins for both addresses without exception, whereas mode 0 lets a named
        // entry overwrite it. The request identifiers stored above aren't touched.
        if (DiagProtocolIdSet *set = diag->FindProtocolIdSet(node, P)) {
            diag->m_nFunctAddr = set->functionalId;
            diag->m_nPhyslAddr = set->physicalId;
        }
        if (m_cbUsdtRespId->currentIndex() >= 0)
            m_strUsdtRespId = framework::CurrentName(m_cbUsdtRespId);
        // The pointers let one loop trim the dialog's texts in place and store their identifiers.
        // An empty text is skipped, so the value StoreResponseIds left, such as 0x543, stands. A
        // bare "7E8", which StoreResponseIds passes over, is scanned here.
        for (const auto &[text, target, kind] :
             {std::tuple<QString *, uint32_t *, int>{&m_strUsdtRespId, &diag->m_nUsdtRespId, 2},
              std::tuple<QString *, uint32_t *, int>{&m_strUudtRespId, &diag->m_nUudtRespId, 3}}) {
            *text = text->trimmed();
            if (text->isEmpty())
                continue;
            const DiagIdParts parts = DiagSplitIdParts(*text);
            DiagScanHex(parts.id, target);
            StoreIdText(P, parts.id, parts.name, kind);
        }
        // The accepted ranges follow the identifiers as OK stored them, not those the dialog opened with.
        if (IsCanStd(P))
            DiagStoreResponseRanges();
    }
    // 6. Tester present, the functional identifiers, the channel and the extended address.
    DiagOkChannelValues values;
    values.testerPresentId = m_strTesterPresentId;
    values.testerPresentInterval = m_strTesterPresentInterval;
    // The combo box gives a display name, which has to be turned into a channel number first.
    values.channelNumber = COzmSFPMgr::GetInstance()->GetChannelNumber(m_cbChannel->currentText());
    values.extAddrSelected = m_cbExtAddr->currentIndex() >= 0;
    values.extAddrText = m_cbExtAddr->currentText();
    values.monitoringRuns = g_bOffline == 0;
    DiagApplyTesterPresentAndChannel(values);
    // 8. The pages of the list shown.
    const int row = m_lbServices->currentRow();
    if (mode == 0) {
        // The flag passed to the GMLAN store was set from the check box in step 1, so the pages
        // are stored with the choice just confirmed.
        if (IsCanStd(P)) {
            PageSlots gmlan(m_apGmlanPages, kGmlanPages);
            PageSlots iso(m_apIsoPages, kIsoPages);
            if (!DiagStoreGmlanPagesOnOk(gmlan, iso, row, ozm->m_bDiagSetupFlag != 0))
                return;
        } else if (IsJ1850DiagProtocol(P)) {
            StoreJ1850Pages();
        }
    } else {
        if (IsCanDiagProtocol(P)) {
            if (!ValidateAndStoreIsoPages())
                return;
        } else if (IsJ1850DiagProtocol(P)) {
            StoreJ1850Pages();
        } else {
            // Outside mode 0, a protocol that is neither CAN nor J1850 ends here with the dialog
            // still open; in mode 0 such a protocol has no pages stored and goes on to close.
            return;
        }
    }
    // 9. Texts, the launch view and the current identifiers.
    if (physicalSelected)
        diag->m_strExtTargetAddr = framework::CurrentName(m_cbPhysicalId).trimmed();
    // A bare entry clears the source address text. The numeric functional address was stored
    // earlier and isn't affected.
    if (functionalSelected) {
        const QString f = framework::CurrentName(m_cbFunctionalId);
        diag->m_strExtSourceAddr = DiagSplitIdParts(f).separated ? DiagSplitIdParts(f).id : QString();
    }
    // Stands behind the last early return, so a refused OK doesn't disturb an open launch view.
    if (TheAppFrame().m_bLaunchFrameOpen != 0)
        ReopenLaunchServicesView();
    if (physicalSelected)
        DiagScanHex(framework::CurrentName(m_cbPhysicalId), &diag->m_nCurPhysId);
    // The same condition as FunctionalRuleHolds: below row 9 of "CAN - STD" the list may show the
    // fixed 7DF, which mustn't replace the identifier kept for the other services.
    if (functionalSelected && (!IsCanStd(P) || row >= 9))
        DiagScanHex(framework::CurrentName(m_cbFunctionalId), &diag->m_nCurFuncId);
    if (m_cbUsdtRespId->currentIndex() >= 0)
        DiagScanHex(framework::CurrentName(m_cbUsdtRespId), &diag->m_nCurUsdtRespId);
    if (m_cbUudtRespId->currentIndex() >= 0)
        DiagScanHex(framework::CurrentName(m_cbUudtRespId), &diag->m_nCurUudtRespId);
    TheApp().m_bDiagConfigChanged = 1;
    TheApp().m_bConfigSaved = 0;
    // Ends through accept and not reject, so OnClose doesn't run and the chosen channel and
    // protocol stay.
    COzmDialog::accept();
}
