/*
 * Keeps one runner function per dialog in a table indexed by AppDialog, so a command can run a
 * dialog without knowing its class.
 */
#include "app/AppDialogs.h"

#include "platform/ProgramGlobals.h"

#include <array>

namespace {
std::array<DialogRunner, size_t(AppDialog::Count)> &Runners()
{
    // Built on first use, so a runner installed during static initialisation finds the table
    // ready.
    static std::array<DialogRunner, size_t(AppDialog::Count)> r;
    return r;
}
void ResetRunners()
{
    Runners().fill(DialogRunner());
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetRunners);
} // namespace

void SetDialogRunner(AppDialog dialog, DialogRunner runner)
{
    Runners()[size_t(dialog)] = std::move(runner);
}

int RunAppDialog(AppDialog dialog)
{
    const DialogRunner &r = Runners()[size_t(dialog)];
    return r ? r() : -1;
}

bool HasAppDialog(AppDialog dialog)
{
    return bool(Runners()[size_t(dialog)]);
}
