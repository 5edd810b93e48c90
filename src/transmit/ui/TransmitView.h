#pragma once
// The transmit frame table view: the list of up to 400 frames in fifteen columns (the working copy of the table
// while the view is open). It fills itself from the table file a loaded configuration names, or from the
// application's image of the table; when it goes it leaves the image and its column widths behind and rebuilds the
// program-wide TftFrameNode list (while monitoring is stopped). Row editing commands belong to other classes; this
// view offers Open, Save and Update, and the command words their menus read.
#include "framework/ui/controls/ListNotify.h"
#include "platform/TimerHost.h"
#include "transmit/TransmitViewHooks.h"

#include <QIcon>
#include <QWidget>

#include <cstdint>

class QKeyEvent;
class QMenu;
class QStandardItemModel;
class QTableView;
struct CCmdUI;

class CTransmitView : public QWidget, public ITransmitTableView, public IListNotifyReceiver {
    Q_OBJECT
public:
    explicit CTransmitView(QWidget *parent = nullptr);
    ~CTransmitView() override;

    // ITransmitTableView
    std::vector<tft::RowTexts> ViewRows() const override;
    void SetViewRows(const std::vector<tft::RowTexts> &rows) override;
    void ShowLoadedRows(const std::vector<tft::RowTexts> &rows) override;
    void AppendRows(const std::vector<tft::RowTexts> &rows) override;
    void FocusList() override;
    void OnMonitoringStarted() override;
    void OnMonitoringStopped() override;
    bool DbReady(int slot) const override { return slot >= 0 && slot < 12 && m_abDbReady[slot] != 0; }
    void SetDbReady(int slot, bool ready) override
    {
        if (slot >= 0 && slot < 12)
            m_abDbReady[slot] = ready ? 1 : 0;
    }

    QTableView *List() const { return m_pList; }
    // The list's in-place editors end through the view, which hands the notice back to the list.
    long OnListNotify(int listId, const NmLvDispInfo &info) override;
    QStandardItemModel *Model() const { return m_pModel; }
    int RowCount() const;

    // ---- Commands
    void OnOpen();
    void OnSave();
    // The silent save into the file last opened (the main frame calls it through the view manager).
    void SaveToCurrentFile();
    // Update (33091): restarts the running rows of the hot key last edited by hand on new device schedulers and,
    // while the User Configured Scheduler is enabled, its schedules.
    void OnUpdateSchedulers();
    void OnUpdateUpdateSchedulers(CCmdUI *cmd) const;
    // Transmit (the X key, a double click): the selected row once, or its associated frame and then the row after
    // the frame's delay. With nothing selected, the X key is told how to use it.
    void OnTransmit();
    void TransmitSelectedRow();
    // Delete Frame: every selected row goes, the others are numbered from 1 again (the Delete key sets
    // g_bTftDeleteByKey first). Clear: every row goes, after the question about an unsaved table.
    void OnDeleteFrame();
    void OnClear();
    void OnUpdateDeleteFrame(CCmdUI *cmd);
    void OnUpdateClear(CCmdUI *cmd) const;
    // Add New Frame: a new last row typed in the Edit Manually dialog (at most 400 rows); TheApp().m_nNewTftRow
    // is the new row on OK, -1 otherwise. Edit Data Manually: the first selected row in the same dialog.
    void OnAddNewFrame();
    void OnUpdateAddNewFrame(CCmdUI *cmd) const;
    void OnEditDataManually();
    void OnUpdateEditDataManually(CCmdUI *cmd);
    // Select Frame: frames picked from the databases of the enabled channels become new rows (at most 400), with
    // the hot keys spread over the share limit; the row list is rebuilt.
    void OnSelectFrame();
    void OnUpdateSelectFrame(CCmdUI *cmd);
    // Edit Data W/Database: the first selected row's data, data count and Flag from the database frame editor,
    // when the row's protocol fits its channel's card and the channel's database holds the frame.
    void OnEditDataWithDatabase();
    // Renews every channel's record sets and looks the selected row's frame up again.
    void OnUpdateEditDataWithDatabase(CCmdUI *cmd);
    void OnUpdateOpen(CCmdUI *cmd) const;
    void OnUpdateSave(CCmdUI *cmd) const;
    void OnUpdateTransmit(CCmdUI *cmd) const;
    // Writes one row's texts (row == RowCount() appends it) with its mark.
    void WriteRow(int row, const tft::RowTexts &texts);
    int FirstSelectedRowIndex() const { return FirstSelectedRow(); }
    // Associate Frame: marks or unmarks the row last clicked (m_nClickedRow) as sent after its associated frame.
    void OnAssociateFrame();
    void OnUpdateAssociateFrame(CCmdUI *cmd);
    // Configure Associate Frame: the dialog that stores the associated frame of a channel and protocol; OK marks
    // the table changed (the table file carries the frames). Usable while monitoring is stopped and rows exist.
    void OnConfigureAssociateFrame();
    void OnUpdateConfigureAssociateFrame(CCmdUI *cmd) const;
    // Cut, Copy and Paste of whole rows through the view's own clip (not the system clipboard): Paste inserts the
    // clip after the selected row (at the end without one), numbers the table again and gives every pasted row the
    // first hot key that fewer than 16 rows carry.
    void OnCut();
    void OnCopy();
    void OnPaste();
    bool CanCutCopy() const;
    bool CanPaste() const;
    // The clip: the rows the last Cut or Copy took (line numbers are not kept).
    const std::vector<tft::RowTexts> &Clip() const { return m_aClip; }
    void EmptyClip() { m_aClip.clear(); }
    // The view's timers (the delays of associated rows); they go with the view.
    platform::TimerHost &Timers() { return m_timers; }
    // The command words after a click on the list (NM_CLICK).
    void OnClickList();
    // Refresh (F5): every row on a channel that carries its protocol (a row no channel carries goes, and the
    // table is then marked edited), its acronym and data from the channel's database, numbered again; the rows
    // are worked on a copy behind the wait dialog and the row list is rebuilt at the end.
    void OnRefresh();
    void OnUpdateRefresh(CCmdUI *cmd) const;
    // Renews the record sets of every channel with an associated database and marks them in m_abDbReady.
    void RenewDatabaseRecordsets();
    // The first selected row's frame looked up in its channel's database: m_nDbLookup 1 found, 2 not (or no
    // database); g_strTftEditFrameId takes the row's identifier.
    void LookUpSelectedFrame();
    // Double click (NM_DBLCLK): while monitoring runs Transmit; while stopped Select Frame with no row selected,
    // Edit Data Manually on a selected row of channel "All Active" or of an enabled channel.
    void OnDblClickList();
    // Rebuilds the program-wide row list from the view's rows.
    void RebuildRowList() const;
    // The view's part of the window going: image, column widths, list rebuild, open flags.
    void OnDestroy();

    // The view's commands, as its context menu and as the main window's "Transmit Frame Table" menu while the
    // view is active: each enabled by its state handler for the selection and monitoring state now.
    QMenu *BuildContextMenu(QWidget *parent);
    void FillCommandMenu(QMenu *menu);

    // ---- Command words (1 enabled)
    uint32_t m_bSelectEnabled = 0;
    uint32_t m_bDeleteEnabled = 0;
    uint32_t m_bEditManuallyEnabled = 0;
    uint32_t m_bEditDbEnabled = 0;
    uint32_t m_bOpenEnabled = 0;
    uint32_t m_bSaveEnabled = 0;
    uint32_t m_bTransmitEnabled = 0;
    uint32_t m_bRefreshEnabled = 0;
    uint32_t m_bAssociateEnabled = 0;
    uint32_t m_bCutCopyEnabled = 0;
    uint32_t m_bRowSelected = 0;
    uint32_t m_nRowCount = 0;
    uint32_t m_bLoadedFromFile = 0;
    uint32_t m_bSaveCancelled = 0;
    uint32_t m_bTransmitByKey = 0;
    uint32_t m_bRowDeleted = 0;
    uint32_t m_bAddingFrame = 0;     // 1 while Add New Frame runs the Edit Manually dialog
    int16_t m_nHotKeyShareLimit = 0; // rows that may carry one hot key when new rows get hot keys
    QString m_strRowCardName;        // card type name of the channel of the row Edit Data Manually edits
    int m_abDbReady[12] = {};        // the channel's database record sets were renewed for this view
    int32_t m_nDbLookup = 0;         // the selected row's frame: 0 not looked up, 1 in the database, 2 not
    QString m_strDbEditData;         // the database frame editor's data: hexadecimal digits without separators
    int32_t m_nDbEditDataCount = 0;  // and its data count
    int32_t m_nClickedAssociate = 0;
    int32_t m_nClickedRow = -1;
    uint32_t m_bClickedAssociated = 0;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void OnInitialUpdate();
    void SetColumnTitles();
    void InstallChannelCellLookup();
    void SetRowTexts(int row, const tft::RowTexts &texts);
    void UpdateRowMark(int row);
    void ApplyColumnWidths(const uint32_t *widths);
    void ApplySelectionStyle();
    bool HasSelectedRow() const;
    int FirstSelectedRow() const;
    // The keys of the list: X transmits, Delete, F1 help; true when consumed.
    bool OnListKey(const QKeyEvent *key);
    void TakeSelectedRows(bool cut);
    void SelectRow(int row, bool focus);
    // The edited row of the editing commands: the first selected row, else the focused one; -1 when none.
    int EditedRow() const;
    // The row's frame in the database of a slot: true when found (*embedded: the frame carries an embedded
    // identifier). Database errors reach the caller.
    bool FindRowFrame(int row, int slot, bool *embedded) const;

    QTableView *m_pList = nullptr;
    QStandardItemModel *m_pModel = nullptr;
    platform::TimerHost m_timers;
    std::vector<tft::RowTexts> m_aClip;
    bool m_bDestroyed = false;
};

// Installs the view's factory for the "TransmitView" document template.
void RegisterTransmitView();

// The image of a row's mark (tft::RowMarkImage): 0 blank, 1 paper clip, 2 red flag, 3 both.
QIcon TftRowMarkIcon(int mark);
