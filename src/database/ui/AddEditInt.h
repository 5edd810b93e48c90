#pragma once
// "Add/Edit Interpretations": the value-to-text interpretations of one list (g_strIntpListId) of a signal of
// g_nIntpSignalLength bits, in the database of m_nDbSlot. The rows are browsed like records (first, previous, next,
// last, a click in the list, Up and Down); Insert and Edit open a change that Save writes, Delete removes the row at
// once. Values are entered and shown in hexadecimal and lie between 0 and 2^n - 1. Closing writes nothing.
#include "database/InterpretationList.h"

#include <QDialog>

#include <functional>
#include <vector>

class CMouseWheelListCntrl;
class CNotifyEdit;
class QLineEdit;
class QPushButton;

class CAddEditInt : public QDialog {
    Q_OBJECT
public:
    explicit CAddEditInt(QWidget *parent = nullptr);

    // Opening, then the modal run (the installed runner while there is one); the result is 2 in every case.
    int DoModal();
    void OnInitDialog();

    // ---- opening members
    int m_nDbSlot = 0;
    int m_nProtocolId = 0; // a J1850 protocol code (3, 4 or 5) from the boolean editor
    QString m_strSignalName;

    // ---- state
    QString m_strValue;
    QString m_strInterpretation;
    int m_nCurRow = -1;       // the list row of the current record
    double m_nNextValue = 0;  // the value the next Insert proposes
    bool m_bMaxValueUsed = false;
    bool m_bPending = false;  // an insert or an edit is open
    bool m_bEditing = false;
    bool m_bAdding = false;

    // ---- handlers
    void OnInsert();
    void OnEdit();
    void OnDelete();
    void OnSave();
    void OnFirstRecord();
    void OnPrevRecord();
    void OnNextRecord();
    void OnLastRecord();
    void OnOkButton();
    void OnClickList();
    void OnDblclkList();
    bool OnHelpInfo();

    // ---- template controls
    CMouseWheelListCntrl *m_lstValues = nullptr;  // 2093
    CNotifyEdit *m_edtValue = nullptr;            // 2094
    QLineEdit *m_edtInterpretation = nullptr;     // 2095
    QPushButton *m_btnInsert = nullptr;           // 2084
    QPushButton *m_btnEdit = nullptr;             // 2085
    QPushButton *m_btnDelete = nullptr;           // 2086
    QPushButton *m_btnSave = nullptr;             // 2087
    QPushButton *m_btnFirst = nullptr;            // 2088
    QPushButton *m_btnPrev = nullptr;             // 2089
    QPushButton *m_btnNext = nullptr;             // 2090
    QPushButton *m_btnLast = nullptr;             // 2091
    QPushButton *m_btnOk = nullptr;               // 2092

    // The rows as the list shows them, and the position of the current record among them.
    std::vector<InterpretationRow> m_rows;
    int m_nRecord = -1;

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void BuildTemplate();
    // Reads the list's rows again; false (message shown) on a database error.
    bool Requery();
    void ClearFields();
    void FillValueList();
    void ShowFirstRecord();
    void SyncToSelectedRow();
    void BeginEdit();
    void RestoreAfterFailedEdit();
    void CloseDialog();
    void ShowCurrentRecord(bool upperCase);
    void SetNavigation(bool first, bool prev, bool next, bool last);
    void SetDefaultButton(QPushButton *button);
    void SelectOnly(int row);
    void EndChange();
    void DisableDeleteOfCheckBit(bool withCode3);
    bool Full() const;
    bool StepByKey(int key);

    QString m_strOldValue;
    QString m_strOldInterpretation;
    bool m_abOldNavigation[4] = {false, false, false, false};
};

// The largest value of the list being edited (2^n - 1) and its upper-case hexadecimal text.
extern double g_dIntpMaxValue;
extern QString g_strIntpMaxValue;

// Runs the interpretations dialog instead of showing it while installed (tests).
void SetAddEditIntRunner(std::function<int(CAddEditInt &)> runner);
