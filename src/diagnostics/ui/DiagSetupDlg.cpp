#include "diagnostics/ui/DiagSetupDlg.h"

#include "app/AppDialogs.h"
#include "app/TavorlinApp.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "mainframe/ui/MainFrame.h"
#include "platform/ProgramGlobals.h"

#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QMenu>

void CDiagSetupComboBox::contextMenuEvent(QContextMenuEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    CDiagGlobalsMgr::GetInstance()->m_nContextIdCombo = m_nComboKind;
    CMainFrame *frame = GetMainFrame();
    if (frame == nullptr)
        return;
    frame->UpdateCommandStates();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("menu465"));
    for (uint32_t id : {33151u, 33150u}) {
        if (QAction *a = frame->Action(id))
            menu.addAction(a);
    }
    menu.exec(event->globalPos());
}

CDiagSetupDlg::CDiagSetupDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CDiagSetupDlg"));
    setWindowTitle(tr("Setup Diagnostic Configuration"));
    auto *form = new QFormLayout(this);
    const struct {
        uint32_t kind;
        int control;
        const char *label;
    } combos[4] = {{1, 2831, "Functional ID"},
                   {2, 2843, "USDT Response ID"},
                   {3, 1008, "UUDT Response ID"},
                   {4, 2832, "Physical ID"}};
    for (const auto &c : combos) {
        auto *box = new CDiagSetupComboBox(this);
        box->setObjectName(QStringLiteral("combo%1").arg(c.control));
        box->m_nComboKind = c.kind;
        m_apCombos[c.kind - 1] = box;
        form->addRow(tr(c.label), box);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    CDiagGlobalsMgr::GetInstance()->m_nSelectedServiceIndex = 0;
    g_bDiagSetupOpen = 1;
}

CDiagSetupDlg::~CDiagSetupDlg()
{
    g_bDiagSetupOpen = 0;
}

CDiagSetupComboBox *CDiagSetupDlg::ComboOfKind(uint32_t kind) const
{
    return kind >= 1 && kind <= 4 ? m_apCombos[kind - 1] : nullptr;
}

void CDiagSetupDlg::EditAddrFrame()
{
    // Editing an identifier needs the identifier dialog, which is not part of this build.
}

void CDiagSetupDlg::AddAddrFrame()
{
    // Adding an identifier needs the identifier dialog, which is not part of this build.
}

void CDiagSetupDlg::accept()
{
    ResetHotKeyUsdtRegistration();
    TheApp().m_bDiagConfigChanged = 1;
    QDialog::accept();
}

void CDiagSetupDlg::done(int result)
{
    g_bDiagSetupOpen = 0;
    QDialog::done(result);
}

void RegisterDiagSetupDialog()
{
    SetDialogRunner(AppDialog::DiagSetup, [] {
        CDiagSetupDlg dlg;
        return dlg.exec();
    });
}
