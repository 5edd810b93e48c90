#pragma once
// The setup page of TransferData ($36): the sub-function, the memory address size and bytes, the ".bin" file
// whose contents follow the address, and the tester-present box.
#include "diagnostics/gmlan/ui/GmlanSetupPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class CTransDtDlg : public CGmlanSetupPage {
    Q_OBJECT
public:
    explicit CTransDtDlg(QWidget *parent = nullptr);

    void FillFromService() override;
    // The common part, the selected sub-function (none selected: kept), the address size and bytes and the
    // file name. Always true.
    bool StoreToService() override;
    QWidget *FirstInputControl() const override;
    QWidget *LastInputControl() const override;
    void OnAddressSizeChange();
    // Chooses the file; a missing, too large or (with the first sub-function) empty file is refused with its
    // message and the name shown stays.
    void OnBrowse();

    QComboBox *m_cbSubFunction = nullptr; // 2313
    QComboBox *m_cbAddressSize = nullptr; // 1970
    QLineEdit *m_aeditAddress[4] = {};    // 2302 to 2305
    QLineEdit *m_editFileName = nullptr;  // 2314, read-only
    QPushButton *m_btnBrowse = nullptr;   // 2315
    QCheckBox *m_chkTesterPresent = nullptr;
    int m_bTesterPresent = 0;
};
