#pragma once
// The "Import Options" dialog an import shows after its source was parsed: the data format of the new database
// (proposed from the source's byte order), the import error log and its file, and whether the user looks at the
// frames and signals first (Yes) or imports at once (No; "OK" when only the format is asked). The answers go into
// the data store and the program's database byte order; the close box leaves them unaccepted.
#include "framework/ui/controls/OzmDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class COpenDbDlg : public COzmDialog {
    Q_OBJECT
public:
    explicit COpenDbDlg(QWidget *parent = nullptr);

    bool OnInitDialog() override;
    void OnYes();
    void OnNo();
    void OnEnableErrorLog();
    void OnBrowseErrorLog();
    void OnClose();

    QString m_strTargetPath; // set by some commands; not used here

    QRadioButton *IntelRadio() const { return m_pIntel; }
    QRadioButton *ForwardRadio() const { return m_pForward; }
    QRadioButton *BackwardRadio() const { return m_pBackward; }
    QCheckBox *ErrorLogBox() const { return m_pEnableLog; }
    QPushButton *BrowseButton() const { return m_pBrowse; }
    QLineEdit *LogPathEdit() const { return m_pLogPath; }
    QPushButton *YesButton() const { return m_pYes; }
    QPushButton *NoButton() const { return m_pNo; }
    QLabel *Prompt() const { return m_pPrompt; }

    void reject() override; // Esc: as the close box

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void ReadChoices();

    QPushButton *m_pNo = nullptr;
    QPushButton *m_pYes = nullptr;
    QCheckBox *m_pEnableLog = nullptr;
    QPushButton *m_pBrowse = nullptr;
    QRadioButton *m_pForward = nullptr;
    QRadioButton *m_pBackward = nullptr;
    QRadioButton *m_pIntel = nullptr;
    QLineEdit *m_pLogPath = nullptr;
    QLabel *m_pPrompt = nullptr;
    bool m_bEnding = false;
};
