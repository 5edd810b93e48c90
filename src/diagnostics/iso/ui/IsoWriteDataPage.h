#pragma once
// The setup page of WriteDataByIdentifier: the identifier in two byte boxes and a data record in one of four
// forms (ASCII, HEX, BCD, BINARY), the data box's entry mode following the form chosen on the radio buttons.
#include "diagnostics/iso/ui/IsoSetupPage.h"

class QButtonGroup;
class QCheckBox;
class QRadioButton;
class CNotifyEdit;
class CServ3BEdit;

class CISODiagSID2EDLG : public CIsoSetupPage {
    Q_OBJECT
public:
    explicit CISODiagSID2EDLG(QWidget *parent = nullptr);
    void FillFromService() override;
    // Refuses a data text that its form's check refuses or that makes the request too long to send; the
    // identifier, the form and tester present are stored before the check.
    bool StoreToService() override;

    // The check of the data box by its form: groups of 1 (ASCII), 2 (HEX, BCD) or 4 (BINARY, whose last group
    // may be shorter) characters.
    bool ValidateAsciiData();
    bool ValidateHexData();
    bool ValidateBinaryData();
    // A click on the form of index form (0 ASCII, 1 HEX, 2 BCD, 3 BINARY).
    void OnFormClicked(int form);
    // The form clicked: with text in the box the user is asked first; No puts the radio buttons back to the
    // service's stored form and keeps the box as it is.
    void ChangeDataType();

    CNotifyEdit *m_edHigh = nullptr;
    CNotifyEdit *m_edLow = nullptr;
    CServ3BEdit *m_edData = nullptr;
    QRadioButton *m_rbAscii = nullptr;
    QRadioButton *m_rbHex = nullptr;
    QRadioButton *m_rbBcd = nullptr;
    QRadioButton *m_rbBinary = nullptr;
    QButtonGroup *m_grpForm = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;
    int m_nDataForm = 0;

private:
    void ShowForm(int form);
};
