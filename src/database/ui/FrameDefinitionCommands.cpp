// The frame definition dialog's buttons, change handlers, checks and stores.
#include "database/CloneTree.h"
#include "database/DataCountCheck.h"
#include "database/DbMgr.h"
#include "database/FrameEditorGlobals.h"
#include "database/FrameStore.h"
#include "database/ui/FrameDefinitionDialog.h"
#include "database/ui/MsgData.h"
#include "database/ui/SignalEditorOpener.h"
#include "database/ui/SignalWindowHooks.h"
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "framework/ui/idcomposers/AdvancedConfigGMLAN.h"
#include "framework/ui/idcomposers/AdvancedConfigJ1850.h"
#include "framework/ui/idcomposers/AdvancedConfigJ1939.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"
#include "transmit/TransmitTableState.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Replaces the composer's own modal loop when set; while it is empty, RunComposer falls through to
// DoModal.
FrameComposerRunner s_composerRunner;
void ResetComposerRunner()
{
    s_composerRunner = nullptr;
}
// The value itself is not read in this file; initialising it makes the registration run at static
// initialisation, so the runner is cleared along with the other registered globals.
const bool s_reg = platform::RegisterGlobalsReset(&ResetComposerRunner);

int RunComposer(CFrameIdComposer &dlg)
{
    return s_composerRunner ? s_composerRunner(dlg) : dlg.DoModal();
}

constexpr unsigned kNoEmbeddedIdYet = 63324;
constexpr unsigned kNotSaved = 63644;

// A wait cursor over one database operation.
class WaitCursor {
public:
    // Qt stacks override cursors, so each push needs exactly one restore. Restoring in the
    // destructor also covers a throwing store: unwinding ends the wait cursor before the catch
    // block shows its message box.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
} // namespace

void SetFrameDialogComposerRunner(FrameComposerRunner runner)
{
    s_composerRunner = std::move(runner);
}

// Texts are handed over as typed, untrimmed; trimming happens later, where the update, insert and
// clone values are built.
frameedit::FrameEntry CinsMsg::Entry() const
{
    frameedit::FrameEntry e;
    e.code = SelectedCode();
    e.id = m_edtFrameId->text();
    e.name = m_edtName->text();
    e.acronym = m_edtAcronym->text();
    e.rate = m_edtRate->text();
    e.comment = m_edtComment->text();
    return e;
}

// Shows the message first and moves the focus afterwards, so the user lands in the field at fault
// once the box is closed. A refusal that names none of the four fields leaves the focus alone.
void CinsMsg::Refuse(const frameedit::Refusal &refusal)
{
    platform::MessageService::ShowId(refusal.messageId);
    using frameedit::Field;
    QLineEdit *field = refusal.focus == Field::Id        ? static_cast<QLineEdit *>(m_edtFrameId)
                       : refusal.focus == Field::Name    ? m_edtName
                       : refusal.focus == Field::Acronym ? m_edtAcronym
                       : refusal.focus == Field::Rate    ? static_cast<QLineEdit *>(m_edtRate)
                                                         : nullptr;
    // setText fires textChanged, and OnChangeRate would count the zero as a user edit. The filling
    // flag blocks that, and its previous value is put back instead of false because a caller may
    // already be filling.
    if (refusal.rateShowsZero) {
        const bool filling = m_bFilling;
        m_bFilling = true;
        m_edtRate->setText(QStringLiteral("0"));
        m_bFilling = filling;
    }
    if (field != nullptr) {
        field->setFocus();
        if (refusal.selectAll)
            field->selectAll();
    }
}

void CinsMsg::ShowDatabaseError(const CDBException &e)
{
    platform::MessageService::Show(e.m_strError, platform::MsgOk | platform::MsgIconError);
}

int CinsMsg::CheckRequiredFields()
{
    const frameedit::Refusal r = frameedit::CheckRequiredFields(Entry());
    if (r) {
        Refuse(r);
        return 0;
    }
    return 1;
}

// Works on the raw control texts through Entry() and returns 1 to go on, or 0 after the refusal
// has been shown.
int CinsMsg::CheckFieldRanges()
{
    if (m_strMode != QLatin1String("Update"))
        m_strName = m_edtName->text();
    m_strAcronym = m_edtAcronym->text();
    const frameedit::Refusal r = frameedit::CheckFieldRanges(Entry(), g_bDiagFrameMode != 0);
    if (r) {
        Refuse(r);
        return 0;
    }
    return 1;
}

// For an update this is the check and the write in one: UpdateFrame may refuse, move or write the
// frame. The other modes only get the trimmed name here and leave the database to SaveFrame.
int CinsMsg::CheckUniqueAndUpdate()
{
    m_strName = m_edtName->text().trimmed();
    const int code = SelectedCode();
    const uint32_t newId = frameedit::ReadHex(m_edtFrameId->text());
    if (m_strMode != QLatin1String("Update")) {
        // Insert and Clone check inside the transaction of their store.
        return 1;
    }
    if (!ReadControls())
        return 0;
    // The request carries the current values beside the ones KeepValues took at load or after the
    // last write. The data count travels as a number and as a list position, but its kept
    // counterpart exists only as a position.
    frameedit::FrameUpdate u;
    u.code = code;
    u.diagnostic = g_bDiagFrameMode != 0;
    // The original identifier is held as decimal text, unlike the hex text in the control: a frame
    // shown as 123 is kept as "291".
    u.origId = m_strOrigIdDec.toUInt();
    u.loadedName = m_strLoadedName;
    u.newId = newId;
    u.idEdited = m_bIdEdited != 0;
    u.otherEdited = m_bOtherEdited != 0;
    u.usesEmbedded = m_chkEmbedded->isChecked();
    u.remote = m_chkRemote->isChecked();
    u.name = m_strName;
    u.acronym = m_edtAcronym->text().trimmed();
    u.comment = m_edtComment->text().trimmed();
    u.rate = m_nRate;
    u.dataCount = m_cboDataCount->currentText().toInt();
    u.dataCountPos = m_cboDataCount->currentIndex();
    u.keptName = m_strOrigName;
    u.keptAcronym = m_strOrigAcronym;
    u.keptComment = m_strOrigComment;
    u.keptRate = m_nOrigRate;
    u.keptDataCountPos = m_nOrigDataCountSel;
    frameedit::UpdateOutcome out;
    try {
        WaitCursor wait;
        out = frameedit::UpdateFrame(m_nDbSlot, u);
    } catch (const CDBException &e) {
        ShowDatabaseError(e);
        return 0;
    }
    if (out.refusal) {
        Refuse(out.refusal);
        return 0;
    }
    m_strAcronym = u.acronym;
    m_strComment = u.comment;
    // The baseline follows a changed identifier. After 123 becomes 124 (hex), m_strOrigIdDec goes
    // from "291" to "292"; otherwise the next save would still name 291 as the frame to update.
    if (out.moved) {
        m_strFrameId = m_edtFrameId->text().trimmed();
        m_strOrigIdDec = QString::number(newId);
        m_strSavedIdDec = m_strOrigIdDec;
    }
    // The values just written become the new comparison base, so a further save in the same dialog
    // is measured against them and not against the first load.
    if (out.written) {
        m_strLoadedName = m_strName;
        KeepValues();
    }
    m_bIdEdited = 0;
    return 1;
}

// The order matters because the last step already writes in Update mode: it may run only after the
// required fields and ranges have passed. ReadControls comes first since it parses the rate into
// m_nRate, which both the update and the insert store.
int CinsMsg::ValidateFrame()
{
    if (!ReadControls())
        return 0;
    return CheckRequiredFields() && CheckFieldRanges() && CheckUniqueAndUpdate() ? 1 : 0;
}

// Reports failure by throwing, and OnSave catches it. A Refusal has already been shown when it is
// thrown, while a CDBException has not. In Update mode nothing is left to do, because
// ValidateFrame has stored the frame.
void CinsMsg::SaveFrame()
{
    if (m_strMode == QLatin1String("Clone")) {
        if (!m_pCloneSource)
            return;
        frameedit::DbFrameNode &f = *m_pCloneSource;
        // Two members are left empty in this copy, so a rollback must assign the four changed
        // fields one by one; assigning the whole copy back would wipe those two in the source.
        const frameedit::DbFrameNode kept = {f.MsgId, f.MsgName, f.Acronym, f.Comment, f.DiagFlag, f.EmbeddedIDFlag,
                                             f.RTR_bit, f.ProtocolId, f.DataCount, f.RepetationRate, {}, {},
                                             f.carried};
        // The field is signed, so an identifier above 7FFFFFFF is held as a negative number:
        // FFFFFFFF becomes -1. The cast to uint32_t below turns it back into 4294967295 before it
        // is written as decimal text.
        f.MsgId = int32_t(frameedit::ReadHex(m_edtFrameId->text()));
        f.MsgName = m_edtName->text().trimmed();
        f.Acronym = m_edtAcronym->text().trimmed();
        f.Comment = m_edtComment->text().trimmed();
        frameedit::Refusal refusal;
        try {
            WaitCursor wait;
            refusal = frameedit::WriteClone(m_nDbSlot, f);
        } catch (...) {
            // The loaded source is edited in place and reused by the next attempt, so a failed
            // write must leave it as it was loaded.
            f.MsgId = kept.MsgId, f.MsgName = kept.MsgName, f.Acronym = kept.Acronym, f.Comment = kept.Comment;
            throw;
        }
        if (refusal) {
            f.MsgId = kept.MsgId, f.MsgName = kept.MsgName, f.Acronym = kept.Acronym, f.Comment = kept.Comment;
            Refuse(refusal);
            // The message is already on screen; throwing only tells OnSave to stop before
            // SetButtonsAfterInsert, so the user can correct the entry and save again.
            throw refusal;
        }
        m_strOrigIdDec = m_strSavedIdDec = QString::number(uint32_t(f.MsgId));
        m_strLoadedName = f.MsgName;
        return;
    }
    if (m_strMode != QLatin1String("Insert"))
        return;
    frameedit::StoredFrame f;
    f.msgId = frameedit::ReadHex(m_edtFrameId->text());
    f.protocolId = SelectedCode();
    f.name = m_edtName->text().trimmed();
    f.acronym = m_edtAcronym->text().trimmed();
    f.comment = m_edtComment->text().trimmed();
    f.dataCount = m_cboDataCount->currentText().toInt();
    f.rate = m_nRate;
    f.remote = m_chkRemote->isChecked();
    frameedit::InsertOutcome out;
    {
        // The inner scope ends the wait cursor before a refusal opens its message box.
        WaitCursor wait;
        out = frameedit::InsertFrame(m_nDbSlot, f, m_chkEmbedded->isChecked(), g_bDiagFrameMode != 0);
    }
    if (out.refusal) {
        Refuse(out.refusal);
        throw frameedit::Refusal(out.refusal);
    }
    // Once inserted, the frame can no longer be altered here. The locked controls keep their
    // texts, because OnEmbeddedIds and OnSignals still read the identifier and name from them.
    for (QWidget *w : {static_cast<QWidget *>(m_cboProtocol), static_cast<QWidget *>(m_edtFrameId),
                       static_cast<QWidget *>(m_edtName), static_cast<QWidget *>(m_edtAcronym),
                       static_cast<QWidget *>(m_edtRate), static_cast<QWidget *>(m_cboDataCount),
                       static_cast<QWidget *>(m_edtComment)})
        w->setEnabled(false);
    m_strOrigIdDec = m_strSavedIdDec = QString::number(f.msgId);
    m_strLoadedName = f.name;
}

// The parameter is the state of the embedded id button from before the store, which OnSave reads
// ahead of SaveFrame. In diagnostic mode it decides, together with a data count other than 0,
// whether signals can be edited.
void CinsMsg::SetButtonsAfterInsert(bool embeddedButtonWasEnabled)
{
    const bool zero = m_cboDataCount->currentText() == QLatin1String("0");
    if (g_bDiagFrameMode != 0) {
        m_btnEmbedded->setEnabled(true);
        m_btnSignals->setEnabled(embeddedButtonWasEnabled && !zero);
    } else {
        const frameedit::EditorButtons b = frameedit::ButtonsAfterInsert(
            m_chkEmbedded->isChecked(), m_chkRemote->isChecked(), zero, embeddedButtonWasEnabled);
        m_btnSignals->setEnabled(b.signalsButton);
        m_btnEmbedded->setEnabled(b.embeddedButton);
        m_chkEmbedded->setEnabled(false);
        m_chkRemote->setEnabled(false);
    }
    // OnUsesEmbeddedId and OnRemoteFrame may have turned OK off until the frame was saved; here
    // that condition is met.
    m_btnOk->setEnabled(true);
    m_btnSave->setEnabled(false);
    m_btnAdvanced->setEnabled(false);
    m_btnOk->setFocus();
}

// A frame with embedded ids offers its signals only when at least one id is stored: a count of 0
// leaves just the embedded id button, a count of 2 enables both. A failed count is shown and then
// treated as 0.
void CinsMsg::SetButtonsAfterUpdate()
{
    m_btnOk->setEnabled(true);
    m_btnSave->setEnabled(false);
    if (m_chkEmbedded->isChecked()) {
        int count = 0;
        try {
            count = frameedit::CountEmbeddedIds(m_nDbSlot, frameedit::ReadHex(m_edtFrameId->text()), SelectedCode());
        } catch (const CDBException &e) {
            ShowDatabaseError(e);
        }
        m_btnEmbedded->setEnabled(true);
        m_btnSignals->setEnabled(count > 0);
    } else {
        m_btnSignals->setEnabled(true);
        m_btnEmbedded->setEnabled(false);
    }
}

// Each early return leaves the Save button enabled, which keeps the entry marked as unsaved for
// OnOk. The two branches differ in where the write happens: inside ValidateFrame for an update, in
// SaveFrame otherwise.
void CinsMsg::OnSave()
{
    TheAppTransmit().m_bDbFrameSaved = 1;
    const bool update = m_strMode == QLatin1String("Update");
    if (!update) {
        if (ValidateFrame() == 0)
            return;
        const bool embeddedWasEnabled = m_btnEmbedded->isEnabled();
        try {
            SaveFrame();
        } catch (const frameedit::Refusal &) {
            return;
        } catch (const CDBException &e) {
            ShowDatabaseError(e);
            return;
        }
        SetButtonsAfterInsert(embeddedWasEnabled);
    } else {
        if (ValidateFrame() == 0)
            return;
        SetButtonsAfterUpdate();
    }
    // Runs after the button helpers because it overrides them: a frame without data bytes has no
    // room for signals. After an insert the embedded id button keeps the state
    // SetButtonsAfterInsert gave it.
    if (m_cboDataCount->currentText() == QLatin1String("0")) {
        m_btnSignals->setEnabled(false);
        if (update)
            m_btnEmbedded->setEnabled(false);
    }
}

// The single way out: the OK button, Escape and the close box all end here. m_bEnded keeps the
// closing steps from running twice.
void CinsMsg::OnOk()
{
    if (m_bEnded)
        return;
    // Escape and the close box arrive even while OK is disabled, so the button states are tested
    // again here. Diagnostic frames skip this test.
    if (g_bDiagFrameMode == 0 && !m_btnSave->isEnabled() && m_btnEmbedded->isEnabled() && !m_btnSignals->isEnabled() &&
        !m_btnOk->isEnabled()) {
        platform::MessageService::ShowId(kNoEmbeddedIdYet);
        return;
    }
    // An enabled Save button is the dialog's only record of unsaved changes. Any answer other than
    // OK keeps the dialog open with the entry intact.
    if (m_btnSave->isEnabled()) {
        m_strMessage = platform::ResString(kNotSaved);
        const int answer = platform::MessageService::ShowId(kNotSaved, platform::MsgOkCancel);
        g_nEditFrameMsgId = 0;
        if (g_pFrameListDlg != nullptr)
            g_pFrameListDlg->ResetSelectionForFrameDialog();
        g_strFrameListSelection.clear();
        if (answer != platform::AnswerOk)
            return;
    }
    // The constructor cleared g_bMonitoredSignalEdited, so a set flag means a signal was edited
    // since this dialog was created.
    if (g_bMonitoredSignalEdited != 0 && g_bSignalViewOpen != 0)
        ReloadMonitoredSignals();
    m_bEnded = true;
    done(0);
}

// QDialog sends Escape here; passing it to OnOk keeps it from skipping the question about unsaved
// changes.
void CinsMsg::reject()
{
    OnOk();
}

void CinsMsg::closeEvent(QCloseEvent *e)
{
    // The event is refused in any case; if OnOk decides to end, its done(0) hides the dialog,
    // otherwise it simply stays open.
    e->ignore();
    OnOk();
}

// Connected to clicked, so it runs for the user's clicks and not when loading code sets the box.
// Ticking the box blocks OK until the frame has been saved.
void CinsMsg::OnUsesEmbeddedId()
{
    m_btnSave->setEnabled(true);
    if (m_chkEmbedded->isChecked()) {
        m_btnOk->setEnabled(false);
    } else {
        m_btnEmbedded->setEnabled(false);
        m_btnOk->setEnabled(true);
    }
}

void CinsMsg::OnRemoteFrame()
{
    m_btnSave->setEnabled(true);
    m_btnOk->setEnabled(!m_chkRemote->isChecked());
}

// An edited identifier takes precedence: after typing a new identifier and then a new name,
// m_bIdEdited stays 1 and m_bOtherEdited stays 0. Both editors are closed off until the save,
// since OnSignals looks the frame up by the name in the control, which may not be stored yet.
void CinsMsg::OnOtherEdited()
{
    if (m_bFilling)
        return;
    m_btnSave->setEnabled(true);
    m_btnSignals->setEnabled(false);
    m_btnEmbedded->setEnabled(false);
    m_bOtherEdited = m_bIdEdited == 1 ? 0 : 1;
}

void CinsMsg::OnChangeRate()
{
    // OnOtherEdited makes the same test, but it is needed here too: without it the line after that
    // call would still copy the flag while the dialog is being filled.
    if (m_bFilling)
        return;
    OnOtherEdited();
    TheAppTransmit().m_bDbRateEdited = uint8_t(m_bOtherEdited);
}

// Called from eventFilter when the rate loses the focus. The default goes in through setText
// without the filling flag, so it counts as an edit like typed text.
void CinsMsg::OnKillFocusRate()
{
    if (m_edtRate->text().isEmpty())
        m_edtRate->setText(QStringLiteral("5000"));
}

// A frame not yet inserted has no stored signals a smaller count could cut off, so Insert skips
// the check. In the other modes a refused choice is rolled back to the stored count.
void CinsMsg::OnSelChangeDataCount()
{
    const int count = m_cboDataCount->currentText().toInt();
    const int code = SelectedCode();
    if (m_strMode != QLatin1String("Insert")) {
        frameedit::DataCountRequest r;
        r.msgId = frameedit::ReadHex(m_edtFrameId->text());
        r.code = code;
        r.diagnostic = g_bDiagFrameMode != 0;
        r.usesEmbedded = m_chkEmbedded->isChecked();
        r.remote = m_chkRemote->isChecked();
        r.newDataCount = count;
        r.byteOrder = int(TheApp().m_anDbByteOrder[m_nDbSlot]);
        // Starts as refused so that a database error during the check also rolls the choice back.
        bool refused = true;
        try {
            if (const unsigned refusal = frameedit::CheckDataCountAgainstSignals(m_nDbSlot, r)) {
                platform::MessageService::ShowId(refusal);
                m_cboDataCount->setFocus();
            } else {
                refused = false;
            }
        } catch (const CDBException &e) {
            ShowDatabaseError(e);
        }
        m_btnSave->setEnabled(true);
        if (refused) {
            // Back to the entry of the stored count.
            try {
                // setCurrentIndex does not emit activated, so going back to the stored entry does
                // not start this handler again. If no count is stored, or its entry is not in the
                // list, the user's choice stays.
                if (const auto stored = frameedit::LoadStoredCount(m_nDbSlot, r.msgId, code)) {
                    const int at = DataCountIndexOf(frameedit::DataCountEntryOfStored(code, *stored));
                    if (at >= 0)
                        m_cboDataCount->setCurrentIndex(at);
                }
            } catch (const CDBException &e) {
                ShowDatabaseError(e);
            }
        }
    }
    m_btnEmbedded->setEnabled(false);
    m_btnSignals->setEnabled(false);
    if (m_strMode == QLatin1String("Insert"))
        m_btnSave->setEnabled(true);
    m_bOtherEdited = m_bIdEdited == 1 ? 0 : 1;
}

// ReadControls comes first because the numeric identifier is taken from m_strFrameId, which it
// refreshes.
void CinsMsg::OnEmbeddedIds()
{
    ReadControls();
    EmbeddedIdEditorRequest request;
    request.nProtocolCode = SelectedCode();
    request.strProtocol = m_cboProtocol->currentText();
    m_strProtocol = request.strProtocol;
    request.nDbSlot = m_nDbSlot;
    request.nFrameId = frameedit::ReadHex(m_strFrameId);
    request.strFrameId = m_edtFrameId->text();
    m_strIdDec = QString::number(request.nFrameId);
    m_strProtocolCode = QString::number(request.nProtocolCode);
    int entries = 0;
    try {
        entries = RunEmbeddedIdEditor(request);
    } catch (const CDBException &e) {
        ShowDatabaseError(e);
    }
    m_btnOk->setEnabled(true);
    // Signals need an identifier to belong to, so they open only when the editor reports entries;
    // after an exception the count is still 0.
    m_btnSignals->setEnabled(entries > 0);
}

void CinsMsg::OnSignals()
{
    const int code = SelectedCode();
    try {
        // A name that is not found leaves g_nEditFrameMsgId as it was; only a database error stops
        // the signal editor from opening.
        if (const auto id = frameedit::FindMsgIdByName(m_nDbSlot, m_edtName->text().trimmed(), code))
            g_nEditFrameMsgId = *id;
    } catch (const CDBException &e) {
        ShowDatabaseError(e);
        return;
    }
    SignalEditorFrameContext frame;
    frame.nDbSlot = m_nDbSlot;
    frame.nProtocolId = code;
    // Cuts the text to the protocol's digits before reading it, as a longer text can remain in the
    // control: with a limit of 3, "1A2B" is read as 1A2, which is 418.
    frame.nMsgId = frameedit::ReadHex(m_edtFrameId->text().trimmed().left(frameedit::IdDigits(code)));
    frame.bPresetRemote = frame.bRemoteFrames = m_chkRemote->isChecked();
    frame.bUsesEmbeddedId = m_chkEmbedded->isChecked();
    frame.bDiagFrames = false;
    frame.strFrameId = m_edtFrameId->text();
    frame.strFrameName = m_edtName->text();
    OpenSignalEditorForFrame(frame);
    ReadControls();
}

// The composer is chosen by the protocol's caption, so these literals must match the list entries
// exactly. Other protocols return before anything is changed.
void CinsMsg::OnAdvanced()
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const QString p = m_cboProtocol->currentText();
    const QString text = m_edtFrameId->text();
    const auto prepare = [&](CFrameIdComposer &dlg) {
        dlg.strFrameId = text;
        dlg.bHex = 1;
        dlg.nDbSlot = uint32_t(m_nDbSlot);
        // Only a composer that opens runs in database mode.
        store->m_bAdvancedIdDisplay = 1;
    };
    int result = QDialog::Rejected;
    bool keepsSavedId = false;
    if (p == QLatin1String("J1850 - 3H (VPWM)") || p == QLatin1String("J1850 - 3H (PWM)")) {
        CAdvancedConfigJ1850 dlg;
        prepare(dlg);
        dlg.strProtocol = p;
        result = RunComposer(dlg);
        keepsSavedId = true;
    } else if (p == QLatin1String("CAN - EXT") && store->m_bGmMode != 0) {
        AdvancedConfigGMLAN dlg;
        prepare(dlg);
        result = RunComposer(dlg);
        keepsSavedId = true;
    } else if (p == QLatin1String("J1939")) {
        AdvancedConfigJ1939 dlg;
        prepare(dlg);
        result = RunComposer(dlg);
    } else {
        return;
    }
    if (result != QDialog::Accepted)
        return;
    // Without the filling flag, setText runs OnChangeFrameId, so a composed identifier counts as
    // typed and enables Save.
    m_edtFrameId->setText(store->m_strComposedId.toUpper());
    store->m_bAdvancedIdDisplay = 0;
    // The update must still find the frame under its last stored identifier, not under the one
    // just composed.
    if (keepsSavedId)
        m_strOrigIdDec = m_strSavedIdDec;
    g_bHexEntryMode = 1;
}

void CinsMsg::OnHelpInfo()
{
    // The help topic is derived from the caption, so changing the caption text can change the page
    // that opens.
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QString::number(frameedit::HelpTopicOfCaption(windowTitle())));
}

void CinsMsg::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1) {
        OnHelpInfo();
        return;
    }
    COzmDialog::keyPressEvent(e);
}

bool CinsMsg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edtFrameId && event->type() == QEvent::KeyPress) {
        // Typing stops at the protocol's digits; a text already longer stays as it is.
        const auto *key = static_cast<QKeyEvent *>(event);
        // Backspace, arrows and other control keys carry no printable text and pass through, so a
        // full field can still be edited.
        const bool inserts = !key->text().isEmpty() && key->text().at(0).isPrint();
        // Selected characters are about to be replaced and do not count. With a limit of 3, "123"
        // swallows another digit, but with one character selected the sum is 3 - 1 = 2 and the key
        // passes.
        if (inserts && m_edtFrameId->text().size() - m_edtFrameId->selectedText().size() >= m_nIdLimit)
            return true;
    }
    // Only observes the event, which still reaches the base class and the control. ReadControls
    // may answer an overlong acronym with a message and take the focus back.
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_edtRate)
            OnKillFocusRate();
        else if (watched == m_edtFrameId || watched == m_edtAcronym)
            ReadControls();
    }
    return COzmDialog::eventFilter(watched, event);
}
