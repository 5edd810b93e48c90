#pragma once
// "Functional Address Data": the rows of Fun_extended_data of a channel's signal database (functional
// identifier, extended identifier, description), browsed in a list and with the record buttons, added, edited and
// deleted in the database at once. Database errors are reported with their own text; the dialog stays open.
#include <QDialog>
#include <QString>

#include <functional>

class CFuncExtIDEdit;
class CFunExtDataGen;
class CMouseWheelListCntrl;
class CNotifyEdit;
class QComboBox;
class QLineEdit;
class QPushButton;

class CFuncAddrData : public QDialog {
    Q_OBJECT
public:
    explicit CFuncAddrData(QWidget *parent = nullptr);

    int exec() override;
    void OnInitDialog();
    void OnFirst();
    void OnPrevious();
    void OnNext();
    void OnLast();
    void OnAdd();
    void OnEdit();
    void OnSave();
    void OnDelete();
    void OnSelChangeChannel(int index);
    void OnListClick();
    void OnKillFocusFunctionalId();
    // Title bar close and "OK": asks before leaving a pending change.
    void OnClose();
    void OnHelpInfo();

    int m_nChannel = 0;
    int m_bAddMode = 0;
    int m_bSaveRecordValues = 0;
    QString m_strEditStartDesc;
    QString m_strEditStartExtId;
    QString m_strEditStartFuncId;
    QComboBox *m_cmbChannel = nullptr;
    CNotifyEdit *m_editFunctionalId = nullptr;
    QLineEdit *m_editExtIdDesc = nullptr;
    CFuncExtIDEdit *m_editExtId = nullptr;
    CMouseWheelListCntrl *m_lstIds = nullptr;
    QPushButton *m_btnSave = nullptr;
    QPushButton *m_btnPrevious = nullptr;
    QPushButton *m_btnNext = nullptr;
    QPushButton *m_btnFirst = nullptr;
    QPushButton *m_btnLast = nullptr;
    QPushButton *m_btnEdit = nullptr;
    QPushButton *m_btnDelete = nullptr;
    QPushButton *m_btnAdd = nullptr;
    QPushButton *m_btnOk = nullptr;
    QString m_strExtId;
    QString m_strExtIdDesc;
    long m_lFunctionalId = 0;
    bool m_bChanging = false;
    bool m_bEditing = false;
    long m_lSavedFunctionalId = 0;
    bool m_abNavEnabled[4] = {};
    int m_nCurIndex = -1;
    int m_nPrevIndex = -1;
    int m_nRowCount = -1;
    bool m_bListHasFocus = false;
    QString m_strSavedExtId;
    QString m_strSavedExtIdDesc;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    CFunExtDataGen *Set() const;
    // Runs a handler's database work; an error is shown with its text and false returned.
    bool Guard(const std::function<void()> &work);
    bool ShowDatabaseTitle(int channel);
    void OpenChannel(bool keepBoxStates);
    void FillList();
    void ShowFirstRecord();
    void ShowRow(int row);
    void ClearFields();
    void SyncToSelectedRow();
    void BeginEdit();
    void CancelEdit();
    void MoveSetTo(int row);
    void SelectRow(int row);
    void SetNavigation(bool first, bool previous, bool next, bool last);
    void SetBoxesEnabled(bool enabled);
    void EndPendingChange();
    void MoveByArrow(int step);
    bool m_bInitialised = false;
};

// Installs the dialog as the application's functional address data editor.
void RegisterFuncAddrDataDialog();
