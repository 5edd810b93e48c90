#pragma once
// "Signal Display Format": how the value of the picked row of the signal monitor is shown. It offers the formats
// that suit the row's data type, preselects the row's format and fractional digits and on OK writes
// "code:digits" into the row's DF cell and blanks its value cells (a manually added signal's record takes the
// format too; the view updates a database record).
#include <QDialog>

#include <cstdint>

class QButtonGroup;
class QComboBox;
class QRadioButton;

class CDisplayFormat : public QDialog {
    Q_OBJECT
public:
    explicit CDisplayFormat(QWidget *parent = nullptr);

    // Initialises from the picked row and runs the dialog modally: IDOK after OK, IDCANCEL otherwise.
    int Run();
    void OnInitDialog();
    void OnOK();
    // A radio button chosen (code 1..6): the digit list's state follows.
    void OnFormat(int code);

    QRadioButton *Radio(int code) const { return m_apRadios[code - 1]; }
    QComboBox *Digits() const { return m_pDigits; }
    uint32_t FormatCode() const { return m_nFormatCode; }
    uint32_t DataType() const { return m_nDataType; }
    // The checked format code, 0 for none.
    int CheckedCode() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QRadioButton *m_apRadios[6] = {};
    QButtonGroup *m_pGroup = nullptr;
    QComboBox *m_pDigits = nullptr;
    uint32_t m_nFormatCode = 0;
    uint32_t m_nDataType = 0;
    bool m_bManual = false;
    uint32_t m_nChannel = 0;
};
