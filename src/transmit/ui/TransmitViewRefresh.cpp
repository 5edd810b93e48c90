// Refresh of the transmit frame table view, the database look-up of the selected row and the double click.
#include "app/CmdUI.h"
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "transmit/ui/Wait.h"
#include "app/MonitoringFlags.h"
#include "platform/EventPump.h"
#include "platform/MessageService.h"
#include "transmit/TftRefresh.h"
#include "transmit/TransmitTableState.h"
#include "transmit/ui/RawEdit.h"
#include "transmit/ui/TransmitView.h"

#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QTableView>

#include <limits>
#include <system_error>
#include <thread>

using namespace tft;

namespace {

std::array<bool, 12> ReadyOf(const int *ready)
{
    std::array<bool, 12> r{};
    for (int k = 0; k < 12; ++k)
        r[size_t(k)] = ready[k] != 0;
    return r;
}

// The rows pass on a worker thread while the wait dialog runs modally; the worker touches no widget, it posts
// its steps and its end. A thread that cannot be started leaves the pass to this thread.
RefreshResult RunRowsPass(const RefreshInput &input)
{
    CWait &wait = WaitDialog();
    wait.m_bCancelEnabled = 1;
    wait.m_bRangeSet = 0;
    const int total = int(input.rows.size());
    RefreshResult result;
    std::thread worker;
    try {
        worker = std::thread([&input, &result, &wait, total] {
            result = RefreshRows(input, [total](int) { PostWaitStep(total); });
            // Queued to the dialog: it is carried out by the wait below, after the dialog is up.
            QMetaObject::invokeMethod(
                &wait, [&wait] { wait.OnClose(); }, Qt::QueuedConnection);
        });
    } catch (const std::system_error &) {
        return RefreshRows(input);
    }
    // The dialog is modal and cannot be closed by the user: the pass's own close hides it.
    wait.show();
    platform::PumpUntil([&wait] { return !wait.isVisible(); }, std::numeric_limits<uint32_t>::max());
    worker.join();
    return result;
}

} // namespace

void CTransmitView::RenewDatabaseRecordsets()
{
    CDbMgr *db = CDbMgr::GetInstance();
    const COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    const int count = std::clamp<int>(TheApp().m_nChannelCount, 0, 12);
    for (int c = 0; c < 12; ++c)
        m_abDbReady[c] = 0;
    for (int c = 0; c < count; ++c) {
        if (g->m_abChannelDbAssociated[c] == 0)
            continue;
        db->DeleteRecordsets(c);
        db->CreateRecordsets(c);
        m_abDbReady[c] = 1;
    }
}

void CTransmitView::OnRefresh()
{
    CTavorlinApp &app = TheApp();
    CTavorlinAppTransmit &tx = TheAppTransmit();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (tx.m_bDbFrameSaved != 0) {
        app.m_bTftDataSaveStatus = 1;
        app.m_wChangeMask |= kTftChangeBit;
        tx.m_bDbFrameSaved = 0;
    }
    OnClickList();
    RenewDatabaseRecordsets();
    if (RowCount() == 0) {
        RebuildRowList();
        QGuiApplication::restoreOverrideCursor();
        return;
    }
    const RefreshInput input = CurrentRefreshInput(ViewRows(), ReadyOf(m_abDbReady));
    RefreshResult result = RunRowsPass(input);
    FinishRefreshedRows(result.rows);
    SetViewRows(result.rows);
    RebuildRowList();
    QGuiApplication::restoreOverrideCursor();
    if (result.nRemoved > 0) {
        // The table no longer matches its file: no silent save may write the shortened table over it unasked.
        app.m_bTftEdited = 1;
        app.m_bTftDataSaveStatus = 1;
        app.m_wChangeMask |= kTftChangeBit;
        g_bTftChanged = 1;
        platform::MessageService::Show(
            tr("Refresh removed %1 frame(s): no configured channel carries their protocol.").arg(result.nRemoved),
            platform::MsgOk | platform::MsgIconWarning);
    }
    if (!result.strError.isEmpty())
        platform::MessageService::Show(
            tr("The signal database could not be read; the frames after the failure were not refreshed.\n%1")
                .arg(result.strError),
            platform::MsgOk | platform::MsgIconError);
}

void CTransmitView::OnUpdateRefresh(CCmdUI *cmd) const
{
    cmd->Enable(RowCount() > 0 && m_bRefreshEnabled != 0);
}

void CTransmitView::LookUpSelectedFrame()
{
    const int row = FirstSelectedRow();
    m_nDbLookup = 2;
    if (row < 0)
        return;
    const auto cell = [this, row](int c) { return m_pModel->index(row, c).data().toString(); };
    g_strTftEditFrameId = cell(kColFrameId);
    RenewDatabaseRecordsets();
    const int slot = ChannelNumberOfName(cell(kColChannel)) - 1;
    if (slot < 0 || slot >= 12 || m_abDbReady[slot] == 0)
        return;
    try {
        if (FindRowFrame(row, slot, nullptr))
            m_nDbLookup = 1;
    } catch (const CDBException &) {
        // A database that cannot be read does not hold the frame for its editor.
    }
}

void CTransmitView::OnDblClickList()
{
    if (g_bOffline == 0) {
        TransmitSelectedRow(); // the table is read-only while monitoring runs
        return;
    }
    const int row = FirstSelectedRow();
    if (row < 0) {
        OnSelectFrame();
        return;
    }
    const int channel = ChannelNumberOfName(m_pModel->index(row, kColChannel).data().toString());
    if (channel == 0 || (TheApp().m_nChannelMask & (1u << (channel - 1))) != 0)
        OnEditDataManually();
}

void CTransmitView::ShowLoadedRows(const std::vector<RowTexts> &rows)
{
    RenewDatabaseRecordsets();
    std::vector<RowTexts> named = rows;
    LookUpRowAcronyms(named, ReadyOf(m_abDbReady), false);
    SetViewRows(named);
    if (g_bOffline != 0)
        OnRefresh();
}
