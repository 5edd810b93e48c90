// Add New Frame and Edit Data Manually of the transmit frame table view (both through the Edit Manually dialog).
#include "app/CmdUI.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "mainframe/MainFrameState.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"
#include "transmit/EditListGlobals.h"
#include "transmit/PickedFrameRows.h"
#include "transmit/TftFrameNode.h"
#include "transmit/TransmitTableFiles.h"
#include "transmit/TransmitTableState.h"
#include "transmit/ui/RawEdit.h"
#include "transmit/ui/TransmitView.h"

#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QTableView>

using namespace tft;

namespace {

constexpr unsigned kMsgNoChannels = 63159;
constexpr unsigned kMsgTableFull = 63421;
constexpr unsigned kMsgNotInitialized = 63742;
constexpr unsigned kMsgProtocolMismatch = 63438;
constexpr unsigned kMsgTableChanged = 63441;

void MarkTableChanged()
{
    TheApp().m_bTftDataSaveStatus = 1;
    TheApp().m_wChangeMask |= kTftChangeBit;
}

} // namespace

// Overwrites a row or appends one: with 5 rows, indexes 0 to 4 replace a row, 5 adds one at the
// end, and 6 or a negative index is ignored, so the table gets no gap.
void CTransmitView::WriteRow(int row, const RowTexts &texts)
{
    if (row < 0 || row > RowCount())
        return;
    if (row == RowCount())
        m_pModel->insertRow(row);
    SetRowTexts(row, texts);
    m_nRowCount = uint32_t(RowCount());
}

void CTransmitView::OnAddNewFrame()
{
    CTavorlinApp &app = TheApp();
    if (app.m_nChannelMask == 0) {
        platform::MessageService::ShowId(kMsgNoChannels);
        return;
    }
    if (RowCount() >= kMaxRows) {
        platform::MessageService::ShowId(kMsgTableFull);
        return;
    }
    m_bAddingFrame = 1;
    // Taken before the dialog runs: the rows from this index on are the ones added since, and the
    // hot key loop below writes no older row.
    const int oldCount = RowCount();
    MarkTableChanged();
    // Counted before the dialog can add rows, so SpreadHotKeys gets the use by the older rows
    // alone.
    const std::array<int, 30> counts = CountHotKeys(ViewRows());
    g_strTftEditFrameId.clear();
    int result = QDialog::Rejected;
    {
        CRawEdit dialog(this);
        result = RunRawEdit(dialog);
    }
    if (result == QDialog::Accepted) {
        MarkTableChanged();
        TheApp().m_bTftEdited = 1;
        TableChangedNotice();
        app.m_nNewTftRow = RowCount() > 0 ? RowCount() - 1 : -1;
    } else {
        app.m_nNewTftRow = -1;
    }
    m_nHotKeyShareLimit = HotKeyShareLimitOf(app.m_nDeviceKind, m_nHotKeyShareLimit);
    std::vector<RowTexts> rows = ViewRows();
    // Done whatever the dialog returned. The rows here are a copy, and a changed hot key reaches
    // the table only through WriteRow. With no row added, oldCount equals the size and the loop
    // writes nothing.
    if (SpreadHotKeys(rows, oldCount, counts, m_nHotKeyShareLimit) > 0)
        for (int r = oldCount; r < int(rows.size()); ++r)
            WriteRow(r, rows[size_t(r)]);
    m_bAddingFrame = 0;
}

void CTransmitView::OnUpdateAddNewFrame(CCmdUI *cmd) const
{
    // While stopped, with a configured channel that is not only a digital IO card, once the device's
    // configuration arrived.
    const CTavorlinApp &app = TheApp();
    bool onlyIoCards = true;
    // Bit 0 of the mask is the first channel. With mask 5 the cards of the first and third channel
    // are looked at, and one card of another type is enough to clear the flag.
    for (int c = 0; c < 12; ++c)
        if ((app.m_nChannelMask & (1u << c)) != 0 && app.m_astrCardTypeName[c] != QLatin1String("VX_IO_DIG-PIC"))
            onlyIoCards = false;
    const LoginState &login = COzmGlobalsMgr::GetInstance()->m_LoginState;
    cmd->Enable(g_bOffline != 0 && app.m_nChannelMask != 0 && !onlyIoCards &&
                (login.bConfigured != 0 || login.bChannelTableValid != 0));
}

void CTransmitView::OnEditDataManually()
{
    const int r = EditedRow();
    if (r < 0)
        return;
    CTavorlinApp &app = TheApp();
    const RowTexts before = ViewRows()[size_t(r)];
    g_strTftEditFrameId = before[kColFrameId];
    g_strTftEditChannel = before[kColChannel];
    const int channel = ChannelNumberOfName(before[kColChannel]);
    // Channel numbers start at 1, card names and mask bits at 0: channel 3 uses entry 2 and bit 2.
    if (channel >= 1 && channel <= std::min<int>(app.m_nChannelCount, 12)) {
        m_strRowCardName = app.m_astrCardTypeName[channel - 1];
        if ((app.m_nChannelMask & (1u << (channel - 1))) == 0) {
            platform::MessageService::Show(before[kColChannel] + platform::ResString(kMsgNotInitialized));
            return;
        }
    }
    const int channels = std::min<int>(app.m_nChannelCount, 12);
    bool fits = false;
    if (channel >= 1 && channel <= channels) {
        fits = ProtocolsOfCard(m_strRowCardName, false, 0, 0).contains(before[kColProtocol]);
    } else {
        // A row on "All Active" (or on no channel of the table) runs on every channel in use: it fits when one
        // of their cards carries its protocol, whatever card an earlier edit looked at.
        for (int c = 0; c < channels && !fits; ++c)
            fits = (app.m_nChannelMask & (1u << c)) != 0 &&
                   ProtocolsOfCard(app.m_astrCardTypeName[c], false, 0, 0).contains(before[kColProtocol]);
    }
    if (!fits) {
        platform::MessageService::ShowId(kMsgProtocolMismatch);
        return;
    }
    m_bAddingFrame = 0;
    // The edited row must be selected: the dialog reads and writes the first selected row.
    if (FirstSelectedRow() != r)
        SelectRow(r, false);

    TftFrameNode *node = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
    while (node != nullptr && node->pNext != nullptr && !(node->nLineNo - 1 == r && node->bSchedulerActive == 0))
        node = node->pNext;
    // Ending on the last node or on an empty list means that no stopped node was found for this
    // row, and the row is then treated as running.
    const bool idle = node != nullptr && node->pNext != nullptr;
    if (!idle) {
        // The row runs on a device scheduler: the Update command applies the edit to it, restarting the schedulers
        // of the hot key of the row last clicked in the list.
        g_bRawEditForUpdate = 1;
        int i = 0;
        for (TftFrameNode *n = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead; n != nullptr && n->pNext;
             n = n->pNext, ++i)
            if (i == g_nEditListHitItem) {
                // OnUpdateSchedulers restarts the running rows that carry this hot key, so it has
                // to be set before the Update command runs.
                g_strScheduledHotKey = n->strHotKey;
                break;
            }
    }
    int result = QDialog::Rejected;
    {
        CRawEdit dialog(this);
        result = RunRawEdit(dialog);
    }
    if (result == QDialog::Accepted) {
        // Read again because the dialog writes its result into the table; writing back the old
        // copy would undo the edit.
        RowTexts after = ViewRows()[size_t(r)];
        // This mark makes OnEditDataWithDatabase ask before it replaces the row's data.
        after[kColEditedManually] = QStringLiteral("1");
        WriteRow(r, after);
        if (idle) {
            TheApp().m_bTftEdited = 1;
            g_strTftEditFrameId = after[kColFrameId];
            // Only identifier, protocol and data count here: an edit that leaves these three alone
            // keeps the responder and UCS on.
            const bool changed = after[kColFrameId] != before[kColFrameId] ||
                                 after[kColProtocol] != before[kColProtocol] || after[kColData] != before[kColData];
            if (changed && (app.m_bResponderEnabled != 0 || app.m_bUcsEnabled != 0)) {
                platform::MessageService::ShowId(kMsgTableChanged);
                app.m_bResponderAvailable = 0;
                app.m_bResponderEnabled = 0;
                app.m_bUcsEnabled = 0;
            }
        }
    }
    // Cleared after a rejected dialog too, or the next edit of a stopped row would still count as
    // one of a running row.
    g_bRawEditForUpdate = 0;
    NotifyTransmitTableChanged();
}

void CTransmitView::OnUpdateEditDataManually(CCmdUI *cmd)
{
    // Called for its side effect, setting m_bRowSelected from the current selection. Its own
    // enabling of cmd is replaced by the next line, so the order matters.
    OnUpdateDeleteFrame(cmd);
    cmd->Enable(m_bEditManuallyEnabled != 0 && m_bRowSelected != 0);
}
