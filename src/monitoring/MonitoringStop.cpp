// Monitoring Stop: offline first, then the device quieted in a fixed order, the run's timers and lists ended,
// the buffer positions kept and the stored frames handed to the offline side. No device status is looked at.
#include "monitoring/MonitoringControl.h"

#include "app/AppCoreGlobals.h"
#include "monitoring/MonitoringTimers.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "app/VXDevice.h"
#include "device/VXKorvane.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagMonitoring.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "lin/LinFrmInfoFormView.h"
#include "mainframe/MainFrameServices.h"
#include "mainframe/MainFrameState.h"
#include "monitor/MonitoringOperations.h"
#include "monitor/ScrollingMonitorRefresh.h"
#include "app/CaptureTimeBase.h"
#include "app/MonitoringFlags.h"
#include "monitoring/MonitoringFrameHooks.h"
#include "monitoring/MonitoringInPlaceSteps.h"
#include "monitoring/MonitoringViewSteps.h"
#include "monitoring/MonitoringWindows.h"
#include "platform/PrivateProfile.h"
#include "platform/ResString.h"
#include "platform/TimerHost.h"
#include "transmit/TftFrameNode.h"
#include "transmit/TransmitViewHooks.h"

#include <QDateTime>
#include <QLocale>

#include <cstdlib>
#include <ctime>
#include <optional>

using platform::TimerHost;

QString LocalTimeText(const QDateTime &t);
QString CTimeTextOf(time_t t);

namespace {

constexpr unsigned kMsgUploadingBuffer = 63581;
constexpr unsigned kMsgStartPlayback = 63656;
constexpr unsigned kMsgStopPlayback = 63587;

bool IsCanCard(uint8_t card)
{
    switch (card) {
    case 0x2D:
    case 0x23:
    case 0x21:
    case 0x22:
    case 0x2E:
    case 0x2F:
    case 0x25:
    case 0x28:
    case 0x26:
    case 0x27: return true;
    default: return false;
    }
}

void Info(const QString &text)
{
    COzmSFPMgr::GetInstance()->AppendStatusMessage(text);
}

void EndAndDestroy(uint32_t schedulerId)
{
    g_pVXDevice->EndScheduler(schedulerId);
    g_pVXDevice->DestroyScheduler(schedulerId);
}

} // namespace

void CMonitoringControl::StopPeriodicTransmissions()
{
    CTavorlinApp &app = TheApp();
    TransmitState &tx = COzmGlobalsMgr::GetInstance()->m_TransmitState;
    for (TftFrameNode *row = tx.pTftHead; row != nullptr && row->pNext != nullptr; row = row->pNext) {
        if (row->bSchedulerActive == 0)
            continue;
        if (row->nChannel >= 1 && row->nChannel <= 12) {
            EndAndDestroy(uint32_t(row->nSchedulerId));
            row->bSchedulerActive = 0;
            row->nSchedulerId = 0;
            Info(QStringLiteral("End : Periodic Transmission"));
        } else if (row->nChannel == 0) {
            // The row's own record, whatever order the rows were started in; without one nothing is known of
            // the row's schedulers and none is ended.
            if (AllActivePeriodicRecord *rec = TakeAllActiveRecord(row->nSerial)) {
                for (uint32_t c = 0; c < 12; ++c) {
                    // A channel on which the start made no scheduler is passed over: its recorded identifier
                    // belongs to no transmission of this row and may be another feature's scheduler.
                    if ((app.m_nChannelMask & (1u << c)) == 0 || rec->abStarted[c] == 0)
                        continue;
                    EndAndDestroy(rec->aSchedulerId[c]);
                    Info(QStringLiteral("End : Periodic Transmission"));
                }
                delete rec;
            }
            row->bSchedulerActive = 0;
        }
    }
}

void CMonitoringControl::KeepBufferPositions()
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const FrameBufferSettings &fb = store->m_FrameBufferSettings;
    CFrameStoreNode *node = store->m_FrameStoreList.GetHead();
    if (g_bBufferEmpty != 0 || node == nullptr)
        return;
    const uint32_t writeIndex = node->m_BufferA.GetWriteIndex();
    const uint32_t readIndex = node->m_BufferA.GetReadIndex();
    g_nKeptRecordCount = writeIndex;
    g_nStoreStopIndex = writeIndex;
    if (g_nBufferWraps != 0)
        g_nLineNumberOffset += g_nStoreStopIndex;
    if (fb.bBufferFull == 1 || fb.bBufferWrapped == 1 || g_nBufferWraps > 0)
        g_nKeptRecordCount = 0;
    if (writeIndex != readIndex && readIndex > writeIndex && fb.bBufferWrapped == 0)
        ++g_nBufferWraps;
}

void CMonitoringControl::OnMonitoringStop()
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const ChannelHwConfig &hw = store->m_ChannelHwConfig;
    const uint32_t selected = SelectedChannelMask();
    const bool quiet = app.m_bStartForDownload != 0;

    // ---- Going offline: nothing received from here on is stored.
    g_bScrollRowClicked = 0;
    g_bOffline = 1;
    m_bRunNotStopped = 0;
    g_bMonitoringRunning = 0;
    if (g_bPlaybackActive != 0 && g_pPlaybackView != nullptr)
        g_pPlaybackView->EnableStartStop(false);
    CScrollingMonitorRefresh::Stop();
    if (TheMonitoringFrameHooks().setMonitoringPane)
        TheMonitoringFrameHooks().setMonitoringPane(QStringLiteral("Offline"));
    else if (IMainFrameServices *frame = GetMainFrameServices())
        frame->SetPaneText(1, QStringLiteral("Offline"));
    monitoring_views::StopViewTimers();
    monitor_view_steps::StopSignalTimers();

    // ---- Quieting the device (there is always a device object in the program; without one only the program's
    // own state goes offline).
    if (g_pVXDevice == nullptr) {
        g_bMonitoringStopped = 1;
        g_bCaptureReady = 1;
        g_bMonitoringStarted = 0;
        g_bPlaybackActive = 0;
        return;
    }
    if (g_bProgramBlocksEnabled == 1)
        g_pVXDevice->SendClientEvent(5, 0);
    for (uint32_t c = 0; c < 12; ++c)
        if ((selected & (1u << c)) != 0)
            g_pVXDevice->SetChannelFilterMode(hw.abChannelMap[c], 0);
    const uint32_t channelCount = std::min<uint32_t>(uint32_t(std::max<int16_t>(app.m_nChannelCount, 0)), 12);
    for (uint32_t c = 0; c < channelCount; ++c) {
        if ((selected & (1u << c)) != 0 && IsCanCard(hw.abCardType[c])) {
            g_pVXDevice->CardIoctl11220001(hw.abChannelMap[c]);
            g_pVXDevice->CardIoctl11100017(hw.abChannelMap[c], 0);
        }
    }
    for (uint32_t c = 0; c < channelCount; ++c)
        if (hw.abCardType[c] == 0x73)
            g_pVXDevice->CardIoctl11900005Clear(hw.abChannelMap[c]);
    COzmSFPMgr::GetInstance()->StopTesterPresent(0);
    if (g_bLinEmulationConfigured == 1)
        StopLinEmulation();
    StopDiagChannelsOnDevice();
    // The data-packet capture ends and the diagnostic channel returns to the active one.
    DiagOnMonitoringStop();
    // The scheduler's delayed start of the run, still waiting when the Stop comes within its 250 ms (a Stop
    // clicked while the start ran), would begin transmitting after the run has ended.
    TimerHost::Main().KillTimer(TIMER_UCS_START);
    if (g_bPlaybackActive == 0 && !quiet && m_bUcsRunActive == 1) {
        if (!app.m_SchedulerSequence.anSchedulerIds.empty())
            app.DestroyAllSchedulers();
    }
    m_bUcsRunActive = 0;
    if (store->m_bTriggeredCapture == 1) {
        TriggerSettings &ts = store->m_TriggerSettings;
        const uint32_t count = std::min<uint32_t>(ts.nConfiguredTriggerCount, 10);
        for (uint32_t i = 0; i < count; ++i) {
            TriggerRecord &r = store->m_aTriggers[i];
            if (r.TriggerType == 2)
                TimerHost::Main().KillTimer(r.FrameCondition.TimeOutTimerId);
            r.FrameCondition.TimeOutTimerId = 0;
        }
        ts.bTriggerOccurred = 0;
        ts.nTriggerStopIndex = 0;
    }
    StopPeriodicTransmissions();

    // ---- Keeping the buffer.
    KeepBufferPositions();
    g_bBufferReadyOffline = 1;
    g_bPlaybackRestart = 1; // the next playback starts monitoring again, from the first stored record
    g_strStopTime = LocalTimeText(QDateTime::currentDateTime());
    // The end of a playback is the end of the stored buffer only when the playback run stored frames of its own.
    CFrameStoreNode *head = store->m_FrameStoreList.GetHead();
    if (g_bPlaybackActive == 0 || (head != nullptr && head->m_BufferA.GetWriteIndex() != m_nPlaybackStartWriteIndex)) {
        app.m_tCaptureStop = time(nullptr);
        app.m_strCaptureStopText = CTimeTextOf(app.m_tCaptureStop);
    }
    monitoring_views::ShowOffline();
    Info(QStringLiteral("Logged Out ") + g_strStopTime);
    NotifyTransmitTableMonitoringStopped(); // the open transmit frame table is editable again
    monitoring_views::SetScrollCommandsOffline();
    g_bMonitoringStopped = 1;
    g_bCaptureReady = 1; // the offline buffer view pages through this capture
    g_bMonitoringStarted = 0;
    g_bTriggerLatched = 0;
    g_pVXDevice->SetLinkFlags();

    const int sort = std::atoi(platform::GetPrivateProfileString(QStringLiteral("SORT"), QStringLiteral("Sort"),
                                                                 QString(), 10, app.m_strIniPath)
                                   .toLatin1()
                                   .constData());
    CFrameStoreNode *node = store->m_FrameStoreList.GetHead();
    if (g_bBufferEmpty == 0 && sort == 1 && node != nullptr) {
        const FrameBufferSettings &fb = store->m_FrameBufferSettings;
        const bool wrapped = fb.bBufferFull == 1 || fb.bBufferWrapped == 1 || g_nBufferWraps > 0;
        const uint32_t n = wrapped ? fb.nCapacity : node->m_BufferA.GetWriteIndex();
        if (g_bPlaybackActive == 0 && n != 0) {
            node->m_BufferA.SortByTime(0, n - 1);
            node->m_BufferA.InsertionSort(0, n - 1);
            // Sorted, a wrapped store holds its oldest record in slot 0: the views, the buffer files and the
            // playback start there, not at the slot the writer stopped at.
            if (wrapped)
                g_nStoreStopIndex = 0;
        }
    }
    app.CloseSignalLogFile();
    if (g_bScrollingViewOpen != 0 && g_bPlaybackActive == 0 && !quiet) {
        g_bMonitorPaused = 0;
        // The "Uploading buffer" notice for the time of the hand-over.
        if (TheMonitoringFrameHooks().showConnectWindow) {
            TheMonitoringFrameHooks().showConnectWindow(platform::ResString(kMsgUploadingBuffer));
            monitoring_views::StopScrollingMonitor();
            TheMonitoringFrameHooks().showConnectWindow(QString());
        } else if (IMonitoringWindows *windows = GetMonitoringWindows()) {
            windows->ShowConnectNotice(platform::ResString(kMsgUploadingBuffer));
            monitoring_views::StopScrollingMonitor();
            windows->ShowConnectNotice(QString());
        }
    }

    // ---- Ending the run on the device and in the views.
    if (g_bProgramBlocksEnabled == 1)
        g_pVXDevice->StopProgram(0);
    if (g_bPlaybackActive != 0 && g_pPlaybackView != nullptr && g_bPlaybackStopRequested == 0) {
        // The button turns back to Start when it shows Stop.
        const std::optional<QString> formText = g_pPlaybackView->FormStartStopText();
        if (!formText || *formText == platform::ResString(kMsgStopPlayback))
            g_pPlaybackView->SetStartStopText(platform::ResString(kMsgStartPlayback));
        g_bBufferReadyOffline = 1;
        g_bPlaybackRestart = 1;
        g_nPlaybackStep = 1;
        if (IMainFrameServices *frame = GetMainFrameServices())
            frame->PlaybackWrapSeen() = 0;
        const uint32_t lastScheduler = GetMainFrameServices() ? GetMainFrameServices()->PlaybackLastScheduler() : 0;
        EndAndDestroy(0);
        for (uint32_t id = 1; id <= lastScheduler; ++id)
            EndAndDestroy(id);
        g_pPlaybackView->EnableStartStop(g_bBufferEmpty == 0);
        g_nPlaybackReadIndex = 0;
        g_nPlaybackStep = 1;
    }
    monitoring_views::UpdatePlaybackButtonOffline();
    monitor_view_steps::RefreshInPlaceAfterStop();
    lin::UpdateSendButtonsOfOpenView();
    TransmitState &tx = store->m_TransmitState;
    while (tx.pStartCopyHead != nullptr) {
        TftFrameNode *next = tx.pStartCopyHead->pNext;
        delete tx.pStartCopyHead;
        tx.pStartCopyHead = next;
    }
    g_pVXDevice->ResetTimerSlots();
    // A playback of a wrapped store held the store's records for reading; the store reads normally again.
    if (g_bPlaybackActive != 0 && node != nullptr)
        node->m_BufferA.SetHold(false);
    g_bPlaybackActive = 0;
    TimerHost::Main().KillTimer(kTimerDiagMultiResponse);
    if (auto *korvane = dynamic_cast<CVXKorvane *>(g_pVXDevice))
        korvane->FreeSchedulerTable();
}
