#pragma once
// A list page whose second tab takes one identifier (modes 06 and 09): the groups of the first tab and the one
// value identifier are kept as labels, stored as the mode byte and the labels' leading identifiers. The second
// tab offers identifiers once an ECU answered the mode on the channel of mode 01; the standard functional
// identifiers and J1850 offer every position, another functional identifier what the addressed ECU reported.
#include "diagnostics/obd/ui/ObdListPage.h"

class CObdDiagService;

class CObdOneValuePage : public CObdListPage {
public:
    struct Mode {
        uint8_t mode;              // the mode byte
        bool exactMatch;           // an entry is chosen already when equal (true) or when it begins with the text
        bool focusSelectedAtLimit; // a full list gives the focus to the selected list (else the supported one)
        bool knownStepsOnly;       // the step buttons follow the steps 0 and 1 only (else any other is step 1)
    };

    bool StoreToService() override;
    void FillFromService() override;
    void OnAdd() override;
    void OnRemove() override;

    QStringList m_astrSupQueryTexts;
    QStringList m_astrValueTexts; // at most one

protected:
    CObdOneValuePage(const Texts &texts, const Mode &mode, QWidget *parent);

    virtual CObdDiagService *Service() const = 0;
    // The label of a stored value identifier.
    virtual QString ValueText(uint8_t id) const = 0;
    // The positions (1 to 31, ending at a 0) the addressed ECU reported in the group at base.
    virtual void ReportedPositions(uint8_t *positions, uint8_t base) const = 0;
    // The label of position in the group at base into label (CISODiagSID1::kDescriptionSize bytes).
    virtual void Describe(char *label, uint8_t position, uint8_t base) const = 0;
    // Whether the stored value request is shown by its first identifier alone.
    virtual bool FirstValueOnly() const = 0;

    // The lists filled, the stored request shown, the extents measured, then the tabs followed.
    void Start();

    bool WideSelection() const override;
    const QStringList &StepOneTexts() const override { return m_astrSupQueryTexts; }
    void ShowValueTab() override;
    void FillGroup(uint8_t base) override;

private:
    void LoadSelectionTexts();
    void UpdateControls();
    bool Chosen(const QString &text) const;

    Mode m_mode;
};
