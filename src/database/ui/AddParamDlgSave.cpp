// The Add Signal dialog's save road: the checks, the rows of the new signal, the refill of the signal editor's
// list, the reset for the next signal and the follow-up states of bit-mapped, state-encoded and boolean signals.
#include "database/ui/AddParamDlg.h"
#include "database/ScaledRange.h"

#include "database/AddSignalDataTypes.h"
#include "database/DbMgr.h"
#include "database/ParamEditorGlobals.h"
#include "database/SignalMapGrid.h"
#include "database/ui/AddEditInt.h"
#include "database/ui/EdtParam.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/SimpleLists.h"
#include "framework/ui/controls/ValidateEdit.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <cstdlib>

namespace {

// Carries a new signal from the dialog's fields to the database and leaves the dialog ready for
// what comes next. OnSave copies the fields into m_add, runs the general and per-type checks,
// fills a NewSignal and hands it to SaveRows, which also refills the open signal editor's list.
// Afterwards the type decides: bit-mapped, state-encoded and boolean signals keep the saved signal
// on screen with its fields locked for follow-up entries, the others reset the form. The follow-up
// steps rely on m_nNewParamId and g_nIntpListId, so they need a successful save first. The
// enumerators are positions in the full sorted type list, not database ids.
enum Type { kAsc = 0, kBcd, kBln, kBmp, kEnm, kSfp, kSnm, kUnm };

// The result is false in every case, so a bool check can report and fail in one return statement;
// the void handlers ignore it and return themselves.
bool Refuse(unsigned message, QWidget *focus = nullptr)
{
    platform::MessageService::ShowId(message);
    if (focus != nullptr)
        focus->setFocus();
    return false;
}

// The characters a scaled field admits: SNM digits and "." (a text beginning with "-" is not looked at further),
// UNM digits, ".", "-" and "+".
bool ScaledChars(const QString &text, bool snm, bool resolution)
{
    // The sign skips the character test only for SNM's offset, limits and default. An SNM
    // resolution beginning with "-" falls through to the loop and is rejected there.
    if (snm && !resolution && text.startsWith(QLatin1Char('-')))
        return true;
    for (const QChar c : text) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (digit || c == QLatin1Char('.'))
            continue;
        if (!snm && (c == QLatin1Char('-') || c == QLatin1Char('+')))
            continue;
        return false;
    }
    return true;
}

} // namespace

// Entries are judged one at a time and the first failure ends the check, so the user sees one
// message per attempt. The signal is written only after the last check; on false it is unchanged.
bool CAddParamDlg::CheckScaledEntries(NewSignal *signal)
{
    const bool snm = ShownType() == kSnm;
    // ScaledChars would let a "-" through for UNM, so this test is what keeps a negative
    // resolution out for that type.
    if (!snm && m_edtResolution->text().contains(QLatin1Char('-')))
        return Refuse(63420, m_edtResolution);
    if (!CheckScaledFieldChars())
        return false;
    // A field is one number, read whole; its own message and reset text otherwise.
    const auto number = [&](CSignalDataEdit *field, bool resolution, unsigned invalid, const char *reset,
                            double *value) {
        // The character test comes first, so a text such as "1e3" is refused here because of its
        // "e", whatever ReadWholeNumber would make of it.
        if (ScaledChars(field->text(), snm, resolution) && ReadWholeNumber(field->text(), value))
            return true;
        platform::MessageService::ShowId(invalid);
        field->setText(QLatin1String(reset));
        field->setFocus();
        return false;
    };
    if (m_edtResolution->text().isEmpty())
        return Refuse(41665);
    double res = 0;
    // This looks only at the leading number, to give zero its own message. "0.0" stops here, while
    // "1.5x" reads as 1.5, passes, and is refused by the whole-field check below.
    if (std::strtod(m_edtResolution->text().toLatin1().constData(), nullptr) == 0.0)
        return Refuse(63170);
    if (!number(m_edtResolution, true, 63171, "1.00000000", &res))
        return false;
    if (m_edtOffset->text().isEmpty())
        return Refuse(41666);
    double off = 0, lower = 0, upper = 0, def = 0;
    if (!number(m_edtOffset, false, 63172, "0.00000000", &off))
        return false;
    if (m_edtLowerLimit->text().isEmpty())
        return Refuse(63155);
    if (!number(m_edtLowerLimit, false, 63173, "0.00000000", &lower))
        return false;
    if (m_edtUpperLimit->text().isEmpty())
        return Refuse(63154);
    if (!number(m_edtUpperLimit, false, 63174, "0.00000000", &upper))
        return false;
    // Equal limits pass. The order of the two is settled before the default is compared with them.
    if (lower > upper)
        return Refuse(63175);
    // An empty Default Value is no number the user typed wrong: it reads as 0, and the limits judge it.
    if (!m_edtDefaultValue->text().isEmpty() && !number(m_edtDefaultValue, false, 63176, "0.00000000", &def))
        return false;
    // With limits 10 and 100, an empty default counts as 0 and is refused here; with limits 0 and
    // 100 it passes and 0 is stored.
    if (def < lower)
        return Refuse(63177);
    if (def > upper)
        return Refuse(63178);
    // The box shows the program's own "No" (in the language in use) for an unsigned type.
    const bool isSigned = m_cmbSignedFlag->currentText() != platform::ResString(63677);
    double lowest = 0, highest = 0;
    ScaledRawRange(m_add.m_nLength, isSigned, &lowest, &highest);
    // A negative resolution turns the raw ends around: the bounds are the smaller and the larger scaled end.
    const ScaledRange physical = ScaleRawRange(lowest, highest, res, off);
    if (upper > physical.dHigh) {
        // The resource text serves as a printf format, so in every language it must hold exactly
        // one conversion that takes a double. The same goes for the lower limit's text below.
        platform::MessageService::Show(
            QString::asprintf(platform::ResString(63649).toUtf8().constData(), physical.dHigh));
        return false;
    }
    if (lower < physical.dLow) {
        platform::MessageService::Show(
            QString::asprintf(platform::ResString(63651).toUtf8().constData(), physical.dLow));
        return false;
    }
    m_add.m_strUnit = m_cmbUnit->currentText().trimmed();
    if (m_add.m_strUnit.isEmpty())
        return Refuse(63835, m_cmbUnit);
    signal->strUnit = m_add.m_strUnit;
    signal->dResolution = res;
    signal->dOffset = off;
    signal->dLowerLimit = lower;
    signal->dUpperLimit = upper;
    signal->dDefaultValue = def;
    signal->bSigned = isSigned;
    return true;
}

// On failure the stored ids and the editor's list stay as they were, and the caller must stop. On
// success the new id is published both in m_add and in g_nSavedParamId.
bool CAddParamDlg::SaveRows(NewSignal &signal, SavedSignal *saved)
{
    QString error;
    const SaveFailure failure = SaveNewSignal(signal, saved, &error);
    // This failure has a fixed message of its own; the others show the text that SaveNewSignal put
    // into error.
    if (failure == SaveFailure::StateEncodedRow) {
        platform::MessageService::ShowId(63886);
        return false;
    }
    if (failure != SaveFailure::None) {
        platform::MessageService::Show(error);
        return false;
    }
    m_add.m_nNewParamId = saved->nParamId;
    // Replaces the list position that OnSave put here with the database's type id. Code that runs
    // after a save must compare it with ids, not with the Type enumerators.
    m_add.m_nDataTypeId = signal.nDataTypeId;
    g_nSavedParamId = saved->nParamId;
    RefreshSignalEditorList(m_add.m_nPrmMapId);
    return true;
}

void CAddParamDlg::OnSave()
{
    if (m_edtName->text().trimmed().isEmpty()) {
        Refuse(63166, m_edtName);
        return;
    }
    if (m_edtAcronym->text().trimmed().isEmpty()) {
        Refuse(63167, m_edtAcronym);
        return;
    }
    if (m_edtStartByte->text().trimmed().isEmpty()) {
        Refuse(63128, m_edtStartByte);
        return;
    }
    // An empty Start Bit stops the save by taking the focus, without a message.
    if (m_edtStartBit->text().trimmed().isEmpty()) {
        m_edtStartBit->setFocus();
        return;
    }
    if (m_edtLength->text().trimmed().isEmpty()) {
        Refuse(63141, m_edtLength);
        return;
    }
    // While this flag is set, the button copies interpretations into the signal already saved
    // instead of writing a new one. The empty-field checks above still run; the locked fields keep
    // their texts and so pass them.
    if (m_add.m_bCopyInterpretations != 0) {
        CopyInterpretationsOfChoice();
        return;
    }
    // The fields must be in m_add before the placement check, which takes its values from there
    // and not from the controls.
    m_add.m_strName = m_edtName->text().trimmed();
    m_add.m_strAcronym = m_edtAcronym->text().trimmed();
    m_add.m_nStartByte = m_edtStartByte->text().trimmed().toInt();
    m_add.m_nStartBit = m_edtStartBit->text().trimmed().toInt();
    m_add.m_nLength = m_edtLength->text().trimmed().toInt();
    m_add.m_strComment = m_edtComment->text().trimmed();
    g_strInitialFill.clear();
    if (m_cmbDataType->currentIndex() < 0) {
        Refuse(63836);
        return;
    }
    const int type = ShownType();
    m_add.m_nDataTypeId = type;
    try {
        // Checked again whatever the Length field's leave check found: the start byte or bit may have changed
        // since, and a placement passed for other values must not let an overlapping signal be written.
        if (g_bEnmFieldsShown == 0) {
            // State-encoded signals are left out here and checked in their own case below with a
            // different argument. The shown-block mark must therefore agree with the type: if it
            // were set for another type, that signal would get no placement check at all.
            const CAddParam::Placement placement = m_add.CheckPlacement();
            if (placement == CAddParam::Placement::ExceedsDataCount) {
                Refuse(63202);
                return;
            }
            if (placement == CAddParam::Placement::Overlaps) {
                Refuse(63200);
                return;
            }
        }
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError);
        return;
    }
    NewSignal signal;
    signal.nSlot = m_add.m_nDbSlot;
    signal.nPrmMapId = m_add.m_nPrmMapId;
    signal.strName = m_add.m_strName;
    signal.strAcronym = m_add.m_strAcronym;
    signal.strComment = m_add.m_strComment;
    signal.nStartByte = m_add.m_nStartByte;
    signal.nStartBit = m_add.m_nStartBit;
    signal.nLength = m_add.m_nLength;
    // The id is looked up by the type's text because the list position in "type" is a different
    // numbering.
    signal.nDataTypeId = DataTypeIdOfText(m_cmbDataType->currentText());
    SavedSignal saved;
    switch (type) {
    case kAsc:
        // A length must be whole bytes, eight at most: 64 passes, 60 fails on the remainder and 72
        // on its nine bytes.
        if (m_add.m_nLength % 8 != 0 || m_add.m_nLength / 8 > 8) {
            Refuse(63122);
            return;
        }
        break;
    case kBcd:
        // The range is tested before the multiple of 4, so 36 gets the range message and 10 the
        // other one; 12 passes.
        if (m_add.m_nLength < 8 || m_add.m_nLength > 32) {
            Refuse(63180);
            return;
        }
        if (m_add.m_nLength % 4 != 0) {
            Refuse(63181);
            return;
        }
        break;
    case kSfp: {
        const QString unit = m_cmbSfpUnit->currentText();
        // An empty unit and one of blanks only are told apart: the first has its own message, the
        // second is found after trimming and also gets the focus.
        if (unit.isEmpty()) {
            Refuse(63489);
            return;
        }
        m_add.m_strUnit = unit.trimmed();
        if (m_add.m_strUnit.isEmpty()) {
            Refuse(63179, m_cmbSfpUnit);
            return;
        }
        signal.strUnit = m_add.m_strUnit;
        break;
    }
    case kSnm:
    case kUnm:
        // CheckScaledEntries has already shown its message when it fails, so nothing is added
        // here.
        if (!CheckScaledEntries(&signal))
            return;
        break;
    case kEnm:
        try {
            const CAddParam::Placement placement = m_add.CheckPlacement(true);
            if (placement == CAddParam::Placement::Overlaps || placement == CAddParam::Placement::ExceedsDataCount) {
                Refuse(placement == CAddParam::Placement::Overlaps ? 63200 : 63202);
                return;
            }
        } catch (const CDBException &e) {
            platform::MessageService::Show(e.m_strError);
            return;
        }
        break;
    default: break;
    }
    if (type == kEnm || type == kBln)
        g_nIntpSignalLength = m_edtLength->text().toInt();
    if (!SaveRows(signal, &saved))
        return;
    switch (type) {
    case kBmp:
        // The saved signal stays on screen so that bit entries can be added to it. Locking the
        // fields keeps them in step with the stored row, and switching Save off keeps the signal
        // from being written twice.
        m_btnInsert->setEnabled(true);
        for (QWidget *w : std::initializer_list<QWidget *>{m_cmbDataType, m_edtStartBit, m_edtLength, m_edtComment,
                                                           m_edtStartByte, m_edtAcronym, m_edtName})
            w->setEnabled(false);
        m_btnSave->setEnabled(false);
        CommonEnd();
        break;
    case kEnm:
    case kBln:
        // The list id exists only once the rows are written, so it is published here, unlike the
        // length, which is set before the save.
        g_nIntpListId = saved.nInterpListId;
        g_strIntpListId = QString::number(saved.nInterpListId);
        EnterInterpretationState(type == kEnm);
        break;
    default:
        ResetForNextSignal();
        // ResetForNextSignal ends by enabling Save, so switching it off has to come after that
        // call.
        m_btnSave->setEnabled(false);
        CommonEnd();
        break;
    }
}

void CAddParamDlg::CommonEnd()
{
    // Forgets what was entered and checked for the signal just saved, so that none of it counts
    // for the next one.
    m_add.m_bStartBitEntered = m_add.m_bStartByteEntered = m_add.m_bLengthEntered = 0;
    m_add.m_bPlacementChecked = 0;
    if (m_btnOk != nullptr)
        m_btnOk->setFocus();
}

// Entered after a state-encoded or boolean signal has been saved. Only the state-encoded one
// passes withCopyList, which opens the choice of a signal to copy interpretations from.
void CAddParamDlg::EnterInterpretationState(bool withCopyList)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_cmbDataType, m_edtStartBit, m_edtLength, m_edtComment,
                                                       m_edtStartByte, m_edtAcronym, m_edtName})
        w->setEnabled(false);
    m_btnSave->setEnabled(false);
    m_btnInterpretations->setEnabled(true);
    g_strInPlaceEditLock.clear();
    if (withCopyList && m_cmbCopySignal != nullptr) {
        m_cmbCopySignal->setEnabled(true);
        m_cmbCopySignal->clear();
        m_cmbCopySignal->addItem(QStringLiteral("None"));
        m_cmbCopySignal->setCurrentIndex(0);
        // The names and ids are parallel lists matched by position, so they are emptied together,
        // along with the box. The stale mark records that the box now holds nothing but "None".
        m_add.m_astrCopySourceNames.clear();
        m_add.m_astrCopySourceParamIds.clear();
        m_add.m_bCopyListStale = 1;
    }
    m_btnInterpretations->setFocus();
}

// The target is g_nIntpListId, so this depends on OnSave having stored the new signal's list
// there. Each path clears the copy flag except a failed copy, after which the next Save tries the
// copy again.
void CAddParamDlg::CopyInterpretationsOfChoice()
{
    const int sel = m_cmbCopySignal != nullptr ? m_cmbCopySignal->currentIndex() : -1;
    if (sel < 0) {
        m_add.m_bCopyInterpretations = 0;
        return;
    }
    int index = int(m_add.m_astrCopySourceNames.indexOf(m_cmbCopySignal->currentText()));
    if (index < 0)
        index = sel;
    // Past the end of the list, value() gives an empty string and toInt turns it into 0, so a
    // missing id does not index out of range.
    const int32_t source = m_add.m_astrCopySourceParamIds.value(index).toInt();
    int copied = 0;
    QString error;
    if (!CopyInterpretations(m_add.m_nDbSlot, source, g_nIntpListId, &copied, &error)) {
        platform::MessageService::Show(error);
        return;
    }
    if (copied == 0) {
        // The source has no interpretation: nothing is written and nothing said.
        m_btnSave->setEnabled(false);
        m_btnInterpretations->setEnabled(true);
        m_cmbCopySignal->setEnabled(false);
        m_add.m_bCopyInterpretations = 0;
        return;
    }
    for (QWidget *w : std::initializer_list<QWidget *>{m_cmbDataType, m_edtStartBit, m_edtLength, m_edtComment,
                                                       m_edtStartByte, m_edtAcronym, m_edtName})
        w->setEnabled(false);
    m_cmbCopySignal->setEnabled(false);
    m_btnSave->setEnabled(false);
    m_btnInterpretations->setEnabled(true);
    m_btnInterpretations->setFocus();
    m_add.m_bCopyInterpretations = 0;
}

void CAddParamDlg::OnAddEditInterpretations()
{
    // After a save this member holds the database's type id, so the 6 is not kSnm, although that
    // enumerator has the same value.
    if (m_add.m_nDataTypeId == 6 && m_cmbCopySignal != nullptr)
        m_cmbCopySignal->setEnabled(false);
    CAddEditInt dlg;
    dlg.m_nDbSlot = m_add.m_nDbSlot;
    dlg.DoModal();
}

void CAddParamDlg::RefreshSignalEditorList(int32_t prmMapId)
{
    // The editor may not be open; the save itself does not depend on it.
    if (g_pSignalEditor == nullptr)
        return;
    BitLayoutGrid grid;
    ClearBitLayoutGrid(grid);
    try {
        LoadSignalGrid(m_add.m_nDbSlot, prmMapId, grid);
    } catch (const CDBException &e) {
        // A load error does not end the refresh: the list is still emptied and refilled from
        // whatever the grid holds, which was cleared beforehand.
        platform::MessageService::Show(e.m_strError);
    }
    g_pSignalEditor->m_lstSignals->setRowCount(0);
    g_pSignalEditor->FillBitLayoutList(grid);
}

// Builds the form up again as an ASCII signal of 8 bits. The old type block is removed before the
// marks change and the new one is built, so no two blocks are marked as shown together.
void CAddParamDlg::ResetForNextSignal()
{
    m_edtComment->clear();
    m_edtLength->setText(QStringLiteral("8"));
    const int numbering = m_add.Numbering();
    if (numbering != 0)
        m_edtStartBit->setText(DefaultStartBitText());
    m_add.m_strLengthText = m_edtLength->text();
    // Without an embedded identifier the next signal starts at byte 0, with one at byte 1. In the
    // latter case with numbering 0 the field keeps its text, as Start Bit does for that numbering.
    if (m_add.m_bEmbeddedId == 0)
        m_edtStartByte->setText(QStringLiteral("0"));
    else if (numbering != 0)
        m_edtStartByte->setText(QStringLiteral("1"));
    m_edtAcronym->clear();
    m_edtName->clear();
    RemoveTypeFields();
    g_bAscFieldsShown = g_bBcdFieldsShown = g_bBlnFieldsShown = g_bBmpFieldsShown = g_bEnmFieldsShown =
        g_bSfpFieldsShown = g_bScaledFieldsShown = 0;
    m_cmbDataType->setCurrentIndex(0);
    g_bAscFieldsShown = 1;
    m_add.m_nDataTypeId = 0;
    ShowTypeFields(kAsc);
    m_edtLength->setEnabled(true);
    m_btnSave->setEnabled(true);
}

void CAddParamDlg::OnDeleteBitSignal()
{
    if (m_lstBitEntries == nullptr)
        return;
    // Runs from the bottom up because removing a row shifts those below it. With rows 1 and 3
    // selected, row 3 goes first and row 1 keeps its index.
    for (int r = m_lstBitEntries->rowCount() - 1; r >= 0; --r) {
        const QTableWidgetItem *first = m_lstBitEntries->item(r, 0);
        const bool selected = m_lstBitEntries->selectionModel()->isRowSelected(r, QModelIndex()) ||
                              (first != nullptr && first->isSelected());
        if (!selected)
            continue;
        const QTableWidgetItem *bit = m_lstBitEntries->item(r, 2);
        QString error;
        // The entry leaves the database first and the list only on success, so the list never
        // drops an entry that is still stored. An error ends the loop; rows removed before it stay
        // deleted.
        if (!DeleteBitMappedEntry(m_add.m_nDbSlot, m_add.m_nNewParamId, bit != nullptr ? bit->text().toInt() : 0,
                                  &error)) {
            platform::MessageService::Show(error);
            break;
        }
        m_lstBitEntries->removeRow(r);
    }
    if (m_btnDelete != nullptr)
        m_btnDelete->setEnabled(false);
}

void CAddParamDlg::OnClickBitSignalList()
{
    // selectedRows() counts only rows selected across all columns, so a single selected cell in a
    // wider list does not enable Delete.
    if (m_btnDelete != nullptr && m_lstBitEntries != nullptr)
        m_btnDelete->setEnabled(!m_lstBitEntries->selectionModel()->selectedRows().isEmpty());
}
