// The in-place monitor's row commands that move rows: Cut and Paste, the check of the rows against the transmit
// frame table, and Add New Frame through the transmit frame table.
#include "monitor/ui/InPlaceView.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "monitor/InPlaceTransmitSync.h"
#include "app/MonitoringFlags.h"
#include "monitor/ui/TransmitFrameTableCommand.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"

#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QTableView>

using namespace inplace;

namespace {
std::function<void()> s_transmitAddFrame;

void ResetAddFrameHook()
{
    s_transmitAddFrame = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetAddFrameHook);

int TransmitTableRows()
{
    return TransmitFrameCount(COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead);
}
} // namespace

void SetInPlaceTransmitAddFrame(std::function<void()> addNewFrame)
{
    s_transmitAddFrame = std::move(addNewFrame);
}

std::vector<bool> CInPlaceView::SelectedRowFlags() const
{
    std::vector<bool> selected(size_t(m_rows.Count()), false);
    if (QItemSelectionModel *sel = m_pList->selectionModel())
        for (const QModelIndex &index : sel->selectedRows())
            if (index.row() >= 0 && index.row() < m_rows.Count())
                selected[size_t(index.row())] = true;
    return selected;
}

void CInPlaceView::SelectAndFocus(int row, bool focus)
{
    if (row < 0 || row >= m_rows.Count())
        return;
    m_pList->selectRow(row);
    if (focus)
        m_pList->setFocus();
}

void CInPlaceView::MarkRowsChanged()
{
    g_bInPlaceRowsChanged = 1;
    TheApp().m_bConfigSaved = 0;
}

bool CInPlaceView::HasRow(uint32_t id, const QString &channelName, const QString &protocolName) const
{
    return inplace::HasRow(m_rows, id, channelName, protocolName);
}

bool CInPlaceView::CanPaste() const
{
    if (m_aClip.empty() || !g_bOfflineView())
        return false;
    int selected = 0;
    for (bool s : SelectedRowFlags())
        selected += s ? 1 : 0;
    return m_rows.Count() == kMaxRows || selected <= 1;
}

void CInPlaceView::OnCut()
{
    const CutResult cut = CutRows(m_rows, SelectedRowFlags(), m_aClip);
    m_pModel->Reset(); // the rows are inserted again: no row stays selected
    const int select = RowSelectedAfterCut(cut, m_rows.Count());
    SelectAndFocus(select, cut.nHighest < m_rows.Count());
    RekeyRowTables();
    ResetRows();
    RefreshList();
    MarkRowsChanged();
    SaveRowsToApp();
}

void CInPlaceView::OnPaste()
{
    const int first = PasteRows(m_rows, PasteInsertionPoint(m_rows, SelectedRowFlags()), m_aClip);
    m_pModel->Reset();
    const int select = RowSelectedAfterPaste(first, m_rows.Count());
    SelectAndFocus(select, first < m_rows.Count());
    RekeyRowsAfterPaste();
    ResetRows();
    RefreshList();
    m_aClip.clear();
    MarkRowsChanged();
}

void CInPlaceView::RekeyRowsAfterPaste()
{
    m_bHasSelection = m_rows.Count() > 0 ? 1 : 0;
    RekeyRowTables();
    SaveRowsToApp();
}

void CInPlaceView::SyncWithTransmitTable()
{
    const std::vector<bool> unbacked = UnbackedRows(m_rows, COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead);
    QItemSelectionModel *sel = m_pList->selectionModel();
    bool any = false;
    if (sel != nullptr) {
        sel->clearSelection();
        for (size_t r = 0; r < unbacked.size(); ++r)
            if (unbacked[r]) {
                sel->select(m_pModel->index(int(r), 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
                any = true;
            }
    }
    if (any)
        OnDeleteFrame();
}

void CInPlaceView::OnAddNewFrame()
{
    CTavorlinApp &app = TheApp();
    app.m_bAddingInPlaceFrame = 1;
    app.m_nNewTftRow = -1;
    const CViewMgr *views = CViewMgr::GetInstance();
    bool wasVisible = false;
    if (views->m_pTransmitView != nullptr && views->m_bTransmitViewOpen != 0 && g_pTransmitFrame != nullptr) {
        wasVisible = g_pTransmitFrame->isVisible();
        const char *refusal = nullptr;
        if (TransmitTableRows() >= 400)
            refusal = QT_TRANSLATE_NOOP("CInPlaceView", "More than 400 frames cannot be added into TFT");
        else if (m_rows.Count() >= kMaxRows)
            refusal = QT_TRANSLATE_NOOP("CInPlaceView", "More than 50 frames cannot be added into Inplace monitor");
        if (refusal != nullptr) {
            platform::MessageService::Show(QCoreApplication::translate("CInPlaceView", refusal));
            app.m_bAddingInPlaceFrame = 0;
            return;
        }
    }
    RunTransmitFrameTableCommand();
    if (s_transmitAddFrame)
        s_transmitAddFrame();
    if (app.m_nNewTftRow != -1)
        OnSelectFrameFromTft();
    if (!wasVisible && g_pTransmitFrame != nullptr)
        g_pTransmitFrame->close();
    app.m_bAddingInPlaceFrame = 0;
}
