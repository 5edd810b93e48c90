// The Edit Manually dialog's protocol and frame type handlers, the six identifier layouts, the identifier
// composers behind "&Advanced" and the LIN node roles with their data length rules.
#include "app/TavorlinApp.h"
#include "framework/ui/idcomposers/AdvancedConfigGMLAN.h"
#include "framework/ui/idcomposers/AdvancedConfigJ1850.h"
#include "framework/ui/idcomposers/AdvancedConfigJ1939.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/LedButton.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "transmit/ui/RawEdit.h"
#include "transmit/ui/RawEditSupport.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace rawedit;

namespace {

void SelectCount(QComboBox *box, int n)
{
    box->setCurrentIndex(box->findText(QString::asprintf("%02d", n)));
}

} // namespace

void CRawEdit::OnSelChangeFrameType()
{
    if (FrameType() == QLatin1String("Remote Request"))
        HideDataFields();
    else
        OnSelChangeDataCount();
}

void CRawEdit::OnSelChangeProtocol()
{
    const QString p = m_cbProtocol->currentText();
    const QString before = m_cbDataCount->currentText();
    const int c = before.toInt();
    m_strProtocol = p;
    FillDataCountList(p);
    bool runCount = false;
    if (p == QLatin1String("J1850 - 1H (VPWM)") || p == QLatin1String("J1850 - 3H (PWM)")) {
        const int last = p == QLatin1String("J1850 - 1H (VPWM)") ? 10 : 7;
        runCount = c > last;
        m_cbDataCount->setCurrentIndex(std::min(c, last));
    } else if (c > 9 && !(c == 12 || c == 16 || c == 20 || c == 24 || c == 32 || c == 48 || c == 64)) {
        SelectCount(m_cbDataCount, 8);
        runCount = true;
    } else {
        int found = -1;
        for (int i = 0; i < m_cbDataCount->count() && found < 0; ++i)
            if (!before.isEmpty() && m_cbDataCount->itemText(i).startsWith(before))
                found = i;
        m_cbDataCount->setCurrentIndex(found); // 09 from the one-byte header list finds none
    }
    if (runCount)
        OnSelChangeDataCount();

    if (p == QLatin1String("CAN - STD")) {
        ApplyCanStdLayout();
    } else if (p == QLatin1String("CAN - EXT")) {
        m_btnAdvanced->setVisible(COzmGlobalsMgr::GetInstance()->m_bGmMode != 0);
        ApplyCanExtLayout();
    } else if (p == QLatin1String("J1939")) {
        m_btnAdvanced->show();
        ApplyJ1939Layout();
    } else if (p == QLatin1String("J1850 - 3H (VPWM)") || p == QLatin1String("J1850 - 3H (PWM)")) {
        ApplyJ1850ThreeByteLayout();
    } else if (p == QLatin1String("J1850 - 1H (VPWM)")) {
        ApplyJ1850OneByteLayout();
    } else if (IsLinProtocol(p)) {
        ApplyLinLayout();
    }

    // Adding: the frame types follow the new protocol, the chosen one kept where it is still offered. Editing
    // keeps the list the dialog opened with.
    if (m_bAdding) {
        const QString chosen = FrameType();
        FillFrameTypes(p);
        const int at = chosen.isEmpty() ? -1 : FindFrameType(chosen);
        m_cbFrameType->setCurrentIndex(at >= 0 ? at : 0);
    }
    OnSelChangeDataCount();
}

void CRawEdit::ApplyBitLayout(int bits, bool label9, bool labels13to21, bool label25)
{
    for (int k = 0; k < kBitCount; ++k) {
        CLEDButton *led = m_ledIdBit[size_t(k)];
        m_anSavedBitState[size_t(k)] = uint32_t(led->m_nState);
        led->setEnabled(false);
        led->hide();
    }
    for (int k = kBitCount - bits; k < kBitCount; ++k) {
        CLEDButton *led = m_ledIdBit[size_t(k)];
        const bool one = m_anSavedBitState[size_t(k)] == 2;
        led->setEnabled(true);
        led->show();
        led->m_crFirst = framework::kLedRed;
        led->m_crSecond = framework::kLedRed;
        led->m_nState = int16_t(m_anSavedBitState[size_t(k)]);
        led->m_crShown = one ? framework::kLedGreen : framework::kLedRed;
        led->m_nValue = one ? (1u << (28 - k)) : 0u;
    }
    m_stBit9->setVisible(label9);
    m_stBit13->setVisible(labels13to21);
    m_stBit17->setVisible(labels13to21);
    m_stBit21->setVisible(labels13to21);
    m_stBit25->setVisible(label25);
    UpdateIdFromBits();
}

void CRawEdit::ApplyCommonLayoutSteps(bool canLayout)
{
    if (!m_cbDataCount->isEnabled()) {
        m_cbDataCount->setEnabled(true);
        OnSelChangeDataCount();
    }
    if (canLayout) {
        m_cbFrameType->setEnabled(true);
    } else {
        const int normal = FindFrameType(QStringLiteral("Normal"));
        if (normal < 0)
            InsertFrameType(0, QStringLiteral("Normal"));
        m_cbFrameType->setCurrentIndex(normal < 0 ? 0 : normal);
        m_cbFrameType->setEnabled(false);
    }
    m_editIdField->hide();
    m_grpIdField->hide();
    m_grpMasterSlave->hide();
    m_rbMaster->hide();
    m_rbMasterData->hide();
    m_rbSlave->hide();
}

void CRawEdit::ApplyCanStdLayout()
{
    ApplyCommonLayoutSteps(true);
    ApplyBitLayout(11, true, false, false);
    m_btnAdvanced->hide();
}

void CRawEdit::ApplyCanExtLayout()
{
    ApplyCommonLayoutSteps(true);
    ApplyBitLayout(29, true, true, true);
}

void CRawEdit::ApplyJ1939Layout()
{
    ApplyCommonLayoutSteps(true);
    ApplyBitLayout(29, true, true, true);
    m_btnAdvanced->show();
}

void CRawEdit::ApplyJ1850ThreeByteLayout()
{
    ApplyCommonLayoutSteps(false);
    ApplyBitLayout(24, true, true, false);
    m_btnAdvanced->show();
}

void CRawEdit::ApplyJ1850OneByteLayout()
{
    ApplyCommonLayoutSteps(false);
    ApplyBitLayout(8, false, false, false);
    m_btnAdvanced->hide();
}

void CRawEdit::ApplyLinLayout()
{
    if (!m_rbMaster->isChecked() && !m_rbMasterData->isChecked() && !m_rbSlave->isChecked()) {
        m_nLinNodeRole = 0;
        m_rbMaster->setChecked(true);
    }
    if (m_cbProtocol->currentText() == QLatin1String("LIN_2x") && m_bAdding) {
        m_cbDataCount->setCurrentIndex(0);
        m_cbDataCount->setEnabled(true);
        HideDataFields();
    }
    m_stByteNo[8]->hide();
    m_stByteNo[9]->hide();
    const int normal = FindFrameType(QStringLiteral("Normal"));
    if (normal < 0)
        InsertFrameType(0, QStringLiteral("Normal"));
    m_cbFrameType->setCurrentIndex(normal < 0 ? 0 : normal);
    m_cbFrameType->setEnabled(false);
    // Eight buttons keep their states; the six of the identifier are shown.
    for (int k = 0; k < kBitCount; ++k)
        m_anSavedBitState[size_t(k)] = uint32_t(m_ledIdBit[size_t(k)]->m_nState);
    ApplyBitLayout(6, false, false, false);
    m_btnAdvanced->hide();
    m_editIdField->show();
    m_grpIdField->show();
    m_grpMasterSlave->show();
    m_rbMaster->show();
    m_rbMasterData->show();
    m_rbSlave->show();
}

void CRawEdit::OnAdvanced()
{
    const QString p = m_cbProtocol->currentText();
    const uint32_t hex = m_rbHex->isChecked() ? 1 : 0;
    int result = QDialog::Rejected;
    if (p == QLatin1String("J1850 - 3H (VPWM)") || p == QLatin1String("J1850 - 3H (PWM)")) {
        CAdvancedConfigJ1850 dlg;
        dlg.strFrameId = m_editFrameId->text();
        dlg.strProtocol = p;
        dlg.bHex = hex;
        result = dlg.DoModal();
    } else if (p == QLatin1String("CAN - EXT") && COzmGlobalsMgr::GetInstance()->m_bGmMode != 0) {
        AdvancedConfigGMLAN dlg;
        dlg.strFrameId = m_editFrameId->text();
        dlg.bHex = hex;
        result = dlg.DoModal();
    } else if (p == QLatin1String("J1939")) {
        AdvancedConfigJ1939 dlg;
        dlg.strFrameId = m_editFrameId->text();
        dlg.bHex = hex;
        result = dlg.DoModal();
    } else {
        return;
    }
    if (result != QDialog::Accepted)
        return;
    // The composer answers in the base it was given, the dialog's; the change handler sets bits and names.
    m_editFrameId->setMaxLength(32767);
    m_editFrameId->setText(COzmGlobalsMgr::GetInstance()->m_strComposedId.toUpper());
    // The composer leaves the entry base flag as its own base was last; the dialog's fields keep theirs.
    g_bHexEntryMode = hex;
}

void CRawEdit::OnMaster()
{
    HideDataFields();
    m_nLinNodeRole = 0;
    if (m_cbProtocol->currentText() == QLatin1String("LIN_2x")) {
        m_cbDataCount->setCurrentIndex(0);
        m_cbDataCount->setEnabled(false);
        return;
    }
    const int n = Lin1xLength(ReadNumber(m_editFrameId->text(), m_rbHex->isChecked()));
    SelectCount(m_cbDataCount, n);
    m_cbDataCount->setEnabled(false);
    m_nDataCount = n;
}

void CRawEdit::OnMasterData()
{
    g_bRawEditCountKept = 0;
    m_nLinNodeRole = 1;
    const uint32_t id = ReadNumber(m_editFrameId->text(), m_rbHex->isChecked());
    if (m_cbProtocol->currentText() == QLatin1String("LIN_2x"))
        m_cbDataCount->setCurrentIndex(0);
    for (int i = 0; i < 70; ++i) {
        m_editData[size_t(i)]->hide();
        m_editData[size_t(i)]->clear();
        m_stByteNo[size_t(i)]->hide();
    }
    ApplyLinRoleLength(id);
}

void CRawEdit::OnSlave()
{
    OnMasterData();
    m_nLinNodeRole = 2;
}

void CRawEdit::ApplyLinRoleLength(uint32_t id)
{
    m_cbDataCount->setEnabled(false);
    const QString p = m_cbProtocol->currentText();
    if (p == QLatin1String("LIN_2x")) {
        m_cbDataCount->setEnabled(true);
        m_nDataCount = DataCountText();
        return;
    }
    if (p != QLatin1String("LIN_1x"))
        return;
    for (CNotifyEdit *e : m_editData)
        e->hide();
    const int n = Lin1xLength(id);
    m_nDataCount = n;
    for (QLabel *l : m_stByteNo)
        l->hide();
    SelectCount(m_cbDataCount, n);
    for (int i = 0; i < n; ++i) {
        m_editData[size_t(i)]->show();
        m_stByteNo[size_t(i)]->show();
        m_editData[size_t(i)]->setMaxLength(m_rbDec->isChecked() ? 3 : 2);
    }
}

void CRawEdit::ApplyLinIdLength(uint32_t id, const QString &data)
{
    QString text = data;
    text.remove(QLatin1Char(' '));
    m_cbDataCount->setEnabled(false);
    if (m_cbProtocol->currentText() == QLatin1String("LIN_2x")) {
        m_cbDataCount->setEnabled(true);
        return;
    }
    const int n = Lin1xLength(id);
    m_nDataCount = n;
    SelectCount(m_cbDataCount, n);
    for (int i = 0; i < n; ++i) {
        m_editData[size_t(i)]->show();
        m_editData[size_t(i)]->setText(text.mid(2 * i, 2));
    }
}
