/*
 * Fills the shared hook table through which an open signal monitor is reloaded and the virtual
 * device dialog is run.
 */
#include "signals/ui/SignalWindowHooksUi.h"

#include "database/ui/SignalWindowHooks.h"
#include "signals/ui/SignalView.h"
#include "signals/ui/VirtualDevice.h"

void InstallSignalWindowHooks()
{
    SignalWindowHooks &hooks = TheSignalWindowHooks();
    hooks.reloadMonitoredSignals = [] {
        if (g_pSignalView == nullptr)
            return;
        g_pSignalView->RequestReload();
        g_pSignalView->ReloadSignalDefinitions();
        // Comes last, so that stored frames are decoded with the reloaded definitions.
        g_pSignalView->RedecodeBufferedFrames();
    };
    hooks.runVirtualDevice = [](uint32_t slot) {
        CVirtualDevice dlg;
        dlg.SetSlot(slot);
        dlg.exec();
    };
}
