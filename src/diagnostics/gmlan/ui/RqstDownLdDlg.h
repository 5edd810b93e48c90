#pragma once
// The setup page of RequestDownload ($34): the data format identifier, the memory address size (1 to 4) and its
// address bytes, and the tester-present box.
#include "diagnostics/gmlan/ui/GmlanSetupPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class CNotifyEdit;

class CRqstDownLdDlg : public CGmlanSetupPage {
    Q_OBJECT
public:
    explicit CRqstDownLdDlg(QWidget *parent = nullptr);

    void FillFromService() override;
    // The common part, the format identifier, the address size (0 without a selection: no address byte) and
    // the four address bytes (an empty edit gives 00). Always true.
    bool StoreToService() override;
    QWidget *FirstInputControl() const override;
    QWidget *LastInputControl() const override;
    // Only the edits of the chosen size are enabled; their values stay.
    void OnAddressSizeChange();

    CNotifyEdit *m_editFormat = nullptr; // 2309
    QComboBox *m_cbAddressSize = nullptr; // 1970
    QLineEdit *m_aeditAddress[4] = {};    // 2310, 2311, 1009, 2312
    QCheckBox *m_chkTesterPresent = nullptr;
    int m_bTesterPresent = 0;
};
