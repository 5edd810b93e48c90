/*
 * Start and stop are routed separately: a start goes to the stored function, a stop to the
 * registered monitoring control, and each sets the global flags itself when its target is absent.
 */
#include "monitoring/MonitoringCommands.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "mainframe/MainFrameServices.h"
#include "mainframe/MainFrameState.h"
#include "monitoring/MonitoringControl.h"
#include "app/MonitoringFlags.h"
#include "platform/ProgramGlobals.h"

namespace {
MonitoringCommand s_start;
void ResetCommands()
{
    s_start = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetCommands);
} // namespace

void SetMonitoringStartCommand(MonitoringCommand start)
{
    s_start = std::move(start);
}

void RunMonitoringStart()
{
    // The installed command alone decides g_bOffline here, since it can end without going online.
    if (s_start) {
        s_start();
        return;
    }
    g_bOffline = 0;
    g_bMonitoringRunning = 1;
    g_bMonitoringStarted = 1;
    g_bTriggerOccurred = 0;
    ResetHotKeySlots();
}

void RunMonitoringStopCommand()
{
    // This tests the registered control, not s_start, so a start command installed alone still
    // gets the plain stop.
    if (GetMonitoringControl() != nullptr) {
        RunMonitoringStop();
        return;
    }
    TheApp().DestroyAllSchedulers();
    g_bOffline = 1;
    g_bMonitoringRunning = 0;
    g_bMonitoringStarted = 0;
    g_bPlaybackActive = 0;
    g_bPlaybackRestart = 1;
    g_bTriggerLatched = 0;
    if (IMainFrameServices *frame = GetMainFrameServices())
        frame->OnSetOffline();
}
