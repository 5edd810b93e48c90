#pragma once
// The setup pages of ReadDTCInformation (a report type from the service INI's list and up to four parameter
// bytes per report type) and ControlDTCSetting (a setting type and an option record).
#include "diagnostics/iso/IsoServices.h"
#include "diagnostics/iso/ui/IsoSetupPage.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class CNotifyEdit;
class CServ3BEdit;

class CISODiagSID19DLG : public CIsoSetupPage {
    Q_OBJECT
public:
    explicit CISODiagSID19DLG(QWidget *parent = nullptr);
    void FillFromService() override;
    // The report type of the selected line (with no line the old one stays, bit 7 included) and every value
    // the page holds; refuses nothing.
    bool StoreToService() override;

    // The labels and boxes of a report type's parameters.
    void ShowSubFunctionParameters(uint32_t subFunction);
    void ShowParameterControls(uint32_t subFunction, bool hideFirst);
    // The boxes' texts into the page's values of a report type; they reach the service on a store only.
    void KeepParameterValues(uint32_t subFunction);
    void OnSelchangeSubFunction();

    QCheckBox *m_chkResponseRequired = nullptr;
    QComboBox *m_cbSubFunction = nullptr;
    QLabel *m_astParameter[4] = {};
    CNotifyEdit *m_aedParameter[4] = {};
    QCheckBox *m_chkTesterPresent = nullptr;
    uint32_t m_nShownSubFunction = 0;
    // The parameter values of every report type (0x00 to 0x15) as the page holds them.
    QString m_astrValues[CISODiagSID19::kReportTypes][4];
};

class CISODiagSID85DLG : public CIsoSetupPage {
    Q_OBJECT
public:
    explicit CISODiagSID85DLG(QWidget *parent = nullptr);
    void FillFromService() override;
    // Refuses an option record whose layout the text check refuses or that makes the request too long.
    bool StoreToService() override;

    QCheckBox *m_chkResponseRequired = nullptr;
    QComboBox *m_cbSettingType = nullptr;
    CServ3BEdit *m_edOptionRecord = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;
};
