// The end of an in-place edit of the editable list control: the text goes into the cell, then the owner's rules
// (default period, hot-key limit, channel refusal, row list, responder button and frame name).
#include "app/AppSettings.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "automation/FrRespEditState.h"
#include "database/DbMgr.h"
#include "database/Recordset.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ViewMgr.h"
#include "framework/ui/controls/ControlId.h"
#include "framework/ui/controls/InPlaceEdit.h"
#include "mainframe/MainFrameState.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"
#include "transmit/EditListGlobals.h"
#include "transmit/FrameAcronymLookup.h"
#include "transmit/TftFrameNode.h"
#include "transmit/TftRows.h"
#include "transmit/TransmitTableFiles.h"
#include "transmit/TransmitTableState.h"
#include "transmit/ui/EditListCtrl.h"
#include "transmit/ui/TransmitView.h"

#include <QAbstractButton>

using namespace tft;

namespace {

constexpr unsigned kMsgHotKeyLimit = 63241;
constexpr unsigned kMsgChannelNotSetUp = 63242;
constexpr int kResponseFrameButton = 1997;
constexpr int kDefaultPeriodMs = 500;

bool ResponderOpen()
{
    return g_bFrameResponderDlgOpen != 0;
}

QAbstractButton *ButtonOf(QWidget *window, int id)
{
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
        if (framework::ControlId(b) == id)
            return b;
    return nullptr;
}

int ChannelCount()
{
    return std::clamp<int>(TheApp().m_nChannelCount, 0, 12);
}

// Fresh record sets for a slot whose channel has a database; false when it has none.
bool RenewSlot(int slot)
{
    if (slot < 0 || slot >= 12 || COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[slot] == 0)
        return false;
    CDbMgr::GetInstance()->DeleteRecordsets(slot);
    CDbMgr::GetInstance()->CreateRecordsets(slot);
    return true;
}

} // namespace

long CEditListCtrl::OnEndLabelEdit(const NmLvDispInfo &info)
{
    CTavorlinApp &app = TheApp();
    g_nEditListId = uint32_t(m_nListId);
    m_bChannelRefused = 0;
    m_nLastEditRow = 0;
    const int r = info.iItem;
    const int c = info.iSubItem;
    const QString x = info.text;
    const bool transmit = IsTransmitList();
    if (info.hasText && model() != nullptr && r >= 0 && r < model()->rowCount()) {
        SetCellText(r, c, x);
        if (x == QLatin1String("One Shot"))
            SetCellText(r, kColInterval, QStringLiteral(" "));
        m_nLastEditRow = r;
        if (transmit && c == kColChannel) {
            // A channel that has a database but is not configured cannot take the row.
            for (int k = 0; k < 12; ++k) {
                if (g_astrChannelNames[k] == CellText(r, kColChannel) &&
                    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[k] != 0 &&
                    (app.m_nChannelMask & (1u << k)) == 0 && !CellText(r, kColProtocol).isEmpty()) {
                    RestoreRefusedChannel();
                    break;
                }
            }
            UpdateTransmitRowNode();
        } else if (ResponderOpen() && m_nListId == int(kResponderListId) && (c == 5 || c == 6)) {
            const bool both = !CellText(r, 5).trimmed().isEmpty() && !CellText(r, 6).trimmed().isEmpty();
            if (QAbstractButton *button = ButtonOf(window(), kResponseFrameButton))
                button->setEnabled(both);
        }
        if (c == kColType && x == QLatin1String("Periodic")) {
            const QString interval = CellText(r, kColInterval);
            if (interval.isEmpty() || interval == QLatin1String(" ")) {
                SetCellText(r, kColInterval, QString::number(DefaultPeriod(r)));
                app.m_bTftEdited = 1;
            }
        }
        bool refused = false;
        if (transmit) {
            if (c == kColHotKey && x != m_strOldHotKey)
                TableChangedNotice(); // the frame responder and the User Configured Scheduler lose their marks
            m_nHotKeyLimit = app.m_nDeviceKind == 1 ? 15 : app.m_nDeviceKind == 3 ? 16 : m_nHotKeyLimit;
            if (c == kColHotKey) {
                int sharing = 0;
                for (int row = 0; row < model()->rowCount(); ++row)
                    if (CellText(row, kColHotKey) == x)
                        ++sharing;
                if (sharing > m_nHotKeyLimit) {
                    refused = true;
                    platform::MessageService::Show(
                        platform::ResString(kMsgHotKeyLimit)
                            .replace(QLatin1String("%1!d!"), QString::number(m_nHotKeyLimit)));
                    SetCellText(r, kColHotKey, m_strOldHotKey);
                    app.m_bTftEdited = 1;
                }
            }
        }
        if (!refused && m_bChannelRefused == 0)
            SetCellText(r, c, x);
        m_bChannelRefused = 0;
        if (transmit) {
            g_bTftChanged = 1;
            if (g_bOffline != 0) {
                // The list is the table's working copy: the program-wide row list is rebuilt from its cells.
                std::vector<RowTexts> rows(size_t(model()->rowCount()));
                for (int row = 0; row < model()->rowCount(); ++row)
                    for (int col = 0; col < kColumnCount; ++col)
                        rows[size_t(row)][size_t(col)] = CellText(row, col);
                RebuildList(rows);
            }
        }
    }
    // A cancelled interval edit takes back what its typing copied into the cell.
    if (!info.hasText && transmit && c == kColInterval && m_pListEdit != nullptr && model() != nullptr && r >= 0 &&
        r < model()->rowCount())
        SetCellText(r, kColInterval, m_pListEdit->m_strInitText);
    // The responder's frame name follows its channel, also after a cancelled choice.
    if (ResponderOpen() && m_nListId == int(kResponderListId) && c == 5 && model() != nullptr && r >= 0 &&
        r < model()->rowCount())
        LookUpResponderFrameName(r);
    return 0;
}

int CEditListCtrl::DefaultPeriod(int row) const
{
    int period = kDefaultPeriodMs;
    const uint32_t id = CellText(row, kColFrameId).trimmed().toUInt(nullptr, 16);
    int slot = 0;
    for (int k = 0; k < ChannelCount(); ++k)
        if (g_astrChannelNames[k] == CellText(row, kColChannel))
            slot = k; // the last channel of that name
    if (!RenewSlot(slot))
        return period;
    try {
        CCmdIdGen *set = CDbMgr::GetInstance()->m_apCmdIdGen[slot];
        const bool remote = (DecimalPrefix(CellText(row, kColFlag)) & 0x40) != 0;
        if (LookupFrameInSet(set, id, COzmSFPMgr::GetInstance()->GetProtocolCode(CellText(row, kColProtocol)), remote,
                             nullptr))
            period = set->m_RepetationRate;
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError); // the default period stays
    }
    return period;
}

void CEditListCtrl::LookUpResponderFrameName(int row)
{
    QString channel = CellText(row, 5);
    if (channel.isEmpty())
        channel = g_astrChannelNames[0];
    const QString idText = CellText(row, 1);
    // A don't-care nibble names no single frame.
    const bool dontCare = idText.contains(QLatin1Char('X'), Qt::CaseInsensitive) ||
                          idText.contains(QLatin1Char('Y'), Qt::CaseInsensitive);
    const int32_t id = dontCare ? -1 : int32_t(idText.trimmed().toUInt(nullptr, 16));
    int slot = 0;
    for (int k = ChannelCount() - 1; k >= 0; --k)
        if (g_astrChannelNames[k] == channel)
            slot = k; // the first channel of that name, among all twelve
    QString name = idText;
    if (RenewSlot(slot)) {
        try {
            CCmdIdGen *set = CDbMgr::GetInstance()->m_apCmdIdGen[slot];
            if (set != nullptr) {
                if (set->IsOpen())
                    set->Close();
                set->m_strFilter = QStringLiteral("[MsgId] = ? AND [ProtocolId] = ?");
                set->m_filterParams = {QVariant(id),
                                       QVariant(COzmSFPMgr::GetInstance()->GetProtocolCode(CellText(row, 4)))};
                set->Open();
                if (!set->IsEOF() && set->GetRecordCount() > 0) {
                    name = set->m_Acronym;
                    TheApp().m_bTftEdited = 1;
                }
            }
        } catch (const CDBException &e) {
            platform::MessageService::Show(e.m_strError); // the identifier stays as the frame name
        }
    }
    SetCellText(row, 2, name);
}

void CEditListCtrl::RestoreRefusedChannel()
{
    platform::MessageService::ShowId(kMsgChannelNotSetUp);
    m_bChannelRefused = 1;
    SetCellText(m_nLastEditRow, kColChannel, m_strCellText);
}

void CEditListCtrl::UpdateTransmitRowNode()
{
    for (TftFrameNode *node = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
         node != nullptr && node->pNext != nullptr; node = node->pNext) {
        if (node->nLineNo - 1 != m_nLastEditRow || node->bSchedulerActive != 0)
            continue;
        // A row whose periodic transmission runs on a device scheduler is left alone (the loop passes it).
        const int r = m_nLastEditRow;
        node->nLineNo = DecimalPrefix(CellText(r, kColLineNo));
        node->strFrameId = CellText(r, kColFrameId);
        node->strAcronym = CellText(r, kColAcronym);
        node->strData = CellText(r, kColData).trimmed();
        node->nChannel = ChannelNumberOfName(CellText(r, kColChannel));
        node->strHotKey = CellText(r, kColHotKey);
        node->strType = CellText(r, kColType);
        node->nIntervalMs = DecimalPrefix(CellText(r, kColInterval));
        node->nFlags = DecimalPrefix(CellText(r, kColFlag));
        node->nDataCount = DecimalPrefix(CellText(r, kColDataCount));
        break;
    }
}
