// The File menu: New, Open, Save, Save As and Exit. New, Open and Exit ask before unsaved changes are lost.

#include "ui/StvMainFrm.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace {

// Whether a command that would lose the program source's changes may go on: without changes it may; with
// them the save prompt decides (saved or No: go on).
bool MayGoOn(StvMainFrm &window)
{
    return !window.FuncBodyChangedFlag || window.PromptUserForSave() <= 1;
}

} // namespace

void StvMainFrm::mnuNewPSF_Click()
{
    try {
        UpdateNodeCode(mCurrentNode);
        if (!MayGoOn(*this))
            return;
        FuncBodyChangeMode = 1;
        FuncBodyChangedFlag = false;
        ResetCodeTree();
        m_source->Init();
        mLastOpenedFile.clear();
        StatusPanel(1)->setText(Prompt(QStringLiteral("stvMainFrmPrmpt40")));
        ShowStatusPanel2(QStringLiteral("stvMainFrmPrmpt36"));
        mCurrentNode = Node(kEventsKey);
    } catch (...) {
        ShowUnhandled(QStringLiteral("Unhandled Error in mnuNewPSF_Click"), StvMessageBoxes::Icon::Warning);
    }
}

void StvMainFrm::mnuOpenPSF_Click()
{
    UpdateNodeCode(mCurrentNode);
    if (!MayGoOn(*this))
        return;
    FuncBodyChangeMode = 1;
    FuncBodyChangedFlag = false;
    try {
        const QString path =
            FileDialog().AskOpenFileName(this, mLastOpenedFile, Prompt(QStringLiteral("stvMainFrmPrmpt8")));
        if (path.isEmpty())
            return;
        // The window's program source gives way only to one that was read whole: a later Save must never write
        // a half-read or empty source over the file that mLastOpenedFile names.
        auto loaded = std::make_unique<StvSrcObj>();
        if (loaded->LoadFile(path) != 0) {
            StatusPanel(2)->setText(Prompt(QStringLiteral("stvMainFrmPrmpt23")));
            Boxes().Show(this, Prompt(QStringLiteral("stvMainFrmPrmpt23")), Prompt(QStringLiteral("stvMainFrmPrmpt6")),
                         StvMessageBoxes::Buttons::Ok, StvMessageBoxes::Icon::Warning);
            return;
        }
        m_source = std::move(loaded);
        ResetCodeTree();
        AddFunctionNodes();
        mLastOpenedFile = path;
        StatusPanel(1)->setText(Prompt(QStringLiteral("stvMainFrmPrmpt40")) + mLastOpenedFile);
        ShowStatusPanel2(QStringLiteral("stvMainFrmPrmpt37"));
        mCurrentNode = Node(kEventsKey);
    } catch (...) {
        // Ends silently where it failed.
    }
}

void StvMainFrm::mnuSavePSF_Click()
{
    if (SavePSFFunc() == 0) {
        FuncBodyChangedFlag = false;
    }
}

void StvMainFrm::mnuSaveAsPSF_Click()
{
    if (SaveAsPSFFunc() == 0) {
        FuncBodyChangedFlag = false;
    }
}

void StvMainFrm::mnuExit_Click()
{
    UpdateNodeCode(mCurrentNode);
    if (!MayGoOn(*this))
        return;
    FuncBodyChangeMode = 1;
    FuncBodyChangedFlag = false;
    close();
}
