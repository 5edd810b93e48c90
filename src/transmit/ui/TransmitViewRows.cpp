// Delete Frame, Clear and Associate Frame of the transmit frame table view.
#include "app/AppSettings.h"
#include "app/CmdUI.h"
#include "app/TavorlinApp.h"
#include "framework/ViewMgr.h"
#include "mainframe/MainFrameState.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"
#include "transmit/TransmitTableFiles.h"
#include "transmit/TransmitTableState.h"
#include "transmit/ui/TransmitView.h"

#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>

using namespace tft;

namespace {

constexpr unsigned kMsgSelectToDelete = 63747;
constexpr unsigned kMsgNoFrames = 63436;
constexpr unsigned kMsgAskSaveBeforeClear = 63753;

// The table belongs to the configuration and has changed since the configuration was saved.
void MarkPartOfConfiguration()
{
    TheApp().m_bTftDataSaveStatus = 1;
    TheApp().m_wChangeMask |= kTftChangeBit;
}

} // namespace

void CTransmitView::OnDeleteFrame()
{
    g_bTftChanged = 1;
    std::vector<int> selected;
    if (m_pList->selectionModel() != nullptr)
        for (const QModelIndex &i : m_pList->selectionModel()->selectedRows())
            selected.push_back(i.row());
    // The selection model promises no order by row, while the removal and the choice of the next
    // selection both need ascending rows.
    std::sort(selected.begin(), selected.end());
    if (selected.empty()) {
        // Without a selection, only a deletion by key shows a message and ends here; otherwise the
        // rows are just renumbered and the list is rebuilt.
        if (g_bTftDeleteByKey == 1) {
            platform::MessageService::ShowId(RowCount() > 0 ? kMsgSelectToDelete : kMsgNoFrames);
            return;
        }
    } else {
        // Downwards, so that the lower indexes stay valid; the lowest one is where the selection goes back to.
        for (auto it = selected.rbegin(); it != selected.rend(); ++it)
            m_pModel->removeRow(*it);
        // Raised only for the steps up to the notice; it is lowered again below.
        m_bRowDeleted = 1;
        TheApp().m_bTftEdited = 1;
        MarkPartOfConfiguration();
        TableChangedNotice();
    }
    g_bTftDeleteByKey = 0;
    m_bRowDeleted = 0;

    // The rows that stay are numbered from 1 without gaps.
    std::vector<RowTexts> rows = ViewRows();
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i][kColLineNo] = QString::number(i + 1);
    SetViewRows(rows);

    if (!selected.empty()) {
        const int first = selected.front();
        const int count = RowCount();
        // The row that moved up into the lowest deleted place, or else the one before it. Deleting
        // indexes 1 and 3 of 5 rows selects index 1; deleting index 4 leaves 4 rows and selects
        // index 3; deleting the only row gives -1 and selects nothing.
        const int target = first < count ? first : first - 1 >= 0 ? first - 1 : count > 0 ? 0 : -1;
        if (target >= 0) {
            SelectRow(target, first < count);
        }
    }
    TheApp().m_bConfigSaved = 0;
    RebuildRowList();
    NotifyTransmitTableChanged();
}

void CTransmitView::OnClear()
{
    MarkPartOfConfiguration();
    const auto clearRows = [this] {
        SetViewRows({});
        RebuildRowList();
        m_bSaveEnabled = 0;
    };
    if (g_bTftChanged != 0 && RowCount() > 0) {
        const int answer = platform::MessageService::ShowId(kMsgAskSaveBeforeClear,
                                                            platform::MsgYesNoCancel | platform::MsgIconQuestion);
        // An answer other than Yes or No leaves the rows in place, and after Yes they go only when
        // the save was not cancelled.
        if (answer == platform::AnswerYes) {
            OnSave();
            if (m_bSaveCancelled == 0)
                clearRows();
        } else if (answer == platform::AnswerNo) {
            clearRows();
        }
    } else if (RowCount() > 0) {
        clearRows();
        TheApp().m_bTftEdited = 1;
    }
    if (CViewMgr::GetInstance()->m_bTransmitViewOpen != 0) {
        g_bTftChanged = 1;
        TableChangedNotice();
    }
    MarkPartOfConfiguration();
    TheApp().m_bConfigSaved = 0;
    NotifyTransmitTableChanged();
}

// Also records the selection for other commands: OnAssociateFrame acts on the row and value kept
// here, and OnUpdateEditDataManually relies on m_bRowSelected. With nothing selected, the last row
// and value stay as they were.
void CTransmitView::OnUpdateDeleteFrame(CCmdUI *cmd)
{
    m_bClickedAssociated = 0;
    const int row = FirstSelectedRow();
    if (row >= 0) {
        m_nClickedAssociate = DecimalPrefix(m_pModel->index(row, kColAssociate).data().toString());
        m_nClickedRow = row;
        m_bClickedAssociated = m_nClickedAssociate != 0 ? 1 : 0;
        m_bRowSelected = 1;
    } else {
        m_bRowSelected = 0;
    }
    cmd->Enable(m_bDeleteEnabled != 0 && row >= 0);
}

void CTransmitView::OnUpdateClear(CCmdUI *cmd) const
{
    cmd->Enable(RowCount() > 0);
}

void CTransmitView::OnAssociateFrame()
{
    // Recorded by the last OnUpdateDeleteFrame; the table may have shrunk since, which the range
    // check catches.
    const int row = m_nClickedRow;
    if (row < 0 || row >= RowCount())
        return;
    // The model takes ownership of the new item and deletes the one it replaces. The text is the
    // opposite of the recorded value: 1 becomes 0, and 0 becomes 1.
    m_pModel->setItem(row, kColAssociate,
                      new QStandardItem(m_nClickedAssociate != 0 ? QStringLiteral("0") : QStringLiteral("1")));
    // A new item does not inherit the alignment of the old one, so it is set after each toggle.
    m_pModel->item(row, kColAssociate)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    UpdateRowMark(row);
    TheApp().m_bTftEdited = 1;
    MarkPartOfConfiguration();
    TableChangedNotice();
    RebuildRowList();
}

void CTransmitView::OnUpdateAssociateFrame(CCmdUI *cmd)
{
    // The command toggles one recorded row, so it is off when two or more are selected.
    const qsizetype selected =
        m_pList->selectionModel() != nullptr ? m_pList->selectionModel()->selectedRows().size() : 0;
    cmd->Enable(m_bAssociateEnabled != 0 && m_bRowSelected != 0 && g_bOffline != 0 && selected <= 1);
    cmd->SetCheck(m_bClickedAssociated != 0);
}
