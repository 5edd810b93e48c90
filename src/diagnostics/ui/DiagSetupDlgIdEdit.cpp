// The identifier lists' context-menu commands Add Frame and Edit Frame, and the key and mouse rules of the
// identifier combo box.
#include "diagnostics/DiagGlobalsMgr.h"
#include "framework/ui/controls/NamedItems.h"
#include "diagnostics/DiagSetupApply.h"
#include "diagnostics/ui/AddEditFrmAcrnDiagSetup.h"
#include "diagnostics/ui/DiagSetupCombos.h"
#include "diagnostics/ui/DiagSetupDlg.h"
#include "framework/controls/ProgramFlags.h"

#include <QKeyEvent>
#include <QMouseEvent>

// Filters by the typed character: "7" passes in both entry modes, "a" just with hexadecimal entry
// on, "G" in neither. Keys without a single printable character, such as arrows or Enter, go on to
// QComboBox.
void CDiagSetupComboBox::keyPressEvent(QKeyEvent *event)
{
    // Only identifier digits come through: hexadecimal ones while hexadecimal entry is on, else decimal ones.
    const QString text = event->text();
    if (event->key() != Qt::Key_Backspace && text.size() == 1 && text[0].isPrint()) {
        const QChar c = text[0];
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool hexLetter =
            (c >= QLatin1Char('a') && c <= QLatin1Char('f')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        if (!digit && !(hexLetter && framework::HexIdEntryMode())) {
            // Accepting a rejected key without calling the base class keeps it from changing the
            // selection and from travelling on to the dialog.
            event->accept();
            return;
        }
    }
    QComboBox::keyPressEvent(event);
}

void CDiagSetupComboBox::mousePressEvent(QMouseEvent *event)
{
    // A right press neither opens the list nor changes its selection; the context menu follows.
    if (event->button() == Qt::RightButton) {
        // Accepted, so the press isn't passed on to the parent widget either.
        event->accept();
        return;
    }
    QComboBox::mousePressEvent(event);
}

namespace {

// The identifier of an entry in the column of its kind.
QString KindColumn(const DiagAddrEntry &e)
{
    // Kinds 3 (UUDT) and 4 (physical) share one column. SetKindColumn and the switch in
    // AddAddrEntry use the same mapping, so a change of it has to be made in all three.
    switch (e.kind) {
    case 1: return e.functionalIdText;
    case 2: return e.usdtIdText;
    default: return e.uudtOrPhysicalIdText;
    }
}

void SetKindColumn(DiagAddrEntry *e, const QString &id)
{
    switch (e->kind) {
    case 1: e->functionalIdText = id; break;
    case 2: e->usdtIdText = id; break;
    default: e->uudtOrPhysicalIdText = id; break;
    }
}

// A kind outside 1 to 4 gives null, which TakeEditedIdentifier tests before it scans.
uint32_t *CurrentIdOfKind(CDiagGlobalsMgr *diag, uint32_t kind)
{
    switch (kind) {
    case 1: return &diag->m_nCurFuncId;
    case 2: return &diag->m_nCurUsdtRespId;
    case 3: return &diag->m_nCurUudtRespId;
    case 4: return &diag->m_nCurPhysId;
    default: return nullptr;
    }
}

} // namespace

// Copies the selections into the current identifiers before a list is altered; a list without a
// selection leaves its field. Add Frame passes true and takes the functional identifier on any
// row, Edit Frame passes false and leaves it alone below row 9 of "CAN - STD".
void CDiagSetupDlg::CaptureIdLists(bool functionalAlways)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    auto capture = [](const QComboBox *combo, uint32_t *field) {
        if (combo->currentIndex() >= 0)
            DiagScanHex(framework::CurrentName(combo), field);
    };
    capture(m_cbUsdtRespId, &diag->m_nCurUsdtRespId);
    capture(m_cbPhysicalId, &diag->m_nCurPhysId);
    if (functionalAlways || FunctionalRuleHolds())
        capture(m_cbFunctionalId, &diag->m_nCurFuncId);
    capture(m_cbUudtRespId, &diag->m_nCurUudtRespId);
}

// Has to follow CaptureIdLists, whose captured old selection it overwrites for the edited kind. It
// also has to follow the list update, since for kind 4 the physical address is read from the entry
// selected by then.
void CDiagSetupDlg::TakeEditedIdentifier(uint32_t kind, const QString &id)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    if (uint32_t *current = CurrentIdOfKind(diag, kind))
        DiagScanHex(id, current);
    if (kind == 4 && m_cbPhysicalId->currentIndex() >= 0)
        DiagScanHex(framework::CurrentName(m_cbPhysicalId), &diag->m_nPhyslAddr);
}

void CDiagSetupDlg::AddAddrFrame()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    // Held in a local because the refreshes below can change the shared kind: RefreshIdLists sets
    // it to 4 when it creates the default physical entry.
    const uint32_t kind = diag->m_nIdComboKind;
    CDiagSetupComboBox *target = ComboOfKind(kind);
    CAddEditFrmAcrnDiagSetup dlg;
    dlg.m_nMode = 0;
    dlg.m_nChannel = m_nChannelIndex;
    dlg.m_strProtocol = m_cbProtocol->currentText();
    if (target != nullptr) {
        for (int i = 0; i < target->count(); ++i)
            dlg.m_astrEntries << framework::NameOfItem(target, i);
    }
    // A cancelled Add Frame leaves lists, entries and globals untouched; Edit Frame, in contrast,
    // refreshes its lists even then.
    if (dlg.exec() != QDialog::Accepted)
        return;
    ExchangeFromControls();
    CaptureIdLists(true);
    // Identifiers are kept upper-cased, in the list and in the address entries alike, so that Edit Frame's
    // look-up of a shown entry finds what was typed in lower case.
    const QString id = dlg.m_strFrameId.toUpper();
    const QString description = dlg.m_strDescription;
    if (target != nullptr) {
        // Only the item of this very identifier gives way ("24" leaves "243 - DefaultID" alone).
        for (int i = target->count() - 1; i >= 0; --i) {
            // Walking from the last item down keeps the indexes of the items still to be visited
            // valid after a removal.
            if (DiagSplitIdParts(framework::NameOfItem(target, i)).id.compare(id, Qt::CaseInsensitive) == 0)
                target->removeItem(i);
        }
        const QString item = id + QStringLiteral(" - ") + description;
        DiagComboAddSorted(target, item);
        // The sorted insertion decides the row, so the new item is found again by its full text.
        target->setCurrentIndex(framework::FindName(target, item));
        TakeEditedIdentifier(kind, id);
    }
    // The channel's address entry of the identifier: updated when there is one, else appended.
    if (m_nChannelIndex >= 0 && m_nChannelIndex < 12) {
        const QString protocol = m_cbProtocol->currentText();
        // A reference to the channel's head pointer; a null head means that the channel has no
        // entries yet.
        DiagAddrEntry *&head = diag->m_apAddrEntries[m_nChannelIndex];
        const bool inDatabase = diag->m_strDiagProtocol == QLatin1String("CAN - STD") &&
                                m_abDbRecordsetsOpen[m_nChannelIndex] != 0;
        // The first entry of a channel is enabled in any case. After that, "CAN - STD" with an
        // open database gives 0 and the rest 1. The 0 doesn't hide a functional entry, as
        // FillFunctionalIdList lists "CAN - STD" entries whether enabled or not.
        const uint32_t enabled = head == nullptr ? 1 : (inDatabase ? 0 : 1);
        DiagAddrEntry *found = nullptr;
        for (DiagAddrEntry *e = head; e != nullptr && found == nullptr; e = e->next) {
            if (e->kind == kind && e->protocol == protocol && e->idText.compare(id, Qt::CaseInsensitive) == 0)
                found = e;
        }
        if (found != nullptr) {
            SetKindColumn(found, id);
            found->idText = id;
            found->name = description;
            found->displayName = description;
            found->enabled = enabled;
        } else {
            // Identifier and description are each passed twice: once for the kind's column and the
            // name, once for the key text and the display name.
            diag->AddAddrListEntry(m_nChannelIndex, QString::number(kind), protocol, id, description, id, description,
                                   enabled);
        }
        if (m_abDbRecordsetsOpen[m_nChannelIndex] != 0)
            FillExtAddrCombo();
    }
    // Set again directly before the refresh, because FillExtAddrCombo may already have refreshed
    // and cleared it. Without it RefreshIdLists would show the stored set instead of the new
    // identifier.
    m_bIdSelectionChanged = 1;
    RefreshIdLists(DiagCurrentChannelNode());
}

void CDiagSetupDlg::EditAddrFrame()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const uint32_t kind = diag->m_nIdComboKind;
    CDiagSetupComboBox *target = ComboOfKind(kind);
    CAddEditFrmAcrnDiagSetup dlg;
    dlg.m_nMode = 1;
    dlg.m_nChannel = m_nChannelIndex;
    dlg.m_strProtocol = m_cbProtocol->currentText();
    // The entry to replace and its two parts (an entry without " - " opens with both boxes empty).
    const QString shown = target != nullptr ? framework::CurrentName(target) : QString();
    // Looked up before the dialog opens; -1 later skips the replacement in the list, while a
    // matching address entry is still updated.
    const int row = target != nullptr ? DiagComboFindPrefix(target, shown) : -1;
    const DiagIdParts parts = DiagSplitIdParts(shown);
    const QString oldId = parts.separated ? parts.id : QString();
    const QString oldDescription = parts.separated ? parts.name : QString();
    dlg.m_strFrameId = oldId;
    dlg.m_strDescription = oldDescription;
    if (target != nullptr) {
        for (int i = 0; i < target->count(); ++i)
            dlg.m_astrEntries << framework::NameOfItem(target, i);
    }
    // The address entry of the shown identifier; it changes only when the dialog's OK comes.
    QString oldKindId;
    QString oldName;
    // Identifier and name are remembered as copies, not as a pointer to the entry, and the chain
    // is searched again after the OK.
    bool haveEntry = false;
    if (m_nChannelIndex >= 0 && m_nChannelIndex < 12) {
        for (DiagAddrEntry *e = diag->m_apAddrEntries[m_nChannelIndex]; e != nullptr; e = e->next) {
            if (e->kind == kind && e->idText.compare(oldId, Qt::CaseInsensitive) == 0 &&
                e->displayName == oldDescription) {
                oldKindId = kind == 4 ? e->idText : KindColumn(*e);
                oldName = e->name;
                haveEntry = true;
                break;
            }
        }
    }
    if (dlg.exec() == QDialog::Accepted) {
        ExchangeFromControls();
        // Comes before the list changes, while the selections are still those the user made.
        CaptureIdLists(false);
        const QString id = dlg.m_strFrameId.toUpper();
        const QString description = dlg.m_strDescription;
        if (target != nullptr && row >= 0) {
            // The edited item keeps its row.
            target->removeItem(row);
            // Inserted at the old row and not by order: an item edited in row 2 is still row 2,
            // whatever its new identifier.
            DiagComboInsertItem(target, row, id + QStringLiteral(" - ") + description);
            target->setCurrentIndex(row);
        }
        if (haveEntry) {
            for (DiagAddrEntry *e = diag->m_apAddrEntries[m_nChannelIndex]; e != nullptr; e = e->next) {
                // Kind 3 is compared by key text with a value remembered from its column. The two
                // agree in entries written by Add Frame, which puts the same identifier in both.
                const QString ident = (kind == 1 || kind == 2) ? KindColumn(*e) : e->idText;
                if (e->kind == kind && ident.compare(oldKindId, Qt::CaseInsensitive) == 0 && e->name == oldName) {
                    SetKindColumn(e, id);
                    e->idText = id;
                    e->name = description;
                    e->displayName = description;
                    e->enabled = m_abDbRecordsetsOpen[m_nChannelIndex] != 0 ? 0 : 1;
                    break;
                }
            }
        }
        TakeEditedIdentifier(kind, id);
    }
    // From here on the steps also run after a cancel. The channel range is tested before the
    // database flag is indexed.
    if (m_nChannelIndex >= 0 && m_nChannelIndex < 12 && m_abDbRecordsetsOpen[m_nChannelIndex] != 0)
        FillExtAddrCombo();
    m_bIdSelectionChanged = 1;
    RefreshIdLists(DiagCurrentChannelNode());
}
