#pragma once
// "Advanced Configuration" of one CAN channel: the bit-timing registers BTR0 and BTR1 with the bit rate they give
// (or, for a card that is given its bit rate, the rate itself), the Hex/Dec radix of the register boxes, J1939 or
// CAN - EXT identifiers, and the controller and transceiver settings the card offers (output control register,
// error reporting level, transceiver, termination, load resistance, controller mode). The opener fills the public
// members, runs the dialog and takes the members back when m_bCancelled is 0. "&Advanced" opens the bit-timing
// search. Which controls are offered follows the interface kind (TheApp().m_nDeviceKind: 1 ZNA protocol adapter,
// 3 Korvane), the opener's card flags and the sub type of the device channel.
#include "framework/ui/controls/OzmDialog.h"

#include <QString>

#include <cstdint>
#include <functional>

class CHexRegisterEdit;
class CNotifyEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CADCANCONFIG : public COzmDialog {
    Q_OBJECT
public:
    static constexpr uint32_t kTemplateId = 151;

    explicit CADCANCONFIG(QWidget *parent = nullptr);
    ~CADCANCONFIG() override;

    // Offers the controls of the device kind and card, shows the members; runs when the dialog is first shown.
    bool OnInitDialog() override;
    // save: the controls into the members (false after a message when the bit-rate box holds no number);
    // otherwise the members into the controls. Change handlers do not run while it writes.
    bool DoDataExchange(bool save);

    void OnAdvanced();
    void OnDec();
    void OnHex();
    void OnChangeBtr0();
    void OnChangeBtr1();
    void OnChangeErrorLevel();
    void OnChangeOutputControl();
    void OnSelchangeTransceiver();
    void OnSelchangeTermination();
    void OnSelchangeErrorLevel();
    void OnOK();
    void OnCancel();
    // F1: the manual at the card's destination; the key counts as handled.
    bool OnHelpInfo();
    // "81" for the 82527 family, "36" for the fault-tolerant cards, "35" for the other CAN cards.
    QString HelpDestination() const;

    // Runs the dialog modally: the runner when one is installed (tests drive the dialog there), else exec().
    void DoModal();
    using ModalRunner = std::function<void(CADCANCONFIG &)>;
    static void SetModalRunner(ModalRunner runner);

    // In and out.
    uint32_t m_nBtr0 = 0;
    uint32_t m_nBtr1 = 0;
    uint32_t m_nTseg1 = 0;
    uint32_t m_nTseg2 = 0;
    uint32_t m_nBrp = 0;
    uint32_t m_nSjw = 0;
    uint32_t m_nSampling = 0;
    double m_dSearchTolerance = 0.1; // the tolerance of the last search from this dialog, kbit/s
    double m_dBitRate = 0.0;         // kbit/s; out: the bit-rate box at OK
    uint32_t m_bHexEntry = 1;
    uint32_t m_bCancelled = 0;
    uint32_t m_bHexShown = 1; // the radix the register boxes show
    uint8_t m_bSingleWire = 0;
    uint8_t m_bFixedTransceiver = 0;
    uint32_t m_nChannel = 1; // 1..12
    uint32_t m_bJ1939 = 0;
    uint8_t m_nTermination = 0; // 0 "External", 1 "Internal"
    uint8_t m_nTransceiver = 0; // 0 "Internal", 1 "External"
    uint8_t m_nOutputControl = 0;
    uint8_t m_nErrorReportingLevel = 0;
    uint8_t m_nMode = 0; // 0 Normal, 1 Listen Only, 2 Self-Test, 3 No Retry for Transmit
    uint8_t m_bBitRateEntry = 0;
    double m_dBitRateShown = 0.0;
    QString m_strBtr0;
    QString m_strBtr1;
    QString m_strErrorLevel = QStringLiteral("00");
    QString m_strOutputControl = QStringLiteral("00");

    CNotifyEdit *Btr0Edit() const { return m_editBtr0; }
    CNotifyEdit *Btr1Edit() const { return m_editBtr1; }
    QLineEdit *BitRateBox() const { return m_pBitRate; }
    QRadioButton *HexRadio() const { return m_pHex; }
    QRadioButton *DecRadio() const { return m_pDec; }
    QRadioButton *CanExtRadio() const { return m_pCanExt; }
    QRadioButton *J1939Radio() const { return m_pJ1939; }
    QPushButton *AdvancedButton() const { return m_pAdvanced; }
    CHexRegisterEdit *OutputControlEdit() const { return m_pOutputControl; }
    CNotifyEdit *ErrorLevelEdit() const { return m_pErrorLevel; }
    QComboBox *ErrorLevelList() const { return m_pErrorLevelList; }
    QComboBox *TransceiverList() const { return m_pTransceiver; }
    QComboBox *TerminationList() const { return m_pTermination; }
    QCheckBox *LoadResistanceCheck() const { return m_pLoadResistance; }
    QRadioButton *ModeRadio(int mode) const { return m_apMode[mode]; } // 0..3 as m_nMode
    QGroupBox *SjaGroup() const { return m_pSjaGroup; }

    void accept() override; // OK
    void reject() override; // Cancel, Esc, the close box

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void OnChangeBtr(bool first);
    void SetText(QLineEdit *edit, const QString &text);
    void SetLimit(QLineEdit *edit, int characters);
    void ShowRadixAndTexts();
    void ApplyChannelSubType();

    CNotifyEdit *m_editBtr0 = nullptr;
    CNotifyEdit *m_editBtr1 = nullptr;
    QLineEdit *m_pBitRate = nullptr;
    QRadioButton *m_pHex = nullptr;
    QRadioButton *m_pDec = nullptr;
    QRadioButton *m_pCanExt = nullptr;
    QRadioButton *m_pJ1939 = nullptr;
    QPushButton *m_pAdvanced = nullptr;
    CHexRegisterEdit *m_pOutputControl = nullptr;
    CNotifyEdit *m_pErrorLevel = nullptr;
    QComboBox *m_pErrorLevelList = nullptr;
    QComboBox *m_pTransceiver = nullptr;
    QComboBox *m_pTermination = nullptr;
    QCheckBox *m_pLoadResistance = nullptr;
    QRadioButton *m_apMode[4] = {};
    QGroupBox *m_pSjaGroup = nullptr;
    bool m_bExchanging = false;
};
