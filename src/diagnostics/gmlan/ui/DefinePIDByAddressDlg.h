#pragma once
// The setup page of DefinePIDByAddress ($2D): the memory size (1 to 7), the number of address bytes (2 to 4), the
// four address bytes, the PID's two bytes and the tester-present box.
#include "diagnostics/gmlan/ui/GmlanSetupPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class CDefinePIDByAddressDlg : public CGmlanSetupPage {
    Q_OBJECT
public:
    explicit CDefinePIDByAddressDlg(QWidget *parent = nullptr);

    void FillFromService() override;
    // The common part, the address byte count (4 without a selection), the memory size (1 without one), the PID
    // and all four address bytes, disabled ones too; an empty edit stores 00. Always true.
    bool StoreToService() override;
    QWidget *FirstInputControl() const override;
    QWidget *LastInputControl() const override;
    // Only the address edits of the chosen count are enabled; the service changes only when the page stores.
    void OnSelChangeAddrSize();
    // The number of the chosen entry of a combo box, fallback without a selection.
    static int SelectedNumber(const QComboBox *box, int fallback);

    QComboBox *m_cbMemorySize = nullptr;
    QComboBox *m_cbAddressSize = nullptr;
    QLineEdit *m_aeditAddress[4] = {}; // address bytes 1 to 4
    QLineEdit *m_editPidLow = nullptr;
    QLineEdit *m_editPidHigh = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;
    int m_bTesterPresent = 0;
};
