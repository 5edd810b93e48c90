#pragma once
// The setup page of mode 02: the two requests as two tabs over the same three rows of a PID (or group) and a
// freeze-frame number, the step to send and tester present.
#include "diagnostics/obd/ui/ObdSetupPage.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTabBar;
class CNotifyEdit;
class CISODiagSID2;

class CISODiagSID2DLG : public CObdSetupPage {
    Q_OBJECT
public:
    static constexpr int kRows = 3;

    explicit CISODiagSID2DLG(QWidget *parent = nullptr);

    bool StoreToService() override;
    void FillFromService() override;
    QWidget *FirstInputControl() const override;
    QWidget *LastInputControl() const override;

    void OnSelChangeTab();
    // Takes the shown tab's rows (those with a selection, in order) as its row texts and frame numbers.
    void OnApply();

    uint8_t m_abSupportedFrames[kRows] = {};
    uint8_t m_abValueFrames[kRows] = {};
    QStringList m_astrSupportedRows;
    QStringList m_astrValueRows;

    QRadioButton *m_rbStep1 = nullptr;
    QRadioButton *m_rbStep2 = nullptr;
    QTabBar *m_tab = nullptr;
    QComboBox *m_acbPid[kRows] = {};
    CNotifyEdit *m_aedFrame[kRows] = {};
    QPushButton *m_btnApply = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;

private:
    void InsertTabs();
    void LoadSelections();
    void UpdateControls();
    // Over J1850 rows 2 and 3 show "None" and are disabled (a J1850 request holds one pair); enabled otherwise.
    void LockJ1850Rows();
    void ShowSupportedIdsTab();
    void ShowPidValueTab();
    void FillPidCombos();
    // Selects each row's text in its combo box and writes its frame number; other rows show "None" and "00".
    void ShowRows(const QStringList &rows, const uint8_t *frames);
    void Rebuild(const QStringList &rows, const uint8_t *frames, std::vector<uint8_t> &request, uint32_t *rowNone);
};
