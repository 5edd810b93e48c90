// The filter configuration's opening in its four modes: the protocols of the channel's card, the channel box, the
// captions and default name, and the loading of a stored filter row or responder line.
#include "filters/ui/FliterConfig.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "automation/FrRespEditState.h"
#include "filters/ui/ResponderLineTable.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/LedButton.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace filters;

namespace {

constexpr unsigned kNotMatchingId = 44;
constexpr unsigned kFrameNoId = 63532;
constexpr unsigned kNameId = 41783;
constexpr unsigned kFilterNoId = 62585;
constexpr unsigned kFilterNameId = 62586;
constexpr int kFilterNameLength = 25;

QStringList ItemsOf(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

bool HasPatternMark(const QString &text)
{
    return text.contains(u'X') || text.contains(u'Y') || text.contains(u'Z');
}

} // namespace

bool CFliterConfig::OnInitDialog()
{
    COzmDialog::OnInitDialog();
    UpdateData(false);
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const bool responder = IsResponderMode();
    const int channel = (m_nChannel >= 0 && m_nChannel < 12) ? m_nChannel : -1;

    SetTypingLimit(m_edtFilterName, kFilterNameLength);

    FillProtocols(channel);

    m_ledLegendRed->SetColors(framework::kLedRed, framework::kLedRed);
    m_ledLegendYellow->SetColors(framework::kLedYellow, framework::kLedYellow);
    m_ledLegendGreen->SetColors(framework::kLedGreen, framework::kLedGreen);
    for (CLEDButton *led : {m_ledLegendRed, m_ledLegendYellow, m_ledLegendGreen})
        led->update();

    store->m_bFilterConfigActive = 1;
    CreateDataBitLeds();

    QTableWidget *responderLines = responder ? ResponderLineTable() : nullptr;
    if (responderLines != nullptr) {
        const QTableWidgetItem *number = responderLines->item(g_nFrRespEditRow, 0);
        m_strFilterNo = number != nullptr ? number->text() : QString();
        m_edtFilterNo->setText(m_strFilterNo);
    }

    m_cboChannel->clear();
    const int channels = qBound(0, int(app.m_nChannelCount), 12);
    for (int i = 0; i < channels; ++i) {
        if (app.m_astrCardTypeName[i] != QLatin1String("VX_IO_DIG-PIC") && (app.m_dwChannelMask & (1u << i)) != 0)
            m_cboChannel->addItem(g_astrChannelNames[i]);
    }
    if (!responder) {
        m_cboChannel->setEnabled(false);
        m_cboChannel->setCurrentIndex(FindChannelEntry(ItemsOf(m_cboChannel), m_strChannelName));
    } else {
        m_cboChannel->setEnabled(true);
        const int found = channel >= 0 ? FindChannelEntry(ItemsOf(m_cboChannel), g_astrChannelNames[channel]) : -1;
        m_cboChannel->setCurrentIndex(found >= 0 ? found : (m_cboChannel->count() > 0 ? 0 : -1));
    }

    ShowDatabaseInTitle(responder ? m_nChannel : m_nFilterChannel);

    m_bDataShown = 0;
    m_bCancelled = 0;
    g_bDataAreaShown = 1;

    for (int i = 0; i < kIdButtons; ++i) {
        m_aIdBitLeds[i]->m_bIdBit = 1;
        m_aIdBitLeds[i]->m_nState = 0;
        m_aIdBitLeds[i]->update();
    }
    for (int i = 0; i < 2 * kDataBytes; ++i) {
        SetTypingLimit(m_aBitViewNibbleEdits[i], 1);
        SetTypingLimit(m_aNibbleViewEdits[i], 1);
    }

    m_rdoBit->setChecked(true);
    OnBit();
    m_rdoHex->setChecked(true);
    m_bHexShown = 0;
    m_bHexMode = 1;
    OnHex();
    app.m_bFilterHexEntry = 1;
    g_bHexEntryMode = 1;

    OnSelchangeProtocol();

    if (responder) {
        m_grpFilterNo->setTitle(platform::ResString(kFrameNoId));
        m_grpFilterName->setTitle(platform::ResString(kNameId));
        m_edtFilterName->setEnabled(false);
    } else {
        m_grpFilterNo->setTitle(platform::ResString(kFilterNoId));
        m_grpFilterName->setTitle(platform::ResString(kFilterNameId));
        m_edtFilterName->setEnabled(true);
        if (m_nRowCount != 0)
            ++m_nRowCount;
        m_edtFilterName->setText(DefaultFilterName(m_nRowCount == 0 ? 0 : m_nRowCount - 1));
    }
    m_edtFilterNo->setText(m_strFilterNo);

    if (!responder && IsFilterEdit()) {
        m_edtFilterName->setText(m_strFilterName);
        const int p = FindPrefixEntry(ItemsOf(m_cboProtocol), m_strProtocol);
        if (p < 0) {
            platform::MessageService::ShowId(kNotMatchingId, platform::MsgOk);
            store->m_bFilterConfigActive = 0;
            EndDialog(IDCANCEL);
            return false;
        }
        m_cboProtocol->setCurrentIndex(p);
        OnSelchangeProtocol();
        LoadFilterRow();
    }

    if (IsFilterTableMode()) {
        if (IsFilterEdit())
            m_cboProtocol->setEnabled(false);
        else
            m_btnAdvanced->setEnabled(false);
    }
    if (responder && !IsResponderEdit())
        m_btnAdvanced->setEnabled(false);
    if (IsResponderEdit())
        LoadResponderRow();
    if (responder && !IsResponderEdit())
        m_cboProtocol->setEnabled(true);
    return true;
}

// Shows the stored identifier in the stored base and sets "Advanced" by the stored protocol.
void CFliterConfig::ShowStoredIdentifier(bool hex)
{
    CTavorlinApp &app = TheApp();
    if (hex) {
        m_rdoHex->setChecked(true);
        m_bHexMode = 1;
        app.m_bFilterHexEntry = 1;
        OnHex();
        WriteEdit(m_edtId, m_strFrameId);
    } else {
        m_rdoDec->setChecked(true);
        m_bHexMode = 0;
        app.m_bFilterHexEntry = 0;
        OnDec();
        WriteEdit(m_edtId, StoredIdAsDecimal(m_strFrameId, SelectedProtocol()));
    }
    const bool composable =
        (m_strProtocol == QLatin1String("CAN - EXT") && COzmGlobalsMgr::GetInstance()->m_bGmMode != 0) ||
        m_strProtocol == QLatin1String("J1939") || m_strProtocol == QLatin1String("J1850 - 3H (VPWM)") ||
        m_strProtocol == QLatin1String("J1850 - 3H (PWM)");
    if (composable)
        m_btnAdvanced->setEnabled(!HasPatternMark(m_strFrameId));
    else
        m_cboProtocol->setEnabled(false);
}

void CFliterConfig::ShowStoredLevel(bool nibble)
{
    if (nibble) {
        m_rdoNibble->setChecked(true);
        OnNibble();
    } else {
        m_rdoBit->setChecked(true);
        OnBit();
    }
}

void CFliterConfig::LoadFilterRow()
{
    DataStates data = DataStatesNow();
    const QString dataStates = m_strDataBitStates.trimmed();
    if (!dataStates.isEmpty()) {
        StatesFromText(data, dataStates);
        ApplyDataStates(data);
    } else {
        RestoreDataBitsFromMasks();
    }
    const QString idStates = m_strIdBitStates.trimmed();
    if (!idStates.isEmpty()) {
        IdStates id{};
        StatesFromText(id, idStates);
        ApplyIdStates(id);
    }
    // A level or base text other than the two that OK writes opens at the bit level and in hexadecimal.
    ShowStoredLevel(m_strBitNib == QLatin1String("1"));
    ShowStoredIdentifier(m_strHexDec != QLatin1String("2"));
}

void CFliterConfig::LoadResponderRow()
{
    const int p = FindPrefixEntry(ItemsOf(m_cboProtocol), m_strProtocol);
    if (p >= 0)
        m_cboProtocol->setCurrentIndex(p);
    OnSelchangeProtocol();
    const QString dataStates = m_strDataBitStates.trimmed();
    if (!dataStates.isEmpty()) {
        DataStates data{};
        StatesFromText(data, dataStates);
        ApplyDataStates(data);
    }
    const QString idStates = m_strIdBitStates.trimmed();
    if (!idStates.isEmpty()) {
        IdStates id{};
        StatesFromText(id, idStates);
        ApplyIdStates(id);
    }
    ShowStoredLevel(g_nFrRespEditLevel == 0);
    ShowStoredIdentifier(m_bRespHex != 0);
    m_cboProtocol->setEnabled(false);
    m_cboChannel->setEnabled(false);
}
