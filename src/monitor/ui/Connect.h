#pragma once
// The modeless "Please Wait..." notice without buttons that Monitoring Start shows while it connects and
// Monitoring Stop while it hands the buffer over. While it is shown the main window is disabled.
#include "framework/ui/controls/OzmDialog.h"

#include <QPointer>

class QLabel;

class CConnect : public COzmDialog {
    Q_OBJECT
public:
    CConnect();
    // Disables parent, then shows the notice over it.
    bool Create(uint32_t templateId, QWidget *parent);
    // Enables the main window again and closes the notice.
    bool DestroyWindow();
    void SetText(const QString &text);
    QLabel *TextLabel() const { return m_pText; }

private:
    QLabel *m_pText = nullptr;
    QPointer<QWidget> m_pMainWindow;
};

extern CConnect *g_pConnectDlg; // the shown notice, null when none

// The connect notice of the monitoring commands: a text shows it (made when none is shown) over mainWindow, an
// empty text closes and frees it.
void ShowConnectNotice(const QString &text, QWidget *mainWindow);
