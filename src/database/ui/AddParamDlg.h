#pragma once
// "Add Signal": the dialog with which the user adds signals to one frame of a channel's signal database. The
// opener (the signal editor's "&Add") sets the opening members of m_add (slot, protocol, the frame's map, data
// count, embedded identifier and the maps of all the frame's embedded identifiers) and calls DoModal. The fields
// name, acronym, start byte, start bit, length, data type and comment are checked as the user leaves them; below
// them a block of fields of the chosen data type is exchanged when the type changes. The dialog stays open after
// each save, for the next signal of the frame, until "Ok", Escape or the close box.
#include "database/AddParamNames.h"
#include "database/AddSignalSave.h"

#include <QDialog>
#include <QPointer>

class CNotifyEdit;
class CSignalDataEdit;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

class CAddParamDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAddParamDlg(QWidget *parent = nullptr);
    ~CAddParamDlg() override;

    // Start-up, then the modal run (unless start-up ended the dialog: "Data count full."). Returns 0.
    int DoModal();
    void OnInitDialog();

    // The dialog's window-free half: opening members and state.
    CAddParam m_add;

    // ---- handlers
    void OnSelchangeDataType();
    void OnFieldChanged(QLineEdit *field);
    void OnKillfocusSignalName();
    void OnKillfocusSignalAcronym();
    void OnKillfocusStartByte();
    void OnKillfocusStartBit();
    void OnKillfocusLength();
    void OnKillfocusResolution();
    void OnKillfocusNumberField(QLineEdit *field);
    bool CheckNumberChars(QLineEdit *field);
    bool CheckScaledFieldChars();
    void OnInsertBitSignal();
    void OnDropdownCopySignal();
    void OnSelchangeCopySignal();
    void OnCancel();
    bool OnHelpInfo();
    // "&Save": the checks in their order, then every row of the new signal in one transaction.
    void OnSave();
    void OnDeleteBitSignal();
    void OnClickBitSignalList();
    void OnAddEditInterpretations();
    // The open signal editor's list refilled from the map.
    void RefreshSignalEditorList(int32_t prmMapId);
    // Clears the fields for the next signal after a save (Start Bit by the numbering, Start Byte 0 or 1).
    void ResetForNextSignal();

    // The data type shown: a position of the full sorted list (ASC, BCD, BLN, BMP, ENM, SFP, SNM, UNM).
    int ShownType() const;

    // ---- template controls
    QLabel *m_stcEmbeddedIdLabel = nullptr; // 1265
    QLineEdit *m_edtEmbeddedId = nullptr;   // 1214
    QLineEdit *m_edtName = nullptr;         // 1253
    QLineEdit *m_edtAcronym = nullptr;      // 1254
    CNotifyEdit *m_edtStartByte = nullptr;  // 1255
    CNotifyEdit *m_edtStartBit = nullptr;   // 1256
    CNotifyEdit *m_edtLength = nullptr;     // 1257
    QComboBox *m_cmbDataType = nullptr;     // 1007
    QLineEdit *m_edtComment = nullptr;      // 1247

    // ---- the data type's block (null while not shown)
    QWidget *m_pTypeBlock = nullptr;
    QComboBox *m_cmbSfpUnit = nullptr;            // 2001
    CSignalDataEdit *m_edtResolution = nullptr;   // 1000
    CSignalDataEdit *m_edtOffset = nullptr;       // 1001
    CSignalDataEdit *m_edtLowerLimit = nullptr;   // 1002
    CSignalDataEdit *m_edtUpperLimit = nullptr;   // 1003
    QComboBox *m_cmbSignedFlag = nullptr;         // 10005
    CSignalDataEdit *m_edtDefaultValue = nullptr; // 10005
    QComboBox *m_cmbUnit = nullptr;               // 1006
    QPushButton *m_btnInsert = nullptr;           // 1111
    QPushButton *m_btnDelete = nullptr;           // 1112
    QTableWidget *m_lstBitEntries = nullptr;      // 4001
    QPushButton *m_btnInterpretations = nullptr;  // 2083
    QGroupBox *m_grpCopySignal = nullptr;         // 180
    QComboBox *m_cmbCopySignal = nullptr;         // 911
    QLabel *m_stcCopySignalHint = nullptr;        // 180
    QPushButton *m_btnSave = nullptr;             // 130
    QPushButton *m_btnOk = nullptr;               // 140

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // Builds the block of a type (a position of the full list) with its button row.
    void ShowTypeFields(int type);
    void RemoveTypeFields();

private:
    void BuildTemplate();
    void FillUnitList(QComboBox *list, bool selectEach);
    void SetBlockFont(QWidget *w, bool japanese);
    void EndDialog();
    QString DefaultStartBitText() const;
    bool CheckScaledEntries(NewSignal *signal);
    bool SaveRows(NewSignal &signal, SavedSignal *saved);
    void CommonEnd();
    void EnterInterpretationState(bool withCopyList);
    void CopyInterpretationsOfChoice();

    QVBoxLayout *m_pLayout = nullptr;
    bool m_bEnded = false;
};

// The open Add Signal dialog (null while none is open): the state-encoded and boolean editors write a new bit-mapped
// entry into its entry list through it.
extern CAddParamDlg *g_pAddSignalDialog;
// The data type block shown (at most one set; SNM and UNM share the scaled mark).
extern int g_bAscFieldsShown;
extern int g_bBcdFieldsShown;
extern int g_bBlnFieldsShown;
extern int g_bBmpFieldsShown;
extern int g_bEnmFieldsShown;
extern int g_bSfpFieldsShown;
extern int g_bScaledFieldsShown;
