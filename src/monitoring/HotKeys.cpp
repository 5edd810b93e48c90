/*
 * Handles a key press in the main window: monitoring control, the key trigger, the transmit rows
 * bound to the key and last the diagnostic services. OnHotKey filters the key and walks the
 * transmit list, DispatchRow picks the way of sending, and ToggleAllActive starts or stops a
 * periodic row on several channels. Rows carry their scheduler state between presses, so the same
 * key starts a periodic row and later stops it.
 */
#include "monitoring/HotKeys.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "app/VXDevice.h"
#include "framework/StatusViewSink.h"
#include "diagnostics/DiagHotKeys.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ViewMgr.h"
#include "mainframe/MainFrameServices.h"
#include "mainframe/MainFrameState.h"
#include "monitoring/MonitoringCommands.h"
#include "app/MonitoringFlags.h"
#include "monitoring/MonitoringViewSteps.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"
#include "transmit/TftFrameNode.h"

#include <QDateTime>
#include <QLocale>

// Set while the message about an uninitialized channel is up, so a key that arrives meanwhile is
// dropped instead of opening a second message.
uint32_t g_bHotKeyMessageOpen = 0;
uint32_t g_bDbImportBusy = 0;

namespace {

constexpr unsigned kMsgChannelNotInitialized = 90;
constexpr unsigned kMsgNoChannelInitialized = 63240;

// Indexed by channel minus 1 and cleared at each handled key press, so several rows on one
// disabled channel give a single message per press.
uint32_t s_abChannelWarned[12] = {};

void ResetHotKeyState()
{
    g_bHotKeyMessageOpen = 0;
    g_bDbImportBusy = 0;
    for (uint32_t &w : s_abChannelWarned)
        w = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetHotKeyState);

void Info(const QString &text)
{
    COzmSFPMgr::GetInstance()->AppendStatusMessage(text);
}

// An "All Active" periodic row: started on every enabled channel, or stopped on the channels its own record
// started, in ascending channel order. The record is found by the row's serial, so that another all-active row's
// schedulers are never ended by this row's key.
void ToggleAllActive(IMainFrameServices *frame, TftFrameNode *row)
{
    const uint32_t enabled = TheApp().m_nChannelMask;
    // The row's flag is the toggle: 0 means this press starts the schedulers, anything else means
    // it stops them.
    if (row->bSchedulerActive == 0) {
        auto *rec = new AllActivePeriodicRecord;
        rec->nRowSerial = row->nSerial;
        for (uint32_t c = 1; c <= 12; ++c) {
            if ((enabled & (1u << (c - 1))) == 0)
                continue;
            // The row doubles as the parameter block of the call. It gets one channel and a
            // cleared scheduler state, and the result is read back from the same fields.
            row->nChannel = int32_t(c);
            row->nSchedulerId = 0;
            row->bSchedulerActive = 0;
            frame->SendPeriodicHotKeyFrames(row);
            // A channel where no scheduler was made (limit reached, LIN emulation) is marked as such, so that
            // its stop ends nothing.
            if (row->bSchedulerActive != 0 && row->nSchedulerId >= 0) {
                rec->aSchedulerId[c - 1] = uint32_t(row->nSchedulerId);
                rec->abStarted[c - 1] = 1;
            }
            // Cleared again so that the next channel does not start with this channel's scheduler.
            row->nSchedulerId = 0;
            row->bSchedulerActive = 0;
        }
        // The row ends as active with channel 0. The 0 brings the next press back to this
        // function, and the flag sends it to the stop branch.
        row->bSchedulerActive = 1;
        row->nChannel = 0;
        // The list keeps the record from here on; the stop branch takes it out by serial and
        // deletes it.
        AppendAllActiveRecord(rec);
        return;
    }
    if (AllActivePeriodicRecord *rec = TakeAllActiveRecord(row->nSerial)) {
        for (uint32_t c = 1; c <= 12; ++c) {
            if ((enabled & (1u << (c - 1))) == 0 || rec->abStarted[c - 1] == 0)
                continue;
            // The reverse of the start: the row gets the channel's saved scheduler id and the
            // active flag, so the periodic call ends that scheduler.
            row->nChannel = int32_t(c);
            row->nSchedulerId = int32_t(rec->aSchedulerId[c - 1]);
            row->bSchedulerActive = 1;
            frame->SendPeriodicHotKeyFrames(row);
        }
        delete rec;
    }
    // Also done when no record was found, so the row can't stay active with nothing to stop.
    row->bSchedulerActive = 0;
    row->nChannel = 0;
}

// Chooses the send call for one row. A "Periodic" row with an interval of 0 counts as not periodic
// and is sent like a one-shot row.
void DispatchRow(IMainFrameServices *frame, TftFrameNode *row)
{
    const bool periodic = row->strType == QLatin1String("Periodic") && row->nIntervalMs != 0;
    if (!periodic) {
        if (row->nAssociate != 0)
            frame->SendHotKeyFrames(row);
        else
            frame->SendOneShotHotKeyFrames(row);
        return;
    }
    if (row->nChannel == 0) {
        ToggleAllActive(frame, row);
        return;
    }
    // An associated row starts through SendHotKeyFrames, but once its scheduler is active the next
    // press goes to the periodic call.
    if (row->nAssociate != 0 && row->bSchedulerActive == 0)
        frame->SendHotKeyFrames(row);
    else
        frame->SendPeriodicHotKeyFrames(row);
}

} // namespace

void OnHotKey(const char *keyText, uint32_t keyCode)
{
    if (keyText == nullptr || g_bHotKeyMessageOpen != 0 || g_bDbImportBusy != 0 || TheApp().m_bImportBusy != 0)
        return;
    const QString key = QString::fromLatin1(keyText);
    IMainFrameServices *frame = GetMainFrameServices();
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();

    // Offline, only Ctrl B has an effect; triggers, rows and diagnostic services are not reached.
    if (g_bOffline != 0) {
        if (key == QLatin1String("Ctrl B") && frame != nullptr)
            frame->OnClearBuffer();
        return;
    }
    // The event carries only the low byte of the key code: 0x141 is sent as 0x41.
    if (g_bProgramBlocksEnabled == 1 && g_pVXDevice != nullptr)
        g_pVXDevice->SendClientEvent(1, uint8_t(keyCode & 0xFF));
    // There is no return here, so Esc still passes through the steps below, the diagnostic
    // services included.
    if (key == QLatin1String("Esc"))
        RunMonitoringStopCommand();
    // "P": the scrolling monitor pauses on the frames stored so far, as its Pause does at a stop.
    if (g_bOffline == 0 && key == QLatin1String("P") && g_bScrollingViewOpen != 0)
        monitoring_views::StopScrollingMonitor();
    for (uint32_t &w : s_abChannelWarned)
        w = 0;

    // The key trigger: once per run, in frame-triggered storage, while no capture is under way.
    if (key == QLatin1String("Ctrl T") && g_bTriggerOccurred == 0 && g_bFrameTriggerOn != 0 && g_bOffline == 0 &&
        g_bTriggerLatched == 0) {
        // This flag and g_bTriggerOccurred are both tested above, so another Ctrl T does nothing
        // until both have been cleared elsewhere.
        g_bTriggerLatched = 1;
        Info(QStringLiteral("Key Trigger has occurred"));
        // The C locale keeps the line independent of the user's settings, for example "At
        // 14:03:09".
        Info(QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("'At 'HH:mm:ss")));
        CViewMgr *views = CViewMgr::GetInstance();
        if (views->m_bStatusViewOpen != 0 && views->m_pStatusView != nullptr)
            views->m_pStatusView->SetTriggerStatus(QStringLiteral("Key Trigger has occurred"));
        if (g_bProgramBlocksEnabled == 1 && g_pVXDevice != nullptr)
            g_pVXDevice->SendClientEvent(3, 0);
        g_bTriggerOccurred = 1;
        store->m_nEventTriggerState = 1;
        if (g_pVXDevice != nullptr)
            g_pVXDevice->ReportTriggerOccurred(QString(), false, true);
    }

    // This return also skips the diagnostic services at the end.
    if (app.m_nChannelMask == 0) {
        platform::MessageService::ShowId(kMsgNoChannelInitialized, platform::MsgOk);
        return;
    }
    TftFrameNode *head = store->m_TransmitState.pTftHead;
    // The walk stops at the node without a successor, so the last node is never sent and a list of
    // one node has no rows.
    for (TftFrameNode *row = head; row != nullptr && row->pNext != nullptr; row = row->pNext) {
        // Tested before the key is compared, so the line appears for any key once the list has a
        // row; the break keeps it to one line per press.
        if (g_bMonitoringStarted == 0) {
            Info(QStringLiteral("Monitoring is not yet started."));
            break;
        }
        if (row->strHotKey != key)
            continue;
        if (frame == nullptr)
            break;
        // The break ends only the row loop. Rows before this one have already been sent, and the
        // diagnostic services still get the key.
        if (!frame->CanAssignHotKey(key)) {
            platform::MessageService::Show(QStringLiteral("Cannot assign a single hotkey for more than 16 Frames."),
                                           platform::MsgOk);
            break;
        }
        if (row->nChannel >= 1 && row->nChannel <= 12) {
            const uint32_t c = uint32_t(row->nChannel);
            // Channel 3 is bit 2 of the mask, value 4.
            if ((app.m_nChannelMask & (1u << (c - 1))) == 0) {
                if (s_abChannelWarned[c - 1] == 0) {
                    g_bHotKeyMessageOpen = 1;
                    platform::MessageService::Show(
                        g_astrChannelNames[c - 1] + platform::ResString(kMsgChannelNotInitialized), platform::MsgOk);
                    g_bHotKeyMessageOpen = 0;
                    s_abChannelWarned[c - 1] = 1;
                }
                continue;
            }
        } else if (row->nChannel != 0) {
            continue;
        }
        DispatchRow(frame, row);
    }
    // The diagnostic service keys.
    SendDiagServiceForHotKey(key, keyCode);
}
