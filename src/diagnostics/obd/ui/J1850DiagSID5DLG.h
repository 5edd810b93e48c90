#pragma once
// The setup page of mode 05 over J1850: the step to send, the test id (a group on the first tab, one test id on
// the second, each tab keeping its own choice), the layout the sensors are listed by and the sensor.
#include "diagnostics/obd/ui/ObdSetupPage.h"

#include <QStringList>

class QComboBox;
class QRadioButton;
class QTabBar;

class CJ1850DiagSID5DLG : public CObdSetupPage {
    Q_OBJECT
public:
    explicit CJ1850DiagSID5DLG(QWidget *parent = nullptr);

    bool StoreToService() override;
    void FillFromService() override;
    QWidget *FirstInputControl() const override;
    QWidget *LastInputControl() const override;

    void OnTabSelChange();
    void OnPid13Supported();
    void OnPid1DSupported();

    int m_nO2LocationPid = 0x13;
    QStringList m_astrSupQueryTexts;
    int m_nGroupSel = 0;
    int m_nTestIdSel = 0;

    QRadioButton *m_rbStep1 = nullptr;
    QRadioButton *m_rbStep2 = nullptr;
    QRadioButton *m_rbPid1D = nullptr;
    QRadioButton *m_rbPid13 = nullptr;
    QTabBar *m_tab = nullptr;
    QComboBox *m_cbTestId = nullptr;
    QComboBox *m_cbSensor = nullptr;

private:
    void InsertTabs();
    void LoadSelectionTexts();
    void FillGroupCombo();
    void FillTestIdCombo();
    void FillSensorCombo(int layout);
};
