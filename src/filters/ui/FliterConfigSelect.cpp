// The filter configuration's protocol selection (identifier width, edit length, the data area's height), the
// LIN protected identifier and the composer button's state after each identifier change.
#include "filters/ui/FliterConfig.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "database/TableQuery.h"
#include "filters/FilterConfigTexts.h"
#include "filters/FilterTableTitle.h"
#include "framework/ui/idcomposers/AdvancedConfigGMLAN.h"
#include "framework/ui/idcomposers/AdvancedConfigJ1850.h"
#include "framework/ui/idcomposers/AdvancedConfigJ1939.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/CLocaleNumbers.h"
#include "platform/ResString.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace filters;

void CFliterConfig::OnSelchangeProtocol()
{
    const QString protocol = SelectedProtocol();
    if (m_cboProtocol->currentIndex() >= 0)
        ShowIdBitLeds(PatternIdWidth(protocol));
    if (m_rdoHex->isChecked())
        ShowIdFromBitsHex();
    else
        ShowIdFromBitsDec();
    if (g_bDataAreaShown != 0) {
        g_bDataAreaShown = 0;
        OnShowData();
    }
    const int digits = PatternIdDigits(protocol, !m_rdoDec->isChecked());
    if (digits > 0)
        SetTypingLimit(m_edtId, digits);
    FillFrameList();
}

int CFliterConfig::PickerChannelIndex() const
{
    if (m_cboChannel->currentIndex() < 0)
        return -1;
    const QString name = m_cboChannel->currentText();
    const int count = qBound(0, int(TheApp().m_nChannelCount), 12);
    for (int i = 0; i < count; ++i) {
        if (g_astrChannelNames[i] == name)
            return i;
    }
    return -1;
}

void CFliterConfig::FillFrameList()
{
    m_cboFrame->clear();
    const int channel = PickerChannelIndex();
    // Every one of the twelve channels has its own database; a name not among the channels has none.
    if (channel < 0 || COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[channel] == 0)
        return;
    m_nFilterChannel = channel;
    if (m_cboProtocol->currentIndex() < 0)
        return;
    const QString protocol = SelectedProtocol();
    // A query of its own, so that the slot's shared frame record set keeps its filter and position.
    CTableQuery frames(CDbMgr::GetInstance()->m_astrDsnNames.value(channel), QStringLiteral("CommandId"),
                       {QStringLiteral("MsgId"), QStringLiteral("Acronym")});
    frames.m_strFilter = QStringLiteral("[ProtocolId] = ?");
    frames.m_filterParams = {COzmSFPMgr::GetInstance()->GetProtocolCode(protocol)};
    try {
        frames.ReadAll();
    } catch (const CDBException &) {
        return; // a database that cannot be read lists no frame
    }
    QStringList entries;
    for (const QVariantList &row : frames.m_aRows)
        entries << FrameListEntry(uint32_t(row.value(0).toLongLong()), row.value(1).toString(), protocol,
                                  m_rdoHex->isChecked());
    std::sort(entries.begin(), entries.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    m_cboFrame->addItems(entries);
    m_cboFrame->setCurrentIndex(-1);
}

void CFliterConfig::FillProtocols(int channel)
{
    const COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    m_cboProtocol->clear();
    if (channel >= 0 && channel < 12)
        m_cboProtocol->addItems(FilterConfigProtocols(TheApp().m_astrCardTypeName[channel],
                                                      store->m_anVpwmHeaderMode[channel],
                                                      store->m_anDcxHeaderMode[channel]));
    m_cboProtocol->setCurrentIndex(m_cboProtocol->count() > 0 ? 0 : -1);
}

void CFliterConfig::OnSelchangeChannel()
{
    m_nChannel = m_cboChannel->currentIndex();
    const int found = PickerChannelIndex();
    if (found >= 0)
        m_nChannel = found;
    FillProtocols(m_nChannel);
    OnSelchangeProtocol();
}

int CFliterConfig::ShowDatabaseInTitle(int /*channel*/)
{
    // The channel chosen in the channel box names the database; a name that is no channel's has none.
    const int picked = PickerChannelIndex();
    const COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const QString path =
        picked >= 0 ? ShortenDatabasePath(CDbMgr::GetInstance()->m_astrDbFileNames.value(picked)) : QString();
    const bool associated = picked >= 0 && store->m_abChannelDbAssociated[picked] != 0;
    const bool responder = IsResponderMode();
    if (path.isEmpty()) {
        setWindowTitle(platform::ResString(responder ? 64043 : 64041));
        return 0;
    }
    if (associated) {
        setWindowTitle(platform::ResString(responder ? 64044 : 64042) + path + platform::ResString(42004));
        return 1;
    }
    UpdateData(true);
    return 0;
}

void CFliterConfig::OnAdvanced()
{
    const QString protocol = SelectedProtocol();
    const uint32_t hex = m_rdoHex->isChecked() ? 1 : 0;
    const COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    QString result;
    bool accepted = false;
    if (protocol == QLatin1String("J1850 - 3H (VPWM)") || protocol == QLatin1String("J1850 - 3H (PWM)")) {
        CAdvancedConfigJ1850 dlg(this);
        dlg.strFrameId = m_edtId->text().leftJustified(6, QLatin1Char('0'));
        dlg.bHex = hex;
        dlg.strProtocol = protocol;
        accepted = dlg.DoModal() == QDialog::Accepted;
        result = store->m_strComposedId;
    } else if (protocol == QLatin1String("CAN - EXT") && store->m_bGmMode != 0) {
        AdvancedConfigGMLAN dlg(this);
        dlg.bHex = hex;
        dlg.strFrameId = m_edtId->text();
        accepted = dlg.DoModal() == QDialog::Accepted;
        result = dlg.strFrameId;
    } else if (protocol == QLatin1String("J1939")) {
        AdvancedConfigJ1939 dlg(this);
        dlg.bHex = hex;
        dlg.strFrameId = m_edtId->text();
        accepted = dlg.DoModal() == QDialog::Accepted;
        result = store->m_strComposedId;
    }
    // The identifier edit's change handler sets the bits from the composed text.
    if (accepted)
        m_edtId->setText(result.toUpper());
}

uint32_t CFliterConfig::ComputeLinProtectedId(uint32_t id)
{
    return LinProtectedId(id);
}

void CFliterConfig::UpdateIdExtras()
{
    if (m_cboProtocol->currentIndex() < 0)
        return;
    const QString protocol = SelectedProtocol();
    const QString text = m_edtId->text().trimmed();
    if (protocol == QLatin1String("LIN_1x")) {
        if (text.isEmpty() || text.contains(u'Y') || text.contains(u'X') || text.contains(u'Z')) {
            m_edtLinProtectedId->clear();
        } else {
            uint32_t id = 0;
            // The identifier is read in the base it is shown in.
            if (m_rdoDec->isChecked())
                id = uint32_t(platform::AtoI(text));
            else if (!platform::ScanHexX(text, &id))
                id = 0;
            const uint32_t pid = ComputeLinProtectedId(id);
            if (pid != 0)
                m_edtLinProtectedId->setText(QString::asprintf("%x", pid));
        }
    }
    const QString upper = text.toUpper();
    const bool marked = upper.contains(u'Y') || upper.contains(u'X');
    if (protocol == QLatin1String("J1850 - 3H (VPWM)") || protocol == QLatin1String("J1850 - 3H (PWM)") ||
        protocol == QLatin1String("J1939"))
        m_btnAdvanced->setEnabled(!marked);
    else if (protocol == QLatin1String("CAN - EXT"))
        m_btnAdvanced->setEnabled(COzmGlobalsMgr::GetInstance()->m_bGmMode != 0 && !marked);
    else
        m_btnAdvanced->setEnabled(false);
}
