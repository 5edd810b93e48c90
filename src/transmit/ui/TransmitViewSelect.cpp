// Select Frame of the transmit frame table view (through the database frame picker), and the states of the view's
// commands that its menu reads besides the row commands: Select Frame, Open, Save and Transmit.
#include "app/CmdUI.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/ui/SelTxFm.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"
#include "transmit/PickedFrameRows.h"
#include "transmit/TransmitTableFiles.h"
#include "transmit/TransmitTableState.h"
#include "transmit/ui/TransmitView.h"
#include "transmit/ui/TransmitViewEditors.h"

#include <QTableView>

using namespace tft;

namespace {

constexpr unsigned kMsgNoChannels = 63159;
constexpr unsigned kMsgNoDatabase = 63650;

// Stays empty until SetFramePickerRunner stores a function. While it is empty, RunFramePicker runs
// the dialog's own DoModal.
FramePickerRunner s_pickerRunner;

bool IsIoCard(const QString &card)
{
    return card == QLatin1String("VX_IO_DIG-PIC");
}

} // namespace

void SetFramePickerRunner(FramePickerRunner runner)
{
    s_pickerRunner = std::move(runner);
}

int RunFramePicker(CSelTxFm &picker)
{
    return s_pickerRunner ? s_pickerRunner(picker) : picker.DoModal();
}

// RowCount() is read afresh for each row, so every write goes just past the current last row. Rows
// that would exceed kMaxRows are dropped without a message, and Save turns on only once a row has
// been written.
void CTransmitView::AppendRows(const std::vector<RowTexts> &rows)
{
    for (const RowTexts &r : rows) {
        if (RowCount() >= kMaxRows)
            break;
        WriteRow(RowCount(), r);
        m_bSaveEnabled = 1;
    }
}

void CTransmitView::OnSelectFrame()
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    // Taken before the picker runs: afterwards every row from this index on counts as newly added.
    const int oldCount = RowCount();
    g->m_nPickerTarget = 0;
    app.m_bTftDataSaveStatus = 1;
    app.m_wChangeMask |= kTftChangeBit;
    // The hot keys must be counted before the picker adds rows, since SpreadHotKeys takes the old
    // rows' counts and the new rows separately.
    const std::array<int, 30> counts = CountHotKeys(ViewRows());
    if ((app.m_nChannelMask & 0xFFFu) == 0) {
        platform::MessageService::ShowId(kMsgNoChannels);
        return;
    }
    // While monitoring runs no channel counts: the table is read-only then.
    int withDatabase = 0;
    // Bit c of the mask stands for channel c. With mask 0x005 and a database on channel 2 alone,
    // the count is 1 and the picker opens.
    for (int c = 0; c < 12 && g_bOffline != 0; ++c)
        if ((app.m_nChannelMask & (1u << c)) != 0 && g->m_abChannelDbAssociated[c] != 0)
            ++withDatabase;
    if (withDatabase == 0) {
        platform::MessageService::ShowId(kMsgNoDatabase);
        return;
    }
    int result = QDialog::Rejected;
    {
        // The inner block destroys the picker before the table's rows are read again below.
        CSelTxFm picker(static_cast<ITransmitTableView &>(*this));
        picker.m_bFromTransmitTable = 1;
        result = RunFramePicker(picker);
    }
    if (result != QDialog::Accepted)
        return;
    m_nHotKeyShareLimit = HotKeyShareLimitOf(app.m_nDeviceKind, m_nHotKeyShareLimit);
    std::vector<RowTexts> rows = ViewRows();
    // SpreadHotKeys works on a copy of the rows, so its changes reach the table only through
    // WriteRow. The loop starts at oldCount, which leaves the earlier rows unwritten; a result of
    // 0 writes nothing.
    if (SpreadHotKeys(rows, oldCount, counts, m_nHotKeyShareLimit) > 0) {
        for (int r = oldCount; r < int(rows.size()); ++r)
            WriteRow(r, rows[size_t(r)]);
        app.m_bTftEdited = 1;
    }
    // Runs after the hot keys are written back, so the list is rebuilt from the final rows.
    RebuildRowList();
    if (RowCount() > oldCount)
        TableChangedNotice();
}

void CTransmitView::OnUpdateSelectFrame(CCmdUI *cmd)
{
    // A channel in use whose database can be picked from, while monitoring is stopped.
    const CTavorlinApp &app = TheApp();
    const COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    bool usable = false;
    // Stops at the first channel that passes. With channels 0 and 1 in use, both with a database
    // and channel 0 a digital IO card, channel 1 enables the command.
    for (int c = 0; c < 12 && g_bOffline != 0 && !usable; ++c)
        usable = g->m_abChannelDbAssociated[c] != 0 && (app.m_nChannelMask & (1u << c)) != 0 &&
                 !IsIoCard(app.m_astrCardTypeName[c]);
    m_bSelectEnabled = usable ? 1 : 0;
    cmd->Enable(usable);
}

void CTransmitView::OnUpdateOpen(CCmdUI *cmd) const
{
    // Stopped, with a channel that is not only a digital IO card, once the device's configuration arrived.
    const CTavorlinApp &app = TheApp();
    // Stays true when none of the 12 channels is in use, which also disables Open.
    bool onlyIoCards = true;
    for (int c = 0; c < 12; ++c)
        if ((app.m_nChannelMask & (1u << c)) != 0 && !IsIoCard(app.m_astrCardTypeName[c]))
            onlyIoCards = false;
    const LoginState &login = COzmGlobalsMgr::GetInstance()->m_LoginState;
    cmd->Enable(g_bOffline != 0 && app.m_nChannelMask != 0 && !onlyIoCards && m_bOpenEnabled != 0 &&
                (login.bConfigured != 0 || login.bChannelTableValid != 0));
}

void CTransmitView::OnUpdateSave(CCmdUI *cmd) const
{
    cmd->Enable(m_bSaveEnabled != 0);
}

void CTransmitView::OnUpdateTransmit(CCmdUI *cmd) const
{
    cmd->Enable(m_bTransmitEnabled != 0 && m_bRowSelected != 0);
}

// A selected row wins over the current cell. The result is -1 when there is neither or when the
// row lies outside the table, so callers must test for it before using it as an index.
int CTransmitView::EditedRow() const
{
    int r = FirstSelectedRow();
    if (r < 0 && m_pList->currentIndex().isValid())
        r = m_pList->currentIndex().row();
    return r >= 0 && r < RowCount() ? r : -1;
}
