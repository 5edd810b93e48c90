// The setup dialog's four identifier lists: their fills from the channel database and address entries, the
// refresh that keeps one identifier set per channel and protocol and derives the response identifiers, the
// selection handlers, the extended-address list and "Use Ext. Add.", and the identifier viewer's two buttons.
#include "app/DeviceAndChannelState.h"
#include "framework/ui/controls/NamedItems.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagIdLists.h"
#include "diagnostics/DiagSetupApply.h"
#include "diagnostics/ui/DiagSetupCombos.h"
#include "diagnostics/ui/DiagSetupDlg.h"
#include "diagnostics/ui/ISO29BitAdvancedConfig.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

bool IsCanStd(const QString &protocol)
{
    return protocol == QLatin1String("CAN - STD");
}

bool IsCanExt(const QString &protocol)
{
    return protocol == QLatin1String("CAN - EXT");
}

// The text of an address entry in a list: the identifier, " - " and its name when it has one.
QString ItemText(const DiagAddrEntry &e)
{
    // An entry "243" named "DefaultID" reads "243 - DefaultID", the form DiagSplitIdParts takes
    // apart again; without a name it's just "243".
    return e.displayName.isEmpty() ? e.idText : e.idText + QStringLiteral(" - ") + e.displayName;
}

// Selects the item found for "%X" of the identifier, else (when asked) for "%03X" of it, else the first item.
void SelectId(QComboBox *combo, uint32_t id, bool threeDigits = false)
{
    // For 0x24 the first try looks for "24" and the second, when asked for, for "024". With
    // neither found the first item is selected, so a list with entries doesn't end up without a
    // selection.
    if (DiagComboSelectByPrefix(combo, QString::asprintf("%X", id)))
        return;
    if (threeDigits && DiagComboSelectByPrefix(combo, QString::asprintf("%03X", id)))
        return;
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
}

// Whether an entry of the list names the identifier (its text before " - " read as hexadecimal).
bool HasIdEntry(const QComboBox *combo, uint32_t id)
{
    // Compares numbers, not texts, so leading zeros or letter case don't make an identifier look
    // absent.
    for (int i = 0; i < combo->count(); ++i)
        if (DiagLeadingHex(framework::NameOfItem(combo, i)) == id)
            return true;
    return false;
}

// Reads a list's selected entry as hexadecimal into the field; no selection leaves the field.
void Capture(const QComboBox *combo, uint32_t *field)
{
    // Leaving the field alone matters for lists that a protocol keeps empty: the identifier from
    // before isn't replaced by zero.
    if (combo->currentIndex() >= 0)
        DiagScanHex(framework::CurrentName(combo), field);
}

} // namespace

// Reads the service from the first two characters of the row's text: a row starting with "22"
// gives 0x22, one starting with "1A" gives 26. No selection or unreadable text gives 0, which
// RefreshIdLists treats like the services up to 0x0A.
int CDiagSetupDlg::SelectedServiceId() const
{
    QListWidgetItem *item = m_lbServices->currentItem();
    if (item == nullptr || m_lbServices->currentRow() < 0)
        return 0;
    bool ok = false;
    const int sid = item->text().left(2).toInt(&ok, 16);
    return ok ? sid : 0;
}

// Tells whether the functional selection may be taken as the user's choice. It's true for
// protocols other than "CAN - STD", and for that one from row 9 on; no selected row (-1) gives
// false there.
bool CDiagSetupDlg::FunctionalRuleHolds() const
{
    return !IsCanStd(CDiagGlobalsMgr::GetInstance()->m_strDiagProtocol) || m_lbServices->currentRow() >= 9;
}

// Builds an entry from texts for the overload that takes a whole entry. The kind isn't a
// parameter: it comes from the shared m_nIdComboKind, so a caller sets that first.
void CDiagSetupDlg::AddAddrEntry(int channelIndex, const QString &protocol, const QString &idText,
                                 const QString &name, const QString &keyText, const QString &displayName,
                                 bool enabled)
{
    DiagAddrEntry entry;
    entry.kind = CDiagGlobalsMgr::GetInstance()->m_nIdComboKind;
    entry.protocol = protocol;
    // Just the column of the kind is filled; kinds 3 and 4 share the last one, as in KindColumn.
    switch (entry.kind) {
    case 1: entry.functionalIdText = idText; break;
    case 2: entry.usdtIdText = idText; break;
    default: entry.uudtOrPhysicalIdText = idText; break;
    }
    entry.name = name;
    entry.idText = keyText;
    entry.displayName = displayName;
    entry.enabled = enabled ? 1 : 0;
    // The other overload has no channel parameter, so the dialog's channel index is switched for
    // the call and put back afterwards.
    const int keep = m_nChannelIndex;
    m_nChannelIndex = channelIndex;
    AddAddrEntry(entry);
    m_nChannelIndex = keep;
}

// Works in two passes: database frames are first turned into address entries, then the lists are
// built from the entries of the channel. The texts remembered by the dialog and the globals choose
// the selection at the end, once all items are in.
void CDiagSetupDlg::FillResponseIdLists()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const uint32_t mode = diag->m_nProtocolMode;
    // 1-2. The channel database's diagnostic frames become address entries, offered but not enabled.
    m_cbUsdtRespId->clear();
    m_cbUudtRespId->clear();
    const QString protocol = m_cbProtocol->currentText();
    if (m_nChannelIndex >= 0 && m_nChannelIndex < 12 && m_abDbRecordsetsOpen[m_nChannelIndex] != 0) {
        for (const DiagDbIdRow &row : DiagCommandIdRows(m_nChannelIndex, protocol)) {
            // A database frame carries no role here, so each one is offered as USDT response, UUDT
            // response and physical identifier alike.
            for (uint32_t kind : {2u, 3u, 4u}) {
                // Kind and found flag are set anew for each call; left over from the call before,
                // they would describe the wrong entry.
                diag->m_nIdComboKind = kind;
                m_bAddrEntryFound = 0;
                AddAddrEntry(m_nChannelIndex, protocol, row.id, row.name, row.id, row.name, false);
            }
        }
    }
    // 3-4. The channel's address entries of the protocol.
    m_cbUsdtRespId->clear();
    m_cbUudtRespId->clear();
    m_cbPhysicalId->clear();
    // In mode 1 with "CAN - STD" the first four entries of the chain are passed over, whatever
    // their kind or protocol, so this depends on the order of the chain. A shorter chain just ends
    // the walk. FillFunctionalIdList skips in the same way.
    int skip = mode == 1 && IsCanStd(protocol) ? 4 : 0;
    // The walk uses a shared cursor in the globals, not a local; it's null when the loop has
    // finished.
    diag->m_pCurAddrEntry = m_nChannelIndex >= 0 && m_nChannelIndex < 12 ? diag->m_apAddrEntries[m_nChannelIndex] : nullptr;
    for (; diag->m_pCurAddrEntry != nullptr && skip > 0; --skip)
        diag->m_pCurAddrEntry = diag->m_pCurAddrEntry->next;
    for (; diag->m_pCurAddrEntry != nullptr; diag->m_pCurAddrEntry = diag->m_pCurAddrEntry->next) {
        const DiagAddrEntry &e = *diag->m_pCurAddrEntry;
        if (e.protocol != protocol)
            continue;
        // The conditions differ by kind: USDT entries are taken as they are, UUDT entries just in
        // mode 0, and physical ones need both identifier and name, so a nameless "243" isn't
        // offered.
        if (e.kind == 2)
            DiagComboAddUnlessListed(m_cbUsdtRespId, ItemText(e));
        else if (e.kind == 3 && mode == 0)
            DiagComboAddUnlessListed(m_cbUudtRespId, ItemText(e));
        else if (e.kind == 4 && !e.idText.isEmpty() && !e.displayName.isEmpty())
            DiagComboAddUnlessListed(m_cbPhysicalId, ItemText(e));
    }
    // 5.
    if (mode == 1 && IsCanStd(protocol)) {
        // The eight OBD responses 7E8 to 7EF pair with the eight requests 7E0 to 7E7 below: a
        // request plus 8 is its response, which OnSelChangePhysicalId relies on.
        for (uint32_t id = 0x7E8; id <= 0x7EF; ++id)
            DiagComboAddUnlessListed(m_cbUsdtRespId, QString::asprintf("%X", id));
        for (uint32_t id = 0x7E0; id <= 0x7E7; ++id)
            DiagComboAddUnlessListed(m_cbPhysicalId, QString::asprintf("%X", id));
    }
    // 6.
    DiagComboSelectPrefixOrFirst(m_cbPhysicalId, diag->m_strPhysicalIdText);
    DiagComboSelectPrefixOrFirst(m_cbUudtRespId, m_strUudtRespId);
    DiagComboSelectPrefixOrFirst(m_cbUsdtRespId, m_strUsdtRespId);
    // 7.
    if (IsCanDiagProtocol(protocol)) {
        // Lists are enabled here but not disabled; RefreshIdLists locks them later where the
        // service or protocol derives the responses.
        m_cbUsdtRespId->setEnabled(true);
        if (mode == 0)
            m_cbUudtRespId->setEnabled(true);
    }
    // The identifier viewer is for 29-bit identifiers, so "CAN - STD" turns its button off and
    // "CAN - EXT" needs an entry that isn't blank. Other protocols leave the button as it was.
    if (IsCanStd(protocol))
        m_btnAdvancedPhysical->setEnabled(false);
    else if (IsCanExt(protocol))
        m_btnAdvancedPhysical->setEnabled(m_cbPhysicalId->currentIndex() >= 0 &&
                                          !framework::CurrentName(m_cbPhysicalId).trimmed().isEmpty());
}

// Database rows become functional address entries, the entries fill the list, and the functional
// address in the globals then picks the selection. OnUseExtAddr calls it again when the extended
// address is switched on.
void CDiagSetupDlg::FillFunctionalIdList()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const uint32_t mode = diag->m_nProtocolMode;
    // 1-2. The channel database's functional identifiers become address entries, offered but not enabled.
    const QString protocol = m_cbProtocol->currentText();
    m_cbFunctionalId->clear();
    // The channel range is tested first, because the index is used on a twelve-element array.
    const bool database = m_nChannelIndex >= 0 && m_nChannelIndex < 12 && m_abDbRecordsetsOpen[m_nChannelIndex] != 0;
    if (database && IsCanStd(protocol)) {
        m_cbExtAddr->setEnabled(true);
        m_chkUseExtAddr->setEnabled(true);
        for (const DiagFunExtRow &row : DiagFunExtRows(m_nChannelIndex)) {
            // The database gives a number, the lists work with upper-case hexadecimal text: 257
            // becomes "101".
            const QString id = QString::asprintf("%X", uint32_t(row.functionalId));
            diag->m_nIdComboKind = 1;
            m_bAddrEntryFound = 0;
            AddAddrEntry(m_nChannelIndex, protocol, id, row.description, id, row.description, false);
        }
    }
    // 3-4. The channel's functional entries of the protocol; "CAN - EXT" and J1850 list only enabled ones.
    int skip = mode == 1 && IsCanStd(protocol) ? 4 : 0;
    diag->m_pCurAddrEntry = m_nChannelIndex >= 0 && m_nChannelIndex < 12 ? diag->m_apAddrEntries[m_nChannelIndex] : nullptr;
    for (; diag->m_pCurAddrEntry != nullptr && skip > 0; --skip)
        diag->m_pCurAddrEntry = diag->m_pCurAddrEntry->next;
    for (; diag->m_pCurAddrEntry != nullptr; diag->m_pCurAddrEntry = diag->m_pCurAddrEntry->next) {
        const DiagAddrEntry e = *diag->m_pCurAddrEntry;
        if (e.kind != 1 || e.protocol != protocol)
            continue;
        // The database rows were added above as not enabled, so "CAN - STD" has to ignore the flag
        // for them to appear at all.
        const bool listed = IsCanStd(protocol) || ((IsCanExt(protocol) || IsJ1850DiagProtocol(protocol)) && e.enabled != 0);
        if (!listed)
            continue;
        DiagComboAddUnlessListed(m_cbFunctionalId, ItemText(e));
        // Also feeds the identifier text list of the protocol; an entry without a name is passed
        // over there.
        AddFunctionalIdText(protocol, e.idText, e.displayName);
    }
    // 5.
    if (mode == 1 && IsCanStd(protocol))
        DiagComboAddUnlessListed(m_cbFunctionalId, QStringLiteral("7DF"));
    // 6-7.
    if (DiagProtocolIdSet *set = diag->FindProtocolIdSet(DiagCurrentChannelNode(), diag->m_strDiagProtocol)) {
        // Here the global address is written into the set, the opposite direction to OnOkButton,
        // where an unnamed entry is overruled by the set. An address of 0x101 gives the text
        // "101", which then selects the entry. Without a set the earlier source address text is
        // used.
        set->functionalId = diag->m_nFunctAddr;
        diag->m_strExtSourceAddr = QString::asprintf("%X", diag->m_nFunctAddr);
    }
    DiagComboSelectPrefixOrFirst(m_cbFunctionalId, diag->m_strExtSourceAddr);
    // 8.
    if (IsCanStd(diag->m_strDiagProtocol)) {
        m_btnAdvancedFunctional->setEnabled(false);
        if (mode == 1)
            m_cbFunctionalId->setEnabled(true);
    } else {
        // The viewer needs an identifier to show, so an empty list turns its button off.
        m_btnAdvancedFunctional->setEnabled(m_cbFunctionalId->count() > 0);
        if (IsJ1850DiagProtocol(diag->m_strDiagProtocol)) {
            // J1850 has no extended addresses, so the items go as well as the access to them.
            m_cbExtAddr->clear();
            m_cbExtAddr->setEnabled(false);
        }
    }
}

// The blocks argument limits which physical identifiers give a response. Callers pass both blocks
// where OBD identifiers may be in use, and just the 240 block for the remaining GMLAN services.
void CDiagSetupDlg::DeriveResponseLists(int blocks)
{
    // Both response lists hold the derived identifiers (none outside the blocks), selected; both are disabled.
    uint32_t physical = 0;
    // No selection or an unreadable entry counts as underivable, which leaves both lists empty and
    // so without a selection.
    const bool read = m_cbPhysicalId->currentIndex() >= 0 && DiagScanHex(framework::CurrentName(m_cbPhysicalId), &physical);
    m_cbUsdtRespId->clear();
    m_cbUudtRespId->clear();
    uint32_t usdt = 0;
    uint32_t uudt = 0;
    if (read && DiagDeriveResponseIds(physical, blocks, &usdt, &uudt)) {
        DiagComboAddItem(m_cbUsdtRespId, QString::asprintf("%X", usdt));
        m_cbUsdtRespId->setCurrentIndex(0);
        DiagComboAddItem(m_cbUudtRespId, QString::asprintf("%X", uudt));
        m_cbUudtRespId->setCurrentIndex(0);
    }
    m_cbUsdtRespId->setEnabled(false);
    m_cbUudtRespId->setEnabled(false);
}

// Stores under the protocol of the last refresh, not the one the combo box shows now: after a
// switch from "CAN - STD" to "CAN - EXT" the current identifiers still belong to "CAN - STD".
// Without a change by the user it does nothing.
void CDiagSetupDlg::SaveCurrentIdSet(DiagChannelIdNode *node)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    if (m_bIdSelectionChanged == 0)
        return;
    const QString p0 = m_strProtocolAtInit;
    if (!p0.isEmpty() && node != nullptr && node->head != nullptr) {
        // An existing set takes all four current identifiers, so a handler that sets the change
        // flag should have brought each of them up to date first.
        if (DiagProtocolIdSet *set = diag->FindProtocolIdSet(node, p0)) {
            set->physicalId = diag->m_nCurPhysId;
            set->functionalId = diag->m_nCurFuncId;
            set->usdtRespId = diag->m_nCurUsdtRespId;
            set->uudtRespId = diag->m_nCurUudtRespId;
        } else {
            diag->AppendProtocolIdSet(node, p0);
        }
    }
    // Cleared even when there was no node or protocol to save under, so an old change isn't
    // written into another protocol's set later.
    m_bIdSelectionChanged = 0;
}

// Saves the old protocol's set, finds or creates the set of the protocol now shown, and makes the
// lists follow it. The save has to come before m_strProtocolAtInit is replaced, since it files the
// identifiers under that name.
void CDiagSetupDlg::RefreshIdLists(DiagChannelIdNode *node)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const uint32_t mode = diag->m_nProtocolMode;
    // 1. The set of the protocol of the last refresh keeps what the user changed since.
    const QString p0 = m_strProtocolAtInit;
    // Read before the save, which clears the flag.
    const bool saved = m_bIdSelectionChanged != 0;
    SaveCurrentIdSet(node);
    // 2-3.
    const int sid = SelectedServiceId();
    // With no protocol selected, the old one is kept if the user had changed something; otherwise
    // the text becomes empty.
    const QString protocol = m_cbProtocol->currentIndex() >= 0 ? m_cbProtocol->currentText() : (saved ? p0 : QString());
    m_strProtocolAtInit = protocol;
    // Without a channel node the protocol is still remembered, but no list is touched.
    if (node == nullptr)
        return;
    DiagProtocolIdSet *set = diag->FindProtocolIdSet(node, protocol);
    // 4. A protocol new on the channel starts from the lists' selections.
    if (set == nullptr) {
        // Has a side effect on the list: one with items but no selection gets its first item
        // selected before it's read. An empty list leaves the field as it was.
        auto seed = [](QComboBox *combo, uint32_t *field) {
            if (combo->count() == 0)
                return;
            if (combo->currentIndex() < 0)
                combo->setCurrentIndex(0);
            Capture(combo, field);
        };
        if (IsCanStd(protocol)) {
            seed(m_cbFunctionalId, &diag->m_nCurFuncId);
            seed(m_cbPhysicalId, &diag->m_nCurPhysId);
            seed(m_cbUsdtRespId, &diag->m_nCurUsdtRespId);
            seed(m_cbUudtRespId, &diag->m_nCurUudtRespId);
            // Above service 0x0A the OBD defaults don't fit GMLAN, so exactly 7DF becomes 101 and
            // exactly 7E0 becomes 243. Any other choice, such as 7E1, is kept.
            if (mode == 0 && sid > 0x0A) {
                if (diag->m_nCurFuncId == 0x7DF)
                    diag->m_nCurFuncId = 0x101;
                if (diag->m_nCurPhysId == 0x7E0)
                    diag->m_nCurPhysId = 0x243;
                if (m_cbUudtRespId->count() == 0)
                    diag->m_nCurUudtRespId = 0x543;
            }
        } else if (IsCanExt(protocol)) {
            seed(m_cbFunctionalId, &diag->m_nCurFuncId);
            seed(m_cbPhysicalId, &diag->m_nCurPhysId);
        } else if (IsJ1850DiagProtocol(protocol)) {
            seed(m_cbFunctionalId, &diag->m_nCurFuncId);
        }
        // Appended after the seeding, so that the current identifiers already describe the new
        // protocol.
        set = diag->AppendProtocolIdSet(node, protocol);
        if (set == nullptr)
            return;
    } else if (mode == 1 && IsCanDiagProtocol(protocol)) {
        // 5.
        Capture(m_cbFunctionalId, &diag->m_nCurFuncId);
        Capture(m_cbPhysicalId, &diag->m_nCurPhysId);
        // In mode 1 the lists' selections win over a set that already exists, but for these two
        // identifiers alone; the response identifiers in the set stay.
        set->functionalId = diag->m_nCurFuncId;
        set->physicalId = diag->m_nCurPhysId;
    }
    // 6. The set shown in the lists.
    const DiagProtocolIdSet e = *set;
    // The branches below work on a copy of the set, so nothing they do to lists and entries can
    // change the identifiers being shown.
    if (IsCanStd(e.protocol)) {
        // Services up to 0x0A, no service (0) and 0x22 are offered the OBD requests 7E0 to 7E7 as
        // well. For the functional list 0x22 counts with the other GMLAN services further down.
        if (mode == 0 && (sid <= 0x0A || sid == 0x22)) {
            for (uint32_t id = 0x7E0; id <= 0x7E7; ++id)
                DiagComboAddUnlessListed(m_cbPhysicalId, QString::asprintf("%X", id));
            SelectId(m_cbPhysicalId, e.physicalId);
        } else if (mode == 0) {
            m_cbPhysicalId->setEnabled(true);
            // An empty list gets a default, both as an item and as an enabled address entry. The
            // entry has identifier and name, which FillResponseIdLists requires, so the next fill
            // offers it again.
            if (m_cbPhysicalId->count() == 0) {
                DiagComboAddItem(m_cbPhysicalId, QStringLiteral("243 - DefaultID"));
                m_cbPhysicalId->setCurrentIndex(0);
                // Has to be set before the call, since AddAddrEntry takes the kind from here.
                diag->m_nIdComboKind = 4;
                AddAddrEntry(m_nChannelIndex, QStringLiteral("CAN - STD"), QStringLiteral("243"),
                             QStringLiteral("DefaultID"), QStringLiteral("243"), QStringLiteral("DefaultID"), true);
            }
            // The identifier the user chose (on another row of the list, or in an earlier opening) stays chosen:
            // a list of the channel's address entries that lacks it gets it, rather than the first entry
            // silently taking its place.
            if (e.physicalId != 0 && e.physicalId <= 0x7FF && !HasIdEntry(m_cbPhysicalId, e.physicalId))
                DiagComboAddItem(m_cbPhysicalId, QString::asprintf("%X", e.physicalId));
            // The three-digit search also finds short identifiers listed with a leading zero, such
            // as 0x24 as "024".
            SelectId(m_cbPhysicalId, e.physicalId, true);
        } else if (m_cbPhysicalId->count() > 0) {
            // Mode 1 just selects: its list was filled with the OBD requests by
            // FillResponseIdLists, so no default is needed.
            SelectId(m_cbPhysicalId, e.physicalId, true);
        }
        // Service 4 is left out because its functional identifier may be chosen by the user,
        // through "Use Ext. Add.".
        if (mode == 0 && sid <= 0x0A && sid != 4) {
            // The OBD services: requests to 7DF, the responses of the physical identifier's block. A list never
            // gets a second "7DF".
            m_cbFunctionalId->setEnabled(false);
            DiagComboAddUnlessListed(m_cbFunctionalId, QStringLiteral("7DF"));
            m_cbUsdtRespId->setEnabled(false);
            uint32_t physical = 0;
            Capture(m_cbPhysicalId, &physical);
            // Preset with the physical identifier, so that if the derivation writes nothing the
            // lists show that identifier. DeriveResponseLists leaves them empty in that case.
            uint32_t usdt = physical;
            uint32_t uudt = physical;
            DiagDeriveResponseIds(physical, kDiagBlock7E0 | kDiagBlock240, &usdt, &uudt);
            m_cbUsdtRespId->clear();
            DiagComboAddItem(m_cbUsdtRespId, QString::asprintf("%X", usdt));
            m_cbUsdtRespId->setCurrentIndex(0);
            m_cbUudtRespId->clear();
            DiagComboAddItem(m_cbUudtRespId, QString::asprintf("%X", uudt));
            m_cbUudtRespId->setEnabled(false);
            m_cbUudtRespId->setCurrentIndex(0);
        } else if (mode == 0 && sid == 4) {
            // Neither locks the functional list nor adds 7DF; OnUseExtAddr decides both from the
            // check box.
            DeriveResponseLists(kDiagBlock7E0 | kDiagBlock240);
            if (m_cbFunctionalId->count() > 0)
                SelectId(m_cbFunctionalId, e.functionalId);
        } else if (mode == 0) {
            m_cbFunctionalId->setEnabled(true);
            if (m_cbFunctionalId->count() > 0)
                SelectId(m_cbFunctionalId, e.functionalId);
            // Just the 240 block is asked for here; the 7E0 block belongs to the services handled
            // above.
            DeriveResponseLists(kDiagBlock240);
        } else {
            if (m_cbFunctionalId->count() > 0)
                SelectId(m_cbFunctionalId, e.functionalId);
            // In mode 1 the USDT response isn't derived but chosen by the user, so it comes from
            // the set. The UUDT list is left as it is.
            if (m_cbUsdtRespId->count() > 0)
                SelectId(m_cbUsdtRespId, e.usdtRespId);
        }
    } else if (IsCanExt(e.protocol)) {
        // An empty physical list gets the set's identifier as a named default item: 0x18DA10F1
        // would read "18DA10F1 - DefaultID". Unlike the "CAN - STD" default it isn't added to the
        // address entries.
        if (m_cbPhysicalId->count() > 0) {
            SelectId(m_cbPhysicalId, e.physicalId);
        } else {
            DiagComboAddItem(m_cbPhysicalId, QString::asprintf("%X", e.physicalId) + QStringLiteral(" - DefaultID"));
            m_cbPhysicalId->setCurrentIndex(0);
        }
        m_cbFunctionalId->setEnabled(true);
        if (m_cbFunctionalId->count() > 0) {
            SelectId(m_cbFunctionalId, e.functionalId);
        } else {
            DiagComboAddItem(m_cbFunctionalId, QString::asprintf("%x", e.functionalId));
            m_cbFunctionalId->setCurrentIndex(0);
        }
        // One blank item is put in and selected instead of leaving the lists empty, so a test for
        // a selected index succeeds on them although there's nothing to choose.
        for (QComboBox *c : {static_cast<QComboBox *>(m_cbUsdtRespId), static_cast<QComboBox *>(m_cbUudtRespId)}) {
            c->setEnabled(false);
            c->clear();
            c->addItem(QStringLiteral(" "));
            c->setCurrentIndex(0);
        }
    } else if (IsJ1850DiagProtocol(e.protocol)) {
        // J1850 works with the functional identifier alone. The emptied lists have no selection,
        // so Capture leaves the other three current identifiers as they were.
        for (QComboBox *c : {static_cast<QComboBox *>(m_cbPhysicalId), static_cast<QComboBox *>(m_cbUsdtRespId),
                             static_cast<QComboBox *>(m_cbUudtRespId)}) {
            c->clear();
            c->setEnabled(false);
        }
        m_cbFunctionalId->setEnabled(true);
        if (m_cbFunctionalId->count() > 0)
            SelectId(m_cbFunctionalId, e.functionalId);
    }
}

// Takes the new physical identifier into the globals, lets the channel's set follow, and then sets
// the matching responses. The refresh is skipped for the first nine GMLAN rows, where the change
// flag alone carries the choice to the next refresh.
void CDiagSetupDlg::OnSelChangePhysicalId()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const uint32_t mode = diag->m_nProtocolMode;
    const QString protocol = diag->m_strDiagProtocol;
    const int row = m_lbServices->currentRow();
    // 1.
    if (IsCanStd(protocol) && mode == 0 && row < 9) {
        Capture(m_cbPhysicalId, &diag->m_nCurPhysId);
        Capture(m_cbPhysicalId, &diag->m_nPhyslAddr);
        // The channel's set remembers the choice at the next refresh (a change of service row), so that the
        // GMLAN services' rows keep it.
        m_bIdSelectionChanged = 1;
    } else if (IsCanStd(protocol)) {
        Capture(m_cbPhysicalId, &diag->m_nPhyslAddr);
        Capture(m_cbPhysicalId, &diag->m_nCurPhysId);
        diag->m_nPhysicalReqId = diag->m_nPhyslAddr;
        // FillResponseIdLists selects the physical entry by this text, so mode 1 has to keep it in
        // step with the number.
        if (mode == 1)
            diag->m_strPhysicalIdText = QString::asprintf("%X", diag->m_nPhyslAddr);
        // Mode 1 takes the functional selection on any row; in mode 0 rows below 9 have gone
        // through the branch above.
        if (mode == 1 || FunctionalRuleHolds())
            Capture(m_cbFunctionalId, &diag->m_nCurFuncId);
        Capture(m_cbUsdtRespId, &diag->m_nCurUsdtRespId);
        Capture(m_cbUudtRespId, &diag->m_nCurUudtRespId);
        m_bIdSelectionChanged = 1;
        RefreshIdLists(DiagCurrentChannelNode());
    } else if (IsCanExt(protocol)) {
        Capture(m_cbPhysicalId, &diag->m_nPhyslAddr);
        Capture(m_cbPhysicalId, &diag->m_nCurPhysId);
        m_bIdSelectionChanged = 1;
        RefreshIdLists(DiagCurrentChannelNode());
    }
    // 2.
    if (IsCanStd(protocol)) {
        // Comes after the refresh on purpose, since in mode 0 it replaces the response items the
        // refresh put in. Both blocks are accepted here whatever the service, and the lists'
        // enabled state isn't changed.
        uint32_t v = 0;
        const bool read = m_cbPhysicalId->currentIndex() >= 0 && DiagScanHex(framework::CurrentName(m_cbPhysicalId), &v);
        if (mode == 0) {
            m_cbUsdtRespId->clear();
            m_cbUudtRespId->clear();
            uint32_t usdt = 0;
            uint32_t uudt = 0;
            if (read && DiagDeriveResponseIds(v, kDiagBlock240 | kDiagBlock7E0, &usdt, &uudt)) {
                DiagComboAddItem(m_cbUsdtRespId, QString::asprintf("%X", usdt));
                m_cbUsdtRespId->setCurrentIndex(0);
                DiagComboAddItem(m_cbUudtRespId, QString::asprintf("%X", uudt));
                m_cbUudtRespId->setCurrentIndex(0);
            }
        } else if (read && v >= 0x600 && v <= 0x7F7) {
            // 7E0 selects 7E8. The upper limit of 7F7 keeps the sum within 11 bits, as 7F7 plus 8
            // is 7FF. A response that isn't in the list isn't added.
            DiagComboSelectByPrefix(m_cbUsdtRespId, QString::asprintf("%X", v + 8));
        }
    }
    // 3.
    if (mode == 0 && row == 25 && m_apGmlanPages[25] != nullptr)
        m_apGmlanPages[25]->FillPacketIdList();
}

// Follows the functional choice in two ways: the extended address that the database assigns to it
// is selected, and the current identifiers are captured for the set. Which ones are captured
// depends on mode, protocol and service row.
void CDiagSetupDlg::OnSelChangeFunctionalId()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const uint32_t mode = diag->m_nProtocolMode;
    const QString protocol = diag->m_strDiagProtocol;
    const int row = m_lbServices->currentRow();
    // 1. The extended address of the functional identifier.
    for (int i = 0; i < 12; ++i) {
        // The index is looked up again from the channel's name; a name not found leaves the index
        // as it was.
        if (g_astrChannelNames[i] == m_cbChannel->currentText()) {
            m_nChannelIndex = i;
            break;
        }
    }
    if (m_abDbRecordsetsOpen[m_nChannelIndex] != 0) {
        // An entry without " - " is searched for as identifier 0. Of several matching rows the
        // first one counts, and its text is put together exactly as FillExtAddrCombo writes its
        // items.
        const DiagIdParts parts = DiagSplitIdParts(framework::CurrentName(m_cbFunctionalId));
        uint32_t id = 0;
        if (parts.separated)
            DiagScanHex(parts.id, &id);
        const std::vector<DiagFunExtRow> rows = DiagFunExtRowsOf(m_nChannelIndex, id);
        if (!rows.empty())
            DiagComboSelectPrefixOrFirst(m_cbExtAddr,
                                         rows.front().extendedId + QStringLiteral(" : ") + rows.front().description);
    }
    // 2-4. The current set.
    if (mode == 0 && IsCanStd(protocol) && row >= 9) {
        // The functional identifier isn't missing here: from row 9 on, the capture near the end
        // takes it.
        Capture(m_cbPhysicalId, &diag->m_nCurPhysId);
        Capture(m_cbUsdtRespId, &diag->m_nCurUsdtRespId);
        Capture(m_cbUudtRespId, &diag->m_nCurUudtRespId);
        m_bIdSelectionChanged = 1;
    } else if (mode == 0 && IsCanStd(protocol) && row == 3) {
        // Without the extended address the list holds the fixed 7DF, which isn't a choice to
        // remember.
        if (m_chkUseExtAddr->isChecked())
            Capture(m_cbFunctionalId, &diag->m_nCurFuncId);
        Capture(m_cbPhysicalId, &diag->m_nCurPhysId);
        m_bIdSelectionChanged = 1;
    } else if (mode == 1 && IsCanStd(protocol)) {
        Capture(m_cbFunctionalId, &diag->m_nCurFuncId);
        Capture(m_cbPhysicalId, &diag->m_nCurPhysId);
        Capture(m_cbUsdtRespId, &diag->m_nCurUsdtRespId);
        Capture(m_cbUudtRespId, &diag->m_nCurUudtRespId);
        m_bIdSelectionChanged = 1;
    }
    // Physical capture has an effect for "CAN - EXT" alone, as J1850 keeps that list empty.
    if (IsCanExt(protocol) || IsJ1850DiagProtocol(protocol)) {
        if (m_cbFunctionalId->currentIndex() >= 0)
            m_bIdSelectionChanged = 1;
        Capture(m_cbPhysicalId, &diag->m_nCurPhysId);
    }
    // 5.
    if (FunctionalRuleHolds())
        Capture(m_cbFunctionalId, &diag->m_nCurFuncId);
    // Where no branch set the change flag, such as on row 5 in mode 0, the refresh saves nothing
    // and goes by the set already stored.
    RefreshIdLists(DiagCurrentChannelNode());
}

// All four identifiers are captured although one list changed, because the refresh saves the four
// together and a stale one would be stored with them.
void CDiagSetupDlg::OnSelChangeResponseId()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    Capture(m_cbUsdtRespId, &diag->m_nCurUsdtRespId);
    Capture(m_cbPhysicalId, &diag->m_nCurPhysId);
    if (FunctionalRuleHolds())
        Capture(m_cbFunctionalId, &diag->m_nCurFuncId);
    Capture(m_cbUudtRespId, &diag->m_nCurUudtRespId);
    m_bIdSelectionChanged = 1;
    RefreshIdLists(DiagCurrentChannelNode());
}

// Acts on the lists just on GMLAN row 3: checked, the functional list offers the channel's
// identifiers; unchecked, it's reduced to 7DF and locked. The global flag follows the box on any
// row.
void CDiagSetupDlg::OnUseExtAddr()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    if (diag->m_nProtocolMode == 0 && m_lbServices->currentRow() == 3) {
        if (m_chkUseExtAddr->isChecked()) {
            m_cbFunctionalId->setEnabled(true);
            FillFunctionalIdList();
        } else {
            m_cbFunctionalId->clear();
            m_cbFunctionalId->setEnabled(false);
            DiagComboAddItem(m_cbFunctionalId, QStringLiteral("7DF"));
            m_cbFunctionalId->setCurrentIndex(0);
            m_cbUsdtRespId->setEnabled(false);
        }
        // Repeated after either choice with the same blocks RefreshIdLists uses for service 4, so
        // both ways lead to the same responses.
        DeriveResponseLists(kDiagBlock7E0 | kDiagBlock240);
    }
    COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = m_chkUseExtAddr->isChecked() ? 1 : 0;
}

void CDiagSetupDlg::FillExtAddrCombo()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    // Channels 7 to 12 with a database are served as channels 1 to 6 are.
    const int number = COzmSFPMgr::GetInstance()->GetChannelNumber(m_cbChannel->currentText());
    // Channel numbers start at 1 and the array at 0, hence the range test before the index. When
    // it fails the list is locked but keeps its items.
    if (number < 1 || number > 12 || COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[number - 1] == 0) {
        m_cbExtAddr->setEnabled(false);
        return;
    }
    m_cbExtAddr->setEnabled(true);
    m_cbExtAddr->clear();
    QStringList items;
    for (const DiagFunExtRow &row : DiagFunExtRows(number - 1))
        items << row.extendedId + QStringLiteral(" : ") + row.description;
    if (!items.isEmpty()) {
        // Keeps the list's own signals quiet while it's filled and preselected; the one update
        // needed follows as a direct call at the end.
        const QSignalBlocker quiet(m_cbExtAddr);
        m_cbExtAddr->addItems(items);
        // Two digits, so an address of 5 is looked for as "05".
        DiagComboSelectPrefixOrFirst(m_cbExtAddr, QString::asprintf("%02X", diag->m_nExtAddr));
    }
    m_cbExtAddr->setEnabled(m_cbExtAddr->count() > 0);
    // Aligns the extended address with the functional identifier selected, and runs RefreshIdLists
    // as well. A caller that has set the change flag finds it cleared afterwards.
    OnSelChangeFunctionalId();
}

// Opens the viewer on the identifier part of the selected physical entry. Nothing is read back
// from the viewer, and the result of its exec isn't looked at.
void CDiagSetupDlg::OnAdvancedPhysical()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    CISO29BitAdvancedConfig viewer;
    viewer.m_strProtocol = m_cbProtocol->currentText();
    const QString entry = m_cbPhysicalId->currentIndex() >= 0 ? framework::CurrentName(m_cbPhysicalId) : QString();
    const qsizetype dash = entry.indexOf(QLatin1Char('-'));
    // Cut at the first "-", so "18DA10F1 - Engine" leaves "18DA10F1" and the blank behind it. With
    // nothing selected the target address text becomes empty.
    diag->m_strExtTargetAddr = dash >= 0 ? entry.left(dash) : entry;
    viewer.m_strIdentifier = diag->m_strExtTargetAddr;
    viewer.m_nIdKind = 1;
    // The dialog's texts are brought up to the lists' present selections before ExchangeToControls
    // uses them.
    m_strFunctionalId = framework::CurrentName(m_cbFunctionalId);
    m_strUsdtRespId = framework::CurrentName(m_cbUsdtRespId);
    m_strUudtRespId = framework::CurrentName(m_cbUudtRespId);
    m_nAdvancedIdKind = 1;
    ExchangeToControls();
    viewer.exec();
}

void CDiagSetupDlg::OnAdvancedFunctional()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    CISO29BitAdvancedConfig viewer;
    viewer.m_strProtocol = m_cbProtocol->currentText();
    // Cleared on each use of the button; OnOkButton writes it again when a functional entry is
    // selected.
    diag->m_strExtSourceAddr.clear();
    // The target address takes the whole entry with its name here, while the physical button cuts
    // it. Lists without a selection keep the texts from before.
    if (m_cbPhysicalId->currentIndex() >= 0)
        diag->m_strExtTargetAddr = framework::CurrentName(m_cbPhysicalId);
    if (m_cbFunctionalId->currentIndex() >= 0)
        m_strFunctionalId = framework::CurrentName(m_cbFunctionalId);
    if (m_cbUsdtRespId->currentIndex() >= 0)
        m_strUsdtRespId = framework::CurrentName(m_cbUsdtRespId);
    if (m_cbUudtRespId->currentIndex() >= 0)
        m_strUudtRespId = framework::CurrentName(m_cbUudtRespId);
    m_nAdvancedIdKind = 2;
    // Searches the remembered text and not the list, so the viewer still gets an identifier when
    // nothing is selected and one was remembered.
    const qsizetype dash = m_strFunctionalId.indexOf(QLatin1Char('-'));
    viewer.m_strIdentifier = dash >= 0 ? m_strFunctionalId.left(dash) : m_strFunctionalId;
    viewer.m_nIdKind = 2;
    ExchangeToControls();
    viewer.exec();
}
