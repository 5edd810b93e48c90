#pragma once
// "LDF Error Log": where the LDF import writes its error log. The path is chosen with the browse button, which the
// "Enable Log File" box enables; OK needs a path and marks the log as wanted, Cancel as not wanted (both in the
// data store).
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

class LDFErrorLog : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 504;

    explicit LDFErrorLog(QWidget *parent = nullptr);

    QCheckBox *m_pEnable = nullptr;   // "Enable Log File" (1011)
    QLineEdit *m_pPath = nullptr;     // the chosen path, read-only (3026)
    QPushButton *m_pBrowse = nullptr; // "...." (2000)

    void OnEnableLogFile();
    void OnBrowse();
    void accept() override; // OK
    void reject() override; // Cancel
};
