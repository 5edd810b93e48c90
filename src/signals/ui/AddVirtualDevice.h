#pragma once
// "Add Virtual Device" / "Edit Virtual Device": the name of a new virtual device, or a new name for one. Save checks
// the name (the shared name rule, unique within the channel database without regard to case) and writes the
// VirtualDevMap row itself before the dialog ends with OK; leaving with a typed, unsaved name asks first.
#include <QDialog>

#include <cstdint>

class QLineEdit;
class QPushButton;

class CAddVirtualDevice : public QDialog {
    Q_OBJECT
public:
    explicit CAddVirtualDevice(QWidget *parent = nullptr);

    uint32_t m_bModified = 0;
    int32_t m_nVirtualDevId = 0; // edit mode: the device renamed
    int32_t m_nDbSlot = 0;
    int32_t m_nMode = 0;     // 0 add, 1 rename
    QString m_strDeviceName; // edit mode: the current name; after Save: the saved name

    // The opening, then the modal run: IDOK after a saved name, IDCANCEL otherwise.
    int Run();
    void OnInitDialog();
    void OnChangeName();
    void OnSave();
    bool ValidateName();
    bool CheckNameUnique();
    // Cancel, Esc and the close box (the dialog's close runs reject): closes at once when nothing was typed, else after
    // the question.
    void reject() override;
    void accept() override { OnSave(); }

    QLineEdit *m_pName = nullptr;   // 1993
    QPushButton *m_pSave = nullptr; // 1991

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    // false after the question was answered No.
    bool MayLeave();
};
