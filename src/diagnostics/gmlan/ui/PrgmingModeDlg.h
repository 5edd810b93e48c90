#pragma once
// The setup page of ProgrammingMode ($A5): the sub-function, the tester-present box and the single-wire CAN
// load-resistance choice, offered only for a channel on a single-wire CAN card.
#include "diagnostics/gmlan/ui/GmlanSetupPage.h"

class QCheckBox;
class QComboBox;

class CPrgmingModeDlg : public CGmlanSetupPage {
    Q_OBJECT
public:
    explicit CPrgmingModeDlg(QWidget *parent = nullptr);

    void FillFromService() override;
    // The common part, the selected entry as the sub-function (none selected: kept) and the load-resistance
    // choice. Always true.
    bool StoreToService() override;
    QWidget *FirstInputControl() const override;
    QWidget *LastInputControl() const override;
    // The load-resistance box for the channel chosen in the setup dialog: checked when the choice is on, shown
    // only for a single-wire CAN card; left as it is while no channel is chosen.
    void UpdateLoadResistance();
    // Whether a card-type code is a single-wire CAN card's.
    static bool IsSingleWireCard(uint8_t cardType);

    QComboBox *m_cbSubFunction = nullptr;     // 2299
    QCheckBox *m_chkTesterPresent = nullptr;  // 2298
    QCheckBox *m_btnLoadResistance = nullptr; // 2300
    int m_bTesterPresent = 0;

protected:
    void showEvent(QShowEvent *event) override;
};
