#pragma once
// What the database editors ask of the signal windows, as plain hooks that the signal folder's widgets install at
// start-up. A hook left empty does nothing.
#include <cstdint>
#include <functional>

struct SignalWindowHooks {
    // The open signal monitor view takes up the edited signal definitions and decodes the buffered frames again.
    std::function<void()> reloadMonitoredSignals;
    // "Virtual Device" for the database of one slot, run modally.
    std::function<void(uint32_t slot)> runVirtualDevice;
};

SignalWindowHooks &TheSignalWindowHooks();

// The hooks above, or nothing when they are empty.
void ReloadMonitoredSignals();
void RunVirtualDevice(uint32_t slot);
