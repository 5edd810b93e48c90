// The Edit Manually dialog's fields: bit buttons and identifier text kept equal both ways, the frame name from the
// channel's database, the data count and the Hex/Dec switch.
#include "app/TavorlinApp.h"
#include "database/Recordset.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/LedButton.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/MessageService.h"
#include "transmit/ui/RawEdit.h"
#include "transmit/ui/RawEditSupport.h"
#include "transmit/ui/TransmitView.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace rawedit;

namespace {

// Sets an edit's limit without cutting a longer text already in it (the text stays for OK's checks).
void SetLimit(QLineEdit *e, int limit)
{
    e->setMaxLength(std::max<int>(limit, int(e->text().size())));
}

} // namespace

void CRawEdit::SetBit(int bit, bool one, bool repaint)
{
    CLEDButton *led = m_ledIdBit[size_t(28 - bit)];
    led->m_crFirst = framework::kLedRed;
    led->m_crSecond = one ? framework::kLedGreen : framework::kLedRed;
    led->m_nState = one ? 2 : 1;
    led->m_crShown = one ? framework::kLedGreen : framework::kLedRed;
    led->m_nValue = one ? (1u << bit) : 0u;
    if (repaint)
        led->update();
}

bool CRawEdit::OnCommand(int id)
{
    if (id < kFirstBitId || id >= kFirstBitId + kBitCount)
        return false;
    const int k = id - kFirstBitId;
    CLEDButton *led = m_ledIdBit[size_t(k)];
    const int state = led->CycleState();
    led->m_nValue = state == 2 ? (1u << (28 - k)) : 0u;
    led->repaint();
    UpdateIdFromBits();
    return true;
}

uint32_t CRawEdit::IdFromBits() const
{
    const IdForm *f = FormOf(m_cbProtocol->currentText());
    if (f == nullptr)
        return 0;
    uint32_t sum = 0;
    for (int k = kBitCount - f->bits; k < kBitCount; ++k)
        sum += m_ledIdBit[size_t(k)]->m_nValue;
    return sum;
}

void CRawEdit::UpdateIdFromBits()
{
    const IdForm *f = FormOf(m_cbProtocol->currentText());
    const uint32_t sum = IdFromBits();
    // No protocol chosen: the text is the sum in the radio's base without a width.
    const QString text = !m_rbHex->isChecked() ? QString::number(sum)
                         : f != nullptr        ? QString::asprintf("%0*X", f->hexDigits, sum)
                                               : QString::number(sum, 16).toUpper();
    if (text == m_editFrameId->text()) {
        OnChangeFrameId(); // the same text still sets the buttons and looks the frame up
        return;
    }
    m_editFrameId->setMaxLength(32767); // the change handler sets the protocol's limit
    m_editFrameId->setText(text);
}

void CRawEdit::OnChangeFrameId()
{
    const QString p = m_cbProtocol->currentText();
    const IdForm *f = FormOf(p);
    const bool hex = m_rbHex->isChecked();
    if (f != nullptr)
        SetLimit(m_editFrameId, hex ? f->hexDigits : f->decLimit);
    g_bHexEntryMode = hex ? 1 : 0;
    const uint32_t value = ReadNumber(m_editFrameId->text(), hex);
    if (IsLinProtocol(p)) {
        if (m_nLinNodeRole == 1 || m_nLinNodeRole == 2)
            ApplyLinRoleLength(value);
        if (const uint32_t pid = ComputeProtectedId(value); pid != 0)
            m_editIdField->setText(hex ? QString::number(pid, 16) : QString::number(pid));
        if (m_nLinNodeRole == 0)
            OnMaster();
    }
    LookUpFrameName(value);
    if (f == nullptr || (f->highest != 0 && value > f->highest))
        return; // out of range: the buttons stay (OK reports the range)
    for (int b = 0; b < f->bits; ++b)
        SetBit(b, ((value >> b) & 1u) != 0, g_bRawEditReady != 0);
}

bool CRawEdit::QueryFrame(int slot, uint32_t id, int protocolCode, bool remote, QString *name, QString *acronym)
{
    if (m_pView == nullptr || slot < 0 || slot >= 12 || m_pView->m_abDbReady[slot] == 0)
        return false;
    try {
        return LookupFrameNames(slot, id, protocolCode, remote, name, acronym);
    } catch (const CDBException &e) {
        // A database that cannot be read names no frame; it is reported once per dialog.
        if (!m_bDbErrorShown)
            platform::MessageService::Show(e.m_strError);
        m_bDbErrorShown = true;
        return false;
    }
}

void CRawEdit::LookUpFrameName(uint32_t value)
{
    const QString idText = m_editFrameId->text();
    QString name, acronym;
    bool found = false;
    if (!m_bAdding) {
        const int slot = std::max(ChannelIndexOfName(g_strTftEditChannel), 0);
        found = QueryFrame(slot, value, COzmSFPMgr::GetInstance()->GetProtocolCode(m_cbProtocol->currentText()), false,
                           &name, &acronym);
    }
    m_strFrameName = found ? name : idText;
    m_strAcronym = found ? acronym : idText;
    m_editFrameName->setText(m_strFrameName);
}

void CRawEdit::HideDataFields()
{
    for (int i = 0; i < 70; ++i) {
        m_editData[size_t(i)]->hide();
        m_stByteNo[size_t(i)]->hide();
    }
}

void CRawEdit::ShowByteLabels(int n)
{
    for (int i = 0; i < 70; ++i)
        m_stByteNo[size_t(i)]->setVisible(i < n);
}

void CRawEdit::SetDataLimits(int n)
{
    if (n > 0 && n <= 70)
        for (int i = 0; i < n; ++i)
            m_editData[size_t(i)]->setMaxLength(m_rbDec->isChecked() ? 3 : 2);
}

void CRawEdit::OnSelChangeDataCount()
{
    if (m_rbMaster->isChecked() && m_rbMaster->isVisibleTo(this)) {
        HideDataFields();
        return;
    }
    for (QLabel *l : m_stByteNo)
        l->hide();
    if (m_cbProtocol->currentText() == QLatin1String("LIN_2x") && m_nLinNodeRole == 0)
        return;
    const int n = DataCountText();
    m_nDataCount = n;
    g_bRawEditCountKept = 0;
    if (FrameType() == QLatin1String("Remote Request"))
        return;
    if (IsLabelledCount(n))
        for (int i = 0; i < n; ++i) {
            m_editData[size_t(i)]->show();
            m_stByteNo[size_t(i)]->show();
        }
    for (int i = std::clamp(n, 0, 70); i < 70; ++i) {
        m_editData[size_t(i)]->clear(); // data typed beyond the new count goes
        m_editData[size_t(i)]->hide();
    }
    SetDataLimits(n);
}

void CRawEdit::OnDec()
{
    if (!m_rbDec->isChecked() || m_bHexMode != 1)
        return;
    m_bHexMode = 0;
    g_bHexEntryMode = 0;
    UpdateIdFromBits();
    const int n = DataCountText();
    if (n > 0 && n <= 70)
        for (int i = 0; i < n; ++i) {
            CNotifyEdit *e = m_editData[size_t(i)];
            e->setMaxLength(3);
            if (!e->text().isEmpty())
                e->setText(QString::asprintf("%03u", ReadNumber(e->text(), true) & 0xFFu));
        }
}

void CRawEdit::OnHex()
{
    if (!m_rbHex->isChecked() || m_bHexMode != 0)
        return;
    m_bHexMode = 1;
    g_bHexEntryMode = 1;
    UpdateIdFromBits();
    const int n = DataCountText();
    bool told = false;
    if (n > 0 && n <= 70)
        for (int i = 0; i < n; ++i) {
            CNotifyEdit *e = m_editData[size_t(i)];
            const QString text = e->text(); // read before the shorter limit cuts it
            e->setMaxLength(2);
            if (text.isEmpty())
                continue;
            const uint32_t v = ReadNumber(text, false);
            if (v >= 256) {
                e->setText(QStringLiteral(" "));
                if (!told)
                    platform::MessageService::ShowId(63360);
                told = true;
            } else {
                e->setText(QString::asprintf("%02X", v));
            }
        }
}
