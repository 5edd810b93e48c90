#pragma once
// The setup page of ReadDiagnosticInformation ($A9): the sub-function, and either the status mask (an edit and
// eight bit lamps kept in step both ways, with the lamps' colour legend) or the bytes of one trouble code.
#include "diagnostics/gmlan/ui/GmlanSetupPage.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class CLEDButton;
class CNotifyEdit;

class CReadDiagInfoDlg : public CGmlanSetupPage {
    Q_OBJECT
public:
    explicit CReadDiagInfoDlg(QWidget *parent = nullptr);

    void FillFromService() override;
    // The common part; the selected sub-function; the mask (or, for 0x80, the DTC high byte) and the DTC low
    // and failure-type bytes. An empty or unreadable edit stores 00. Always true.
    bool StoreToService() override;
    QWidget *FirstInputControl() const override;
    QWidget *LastInputControl() const override;

    // The controls of the selected sub-function: the trouble-code bytes for 0x80, the mask otherwise.
    void ShowSubFunctionControls();
    void ShowMaskControls();
    void ShowDtcControls();
    void HideAllControls();
    // The lamps from the mask edit.
    void MaskToBits();
    // A click on a bit lamp (0 = bit 7): its state advances and the mask edit follows.
    void OnBitClicked(int position);
    // The selected sub-function: the hexadecimal part before ":" (0 without a selection).
    uint8_t SelectedSubFunction() const;

    QComboBox *m_cbSubFunction = nullptr;
    CNotifyEdit *m_editMask = nullptr;
    CLEDButton *m_abtnBits[8] = {}; // bit 7 first
    QGroupBox *m_grpMask = nullptr;
    QGroupBox *m_grpLegend = nullptr;
    CLEDButton *m_btnLegendRed = nullptr;
    CLEDButton *m_btnLegendGreen = nullptr;
    QLabel *m_astDtc[3] = {};
    CNotifyEdit *m_editDtcHigh = nullptr;
    CNotifyEdit *m_editDtcLow = nullptr;
    CNotifyEdit *m_editDtcFail = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;
    int m_bTesterPresent = 0;

private:
    bool m_bUpdatingMask = false;
};
