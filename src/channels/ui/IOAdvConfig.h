#pragma once
// "Advanced Configuration" of the digital input-output card. It edits the one set of IO settings the application
// keeps: the report interval (1..65535 ms, as typed and as the card's two setting bytes, low byte first) and the
// use of digital inputs 1 and 2. The analog choice and pins 3 to 8 are shown but cannot be changed.
#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QRadioButton;

class CIOAdvConfig : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPins = 8;

    explicit CIOAdvConfig(QWidget *parent = nullptr);

    // The opening, then the modal run; QDialog::Accepted after OK.
    int DoModal();
    // Shows the stored interval (or "1", which it also stores) and the two pins.
    void OnInitDialog();
    // Disables "Analog" and the check boxes of pins 3 to 8.
    void DisableUnusedInputs();

    QString m_strInterval; // the interval as typed, at most 5 characters

    QCheckBox *m_apPin[kPins] = {}; // pins 1..8
    QLineEdit *m_pInterval = nullptr;
    QRadioButton *m_pAnalog = nullptr;
    QRadioButton *m_pDigital = nullptr;

    void accept() override; // OK: refuses an interval outside 1..65535 and stays open
};
