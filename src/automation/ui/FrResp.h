#pragma once
// The "Frame Responder" dialog: the responder lines (trigger frame and the transmit-table rows that answer it) as
// a 14-column table. OK stores the table as the program's responder image and rebuilds the run-time line list
// that the receive road walks. One object lives for the run (FrameResponderDialog()); a temporary one applies the
// stored image silently at start-up and after a configuration load.
#include "automation/FrRespLine.h"

#include "framework/ui/controls/EndableDialog.h"

class QCheckBox;
class QPushButton;
class QTableWidget;

class CFrResp;

extern uint32_t g_bFrameResponderDlgOpen;
// The line the responder hands to the filter configuration dialog as the trigger frame editor: the row being
// added or edited, "Add" or "Edit", 1 when an existing line is edited, and the pattern level of that line
// (0 nibble, 1 bit).
extern int g_nFrRespEditRow;
extern QString g_strFrRespEditMode;
extern uint32_t g_bFrRespEditExisting;
extern uint32_t g_nFrRespEditLevel;
// The open frame responder dialog (null while none is open).
extern CFrResp *g_pFrameResponderDlg;
extern int g_anFrRespColumnWidth[frresp::kColumns];
extern uint32_t g_bFrRespWidthsSaved;

class CFrResp : public CEndableDialog {
public:
    explicit CFrResp(QWidget *parent = nullptr);
    ~CFrResp() override;

    // Initialises and runs the dialog (IDOK or IDCANCEL); with the silent flag set it applies and closes.
    int RunModal();
    bool OnInitDialog();
    void OnOK();
    void OnCancel();
    void OnDeleteFrame();
    void reject() override;

    QVector<frresp::Row> Rows() const;
    void SetRows(const QVector<frresp::Row> &rows);

    QCheckBox *m_pEnable = nullptr;
    QTableWidget *m_pList = nullptr;
    QPushButton *m_pDelete = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override; // the close box is OK, with its checks

private:
    bool m_bSilent = false;
};

// The program-wide responder dialog (made on first use).
CFrResp &FrameResponderDialog();
// Installs the responder dialog for Configuration > Frame Responder and the silent apply.
void RegisterFrameResponderDialog();
