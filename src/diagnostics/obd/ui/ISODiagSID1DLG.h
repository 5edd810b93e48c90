#pragma once
// The setup page of mode 01: the step to send, the group PIDs of the supported-PID query (first tab) and the
// PIDs of the value request (second tab) chosen from a supported list into a selected list, and tester present.
// The second tab offers PIDs only once an ECU on the channel answered mode 01.
#include "diagnostics/obd/ui/ObdListPage.h"

class CISODiagSID1;
struct ObdEcuRecord;

class CISODiagSID1DLG : public CObdListPage {
    Q_OBJECT
public:
    explicit CISODiagSID1DLG(QWidget *parent = nullptr);

    bool StoreToService() override;
    void FillFromService() override;

    void OnSelChangeTab() { OnTabSelChange(); }
    void OnSelChangePidRange() { OnRangeSelChange(); }
    void OnAdd() override;
    void OnRemove() override;

    // The names chosen for the supported-PID query and for the value request, in the order chosen.
    QStringList m_astrSupportedIdSel;
    QStringList m_astrPidSel;
    ObdEcuRecord *m_pEcuRecord = nullptr;

    // The name of group index g (0 to 7) from "VXISODiagConfig.ini".
    static QString GroupName(int g);
    // A J1850 functional header of a tester: first byte 0x68 or 0x61, then 0x6A, then 0xF1.
    static bool IsJ1850FunctionalHeader(uint32_t header);

protected:
    QString GroupText(int g) const override { return GroupName(g); }
    // 6 entries over CAN, 1 over J1850.
    bool WideSelection() const override;
    const QStringList &StepOneTexts() const override { return m_astrSupportedIdSel; }
    void ShowValueTab() override;
    void FillGroup(uint8_t base) override;

private:
    void InsertTabs();
    void LoadSelections();
    void UpdateControls();
    QStringList &TabSelection();
};
