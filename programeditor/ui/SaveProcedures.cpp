// The save procedures of the window: the save prompt before unsaved changes are lost, saving under the current
// file name, and saving under a name chosen in the save dialog.

#include "ui/StvMainFrm.h"

#include <QFileInfo>
#include <QLabel>

// Gives 0 when saved, 1 for No, 2 when cancelled and 3 when the save failed. Callers go on up to 1
// and stay from 2 upwards. The changed flag is left alone here: the caller clears it once it goes
// on.
int StvMainFrm::PromptUserForSave()
{
    // Starting at 3 makes a failed write, or an exception before any answer was handled, count as
    // "stay".
    int result = 3;
    try {
        const StvMessageBoxes::Answer answer = Boxes().Show(
            this, Prompt(QStringLiteral("stvMainFrmPrmpt32")), Prompt(QStringLiteral("stvMainFrmPrmpt15")),
            StvMessageBoxes::Buttons::YesNoCancel, StvMessageBoxes::Icon::Question);
        switch (answer) {
        case StvMessageBoxes::Answer::Cancel:
            result = 2;
            ShowStatusPanel2(QStringLiteral("stvMainFrmPrmpt20"));
            break;
        case StvMessageBoxes::Answer::Yes:
            switch (SavePSFFunc()) {
            case 0:
                result = 0;
                ShowStatusPanel2(QStringLiteral("stvMainFrmPrmpt34"));
                break;
            // A save dialog cancelled inside SavePSFFunc returns 1, which here would mean No and
            // lose the changes, so it becomes 2.
            case 1:
                result = 2;
                ShowStatusPanel2(QStringLiteral("stvMainFrmPrmpt20"));
                break;
            default:
                break;
            }
            break;
        case StvMessageBoxes::Answer::No:
            result = 1;
            break;
        case StvMessageBoxes::Answer::Ok:
            break;
        }
    } catch (...) {
        ShowUnhandled(QStringLiteral("Unhandled Error in PromptUserForSave"), StvMessageBoxes::Icon::Warning);
    }
    return result;
}

// Returns 0 when saved, 1 when the user cancelled and 2 when the write failed, as SaveAsPSFFunc
// does; the menu commands clear the changed flag only on 0.
int StvMainFrm::SavePSFFunc()
{
    UpdateNodeCode(mCurrentNode);
    // After New there is no file name yet, so Save turns into Save As and passes its result on.
    if (mLastOpenedFile.isEmpty()) {
        return SaveAsPSFFunc();
    }
    if (m_source->SaveFile(mLastOpenedFile) != 0) {
        Boxes().Show(this, Prompt(QStringLiteral("stvMainFrmPrmpt41")), Prompt(QStringLiteral("stvMainFrmPrmpt10")),
                     StvMessageBoxes::Buttons::Ok, StvMessageBoxes::Icon::Critical);
        return 2;
    }
    ShowStatusPanel2(QStringLiteral("stvMainFrmPrmpt38"));
    return 0;
}

int StvMainFrm::SaveAsPSFFunc()
{
    UpdateNodeCode(mCurrentNode);
    QString initialName = mLastOpenedFile;
    QString chosen;
    // Ends with a name that does not exist yet, a Yes to overwriting, or a cancelled dialog; a No
    // asks again, starting from the refused name.
    for (;;) {
        chosen = FileDialog().AskSaveFileName(this, initialName, Prompt(QStringLiteral("stvMainFrmPrmpt8")));
        if (chosen.isEmpty()) {
            return 1;
        }
        if (!QFileInfo::exists(chosen)) {
            break;
        }
        const QString question = chosen + QLatin1Char('\n') + Prompt(QStringLiteral("stvMainFrmPrmpt11")) +
                                 QStringLiteral("\n\n") + Prompt(QStringLiteral("stvMainFrmPrmpt12"));
        if (Boxes().Show(this, question, Prompt(QStringLiteral("stvMainFrmPrmpt27")), StvMessageBoxes::Buttons::YesNo,
                         StvMessageBoxes::Icon::None) == StvMessageBoxes::Answer::Yes) {
            break;
        }
        initialName = chosen;
    }
    if (m_source->SaveFile(chosen) != 0) {
        Boxes().Show(this, Prompt(QStringLiteral("stvMainFrmPrmpt41")), Prompt(QStringLiteral("stvMainFrmPrmpt10")),
                     StvMessageBoxes::Buttons::Ok, StvMessageBoxes::Icon::Critical);
        return 2;
    }
    // Set only after a successful write: when Save As fails, a later Save still goes to the
    // earlier file.
    mLastOpenedFile = chosen;
    StatusPanel(1)->setText(Prompt(QStringLiteral("stvMainFrmPrmpt40")) + mLastOpenedFile);
    ShowStatusPanel2(QStringLiteral("stvMainFrmPrmpt38"));
    return 0;
}
