#pragma once
// The setup page of SecurityAccess ($27): the sub-function (the entry at position i stands for sub-function
// i + 1), the key sent with an even sub-function, and the tester-present box.
#include "diagnostics/gmlan/ui/GmlanSetupPage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class CNotifyEdit;

class CSecurityAccessDlg : public CGmlanSetupPage {
    Q_OBJECT
public:
    explicit CSecurityAccessDlg(QWidget *parent = nullptr);

    void FillFromService() override;
    // The common part; then, with an entry selected, its sub-function, text and key sending; the key. Always
    // true.
    bool StoreToService() override;
    QWidget *FirstInputControl() const override;
    QWidget *LastInputControl() const override;
    // The key edit is enabled for an even entry number only. The service changes only when the page stores.
    void OnSubFunctionChange();

    QComboBox *m_cbSubFunction = nullptr;    // 2299
    CNotifyEdit *m_editKey = nullptr;        // 1011
    QCheckBox *m_chkTesterPresent = nullptr; // 2298
    int m_bTesterPresent = 0;
};
