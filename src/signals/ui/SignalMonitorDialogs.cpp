/*
 * Gives the view's commands one access point to their dialogs: a call goes to the installed set
 * or, while none is installed, to the built-in set here, which constructs each dialog for a single
 * run and returns its result code.
 */
#include "signals/ui/SignalMonitorDialogs.h"

#include "platform/ProgramGlobals.h"
#include "signals/ui/DisplayFormat.h"
#include "signals/ui/SignalDatabase.h"

QString g_strDisplayFormatSignal;
uint32_t g_nDisplayFormatParamId = 0;

namespace {
// The program's own dialogs. The add new signal dialog is not part of the program yet: its commands end as
// cancelled.
class ProgramDialogs final : public ISignalMonitorDialogs {
public:
    int RunSignalSelection(QWidget *parent) override
    {
        CSignalDatabase dlg(parent);
        return dlg.Run();
    }
    int RunAddNewSignal(QWidget *parent, AddNewSignalMembers &members) override
    {
        (void)parent;
        (void)members;
        return signal_dialogs::IDCANCEL;
    }
    int RunDisplayFormat(QWidget *parent) override
    {
        CDisplayFormat dlg(parent);
        return dlg.Run();
    }
};

ProgramDialogs s_program;
// Not owned: whoever installs a set keeps it alive while installed and passes null before
// destroying it.
ISignalMonitorDialogs *s_dialogs = nullptr;

void ResetDialogGlobals()
{
    g_strDisplayFormatSignal.clear();
    g_nDisplayFormatParamId = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetDialogGlobals);
} // namespace

void SetSignalMonitorDialogs(ISignalMonitorDialogs *dialogs)
{
    s_dialogs = dialogs;
}

ISignalMonitorDialogs &SignalMonitorDialogs()
{
    return s_dialogs != nullptr ? *s_dialogs : s_program;
}
