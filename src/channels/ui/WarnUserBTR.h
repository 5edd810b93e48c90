#pragma once
// The bit-timing warning shown when a configuration file comes into use: its register values and baud rates
// affect every user of the device. Ticking "Don't show this message again" and OK writes "0" to
// [WARNING BTR] WARNING of the application settings file; Esc writes nothing.
#include <QDialog>

class QCheckBox;

class CWarnUserBTR : public QDialog {
    Q_OBJECT
public:
    explicit CWarnUserBTR(QWidget *parent = nullptr);
    QCheckBox *DontShowBox() const { return m_pDontShow; }
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QCheckBox *m_pDontShow = nullptr;
};

// Installs the dialog for the application's bit-timing warning (shown without waiting for it).
void RegisterBitTimingWarning();
