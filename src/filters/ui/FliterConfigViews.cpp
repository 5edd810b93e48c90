// The filter configuration's entry base (Hex/Dec) and selection level (Bit/Nibble) with the four views of the
// data pattern they select, "Show Data", "Clear Fields" and the frame box.
#include "filters/ui/FliterConfig.h"

#include "app/TavorlinApp.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/ResString.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace filters;

namespace {
constexpr unsigned kShowDataId = 63100;
constexpr unsigned kHideDataId = 63592;
} // namespace

void CFliterConfig::ShowNibbleEdits(CFilterEdit *const *edits, bool show, int characters)
{
    for (int i = 0; i < 2 * kDataBytes; ++i) {
        edits[i]->setVisible(show);
        SetTypingLimit(edits[i], characters);
    }
}

void CFliterConfig::RewriteFrameEntries(bool toHex)
{
    const QString protocol = SelectedProtocol();
    const QString editText = m_cboFrame->currentText();
    const int selected = m_cboFrame->currentIndex();
    for (int i = 0; i < m_cboFrame->count(); ++i) {
        const QString entry = RewriteFrameEntry(m_cboFrame->itemText(i), protocol, toHex);
        m_cboFrame->removeItem(i);
        m_cboFrame->insertItem(i, entry);
    }
    if (selected >= 0 && selected < m_cboFrame->count())
        m_cboFrame->setCurrentIndex(selected);
    else
        m_cboFrame->setEditText(editText);
}

void CFliterConfig::OnHex()
{
    CTavorlinApp &app = TheApp();
    app.m_bFilterHexEntry = 1;
    if (m_bHexShown == 0) {
        m_rdoHex->setChecked(true);
        g_bHexEntryMode = 1;
        m_bHexMode = 1;
        m_btnShowData->setEnabled(true);
        RewriteFrameEntries(true);
        ShowIdFromBitsHex();
        if (m_rdoBit->isChecked()) {
            for (CFilterEdit *e : m_aDecByteEdits)
                e->hide();
            ShowNibbleEdits(m_aBitViewNibbleEdits, true, 1);
            for (int n = 0; n < kDataButtons; n += 4)
                ShowDataNibble(n);
        } else if (m_rdoNibble->isChecked()) {
            OnNibble();
        }
        SetTypingLimit(m_edtId, PatternIdDigits(SelectedProtocol(), true));
    }
    m_bDecShown = 0;
    m_bHexShown = 1;
    m_bHexMode = 1;
    app.m_bFilterHexEntry = 1;
}

void CFliterConfig::OnDec()
{
    CTavorlinApp &app = TheApp();
    app.m_bFilterHexEntry = 0;
    if (m_bDecShown == 0) {
        m_rdoDec->setChecked(true);
        g_bHexEntryMode = 0;
        m_bHexMode = 0;
        if (m_rdoBit->isChecked()) {
            ShowNibbleEdits(m_aBitViewNibbleEdits, false, 1);
            for (CFilterEdit *e : m_aDecByteEdits) {
                e->show();
                SetTypingLimit(e, 3);
            }
            OnBit();
        }
        const DataStates s = DataStatesNow();
        bool anyDontCare = false;
        for (int n = 0; n < kDataButtons; ++n)
            anyDontCare = anyDontCare || s[size_t(n)] == 0;
        if (anyDontCare) {
            if (m_bDataShown == 1) {
                g_bDataAreaShown = 0;
                OnShowData();
            }
            m_btnShowData->setEnabled(!m_rdoNibble->isChecked());
        } else if (m_bDataShown == 1 && m_rdoNibble->isChecked()) {
            for (int i = 0; i < 2 * kDataBytes; ++i) {
                SetTypingLimit(m_aBitViewNibbleEdits[i], 2);
                SetTypingLimit(m_aNibbleViewEdits[i], 2);
            }
            for (int n = 0; n < kDataButtons; n += 4)
                ShowDataNibble(n);
        }
        RewriteFrameEntries(false);
    }
    m_bDecShown = 1;
    m_bHexShown = 0;
    m_bHexMode = 0;
    ShowIdFromBitsDec();
    SetTypingLimit(m_edtId, PatternIdDigits(SelectedProtocol(), false));
}

void CFliterConfig::OnBit()
{
    m_bBitMode = 1;
    m_bNibbleMode = 0;
    HideDataPatternControls();
    for (int n = 0; n < kDataButtons; ++n)
        m_aDataBitLeds[n]->show();
    for (QWidget *label : m_apBitLabels)
        label->show();
    if (m_rdoDec->isChecked() && m_rdoBit->isChecked()) {
        ShowNibbleEdits(m_aBitViewNibbleEdits, false, 2);
        for (int k = 0; k < kDataBytes; ++k) {
            m_aDecByteEdits[k]->show();
            SetTypingLimit(m_aDecByteEdits[k], 3);
            WriteEdit(m_aDecByteEdits[k], ShowDataByteFromBitsDec(8 * k + 1));
        }
    } else {
        ShowNibbleEdits(m_aBitViewNibbleEdits, true, m_rdoDec->isChecked() ? 2 : 1);
        for (int n = 0; n < kDataButtons; n += 4)
            ShowDataNibble(n);
    }
    m_btnShowData->setEnabled(true);
    if (g_bDataAreaShown == 1) {
        g_bDataAreaShown = 0;
        OnShowData();
    }
}

void CFliterConfig::OnNibble()
{
    m_bBitMode = 0;
    m_bNibbleMode = 1;
    HideDataPatternControls();
    const bool decimal = m_rdoDec->isChecked();
    if (decimal && m_rdoNibble->isChecked()) {
        m_btnShowData->setEnabled(false);
    } else {
        ShowNibbleEdits(m_aNibbleViewEdits, true, decimal ? 2 : 1);
        for (QWidget *label : m_apNibbleLabels)
            label->show();
    }
    // The texts follow the base, so that reading them back gives the same bits in decimal too.
    const DataStates s = DataStatesNow();
    for (int k = 0; k < 2 * kDataBytes; ++k)
        WriteEdit(m_aNibbleViewEdits[k], DataNibbleText(s, 4 * k, decimal));
    if (g_bDataAreaShown == 1) {
        g_bDataAreaShown = 0;
        OnShowData();
    }
}

void CFliterConfig::LayOutDataArea(bool expanded)
{
    const bool tenBytes = PatternDataBits(SelectedProtocol()) == kDataButtons;
    for (int k = 8; k < kDataBytes; ++k)
        m_apByteGroups[k]->setVisible(tenBytes);
    m_pDataArea->setVisible(expanded);
    layout()->activate();
}

void CFliterConfig::OnShowData()
{
    UpdateData(true);
    if (g_bDataAreaShown == 1) {
        LayOutDataArea(false);
        m_btnShowData->setText(platform::ResString(kShowDataId));
        m_bDataShown = 0;
    } else if (m_rdoDec->isChecked() && m_rdoNibble->isChecked()) {
        LayOutDataArea(false);
        m_btnShowData->setText(platform::ResString(kShowDataId));
        m_btnShowData->setEnabled(false);
        m_bDataShown = 0;
    } else {
        LayOutDataArea(true);
        m_btnShowData->setText(platform::ResString(kHideDataId));
        m_btnShowData->setEnabled(true);
        m_bDataShown = 1;
    }
    g_bDataAreaShown = g_bDataAreaShown != 0 ? 0 : 1;
}

void CFliterConfig::OnClearFields()
{
    IdStates id = IdStatesNow();
    for (int i = 0; i < kIdButtons; ++i)
        id[size_t(i)] = 0;
    ApplyIdStates(id);
    DataStates data = DataStatesNow();
    for (int n = 0; n < kDataButtons; ++n)
        data[size_t(n)] = 0;
    ApplyDataStates(data);
    if (m_rdoDec->isChecked())
        ShowIdFromBitsDec();
    else
        ShowIdFromBitsHex();
    if (m_rdoNibble->isChecked())
        OnNibble();
    else
        OnBit();
}

void CFliterConfig::OnSelchangeFrame()
{
    const int i = m_cboFrame->currentIndex();
    if (i < 0)
        return;
    const QString entry = m_cboFrame->itemText(i);
    if (entry.isEmpty())
        return;
    const qsizetype blank = entry.indexOf(u' ');
    WriteEdit(m_edtId, blank < 0 ? entry : entry.left(blank));
}

void CFliterConfig::OnEditupdateFrame()
{
    m_strFrameText.clear();
    UpdateData(false);
}
