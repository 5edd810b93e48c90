// The filter configuration's pattern editor: the bit buttons' callbacks, the identifier edit, the nibble and byte
// edits, and the conversions between the buttons' states and those texts (filters/FilterPattern.h).
#include "filters/ui/FliterConfig.h"

#include "framework/ui/controls/NotifyEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace filters;

QString CFliterConfig::SelectedProtocol() const
{
    // With nothing selected the result is an empty string, even if the box shows some text.
    return m_cboProtocol->currentIndex() >= 0 ? m_cboProtocol->currentText() : QString();
}

int CFliterConfig::IdWidth() const
{
    return PatternIdWidth(SelectedProtocol());
}

// The buttons themselves hold the pattern. The editor's methods take such a copy, change it and
// put it back with ApplyIdStates; the hidden elements above the last button are included.
IdStates CFliterConfig::IdStatesNow() const
{
    IdStates s{};
    for (int i = 0; i < kIdStates; ++i)
        s[size_t(i)] = uint8_t(m_aIdBitLeds[i]->m_nState);
    return s;
}

DataStates CFliterConfig::DataStatesNow() const
{
    DataStates s{};
    for (int i = 0; i < kDataStates; ++i)
        s[size_t(i)] = uint8_t(m_aDataBitLeds[i]->m_nState);
    return s;
}

// Only buttons whose state differs are repainted, which spares needless drawing on each keystroke.
void CFliterConfig::ApplyIdStates(const IdStates &s)
{
    for (int i = 0; i < kIdStates; ++i) {
        if (m_aIdBitLeds[i]->m_nState != s[size_t(i)]) {
            m_aIdBitLeds[i]->m_nState = s[size_t(i)];
            m_aIdBitLeds[i]->update();
        }
    }
}

void CFliterConfig::ApplyDataStates(const DataStates &s)
{
    for (int i = 0; i < kDataStates; ++i) {
        if (m_aDataBitLeds[i]->m_nState != s[size_t(i)]) {
            m_aDataBitLeds[i]->m_nState = s[size_t(i)];
            m_aDataBitLeds[i]->update();
        }
    }
}

void CFliterConfig::ShowIdFromBitsHex()
{
    // The write runs OnChangeIdEdit, which sets the bits from the text and refreshes m_strIdText.
    // UpdateData(false) below then finds the edit unchanged and does not run the handler again.
    WriteEdit(m_edtId, IdTextFromBitsHex(IdStatesNow(), IdWidth()));
    SyncFrameComboWithId();
    UpdateData(false);
}

void CFliterConfig::ShowIdFromBitsDec()
{
    const QString text = IdTextFromBitsDec(IdStatesNow(), IdWidth(), SelectedProtocol(), m_bHexMode != 0);
    QStringList entries;
    for (int i = 0; i < m_cboFrame->count(); ++i)
        entries << m_cboFrame->itemText(i);
    const int found = FindPrefixEntry(entries, text, 0);
    if (found >= 0)
        m_cboFrame->setCurrentIndex(found);
    else
        m_cboFrame->setEditText(text);
    m_strIdText = text;
    // Read back even when the text is the one shown: a narrower protocol's text may read the same while the bits
    // above its width must become don't care.
    WriteEdit(m_edtId, text);
    UpdateData(false);
}

// Writes the Bit view's edit only: elements 20 to 23 all give edit 5, the low nibble of byte 2.
// The write also runs OnChangeNibbleEdit, which turns the text back into the same four elements.
// The extra state after the last button is refused.
void CFliterConfig::ShowDataNibble(int element)
{
    if (element < 0 || element >= kDataButtons)
        return;
    const QString text = DataNibbleText(DataStatesNow(), element, m_rdoDec->isChecked());
    WriteEdit(m_aBitViewNibbleEdits[element / 4], text);
}

void CFliterConfig::ShowDataNibbleFromBitsHex(int bitIndex)
{
    ShowDataNibble(bitIndex - 1);
}

// Only returns the text; putting it into the byte's edit is a separate step through
// SetDlgItemText.
QString CFliterConfig::ShowDataByteFromBitsDec(int bitIndex)
{
    UpdateData(true);
    return DataByteDecText(DataStatesNow(), bitIndex - 1);
}

void CFliterConfig::SetDlgItemText(int controlId, const QString &text)
{
    // Ids 2347 to 2356 are the ten byte edits, so 2350 is byte 3. Other ids are ignored.
    const int k = controlId - kFirstDecByteId;
    if (k >= 0 && k < kDataBytes)
        WriteEdit(m_aDecByteEdits[k], text);
}

void CFliterConfig::SetIdBitsFromText(const QString &text, int width)
{
    IdStates s = IdStatesNow();
    // The qualifier is needed despite the using directive: inside the class the plain name finds
    // the member function, which hides the free one.
    filters::SetIdBitsFromText(s, text, width, m_rdoDec->isChecked(), SelectedProtocol());
    ApplyIdStates(s);
}

void CFliterConfig::SetDataNibbleFromChar(int byte, QChar c, bool high)
{
    DataStates s = DataStatesNow();
    filters::SetDataNibbleFromChar(s, byte, c, high);
    ApplyDataStates(s);
}

void CFliterConfig::SetDataByteFromDecText(int byte)
{
    if (byte < 0 || byte >= kDataBytes)
        return;
    DataStates s = DataStatesNow();
    // When the conversion returns false, the buttons keep their states.
    if (filters::SetDataByteFromDecText(s, byte, m_aDecByteEdits[byte]->text()))
        ApplyDataStates(s);
}

void CFliterConfig::OnChangeIdEdit()
{
    const QString protocol = SelectedProtocol();
    // The completed text goes to the bits only; the edit keeps what was typed, so the user's
    // typing is not disturbed.
    const QString completed = CompleteIdText(m_edtId->text(), protocol, m_rdoHex->isChecked());
    SetIdBitsFromText(completed, PatternIdWidth(protocol));
    SyncFrameComboWithId();
    // Has to come before the search, which uses m_strIdText. Setting the box afterwards emits
    // neither activated nor textEdited, so the frame handlers do not start.
    UpdateData(true);
    QStringList entries;
    for (int i = 0; i < m_cboFrame->count(); ++i)
        entries << m_cboFrame->itemText(i);
    const int found = FindPrefixEntry(entries, m_strIdText, 0);
    if (found >= 0)
        m_cboFrame->setCurrentIndex(found);
    else
        m_cboFrame->setEditText(m_strIdText);
    UpdateIdExtras();
}

// Turns the control id back into view and index: 2220 is index 5 of the Bit view, hence byte 2
// and, being odd, the low nibble. Only the bits are changed; the other view's edit is not
// rewritten here.
void CFliterConfig::OnChangeNibbleEdit(int controlId)
{
    CFilterEdit *const *edits = nullptr;
    int index = 0;
    if (controlId >= kFirstNibbleViewId && controlId < kFirstNibbleViewId + 2 * kDataBytes) {
        edits = m_aNibbleViewEdits;
        index = controlId - kFirstNibbleViewId;
    } else if (controlId >= kFirstBitViewNibbleId && controlId < kFirstBitViewNibbleId + 2 * kDataBytes) {
        edits = m_aBitViewNibbleEdits;
        index = controlId - kFirstBitViewNibbleId;
    } else {
        return;
    }
    DataStates s = DataStatesNow();
    SetDataNibbleFromEditText(s, index / 2, index % 2 == 0, edits[index]->text(), m_rdoHex->isChecked());
    ApplyDataStates(s);
}

void CFliterConfig::OnChangeDecByteEdit(int byte)
{
    SetDataByteFromDecText(byte);
}

void CFliterConfig::CreateDataBitLeds()
{
    // The bit buttons number data bits from 1 (the byte edit of a bit is 2347 + (index - 1) / 8).
    for (int n = 0; n < kDataButtons; ++n) {
        m_aDataBitLeds[n]->m_nBitIndex = n + 1;
        m_aDataBitLeds[n]->m_bIdBit = 0;
        m_aDataBitLeds[n]->show();
    }
    // One element per nibble is enough: 0, 4, up to 76 fill the 20 Bit view edits from the states
    // the buttons hold.
    for (int n = 0; n < kDataButtons; n += 4)
        ShowDataNibble(n);
}

// Hides the controls of both views and the decimal edits together, so that a view can then show
// just its own. The states and texts are kept.
void CFliterConfig::HideDataPatternControls()
{
    for (int i = 0; i < 2 * kDataBytes; ++i) {
        m_aNibbleViewEdits[i]->hide();
        m_apNibbleLabels[i]->hide();
        m_aBitViewNibbleEdits[i]->hide();
        m_apBitLabels[i]->hide();
    }
    for (CFilterEdit *e : m_aDecByteEdits)
        e->hide();
    for (int n = 0; n < kDataButtons; ++n)
        m_aDataBitLeds[n]->hide();
}

// A count of 11 leaves bits 0 to 10 visible. Hidden buttons keep their states, which IdStatesNow
// still reads.
void CFliterConfig::ShowIdBitLeds(int count)
{
    for (int i = 0; i < kIdButtons; ++i)
        m_aIdBitLeds[i]->setVisible(i < count);
}

void CFliterConfig::SyncFrameComboWithId()
{
    // The current entry is removed once for a stored frame name; clearing the name keeps later
    // calls from removing further entries. The list is collected after the removal so that it
    // matches the box.
    if (!m_strFrameName.isEmpty()) {
        if (m_cboFrame->currentIndex() >= 0)
            m_cboFrame->removeItem(m_cboFrame->currentIndex());
        m_strFrameName.clear();
    }
    QStringList entries;
    for (int i = 0; i < m_cboFrame->count(); ++i)
        entries << m_cboFrame->itemText(i);
    const QString id = m_edtId->text();
    const int found = FindPrefixEntry(entries, id);
    m_cboFrame->setEditText(found >= 0 ? entries.at(found) : id);
}

void CFliterConfig::RestoreDataBitsFromMasks()
{
    DataStates s = DataStatesNow();
    filters::RestoreDataBitsFromMasks(s, m_strDataStr, m_strDataMask);
    ApplyDataStates(s);
}
