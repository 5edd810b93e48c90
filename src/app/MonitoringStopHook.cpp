/*
 * Keeps one borrowed pointer to the installed monitoring control and passes a stop request on to
 * it; without one the request does nothing, and a globals reset forgets the pointer.
 */
#include "app/MonitoringStopHook.h"

#include "platform/ProgramGlobals.h"

namespace {
IMonitoringControl *s_control = nullptr;
void ResetMonitoringControl()
{
    s_control = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetMonitoringControl);
} // namespace

void SetMonitoringControl(IMonitoringControl *control)
{
    s_control = control;
}

IMonitoringControl *GetMonitoringControl()
{
    return s_control;
}

void RunMonitoringStop()
{
    if (s_control != nullptr)
        s_control->OnMonitoringStop();
}
