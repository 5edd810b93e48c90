#pragma once
// "Advanced Configuration" of a J1850 VPWM channel on the VX-DLC or VN-BDLC card: bus rate 10.4 or 41.6 kbit/s and
// the header form (one or three header bytes). The opener fills the members, runs the dialog and takes them back
// after OK; the dialog sends nothing to the device.
#include <QDialog>

#include <cstdint>

class QRadioButton;

class CJ1850AdvCfgDlc : public QDialog {
    Q_OBJECT
public:
    static constexpr const char *kHelpTopic = "37";

    explicit CJ1850AdvCfgDlc(QWidget *parent = nullptr);

    // The opening, then the modal run; QDialog::Accepted after OK.
    int DoModal();
    // Sets the radios of m_nBusRate (0 or 1) and m_nProtocol (1 or 3); other values set none.
    void OnInitDialog();
    // The manual at the dialog's section; true (handled).
    bool OnHelpInfo();

    double m_dBusRate = 0.0;  // out: 10.4 or 41.6 kbit/s, written by OK when a rate radio is set
    uint32_t m_nBusRate = 0;  // in/out: 0 = 10.4, 1 = 41.6 kbit/s
    uint32_t m_nProtocol = 0; // in/out: 1 = one header byte, 3 = three header bytes

    QRadioButton *m_pRate10 = nullptr;
    QRadioButton *m_pRate41 = nullptr;
    QRadioButton *m_pProtocol1H = nullptr;
    QRadioButton *m_pProtocol3H = nullptr;

    void accept() override; // OK

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
