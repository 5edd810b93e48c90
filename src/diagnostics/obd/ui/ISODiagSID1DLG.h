#pragma once
// The setup page of mode 01: the step to send, the group PIDs of the supported-PID query (first tab) and the
// PIDs of the value request (second tab) chosen from a supported list into a selected list, and tester present.
// The second tab offers PIDs only once an ECU on the channel answered mode 01.
#include "diagnostics/obd/ui/ObdSetupPage.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabBar;
class CISODiagSID1;
struct ObdEcuRecord;

class CISODiagSID1DLG : public CObdSetupPage {
    Q_OBJECT
public:
    explicit CISODiagSID1DLG(QWidget *parent = nullptr);

    bool StoreToService() override;
    void FillFromService() override;
    QWidget *FirstInputControl() const override;
    QWidget *LastInputControl() const override;

    void OnSelChangeTab();
    void OnSelChangePidRange();
    void OnAdd();
    void OnRemove();
    // The horizontal extent of a list in pixels, as the last adjustment set it.
    int ListExtent(const QListWidget *list) const;

    // The names chosen for the supported-PID query and for the value request, in the order chosen.
    QStringList m_astrSupportedIdSel;
    QStringList m_astrPidSel;
    int m_nRangeSel = 0; // the range shown when the second tab opens: always "ALL"
    ObdEcuRecord *m_pEcuRecord = nullptr;

    QRadioButton *m_rbStep1 = nullptr;
    QRadioButton *m_rbStep2 = nullptr;
    QTabBar *m_tab = nullptr;
    QLabel *m_stSupported = nullptr;
    QListWidget *m_lbSupported = nullptr;
    QLabel *m_stSelected = nullptr;
    QListWidget *m_lbSelected = nullptr;
    QLabel *m_stRange = nullptr;
    QComboBox *m_cbRange = nullptr;
    QPushButton *m_btnAdd = nullptr;
    QPushButton *m_btnRemove = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;

    // The name of group index g (0 to 7) from "VXISODiagConfig.ini".
    static QString GroupName(int g);
    // A J1850 functional header of a tester: first byte 0x68 or 0x61, then 0x6A, then 0xF1.
    static bool IsJ1850FunctionalHeader(uint32_t header);

private:
    void InsertTabs();
    void FillRangeCombo();
    void LoadSelections();
    void UpdateControls();
    void ShowSupportedIdsTab();
    void ShowPidValueTab();
    void FillPidGroup(uint8_t base);
    void AdjustListExtents();
    // The entries the selected list takes: 6 over CAN, 1 over J1850.
    static int SelectionLimit();
    QStringList &TabSelection();

    int m_nSupportedExtent = 0;
    int m_nSelectedExtent = 0;
};
