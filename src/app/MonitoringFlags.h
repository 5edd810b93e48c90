#pragma once
// The flags of monitoring control and of the buffer configuration that the frame store, the device link and the
// views share. Plain u32 words holding 0 or 1 (counts where said).
#include <QString>

#include <cstdint>

extern uint32_t g_bOffline;           // 1 while monitoring is not online
extern uint32_t g_bMonitoringRunning; // 1 from Monitoring Start to Monitoring Stop
extern uint32_t g_bPlaybackActive;    // stored frames are being played back through device schedulers
extern uint32_t g_bSchedulerSequenceRunning;
extern uint32_t g_nKeptRecordCount;   // records of the receive store kept for the next run
extern uint32_t g_bStoreRenewed;      // the configuration stage replaced the frame store node
extern uint32_t g_bStoreFilteredOnly; // storage mode 1 "Filtered", 0 "All"
extern uint32_t g_bFillOnce;          // storage mode "Fill Once" (on by default)
extern uint32_t g_bContinuous;        // storage mode "Continuous"
extern uint32_t g_bFrameTriggerOn;    // trigger kinds of a triggered capture
extern uint32_t g_bTimeoutTriggerOn;
extern uint32_t g_bEventTriggerOn;
extern uint32_t g_bBufferUnsaved;         // the store holds frames that were not saved
extern uint32_t g_bManualTriggerTaken;    // a key or program-block trigger was taken in this run
extern uint32_t g_bDeferredStopPending;   // a stop waits until the scrolling monitor has read up to a position
extern uint32_t g_bMultiFrameMonitorOpen; // the multiple-frame scrolling monitor is open
extern uint32_t g_bMonitorPaused;         // the scrolling monitor is paused: its refresh consumes records unshown
extern uint32_t g_nLineNumberOffset;      // added to the scrolling monitor's line numbers once store A wrapped

// ---- Monitoring Start and Stop
extern uint32_t g_bStartConnectFailed; // the last start ended because the device could not be reached
extern uint32_t g_bMonitoringStopped;  // 1 from Monitoring Stop (and program start) to the next start
extern uint32_t g_bBufferReadyOffline; // the stored frames were handed to the offline side by a stop
extern uint32_t g_bScrollRowClicked;   // the scrolling monitor's record of a clicked row
extern uint32_t g_bDig1Checked;        // the two digital inputs of the IO card are in use
extern uint32_t g_bDig2Checked;
extern QString g_strStartTime; // local time of the last start, "%H: %M: %S  %A %B %d %Y"
extern QString g_strStopTime;  // local time of the last stop, same form

// The scheduler of each enabled channel that an "All Active" periodic row started (element n-1: channel n;
// 0 where the start made no scheduler). One record per running row, oldest first, named by the row's serial: two
// running rows never end each other's schedulers, whatever order they were started or stopped in.
struct AllActivePeriodicRecord {
    uint32_t nRowSerial = 0; // the TftFrameNode::nSerial of the row that started the schedulers
    uint32_t aSchedulerId[12] = {};
    uint32_t abStarted[12] = {}; // 1 where a scheduler was really started on the channel
    AllActivePeriodicRecord *pNext = nullptr;
};
extern AllActivePeriodicRecord *g_pAllActivePeriodicHead;
extern AllActivePeriodicRecord *g_pAllActivePeriodicTail;
// Appends rec (owned by the list from now on) as the newest record.
void AppendAllActiveRecord(AllActivePeriodicRecord *rec);
// Unlinks the record of the row with this serial and hands it to the caller (who deletes it); null when that row
// started none.
AllActivePeriodicRecord *TakeAllActiveRecord(uint32_t rowSerial);

// True when the store wraps round at its end: Continuous or any trigger kind.
inline bool IsWrapModeOn()
{
    return g_bContinuous != 0 || g_bFrameTriggerOn != 0 || g_bTimeoutTriggerOn != 0 || g_bEventTriggerOn != 0;
}
