#include "monitor/MonitoringGlobals.h"

#include "platform/ProgramGlobals.h"

uint32_t g_bOffline = 1;
uint32_t g_bMonitoringRunning = 0;
uint32_t g_bPlaybackActive = 0;
uint32_t g_bSchedulerSequenceRunning = 0;
uint32_t g_nKeptRecordCount = 0;
uint32_t g_bStoreRenewed = 0;
uint32_t g_bStoreFilteredOnly = 0;
uint32_t g_bFillOnce = 1;
uint32_t g_bContinuous = 0;
uint32_t g_bFrameTriggerOn = 0;
uint32_t g_bTimeoutTriggerOn = 0;
uint32_t g_bEventTriggerOn = 0;
uint32_t g_bBufferUnsaved = 0;
uint32_t g_bManualTriggerTaken = 0;
uint32_t g_bDeferredStopPending = 0;
uint32_t g_bMultiFrameMonitorOpen = 0;
uint32_t g_bMonitorPaused = 0;
uint32_t g_nLineNumberOffset = 0;

namespace {
void ResetMonitoringGlobals()
{
    g_bOffline = 1;
    g_bMonitoringRunning = 0;
    g_bPlaybackActive = 0;
    g_bSchedulerSequenceRunning = 0;
    g_nKeptRecordCount = 0;
    g_bStoreRenewed = 0;
    g_bStoreFilteredOnly = 0;
    g_bFillOnce = 1;
    g_bContinuous = 0;
    g_bFrameTriggerOn = 0;
    g_bTimeoutTriggerOn = 0;
    g_bEventTriggerOn = 0;
    g_bBufferUnsaved = 0;
    g_bManualTriggerTaken = 0;
    g_bDeferredStopPending = 0;
    g_bMultiFrameMonitorOpen = 0;
    g_bMonitorPaused = 0;
    g_nLineNumberOffset = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetMonitoringGlobals);
} // namespace
