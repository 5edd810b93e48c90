// The function keys of the main window, the Help menu's Open, Hot Keys and About.

#include "ui/StvMainFrm.h"
#include "ui/frmSplash.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QUrl>

void StvMainFrm::Form_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift)
{
    Q_UNUSED(Shift); // only the key counts
    try {
        switch (KeyCode) {
        case Qt::Key_F2:
            CodeTree->setFocus();
            break;
        case Qt::Key_F3:
            if (FuncBody->isEnabled())
                FuncBody->setFocus();
            break;
        case Qt::Key_F4:
        case Qt::Key_F5:
            UpdateNodeCode(mCurrentNode);
            // As the hot-key list says: F4 adds, F5 deletes.
            if (KeyCode == Qt::Key_F4)
                Form_AddFunction();
            else
                Form_DeleteFunction();
            break;
        case Qt::Key_F10:
            mnuBuildExe_Click();
            break;
        default:
            break;
        }
    } catch (...) {
        ShowUnhandled(QStringLiteral("UnhandledError in Form_KeyDown!"), StvMessageBoxes::Icon::None);
    }
}

void StvMainFrm::mnuHelpHotKeys_Click()
{
    Boxes().Show(this, Prompt(QStringLiteral("stvMainFrmPrmpt42")), Prompt(QStringLiteral("stvMainFrmPrmpt43")),
                 StvMessageBoxes::Buttons::Ok, StvMessageBoxes::Icon::Information);
}

void StvMainFrm::mnuOpenHelp_Click()
{
    // The help file of a whole installation, in the desktop's viewer; none was set: nothing opens.
    if (!ProgramHelpFile.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(ProgramHelpFile));
}

void StvMainFrm::mnuAbout_Click()
{
    UpdateNodeCode(mCurrentNode);
    frmSplash box(this);
    box.setWindowTitle(QString());
    box.lblProductName->setText(QLatin1Char('"') + Prompt(QStringLiteral("titleStv")) + QLatin1Char('"'));
    ModalRunner().Run(box);
}
