#pragma once
// What every OBD setup page shares: the keyboard hand-over to the setup dialog (Shift+Tab on the page's first
// control to the "List of Services", Tab on its last control to the OK button), Enter on any of its controls runs
// the dialog's OK, Escape does nothing.
#include "diagnostics/ui/DiagSetupPage.h"

class CObdSetupPage : public CDiagSetupPage {
    Q_OBJECT
public:
    explicit CObdSetupPage(QWidget *parent = nullptr) : CDiagSetupPage(parent) {}

protected:
    // Routes the keys of a control of the page through the hand-over above.
    void WatchKeys(QWidget *control);
    bool eventFilter(QObject *watched, QEvent *event) override;
};
