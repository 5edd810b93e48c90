#pragma once
// The diagnostic setup dialog ("Setup Diagnostic Configuration") as far as the rest of the program uses it: the
// open flag that the hot keys test, the four identifier combos whose context menu (Add Frame, Edit Frame) goes
// to the main window, and the OK that marks the diagnostic configuration changed and restarts the hot keys' USDT
// registration. The dialog's pages are not part of this build.
#include <QComboBox>
#include <QDialog>

#include <cstdint>

#include "diagnostics/DiagSetupState.h"

// An identifier combo of the setup dialog: 1 functional (2831), 2 USDT response (2843), 3 UUDT response (1008),
// 4 physical identifier (2832).
class CDiagSetupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CDiagSetupComboBox(QWidget *parent = nullptr) : QComboBox(parent) {}
    uint32_t m_nComboKind = 0;

protected:
    // Takes the focus, names itself in the diagnostic globals and opens menu 465 with the main window's commands.
    void contextMenuEvent(QContextMenuEvent *event) override;
};

class CDiagSetupDlg : public QDialog {
    Q_OBJECT
public:
    explicit CDiagSetupDlg(QWidget *parent = nullptr);
    ~CDiagSetupDlg() override;

    // Forwarded from the main frame (commands 33150 and 33151): edit or add an identifier of the combo named by
    // CDiagGlobalsMgr::m_nContextIdCombo.
    Q_INVOKABLE void EditAddrFrame();
    Q_INVOKABLE void AddAddrFrame();
    // The combo of a kind (1 to 4), null for another kind.
    CDiagSetupComboBox *ComboOfKind(uint32_t kind) const;

    void accept() override;
    void done(int result) override;

private:
    CDiagSetupComboBox *m_apCombos[4] = {};
};

// Installs the dialog as the application's Setup Diagnostic Configuration.
void RegisterDiagSetupDialog();
