#pragma once
// "Serial Port Configuration": the COM port and line settings of the serial bridge. The dialog edits the program's
// settings record in memory (the settings file is not written); they take effect at the next Monitoring Start.
#include <QDialog>

class QComboBox;

class CSerialConfigDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSerialConfigDlg(QWidget *parent = nullptr);

    // Probes COM1 to COM4 (a port that cannot be opened leaves the list) and selects the current settings.
    void OnInitDialog();
    // Takes the choices into the settings record, marks the configuration changed and closes.
    void OnOK();

    QComboBox *m_pComPort = nullptr;
    QComboBox *m_pStopBits = nullptr;
    QComboBox *m_pParity = nullptr;
    QComboBox *m_pFlowControl = nullptr;
    QComboBox *m_pDataBits = nullptr;
    QComboBox *m_pBaudRate = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
