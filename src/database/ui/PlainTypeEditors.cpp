/*
 * Runs the editors for SFP, ASC and BCD signals. OnInitDialog loads the signal given by m_nSlot
 * and m_nParamId into members and shows them in the controls; the OnKillfocus methods check single
 * fields as the focus leaves them. OnSave brings the controls back into the members, checks
 * position, names and length, and writes through WritePlainSignal, after which the written
 * position becomes the editor's own. SFP keeps its class state in a static that outlives the
 * dialog, while ASC and BCD share a base class that saves, clears and restores the global
 * g_bHexEntryMode.
 */
#include "database/ui/PlainTypeEditors.h"

#include "app/AppCoreGlobals.h"
#include "database/AddParamNames.h"
#include "database/Recordset.h"
#include "database/ui/TypingLimit.h"
#include "framework/ui/controls/ControlId.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/CLocaleNumbers.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Shared by all CSinglePec objects and reachable from outside through SfpEditorState(), so what
// one editor leaves here is still set when the next one opens.
TypeEditorClassState s_sfp;

void ResetSfpState()
{
    s_sfp = TypeEditorClassState();
}
// The variable exists for its initializer: it registers the reset during static initialization,
// before any editor can be built.
const bool s_reg = platform::RegisterGlobalsReset(&ResetSfpState);

// Highest start byte counted from 0: protocol 3 gives 9 for 10 data bytes and 8 for 9. Everything
// else gives 7, also when the frame has fewer than 8 bytes.
int HighestStartByte(int protocol, int dataCount)
{
    return protocol == 3 && dataCount == 10 ? 9 : protocol == 3 && dataCount == 9 ? 8 : 7;
}

// Eight bits for each byte that HighestStartByte allows, so the two must change together: 9 goes
// with 80, 8 with 72 and 7 with 64.
int HighestLength(int protocol, int dataCount)
{
    return protocol == 3 && dataCount == 10 ? 80 : protocol == 3 && dataCount == 9 ? 72 : 64;
}

bool IsDigit(QChar c)
{
    // Compares with the ASCII digits, since QChar::isDigit would also accept the digits of other
    // scripts.
    return c.unicode() >= '0' && c.unicode() <= '9';
}

} // namespace

TypeEditorClassState &SfpEditorState()
{
    return s_sfp;
}

// ---- SFP

CSinglePec::CSinglePec(QWidget *parent)
    : CTypeEditorFrame(QStringLiteral("CSinglePec"), tr("Edit: SFP"), QStringLiteral("SFP"), parent)
{
    m_nStartBit = 7;
    BuildFrame({1000, 1001, 1002, 1003, 1004, 1008, 1006, 1005, 4});
    InstallTypingLimit(m_edtComment, 50);
    auto *group = new QGroupBox(tr("Single Precision Floating Point"), this);
    auto *box = new QVBoxLayout(group);
    box->addWidget(new QLabel(tr("Unit Description"), group));
    m_cmbUnit = new QComboBox(group);
    m_cmbUnit->setEditable(true);
    m_cmbUnit->setInsertPolicy(QComboBox::NoInsert);
    framework::SetControlId(m_cmbUnit, 1007);
    InstallTypingLimit(m_cmbUnit->lineEdit(), 40);
    box->addWidget(m_cmbUnit);
    TypeLayout()->addWidget(group);
    WatchField(m_cmbUnit);
    WatchField(m_cmbUnit->lineEdit());
    // textEdited comes from typing and not from setEditText, so filling the box on opening does
    // not set bUnitTyped. OnSave hands the flag to WritePlainSignal.
    connect(m_cmbUnit->lineEdit(), &QLineEdit::textEdited, this, [this] {
        ClassState().bUnitTyped = 1;
        OnChangeField();
    });
    // Picking a unit from the list counts as a change of the field but leaves bUnitTyped as it is.
    connect(m_cmbUnit, &QComboBox::activated, this, [this] { OnChangeField(); });
}

TypeEditorClassState &CSinglePec::ClassState()
{
    return s_sfp;
}

// The first exchange shows the members as they stand, the second one the loaded values. When the
// signal is not found, the controls therefore keep the defaults.
void CSinglePec::OnInitDialog()
{
    ExchangeToControls();
    m_strDataType = QStringLiteral("SFP");
    // The state is static, so a mark from an earlier editor has to be removed here.
    ClassState().bUnitTyped = 0;
    try {
        const TypeEditorCommon common = LoadTypeEditorSignal(m_nSlot, m_nParamId);
        if (common.bFound) {
            TakeLoaded(common);
            m_edtLength->setEnabled(false);
        }
        ExchangeToControls();
        int32_t unitId = 0;
        if (common.bFound && LoadSfpUnitId(m_nSlot, m_nParamId, &unitId)) {
            int own = 0;
            const QStringList units = UnitBoxEntries(m_nSlot, unitId, &own);
            // Adding items to an empty combo box selects the first one and emits signals; the
            // blocker holds the box's signals back while it is filled.
            const QSignalBlocker blocker(m_cmbUnit);
            m_cmbUnit->addItems(units);
            // A positive own selects the first entry. With 0 nothing is selected and the text is
            // emptied as well, so OnSave will ask for a unit.
            m_cmbUnit->setCurrentIndex(own > 0 ? 0 : -1);
            if (own == 0)
                m_cmbUnit->setEditText(QString());
        } else {
            const QSignalBlocker blocker(m_cmbUnit);
            m_cmbUnit->setEditText(QString());
        }
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError);
    }
    // Stands after the exchanges and outside the try, so the editor opens with Save disabled
    // whatever filling the fields did and even when loading failed.
    m_btnSave->setEnabled(false);
    m_edtName->setFocus();
}

void CSinglePec::OnKillfocusStartByte()
{
    const QString t = m_edtStartByte->text();
    const int v = platform::AtoI(t);
    // An embedded signal takes start bytes 1 to 7. A value below 1 brings only the message and the
    // text stays; one above 7 is also replaced by 1. The protocol's limit below is not applied to
    // it.
    if (m_bEmbeddedId != 0) {
        if (v < 1) {
            Show(g_bDiagFrameMode != 0 ? 63127 : 63126);
        } else if (v > 7) {
            Show(63727);
            m_edtStartByte->setText(QStringLiteral("1"));
        }
        return;
    }
    // A too large digit is corrected without a word; any other character is left to Save's exchange.
    const int highest = HighestStartByte(m_nProtocolId, m_nDataCount);
    const int numbering = Signal().Numbering();
    // With a highest byte of 7, an entered 8 becomes 7 under numbering 1 and 0 under another
    // nonzero numbering; numbering 0 leaves it alone. With a highest byte of 9 no single digit can
    // be too large.
    if (t.size() == 1 && IsDigit(t.at(0)) && v > highest && numbering != 0)
        m_edtStartByte->setText(numbering == 1 ? QString::number(highest) : QStringLiteral("0"));
}

void CSinglePec::OnKillfocusStartBit()
{
    const QString t = m_edtStartBit->text();
    unsigned message = 0;
    // Looks at characters, not at the number, and stops at the first bad one: "9x" is reported for
    // its 9 and the x is not reached. Blanks are skipped, and an empty text passes.
    for (const QChar c : t) {
        if (c == QLatin1Char(' '))
            continue;
        if (!IsDigit(c)) {
            message = 64069;
            break;
        }
        if (c.digitValue() > 7) {
            message = 63135;
            break;
        }
    }
    if (message == 0)
        return;
    Show(message);
    StartBitByNumbering(Signal().Numbering());
    m_edtStartBit->setFocus();
}

void CSinglePec::OnKillfocusLength()
{
    const int v = platform::AtoI(m_edtLength->text());
    // Replaces a length out of range without a message: 72 stays for protocol 3 with 9 data bytes
    // and becomes 8 for a frame of 8.
    if (v < 1 || v > HighestLength(m_nProtocolId, m_nDataCount))
        m_edtLength->setText(QStringLiteral("8"));
}

void CSinglePec::OnSave()
{
    // A field the exchange refuses stops the Save after its message: nothing is written.
    if (!ExchangeFromControls())
        return;
    try {
        const TypeEditorSignal signal = Signal();
        const OccupancyMap map = BuildTypeEditorOccupancy(signal);
        m_btnOk->setFocus();
        const int numbering = signal.Numbering();
        if (numbering != 0 && StartByteRefused(signal, map, numbering))
            return;
        // The order of the tests decides which message appears: the first refusal ends the chain,
        // so the later checks neither run nor show anything.
        if (PositionRefused(signal, map) || EmptyNamesRefused(63864, 63147) || InvalidNamesRefused(63120, 63121))
            return;
        // Trimmed for the test only, so a unit made of blanks counts as missing.
        if (m_cmbUnit->currentText().trimmed().isEmpty()) {
            Show(63835);
            m_cmbUnit->setFocus();
            return;
        }
        if (m_nLength < 0) {
            Show(41655);
            return;
        }
        // The unit as typed, blanks included.
        m_strUnit = m_cmbUnit->currentText();
        // The start is looked up only when both the start byte and the start bit are marked as
        // changed; the marks are the text "True", not flags.
        if (ClassState().strStartByteChanged == QLatin1String("True") &&
            ClassState().strStartBitChanged == QLatin1String("True") &&
            TypeEditorStartTaken(signal, m_nStartByte, m_nStartBit)) {
            Show(63978);
            return;
        }
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError);
        return;
    }
    // Signal() is called again for the write, and the original start byte and bit go along beside
    // the new fields.
    const TypeEditorWrite w = WritePlainSignal(Signal(), FieldsToWrite(), m_nOrigStartByte, m_nOrigStartBit, true,
                                               m_strUnit, ClassState().bUnitTyped != 0);
    if (w.bFailed) {
        platform::MessageService::Show(w.strError);
        return;
    }
    // Only a Save that wrote the signal counts as one; Save is disabled by the position's write.
    if (w.bParametersWritten)
        m_bSaved = 1;
    if (w.bPositionWritten) {
        // The members take over the written position first, because the exchange after it shows
        // the members.
        TakeWrittenPosition();
        ExchangeToControls();
        m_btnSave->setEnabled(false);
        RefreshBitLayout(m_nPrmMapId);
    }
}

// ---- ASC and BCD

CDecimalTypeEditor::CDecimalTypeEditor(const QString &className, const QString &caption, const QString &typeCode,
                                       QWidget *parent)
    : CTypeEditorFrame(className, caption, typeCode, parent)
{
}

void CDecimalTypeEditor::OnInitDialog()
{
    ExchangeToControls();
    // Must be read before the next line clears it. OnInitDialog may run only once per opening: a
    // second run would save the 0 set by the first, and the earlier mode would be lost.
    m_nSavedHexEntryMode = g_bHexEntryMode;
    g_bHexEntryMode = 0;
    try {
        // TypeAsciiDelimited is only reopened: no use of these editors changes it.
        const TypeEditorCommon common = LoadTypeEditorSignal(m_nSlot, m_nParamId);
        m_strDataType = TypeCode();
        if (common.bFound)
            TakeLoaded(common);
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError);
    }
    ExchangeToControls();
    m_btnSave->setEnabled(false);
    m_edtName->setFocus();
}

// An enabled Save button stands for unsaved changes. Any answer but OK keeps the editor open,
// still in decimal entry; OK drops the changes and ends with 0. Every path that ends the editor
// restores the entry mode first.
void CDecimalTypeEditor::OnOk()
{
    if (m_btnSave->isEnabled()) {
        if (platform::MessageService::ShowId(UnsavedQuestion(), platform::MsgOkCancel) != platform::AnswerOk)
            return;
        g_bHexEntryMode = m_nSavedHexEntryMode;
        End(0);
        return;
    }
    g_bHexEntryMode = m_nSavedHexEntryMode;
    // Taken before m_bSaved is cleared: 1 when a Save wrote the signal's row while the editor was
    // open, otherwise 0.
    const int result = m_bSaved != 0 ? 1 : 0;
    m_bSaved = 0;
    End(result);
}

void CDecimalTypeEditor::reject()
{
    // Restored before the base class gets to close the dialog.
    g_bHexEntryMode = m_nSavedHexEntryMode;
    CTypeEditorFrame::reject();
}

bool CDecimalTypeEditor::ExchangedAndPlaced(unsigned overlaps, unsigned exceeds)
{
    // A field the exchange refuses stops the Save after its message: nothing is written.
    if (!ExchangeFromControls())
        return false;
    try {
        const TypeEditorSignal signal = Signal();
        // Built after the exchange, so the position is checked against the values now in the
        // fields. A database error while building it counts as a refusal.
        const OccupancyMap map = BuildTypeEditorOccupancy(signal);
        m_btnOk->setFocus();
        return !PositionRefused(signal, map, overlaps, exceeds);
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError);
        return false;
    }
}

bool CDecimalTypeEditor::WriteAndFollow()
{
    const TypeEditorWrite w = WritePlainSignal(Signal(), FieldsToWrite(), m_nOrigStartByte, m_nOrigStartBit);
    if (w.bFailed) {
        platform::MessageService::Show(w.strError);
        return false;
    }
    m_btnSave->setEnabled(false);
    if (w.bPositionWritten) {
        // Has to come before the exchange below, which would otherwise show the members from
        // before the write.
        TakeWrittenPosition();
        RefreshBitLayout(m_nPrmMapId);
    }
    ExchangeToControls();
    // Disabled once more because refilling the fields can run their change handlers.
    m_btnSave->setEnabled(false);
    for (QWidget *f : std::initializer_list<QWidget *>{m_edtName, m_edtAcronym, m_edtStartByte, m_edtStartBit,
                                                       m_edtLength, m_edtComment})
        f->setEnabled(true);
    // Only a Save that wrote the signal's row counts as one.
    if (w.bParametersWritten)
        m_bSaved = 1;
    return true;
}

CASCII::CASCII(QWidget *parent)
    : CDecimalTypeEditor(QStringLiteral("CASCII"), tr("Edit: ASC"), QStringLiteral("ASC"), parent)
{
    m_nStartBit = 7;
    BuildFrame({1000, 1001, 1002, 1003, 1004, 1010, 1006, 1005, 1007});
    InstallTypingLimit(m_edtComment, 50);
}

void CASCII::OnKillfocusStartByte()
{
    const QString t = m_edtStartByte->text();
    const int v = platform::AtoI(t);
    const int highest = HighestStartByte(m_nProtocolId, m_nDataCount);
    if (t.isEmpty()) {
        Show(63128);
        m_edtStartByte->setText(QStringLiteral("0"));
        return;
    }
    if (m_bEmbeddedId != 0) {
        if (v < 1 || v > 7) {
            // The message depends on m_nStartByte, the value of the last exchange, and not on the
            // text just typed. With a member of 1 or more the field goes back to 1 silently.
            if (m_nStartByte < 1)
                Show(g_bDiagFrameMode != 0 ? 63127 : 63126);
            m_edtStartByte->setText(QStringLiteral("1"));
            return;
        }
    } else if (v < 0 || v > highest) {
        // The message follows the limit in force, so each highest byte of 9, 8 or 7 has its own.
        Show(highest == 9 ? 63129 : highest == 8 ? 63130 : 63131);
        m_edtStartByte->setText(QStringLiteral("0"));
        return;
    }
    // Unlike the range checks above, a refusal for the form of the text also puts the focus back
    // into the field.
    const auto refuse = [&](unsigned message) {
        Show(message);
        m_edtStartByte->setText(QStringLiteral("0"));
        m_edtStartByte->setFocus();
    };
    // Catches texts whose value is in range: "05" reads as 5 and passes the checks above but has
    // two characters.
    if (t.size() > 1) {
        refuse(63132);
        return;
    }
    for (const QChar c : t) {
        if (c == QLatin1Char(' '))
            continue;
        if (!IsDigit(c)) {
            refuse(64069);
            return;
        }
        if (v < 0 || v > highest) {
            refuse(highest == 9 ? 63133 : highest == 8 ? 63134 : 63135);
            return;
        }
    }
}

void CASCII::OnKillfocusStartBit()
{
    const QString t = m_edtStartBit->text();
    unsigned message = 0;
    // Here, unlike in the SFP editor, empty and longer texts are refused too: "7" passes, "8"
    // gives 63135 and "12" gives 41658. A single blank passes.
    if (t.isEmpty()) {
        message = 63137;
    } else if (t.size() > 1) {
        message = 41658;
    } else {
        for (const QChar c : t) {
            if (c == QLatin1Char(' '))
                continue;
            message = !IsDigit(c) ? 64069 : c.digitValue() > 7 ? 63135 : 0;
            if (message != 0)
                break;
        }
    }
    if (message == 0)
        return;
    Show(message);
    StartBitByNumbering(Signal().Numbering());
    m_edtStartBit->setFocus();
}

void CASCII::OnKillfocusLength()
{
    const QString t = m_edtLength->text();
    const int v = platform::AtoI(t);
    const int highest = HighestLength(m_nProtocolId, m_nDataCount);
    unsigned message = 0;
    // An empty text reads as 0 and so passes this test, which is why emptiness is asked next,
    // before the range check would claim it. A length of 12 stops here; 72 passes and is refused
    // below when the highest length is 64.
    if (v % 8 != 0)
        message = 63122;
    else if (t.isEmpty())
        message = 63141;
    else if (v < 1 || v > highest)
        message = highest == 80 ? 63138 : highest == 72 ? 63139 : 63140;
    if (message == 0)
        return;
    Show(message);
    m_edtLength->setText(QStringLiteral("8"));
}

void CASCII::OnSave()
{
    if (!ExchangedAndPlaced(63117, 63118))
        return;
    // Read from the control again and trimmed, so a name of blanks counts as empty and the written
    // name has no blanks around it.
    m_strName = m_edtName->text().trimmed();
    if (m_strName.isEmpty()) {
        Show(63119);
        return;
    }
    m_strAcronym = m_edtAcronym->text().trimmed();
    if (m_strAcronym.isEmpty()) {
        Show(63167);
        return;
    }
    if (InvalidNamesRefused(63120, 63121))
        return;
    if (m_nLength % 8 != 0 || m_nLength > 64) {
        Show(63122);
        return;
    }
    // The result is not needed: a failed write has already shown its message, and the editor stays
    // open either way.
    WriteAndFollow();
}

CBCD::CBCD(QWidget *parent) : CDecimalTypeEditor(QStringLiteral("CBCD"), tr("Edit: BCD"), QStringLiteral("BCD"), parent)
{
    BuildFrame({1404, 1405, 1406, 1407, 1408, 1409, 1410, 1411, 1412});
    InstallTypingLimit(m_edtComment, 50);
}

void CBCD::OnKillfocusStartByte()
{
    const QString t = m_edtStartByte->text();
    const int v = platform::AtoI(t);
    // Only a non-empty start byte out of range in an embedded signal is handled here. An empty
    // text and all other cases go to the base class.
    if (m_bEmbeddedId != 0 && !t.isEmpty() && (v < 1 || v > 7)) {
        if (m_nStartByte < 1)
            Show(g_bDiagFrameMode != 0 ? 63127 : 63126);
        m_edtStartByte->setText(QStringLiteral("1"));
        return;
    }
    CTypeEditorFrame::OnKillfocusStartByte();
}

void CBCD::OnKillfocusStartBit()
{
    // The verdict comes from the common rules; this editor only changes it so that any message
    // also returns the focus to the field.
    LeaveVerdict verdict = StartBitLeave(m_edtStartBit->text(), Signal().Numbering(), Rules());
    if (!verdict.anMessages.empty())
        verdict.bFocus = true; // also after the empty text
    Apply(m_edtStartBit, verdict);
}

void CBCD::OnKillfocusAcronym()
{
    // When the exchange refuses a field, the original acronym is put back and the uniqueness check
    // is left out, as the members may not match the controls.
    if (!ExchangeFromControls()) {
        m_edtAcronym->setText(m_strOrigAcronym);
        return;
    }
    CheckNameUnique(false);
}

void CBCD::OnSave()
{
    // The empty fields and the length range are tested on the control texts before the exchange,
    // so each gets its own message and the focus goes to the field concerned.
    if (m_edtLength->text().trimmed().isEmpty()) {
        Show(63141);
        m_edtLength->setText(QStringLiteral("8"));
        m_edtLength->setFocus();
        return;
    }
    if (m_edtStartByte->text().trimmed().isEmpty()) {
        Show(63148);
        m_edtStartByte->setFocus();
        return;
    }
    const int length = platform::AtoI(m_edtLength->text());
    if (length < 8 || length > 32) {
        Show(63984);
        m_edtLength->setFocus();
        return;
    }
    if (!ExchangedAndPlaced(63200, 63202))
        return;
    // Works on the member filled by the exchange. Name and acronym are each trimmed, then tested
    // for emptiness and validity, so the first problem found decides the message.
    m_strName = m_strName.trimmed();
    if (m_strName.isEmpty()) {
        Show(63864);
        return;
    }
    if (CAddParam::IsValidName(m_strName) == 0) {
        Show(63120);
        return;
    }
    m_strAcronym = m_strAcronym.trimmed();
    if (m_strAcronym.isEmpty()) {
        Show(63167);
        return;
    }
    if (CAddParam::IsValidName(m_strAcronym) == 0) {
        Show(63857);
        return;
    }
    // Together with the range check above this leaves 8, 12, 16 and so on up to 32: a length of 30
    // passes the range but is refused here.
    if (m_nLength % 4 != 0) {
        Show(63985);
        return;
    }
    WriteAndFollow();
}
