// Update of the device schedulers of the transmit frame table's running periodic rows.
#include "app/AppCoreGlobals.h"
#include "app/CmdUI.h"
#include "app/TavorlinApp.h"
#include "app/VXDevice.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "app/MonitoringFlags.h"
#include "mainframe/MainFrameServices.h"
#include "transmit/HotKeyFrameText.h"
#include "transmit/TftFrameNode.h"
#include "transmit/TftWireFrame.h"
#include "transmit/TransmitTableState.h"
#include "transmit/ui/TransmitView.h"

#include <QCoreApplication>

namespace {

// A running row on one channel gets a new scheduler with its current data. A scheduler the device refuses is
// destroyed again and the row is stopped, without an id (which the device may give to another scheduler), and an
// Information line says so.
void RestartRowScheduler(TftFrameNode *row)
{
    if (g_pVXDevice == nullptr)
        return;
    uint32_t id = 0;
    if (!tft::WireIdentifier(row->strFrameId, row->strProtocol, &id))
        return; // an identifier that is not hexadecimal is not sent
    uint32_t flags = uint32_t(row->nFlags);
    if (g_bSchedulerCriticalTft != 0 && row->nIntervalMs < 40)
        flags |= 2;
    const uint32_t length = tft::WireLength(row->nDataCount, row->strProtocol);
    uint8_t *data = BuildHotKeyData(row->strData);
    uint32_t sched = 0;
    uint32_t status =
        g_pVXDevice->NewPeriodicScheduler(uint32_t(row->nChannel), -1, uint32_t(row->nIntervalMs), flags, &sched);
    if (status == 0) {
        status = g_pVXDevice->AddSchedulerMessage(sched, id, data, length, flags, uint32_t(row->nChannel));
        if (status == 0)
            status = g_pVXDevice->BeginScheduler(sched);
        if (status != 0)
            g_pVXDevice->DestroyScheduler(sched);
    }
    delete[] data;
    if (status == 0) {
        row->nSchedulerId = int32_t(sched);
        return;
    }
    row->bSchedulerActive = 0;
    row->nSchedulerId = -1;
    COzmSFPMgr::GetInstance()->AppendStatusMessage(
        QCoreApplication::translate("CTransmitView",
                                    "Update: the device refused the scheduler of frame %1 on channel %2 (status %3); "
                                    "the frame is stopped.")
            .arg(row->strFrameId)
            .arg(row->nChannel)
            .arg(status));
}

} // namespace

void CTransmitView::OnUpdateSchedulers()
{
    g_bTftUpdatePending = 0;
    CTavorlinApp &app = TheApp();
    IMainFrameServices *frame = GetMainFrameServices();
    const QString hotKey = g_strScheduledHotKey;
    TftFrameNode *head = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;

    // Stop every running row of the hot key.
    for (TftFrameNode *row = head; row != nullptr && row->pNext != nullptr; row = row->pNext) {
        if (row->strHotKey != hotKey || row->bSchedulerActive == 0)
            continue;
        if (row->nChannel >= 1 && row->nChannel <= 12) {
            if (g_pVXDevice != nullptr && row->nSchedulerId >= 0) {
                g_pVXDevice->EndScheduler(uint32_t(row->nSchedulerId));
                g_pVXDevice->DestroyScheduler(uint32_t(row->nSchedulerId));
            }
            row->nSchedulerId = -1; // gone: the device may hand the id to another scheduler
            continue;               // stays marked as running: the second pass restarts it
        }
        if (row->nChannel != 0)
            continue;
        // The row's own record (by its serial): without one nothing is known of the row's schedulers, and none
        // is ended; another all-active row's record is never taken.
        AllActivePeriodicRecord *rec = TakeAllActiveRecord(row->nSerial);
        if (rec != nullptr && frame != nullptr) {
            for (int k = 0; k < 12; ++k) {
                if ((app.m_nChannelMask & (1u << k)) == 0 || rec->abStarted[k] == 0)
                    continue;
                row->nChannel = k + 1;
                row->nSchedulerId = int32_t(rec->aSchedulerId[k]);
                frame->SendPeriodicHotKeyFrames(row);
                row->bSchedulerActive = 1;
            }
        }
        delete rec;
        row->bSchedulerActive = 0;
        row->nChannel = 0;
        row->nSchedulerId = -1;
    }

    // Start them again with their current data.
    for (TftFrameNode *row = head; row != nullptr && row->pNext != nullptr; row = row->pNext) {
        if (row->strHotKey != hotKey)
            continue;
        if (row->nChannel >= 1 && row->nChannel <= 12 && row->bSchedulerActive != 0) {
            RestartRowScheduler(row);
        } else if (row->nChannel == 0 && row->bSchedulerActive == 0 && frame != nullptr) {
            auto *rec = new AllActivePeriodicRecord;
            rec->nRowSerial = row->nSerial;
            for (int k = 0; k < 12; ++k) {
                if ((app.m_nChannelMask & (1u << k)) == 0)
                    continue;
                row->nChannel = k + 1;
                frame->SendPeriodicHotKeyFrames(row);
                if (row->bSchedulerActive != 0) {
                    rec->aSchedulerId[k] = uint32_t(row->nSchedulerId);
                    rec->abStarted[k] = 1;
                }
                row->nSchedulerId = 0;
                row->bSchedulerActive = 0;
            }
            row->bSchedulerActive = 1;
            row->nChannel = 0;
            AppendAllActiveRecord(rec);
        }
    }

    if (app.m_bUcsEnabled != 0) {
        app.DestroyAllSchedulers();
        app.StartUcsSchedules();
    }
}

void CTransmitView::OnUpdateUpdateSchedulers(CCmdUI *cmd) const
{
    cmd->Enable(g_bTftUpdatePending != 0 || (TheApp().m_bUcsEnabled != 0 && g_bOffline == 0));
}
