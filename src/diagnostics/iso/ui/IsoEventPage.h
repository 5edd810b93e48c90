#pragma once
// The setup page of ResponseOnEvent: the storage state, the event type parameter and the event window time from
// the service INI's lists, the event type record, the service-to-respond-to record and tester present.
#include "diagnostics/iso/ui/IsoSetupPage.h"

class QCheckBox;
class QComboBox;
class CServ3BEdit;

class CISODiagSID86DLG : public CIsoSetupPage {
    Q_OBJECT
public:
    explicit CISODiagSID86DLG(QWidget *parent = nullptr);
    void FillFromService() override;
    // Refuses a record the text check refuses, or records that make the request too long to send.
    bool StoreToService() override;

    QComboBox *m_cbStorageState = nullptr;
    QComboBox *m_cbParameterDefinition = nullptr;
    QComboBox *m_cbEventWindowTime = nullptr;
    CServ3BEdit *m_edEventTypeRecord = nullptr;
    CServ3BEdit *m_edServiceToRespondToRecord = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;
};
