// Cut, copy and paste of transmit frame table rows through the view's own clip.
#include "app/AppSettings.h"
#include "app/TavorlinApp.h"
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

constexpr unsigned kMsgTableFull = 63421;

std::vector<int> SortedSelection(const QTableView *list)
{
    std::vector<int> rows;
    if (list->selectionModel() != nullptr)
        for (const QModelIndex &i : list->selectionModel()->selectedRows())
            rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void MarkEdited()
{
    TheApp().m_bTftDataSaveStatus = 1;
    TheApp().m_wChangeMask |= kTftChangeBit;
    TheApp().m_bConfigSaved = 0;
}

} // namespace

bool CTransmitView::CanCutCopy() const
{
    return m_bCutCopyEnabled != 0 && m_bRowSelected != 0 && g_bOffline != 0;
}

bool CTransmitView::CanPaste() const
{
    const QItemSelectionModel *sel = m_pList->selectionModel();
    const qsizetype selected = sel != nullptr ? sel->selectedRows().size() : 0;
    return !m_aClip.empty() && g_bOffline != 0 && (RowCount() == 0 || selected <= 1);
}

void CTransmitView::SelectRow(int row, bool focus)
{
    if (row < 0 || row >= RowCount())
        return;
    const QModelIndex at = m_pModel->index(row, kColLineNo);
    m_pList->selectionModel()->select(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_pList->selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate); // whatever keys are held
    m_pList->scrollTo(at);
    if (focus)
        m_pList->setFocus();
}

void CTransmitView::TakeSelectedRows(bool cut)
{
    m_aClip.clear();
    for (int r : SortedSelection(m_pList)) {
        RowTexts row;
        const RowTexts v = ViewRows()[size_t(r)];
        for (int c = kColFrameId; c < kColumnCount; ++c)
            row[size_t(c)] = v[size_t(c)];
        row[kColData] = row[kColData].trimmed();
        // The channel travels as its number: a text that names no channel comes back as "All Active".
        row[kColChannel] = ChannelNameOfNumberText(QString::number(ChannelNumberOfName(v[kColChannel])));
        for (int c :
             {int(kColInterval), int(kColFlag), int(kColDataCount), int(kColEditedManually), int(kColAssociate)})
            row[size_t(c)] = QString::number(DecimalPrefix(v[size_t(c)]));
        if (!cut && row[kColType] != QLatin1String("Periodic"))
            row[kColInterval] = QStringLiteral("0");
        m_aClip.push_back(row);
    }
}

void CTransmitView::OnCopy()
{
    TakeSelectedRows(false);
}

void CTransmitView::OnCut()
{
    const std::vector<int> taken = SortedSelection(m_pList);
    TakeSelectedRows(true);
    for (auto it = taken.rbegin(); it != taken.rend(); ++it)
        m_pModel->removeRow(*it);
    if (!taken.empty())
        TheApp().m_bTftEdited = 1;
    std::vector<RowTexts> rows = ViewRows();
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i][kColLineNo] = QString::number(i + 1);
    SetViewRows(rows);
    TableChangedNotice();
    if (!taken.empty()) {
        const int s = taken.back(); // the former index of the last taken row
        if (s < RowCount())
            SelectRow(s, true);
        else
            SelectRow(s - 1, false);
    }
    MarkEdited();
    RebuildRowList();
}

void CTransmitView::OnPaste()
{
    int counts[30] = {};
    for (const RowTexts &r : ViewRows())
        for (int k = 0; k < 30; ++k)
            if (r[kColHotKey] == QLatin1String(kHotKeyTexts[k])) {
                ++counts[k];
                break;
            }
    const std::vector<int> selected = SortedSelection(m_pList);
    int p = RowCount() == 0 ? 0 : !selected.empty() ? selected.front() + 1 : RowCount();
    const int firstPasted = p;
    std::vector<RowTexts> rows = ViewRows();
    for (const RowTexts &clip : m_aClip) {
        if (int(rows.size()) >= kMaxRows) {
            platform::MessageService::ShowId(kMsgTableFull);
            break;
        }
        RowTexts r = clip;
        for (int k = 0; k < 30; ++k)
            if (counts[k] < kRowsPerHotKey) {
                r[kColHotKey] = QString::fromLatin1(kHotKeyTexts[k]);
                ++counts[k];
                break;
            }
        if (r[kColType] != QLatin1String("Periodic"))
            r[kColInterval].clear();
        rows.insert(rows.begin() + p, r);
        ++p;
        TheApp().m_bTftEdited = 1;
    }
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i][kColLineNo] = QString::number(i + 1);
    SetViewRows(rows);
    TableChangedNotice();
    if (firstPasted < RowCount())
        SelectRow(firstPasted, true);
    MarkEdited();
    RebuildRowList();
}
