#pragma once
// The setup page of InitiateDiagnosticOperation ($10): the sub-function, chosen from the service's list, and the
// tester-present box.
#include "diagnostics/gmlan/ui/GmlanSetupPage.h"

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;

class CInitDiagOprnDlg : public CGmlanSetupPage {
    Q_OBJECT
public:
    explicit CInitDiagOprnDlg(QWidget *parent = nullptr);

    // The box from the service's flag; the combo box holds the service's entries sorted, the entry of the
    // request's sub-function selected (entry 0 when none begins with its two hexadecimal digits).
    void FillFromService() override;
    // The common part, then the selected entry as the service's sub-function (none selected: kept). Always true.
    bool StoreToService() override;
    QWidget *FirstInputControl() const override;
    QWidget *LastInputControl() const override;

    QComboBox *m_cbSubFunction = nullptr; // 1006
    QCheckBox *m_chkTesterPresent = nullptr; // 2298
    QLabel *m_stSubParameter = nullptr;   // 1152
    int m_bTesterPresent = 0;
};
