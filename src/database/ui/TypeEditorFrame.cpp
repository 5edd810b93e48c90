/*
 * Carries the shared part of the signal type dialogs from loading a stored signal, through typing
 * and leave checks, to writing and closing. BuildFrame has to run before OnInitDialog, because the
 * opening writes straight into the controls. Values live twice, as control text and as members,
 * and typing alone does not move them into the members; the exchange functions and OnSave do. The
 * enabled state of the Save button is the record of unsaved work: change handlers switch it on, a
 * finished opening or Save switches it off, and OnOk reads it. Type-specific steps are virtual
 * calls placed between the common ones, so their order is part of the contract.
 */
#include "database/ui/TypeEditorFrame.h"

#include "app/AppCoreGlobals.h"
#include "database/AddParamNames.h"
#include "database/AddSignalSave.h"
#include "database/DbMgr.h"
#include "database/SignalMapGrid.h"
#include "database/ui/EdtParam.h"
#include "database/ui/TypingLimit.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/ControlId.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/SimpleLists.h"
#include "platform/CLocaleNumbers.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// A function-local static is built on first use, so the runner can be reached during static
// initialization whatever the order of the source files.
TypeEditorRunner &Runner()
{
    static TypeEditorRunner runner;
    return runner;
}

void ResetTypeEditorRunner()
{
    Runner() = nullptr;
}
// The variable exists so that its initializer registers the reset during static initialization.
const bool s_reg = platform::RegisterGlobalsReset(&ResetTypeEditorRunner);

constexpr int kNameChars = 50;
constexpr int kAcronymChars = 25;

// An integer as the dialog's exchange reads it: blanks around an optional sign and decimal digits, nothing else.
bool ExchangeInt(const QString &text, int *value)
{
    const QString t = text.trimmed();
    int i = (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) ? 1 : 0;
    // A blank text or a lone sign has no digit left: "-" gives i = 1 with size 1 and is refused.
    if (i >= t.size())
        return false;
    // Comparing with '0' and '9' also refuses the inner blank of "1 2" and the decimal digits of
    // other scripts.
    for (int k = i; k < t.size(); ++k)
        if (t.at(k).unicode() < '0' || t.at(k).unicode() > '9')
            return false;
    // Digits alone do not prove the value fits: "99999999999" passes the loop, but toInt overflows
    // and reports false.
    bool ok = false;
    *value = t.toInt(&ok);
    return ok;
}

} // namespace

void SetTypeEditorRunner(TypeEditorRunner runner)
{
    Runner() = std::move(runner);
}

CTypeEditorBase::CTypeEditorBase(const QString &className, const QString &caption, QWidget *parent) : QDialog(parent)
{
    setObjectName(className);
    setWindowTitle(caption);
}

int CTypeEditorBase::DoModal()
{
    // A runner replaces the opening as well as the modal loop, so it must call OnInitDialog itself
    // when it needs loaded fields.
    if (Runner())
        return Runner()(*this);
    OnInitDialog();
    return exec();
}

// ---- the frame

CTypeEditorFrame::CTypeEditorFrame(const QString &className, const QString &caption, const QString &typeCode,
                                   QWidget *parent)
    : CTypeEditorBase(className, caption, parent), m_strTypeCode(typeCode)
{
}

// Call it once, from the derived editor's setup. The order of the add calls gives the rows and, by
// Qt's default of creation order, the tab sequence.
void CTypeEditorFrame::BuildFrame(const CommonIds &ids)
{
    auto *layout = new QVBoxLayout(this);
    auto *fields = new QGridLayout;
    int row = 0;
    QLabel *lastLabel = nullptr;
    // Returns the edit with its own type, so the CNotifyEdit members are assigned without a cast.
    const auto add = [&](auto *edit, const QString &label, int id) {
        framework::SetControlId(edit, id);
        lastLabel = new QLabel(label, this);
        fields->addWidget(lastLabel, row, 0);
        fields->addWidget(edit, row, 1);
        ++row;
        return edit;
    };
    m_edtName = add(new QLineEdit(this), tr("Signal Name"), ids.name);
    m_edtAcronym = add(new QLineEdit(this), tr("Signal Acronym"), ids.acronym);
    m_edtStartByte = add(new CNotifyEdit(this), tr("Start Byte"), ids.startByte);
    m_edtStartBit = add(new CNotifyEdit(this), tr("Start Bit"), ids.startBit);
    // Each add call overwrites lastLabel, so the label must be taken here, before the length row
    // is added.
    m_stcStartBit = lastLabel;
    m_edtLength = add(new CNotifyEdit(this), tr("Length of signal (bits)"), ids.length);
    m_edtDataType = add(new QLineEdit(this), tr("Data Type Description"), ids.dataType);
    m_edtDataType->setEnabled(false);
    m_edtComment = add(new QLineEdit(this), tr("Comment"), ids.comment);
    layout->addLayout(fields);
    m_pTypeLayout = new QVBoxLayout;
    layout->addLayout(m_pTypeLayout);
    auto *buttons = new QHBoxLayout;
    m_btnSave = new QPushButton(tr("&Save"), this);
    framework::SetControlId(m_btnSave, ids.save);
    m_btnSave->setEnabled(false);
    m_btnSave->setDefault(true);
    m_btnOk = new QPushButton(tr("OK"), this);
    framework::SetControlId(m_btnOk, ids.ok);
    // Push buttons in a QDialog are auto-default, so a focused OK would take over as the default
    // button from Save.
    m_btnOk->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(m_btnSave);
    buttons->addWidget(m_btnOk);
    layout->addLayout(buttons);

    // Character limits hold for typing; a stored longer text is shown and kept whole.
    InstallTypingLimit(m_edtName, kNameChars);
    InstallTypingLimit(m_edtAcronym, kAcronymChars);
    InstallTypingLimit(m_edtStartByte, 1);
    InstallTypingLimit(m_edtStartBit, 1);
    InstallTypingLimit(m_edtLength, 2);

    // textChanged also fires for setText, so a program write runs these handlers unless the
    // signals are blocked.
    connect(m_edtName, &QLineEdit::textChanged, this, [this] { OnChangeName(); });
    connect(m_edtAcronym, &QLineEdit::textChanged, this, [this] { OnChangeAcronym(); });
    connect(m_edtStartByte, &QLineEdit::textChanged, this, [this] { OnChangeStartByte(); });
    connect(m_edtStartBit, &QLineEdit::textChanged, this, [this] { OnChangeStartBit(); });
    connect(m_edtLength, &QLineEdit::textChanged, this, [this] { OnChangeLength(); });
    connect(m_edtComment, &QLineEdit::textChanged, this, [this] { OnChangeField(); });
    connect(m_btnSave, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(m_btnOk, &QPushButton::clicked, this, [this] { OnOk(); });
    // The lambdas call the virtual handlers, so a derived editor's override is what runs on
    // leaving a field.
    m_leaveChecks = {{m_edtName, [this] { OnKillfocusName(); }},
                     {m_edtAcronym, [this] { OnKillfocusAcronym(); }},
                     {m_edtStartByte, [this] { OnKillfocusStartByte(); }},
                     {m_edtStartBit, [this] { OnKillfocusStartBit(); }},
                     {m_edtLength, [this] { OnKillfocusLength(); }}};
    // Reaches the widgets that exist at this moment, buttons included. Fields a type adds later
    // need WatchField to be filtered.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

// Watching the same field twice with a check keeps both entries, but eventFilter runs only the
// first, so a common field's check cannot be replaced this way.
void CTypeEditorFrame::WatchField(QWidget *field, std::function<void()> leave)
{
    field->installEventFilter(this);
    if (leave)
        m_leaveChecks.emplace_back(field, std::move(leave));
}

// A snapshot of the opening members. The edited position and length are not in it, which is why
// the checks take them as separate arguments.
TypeEditorSignal CTypeEditorFrame::Signal() const
{
    TypeEditorSignal s;
    s.nParamId = m_nParamId;
    s.nPrmMapId = m_nPrmMapId;
    s.nDataCount = m_nDataCount;
    s.bEmbeddedId = m_bEmbeddedId != 0;
    s.anEmbPrmMapIds = m_anEmbPrmMapIds;
    s.nSlot = m_nSlot;
    s.nProtocolId = m_nProtocolId;
    return s;
}

void CTypeEditorFrame::Show(unsigned id)
{
    platform::MessageService::ShowId(id, platform::MsgOk);
}

// The message comes first, while the refused text is still visible, and the focus last, since the
// message box takes it away.
void CTypeEditorFrame::Apply(QLineEdit *field, const LeaveVerdict &verdict)
{
    for (unsigned id : verdict.anMessages)
        Show(id);
    if (verdict.bReset)
        field->setText(verdict.strReset); // a direct write: its change handler runs
    if (verdict.bFocus)
        field->setFocus();
}

void CTypeEditorFrame::ExchangeToControls()
{
    const auto put = [](QLineEdit *e, const QString &text) {
        // Without the blocker each write would run a change handler, which enables Save and
        // rewrites the changed flags.
        const QSignalBlocker blocker(e);
        e->setText(text);
    };
    put(m_edtName, m_strName);
    put(m_edtAcronym, m_strAcronym);
    put(m_edtStartByte, QString::number(m_nStartByte));
    put(m_edtStartBit, QString::number(m_nStartBit));
    put(m_edtLength, QString::number(m_nLength));
    put(m_edtDataType, m_strDataType);
    put(m_edtComment, m_strComment);
}

bool CTypeEditorFrame::ExchangeFromControls()
{
    const auto refuse = [](QLineEdit *e, const QString &message) {
        platform::MessageService::Show(message);
        e->setFocus();
        return false;
    };
    const auto text = [&](QLineEdit *e, int limit, QString *member) {
        if (e->text().size() > limit)
            return refuse(e, platform::ResString(63976).arg(limit));
        *member = e->text();
        return true;
    };
    const auto integer = [&](QLineEdit *e, int low, int high, int *member) {
        int v = 0;
        // An empty field fails like one out of range, and the member keeps its former value.
        if (!ExchangeInt(e->text(), &v) || v < low || v > high)
            return refuse(e, platform::ResString(63975).arg(low).arg(high));
        *member = v;
        return true;
    };
    // The chain stops at the first refused field, but earlier members are already replaced: with a
    // valid name and a 26-character acronym, m_strName is new and m_strAcronym old. The comment
    // has no limit; the comma expression stores it and yields true.
    return text(m_edtName, kNameChars, &m_strName) && text(m_edtAcronym, kAcronymChars, &m_strAcronym) &&
           integer(m_edtStartByte, 0, 9, &m_nStartByte) && integer(m_edtStartBit, 0, 7, &m_nStartBit) &&
           integer(m_edtLength, 1, 80, &m_nLength) && ((m_strComment = m_edtComment->text()), true);
}

void CTypeEditorFrame::OnInitDialog()
{
    ExchangeToControls();
    m_strDataType = m_strTypeCode;
    PrepareTypeFields();
    m_strParamId = QString::number(m_nParamId);
    TypeEditorCommon common;
    try {
        common = LoadTypeEditorSignal(m_nSlot, m_nParamId);
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError);
    }
    if (!common.bFound) {
        m_btnSave->setEnabled(false);
        return;
    }
    // The members must be filled before the second exchange, which shows them together with the
    // type code set above.
    TakeLoaded(common);
    ExchangeToControls();
    try {
        LoadTypeData();
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError);
    }
    // Loading the type's data may have written to fields whose handlers enable Save, so it is
    // switched off last.
    m_btnSave->setEnabled(false);
    m_edtName->setFocus();
}

// ---- change handlers

void CTypeEditorFrame::OnChangeStartByte()
{
    // The flag is worked out afresh on each change against the member. With 3 held, typing 4 gives
    // "True" and going back to 3 gives "FALSE", yet Save stays enabled.
    ClassState().strStartByteChanged = QStringLiteral("FALSE");
    if (platform::AtoI(m_edtStartByte->text()) != m_nStartByte)
        ClassState().strStartByteChanged = QStringLiteral("True");
    m_btnSave->setEnabled(true);
}

void CTypeEditorFrame::OnChangeStartBit()
{
    ClassState().strStartBitChanged = QStringLiteral("FALSE");
    if (platform::AtoI(m_edtStartBit->text()) != m_nStartBit)
        ClassState().strStartBitChanged = QStringLiteral("True");
    m_btnSave->setEnabled(true);
}

void CTypeEditorFrame::OnChangeField()
{
    m_btnSave->setEnabled(true);
}

// ---- leave checks

void CTypeEditorFrame::OnKillfocusName()
{
    CheckNameUnique(true);
}

void CTypeEditorFrame::OnKillfocusAcronym()
{
    // The exchange reads all the common fields, not just the acronym, so after a success the
    // members hold the typed values before any Save.
    if (!ExchangeFromControls()) {
        Show(Rules() == LeaveRules::Snm ? 63674 : 63136);
        m_edtAcronym->setText(m_strOrigAcronym);
        return;
    }
    CheckNameUnique(false);
}

void CTypeEditorFrame::CheckNameUnique(bool name)
{
    QLineEdit *field = name ? m_edtName : m_edtAcronym;
    const QString text = TrimsUniqueText() ? field->text().trimmed() : field->text();
    try {
        if (!TypeEditorNameTaken(Signal(), text, name))
            return;
    } catch (const CDBException &e) {
        // When the lookup itself fails, nothing is known about the name, so the text stays in the
        // field.
        platform::MessageService::Show(e.m_strError);
        return;
    }
    Show(63863);
    field->clear();
    field->setFocus();
}

void CTypeEditorFrame::TakeLoaded(const TypeEditorCommon &common)
{
    m_strName = common.strName;
    m_strAcronym = common.strAcronym;
    m_nLength = common.nLength;
    m_strComment = common.strComment;
    m_strOrigName = m_strName;
    m_strOrigAcronym = m_strAcronym;
    // The position comes from the members the opener set, not from the loaded row.
    m_nStartByte = m_nOrigStartByte;
    m_nStartBit = m_nOrigStartBit;
}

// Reads the members, not the controls, so a caller must have copied the typed values into them
// first.
TypeEditorCommon CTypeEditorFrame::FieldsToWrite() const
{
    TypeEditorCommon fields;
    fields.strName = m_strName;
    fields.strAcronym = m_strAcronym;
    fields.strComment = m_strComment;
    fields.nLength = m_nLength;
    fields.nStartByte = m_nStartByte;
    fields.nStartBit = m_nStartBit;
    return fields;
}

// TakeLoaded shows the original position, so a later load would bring back the old one without
// this step.
void CTypeEditorFrame::TakeWrittenPosition()
{
    m_nOrigStartByte = m_nStartByte;
    m_nOrigStartBit = m_nStartBit;
}

// The name is judged first: when both are empty, only its message appears. Trimming changes the
// members alone; the controls follow at the next exchange.
bool CTypeEditorFrame::EmptyNamesRefused(unsigned nameMessage, unsigned acronymMessage)
{
    m_strName = m_strName.trimmed();
    if (m_strName.isEmpty()) {
        Show(nameMessage);
        return true;
    }
    m_strAcronym = m_strAcronym.trimmed();
    if (m_strAcronym.isEmpty()) {
        Show(acronymMessage);
        return true;
    }
    return false;
}

bool CTypeEditorFrame::InvalidNamesRefused(unsigned nameMessage, unsigned acronymMessage)
{
    if (CAddParam::IsValidName(m_strName) == 0) {
        Show(nameMessage);
        return true;
    }
    if (CAddParam::IsValidName(m_strAcronym) == 0) {
        Show(acronymMessage);
        return true;
    }
    return false;
}

bool CTypeEditorFrame::PositionRefused(const TypeEditorSignal &signal, const OccupancyMap &map, unsigned overlaps,
                                       unsigned exceeds)
{
    // Two results refuse; any other lets the Save go on.
    switch (CheckTypeEditorPosition(signal, map, m_nStartByte, m_nStartBit, m_nLength)) {
    case PositionCheck::Overlaps: Show(overlaps); return true;
    case PositionCheck::ExceedsDataCount: Show(exceeds); return true;
    default: return false;
    }
}

bool CTypeEditorFrame::StartByteRefused(const TypeEditorSignal &signal, const OccupancyMap &map, int numbering)
{
    const int64_t p = OccupancyPosition(numbering, m_nStartByte, m_nStartBit);
    // The range test must precede the array access. A free first position passes without the
    // lookup; a used one is refused only when the lookup also finds the start byte taken.
    if (p < 0 || p >= kOccupancyPositions || !map.abBitUsed[p] || !TypeEditorStartByteTaken(signal, m_nStartByte))
        return false;
    Show(63199);
    return true;
}

void CTypeEditorFrame::StartBitByNumbering(int numbering)
{
    // Writes the control, not m_nStartBit, so the change handler runs and the member follows at
    // the next read.
    if (numbering != 0)
        m_edtStartBit->setText(numbering == 1 ? QStringLiteral("7") : QStringLiteral("0"));
}

void CTypeEditorFrame::OnKillfocusStartByte()
{
    StartByteLeaveInput in;
    in.bEmbeddedId = m_bEmbeddedId != 0;
    // Typing does not update the member, so the rules receive the typed text and the held value
    // side by side.
    in.nStartByte = m_nStartByte;
    in.nProtocolId = m_nProtocolId;
    in.nDataCount = m_nDataCount;
    in.bDiagFrameMode = g_bDiagFrameMode != 0;
    in.bNumbering = Signal().Numbering() != 0;
    in.rules = Rules();
    Apply(m_edtStartByte, StartByteLeave(m_edtStartByte->text(), in));
}

void CTypeEditorFrame::OnKillfocusStartBit()
{
    Apply(m_edtStartBit, StartBitLeave(m_edtStartBit->text(), Signal().Numbering(), Rules()));
}

void CTypeEditorFrame::OnKillfocusLength()
{
    Apply(m_edtLength, LengthLeave(m_edtLength->text(), m_nProtocolId, m_nDataCount, Rules()));
}

// ---- Save

bool CTypeEditorFrame::SameStartRefused()
{
    // Both flags must be "True" for the lookup; "FALSE" or empty on either passes. Moving from
    // byte 2, bit 0 to byte 3, bit 0 is therefore not looked up here.
    if (ClassState().strStartByteChanged != QLatin1String("True") ||
        ClassState().strStartBitChanged != QLatin1String("True"))
        return false;
    if (!TypeEditorStartTaken(Signal(), m_nStartByte, m_nStartBit))
        return false;
    Show(63978);
    return true;
}

void CTypeEditorFrame::OnSave()
{
    // Leaving the field being edited runs its leave check first.
    m_btnOk->setFocus();
    if (!SaveStartChecks())
        return;
    // The checks below work on the members, so they are filled first. A refused Save leaves them
    // at the typed values, with Save still enabled.
    m_nStartByte = platform::AtoI(m_edtStartByte->text());
    m_nStartBit = platform::AtoI(m_edtStartBit->text());
    m_nLength = platform::AtoI(m_edtLength->text());
    m_strName = TrimsName() ? m_edtName->text().trimmed() : m_edtName->text();
    m_strAcronym = TrimsAcronym() ? m_edtAcronym->text().trimmed() : m_edtAcronym->text();
    m_strComment = m_edtComment->text();
    try {
        if (!TypeChecksBeforeName())
            return;
        if (InvalidNamesRefused(63120, 63121))
            return;
        const TypeEditorSignal signal = Signal();
        if (PositionRefused(signal, BuildTypeEditorOccupancy(signal)))
            return;
        // The name may have been read untrimmed, depending on TrimsName, so a name of blanks is
        // caught only after this trim.
        m_strName = m_strName.trimmed();
        if (m_strName.isEmpty()) {
            Show(63864);
            return;
        }
        if (m_nLength < 0) {
            Show(41655);
            return;
        }
        const QString acronym = m_edtAcronym->text().trimmed();
        // The typing limit does not cut a stored longer text, so a 26-character acronym can still
        // arrive here.
        if (acronym.size() > kAcronymChars) {
            Show(63674);
            return;
        }
        if (acronym.isEmpty()) {
            Show(63169);
            return;
        }
        if (SameStartRefused())
            return;
        if (!TypeChecksAfterSameStart())
            return;
        // The type's step in between is virtual and may have changed the position or the flags, so
        // the start is checked again.
        if (SameStartRefused())
            return;
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError);
        return;
    }
    // This call stands outside the try block: WriteSignal has to report a database failure through
    // bFailed, not by throwing CDBException.
    const TypeEditorWrite written = WriteSignal();
    if (written.bFailed) {
        // Rolled back: the dialog stays as it was before the Save.
        platform::MessageService::Show(written.strError);
        return;
    }
    if (written.bParametersWritten) {
        if (written.bPositionWritten) {
            TakeWrittenPosition();
            RefreshBitLayout(m_nPrmMapId);
        }
        // Lets a later OnOk end with 1.
        m_bSaved = 1;
    }
    ExchangeToControls();
    AfterWrite();
    // Comes after AfterWrite, because changes made there to the type's fields can enable Save
    // again.
    m_btnSave->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{m_edtName, m_edtAcronym, m_edtStartByte, m_edtStartBit,
                                                       m_edtLength, m_edtComment})
        w->setEnabled(true);
}

void CTypeEditorFrame::RefreshBitLayout(int32_t prmMapId)
{
    BitLayoutGrid grid;
    ClearBitLayoutGrid(grid);
    try {
        // The grid is loaded before the list is touched, so a failed read leaves the old rows on
        // screen.
        LoadSignalGrid(m_nSlot, prmMapId, grid);
        CDbMgr *db = CDbMgr::GetInstance();
        for (CRecordset *set :
             std::initializer_list<CRecordset *>{db->m_apParamMapDetGen[m_nSlot], db->m_apParametersGen[m_nSlot]})
            if (set != nullptr && set->IsOpen())
                set->Close();
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError);
        return;
    }
    // Without an open signal editor there is no list to fill, but the recordsets have been closed
    // by then all the same.
    if (g_pSignalEditor == nullptr)
        return;
    g_pSignalEditor->m_lstSignals->setRowCount(0);
    g_pSignalEditor->FillBitLayoutList(grid);
}

// ---- closing

void CTypeEditorFrame::OnOk()
{
    if (m_btnSave->isEnabled()) {
        // Agreeing drops the unsaved changes and ends with 0, even after an earlier Save: save,
        // type one more character, press OK and confirm, and the result is 0, not 1.
        if (platform::MessageService::ShowId(63644, platform::MsgOkCancel) != platform::AnswerOk)
            return;
        m_bEnding = true;
        done(0);
        return;
    }
    // Set before done, since hiding the dialog moves the focus and would otherwise start a leave
    // check on a closing dialog.
    m_bEnding = true;
    if (m_bSaved == 0) {
        done(0);
        return;
    }
    // Cleared so that another run of the same object does not report this run's Save.
    m_bSaved = 0;
    done(1);
}

void CTypeEditorFrame::End(int result)
{
    m_bEnding = true;
    done(result);
}

// QDialog's own reject would give 0, the same as OK without a Save; 2 keeps Escape apart for the
// opener.
void CTypeEditorFrame::reject()
{
    // Escape leaves at once, whatever was typed or saved.
    m_bEnding = true;
    done(2);
}

void CTypeEditorFrame::closeEvent(QCloseEvent *event)
{
    // Ignoring the event stops Qt from closing the window itself; OnOk then ends the run or, when
    // the question is declined, leaves the dialog open.
    event->ignore();
    OnOk();
}

bool CTypeEditorFrame::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("73"));
    return false;
}

void CTypeEditorFrame::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelpInfo();
        event->accept();
        return;
    }
    // The event filter stops Enter at watched children; this catches one that reaches the dialog
    // itself, where QDialog would click the default button, Save.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && SwallowsEnter()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CTypeEditorFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && SwallowsEnter())
            return true; // Enter neither saves nor closes
    }
    // A check may show a message or move the focus, which sends further focus-out events; the
    // first flag keeps those from starting a nested check.
    if (event->type() == QEvent::FocusOut && !m_bInLeaveCheck && !m_bEnding) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // A message box or a popup taking the focus is no leaving of the field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (const auto &[field, check] : m_leaveChecks) {
                if (field != watched)
                    continue;
                m_bInLeaveCheck = true;
                // Qt delivers focus changes synchronously, so when OnSave moves the focus to OK,
                // this check has finished before the fields are read.
                check();
                m_bInLeaveCheck = false;
                break;
            }
        }
    }
    // The focus-out event still goes on to the field after its check, so the widget can do its own
    // focus handling.
    return CTypeEditorBase::eventFilter(watched, event);
}
