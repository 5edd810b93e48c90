#pragma once
// The setup page of DynamicallyDefineMessage ($2C): the DPID, the size of the PID data in rows of two bytes (1 to
// 7), the fourteen data bytes in seven rows and the tester-present box.
#include "diagnostics/gmlan/ui/GmlanSetupPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class CDynDefineMsgDlg : public CGmlanSetupPage {
    Q_OBJECT
public:
    static constexpr int kDataEdits = 14;

    explicit CDynDefineMsgDlg(QWidget *parent = nullptr);

    void FillFromService() override;
    // The common part, the DPID, the number of data bytes (two a row, 0 without a size) and all fourteen data
    // bytes, disabled ones too; an empty edit stores 00. Always true.
    bool StoreToService() override;
    QWidget *FirstInputControl() const override;
    QWidget *LastInputControl() const override;
    // The data edits of the chosen rows are enabled, the others disabled.
    void OnSelChangeDataSize();

    QLineEdit *m_aeditData[kDataEdits] = {}; // data bytes 1 to 14
    QLineEdit *m_editDpid = nullptr;
    QComboBox *m_cbDataSize = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;
    int m_bTesterPresent = 0;
};
