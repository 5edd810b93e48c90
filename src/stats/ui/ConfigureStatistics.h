#pragma once
// "Configure Log File": the statistics log's file and its switch. OK (1797) and Cancel (1798) are buttons of
// their own; the rules of OK are those of ApplyConfigureLog.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

class CConfigureStatistics : public QDialog {
    Q_OBJECT
public:
    explicit CConfigureStatistics(QWidget *parent = nullptr);

    void OnBrowse();
    void OnOK();
    void OnCancel();

    QCheckBox *SelectBox() const { return m_pSelect; }
    QLineEdit *PathEdit() const { return m_pPath; }
    QPushButton *BrowseButton() const { return m_pBrowse; }
    QPushButton *OkButton() const { return m_pOk; }
    QPushButton *CancelButton() const { return m_pCancel; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QCheckBox *m_pSelect = nullptr;
    QLineEdit *m_pPath = nullptr;
    QPushButton *m_pBrowse = nullptr;
    QPushButton *m_pOk = nullptr;
    QPushButton *m_pCancel = nullptr;
};
