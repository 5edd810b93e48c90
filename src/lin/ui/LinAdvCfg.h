#pragma once
// The advanced dialog of a LIN 2.x channel (VX-LIN-02 and LIN cards): the bus rate entered in kbit/s and the
// channel mode. Its OK hands the rate to the opener in bit/s (g_fLinBaudRate), keeps the entered text as the
// channel's bus-rate text and marks the LIN set-up as changed.
#include <QDialog>

#include <cstdint>

class QLineEdit;
class QRadioButton;

class CLinAdvCfg : public QDialog {
    Q_OBJECT
public:
    static constexpr double kLowestKbps = 1.0;
    static constexpr double kHighestKbps = 20.0;

    CLinAdvCfg(uint32_t channel, QWidget *parent = nullptr);

    // The opening, then the modal run; QDialog::Accepted after OK.
    int DoModal();
    // Shows the channel's stored baud rate in kbit/s ("%.3f") and its mode.
    void OnInitDialog();

    uint32_t m_nChannel = 0;     // channel index 0..11
    uint32_t m_nChannelMode = 0; // out: 0 Auto, 1 Slave, 2 Master

    QLineEdit *m_pBusRate = nullptr;
    QRadioButton *m_pAuto = nullptr;
    QRadioButton *m_pSlave = nullptr;
    QRadioButton *m_pMaster = nullptr;

    void accept() override; // OK: refuses a rate that is not a number within the LIN range and stays open
};
