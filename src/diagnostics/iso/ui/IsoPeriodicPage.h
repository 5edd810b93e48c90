#pragma once
// The setup page of ReadDataByPeriodicIdentifier: the transmission mode from the service INI's list, the
// periodic identifiers, the response type (two buttons the page pairs itself) and tester present.
#include "diagnostics/iso/ui/IsoSetupPage.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class CServ3BEdit;

class CISODiagSID2ADLG : public CIsoSetupPage {
    Q_OBJECT
public:
    explicit CISODiagSID2ADLG(QWidget *parent = nullptr);
    void FillFromService() override;
    // Refuses identifiers the text check refuses or that make the request too long to send.
    bool StoreToService() override;
    void OnType1();
    void OnType2();

    QComboBox *m_cbTransmissionMode = nullptr;
    CServ3BEdit *m_edPeriodicRecordDataId = nullptr;
    QRadioButton *m_rbType1 = nullptr;
    QRadioButton *m_rbType2 = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;
};
