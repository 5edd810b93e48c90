/*
 * Shows and saves a signal's scaling (resolution, offset, limits, default value, unit) in one
 * editor base class, which an unsigned and a signed subclass configure with their own control ids.
 * On opening, the fields get the member values and then the signal's stored row. On Save, the
 * checks turn the field texts back into members, and WriteSignal builds its record from those
 * members, so the checks must have run first. Whether a unit was typed is kept per editor class
 * rather than per dialog, and PrepareTypeFields clears it.
 */
#include "database/ui/ScaledEditors.h"

#include "database/ScaledRange.h"

#include "database/AddSignalSave.h"
#include "database/ui/TypingLimit.h"
#include "framework/ui/controls/ControlId.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/ValidateEdit.h"
#include "platform/CLocaleNumbers.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace {

// One state per editor class, shared by successive dialogs of that class. It outlives a dialog, so
// each opening has to clear what it must not inherit.
TypeEditorClassState s_unm;
TypeEditorClassState s_snm;

void ResetEditorStates()
{
    s_unm = TypeEditorClassState();
    s_snm = TypeEditorClassState();
}
// The constant exists for its initializer, which registers the reset during static initialization.
const bool s_reg = platform::RegisterGlobalsReset(&ResetEditorStates);

// Longest unit text, in characters, that the typing limit of the unit box is given.
constexpr int kUnitChars = 40;

QString Eight(double v)
{
    return QString::asprintf("%.8f", v);
}

// True when the text holds nothing but ASCII digits and the allowed characters. Their order is not
// looked at, and an empty text passes, so callers that need a value must test for emptiness
// themselves.
bool OnlyChars(const QString &text, const char *allowed)
{
    // Codes above 127 are refused before the cast to char. Without that test U+012E would be cut
    // to 0x2E and pass as a dot.
    for (const QChar c : text)
        if (c.unicode() > 127 ||
            (!(c.unicode() >= '0' && c.unicode() <= '9') && !QByteArray(allowed).contains(char(c.unicode()))))
            return false;
    return true;
}

} // namespace

TypeEditorClassState &UnmEditorState()
{
    return s_unm;
}

TypeEditorClassState &SnmEditorState()
{
    return s_snm;
}

CScaledEditor::CScaledEditor(const QString &className, const QString &caption, const QString &typeCode,
                             bool isSigned, QWidget *parent)
    : CTypeEditorFrame(className, caption, typeCode, parent), m_bSigned(isSigned)
{
}

// Must run in the subclass constructor, since the base constructor leaves the control pointers
// null. Controls are created in the order of their rows; the signals are connected only when all
// of them exist.
void CScaledEditor::BuildScaledFields(const CommonIds &common, const TypeIds &ids)
{
    BuildFrame(common);
    auto *group = new QGroupBox(tr("Scaled Data Type Signal"), this);
    auto *grid = new QGridLayout(group);
    int row = 0;
    // Takes the next grid row on each call, so the order of the calls is the order on screen.
    const auto add = [&](QWidget *w, const QString &label, int id) {
        framework::SetControlId(w, id);
        grid->addWidget(new QLabel(label, group), row, 0);
        grid->addWidget(w, row, 1);
        ++row;
    };
    m_edtResolution = new CSignalDataEdit(group);
    add(m_edtResolution, tr("Resolution"), ids.resolution);
    m_edtOffset = new CSignalDataEdit(group);
    add(m_edtOffset, tr("Offset"), ids.offset);
    m_edtLowerLimit = new CSignalDataEdit(group);
    add(m_edtLowerLimit, tr("Lower Limit"), ids.lowerLimit);
    m_edtUpperLimit = new CSignalDataEdit(group);
    add(m_edtUpperLimit, tr("Upper Limit"), ids.upperLimit);
    m_edtSignedFlag = new QLineEdit(group);
    // For display only, yet its text counts: TypeChecksBeforeName reads it back to choose the raw
    // range.
    m_edtSignedFlag->setEnabled(false);
    m_edtSignedFlag->setFocusPolicy(Qt::NoFocus);
    add(m_edtSignedFlag, tr("Signed Flag"), ids.signedFlag);
    m_edtDefaultValue = new CSignalDataEdit(group);
    add(m_edtDefaultValue, tr("Default Value"), ids.defaultValue);
    m_cmbUnit = new QComboBox(group);
    // Has to come before the uses of lineEdit() below, which returns null for a box that is not
    // editable.
    m_cmbUnit->setEditable(true);
    // Return in the box adds no entry to the list. A new unit is stored only through the Save, by
    // way of bAddUnit.
    m_cmbUnit->setInsertPolicy(QComboBox::NoInsert);
    add(m_cmbUnit, tr("Unit Description"), ids.unit);
    TypeLayout()->addWidget(group);

    // textChanged also fires for setText from code, so a programmatic write counts as a change
    // unless the field's signals are blocked.
    for (QLineEdit *e : {static_cast<QLineEdit *>(m_edtResolution), static_cast<QLineEdit *>(m_edtOffset),
                         static_cast<QLineEdit *>(m_edtLowerLimit), static_cast<QLineEdit *>(m_edtUpperLimit),
                         static_cast<QLineEdit *>(m_edtDefaultValue)})
        connect(e, &QLineEdit::textChanged, this, [this] { OnChangeField(); });
    // textEdited fires for typing alone. Picking an entry or filling the box from code therefore
    // does not mark the unit as typed.
    connect(m_cmbUnit->lineEdit(), &QLineEdit::textEdited, this, [this] { OnEditchangeUnit(); });
    connect(m_cmbUnit, &QComboBox::activated, this, [this] { OnSelchangeUnit(); });
    // Resolution and upper limit have sign rules of their own on leaving; the three fields after
    // them share the plain numeric check.
    WatchField(m_edtResolution, [this] { OnKillfocusResolution(); });
    WatchField(m_edtUpperLimit, [this] { OnKillfocusUpperLimit(); });
    // The pointer is captured by value because the loop variable changes and is gone by the time a
    // handler runs.
    for (QLineEdit *e : {static_cast<QLineEdit *>(m_edtOffset), static_cast<QLineEdit *>(m_edtLowerLimit),
                         static_cast<QLineEdit *>(m_edtDefaultValue)})
        WatchField(e, [this, e] { OnKillfocusNumber(e); });
    WatchField(m_cmbUnit);
    WatchField(m_cmbUnit->lineEdit());
    InstallTypingLimit(m_cmbUnit->lineEdit(), kUnitChars);
}

// ---- handlers

void CScaledEditor::OnEditchangeUnit()
{
    // WriteSignal passes this on as bAddUnit. It stays set until PrepareTypeFields clears it on
    // the next opening.
    ClassState().bUnitTyped = 1;
    OnChangeField();
}

// Leaves bUnitTyped alone, as a picked unit is already one of the entries.
void CScaledEditor::OnSelchangeUnit()
{
    OnChangeField();
}

// A character filter, not a parse. Digits, dots and spaces pass anywhere, other white space only
// in first place. The unsigned editor lets a minus sign through here and leaves it to the field's
// own handler; the signed editor refuses one after the first character, so "5-3" is emptied there.
bool CScaledEditor::CheckNumericField(QLineEdit *field)
{
    const QString t = field->text();
    if (t.isEmpty())
        return true;
    if (m_bSigned && t.startsWith(QLatin1Char('-')))
        return true; // a text that begins with a minus sign is not looked at further
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        const bool digit = c.unicode() >= '0' && c.unicode() <= '9';
        const bool first = i == 0 && (c.isSpace() || (!m_bSigned && c == QLatin1Char('-')));
        if (digit || first || c == QLatin1Char(' ') || c == QLatin1Char('.') || (!m_bSigned && c == QLatin1Char('-')))
            continue;
        Show(64069);
        // Clearing emits textChanged, so OnChangeField runs for the refused text too.
        field->clear();
        field->setFocus();
        return false;
    }
    return true;
}

// Refuses zero and negative resolutions in the signed editor, but only a minus sign in the
// unsigned one, where zero waits for the Save checks. These refusals keep the text and return the
// focus; only CheckNumericField empties the field.
void CScaledEditor::OnKillfocusResolution()
{
    if (m_bSigned) {
        m_dResolution = platform::AtoF(m_edtResolution->text());
        if (m_dResolution == 0) {
            Show(63170);
            m_edtResolution->setFocus();
            return;
        }
        if (m_edtResolution->text().startsWith(QLatin1Char('-'))) {
            Show(63420);
            m_edtResolution->setFocus();
        }
        // Runs after the negative message as well, but a text with a leading minus passes there at
        // once, so no second message follows.
        CheckNumericField(m_edtResolution);
        return;
    }
    if (m_edtResolution->text().contains(QLatin1Char('-'))) {
        Show(63420);
        m_edtResolution->setFocus();
        return;
    }
    CheckNumericField(m_edtResolution);
}

// The unsigned editor refuses a minus sign at any position here, because CheckNumericField would
// accept it.
void CScaledEditor::OnKillfocusUpperLimit()
{
    if (!m_bSigned && m_edtUpperLimit->text().contains(QLatin1Char('-'))) {
        Show(63979);
        m_edtUpperLimit->setFocus();
        return;
    }
    CheckNumericField(m_edtUpperLimit);
}

void CScaledEditor::OnKillfocusNumber(QLineEdit *field)
{
    CheckNumericField(field);
}

// ---- opening

void CScaledEditor::PrepareTypeFields()
{
    // The flag is class-wide, so a unit typed in an earlier dialog would otherwise be added by
    // this one's Save.
    ClassState().bUnitTyped = 0;
    // Signals are blocked so that these starting values do not run the change handler.
    const auto put = [](QLineEdit *e, double v) {
        const QSignalBlocker blocker(e);
        e->setText(QString::number(v));
    };
    // The members as the exchange shows them before a signal is loaded.
    put(m_edtResolution, m_dResolution);
    put(m_edtOffset, m_dOffset);
    put(m_edtLowerLimit, m_dLowerLimit);
    put(m_edtUpperLimit, m_dUpperLimit);
    put(m_edtDefaultValue, m_dDefaultValue);
}

// Without a stored row the prepared values stay and the Signed Flag remains empty, a case
// TypeChecksBeforeName handles.
void CScaledEditor::LoadTypeData()
{
    const ScaledData data = LoadScaledData(m_nSlot, m_nParamId);
    if (!data.bFound)
        return;
    // Direct writes: their change handlers run (opening disables Save afterwards).
    m_edtResolution->setText(Eight(data.dResolution));
    m_edtUpperLimit->setText(Eight(data.dUpperLimit));
    m_edtOffset->setText(Eight(data.dOffset));
    m_edtLowerLimit->setText(Eight(data.dLowerLimit));
    m_edtDefaultValue->setText(Eight(data.dDefaultValue));
    m_dResolution = data.dResolution;
    m_dOffset = data.dOffset;
    m_dLowerLimit = data.dLowerLimit;
    m_dUpperLimit = data.dUpperLimit;
    m_edtSignedFlag->setText(m_bSigned ? QStringLiteral("Yes") : QStringLiteral("No"));
    int own = 0;
    const QStringList units = UnitBoxEntries(m_nSlot, data.nUnitId, &own);
    // Blocks the box only. Its line edit needs no blocker, since textEdited does not fire for text
    // set from code.
    const QSignalBlocker blocker(m_cmbUnit);
    m_cmbUnit->clear();
    m_cmbUnit->addItems(units);
    // The signal's unit heads the list, selected; one that matches no unit shows none.
    m_cmbUnit->setCurrentIndex(own > 0 ? 0 : -1);
    // With the text left empty, TypeChecksAfterSameStart refuses the Save until a unit is entered.
    if (own == 0)
        m_cmbUnit->setEditText(QString());
}

// ---- Save

bool CScaledEditor::TypeChecksBeforeName()
{
    // Checks one field and stores its number. A refused text is replaced by the reset value, which
    // is 1 for the resolution because 0 would be refused next, and the member keeps its old value.
    const auto field = [&](QLineEdit *e, unsigned refusal, const char *reset, double *member) {
        if (!OnlyChars(e->text(), ".-+")) {
            Show(refusal);
            e->setText(QLatin1String(reset));
            e->setFocus();
            return false;
        }
        *member = platform::AtoF(e->text());
        return true;
    };
    if (!field(m_edtResolution, 63171, "1.00000000", &m_dResolution))
        return false;
    if (m_dResolution == 0) {
        Show(63445);
        return false;
    }
    // A negative resolution in the unsigned editor gets past this point and is stopped by
    // TypeChecksAfterSameStart.
    if (m_bSigned && m_dResolution < 0) {
        Show(63420);
        return false;
    }
    // The chain stops at the first refused field, so the user sees one message at a time; members
    // of the fields before it are already updated.
    if (!field(m_edtOffset, 63172, "0.00000000", &m_dOffset) ||
        !field(m_edtLowerLimit, 63173, "0.00000000", &m_dLowerLimit) ||
        !field(m_edtUpperLimit, 63174, "0.00000000", &m_dUpperLimit) ||
        !field(m_edtDefaultValue, 63176, "0.00000000", &m_dDefaultValue))
        return false;
    // Equal limits are accepted, and the default value may lie on either limit.
    if (m_dLowerLimit > m_dUpperLimit) {
        Show(63175);
        return false;
    }
    if (m_dDefaultValue > m_dUpperLimit) {
        Show(63178);
        return false;
    }
    if (m_dDefaultValue < m_dLowerLimit) {
        Show(63177);
        return false;
    }
    // The raw range of the length, by the Signed Flag's text (empty when the signal has no TypeScaled row),
    // computed in floating point for every length up to 80 bits.
    const QString flag = m_edtSignedFlag->text();
    const int length = m_nLength;
    // For a length of 8, "No" gives 0 to 255, "Yes" gives -128 to 127, and an empty flag gives 0
    // to 127.
    const double highest =
        flag == QLatin1String("No") ? std::ldexp(1.0, length) - 1.0 : std::ldexp(1.0, length - 1) - 1.0;
    const double lowest = flag == QLatin1String("Yes") ? -std::ldexp(1.0, length - 1) : 0.0;
    const double upper = platform::AtoF(m_edtUpperLimit->text());
    const double lower = platform::AtoF(m_edtLowerLimit->text());
    // A negative resolution turns the raw ends around: the bounds are the smaller and the larger scaled end.
    const ScaledRange physical = ScaleRawRange(lowest, highest, m_dResolution, m_dOffset);
    const double physicalMax = physical.dHigh;
    const double physicalMin = physical.dLow;
    if (upper > physicalMax) {
        // The resource text is itself the printf format, so every translation must keep exactly
        // one floating-point placeholder.
        platform::MessageService::Show(
            QString::asprintf(platform::ResString(63649).toUtf8().constData(), physicalMax), platform::MsgOk);
        return false;
    }
    if (lower < physicalMin) {
        platform::MessageService::Show(
            QString::asprintf(platform::ResString(63651).toUtf8().constData(), physicalMin), platform::MsgOk);
        return false;
    }
    return true;
}

bool CScaledEditor::TypeChecksAfterSameStart()
{
    // Written as a negation so that a NaN would be refused as well.
    if (!(m_dResolution > 0)) {
        Show(41665);
        return false;
    }
    // Empty texts pass the character check in TypeChecksBeforeName, so they are caught here.
    if (m_edtOffset->text().isEmpty()) {
        Show(41666);
        return false;
    }
    if (m_edtLowerLimit->text().isEmpty()) {
        Show(63155);
        return false;
    }
    if (m_edtUpperLimit->text().isEmpty()) {
        Show(63154);
        return false;
    }
    // WriteSignal takes the unit from this member, so this check must precede it. A text of blanks
    // counts as empty.
    m_strUnit = m_cmbUnit->currentText().trimmed();
    if (m_strUnit.isEmpty()) {
        Show(63157);
        m_cmbUnit->setFocus();
        return false;
    }
    return true;
}

TypeEditorWrite CScaledEditor::WriteSignal()
{
    ScaledSave save;
    save.common.strName = m_strName;
    save.common.strAcronym = m_strAcronym;
    save.common.strComment = m_strComment;
    save.common.nLength = m_nLength;
    save.common.nStartByte = m_nStartByte;
    save.common.nStartBit = m_nStartBit;
    save.dResolution = m_dResolution;
    save.dOffset = m_dOffset;
    save.dLowerLimit = m_dLowerLimit;
    save.dUpperLimit = m_dUpperLimit;
    save.dDefaultValue = m_dDefaultValue;
    save.strUnit = m_strUnit;
    // A typed unit is added by the Save that writes the signal, inside its transaction.
    save.bAddUnit = ClassState().bUnitTyped != 0;
    save.nOrigStartByte = m_nOrigStartByte;
    save.nOrigStartBit = m_nOrigStartBit;
    return WriteScaledSignal(Signal(), save);
}

// Shows the written members again with six decimals. Each text that differs from the one shown
// emits textChanged and so runs OnChangeField.
void CScaledEditor::AfterWrite()
{
    m_edtUpperLimit->setText(QString::asprintf("%lf", m_dUpperLimit));
    m_edtDefaultValue->setText(QString::asprintf("%lf", m_dDefaultValue));
    m_edtLowerLimit->setText(QString::asprintf("%lf", m_dLowerLimit));
    m_edtOffset->setText(QString::asprintf("%lf", m_dOffset));
    m_edtResolution->setText(QString::asprintf("%lf", m_dResolution));
    for (QWidget *w : std::initializer_list<QWidget *>{m_edtResolution, m_edtOffset, m_edtLowerLimit,
                                                       m_edtUpperLimit, m_edtDefaultValue, m_cmbUnit})
        w->setEnabled(true);
}

// The frame's own fields come first, then the five numbers in screen order up to the first
// refusal. Each text is read into a local, so a refused one leaves its member untouched.
bool CScaledEditor::ExchangeFromControls()
{
    if (!CTypeEditorFrame::ExchangeFromControls())
        return false;
    const auto number = [](QLineEdit *e, double *member) {
        double v = 0;
        if (!ReadWholeNumber(e->text(), &v)) {
            platform::MessageService::Show(platform::ResString(63977));
            e->setFocus();
            return false;
        }
        *member = v;
        return true;
    };
    return number(m_edtResolution, &m_dResolution) && number(m_edtOffset, &m_dOffset) &&
           number(m_edtLowerLimit, &m_dLowerLimit) && number(m_edtUpperLimit, &m_dUpperLimit) &&
           number(m_edtDefaultValue, &m_dDefaultValue);
}

// ---- the two editors

CUnmDlg::CUnmDlg(QWidget *parent)
    : CScaledEditor(QStringLiteral("CUnmDlg"), tr("Edit: UNM"), QStringLiteral("UNM"), false, parent)
{
    // The ids are matched by position to the members of CommonIds and TypeIds: 1420 is the
    // resolution, 1424 the signed flag, 1426 the unit. Reordering either struct would silently
    // give controls the wrong ids.
    BuildScaledFields({1413, 1414, 1415, 1416, 1417, 1418, 1419, 1427, 1428},
                      {1420, 1421, 1422, 1423, 1424, 1425, 1426});
}

// The base class reaches its state only through this override, which keeps the typed-unit flags of
// the two editors apart.
TypeEditorClassState &CUnmDlg::ClassState()
{
    return s_unm;
}

CScaleDlg::CScaleDlg(QWidget *parent)
    : CScaledEditor(QStringLiteral("CScaleDlg"), tr("Edit: SNM"), QStringLiteral("SNM"), true, parent)
{
    m_nStartBit = 7;
    // The length counts bits: TypeChecksBeforeName raises 2 to it.
    m_nLength = 1;
    BuildScaledFields({1009, 1001, 1002, 1003, 1004, 1010, 1006, 3, 1018}, {1008, 1011, 1012, 1013, 1000, 1017, 1007});
}

TypeEditorClassState &CScaleDlg::ClassState()
{
    return s_snm;
}

// An empty or blank start byte is refused and replaced by 0. The Save still stops, so the user
// sees the filled-in value before saving again.
bool CScaleDlg::SaveStartChecks()
{
    if (!m_edtStartByte->text().trimmed().isEmpty())
        return true;
    Show(63128);
    m_edtStartByte->setFocus();
    m_edtStartByte->setText(QStringLiteral("0"));
    return false;
}
