#pragma once
// The setup page of ReadMemoryByAddress ($23): the address size (2 to 4), the address bytes, the 16-bit memory
// size in decimal and the tester-present box.
#include "diagnostics/gmlan/ui/GmlanSetupPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class CFloatEdit;

class CReadMemByAddrDlg : public CGmlanSetupPage {
    Q_OBJECT
public:
    explicit CReadMemByAddrDlg(QWidget *parent = nullptr);

    void FillFromService() override;
    // The common part, the address size (2 without a selection) with the request lengths, the four address bytes
    // and the size. Always true.
    bool StoreToService() override;
    QWidget *FirstInputControl() const override;
    QWidget *LastInputControl() const override;
    // Only the address edits of the chosen size are enabled; the service changes only when the page stores.
    void OnAddressSizeChange();
    // The chosen size, 2 without a selection.
    int SelectedSize() const;

    QComboBox *m_cbAddressSize = nullptr;
    QLineEdit *m_aeditAddress[4] = {};
    CFloatEdit *m_editSize = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;
    int m_bTesterPresent = 0;
};
