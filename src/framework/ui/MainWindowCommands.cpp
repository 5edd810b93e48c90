#include "framework/ui/MainWindowCommands.h"

namespace {
IMainWindowCommands *s_commands = nullptr;
} // namespace

void SetMainWindowCommands(IMainWindowCommands *commands)
{
    s_commands = commands;
}

IMainWindowCommands *GetMainWindowCommands()
{
    return s_commands;
}
