#pragma once
// The setup page of ReadFailureRecordData ($12): the sub-function (01 the record identifiers, 02 one record), the
// record number and trouble code of a record read, and the tester-present box.
#include "diagnostics/gmlan/ui/GmlanSetupPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class CReadFailRecDtDlg : public CGmlanSetupPage {
    Q_OBJECT
public:
    explicit CReadFailRecDtDlg(QWidget *parent = nullptr);

    void FillFromService() override;
    // The common part, the selected sub-function (read as hexadecimal; none selected: kept) with its request
    // lengths, and the four bytes. Always true.
    bool StoreToService() override;
    QWidget *FirstInputControl() const override;
    QWidget *LastInputControl() const override;
    // "01:" disables the four edits, "02:" enables them; the service changes only when the page stores.
    void OnSubFunctionChange();

    QComboBox *m_cbSubFunction = nullptr;
    QLineEdit *m_aeditBytes[4] = {}; // record number, DTC high, DTC low, failure type
    QCheckBox *m_chkTesterPresent = nullptr;
    int m_bTesterPresent = 0;
};
