#pragma once
// The setup page of mode 06: the step to send, the groups of the supported-identifier query (first tab) and the
// one identifier of the test-value request (second tab), and tester present. Over CAN the identifiers are
// OBDMIDs, over J1850 test ids, and the page's texts say so.
#include "diagnostics/obd/ui/ObdOneValuePage.h"

class CISODiagSID6DLG : public CObdOneValuePage {
    Q_OBJECT
public:
    explicit CISODiagSID6DLG(QWidget *parent = nullptr);

    // The label of a group (index 0 to 7) by the protocol: the "OBDMID" or the J1850 "Test ID" sections.
    static QString GroupLabel(int g);

protected:
    QString GroupText(int g) const override { return GroupLabel(g); }
    CObdDiagService *Service() const override;
    QString ValueText(uint8_t id) const override;
    void ReportedPositions(uint8_t *positions, uint8_t base) const override;
    void Describe(char *label, uint8_t position, uint8_t base) const override;
    bool FirstValueOnly() const override { return false; }

private:
    void SetProtocolLabels();
};
