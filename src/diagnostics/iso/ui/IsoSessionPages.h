#pragma once
// The setup pages of DiagnosticSessionControl, ECUReset and TesterPresent: one choice list each (the session
// type, the reset type, the zero sub-function), with the response-required and tester-present boxes the service
// has.
#include "diagnostics/iso/ui/IsoSetupPage.h"

class QCheckBox;
class QComboBox;

class CISODiagSID10DLG : public CIsoSetupPage {
    Q_OBJECT
public:
    explicit CISODiagSID10DLG(QWidget *parent = nullptr);
    void FillFromService() override;
    // Refuses nothing; with no line selected (or a line without a colon) the session type stays.
    bool StoreToService() override;

    QCheckBox *m_chkResponseRequired = nullptr;
    QComboBox *m_cbSessionType = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;
};

class CISODiagSID11DLG : public CIsoSetupPage {
    Q_OBJECT
public:
    explicit CISODiagSID11DLG(QWidget *parent = nullptr);
    void FillFromService() override;
    // Refuses nothing; the reset type goes exactly as chosen, bit 7 included.
    bool StoreToService() override;

    QComboBox *m_cbResetType = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;
};

class CISODiagSID3EDLG : public CIsoSetupPage {
    Q_OBJECT
public:
    explicit CISODiagSID3EDLG(QWidget *parent = nullptr);
    void FillFromService() override;
    // Refuses nothing; the service has no tester-present box and leaves the global option alone.
    bool StoreToService() override;

    QCheckBox *m_chkResponseRequired = nullptr;
    QComboBox *m_cbSubFunction = nullptr;
};
