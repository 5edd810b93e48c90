#include "database/ui/SignalWindowHooks.h"

SignalWindowHooks &TheSignalWindowHooks()
{
    // Start-up wiring, like the program's other window hooks: kept across the reset of the program-wide values.
    static SignalWindowHooks hooks;
    return hooks;
}

void ReloadMonitoredSignals()
{
    if (const auto &reload = TheSignalWindowHooks().reloadMonitoredSignals)
        reload();
}

void RunVirtualDevice(uint32_t slot)
{
    if (const auto &run = TheSignalWindowHooks().runVirtualDevice)
        run(slot);
}
