#pragma once
// "Unit Description Data": the unit descriptions of one channel's database, listed sorted, added, renamed (Edit,
// which reads "Cancel" while a description is being edited) and deleted (the button or the Delete key in the list).
// A unit that a scaled or float signal uses can be neither renamed nor deleted. Each write is one transaction.
#include <QDialog>

#include <cstdint>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class CUnitDesc : public QDialog {
    Q_OBJECT
public:
    explicit CUnitDesc(QWidget *parent = nullptr);

    // Shows the slot's database in the caption, a long path shortened; false when the slot has none (every button
    // but OK disabled).
    bool UpdateCaption();
    // A path of more than 25 characters as its first three characters, "..", its separator and its file name.
    static QString ShownPath(const QString &path);

    void OnInitDialog();
    void OnSelchangeChannel();
    void OnSelchangeUnitList();
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnSave();
    void OnOk();
    bool OnHelpInfo();

    int m_nSlot = 0;
    int m_nMode = 0; // 0 adding, 1 editing
    QString m_strUnitDesc;
    QString m_strEditDesc;
    int32_t m_nEditUnitId = 0;

    QComboBox *m_cmbChannel = nullptr;   // 2057
    QListWidget *m_lstUnits = nullptr;   // 1349
    QLineEdit *m_edtUnitDesc = nullptr;  // 1348
    QPushButton *m_btnAdd = nullptr;     // 1220
    QPushButton *m_btnEdit = nullptr;    // 1347
    QPushButton *m_btnDelete = nullptr;  // 1221
    QPushButton *m_btnSave = nullptr;    // 1251
    QPushButton *m_btnOk = nullptr;      // 1007

    QComboBox *ChannelCombo() const { return m_cmbChannel; }
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FillList();
    void Idle();
    // The in-use test of Edit and Delete: true (63488 shown) when a signal uses the selected unit.
    bool SelectedInUse(const QString &text);
    bool m_bInit = false;
};

// Installs the dialog as the application's Unit Description.
void RegisterUnitDescDialog();
