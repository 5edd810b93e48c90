#pragma once
// The setup page of DeviceControl ($AE): the CPID number, the number of control bytes (0 to 5) and the control
// bytes, and the tester-present box.
#include "diagnostics/gmlan/ui/GmlanSetupPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class CNotifyEdit;

class CDeviceCtrlDlg : public CGmlanSetupPage {
    Q_OBJECT
public:
    explicit CDeviceCtrlDlg(QWidget *parent = nullptr);

    void FillFromService() override;
    // The common part, the CPID, the control byte count and the five control bytes (disabled edits too).
    bool StoreToService() override;
    QWidget *FirstInputControl() const override;
    QWidget *LastInputControl() const override;
    // Only the edits of the chosen count are enabled.
    void OnSizeChange();

    CNotifyEdit *m_editCpid = nullptr;
    QLineEdit *m_aeditControl[5] = {};
    QComboBox *m_cbSize = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;
    int m_bTesterPresent = 0;
};
