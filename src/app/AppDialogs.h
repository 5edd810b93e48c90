#pragma once
// The dialogs of other subsystems that the application's commands run. Each subsystem installs the function
// that builds and runs its dialog modally (returning its result); a command whose dialog is not installed runs
// nothing.
#include <functional>

enum class AppDialog {
    MultiTrigConfig,   // "Trigger Configuration"
    FrameResponder,    // "Frame Responder" (the object kept for the run)
    DiagSetup,         // "Setup Diagnostic Configuration"
    UcsMain,           // User Configured Scheduler (the object kept for the run)
    PgmBlock,          // Program Blocks
    AssociateDatabase, // Database > Associate Database(s)
    MsgData,           // frame data editor (reads g_bDiagFrameMode)
    EdtParam,          // signal editor (reads g_bDiagFrameMode)
    UnitDesc,          // Database > Unit Description
    FuncAddrData,      // functional address data
    RxFrmFltTable,     // receive filter table (see FilterTableDialog.h for its bank)
    GlobalOptions,     // the one modeless Global Options dialog
    WarnUserBtr,       // the bit-timing warning after a configuration load
    Count
};

using DialogRunner = std::function<int()>;

void SetDialogRunner(AppDialog dialog, DialogRunner runner);
// Runs the dialog; -1 when none is installed.
int RunAppDialog(AppDialog dialog);
bool HasAppDialog(AppDialog dialog);
