/*
 * Keeps one replaceable callback in a function-local static, built on first use, and calls it only
 * when set.
 */
#include "monitor/ui/TransmitFrameTableCommand.h"

namespace {
std::function<void()> &Command()
{
    static std::function<void()> command;
    return command;
}
} // namespace

void SetTransmitFrameTableCommand(std::function<void()> command)
{
    Command() = std::move(command);
}

void RunTransmitFrameTableCommand()
{
    if (Command())
        Command()();
}
