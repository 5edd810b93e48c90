#pragma once
// The page of the services without parameters: only the tester-present box. Its position in the setup dialog's
// list of services (the service index) decides which service objects it serves.
#include "diagnostics/gmlan/ui/GmlanSetupPage.h"

#include <cstdint>

class QCheckBox;
class QLabel;

class CNoDiagSetup : public CGmlanSetupPage {
    Q_OBJECT
public:
    explicit CNoDiagSetup(QWidget *parent = nullptr);

    // Set by the setup dialog right after the page is made; the page then fills itself, and under a J1850
    // protocol its box is cleared and disabled.
    void SetServiceIndex(uint32_t index) override;
    void FillFromService() override;
    bool StoreToService() override;
    QWidget *FirstInputControl() const override;
    QWidget *LastInputControl() const override;

    int m_nServiceIndex = -1;
    QCheckBox *m_btnTesterPresent = nullptr; // 2298
    QLabel *m_stNoSetup = nullptr;           // 1224
    int m_bTesterPresent = 0;
};
