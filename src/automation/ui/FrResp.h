#pragma once
// The "Frame Responder" dialog: the responder lines (trigger frame and the transmit-table rows that answer it) as
// a 14-column table. OK stores the table as the program's responder image and rebuilds the run-time line list
// that the receive road walks. One object lives for the run (FrameResponderDialog()); a temporary one applies the
// stored image silently at start-up and after a configuration load.
#include "automation/FrRespEditState.h"
#include "automation/FrRespLine.h"

#include "framework/ui/controls/EndableDialog.h"
#include "framework/ui/controls/ListNotify.h"

class CEditListCtrl;
class CFliterConfig;
class QCheckBox;
class QMenu;
class QPushButton;
class QTableWidget;

class CFrResp;

// The open frame responder dialog (null while none is open).
extern CFrResp *g_pFrameResponderDlg;
// What the response frame picker writes into the line's Line/Hot Key cell: "Line" the line number, "Ctrl" the hot key.
extern QString g_strFrRespLinkKind;
extern int g_anFrRespColumnWidth[frresp::kColumns];
extern uint32_t g_bFrRespWidthsSaved;

class CFrResp : public CEndableDialog, public IListNotifyReceiver {
public:
    static constexpr int kMaxLines = 32;

    explicit CFrResp(QWidget *parent = nullptr);
    ~CFrResp() override;

    // Initialises and runs the dialog (IDOK or IDCANCEL); with the silent flag set it applies and closes.
    int RunModal();
    bool OnInitDialog();
    void OnOK();
    void OnCancel();
    void OnAddFrame();
    void OnEditFrame();
    void OnResponseFrame();
    void OnDeleteFrame();
    // Click and right click of the list; a change of its items; a double click (row -1: on no row).
    void OnClickList();
    // A press on a row's Line/Hot Key cell, once its channel and link kind are set, opens the Response Frame picker.
    void OpenLinkedLine(const QModelIndex &cell);
    void OnItemChangedList();
    void OnDblClkList();
    // The "Frame Resp" menu, its items enabled as their buttons; OnContextMenu shows it at a global point.
    QMenu *MakeContextMenu();
    void OnContextMenu(const QPoint &globalPos);
    bool OnHelpInfo();
    void reject() override;
    long OnListNotify(int listId, const NmLvDispInfo &info) override;

    QVector<frresp::Row> Rows() const;
    void SetRows(const QVector<frresp::Row> &rows);
    // The selected rows, lowest first.
    QList<int> SelectedRows() const;

    uint32_t m_nEditChannel = 0; // channel number 1..12 of the row being edited
    uint32_t m_nEditRow = 0;
    QCheckBox *m_pEnable = nullptr;
    QPushButton *m_pResponse = nullptr; // 1997
    QPushButton *m_pEdit = nullptr;     // 1999
    QPushButton *m_pDelete = nullptr;   // 1998
    QPushButton *m_pAdd = nullptr;      // 2000
    // The cells: the table holds them, the editable list (1112) shows them and edits its cells in place.
    QTableWidget *m_pList = nullptr;
    CEditListCtrl *m_pEditList = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override; // the close box is OK, with its checks
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Runs the trigger frame editor on the responder's row; IDOK or IDCANCEL.
    int RunFrameEditor(CFliterConfig &editor);
    void SetCell(int row, int column, const QString &text);
    QString Cell(int row, int column) const;
    void EnableRowButtons(bool on);

    bool m_bSilent = false;
};

// The program-wide responder dialog (made on first use).
CFrResp &FrameResponderDialog();
// Installs the responder dialog for Configuration > Frame Responder and the silent apply.
void RegisterFrameResponderDialog();
// Lets the filter configuration dialog reach the open responder dialog's table (start-up).
void InstallResponderLineTable();
