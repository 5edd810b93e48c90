#pragma once
// The advanced dialog of a LIN channel on the VX-LIN-08 card: the bus rate chosen from the 13 standard LIN rates
// (shown in kbit/s) and the channel mode, of which only Auto can be chosen (Slave and Master show a stored mode).
// The opener fills the members and takes them back after OK.
#include <QDialog>

#include <cstdint>

class QComboBox;
class QKeyEvent;
class QRadioButton;

class ClinNormalAdv : public QDialog {
    Q_OBJECT
public:
    explicit ClinNormalAdv(QWidget *parent = nullptr);

    // The opening, then the modal run; QDialog::Accepted after OK.
    int DoModal();
    // Selects the list entry equal to m_nBaudRate (none when it is not a standard rate) and the mode radio.
    void OnInitDialog();
    void OnSelchangeBaudRate();

    uint32_t m_nBaudRate = 0;    // in/out: bit/s
    uint32_t m_nChannelMode = 0; // in: 0 Auto, 1 or 3 Slave, 2 or 4 Master; out: 0, 1 or 2

    QComboBox *m_pBaudRate = nullptr;
    QRadioButton *m_pAuto = nullptr;
    QRadioButton *m_pSlave = nullptr;
    QRadioButton *m_pMaster = nullptr;

    static constexpr int kHelpTopic = 40;
    // F1: the dialog's help topic.
    bool OnHelpInfo();

    void accept() override; // OK

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
