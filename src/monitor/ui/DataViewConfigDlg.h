#pragma once
// "Configure Data View": the in-place monitor's time bands (fast, medium, slow) and byte value ranges (upper,
// middle-upper, middle-lower, lower) with their colours, kept in COzmGlobalsMgr::m_DataViewSettings. A band
// end is checked and stored as soon as its edit loses the focus; the ranges and colours are stored on OK; the
// range edits show hexadecimal or decimal numbers by the Hex/Dec buttons, whose choice changes the stored flag
// at once (Cancel puts the flag back). A rejected entry is replaced at once by the value that keeps the bands
// or ranges consecutive; Enter and Escape close nothing.
//
// The colour fields of the settings record are taken in their order: the first (crSlow) is the fast band's
// colour, the third (crFast) the slow band's.
#include <QDialog>

#include <cstdint>

class QLineEdit;
class QRadioButton;
class CColorComboBox;

extern uint32_t g_bDataViewHexOnOpen; // the hexadecimal flag as the dialog found it

class CDataViewConfigDlg : public QDialog {
    Q_OBJECT
public:
    enum Edit {
        kFastStart,        // 2999, always 0
        kFastEnd,          // 3000
        kMediumStart,      // 3001
        kMediumEnd,        // 3002
        kSlowStart,        // 3003
        kSlowEnd,          // 3004, seconds
        kUpperHigh,        // 3019, always 255
        kUpperStart,       // 2990
        kMiddleUpperHigh,  // 3020
        kMiddleUpperStart, // 2991
        kMiddleLowerHigh,  // 3024
        kMiddleLowerStart, // 3022
        kLowerEnd,         // 2992
        kLowerLow,         // 3021, always 0
        kEditCount
    };
    enum Colour {
        kFastColour,
        kMediumColour,
        kSlowColour,
        kUpperColour,
        kMiddleUpperColour,
        kMiddleLowerColour,
        kLowerColour,
        kColourCount
    };

    explicit CDataViewConfigDlg(QWidget *parent = nullptr);

    QLineEdit *EditOf(Edit e) const { return m_apEdits[e]; }
    CColorComboBox *ComboOf(Colour c) const { return m_apCombos[c]; }
    QRadioButton *HexButton() const { return m_pHex; }
    QRadioButton *DecButton() const { return m_pDec; }

    // The value of a text in base (10 or 16; 0: the base of the buttons), -1 for an empty text.
    int ParseValue(const QString &text, int base = 0) const;
    // "%d" while "Dec" is checked, else upper-case hexadecimal; -1 gives an empty text.
    QString FormatValue(int value) const;
    void ConvertRangeEdits(int fromBase);

    // Focus-loss checks of the band and range edits.
    void OnKillFocusFastTime();
    void OnKillFocusMediumTime();
    void OnKillFocusSlowTime();
    void OnKillFocusUpperRange();
    void OnKillFocusMiddleUpperRange();
    void OnKillFocusMiddleLowerRange();
    void OnKillFocusLowerRange();
    void OnHex();
    void OnDec();

    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int Value(Edit e, int base = 0) const { return ParseValue(Text(e), base); }
    QString Text(Edit e) const;
    void SetText(Edit e, const QString &text);

    QLineEdit *m_apEdits[kEditCount] = {};
    CColorComboBox *m_apCombos[kColourCount] = {};
    QRadioButton *m_pHex = nullptr;
    QRadioButton *m_pDec = nullptr;
};
