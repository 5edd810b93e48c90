#pragma once
// The setup pages of ClearDiagnosticInformation (three group bytes), ReadDataByIdentifier (a record of data
// identifiers) and ReadScalingDataByIdentifier (one identifier of four digits).
#include "diagnostics/iso/ui/IsoSetupPage.h"

class QCheckBox;
class CNotifyEdit;
class CServ3BEdit;

class CISODiagSID14DLG : public CIsoSetupPage {
    Q_OBJECT
public:
    explicit CISODiagSID14DLG(QWidget *parent = nullptr);
    void FillFromService() override;
    // Each box read as hexadecimal into its group byte; an empty box gives 00. Refuses nothing.
    bool StoreToService() override;

    CNotifyEdit *m_edHigh = nullptr;
    CNotifyEdit *m_edMiddle = nullptr;
    CNotifyEdit *m_edLow = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;
};

class CISODiagSID22DLG : public CIsoSetupPage {
    Q_OBJECT
public:
    explicit CISODiagSID22DLG(QWidget *parent = nullptr);
    void FillFromService() override;
    // Refuses a record whose layout the text check refuses or that makes the request too long to send.
    bool StoreToService() override;

    CServ3BEdit *m_edRecordData = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;
};

class CISODiagSID24DLG : public CIsoSetupPage {
    Q_OBJECT
public:
    explicit CISODiagSID24DLG(QWidget *parent = nullptr);
    void FillFromService() override;
    // The identifier zero-filled to four digits; an empty box gives 0000. Refuses nothing.
    bool StoreToService() override;

    CNotifyEdit *m_edRecordDataId = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;
};
