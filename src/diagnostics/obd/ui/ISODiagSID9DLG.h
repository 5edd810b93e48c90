#pragma once
// The setup page of mode 09: the step to send, the groups of the supported-INFOTYPE query (first tab) and the one
// INFOTYPE of the value request (second tab), and tester present.
#include "diagnostics/obd/ui/ObdSetupPage.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabBar;

class CISODiagSID9DLG : public CObdSetupPage {
    Q_OBJECT
public:
    explicit CISODiagSID9DLG(QWidget *parent = nullptr);

    bool StoreToService() override;
    void FillFromService() override;
    QWidget *FirstInputControl() const override;
    QWidget *LastInputControl() const override;

    void OnTabSelChange();
    void OnRangeSelChange();
    void OnAdd();
    void OnRemove();
    int ListExtent(const QListWidget *list) const;

    // The label of a group (index 0 to 7) from the "INFO TYPE" sections.
    static QString GroupLabel(int g);

    QStringList m_astrSupQueryTexts;
    QStringList m_astrValueTexts; // at most one
    int m_nRangeSel = 0;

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

private:
    void InsertTabs();
    void FillRangeCombo();
    void LoadSelectionTexts();
    void UpdateControls();
    void ShowStep1();
    void ShowStep2();
    void FillGroup(uint8_t base);
    void SetListExtents();
    static int StepOneLimit();

    int m_nSupportedExtent = 0;
    int m_nSelectedExtent = 0;
};
