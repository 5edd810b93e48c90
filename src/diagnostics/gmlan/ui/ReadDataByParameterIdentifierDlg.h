#pragma once
// The setup page of ReadDataByParameterIdentifier ($22): the PIDs typed as hexadecimal byte groups and the
// tester-present box. A text whose groups are out of place is refused with its stretch selected.
#include "diagnostics/gmlan/ui/GmlanSetupPage.h"

class QCheckBox;
class CServ3BEdit;

class CReadDataByParameterIdentifierDlg : public CGmlanSetupPage {
    Q_OBJECT
public:
    explicit CReadDataByParameterIdentifierDlg(QWidget *parent = nullptr);

    void FillFromService() override;
    // The common part; then a valid text becomes the service's identifier text and request bytes (true); an
    // invalid one shows "Invalid data entry in service 22", selects its stretch and changes nothing more (false).
    bool StoreToService() override;
    QWidget *FirstInputControl() const override;
    QWidget *LastInputControl() const override;
    bool ValidateEntries();

    CServ3BEdit *m_editIdentifiers = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;
    int m_bTesterPresent = 0;
};
