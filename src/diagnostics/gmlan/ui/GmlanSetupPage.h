#pragma once
// What every GMLAN setup page shares: Enter confirms the whole setup dialog and Escape is swallowed (the page
// base), Shift+Tab on the first control hands the focus to the dialog's list of services and Tab on the last
// control to its OK button, and the page's OK and cancel go to the dialog.
#include "diagnostics/ui/DiagSetupPage.h"

class CGmlanSetupPage : public CDiagSetupPage {
    Q_OBJECT
public:
    explicit CGmlanSetupPage(QWidget *parent = nullptr);

    // The setup dialog's OK: every page stores and the dialog closes.
    void OnOK();
    // The setup dialog's close handling (a cancel that comes another way than Escape).
    void OnCancel();

protected:
    // Watches the first and last controls for the hand-over; call once they exist.
    void WatchHandOverControls();
    bool eventFilter(QObject *watched, QEvent *event) override;
};
