// The interpretations dialog's browsing, Insert, Edit, Save and Delete.
#include "database/ParamEditorGlobals.h"
#include "database/ui/AddEditInt.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/SimpleLists.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QKeyEvent>
#include <QPushButton>

// Rereads the rows and rebuilds the list from them, leaving the last row selected. The current
// record is not moved to that row here: callers follow with ShowFirstRecord and later
// SyncToSelectedRow, which picks up the selection.
void CAddEditInt::FillValueList()
{
    Requery();
    m_lstValues->setRowCount(0);
    m_lstValues->setRowCount(int(m_rows.size()));
    for (int r = 0; r < int(m_rows.size()); ++r) {
        auto *value = new QTableWidgetItem(InterpretationValueText(m_rows[size_t(r)].dValue, true, true));
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_lstValues->setItem(r, 0, value);
        m_lstValues->setItem(r, 1, new QTableWidgetItem(m_rows[size_t(r)].strText));
    }
    // Looking at the last row alone relies on the rows coming in ascending order of value. For a
    // 3-bit signal the maximum is 7, so the flag is set when the last row holds 7.
    m_bMaxValueUsed = !m_rows.empty() && m_rows.back().dValue == g_dIntpMaxValue;
    m_nCurRow = 0;
    m_lstValues->setFocus();
    if (!m_rows.empty()) {
        SelectOnly(int(m_rows.size()) - 1);
        m_lstValues->scrollToItem(m_lstValues->item(int(m_rows.size()) - 1, 0));
    }
    m_btnInsert->setEnabled(!Full());
    m_edtValue->setEnabled(false);
    m_edtInterpretation->setEnabled(false);
    // Stores the last value in use, not a free one; OnSave and OnDelete call AdvanceNextValue
    // afterwards to move on from it.
    if (!m_bMaxValueUsed && !m_rows.empty())
        m_nNextValue = m_rows.back().dValue;
}

void CAddEditInt::SelectOnly(int row)
{
    // Clearing comes first, so a row outside the list leaves nothing selected.
    m_lstValues->clearSelection();
    if (row >= 0 && row < m_lstValues->rowCount())
        m_lstValues->selectRow(row);
}

void CAddEditInt::ShowCurrentRecord(bool upperCase)
{
    // Covers -1, the position in an empty list; the fields then keep their text.
    if (m_nRecord < 0 || m_nRecord >= int(m_rows.size()))
        return;
    const InterpretationRow &row = m_rows[size_t(m_nRecord)];
    m_strValue = InterpretationValueText(row.dValue, true, upperCase);
    m_strInterpretation = row.strText;
    m_edtValue->setText(m_strValue);
    m_edtInterpretation->setText(m_strInterpretation);
}

void CAddEditInt::ShowFirstRecord()
{
    m_nRecord = m_rows.empty() ? -1 : 0;
    ShowCurrentRecord(true);
    SetNavigation(false, false, true, true);
}

void CAddEditInt::SyncToSelectedRow()
{
    // Makes the selected list row the current record, taking the texts from the list cells rather
    // than from m_rows. This works because FillValueList puts row r of the list in step with
    // m_rows[r]. With nothing selected, record and fields stay as they are.
    int selected = -1;
    for (int r = m_lstValues->rowCount() - 1; r >= 0 && selected < 0; --r)
        if (m_lstValues->item(r, 0) != nullptr && m_lstValues->item(r, 0)->isSelected())
            selected = r;
    if (selected < 0)
        return;
    m_nCurRow = selected;
    m_strValue = m_lstValues->item(selected, 0)->text();
    m_strInterpretation = m_lstValues->item(selected, 1) != nullptr ? m_lstValues->item(selected, 1)->text() : QString();
    m_edtValue->setText(m_strValue);
    m_edtInterpretation->setText(m_strInterpretation);
    m_nRecord = selected;
    const int last = m_lstValues->rowCount() - 1;
    // The last row is tested before the first, so a single row counts as the last.
    if (selected == last)
        SetNavigation(true, true, false, false);
    else if (selected == 0)
        SetNavigation(false, false, true, true);
    else
        SetNavigation(true, true, true, true);
}

// ---- navigation

void CAddEditInt::OnFirstRecord()
{
    if (m_rows.empty())
        return;
    m_nRecord = 0;
    m_nCurRow = 0;
    SetNavigation(false, false, true, true);
    ShowCurrentRecord(false);
    m_lstValues->setFocus();
    SelectOnly(m_nCurRow);
    m_lstValues->scrollToItem(m_lstValues->item(m_nCurRow, 0));
}

void CAddEditInt::OnLastRecord()
{
    if (m_rows.empty())
        return;
    m_nRecord = int(m_rows.size()) - 1;
    m_nCurRow = m_nRecord;
    SetNavigation(true, true, false, false);
    ShowCurrentRecord(false);
    m_lstValues->setFocus();
    SelectOnly(m_nCurRow);
    m_lstValues->scrollToItem(m_lstValues->item(m_nCurRow, 0));
}

void CAddEditInt::OnNextRecord()
{
    if (m_rows.empty())
        return;
    // All four buttons go on first, so that the branch at the end of the list has just two to
    // switch off. With three rows, a step from record 1 reaches 2 with all on; the next step stays
    // at 2 and turns off Next and Last.
    SetNavigation(true, true, true, true);
    if (m_nRecord + 1 >= int(m_rows.size())) {
        m_nRecord = int(m_rows.size()) - 1;
        m_nCurRow = m_nRecord;
        m_btnNext->setEnabled(false);
        m_btnLast->setEnabled(false);
    } else {
        // Reaching the last row leaves the buttons on: only a step past it finds no record.
        ++m_nRecord;
        m_nCurRow = m_nRecord;
    }
    ShowCurrentRecord(false);
    m_lstValues->setFocus();
    SelectOnly(m_nCurRow);
    m_lstValues->scrollToItem(m_lstValues->item(m_nCurRow, 0));
}

void CAddEditInt::OnPrevRecord()
{
    if (m_rows.empty())
        return;
    SetNavigation(true, true, true, true);
    // Mirrors OnNextRecord: arriving at row 0 leaves the buttons on, and the step after it turns
    // off First and Previous. A record of -1 is brought to 0 here as well.
    if (m_nRecord <= 0) {
        m_nRecord = 0;
        m_nCurRow = 0;
        m_btnFirst->setEnabled(false);
        m_btnPrev->setEnabled(false);
    } else {
        --m_nRecord;
        m_nCurRow = m_nRecord;
    }
    ShowCurrentRecord(false);
    m_lstValues->setFocus();
    SelectOnly(m_nCurRow);
    m_lstValues->scrollToItem(m_lstValues->item(m_nCurRow, 0));
}

bool CAddEditInt::StepByKey(int key)
{
    // Returning false lets the key through to the focused widget, so an open change cannot lose
    // its record to a key press.
    if (m_bPending || m_lstValues->selectedItems().isEmpty())
        return false;
    int selected = -1;
    for (int r = m_lstValues->rowCount() - 1; r >= 0 && selected < 0; --r)
        if (m_lstValues->item(r, 0) != nullptr && m_lstValues->item(r, 0)->isSelected())
            selected = r;
    const int last = m_lstValues->rowCount() - 1;
    // At either end the key is used up without a step, so the navigation buttons keep their state.
    // Between the ends the step starts from m_nRecord, and the selected row serves this test
    // alone.
    if ((key == Qt::Key_Up && selected == 0) || (key == Qt::Key_Down && selected == last)) {
        SelectOnly(selected);
        return true;
    }
    if (key == Qt::Key_Up)
        OnPrevRecord();
    else
        OnNextRecord();
    SelectOnly(m_nCurRow);
    return true;
}

void CAddEditInt::OnClickList()
{
    // During an open change a click must not overwrite the typed text or move m_nRecord, which
    // OnSave passes on as the row being edited.
    if (!m_bPending && !m_rows.empty())
        SyncToSelectedRow();
}

void CAddEditInt::OnDblclkList()
{
    if (!m_bPending && !m_rows.empty()) {
        // The fields have to hold the clicked row before OnEdit, because BeginEdit keeps their
        // texts as the old values.
        SyncToSelectedRow();
        OnEdit();
    }
}

// ---- changes

void CAddEditInt::OnInsert()
{
    if (m_bPending)
        return;
    m_edtValue->setEnabled(true);
    m_edtInterpretation->setEnabled(true);
    m_bAdding = m_bPending = true;
    // Normally the value held in m_nNextValue is proposed and then advanced for the Insert after
    // this one. Once the maximum is taken, the advance comes first and its result is proposed.
    if (m_bMaxValueUsed) {
        AdvanceNextValue(m_rows, m_bMaxValueUsed, &m_nNextValue);
        m_edtValue->setText(InterpretationValueText(m_nNextValue, true, true));
    } else {
        m_edtValue->setText(InterpretationValueText(m_nNextValue, true, true));
        AdvanceNextValue(m_rows, m_bMaxValueUsed, &m_nNextValue);
    }
    m_edtInterpretation->clear();
    SetNavigation(false, false, false, false);
    m_btnInsert->setEnabled(false);
    m_btnEdit->setEnabled(false);
    m_btnDelete->setEnabled(false);
    m_btnSave->setEnabled(true);
    m_edtInterpretation->setFocus();
    SetDefaultButton(m_btnSave);
}

void CAddEditInt::OnEdit()
{
    m_edtValue->setEnabled(true);
    m_edtInterpretation->setEnabled(true);
    BeginEdit();
    m_edtInterpretation->setFocus();
    m_edtInterpretation->selectAll();
    SetDefaultButton(m_btnSave);
}

void CAddEditInt::BeginEdit()
{
    // A second call during an open change must not replace the old texts with half-typed ones.
    if (m_bPending)
        return;
    m_bPending = m_bEditing = true;
    m_strOldValue = m_edtValue->text();
    m_strOldInterpretation = m_edtInterpretation->text();
    const QPushButton *nav[4] = {m_btnFirst, m_btnPrev, m_btnNext, m_btnLast};
    // The button states are recorded before SetNavigation turns them off; afterwards four times
    // false would be kept and restored.
    for (int i = 0; i < 4; ++i)
        m_abOldNavigation[i] = nav[i]->isEnabled();
    SetNavigation(false, false, false, false);
    m_btnInsert->setEnabled(false);
    m_btnDelete->setEnabled(false);
    m_btnEdit->setEnabled(false);
    m_btnSave->setEnabled(true);
}

// Puts back what BeginEdit recorded, for an edit refused as a duplicate. The flags are cleared at
// the end through EndChange.
void CAddEditInt::RestoreAfterFailedEdit()
{
    m_edtValue->setText(m_strOldValue);
    m_edtInterpretation->setText(m_strOldInterpretation);
    SetNavigation(m_abOldNavigation[0], m_abOldNavigation[1], m_abOldNavigation[2], m_abOldNavigation[3]);
    if (m_nRecord < 0 && !m_rows.empty())
        m_nRecord = 0;
    m_btnInsert->setEnabled(!Full());
    m_btnEdit->setEnabled(true);
    m_btnDelete->setEnabled(true);
    m_btnSave->setEnabled(false);
    EndChange();
}

void CAddEditInt::EndChange()
{
    m_bPending = m_bEditing = m_bAdding = false;
}

// Checks the input in stages (missing, unreadable or out of range, not exact as a double) and then
// writes it. Each refusal returns with the change still open and Save as the default button again,
// so the user can correct the text. A duplicate instead ends the change, and success reloads the
// list. With no change open, only the closing part below runs.
void CAddEditInt::OnSave()
{
    if (m_bPending) {
        m_strValue = m_edtValue->text();
        m_strInterpretation = m_edtInterpretation->text();
        SetDefaultButton(m_btnInsert);
        const bool valueEmpty = m_strValue.isEmpty();
        const bool textEmpty = m_strInterpretation.isEmpty();
        if (valueEmpty || textEmpty) {
            platform::MessageService::Show(MissingInterpretationInputText(valueEmpty, textEmpty),
                                           platform::MsgOk | platform::MsgIconWarning, platform::ResString(63706));
            m_edtInterpretation->setFocus();
            SetDefaultButton(m_btnSave);
            return;
        }
        double value = 0;
        if (!ReadInterpretationValue(m_strValue, true, &value) ||
            !InterpretationValueInRange(m_strValue, true, g_nIntpSignalLength)) {
            platform::MessageService::Show(platform::ResString(63841) + QLatin1Char(' ') + g_strIntpMaxValue,
                                           platform::MsgOk | platform::MsgIconWarning, platform::ResString(63840));
            SetDefaultButton(m_btnSave);
            return;
        }
        // The value column holds a double: a value it would round is refused rather than changed.
        if (!InterpretationValueStoredExactly(m_strValue, true)) {
            platform::MessageService::Show(InexactInterpretationValueText(m_strValue),
                                           platform::MsgOk | platform::MsgIconWarning, platform::ResString(63840));
            SetDefaultButton(m_btnSave);
            return;
        }
        // Remembered because the flag is raised before the write, and a failed or duplicate write
        // has to take that back. After a successful write FillValueList works the flag out again
        // from the rows.
        const bool maxUsedBefore = m_bMaxValueUsed;
        if (value == g_dIntpMaxValue)
            m_bMaxValueUsed = true;
        QString error;
        // The position tells the two kinds of change apart: an edit passes its record, an insert
        // passes -1.
        const InterpretationWrite written = SaveInterpretation(m_nDbSlot, g_nIntpListId, m_bEditing ? m_nRecord : -1,
                                                               value, m_strInterpretation, &error);
        if (written == InterpretationWrite::Failed) {
            // The database is as it was: the change stays open with what the user typed.
            m_bMaxValueUsed = maxUsedBefore;
            platform::MessageService::Show(error);
            SetDefaultButton(m_btnSave);
            return;
        }
        if (written == InterpretationWrite::Duplicate) {
            m_bMaxValueUsed = maxUsedBefore;
            platform::MessageService::ShowId(63142);
            m_nNextValue -= 1;
            m_bPending = false;
            // m_bEditing is still valid at this point; both branches clear it through EndChange.
            if (m_bEditing) {
                RestoreAfterFailedEdit();
            } else {
                EndChange();
                Requery();
                ShowFirstRecord();
            }
            m_btnOk->setEnabled(true);
            if (!m_rows.empty()) {
                SyncToSelectedRow();
                m_btnEdit->setEnabled(true);
                m_btnDelete->setEnabled(true);
            }
            m_btnSave->setEnabled(false);
            m_btnInsert->setEnabled(!Full());
            m_lstValues->setFocus();
            m_edtValue->setEnabled(false);
            m_edtInterpretation->setEnabled(false);
            return;
        }
        // The reload has to come before AdvanceNextValue, which works on the new rows and starts
        // from the value FillValueList may have set.
        FillValueList();
        AdvanceNextValue(m_rows, m_bMaxValueUsed, &m_nNextValue);
        ShowFirstRecord();
        m_btnEdit->setEnabled(true);
        m_btnDelete->setEnabled(true);
        m_btnSave->setEnabled(false);
        EndChange();
        m_btnOk->setEnabled(true);
        m_btnEdit->setFocus();
    }
    m_edtValue->setEnabled(false);
    m_edtInterpretation->setEnabled(false);
    m_lstValues->setFocus();
    if (!m_rows.empty()) {
        m_btnEdit->setEnabled(true);
        // After a successful save the selected row is the last one, so that row becomes current,
        // even if a row in the middle was edited.
        SyncToSelectedRow();
    } else {
        m_btnEdit->setEnabled(false);
    }
    // Has to follow the lines that switch Delete on, or the C BIT and Q BIT signals would get it
    // back.
    DisableDeleteOfCheckBit(true);
}

void CAddEditInt::OnDelete()
{
    // Also stops a call on an empty list, where m_nCurRow may still be 0. The row index doubles as
    // the position handed to DeleteInterpretation, so list and m_rows must be in step.
    if (m_nCurRow < 0 || m_nCurRow >= int(m_rows.size()))
        return;
    QString error;
    if (!DeleteInterpretation(m_nDbSlot, g_nIntpListId, m_nCurRow, &error)) {
        platform::MessageService::Show(error);
        return;
    }
    Requery();
    // With the last row gone, the dialog takes the same state as when it opens on an empty list,
    // and the next Insert proposes 0 again.
    if (m_rows.empty()) {
        m_lstValues->setRowCount(0);
        ClearFields();
        SetNavigation(false, false, false, false);
        m_btnEdit->setEnabled(false);
        m_btnDelete->setEnabled(false);
        m_btnSave->setEnabled(false);
        m_btnInsert->setEnabled(true);
        m_btnOk->setEnabled(true);
        m_btnInsert->setFocus();
        m_nNextValue = 0;
        m_nRecord = -1;
        return;
    }
    FillValueList();
    AdvanceNextValue(m_rows, m_bMaxValueUsed, &m_nNextValue);
    ShowFirstRecord();
    m_btnEdit->setEnabled(true);
    m_btnDelete->setEnabled(true);
    m_btnSave->setEnabled(false);
    m_btnEdit->setFocus();
    // Whichever row was deleted, the last remaining one becomes current: with values 0, 1 and 2,
    // deleting 0 leaves the row of value 2 current at index 1.
    SyncToSelectedRow();
    m_btnInsert->setEnabled(true);
}
