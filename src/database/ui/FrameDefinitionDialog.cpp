/*
 * Builds the frame dialog, fills it for inserting, updating or cloning a frame, and keeps
 * protocol, identifier and data count in step. DoModal runs OnInitDialog first, which selects the
 * protocol, loads a stored frame where there is one and takes the values later edits are compared
 * with; only if that succeeds is the dialog shown. The filling flag separates texts set by code
 * from typing, because both arrive through the same textChanged handlers. Choosing a protocol
 * rebuilds the data count list and the state of the boxes, and for LIN the identifier in turn
 * picks the count. Replaceable runners can stand in for the frame dialog and the embedded id
 * editor.
 */
#include "database/ui/FrameDefinitionDialog.h"
#include "database/ui/EmbeddedIdEditor.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "database/CloneTree.h"
#include "database/DbMgr.h"
#include "database/FrameStore.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/ControlId.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// While a runner is empty, the real dialog is used; the reset below returns both to that state.
FrameDialogRunner s_runner;
EmbeddedIdEditorRunner s_embeddedRunner;
void ResetFrameDialogGlobals()
{
    s_runner = nullptr;
    s_embeddedRunner = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetFrameDialogGlobals);

// Gives a control its numeric id and an object name built from it, so 1018 can be found as
// "control1018". Returns the same pointer, which lets creation and assignment share one line.
template <typename W> W *WithId(W *w, int id)
{
    framework::SetControlId(w, id);
    w->setObjectName(QStringLiteral("control%1").arg(id));
    return w;
}
} // namespace

void SetFrameDialogRunner(FrameDialogRunner runner)
{
    s_runner = std::move(runner);
}

int RunFrameDialog(CinsMsg &dialog)
{
    return s_runner ? s_runner(dialog) : dialog.exec();
}

void SetEmbeddedIdEditorRunner(EmbeddedIdEditorRunner runner)
{
    s_embeddedRunner = std::move(runner);
}

// The editor reads these fields when it starts, so they are set before DoModal. Its dialog result
// is ignored because it always ends as cancelled; the number of listed entries is the answer.
int RunEmbeddedIdEditor(const EmbeddedIdEditorRequest &request)
{
    if (s_embeddedRunner)
        return s_embeddedRunner(request);
    CAddEditEId editor;
    editor.m_nProtocolCode = request.nProtocolCode;
    editor.m_strProtocol = request.strProtocol;
    editor.m_nDbSlot = request.nDbSlot;
    editor.m_nFrameId = long(request.nFrameId);
    editor.m_strFrameIdHex = request.strFrameId;
    editor.DoModal();
    return editor.m_nEntryCount;
}

CinsMsg::CinsMsg(QWidget *parent) : COzmDialog(136, parent)
{
    setObjectName(QStringLiteral("CinsMsg"));
    setWindowTitle(tr("Insert Frame"));
    // Cleared for each new dialog so that OnOk reloads the monitored signals only after an edit
    // made from here on.
    g_bMonitoredSignalEdited = 0;
    BuildControls();
}

CinsMsg::~CinsMsg() = default;

// Called by the constructor, so the controls exist before OnInitDialog fills them. The signals are
// connected here too, which means that any later setText already reaches the handlers.
void CinsMsg::BuildControls()
{
    auto *grid = new QGridLayout(this);
    auto *box = WithId(new QGroupBox(this), 1099);
    auto *fields = new QGridLayout(box);
    m_edtFrameId = WithId(new CNotifyEdit(box), 1018);
    m_edtFrameId->m_bUpperCase = true;
    m_edtIdField = WithId(new QLineEdit(box), 2326);
    m_edtIdField->setReadOnly(true);
    m_btnAdvanced = WithId(new QPushButton(tr("Ad&vanced"), box), 2062);
    m_cboProtocol = WithId(new QComboBox(box), 1215);
    m_edtName = WithId(new QLineEdit(box), 1030);
    m_edtAcronym = WithId(new QLineEdit(box), 1031);
    m_edtRate = WithId(new CFilterEdit(box), 1246);
    m_edtComment = WithId(new QLineEdit(box), 1247);
    m_cboDataCount = WithId(new QComboBox(box), 1331);
    m_chkEmbedded = WithId(new QCheckBox(tr("&Uses Embedded Id"), box), 1252);
    m_chkRemote = WithId(new QCheckBox(tr("&Remote Frame"), box), 335);
    m_btnSignals = WithId(new QPushButton(tr("Add/&Edit Signals"), this), 1249);
    m_btnEmbedded = WithId(new QPushButton(tr("&Add/Edit Embedded Id"), this), 1250);
    m_btnSave = WithId(new QPushButton(tr("&Save"), this), 1251);
    m_btnOk = WithId(new QPushButton(tr("OK"), this), 1011);
    // The last widget of each line advances the row by post-increment, so a widget added to a line
    // has to go before that one.
    int row = 0;
    fields->addWidget(new QLabel(tr("Frame ID ( in Hex )"), box), row, 0);
    fields->addWidget(m_edtFrameId, row, 1);
    fields->addWidget(m_btnAdvanced, row++, 2);
    fields->addWidget(new QLabel(tr("ID - Field"), box), row, 0);
    fields->addWidget(m_edtIdField, row++, 1);
    fields->addWidget(new QLabel(tr("Protocol"), box), row, 0);
    fields->addWidget(m_cboProtocol, row++, 1, 1, 2);
    fields->addWidget(new QLabel(tr("Frame Name"), box), row, 0);
    fields->addWidget(m_edtName, row++, 1, 1, 2);
    fields->addWidget(new QLabel(tr("Acronym"), box), row, 0);
    fields->addWidget(m_edtAcronym, row++, 1, 1, 2);
    fields->addWidget(new QLabel(tr("If transmit periodically default Transmission Rate ( 0 - 30 sec)"), box), row++,
                      0, 1, 3);
    fields->addWidget(m_edtRate, row, 1);
    fields->addWidget(new QLabel(tr("mSecs"), box), row++, 2);
    fields->addWidget(new QLabel(tr("Comment"), box), row, 0);
    fields->addWidget(m_edtComment, row++, 1, 1, 2);
    fields->addWidget(new QLabel(tr("Data Count"), box), row, 0);
    fields->addWidget(m_cboDataCount, row, 1);
    fields->addWidget(new QLabel(tr("Bytes"), box), row++, 2);
    fields->addWidget(m_chkEmbedded, row, 0);
    fields->addWidget(m_chkRemote, row++, 1);
    grid->addWidget(box, 0, 0, 1, 4);
    grid->addWidget(m_btnSignals, 1, 0);
    grid->addWidget(m_btnEmbedded, 1, 1);
    grid->addWidget(m_btnSave, 1, 2);
    grid->addWidget(m_btnOk, 1, 3);
    m_btnOk->setDefault(true);

    // activated and clicked fire for user actions only, so code may set list positions and boxes
    // freely. textChanged also fires for setText, which is why the handlers behind it test
    // m_bFilling.
    connect(m_cboProtocol, &QComboBox::activated, this, [this] { OnSelChangeProtocol(); });
    connect(m_edtFrameId, &QLineEdit::textChanged, this, [this] { OnChangeFrameId(); });
    for (QLineEdit *e : {m_edtName, m_edtAcronym, m_edtComment})
        connect(e, &QLineEdit::textChanged, this, [this] { OnOtherEdited(); });
    connect(m_edtRate, &QLineEdit::textChanged, this, [this] { OnChangeRate(); });
    connect(m_cboDataCount, &QComboBox::activated, this, [this] { OnSelChangeDataCount(); });
    connect(m_chkEmbedded, &QCheckBox::clicked, this, [this] { OnUsesEmbeddedId(); });
    connect(m_chkRemote, &QCheckBox::clicked, this, [this] { OnRemoteFrame(); });
    connect(m_btnSave, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(m_btnOk, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(m_btnEmbedded, &QPushButton::clicked, this, [this] { OnEmbeddedIds(); });
    connect(m_btnSignals, &QPushButton::clicked, this, [this] { OnSignals(); });
    connect(m_btnAdvanced, &QPushButton::clicked, this, [this] { OnAdvanced(); });
    // Only these three need eventFilter: the identifier for its digit limit and its read on
    // leaving, the acronym for its length check and the rate for its default.
    for (QWidget *w : {static_cast<QWidget *>(m_edtFrameId), static_cast<QWidget *>(m_edtAcronym),
                       static_cast<QWidget *>(m_edtRate)})
        w->installEventFilter(this);
}

// Diagnostic mode fills the list with its own set of protocols, so a position there cannot be
// turned into a code and the name is used. OnSelChangeProtocol treats code 0 as no usable
// protocol.
int CinsMsg::SelectedCode() const
{
    if (g_bDiagFrameMode != 0)
        return frameedit::CodeOfName(m_cboProtocol->currentText());
    return frameedit::CodeOfPosition(m_cboProtocol->currentIndex());
}

// Gives -1 when the text is not in the list. Callers test for that, since setCurrentIndex(-1)
// would clear the selection.
int CinsMsg::DataCountIndexOf(const QString &text) const
{
    return m_cboDataCount->findText(text);
}

// Returns false when the frame cannot be loaded, after the reason has been shown. The filling flag
// is up throughout, and each exit has to lower it, or later typing would go unnoticed.
bool CinsMsg::OnInitDialog()
{
    COzmDialog::OnInitDialog();
    const bool diag = g_bDiagFrameMode != 0;
    m_bFilling = true;
    // m_nProtocol is a zero-based list position while protocol codes start at 1, hence the added
    // 1.
    m_nIdLimit = frameedit::IdDigits(m_nProtocol + 1);
    m_edtName->setMaxLength(50);
    m_edtAcronym->setMaxLength(50);
    m_edtComment->setMaxLength(50);
    m_cboProtocol->clear();
    m_cboProtocol->addItems(frameedit::ProtocolNames(diag));
    m_cboProtocol->setCurrentIndex(0);
    const QString displayName =
        frameedit::DatabaseDisplayName(CDbMgr::GetInstance()->m_astrDbFileNames.value(m_nDbSlot));
    COzmGlobalsMgr::GetInstance()->m_strFrameEditorDbName = displayName;
    m_edtRate->setMaxLength(5);
    setWindowTitle(frameedit::FrameDialogCaption(m_strMode, displayName));
    const bool insert = m_strMode == QLatin1String("Insert");
    if (insert) {
        m_edtRate->setText(QStringLiteral("5000"));
        m_cboProtocol->setCurrentIndex(m_nProtocol);
        if (diag) {
            m_chkRemote->setEnabled(false);
            m_chkRemote->setChecked(false);
            m_chkEmbedded->setEnabled(true);
        } else {
            m_chkRemote->setEnabled(true);
        }
        if (m_nFrameType == 1) {
            m_chkRemote->setChecked(true);
            m_chkEmbedded->setChecked(false);
        }
        m_btnSave->setEnabled(false);
        m_btnEmbedded->setEnabled(false);
        m_btnSignals->setEnabled(false);
        // Called after the boxes are preset, so the protocol has the last word and can clear or
        // disable a box that the frame type ticked.
        OnSelChangeProtocol();
    } else {
        // The protocol comes before any loading, because LoadCloneSource and LoadStoredFrame look
        // the frame up under SelectedCode().
        m_cboProtocol->setCurrentIndex(m_nProtocol);
        OnSelChangeProtocol();
        // The opener passes hex text, but the identifier is kept in decimal: "1A" becomes "26".
        m_strOrigIdDec = QString::number(frameedit::ReadHex(m_strSourceId));
        m_strSavedIdDec = m_strOrigIdDec;
        if (m_strMode == QLatin1String("Clone")) {
            try {
                // SaveFrame writes the clone from this source, so it has to stay alive until the
                // dialog ends.
                m_pCloneSource = frameedit::LoadCloneSource(m_nDbSlot, m_strSourceName, SelectedCode());
            } catch (const CDBException &e) {
                ShowDatabaseError(e);
                m_bFilling = false;
                return false;
            }
        }
        if (!LoadStoredFrame()) {
            m_bFilling = false;
            return false;
        }
    }
    if (diag) {
        // Has to follow OnSelChangeProtocol and LoadStoredFrame, which set the same box, caption
        // and enabled states and would undo these. The box is ticked although hidden, because the
        // save code still reads it.
        m_chkEmbedded->setChecked(true);
        m_chkEmbedded->hide();
        m_btnEmbedded->setText(tr("Add/Edit DPIDs"));
        m_btnEmbedded->hide();
        m_btnSignals->hide();
        m_chkRemote->setEnabled(false);
        m_chkRemote->setChecked(false);
    }
    // An insert has no stored frame to compare with; the other modes take the values just loaded
    // as their base.
    if (!insert) {
        ReadControls();
        KeepValues();
    }
    TheApp().m_bFilterHexEntry = 0;
    g_bHexEntryMode = 1;
    if (m_cboDataCount->currentText() == QLatin1String("0")) {
        m_btnSignals->setEnabled(false);
        m_btnEmbedded->setEnabled(false);
    }
    // Save and both edit flags are reset after all filling, so the dialog opens as unedited, and
    // only then does the filling flag fall.
    m_btnSave->setEnabled(false);
    m_bIdEdited = 0;
    m_bOtherEdited = 0;
    m_bFilling = false;
    return true;
}

// Looks the frame up by name, identifier and protocol and copies it to the members and then to the
// controls. It relies on the caller's filling flag, without which the setText calls below would
// mark the frame as edited.
bool CinsMsg::LoadStoredFrame()
{
    const bool diag = g_bDiagFrameMode != 0;
    const int code = SelectedCode();
    std::optional<frameedit::StoredFrame> frame;
    try {
        frame = frameedit::LoadFrame(m_nDbSlot, m_strSourceName, frameedit::ReadHex(m_strSourceId), code, diag);
    } catch (const CDBException &e) {
        ShowDatabaseError(e);
        return false;
    }
    // An empty result means the frame is no longer stored. Returning false makes DoModal give -1
    // without showing the dialog.
    if (!frame) {
        platform::MessageService::Show(frameedit::CFrameGone().m_strError, platform::MsgOk | platform::MsgIconError);
        return false;
    }
    m_strFrameId = frameedit::IdText(code, frame->msgId);
    // m_strLoadedName remains the stored name while m_strName follows the control, so an update
    // can pass both the old name and the new one.
    m_strName = m_strLoadedName = frame->name;
    m_strAcronym = frame->acronym;
    m_nRate = frame->rate;
    m_strComment = frame->comment;
    m_chkEmbedded->setChecked(frame->embedded);
    m_chkRemote->setChecked(frame->remote);
    m_chkEmbedded->setEnabled(false);
    m_chkRemote->setEnabled(false);
    m_btnEmbedded->setEnabled(frame->embedded);
    m_btnSignals->setEnabled(true);
    m_btnSave->setEnabled(false);
    m_cboProtocol->setEnabled(false);
    m_edtName->setText(m_strName);
    m_edtAcronym->setText(m_strAcronym);
    m_edtRate->setText(QString::number(m_nRate));
    m_edtComment->setText(m_strComment);
    m_edtFrameId->setText(m_strFrameId);
    // The stored count after the identifier: a LIN identifier chooses its own count.
    const int at = DataCountIndexOf(frameedit::DataCountEntryOfStored(code, frame->dataCount));
    // A count that is not in the list leaves the last entry, which OnSelChangeProtocol selected.
    if (at >= 0 && !frameedit::IsLin(code))
        m_cboDataCount->setCurrentIndex(at);
    return true;
}

// Takes the comparison base for the next update, at load and after each update that wrote
// something. Texts are trimmed just as CheckUniqueAndUpdate trims the new ones, so added outer
// blanks alone make no difference.
void CinsMsg::KeepValues()
{
    m_strOrigName = m_edtName->text().trimmed();
    m_strOrigAcronym = m_edtAcronym->text().trimmed();
    m_nOrigRate = m_edtRate->text().trimmed().toInt();
    m_strOrigComment = m_edtComment->text().trimmed();
    m_nOrigDataCountSel = m_cboDataCount->currentIndex();
}

bool CinsMsg::ReadControls()
{
    // The control accepts 50 characters, so an acronym of 45 to 50 can be typed but is refused
    // here. The test comes before any assignment, so on false all members keep their earlier
    // values.
    if (m_edtAcronym->text().size() > 44) {
        platform::MessageService::Show(tr("Please enter no more than 44 characters."));
        m_edtAcronym->setFocus();
        return false;
    }
    m_strFrameId = m_edtFrameId->text();
    m_strProtocol = m_cboProtocol->currentText();
    m_strName = m_edtName->text();
    m_strAcronym = m_edtAcronym->text();
    m_strComment = m_edtComment->text();
    bool ok = false;
    // A rate that is not a number leaves m_nRate unchanged: with 5000 held, an emptied field still
    // yields 5000.
    const int rate = m_edtRate->text().trimmed().toInt(&ok);
    if (ok)
        m_nRate = rate;
    return true;
}

// Runs for the user's choice and during OnInitDialog. The identifier is reformatted before the
// count is set, because a LIN count depends on it.
void CinsMsg::OnSelChangeProtocol()
{
    const int code = SelectedCode();
    if (code == 0)
        return;
    m_nProtocol = code - 1;
    m_nIdLimit = frameedit::IdDigits(code);
    if (!m_edtFrameId->text().isEmpty()) {
        const QString text = frameedit::ReformatIdForProtocol(m_edtFrameId->text(), code);
        const bool filling = m_bFilling;
        // Reformatting is not an edit of the identifier, so the flag suppresses OnChangeFrameId's
        // marks. Its old value is restored because OnInitDialog calls this with the flag already
        // up.
        m_bFilling = true;
        m_edtFrameId->setText(text);
        m_bFilling = filling;
    }
    const QStringList counts = frameedit::DataCountEntries(code);
    m_cboDataCount->clear();
    m_cboDataCount->addItems(counts);
    // For LIN the list is locked and entry 0 is only a starting point; OnChangeFrameId then
    // selects the count that belongs to the identifier.
    if (frameedit::IsLin(code)) {
        m_cboDataCount->setCurrentIndex(0);
        m_cboDataCount->setEnabled(false);
        // The identifier's bits choose the count of the new list.
        OnChangeFrameId();
    } else {
        // Preselects the last entry; an empty list gives -1, which means no selection.
        m_cboDataCount->setCurrentIndex(int(counts.size()) - 1);
        m_cboDataCount->setEnabled(true);
        m_edtIdField->clear();
    }
    ReadControls();
    const frameedit::ProtocolControls c = frameedit::ControlsOfProtocol(code, COzmGlobalsMgr::GetInstance()->m_bGmMode);
    m_chkEmbedded->setText(platform::ResString(c.embeddedBoxText));
    m_btnEmbedded->setText(platform::ResString(c.embeddedButtonText));
    // Cleared unticks and disables the box, Enabled makes it usable and keeps its tick, and any
    // other state disables it with the tick left as it is.
    const auto apply = [](QCheckBox *b, frameedit::BoxState s) {
        if (s == frameedit::BoxState::Cleared)
            b->setChecked(false);
        b->setEnabled(s == frameedit::BoxState::Enabled);
    };
    apply(m_chkEmbedded, c.embedded);
    apply(m_chkRemote, c.remote);
    m_btnAdvanced->setEnabled(c.advanced);
    // Comes after apply so that diagnostic frames never end up as remote frames, whatever the
    // protocol allows.
    if (g_bDiagFrameMode != 0) {
        m_chkRemote->setChecked(false);
        m_chkRemote->setEnabled(false);
    }
    // While the dialog is being filled the choice comes from code and must not count as an unsaved
    // change.
    if (!m_bFilling)
        m_btnSave->setEnabled(true);
}

// Shows the field text for the identifier and selects its data count. A count missing from the
// list leaves the selection alone.
void CinsMsg::ShowLinIdField()
{
    const uint32_t id = frameedit::ReadHex(m_edtFrameId->text());
    m_edtIdField->setText(frameedit::LinIdFieldText(id));
    const int at = DataCountIndexOf(frameedit::LinDataCountOfId(id));
    if (at >= 0)
        m_cboDataCount->setCurrentIndex(at);
}

// Typing an identifier clears the mark for other edits, and OnOtherEdited does not set it again
// while m_bIdEdited is 1. The ID field is refreshed during filling as well, so a loaded LIN frame
// shows it at once.
void CinsMsg::OnChangeFrameId()
{
    if (!m_bFilling) {
        m_bIdEdited = 1;
        m_bOtherEdited = 0;
        m_btnSave->setEnabled(true);
    }
    if (frameedit::IsLin(SelectedCode()))
        ShowLinIdField();
    else
        m_edtIdField->clear();
}

// Gives -1 when loading failed, which differs from the 0 that OnOk ends the dialog with.
int CinsMsg::DoModal()
{
    if (!OnInitDialog())
        return -1;
    return exec();
}
