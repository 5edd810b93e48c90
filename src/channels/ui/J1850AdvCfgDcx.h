#pragma once
// "Advanced Configuration" of a J1850 VPWM channel on the VX-DCX card: bus rate, header form and the controller's
// in-frame response (IFR): whether it is configured, a filter of up to 10 data bytes with a mask as long, up to 8
// IFR data bytes, a message length and a normalization bit. The opener fills the members (the three byte arrays by
// address) and takes them back after OK; the dialog writes the byte arrays itself at OK.
#include <QDialog>

#include <cstdint>

class CNotifyEdit;
class QCheckBox;
class QComboBox;
class QRadioButton;

class CJ1850AdvCfgDcx : public QDialog {
    Q_OBJECT
public:
    static constexpr const char *kHelpTopic = "39";
    static constexpr int kFilterBytes = 10;
    static constexpr int kIfrDataBytes = 8;

    explicit CJ1850AdvCfgDcx(QWidget *parent = nullptr);

    // The opening, then the modal run; QDialog::Accepted after OK.
    int DoModal();
    void OnInitDialog();
    void OnConfigureIfr();
    void OnSelchangeFilterLen();
    void OnSelchangeMaskLen();
    void OnSelchangeIfrDataLen();
    void OnSelchangeMessageLength();
    // The manual at the dialog's section; true (handled).
    bool OnHelpInfo();

    // The largest IFR data length a filter of filterLength bytes leaves (0 for none, 8 up to 3, then 11 - F).
    static int MaxIfrDataLength(int filterLength);

    uint8_t *m_pIfrFilterData = nullptr; // in: the channel's 10 filter bytes; written at OK
    uint8_t *m_pIfrFilterMask = nullptr; // in: the channel's 10 mask bytes; written at OK
    uint8_t *m_pIfrData = nullptr;       // in: the channel's IFR data bytes (room for 10); the first 8 written at OK
    uint32_t m_bIfrEnabled = 0;
    int16_t m_nIfrFilterLen = 0; // 0..10
    int16_t m_nIfrMaskLen = 0;   // 0..10
    int16_t m_nIfrDataLen = 0;   // 0..8
    int16_t m_bNormalizationBit = 0;
    int16_t m_nMessageLength = 0; // index 0..11 of the message-length list
    double m_dBusRate = 0.0;      // out: written by OK when a rate radio is set
    uint32_t m_nBusRate = 0;      // in/out: 0 = 10.4, 1 = 41.6 kbit/s
    uint32_t m_nProtocol = 0;     // in/out: 1 = one header byte, 3 = three header bytes

    QCheckBox *m_pConfigureIfr = nullptr;
    CNotifyEdit *m_apFilterData[kFilterBytes] = {};
    CNotifyEdit *m_apFilterMask[kFilterBytes] = {};
    CNotifyEdit *m_apIfrData[kIfrDataBytes] = {};
    QComboBox *m_pMessageLength = nullptr;
    QComboBox *m_pIfrDataLength = nullptr;
    QComboBox *m_pMaskLength = nullptr;
    QComboBox *m_pFilterLength = nullptr;
    QCheckBox *m_pNormalization = nullptr;
    QRadioButton *m_pRate10 = nullptr;
    QRadioButton *m_pRate41 = nullptr;
    QRadioButton *m_pProtocol1H = nullptr;
    QRadioButton *m_pProtocol3H = nullptr;

    void accept() override; // OK

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    static void EnableEdits(CNotifyEdit *const *edits, int size, int count);
    void FillIfrDataLenList(int filterLength, int dataLength);
    void EnableIfrControls();
    void DisableIfrControls();
    void ShowIfrBytes();
    void CollectIfrBytes();
};
