// Stopping the rows of a scheduler start the device refused.
#include "transmit/RefusedSchedulerRows.h"

#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "transmit/TftFrameNode.h"

#include <QCoreApplication>

namespace tft {

int StopRowsOfRefusedScheduler(uint32_t schedulerId, uint32_t status)
{
    int stopped = 0;
    for (TftFrameNode *row = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
         row != nullptr && row->pNext != nullptr; row = row->pNext) {
        // All Active rows keep no scheduler of their own (their ids are kept per channel elsewhere).
        if (row->bSchedulerActive == 0 || row->nChannel < 1 || row->nChannel > 12 || row->nSchedulerId < 0 ||
            uint32_t(row->nSchedulerId) != schedulerId)
            continue;
        row->bSchedulerActive = 0;
        row->nSchedulerId = -1;
        ++stopped;
        COzmSFPMgr::GetInstance()->AppendStatusMessage(
            QCoreApplication::translate("TransmitRows",
                                        "The device refused the scheduler of frame %1 on channel %2 (status %3); the "
                                        "frame is stopped.")
                .arg(row->strFrameId)
                .arg(row->nChannel)
                .arg(status));
    }
    return stopped;
}

} // namespace tft
