#pragma once
// The signal monitor view: one list row per shown signal (at most 50) with the columns Signal, Channel (the
// channel's name), Protocol, Data, Living Sign, DF, Valid and Manual Added (the last three hidden). It is the
// decoder's row interface while it is open, runs its refresh timer (5001) while monitoring runs without the
// in-place monitor, keeps its rows in the store while closed and brings them back in line with the databases on
// Refresh.
#include "monitor/SignalCellWriter.h"
#include "platform/TimerHost.h"
#include "signals/SignalClips.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QWidget>

#include <vector>

class QMenu;
class QTableView;
struct DbSignalRecord;

class CSignalListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CSignalListModel(QList<QStringList> *rows, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void CellChanged(int row, int column);
    void Reset();
    // The text colour of a row by its Valid cell (an invalid variant: the list's own colour).
    static QVariant ValidColour(const QString &valid);

private:
    QList<QStringList> *m_pRows;
};

class CSignalView : public QWidget, public CSignalCellWriter {
    Q_OBJECT
public:
    static constexpr unsigned kRefreshTimer = 5001;
    static constexpr int kMaxRows = 50;

    explicit CSignalView(QWidget *parent = nullptr);
    ~CSignalView() override;

    // ISignalMonitorRows
    int RowCount() const override { return int(m_aRows.size()); }
    QString Cell(int row, int column) const override;
    void SetCell(int row, int column, const QString &text) override;
    void ResetStaleness(int row) override;
    uint64_t KeyVersion() const override { return m_nKeyVersion; }
    void StartRefreshTimer(int ms) override;
    void KillRefreshTimer() override;
    // Manually added scaled (3, 8), floating-point (4, 5) and flag (6, 9) signals; digits from the DF cell.
    void FormatScaled(int format, uint64_t value, int row, const ManualSignalRecord &e, int digits) override;
    void FormatFloat(int format, uint64_t value, int row, const ManualSignalRecord &e, int digits) override;
    void FormatFlag(int format, uint64_t value, int row, const ManualSignalRecord &e, int number) override;

    // Timer tick: every row whose frame slot holds a frame not yet decoded is decoded into the cells.
    void OnTimer(unsigned id);
    // Rows: inserted at a position (at most 50; false beyond) or deleted.
    bool InsertRow(int at, const QStringList &cells);
    void DeleteRow(int row);
    // The per-row tables rebuilt from the rows.
    void RebuildRowTables();
    // The Valid cells of rows 0 .. n-1 from the kept valid values.
    void ShowValidColumn(int n);
    // Checks every database row against its channel's current database: surviving rows take the current
    // acronyms, rows whose frame or signal is gone are removed; then the kept texts and the per-row tables are
    // rebuilt and, while monitoring is stopped, the decoder's definitions. Without any database in use the rows
    // are the manually added signals alone.
    void OnRefresh();
    bool CanRefresh() const;

    // ---- Row commands (offered only while monitoring is stopped)
    // Deletes the selected rows from the bottom up with their records; the row now at the position of the last
    // deleted one (or the one above it) is selected afterwards.
    void OnDeleteSignal();
    bool CanDeleteSignal() const;
    // Cut and Copy put the selected rows into the view's own buffer (Cut removes them); Paste inserts the buffer
    // after the selected row, at the end without a selection, database signals first.
    void OnCut();
    void OnCopy();
    void OnPaste();
    bool CanCutOrCopy() const;
    bool CanPaste() const;
    const std::vector<DbSignalClip> &DbClipboard() const { return m_aDbClipboard; }
    const std::vector<ManualSignalClip> &ManualClipboard() const { return m_aManualClipboard; }
    // After a database edit: the database rows keep their own Channel, Protocol and DF texts and their records
    // the RowNo of their new row; the manual rows follow below.
    void ReloadSignalDefinitions();
    void RequestReload() { m_bReloadRequested = 1; }
    // Decodes the frames held in the frame store once more into the rows: each row shows the newest stored frame
    // of its own key and counts the stored frames of that key as its living sign. The store's indexes stay.
    void RedecodeBufferedFrames();
    // The protocol code of an extended CAN frame on a channel (1..12): 6 on a J1939 channel, else 2; 0 for any
    // other channel number.
    static uint32_t GetExtendedCanProtocolCode(int channel);
    // Select Signal is offered while monitoring is stopped, the list has fewer than 50 rows and some channel is
    // enabled with an associated database on a card other than the digital I/O card.
    bool CanSelectSignal() const;
    // A double-click in the list while monitoring is stopped. On the empty area without a possible selection the
    // first reason is told: a channel with a database that is not enabled, an enabled channel without a
    // database, or no enabled channel at all.
    void OnNotifyList(bool hitRow);
    // Display Format of the picked database row once its channel's database is checked (the double-click road).
    void DisplayFormatOfPickedRow();

    // ---- Select Signal, Add New Signal, Edit Signal and Display Format (their dialogs run through the seam of
    // SignalMonitorDialogs.h)
    // Runs the selection dialog; on OK the chosen signals become rows and records (found signals only, in the
    // dialog's order), the manual rows follow below; on every end the working lists are freed, the hand-over
    // emptied and the per-row tables rebuilt.
    void OnSelectSignal();
    // The frame of a chosen signal in the channel's database, taken into the resolved definition; returns the
    // row label (acronym "<>" frame acronym).
    QString ResolveSelectedSignal(const QString &name, uint32_t paramId, uint32_t channel);
    // Appends the channel's record of the resolved definition for the row; the format carried by the dialog
    // wins over the row's DF cell.
    void AppendDbSignalRecord(const QString &name, int row, uint32_t dataTypeId, uint32_t channel);
    struct ResolvedSignal {
        QString strAcronym, strLabel, strSignalLabel, strFrameAcronym, strSignalAcronym, strFrameName;
        QString strSavedFormat, strSavedDigits;
        uint32_t bEmbeddedIdFlag = 0, nParamId = 0, nEmbeddedId = 0, nFrameId = 0, nProtocol = 0, nChannel = 0;
    };
    // Notes the state-encoded parameters a bit-mapped signal of the channel refers to.
    void AddBitMappedParamIds(const QString &name, uint32_t channel);
    // The rows of every channel's manual signals below the others, each record numbered after its row.
    void AppendManualRowsBelow();
    const ResolvedSignal &Resolved() const { return m_resolved; }
    void OnAddNewSignal();
    bool CanAddNewSignal() const;
    void OnEditSignal();
    bool CanEditSignal() const;
    void OnDisplayFormat();
    bool CanDisplayFormat() const;
    // The commands of the "Signal Monitor" menu with their current states (the main window's menu while the
    // view is active, and the view's context menu).
    void FillCommandMenu(QMenu *menu);

    // The selected rows, lowest first, and the selection of one row (none for -1).
    std::vector<int> SelectedRows() const;
    void SelectRow(int row);
    // How many timer ticks each row went without a value.
    int Staleness(int row) const { return row >= 0 && row < kMaxRows ? m_anStale[row] : 0; }

    QTableView *List() const { return m_pList; }
    platform::TimerHost &Timers() { return m_timers; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void OnDestroy();
    void RestoreRows();
    // The rows a configuration file read for the reopened view, labels rebuilt from the records by row.
    void RestoreConfiguredRows();
    void SaveRowsToApp();
    QStringList KeptTexts() const;
    void RebuildManualRows();
    void ClearClipboard();
    // Sets the picked-row globals from a click at pos in the list (right: the right button).
    void PickRow(const QPoint &pos, bool right);
    void CopyRowToClipboard(uint32_t channel, int row);
    void MarkSignalsChanged();
    // Whether the record is still in the channel's database (slot channel - 1); updates its acronyms.
    bool RecheckRecord(DbSignalRecord &record, const QString &source);

    // A new key version after every change of the rows' count or key texts.
    void KeysChanged();

    QList<QStringList> m_aRows;
    uint64_t m_nKeyVersion = 0;
    int m_anStale[kMaxRows] = {};
    CSignalListModel *m_pModel = nullptr;
    QTableView *m_pList = nullptr;
    platform::TimerHost m_timers;
    uint32_t m_bReloadRequested = 0;
    bool m_bDestroyed = false;
    std::vector<DbSignalClip> m_aDbClipboard;
    std::vector<ManualSignalClip> m_aManualClipboard;
    ResolvedSignal m_resolved;
    bool m_bUserResizing = false;
};

// The row the row commands act on, its Signal text, the clicked column (0 or 4) and whether a labelled row was
// picked; set by clicks in the list.
extern int g_nSignalViewSelRow;
extern QString g_strSignalClickedText;
extern int g_nSignalClickedColumn;
extern uint32_t g_bSignalRowPicked;

// The open signal monitor view, or null.
extern CSignalView *g_pSignalView;

// Installs the view factory of the document "SignalView" (Display > Signal Monitor opens it through it).
void RegisterSignalView();
