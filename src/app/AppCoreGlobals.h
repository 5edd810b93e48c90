#pragma once
// Program-wide flags of the application core: view kinds and the open/closed state of the views, the start-up
// connection switches, the software filter switches and the feature flags the toolbar toggles. Plain u32 words
// holding 0 or 1 unless said otherwise; all live on the user-interface thread.
#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"

#include <QString>

#include <cstdint>

class QWidget;

// ---- View kinds (1 to 19, see CTavorlinDoc) and the views' state
extern uint32_t g_nCurrentViewKind;  // the kind of view whose document or frame is being made or refreshed
extern uint32_t g_nActiveViewKind;   // index of the child frame that last took the focus
extern uint32_t g_bOpenViewFromMenu; // 1 while views are opened by a menu command (0 while a configuration loads)
// The same word as g_bOpenViewFromMenu: set by the Display commands, cleared while a configuration reopens views.
extern uint32_t &g_bViewOpenedByCommand;
extern uint32_t g_bScrollingViewClosed;
extern uint32_t g_bInPlaceViewClosed;
extern uint32_t g_bOfflineViewClosed;
extern uint32_t g_bSignalViewClosed;
extern uint32_t g_bStatusViewClosed;
extern uint32_t g_bStatisticsViewClosed;
extern uint32_t g_bTransmitViewClosed;
extern uint32_t g_bPlaybackViewClosed;
extern uint32_t g_bScrollingViewOpen;
extern uint32_t g_bInPlaceViewOpen;
extern uint32_t g_bInPlaceViewActive;
extern uint32_t g_bInfoViewActive;
extern uint32_t g_bInfoViewOpen;
extern uint32_t g_bSignalViewOpen;
// The child frame of each view kind (set when its frame is made), the frame to activate.
extern QWidget *g_pScrollingFrame;
extern QWidget *g_pInPlaceFrame;
extern QWidget *g_pOfflineFrame;
extern QWidget *g_pSignalFrame;
extern QWidget *g_pStatusFrame;
extern QWidget *g_pStatisticsFrame;
extern QWidget *g_pTransmitFrame;
extern QWidget *g_pPlaybackFrame;
extern QWidget *g_pDiagRespFrame;
extern QWidget *g_pStatGraphFrame;
extern QWidget *g_pLinInfoFrame;
extern QWidget *g_pInPlaceView;   // the in-place monitor view while it exists
extern QWidget *g_pScrollingView; // the scrolling monitor view while it exists

// ---- Start-up and connection
extern uint32_t g_bQuietConnect;         // no message when the device cannot be reached
extern uint32_t g_bRequestAllChannelBtr; // the bit-timing request after a connection covers every channel
extern uint32_t g_nChannelMaskCopy;      // copy of the channel mask taken at the very start
extern uint32_t g_bSettingsChanged;      // the device address was changed in this run
extern uint32_t g_bSchedulerCriticalTft; // [SCHEDULETFT] CRITICAL
extern uint32_t g_bSchedulerCriticalUcs; // [SCHEDULEUCS] CRITICAL
extern QString g_strReservedConfigFile;  // "VXDefault.tvl"

// ---- Software receive filter (g_bFilterOn is the filter switch itself)
extern uint32_t &g_bSoftwareFilterOn;    // the same word as g_bFilterOn
extern uint32_t g_bFilterOff;            // 1 while the filter is off; enables Filter ON
extern uint32_t g_bCapturedModeFiltered; // the Captured Mode the buffer configuration shows: 1 Filtered, 0 All
extern uint32_t g_bFilterTableOpen;      // 1 while the filter table dialog runs

// ---- Monitoring, triggers and features
extern uint32_t g_bBufferTriggered;     // buffer fill mode "Triggered"
extern uint32_t g_bMonitoringStartBusy; // a Monitoring Start runs; cleared by the start guard timer
extern uint32_t g_bBufferWrapped;       // the frame store wrapped since the last clear
extern uint32_t g_bTriggerOccurred;
extern uint32_t g_bTriggerLatched;
extern uint32_t g_bFrameResponderOn;       // the frame responder answers received frames
extern uint32_t &g_bProgramBlocksOn;       // the same word as g_bProgramBlocksEnabled
extern uint32_t g_bProgramBlockStale;      // device or configuration changed since the last download
extern uint32_t g_bLinEmulationConfigured; // LIN emulation configured on some channel
extern uint32_t g_bDiagFrameMode;          // the frame and signal editors work on diagnostic frames
// 1 while "Diag. Signal Data" runs the signal editor: it opens in its diagnostic variant ("Diag." caption, the
// diagnostic frames), as the item says.
extern uint32_t g_bDiagSignalEditor;
