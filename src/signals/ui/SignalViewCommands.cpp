// The signal monitor's row commands: Delete Signal, Cut, Copy and Paste through the view's own buffer, and the
// rows after a database edit.
#include "signals/ui/SignalView.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/FrameEditorGlobals.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "signals/SignalStore.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>

// Row -1 means that no row is picked. These four values are separate from the list's selection:
// Edit Signal and Display Format act on the picked row, while Delete, Cut, Copy and Paste ask
// SelectedRows().
int g_nSignalViewSelRow = -1;
QString g_strSignalClickedText;
int g_nSignalClickedColumn = 0;
uint32_t g_bSignalRowPicked = 0;

namespace {
// Restores the values the globals are defined with; a changed starting value has to be changed in
// both places.
void ResetPickedRow()
{
    g_nSignalViewSelRow = -1;
    g_strSignalClickedText.clear();
    g_nSignalClickedColumn = 0;
    g_bSignalRowPicked = 0;
}
// The initializer does the work: it registers the reset during static initialization, before any
// view exists.
const bool s_reg = platform::RegisterGlobalsReset(&ResetPickedRow);

QString ManualLabel(const ManualSignalRecord &r)
{
    return r.strSignalAcronym + QStringLiteral("<>") + r.strFrameAcronym;
}
} // namespace

// Qt gives no row order for a selection, so the rows are sorted here. Delete and Cut rely on that
// when they walk backwards, and Cut and Paste when they take front() as the lowest row.
std::vector<int> CSignalView::SelectedRows() const
{
    std::vector<int> rows;
    if (const QItemSelectionModel *sel = m_pList->selectionModel())
        for (const QModelIndex &i : sel->selectedRows())
            rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CSignalView::SelectRow(int row)
{
    QItemSelectionModel *sel = m_pList->selectionModel();
    if (sel == nullptr)
        return;
    // Any row outside the list, such as -1, clears the selection instead.
    if (row < 0 || row >= RowCount()) {
        sel->clearSelection();
        return;
    }
    const QModelIndex index = m_pModel->index(row, 0);
    sel->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_pList->setFocus();
}

void CSignalView::MarkSignalsChanged()
{
    TheApp().m_bSignalListChanged = 1;
    TheApp().m_bConfigSaved = 0;
}

bool CSignalView::CanDeleteSignal() const
{
    return g_bOffline != 0 && !SelectedRows().empty();
}

// Works from the highest row down, so a deletion does not shift the rows still to be handled. With
// rows 2 and 5 selected, 5 goes first and 2 still means the same row.
void CSignalView::OnDeleteSignal()
{
    std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;
    int lastDeleted = -1;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const int r = *it;
        // Label, channel and the manual mark are read before DeleteRow, since afterwards index r
        // shows the next row or nothing.
        const QString label = Cell(r, Signal);
        const int c = int(SignalChannelOfName(Cell(r, Channel))) - 1;
        const bool manual = !Cell(r, Manual).isEmpty();
        DeleteRow(r);
        MarkSignalsChanged();
        // The record is looked for under its old row number, so it must go before the remaining
        // records are renumbered.
        if (manual)
            RemoveManualSignal(c, label, r);
        else
            RemoveDbSignal(c, label, r);
        RenumberRowsAfterDelete(r);
        lastDeleted = r;
    }
    RebuildRowTables();
    // Holds the lowest deleted row, as the loop ended there. Deleting row 6 of 7 leaves 6 rows,
    // and min(6, 5) selects row 5; deleting row 2 selects the row that moved up to 2.
    if (RowCount() > 0)
        SelectRow(std::min(lastDeleted, RowCount() - 1));
}

bool CSignalView::CanCutOrCopy() const
{
    return g_bOffline != 0 && !SelectedRows().empty();
}

// At most one row may be selected, because Paste inserts behind a single position; no selection
// means the end of the list.
bool CSignalView::CanPaste() const
{
    return g_bOffline != 0 && (!m_aDbClipboard.empty() || !m_aManualClipboard.empty()) && SelectedRows().size() <= 1;
}

void CSignalView::ClearClipboard()
{
    m_aDbClipboard.clear();
    m_aManualClipboard.clear();
}

// Copies the record whose nRowNo equals the row, so row numbers must be current when this runs. A
// row without such a record, or a channel outside 1..12, adds nothing to the buffer.
void CSignalView::CopyRowToClipboard(uint32_t channel, int row)
{
    if (channel < 1 || channel > 12)
        return;
    const int c = int(channel) - 1;
    // These five texts exist in the list alone. Label, protocol and channel are rebuilt from the
    // record and channel number when the clip is pasted.
    const SignalClipCells cells{Cell(row, Data), Cell(row, LivingSign), Cell(row, DF), Cell(row, Valid),
                                Cell(row, Manual)};
    if (cells.strManual.isEmpty()) {
        for (const DbSignalRecord *r = g_apDbSignalHead[c]; r != nullptr && r->pNext != nullptr; r = r->pNext) {
            if (r->nRowNo != row)
                continue;
            DbSignalClip clip{*r, channel, cells};
            // The copied node still points into the channel's live list, which Cut changes right
            // afterwards; a clip must not keep that link.
            clip.record.pNext = nullptr;
            m_aDbClipboard.push_back(clip);
            return;
        }
        return;
    }
    for (const ManualSignalRecord *r = TheApp().m_apManualSignalHead[c]; r != nullptr; r = r->pNext) {
        if (r->nRowNo != row)
            continue;
        ManualSignalClip clip{*r, channel, cells};
        clip.record.pNext = nullptr;
        m_aManualClipboard.push_back(clip);
        return;
    }
}

void CSignalView::OnCopy()
{
    ClearClipboard();
    for (int r : SelectedRows())
        CopyRowToClipboard(SignalChannelOfName(Cell(r, Channel)), r);
}

// Works in two passes: first every selected row is copied, then the rows are removed from the
// bottom up. Removing while copying would renumber the records that later copies are searched by.
void CSignalView::OnCut()
{
    ClearClipboard();
    MarkSignalsChanged();
    struct Noted {
        int row;
        uint32_t channel;
        bool manual;
    };
    std::vector<Noted> noted;
    for (int r : SelectedRows()) {
        noted.push_back({r, SignalChannelOfName(Cell(r, Channel)), !Cell(r, Manual).isEmpty()});
        CopyRowToClipboard(noted.back().channel, r);
    }
    if (noted.empty())
        return;
    for (auto it = noted.rbegin(); it != noted.rend(); ++it) {
        DeleteRow(it->row);
        const int c = int(it->channel) - 1;
        if (it->manual)
            RemoveManualSignal(c, QString(), it->row);
        else
            RemoveDbSignalAtRow(c, it->row);
        RenumberRowsAfterDelete(it->row);
    }
    RebuildRowTables();
    // Rows are noted in ascending order, so the first is the lowest. Cutting rows 2 and 3 of 4
    // leaves 2 rows; row 2 no longer exists and row 1 is selected.
    const int lowest = noted.front().row;
    if (lowest < RowCount())
        SelectRow(lowest);
    else if (RowCount() > 0)
        SelectRow(lowest - 1);
}

// Each clip becomes a row and a fresh record at position p, which then moves on by one. With 5
// rows and row 2 selected, two database clips land in rows 3 and 4 and a manual clip in row 5. The
// buffer is kept, so the same clips can be pasted again.
void CSignalView::OnPaste()
{
    const std::vector<int> selected = SelectedRows();
    int p = RowCount() == 0 ? 0 : (!selected.empty() ? selected.front() + 1 : RowCount());
    bool full = false;
    // Returns true when the list is full, after telling the user. The full flag keeps the manual
    // loop from showing the message a second time. With 49 rows and 3 clips, one is inserted and
    // the second is refused.
    auto refuse = [&]() {
        if (RowCount() < kMaxRows)
            return false;
        platform::MessageService::Show(tr("More than 50 signals cannot be added for Signal Monitor."),
                                       platform::MsgOk | platform::MsgIconWarning);
        full = true;
        return true;
    };
    auto cellsOf = [](const QString &label, uint32_t channel, uint32_t protocol, const SignalClipCells &k) {
        QStringList cells(8);
        cells[Signal] = label;
        cells[Channel] = channel >= 1 && channel <= 12 ? g_astrChannelNames[channel - 1] : QString();
        cells[Protocol] = SignalProtocolName(protocol);
        cells[Data] = k.strData;
        cells[LivingSign] = k.strLivingSign;
        cells[DF] = k.strDF;
        cells[Valid] = k.strValid;
        cells[Manual] = k.strManual;
        return cells;
    };
    for (const DbSignalClip &clip : m_aDbClipboard) {
        if (refuse())
            break;
        const uint32_t channel = clip.nChannel;
        InsertRow(p, cellsOf(clip.record.strFrameSignalAcronym, channel, clip.record.nProtocol, clip.cells));
        MarkSignalsChanged();
        // Existing records make room before the pasted one joins its list; its own number p is
        // already final and must not be shifted with them.
        RenumberRowsForInsert(p);
        DbSignalRecord record = clip.record;
        record.nRowNo = p;
        record.nChannelNo = channel;
        AppendDbSignal(int(channel) - 1, record);
        // List order matters as well as the row number: ReloadSignalDefinitions pairs the k-th
        // database row of a channel with the k-th record of its list.
        SortDbSignalList(int(channel) - 1);
        ++p;
    }
    for (const ManualSignalClip &clip : m_aManualClipboard) {
        if (full || refuse())
            break;
        const uint32_t channel = clip.nChannel;
        InsertRow(p, cellsOf(ManualLabel(clip.record), channel, clip.record.nProtocol, clip.cells));
        MarkSignalsChanged();
        RenumberRowsForInsert(p);
        ManualSignalRecord record = clip.record;
        record.nRowNo = p;
        AppendManualSignal(int(channel) - 1, record);
        SortManualSignalList(int(channel) - 1);
        ++p;
    }
    RebuildRowTables();
}

// Keeps the database rows in their order, empties the list and builds it anew, manual rows last.
// Data, Living Sign and Valid start empty again, as the old readings belong to the old
// definitions.
void CSignalView::ReloadSignalDefinitions()
{
    // Without a request (and with no rows ever kept) the rows already stand as the records say; rebuilding them
    // would only add the manual rows a second time.
    if (m_bReloadRequested == 0 && TheApp().m_bSignalColumnsSaved == 0)
        return;
    m_bReloadRequested = 0;
    QList<QStringList> dbRows;
    // value() returns an empty text for a missing cell, so a shorter row counts as a database row.
    for (const QStringList &row : m_aRows)
        if (row.value(Manual) != QLatin1String("1"))
            dbRows.append(row);
    m_aRows.clear();
    // The rows were cleared directly, not through DeleteRow, so the new key version and the model
    // reset have to be given here.
    KeysChanged();
    m_pModel->Reset();
    // One position per channel, moved on as its rows are met. For rows of channels 1, 2, 1 the
    // first and second record of channel 1 get rows 0 and 2, and the first of channel 2 gets row
    // 1.
    DbSignalRecord *cursor[12];
    for (int c = 0; c < 12; ++c)
        cursor[c] = g_apDbSignalHead[c];
    for (const QStringList &old : dbRows) {
        QStringList cells(8);
        cells[Signal] = old.value(Signal);
        cells[Channel] = old.value(Channel);
        cells[Protocol] = old.value(Protocol);
        cells[DF] = old.value(DF);
        cells[Manual] = old.value(Manual);
        const int row = RowCount();
        if (!InsertRow(row, cells))
            break;
        // The k-th database row of a channel shows the k-th record of its list.
        uint32_t channel = SignalChannelOfName(cells[Channel]);
        // A channel name that is not recognized falls back to the first channel's list, which
        // keeps the index within 0..11.
        const int c = int(channel == 0 ? 1 : channel) - 1;
        if (cursor[c] != nullptr && cursor[c]->pNext != nullptr) {
            cursor[c]->nRowNo = row;
            cursor[c] = cursor[c]->pNext;
        }
    }
    for (int c = 0; c < 12; ++c) {
        // Row numbers are given anew from the current row count, channel by channel, so manual
        // rows end up grouped by channel. Once InsertRow refuses, the remaining records keep their
        // former number.
        for (ManualSignalRecord *r = TheApp().m_apManualSignalHead[c]; r != nullptr; r = r->pNext) {
            QStringList cells(8);
            cells[Signal] = ManualLabel(*r);
            cells[Channel] = g_astrChannelNames[c];
            cells[Protocol] = SignalProtocolName(r->nProtocol);
            // Format 3 with digits "6" gives "3:6", the same form OnAddNewSignal writes.
            cells[DF] = QString::asprintf("%d", int(r->nDataFormat)) + QLatin1Char(':') + r->strFractDisplay;
            cells[Manual] = QStringLiteral("1");
            const int row = RowCount();
            if (!InsertRow(row, cells))
                break;
            r->nRowNo = row;
        }
    }
    RebuildRowTables();
    // The decoder takes the edited definitions too, so that a redecode shows the new scaling.
    if (g_bOffline != 0)
        TheApp().LoadDatabaseCaches();
    g_bMonitoredSignalEdited = 0;
}

namespace {
bool ChannelEnabled(int c)
{
    return (TheApp().m_nChannelMask & (1u << c)) != 0;
}

bool ChannelHasDatabase(int c)
{
    return COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[c] != 0;
}

// Clamped so that the count can serve as a loop bound for the per-channel tables of 12 entries.
int ChannelCount()
{
    return std::clamp<int>(TheApp().m_nChannelCount, 0, 12);
}
} // namespace

bool CSignalView::CanSelectSignal() const
{
    if (g_bOffline == 0 || RowCount() >= kMaxRows)
        return false;
    for (int c = 0; c < 12; ++c)
        if (ChannelEnabled(c) && ChannelHasDatabase(c) &&
            TheApp().m_astrCardTypeName[c] != QLatin1String("VX_IO_DIG-PIC"))
            return true;
    return false;
}

// Ends in one of three ways: a message saying why nothing can be selected, the selection dialog,
// or the display format of the picked row. A full list on the empty area ends without a message.
void CSignalView::OnNotifyList(bool hitRow)
{
    if (g_bOffline == 0)
        return;
    bool possible = false;
    for (int c = 0; c < ChannelCount(); ++c)
        possible = possible || (ChannelEnabled(c) && ChannelHasDatabase(c));
    possible = possible && RowCount() < kMaxRows;
    if (!hitRow && !possible) {
        if (RowCount() >= kMaxRows)
            return;
        bool anyEnabled = false;
        // Channels are checked in ascending order and the first mismatch is reported. If channel 2
        // is enabled without a database and channel 3 has a database but is not enabled, the
        // missing database is told.
        for (int c = 0; c < 12; ++c) {
            anyEnabled = anyEnabled || ChannelEnabled(c);
            if (ChannelHasDatabase(c) && !ChannelEnabled(c)) {
                platform::MessageService::Show(g_astrChannelNames[c] + tr("-channel is not initialized"),
                                               platform::MsgOk | platform::MsgIconWarning);
                return;
            }
            if (ChannelEnabled(c) && !ChannelHasDatabase(c)) {
                platform::MessageService::Show(tr("No database is associated"),
                                               platform::MsgOk | platform::MsgIconWarning);
                return;
            }
        }
        if (!anyEnabled)
            platform::MessageService::Show(tr("None of the Channels are Initialized."),
                                           platform::MsgOk | platform::MsgIconWarning);
        return;
    }
    // From here g_bSignalRowPicked decides, not hitRow: a hit on a row that was not picked as a
    // labelled one opens Select Signal, or does nothing if that is not possible.
    if (g_bSignalRowPicked == 0) {
        if (possible)
            OnSelectSignal();
        return;
    }
    DisplayFormatOfPickedRow();
}
