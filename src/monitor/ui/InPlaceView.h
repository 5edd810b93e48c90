#pragma once
// The in-place monitor view: one list row per monitored frame key (at most 50), overwritten in place whenever
// that frame arrives again. The rows, their tables and their rules live in InPlaceRows.h; this widget shows them,
// paints the data bytes by age or value through a delegate and runs the view's timer (5000), which moves the
// frames the receive road left in g_aInPlaceRxRows into the list, and the list's age timer (1001).
#include "database/ui/PickedRowTarget.h"
#include "monitor/InPlaceClipboard.h"
#include "monitor/InPlaceRows.h"
#include "monitor/MonitorViewHooks.h"
#include "platform/TimerHost.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>

class QMenu;
class QTableView;

class CInPlaceListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CInPlaceListModel(inplace::CInPlaceRowList *rows, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void RowChanged(int row);
    void Reset();

private:
    inplace::CInPlaceRowList *m_pRows;
};

// Paints the data cell: every byte as two hexadecimal digits on its marking colour, and the row's T/D button in
// the right-most 20 pixels (a press switches the marking).
class CInPlaceDataDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CInPlaceDataDelegate(inplace::CInPlaceRowList *rows, QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    // The byte cells of a row as the current painter sees them (live while monitoring runs, else stored).
    static std::vector<inplace::ByteCell> RowCells(int row, bool dMarking);
    // Whether the row's button shows under the current painter.
    static bool ButtonShown(int row);

private:
    inplace::CInPlaceRowList *m_pRows;
};

class CInPlaceView : public QWidget, public IInPlaceMonitorView, public IPickedRowTarget {
    Q_OBJECT
public:
    static constexpr unsigned kViewTimer = 5000;
    static constexpr unsigned kAgeTimer = 1001;

    explicit CInPlaceView(QWidget *parent = nullptr);
    ~CInPlaceView() override;

    // IInPlaceMonitorView
    void KillRefreshTimers() override;
    void StartRefreshTimer(int ms) override;
    void RefreshList() override;

    // Copies the rows into the saved form (g_astrInPlaceRows).
    void SaveRowsToApp();
    // Rewrites the keys of the receive and summary tables from the list.
    void RekeyRowTables();
    // Live tick of the view's timer.
    void OnTimer(unsigned id);
    // The list's age timer: ages of live rows grow by the elapsed time.
    void OnAgeTimer();
    // Monitoring Start in Append mode, Clear mode / Clear Buffer resets.
    void PrepareRowsForStart();
    void ResetRows();
    void ResetToggleButtons();
    void ClearRowCells();

    // Delete Frame: the selected rows go; the rows are rebuilt, re-keyed and saved, the row after the deleted
    // ones (or the new last row) is selected, and the rows are replayed from the store.
    void OnDeleteFrame();
    // Select Frame From Database / From Transmit Frame Table: run the installed picker, which appends the chosen
    // frames through AppendPickedRow; on OK the rows are re-keyed, saved and refreshed and marked changed.
    void OnSelectFrameFromDatabase();
    void OnSelectFrameFromTft();
    // Appends a row chosen by a picker; false at 50 rows or when a row has the same decimal identifier, channel
    // name and protocol.
    bool AppendPickedRow(const inplace::ListRow &row) override;
    // Double click on row (-1: on no row): a message for a channel that is not initialised or has no database,
    // else Select Frame From Database.
    void OnDblclkList(int row);
    // The pop-up "InPlaceView" with its commands, enabled as the update rules say (Cut and Paste absent).
    QMenu *BuildContextMenu(QWidget *parent);
    // Refresh (F5): the rows that neither a database nor the transmit frame table backs go first; then header
    // details and acronyms again from the channel databases; rows re-keyed and saved when one was not found.
    void OnRefresh();
    // Enabling of the pop-up's commands (monitoring stopped in every case).
    bool CanSelectFromDatabase() const;
    bool CanRefresh() const { return g_bOfflineView() && m_rows.Count() > 0; }
    bool CanSelectFromTransmitTable() const;
    // Configure Data View: the data view settings dialog; its settings colour the data cells.
    void OnConfigureDataView();
    // Whether Delete Frame is enabled: monitoring stopped and a row can be acted on.
    bool CanDeleteFrame() const { return g_bOfflineView() && m_bHasSelection == 1; }

    // Cut (Ctrl+X): the selected rows go into the view's clipboard with their T/D markings; the rows that stay
    // keep theirs. Paste (Ctrl+V): the clipboard's rows after the first selected row (or at the end), each key
    // once, at most 50 rows; the clipboard is emptied. Both re-key, replay and save the rows.
    void OnCut();
    void OnPaste();
    bool CanCut() const { return g_bOfflineView() && m_bHasSelection != 0; }
    bool CanPaste() const;
    // Whether a row shows the key (the response frame picker refuses such a frame).
    bool HasRow(uint32_t id, const QString &channelName, const QString &protocolName) const override;
    void RekeyRowsAfterPaste();
    const std::vector<inplace::InPlaceClipRecord> &Clipboard() const { return m_aClip; }

    // Removes every row that neither its channel's database nor a frame of the transmit frame table backs (the
    // transmit frame table calls it after it removed or changed frames; Refresh calls it first).
    void SyncWithTransmitTable();
    // Add New Frame to Inplace Monitor and Transmit Frame Table: the transmit frame table's new-frame editing,
    // and the confirmed frame becomes a row at once; the table is closed again when it was not shown before.
    void OnAddNewFrame();
    bool CanAddNewFrame() const { return CanSelectFromTransmitTable(); }
    // The rows selected in the list (index = row).
    std::vector<bool> SelectedRowFlags() const;

    inplace::CInPlaceRowList &Rows() override { return m_rows; }
    QTableView *List() const { return m_pList; }
    platform::TimerHost &Timers() { return m_timers; }
    uint32_t m_bHasSelection = 0;

protected:
    static bool g_bOfflineView();
    void AfterPicked();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void OnDestroy();
    QString AcronymOf(uint32_t id, const QString &idText, uint32_t channel, int protocol) const;

    void SelectAndFocus(int row, bool focus);
    void MarkRowsChanged();

    inplace::CInPlaceRowList m_rows;
    std::vector<inplace::InPlaceClipRecord> m_aClip;
    CInPlaceListModel *m_pModel = nullptr;
    QTableView *m_pList = nullptr;
    platform::TimerHost m_timers;
    bool m_bDestroyed = false;
    bool m_bOpening = false;
};

// The frame pickers of the signal database and of the transmit frame table (RegisterInPlaceView installs their
// dialogs): they append the chosen rows through CInPlaceView::AppendPickedRow and return true on OK. Without one,
// the command does nothing, as a cancelled picker.
using InPlacePicker = std::function<bool(CInPlaceView &view)>;
void SetInPlaceDatabasePicker(InPlacePicker picker);
void SetInPlaceTransmitPicker(InPlacePicker picker);
// The transmit frame table's Add New Frame (it appends a row, lets the user edit it and sets
// CTavorlinApp::m_nNewTftRow to the row when the user confirms, else to -1), run on the open transmit view.
void SetInPlaceTransmitAddFrame(std::function<void()> addNewFrame);

// Installs the view factory of the document "InPlaceView" (Display > InPlace Monitor opens it through it), the
// pickers of database frames and of transmit frame table rows, the transmit view's Add New Frame, and the view's
// following of the transmit frame table's changes.
void RegisterInPlaceView();
