/*
 * Holds the shared state words of monitoring control with their start values, and a singly linked
 * list of scheduler records with head and tail pointers. Records join at the tail and are taken
 * out by row serial from wherever they stand, so the list stays oldest first. Head and tail are
 * either both null or both set, and appending and taking keep it so. A reset function, registered
 * during static initialisation, puts the start values back and deletes the records still linked.
 */
#include "app/BufferSaveFailure.h"
#include "app/MonitoringFlags.h"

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
uint32_t g_bBufferSaveFailed = 0;
uint32_t g_bManualTriggerTaken = 0;
uint32_t g_bDeferredStopPending = 0;
uint32_t g_bMultiFrameMonitorOpen = 0;
uint32_t g_bMonitorPaused = 0;
uint32_t g_nLineNumberOffset = 0;
uint32_t g_bStartConnectFailed = 0;
uint32_t g_bMonitoringStopped = 1;
uint32_t g_bBufferReadyOffline = 0;
uint32_t g_bScrollRowClicked = 0;
uint32_t g_bDig1Checked = 0;
uint32_t g_bDig2Checked = 0;
QString g_strStartTime;
QString g_strStopTime;
AllActivePeriodicRecord *g_pAllActivePeriodicHead = nullptr;
AllActivePeriodicRecord *g_pAllActivePeriodicTail = nullptr;

void AppendAllActiveRecord(AllActivePeriodicRecord *rec)
{
    // Cleared here because the new record becomes the end of the list; a link left from earlier
    // use would let a walk run on past it.
    rec->pNext = nullptr;
    if (g_pAllActivePeriodicTail != nullptr)
        g_pAllActivePeriodicTail->pNext = rec;
    else
        g_pAllActivePeriodicHead = rec;
    g_pAllActivePeriodicTail = rec;
}

AllActivePeriodicRecord *TakeAllActiveRecord(uint32_t rowSerial)
{
    // Trails rec by one record, since a node can only be unlinked through the one before it; null
    // means that rec is the head.
    AllActivePeriodicRecord *previous = nullptr;
    for (AllActivePeriodicRecord *rec = g_pAllActivePeriodicHead; rec != nullptr; previous = rec, rec = rec->pNext) {
        if (rec->nRowSerial != rowSerial)
            continue;
        (previous != nullptr ? previous->pNext : g_pAllActivePeriodicHead) = rec->pNext;
        // With a single record previous is null, so the tail becomes null together with the head
        // and the next append starts a new list.
        if (g_pAllActivePeriodicTail == rec)
            g_pAllActivePeriodicTail = previous;
        rec->pNext = nullptr;
        return rec;
    }
    return nullptr;
}

namespace {
void ResetMonitoringGlobals()
{
    // Repeats the initialisers of the definitions above; a word added there needs its line here as
    // well, or it keeps its value across a reset.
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
    g_bBufferSaveFailed = 0;
    g_bManualTriggerTaken = 0;
    g_bDeferredStopPending = 0;
    g_bMultiFrameMonitorOpen = 0;
    g_bMonitorPaused = 0;
    g_nLineNumberOffset = 0;
    g_bStartConnectFailed = 0;
    g_bMonitoringStopped = 1;
    g_bBufferReadyOffline = 0;
    g_bScrollRowClicked = 0;
    g_bDig1Checked = 0;
    g_bDig2Checked = 0;
    g_strStartTime.clear();
    g_strStopTime.clear();
    while (g_pAllActivePeriodicHead) {
        AllActivePeriodicRecord *next = g_pAllActivePeriodicHead->pNext;
        delete g_pAllActivePeriodicHead;
        g_pAllActivePeriodicHead = next;
    }
    // A tail left set would make the next append write into a deleted record.
    g_pAllActivePeriodicTail = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetMonitoringGlobals);
} // namespace
