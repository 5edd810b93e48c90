#pragma once
// The setup page of mode 09: the step to send, the groups of the supported-INFOTYPE query (first tab) and the one
// INFOTYPE of the value request (second tab), and tester present.
#include "diagnostics/obd/ui/ObdOneValuePage.h"

class CISODiagSID9DLG : public CObdOneValuePage {
    Q_OBJECT
public:
    explicit CISODiagSID9DLG(QWidget *parent = nullptr);

    // The label of a group (index 0 to 7) from the "INFO TYPE" sections.
    static QString GroupLabel(int g);

protected:
    QString GroupText(int g) const override { return GroupLabel(g); }
    CObdDiagService *Service() const override;
    QString ValueText(uint8_t id) const override;
    void ReportedPositions(uint8_t *positions, uint8_t base) const override;
    void Describe(char *label, uint8_t position, uint8_t base) const override;
    // The value request's INFOTYPE alone.
    bool FirstValueOnly() const override { return true; }

private:
    void InsertTabs();
};
