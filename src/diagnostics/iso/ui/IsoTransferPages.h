#pragma once
// The setup pages of TransferData (a block sequence counter and a parameter record), RequestTransferExit (a
// parameter record) and InputOutputControlByIdentifier (rows of an identifier and two records).
#include "diagnostics/iso/ui/IsoSetupPage.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QTreeWidget;
class CNotifyEdit;
class CServ3BEdit;

class CISODiagSID36DLG : public CIsoSetupPage {
    Q_OBJECT
public:
    explicit CISODiagSID36DLG(QWidget *parent = nullptr);
    void FillFromService() override;
    // Refuses a record the text check refuses or that makes the request too long to send.
    bool StoreToService() override;

    CNotifyEdit *m_edBlockSequenceCounter = nullptr;
    CServ3BEdit *m_edParameterRecord = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;
};

class CISODiagSID37DLG : public CIsoSetupPage {
    Q_OBJECT
public:
    explicit CISODiagSID37DLG(QWidget *parent = nullptr);
    void FillFromService() override;
    bool StoreToService() override;

    CServ3BEdit *m_edParameterRecord = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;
};

class CISODiagSID2FDLG : public CIsoSetupPage {
    Q_OBJECT
public:
    static constexpr int kMaxRows = 1000;

    explicit CISODiagSID2FDLG(QWidget *parent = nullptr);
    void FillFromService() override;
    // The rows become the service's entries, the three box texts its kept texts; refuses nothing (each row was
    // checked when it was added).
    bool StoreToService() override;

    // A row from the three boxes: the identifier written "%04X", both records checked; nothing at kMaxRows rows.
    void OnAdd();
    // Deletes the marked row.
    void OnDelete();
    // Cuts the identifier at its first character that is no hexadecimal digit, with "Invalid data entry".
    void OnEditChangeInputOutputId();

    QComboBox *m_cbInputOutputId = nullptr;
    CServ3BEdit *m_edControlOptionRecord = nullptr;
    CServ3BEdit *m_edControlEnableMaskRecord = nullptr;
    QPushButton *m_btnAdd = nullptr;
    QPushButton *m_btnDelete = nullptr;
    QTreeWidget *m_lcEntries = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;
};
