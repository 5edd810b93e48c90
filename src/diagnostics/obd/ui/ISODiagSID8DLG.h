#pragma once
// The setup page of mode 08: the groups (CAN) or the TID (J1850) of the step-1 request chosen from a list, the
// TID of step 2 from a combo box (offered once an ECU answered mode 08), the J1850 data record, the step and
// tester present.
#include "diagnostics/obd/ui/ObdSetupPage.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class CNotifyEdit;

class CISODiagSID8DLG : public CObdSetupPage {
    Q_OBJECT
public:
    explicit CISODiagSID8DLG(QWidget *parent = nullptr);

    bool StoreToService() override;
    void FillFromService() override;
    QWidget *FirstInputControl() const override;
    QWidget *LastInputControl() const override;

    void OnAdd();
    void OnRemove();

    static QString GroupLabel(int g);

    QStringList m_astrSupQueryTexts;
    QStringList m_astrJ1850ReqTexts;
    QStringList m_astrValueTexts;
    QStringList m_astrJ1850ValueTexts;

    CNotifyEdit *m_aedData[5] = {}; // DATA_A to DATA_E
    QGroupBox *m_grpDataRecord = nullptr;
    QRadioButton *m_rbStep1 = nullptr;
    QRadioButton *m_rbStep2 = nullptr;
    QListWidget *m_lbSupported = nullptr;
    QListWidget *m_lbSelected = nullptr;
    QComboBox *m_cbTid = nullptr;
    QPushButton *m_btnAdd = nullptr;
    QPushButton *m_btnRemove = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;

private:
    void LoadSelectionTexts();
    void FillLists();
    void FillTidCombo();
    void UpdateControls();
    QStringList &StepOneTexts();
};
