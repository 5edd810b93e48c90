// The frame trigger dialog's pattern side: identifier and data texts kept in step with the bit buttons, the
// levels and the data area, the base, the Frame ID - Name list and the identifier composers.
#include "automation/ui/TrigOnFrm.h"

#include "app/TavorlinApp.h"
#include "database/CmdIdGen.h"
#include "database/DbMgr.h"
#include "database/Recordset.h"
#include "framework/ui/idcomposers/AdvancedConfigGMLAN.h"
#include "framework/ui/idcomposers/AdvancedConfigJ1850.h"
#include "framework/ui/idcomposers/AdvancedConfigJ1939.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/CLocaleNumbers.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>

using namespace trigger_pattern;

namespace {
bool HasAny(const QString &text, const char *marks)
{
    for (const char *m = marks; *m; ++m)
        if (text.contains(QLatin1Char(*m), Qt::CaseInsensitive))
            return true;
    return false;
}
} // namespace

// ---- Bit buttons and states

void CTrigOnFrm::PullIdStates()
{
    for (int k = 0; k < kIdStates; ++k)
        m_pattern.id[size_t(k)] = uint8_t(std::clamp(m_aIdBitBtn[k]->m_nState, 0, 2));
}

void CTrigOnFrm::PullDataStates()
{
    for (int k = 0; k < kDataStates; ++k)
        m_pattern.data[size_t(k)] = uint8_t(std::clamp(m_aDataBitBtn[k]->m_nState, 0, 2));
}

void CTrigOnFrm::PushIdStates()
{
    for (int k = 0; k < kIdStates; ++k) {
        if (m_aIdBitBtn[k]->m_nState != m_pattern.id[size_t(k)]) {
            m_aIdBitBtn[k]->m_nState = m_pattern.id[size_t(k)];
            m_aIdBitBtn[k]->update();
        }
    }
}

void CTrigOnFrm::PushDataStates()
{
    for (int k = 0; k < kDataStates; ++k) {
        if (m_aDataBitBtn[k]->m_nState != m_pattern.data[size_t(k)]) {
            m_aDataBitBtn[k]->m_nState = m_pattern.data[size_t(k)];
            m_aDataBitBtn[k]->update();
        }
    }
}

bool CTrigOnFrm::IsDecimalMode() const
{
    return m_pDec->isChecked();
}

void CTrigOnFrm::ShowIdFromBits(bool decimal)
{
    if (decimal)
        ShowIdFromBitsDec();
    else
        ShowIdFromBitsHex();
}

QString CTrigOnFrm::DataByteTextFromBits(int bitIndex)
{
    PullDataStates();
    return m_pattern.ByteTextDec(std::clamp(bitIndex, 0, kDataStates - 1) / 8);
}

void CTrigOnFrm::SetDataByteField(int field, const QString &text)
{
    if (field >= 0 && field < kDataBytes)
        SetEditText(m_aBitByteEdit[field], text, 3);
}

void CTrigOnFrm::ShowDataNibbleFromBitsHex(int bitIndex)
{
    PullDataStates();
    const int nibble = std::clamp(bitIndex, 0, kDataStates - 1) / 4;
    SetEditText(m_aBitNibbleEdit[nibble], m_pattern.NibbleText(nibble), 1);
}

// ---- Identifier

void CTrigOnFrm::PutIdText(const QString &text)
{
    // Putting the text into the edit runs its change handling, also when the text stays the same.
    if (m_editFrameId->text() != text)
        m_editFrameId->setText(text);
    else
        OnChangeFrameId();
}

QString CTrigOnFrm::ShowIdFromBitsHex()
{
    PullIdStates();
    const QString text = m_pattern.IdTextHex(IdBits(SelectedProtocol()));
    SelectFrameNameFor(text);
    m_strFrameId = text;
    PutIdText(text);
    UpdateAdvancedButton(text, SelectedProtocol());
    return text;
}

QString CTrigOnFrm::ShowIdFromBitsDec()
{
    PullIdStates();
    const QString protocol = SelectedProtocol();
    const QString text = m_pattern.IdTextDec(IdBits(protocol), protocol);
    SelectFrameNameFor(text);
    m_strFrameId = text;
    PutIdText(text);
    UpdateAdvancedButton(text, protocol);
    return text;
}

void CTrigOnFrm::OnChangeFrameId()
{
    const QString text = m_editFrameId->text();
    m_strFrameId = text;
    const QString protocol = SelectedProtocol();
    const bool hex = !m_pDec->isChecked();
    const TypedId typed = ReadTypedId(text, protocol, hex);
    if (typed.kind == TypedId::Shorten) {
        platform::MessageService::ShowId(63449, platform::MsgOk);
        m_editFrameId->setText(typed.text); // runs this again on the shortened text
        return;
    }
    if (typed.kind == TypedId::HandOn) {
        PullIdStates();
        m_pattern.SetIdBitsFromText(typed.text, IdBits(protocol), !hex, protocol);
        PushIdStates();
    }
    SelectFrameNameFor(text);
    UpdateAdvancedButton(text, protocol);
}

void CTrigOnFrm::UpdateAdvancedButton(const QString &, const QString &protocol)
{
    PullIdStates();
    m_pAdvanced->setEnabled(AdvancedAvailable(protocol, COzmGlobalsMgr::GetInstance()->m_bGmMode != 0, m_pattern));
}

void CTrigOnFrm::ShowIdBits(const QString &protocol)
{
    const int n = IdBits(protocol);
    for (int k = 0; k < kIdStates; ++k)
        m_aIdBitBtn[k]->setVisible(k < n);
    for (int j = 0; j < 8; ++j)
        m_apIdBitLabel[j]->setVisible(j < (n + 3) / 4);
    SetIdLimit(IdDigits(protocol, !m_pDec->isChecked()));
}

void CTrigOnFrm::SetIdLimit(int digits)
{
    // A shorter limit cuts the text; the cut text is no change of the user's: the caller puts in the new text.
    const QSignalBlocker quiet(m_editFrameId);
    m_editFrameId->setMaxLength(std::max(1, digits));
}

// ---- Channel and protocol

void CTrigOnFrm::OnSelchangeChannel()
{
    UpdateData(true);
    const QString before = SelectedProtocol();
    COzmSFPMgr::GetInstance()->FillProtocolCombo(m_cbChannel->currentText(), m_cbProtocol);
    QStringList protocols;
    for (int i = 0; i < m_cbProtocol->count(); ++i)
        protocols << m_cbProtocol->itemText(i);
    const int again = FindIdEntry(protocols, before);
    if (again >= 0)
        m_cbProtocol->setCurrentIndex(again);
    OnSelchangeProtocol();
}

void CTrigOnFrm::OnSelchangeProtocol()
{
    const int slot = COzmSFPMgr::GetInstance()->GetChannelNumber(m_cbChannel->currentText()) - 1;
    const QString protocol = SelectedProtocol();
    ShowIdBits(protocol);
    if (m_pDec->isChecked())
        ShowIdFromBitsDec();
    else
        ShowIdFromBitsHex();
    // Every channel's list comes from its own database; a channel without one offers no frame.
    if (slot >= 0 && slot < 12 && COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[slot] != 0) {
        FillFrameNameList(slot, COzmSFPMgr::GetInstance()->GetProtocolCode(protocol));
    } else {
        m_cbFrameName->clear();
        m_cbFrameName->setEnabled(false);
    }
    UpdateAdvancedButton(m_editFrameId->text(), protocol);
    if (m_bDataShown)
        LayOutDataArea();
}

// ---- Frame ID - Name list

void CTrigOnFrm::FillFrameNameList(int slot, int protocolCode)
{
    m_cbFrameName->clear();
    m_cbFrameName->setEnabled(true);
    CCmdIdGen *frames = slot >= 0 && slot < CDbMgr::kSlotCount ? CDbMgr::GetInstance()->m_apCmdIdGen[slot] : nullptr;
    QStringList entries;
    if (frames != nullptr) {
        const bool hex = !m_pDec->isChecked();
        try {
            if (frames->IsOpen())
                frames->Close();
            frames->m_strFilter = QStringLiteral("[ProtocolId] = ?");
            frames->m_filterParams = {QVariant(protocolCode)};
            frames->Open();
            for (; !frames->IsEOF(); frames->MoveNext())
                entries << FrameNameEntry(uint32_t(frames->m_MsgId), frames->m_Acronym, protocolCode, hex);
            frames->Close();
        } catch (const CDBException &e) {
            // A database that cannot be read offers no frame; the trigger can still be typed.
            m_cbFrameName->setEnabled(false);
            platform::MessageService::Show(
                tr("The frame list of the channel's database cannot be read:\n%1").arg(QString::fromUtf8(e.what())),
                platform::MsgOk);
            return;
        }
    }
    SortFrameNameEntries(entries);
    m_cbFrameName->addItems(entries);
    m_bNameListHex = m_pDec->isChecked() ? 0 : 1;
    SelectFrameNameFor(m_editFrameId->text());
    if (m_cbFrameName->count() > 0)
        OnSelchangeFrameName();
}

void CTrigOnFrm::SelectFrameNameFor(const QString &idText)
{
    QStringList entries;
    for (int i = 0; i < m_cbFrameName->count(); ++i)
        entries << m_cbFrameName->itemText(i);
    const int found = FindIdEntry(entries, idText);
    m_cbFrameName->setCurrentIndex(found);
    if (found < 0)
        m_cbFrameName->setEditText(idText);
}

void CTrigOnFrm::OnSelchangeFrameName()
{
    UpdateData(true);
    const int i = m_cbFrameName->currentIndex();
    const QString text = i >= 0 ? m_cbFrameName->itemText(i) : m_cbFrameName->currentText();
    const QString part = IdPartOfEntry(text);
    const QString protocol = SelectedProtocol();
    const bool hex = !m_pDec->isChecked();
    const COzmSFPMgr *sfp = COzmSFPMgr::GetInstance();
    if (hex && !HasAny(part, "XY")) {
        uint32_t v = 0;
        platform::ScanHexX(part, &v);
        m_strFrameId = sfp->FormatFrameIdByName(v, protocol, true, nullptr);
    } else if (!hex && !HasAny(part, "XZ")) {
        m_strFrameId = sfp->FormatFrameIdByName(uint32_t(platform::AtoI(part)), protocol, false, nullptr);
    } else {
        m_strFrameId = part;
    }
    PullIdStates();
    m_pattern.SetIdBitsFromText(part, IdBits(protocol), !hex, protocol);
    PushIdStates();
    if (m_editFrameId->text() != m_strFrameId)
        m_editFrameId->setText(m_strFrameId);
}

void CTrigOnFrm::OnEditupdateFrameName()
{
    // The box only offers its entries.
    m_cbFrameName->setEditText(QString());
}

void CTrigOnFrm::ConvertFrameNameList(bool toHex)
{
    if ((m_bNameListHex != 0) == toHex)
        return;
    const QString protocol = SelectedProtocol();
    QStringList entries;
    for (int i = 0; i < m_cbFrameName->count(); ++i)
        entries << ConvertFrameNameEntry(m_cbFrameName->itemText(i), protocol, toHex);
    const int selected = m_cbFrameName->currentIndex();
    const QString selectedText = selected >= 0 ? entries[selected] : QString();
    SortFrameNameEntries(entries);
    m_cbFrameName->clear();
    m_cbFrameName->addItems(entries);
    m_cbFrameName->setCurrentIndex(selected >= 0 ? int(entries.indexOf(selectedText)) : -1);
    m_bNameListHex = toHex ? 1 : 0;
}

// ---- Base

void CTrigOnFrm::OnHex()
{
    OnBase(true);
}

void CTrigOnFrm::OnDec()
{
    OnBase(false);
}

void CTrigOnFrm::OnBase(bool hex)
{
    (hex ? m_pHex : m_pDec)->setChecked(true);
    UpdateData(true);
    TheApp().m_bFilterHexEntry = hex ? 1 : 0;
    RunLevelHandling();
    ConvertFrameNameList(hex);
    const QString protocol = SelectedProtocol();
    SetIdLimit(IdDigits(protocol, hex));
    if (hex)
        ShowIdFromBitsHex();
    else
        ShowIdFromBitsDec();
}

// ---- Levels and the data area

void CTrigOnFrm::SetEditText(QLineEdit *edit, const QString &text, int limit)
{
    const bool was = m_bWriting;
    m_bWriting = true;
    edit->setMaxLength(limit);
    edit->setText(text);
    m_bWriting = was;
}

void CTrigOnFrm::ShowLevelRows(int level)
{
    const bool hex = !m_pDec->isChecked();
    for (int b = 0; b < kDataBytes; ++b) {
        m_apBitRow[b]->setVisible(level == 0);
        m_apNibbleRow[b]->setVisible(level == 1);
        m_apByteRow[b]->setVisible(level == 2);
        m_aBitNibbleEdit[2 * b]->setVisible(hex);
        m_aBitNibbleEdit[2 * b + 1]->setVisible(hex);
        m_aBitByteEdit[b]->setVisible(!hex);
    }
}

void CTrigOnFrm::OnBitLevel()
{
    m_apLevel[0]->setChecked(true);
    UpdateData(true);
    PullDataStates();
    ShowLevelRows(0);
    const bool hex = !m_pDec->isChecked();
    for (int b = 0; b < kDataBytes; ++b) {
        if (hex) {
            SetEditText(m_aBitNibbleEdit[2 * b], m_pattern.NibbleText(2 * b), 1);
            SetEditText(m_aBitNibbleEdit[2 * b + 1], m_pattern.NibbleText(2 * b + 1), 1);
        } else {
            SetEditText(m_aBitByteEdit[b], m_pattern.ByteTextDec(b), 3);
        }
    }
    if (m_bDataShown)
        LayOutDataArea();
    m_pShowData->setEnabled(true);
}

void CTrigOnFrm::OnNibbleLevel()
{
    m_apLevel[1]->setChecked(true);
    UpdateData(true);
    PullDataStates();
    ShowLevelRows(1);
    const COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    for (int n = 0; n < kDataNibbles; ++n) {
        QComboBox *ops = m_aNibbleOpList[n];
        ops->clear();
        for (const auto &op : store->m_aszCompareOps)
            ops->addItem(QString::fromLatin1(static_cast<const char *>(op)));
        ops->setCurrentIndex(m_abNibbleOperator[n] < 6 ? m_abNibbleOperator[n] : -1);
        SetEditText(m_aNibbleEdit[n], m_pattern.NibbleText(n), 1);
    }
    if (m_pDec->isChecked()) {
        HideDataArea();
        m_pShowData->setEnabled(false);
        return;
    }
    if (m_bDataShown)
        LayOutDataArea();
    m_pShowData->setEnabled(true);
}

void CTrigOnFrm::OnByteLevel()
{
    m_apLevel[2]->setChecked(true);
    UpdateData(true);
    PullDataStates();
    ShowLevelRows(2);
    const COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const bool hex = !m_pDec->isChecked();
    for (int b = 0; b < kDataBytes; ++b) {
        QComboBox *ops = m_aByteOpList[b];
        ops->clear();
        for (const auto &op : store->m_aszCompareOps)
            ops->addItem(QString::fromLatin1(static_cast<const char *>(op)));
        ops->setCurrentIndex(m_abByteOperator[b] < 6 ? m_abByteOperator[b] : -1);
        SetEditText(m_aByteEdit[b], hex ? m_pattern.ByteTextHex(b) : m_pattern.ByteTextDec(b), hex ? 2 : 3);
    }
    if (m_bDataShown)
        LayOutDataArea();
    m_pShowData->setEnabled(true);
}

void CTrigOnFrm::RunLevelHandling()
{
    switch (m_nValueLevel) {
    case 1: OnNibbleLevel(); break;
    case 2: OnByteLevel(); break;
    default: OnBitLevel(); break;
    }
}

void CTrigOnFrm::HideDataArea()
{
    m_bDataShown = 0;
    m_pDataArea->hide();
    m_pShowData->setText(platform::ResString(63100));
}

void CTrigOnFrm::LayOutDataArea()
{
    // Bit level has two bytes a row, the other levels four; bytes 8 and 9 only for the protocol with 80 data bits.
    const int perRow = m_nValueLevel == 0 ? 2 : 4;
    const int bytes = DataBits(SelectedProtocol()) / 8;
    for (int b = 0; b < kDataBytes; ++b) {
        m_pDataGrid->removeWidget(m_apByteGroup[b]);
        m_pDataGrid->addWidget(m_apByteGroup[b], b / perRow, b % perRow);
        m_apByteGroup[b]->setVisible(b < bytes);
    }
    m_pDataArea->show();
}

void CTrigOnFrm::OnShowData()
{
    if (m_bDataShown) {
        HideDataArea();
        return;
    }
    m_bDataShown = 1;
    RunLevelHandling();
    LayOutDataArea();
    m_pShowData->setText(platform::ResString(63592));
}

void CTrigOnFrm::OnClearFields()
{
    UpdateData(true);
    m_pattern.Clear();
    PushIdStates();
    PushDataStates();
    if (m_pDec->isChecked())
        ShowIdFromBitsDec();
    else
        ShowIdFromBitsHex();
    RunLevelHandling();
}

// ---- Data edits

void CTrigOnFrm::OnChangeByteEdit(int byte)
{
    if (m_bWriting)
        return;
    PullDataStates();
    m_pattern.SetByteFromText(byte, m_aByteEdit[byte]->text(), m_pDec->isChecked());
    PushDataStates();
}

void CTrigOnFrm::OnChangeNibbleEdit(int nibble)
{
    if (m_bWriting)
        return;
    PullDataStates();
    m_pattern.SetNibbleFromEdit(nibble, m_aNibbleEdit[nibble]->text());
    PushDataStates();
}

void CTrigOnFrm::OnChangeBitNibbleEdit(int nibble)
{
    if (m_bWriting)
        return;
    PullDataStates();
    m_pattern.SetNibbleFromEdit(nibble, m_aBitNibbleEdit[nibble]->text());
    PushDataStates();
}

void CTrigOnFrm::OnChangeBitByteEdit(int byte)
{
    if (m_bWriting)
        return;
    PullDataStates();
    m_pattern.SetByteFromDecText(byte, m_aBitByteEdit[byte]->text());
    PushDataStates();
}

void CTrigOnFrm::OnSelchangeByteOperator(int byte)
{
    m_abByteOperator[byte] = uint8_t(std::max(0, m_aByteOpList[byte]->currentIndex()));
}

void CTrigOnFrm::OnSelchangeNibbleOperator(int nibble)
{
    m_abNibbleOperator[nibble] = uint8_t(std::max(0, m_aNibbleOpList[nibble]->currentIndex()));
}

// ---- Composers

void CTrigOnFrm::OnAdvanced()
{
    const QString protocol = SelectedProtocol();
    const uint32_t hex = m_pDec->isChecked() ? 0 : 1;
    const COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    QString result;
    bool accepted = false;
    if (protocol == QLatin1String("J1850 - 3H (VPWM)") || protocol == QLatin1String("J1850 - 3H (PWM)")) {
        CAdvancedConfigJ1850 dlg(this);
        dlg.strFrameId = m_editFrameId->text().leftJustified(6, QLatin1Char('0'));
        dlg.bHex = hex;
        dlg.strProtocol = protocol;
        accepted = dlg.DoModal() == QDialog::Accepted;
        result = store->m_strComposedId;
    } else if (protocol == QLatin1String("CAN - EXT") && store->m_bGmMode != 0) {
        AdvancedConfigGMLAN dlg(this);
        dlg.strFrameId = m_editFrameId->text();
        dlg.bHex = hex;
        accepted = dlg.DoModal() == QDialog::Accepted;
        result = dlg.strFrameId;
    } else if (protocol == QLatin1String("J1939")) {
        AdvancedConfigJ1939 dlg(this);
        dlg.strFrameId = m_editFrameId->text();
        dlg.bHex = hex;
        accepted = dlg.DoModal() == QDialog::Accepted;
        result = store->m_strComposedId;
    }
    // The composers leave the entry base flags at their last base; the dialog's edits keep its own.
    TheApp().m_bFilterHexEntry = hex;
    if (accepted)
        m_editFrameId->setText(result.toUpper()); // its change handler sets the states
}
