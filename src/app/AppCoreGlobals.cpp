/*
 * Defines the application core's shared flags and widget pointers and registers one function that
 * puts them back to their starting values. The registration runs during static initialisation.
 * Three of the names are references to other words, so a write through either name is seen through
 * both. The starting values stand twice, at the definitions and in the reset function, and the two
 * places must stay equal.
 */
#include "app/AppCoreGlobals.h"

#include "platform/ProgramGlobals.h"

uint32_t g_nCurrentViewKind = 0;
uint32_t g_nActiveViewKind = 0;
uint32_t g_bOpenViewFromMenu = 1;
uint32_t &g_bViewOpenedByCommand = g_bOpenViewFromMenu;
// Closed and Open are separate words with opposite starting values. The scrolling, in-place and
// signal views have both, and nothing here ties them together, so code that changes one has to see
// to the other.
uint32_t g_bScrollingViewClosed = 1;
uint32_t g_bInPlaceViewClosed = 1;
uint32_t g_bOfflineViewClosed = 1;
uint32_t g_bSignalViewClosed = 1;
uint32_t g_bStatusViewClosed = 1;
uint32_t g_bStatisticsViewClosed = 1;
uint32_t g_bTransmitViewClosed = 1;
uint32_t g_bPlaybackViewClosed = 1;
uint32_t g_bScrollingViewOpen = 0;
uint32_t g_bInPlaceViewOpen = 0;
uint32_t g_bInPlaceViewActive = 0;
uint32_t g_bInfoViewActive = 0;
uint32_t g_bInfoViewOpen = 0;
uint32_t g_bSignalViewOpen = 0;
QWidget *g_pScrollingFrame = nullptr;
QWidget *g_pInPlaceFrame = nullptr;
QWidget *g_pOfflineFrame = nullptr;
QWidget *g_pSignalFrame = nullptr;
QWidget *g_pStatusFrame = nullptr;
QWidget *g_pStatisticsFrame = nullptr;
QWidget *g_pTransmitFrame = nullptr;
QWidget *g_pPlaybackFrame = nullptr;
QWidget *g_pDiagRespFrame = nullptr;
QWidget *g_pStatGraphFrame = nullptr;
QWidget *g_pLinInfoFrame = nullptr;
QWidget *g_pInPlaceView = nullptr;
QWidget *g_pScrollingView = nullptr;

uint32_t g_bQuietConnect = 0;
uint32_t g_bRequestAllChannelBtr = 0;
uint32_t g_nChannelMaskCopy = 0;
uint32_t g_bSettingsChanged = 0;
uint32_t g_bSchedulerCriticalTft = 1;
uint32_t g_bSchedulerCriticalUcs = 0;
QString g_strReservedConfigFile = QStringLiteral("VXDefault.tvl");

// Refers to a word defined in another file. Binding a reference to a static object needs no
// run-time initialisation, so the order in which the files are initialised does not matter.
uint32_t &g_bSoftwareFilterOn = g_bFilterOn;
uint32_t g_bFilterOff = 1;
uint32_t g_bCapturedModeFiltered = 0;
uint32_t g_bFilterTableOpen = 0;

uint32_t g_bBufferTriggered = 0;
uint32_t g_bMonitoringStartBusy = 0;
uint32_t g_bBufferWrapped = 0;
uint32_t g_bTriggerOccurred = 0;
uint32_t g_bTriggerLatched = 0;
uint32_t g_bFrameResponderOn = 0;
uint32_t &g_bProgramBlocksOn = g_bProgramBlocksEnabled;
uint32_t g_bProgramBlockStale = 0;
uint32_t g_bLinEmulationConfigured = 0;
uint32_t g_bDiagFrameMode = 0;
uint32_t g_bDiagSignalEditor = 0;

namespace {
// The words behind the references, g_bFilterOn and g_bProgramBlocksEnabled, are not set here; the
// reset in DeviceAndChannelState.cpp clears them. A new global needs its line here as well as its
// definition.
void ResetAppCoreGlobals()
{
    g_nCurrentViewKind = 0;
    g_nActiveViewKind = 0;
    g_bOpenViewFromMenu = 1;
    g_bScrollingViewClosed = g_bInPlaceViewClosed = g_bOfflineViewClosed = g_bSignalViewClosed = 1;
    g_bStatusViewClosed = g_bStatisticsViewClosed = g_bTransmitViewClosed = g_bPlaybackViewClosed = 1;
    g_bScrollingViewOpen = g_bInPlaceViewOpen = g_bInPlaceViewActive = 0;
    g_bInfoViewActive = g_bInfoViewOpen = g_bSignalViewOpen = 0;
    // Only the pointers are forgotten; no widget is deleted.
    g_pScrollingFrame = g_pInPlaceFrame = g_pOfflineFrame = g_pSignalFrame = nullptr;
    g_pStatusFrame = g_pStatisticsFrame = g_pTransmitFrame = g_pPlaybackFrame = nullptr;
    g_pDiagRespFrame = g_pStatGraphFrame = g_pLinInfoFrame = g_pInPlaceView = g_pScrollingView = nullptr;
    g_bQuietConnect = 0;
    g_bRequestAllChannelBtr = 0;
    g_nChannelMaskCopy = 0;
    g_bSettingsChanged = 0;
    g_bSchedulerCriticalTft = 1;
    g_bSchedulerCriticalUcs = 0;
    g_strReservedConfigFile = QStringLiteral("VXDefault.tvl");
    g_bFilterOff = 1;
    g_bCapturedModeFiltered = 0;
    g_bFilterTableOpen = 0;
    g_bBufferTriggered = 0;
    g_bMonitoringStartBusy = 0;
    g_bBufferWrapped = 0;
    g_bTriggerOccurred = 0;
    g_bTriggerLatched = 0;
    g_bFrameResponderOn = 0;
    g_bProgramBlockStale = 0;
    g_bLinEmulationConfigured = 0;
    g_bDiagFrameMode = 0;
    g_bDiagSignalEditor = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetAppCoreGlobals);
} // namespace
