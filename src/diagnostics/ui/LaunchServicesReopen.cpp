/*
 * Keeps the step in a function-local static, so it is constructed before its first use whatever
 * the start-up order.
 */
#include "diagnostics/ui/LaunchServicesReopen.h"

namespace {
std::function<void()> &Reopen()
{
    static std::function<void()> reopen;
    return reopen;
}
} // namespace

void SetLaunchServicesReopen(std::function<void()> reopen)
{
    Reopen() = std::move(reopen);
}

void ReopenLaunchServicesView()
{
    if (Reopen())
        Reopen()();
}
