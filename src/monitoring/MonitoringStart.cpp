// Monitoring Start: checks and resets, the busy guard and the connection, the channel loop, going online.
#include "monitoring/MonitoringControl.h"

#include "app/BufferSaveFailure.h"
#include "app/AppCoreGlobals.h"
#include "app/AppSettings.h"
#include "monitoring/MonitoringTimers.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "device/NetworkFrameIdList.h"
#include "device/SerialPortBridge.h"
#include "device/SerialSettings.h"
#include "app/VXDevice.h"
#include "device/VXKorvane.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagMonitoring.h"
#include "device/KorProtocol.h"
#include "framework/DeviceAddressRules.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "lin/LinFrmInfoFormView.h"
#include "mainframe/MainFrameServices.h"
#include "mainframe/MainFrameState.h"
#include "monitor/MonitoringOperations.h"
#include "monitor/OfflineViewState.h"
#include "monitor/ScrollingMonitorRefresh.h"
#include "monitor/SignalGraphSampling.h"
#include "app/CaptureTimeBase.h"
#include "monitoring/CommunicationCheck.h"
#include "monitoring/ConnectionReport.h"
#include "monitoring/MonitoringCommands.h"
#include "app/MonitoringFlags.h"
#include "monitoring/MonitoringFrameHooks.h"
#include "monitoring/MonitoringInPlaceSteps.h"
#include "monitoring/MonitoringViewSteps.h"
#include "monitoring/MonitoringWindows.h"
#include "platform/Clock.h"
#include "platform/MessageService.h"
#include "platform/PrivateProfile.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"
#include "platform/TimerHost.h"
#include "transmit/TftFrameNode.h"
#include "transmit/TransmitViewHooks.h"

#include <QDateTime>
#include <QLocale>
#include <QPointer>

#include <ctime>

using platform::TimerHost;

namespace {

constexpr unsigned kMsgNoChannels = 63159;
constexpr unsigned kMsgBufferFullAppend = 63293;
constexpr unsigned kMsgBufferNotSaved = 63294;
constexpr unsigned kMsgConnecting = 63808;
constexpr unsigned kMsgChannelFaulty = 63810;
constexpr unsigned kMsgHotKeyLibrary = 111;

MonitoringFrameHooks s_hooks;
bool s_connectWindowUp = false;

void ResetMonitoringControlState()
{
    s_hooks = MonitoringFrameHooks();
    s_connectWindowUp = false;
    CMonitoringControl::Instance().m_bUcsRunActive = 0;
    CMonitoringControl::Instance().m_bRunNotStopped = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetMonitoringControlState);

void Info(const QString &text)
{
    if (!text.isEmpty())
        COzmSFPMgr::GetInstance()->AppendStatusMessage(text);
}

// The connect notice over the main window (a blank text until the start says what it is doing).
void ConnectNotice(const QString &text)
{
    if (s_hooks.showConnectWindow)
        s_hooks.showConnectWindow(text);
    else if (IMonitoringWindows *windows = GetMonitoringWindows())
        windows->ShowConnectNotice(text);
}

// The connect window; without a text it shows its dialog's own.
void ShowConnectWindow(const QString &text)
{
    s_connectWindowUp = true;
    if (!text.isEmpty() || s_hooks.showConnectWindow) {
        ConnectNotice(text.isEmpty() ? QStringLiteral(" ") : text);
        return;
    }
    if (IMonitoringWindows *windows = GetMonitoringWindows())
        windows->OpenConnectDialog();
}

void CloseConnectWindow()
{
    if (!s_connectWindowUp)
        return;
    s_connectWindowUp = false;
    ConnectNotice(QString());
}

// The connection failure text, then where the device was looked for and why the link was not made.
void ReportConnectFailure()
{
    const CTavorlinApp &app = TheApp();
    const QString host = QString::asprintf("%u.%u.%u.%u", app.m_DeviceConnectAddress[0], app.m_DeviceConnectAddress[1],
                                           app.m_DeviceConnectAddress[2], app.m_DeviceConnectAddress[3]);
    const auto *korvane = dynamic_cast<const CVXKorvane *>(g_pVXDevice);
    connection_report::Unreachable(host, kor::DeviceServicePort(),
                                   korvane != nullptr ? korvane->LinkFailure() : QString());
    connection_report::Show();
}

void SetMonitoringPane(const QString &text)
{
    if (s_hooks.setMonitoringPane)
        s_hooks.setMonitoringPane(text);
    else if (IMainFrameServices *frame = GetMainFrameServices())
        frame->SetPaneText(1, text);
}

} // namespace

MonitoringFrameHooks &TheMonitoringFrameHooks()
{
    return s_hooks;
}

// The buffer clear of the save prompt, as the main window does it when it has not installed its own.
static void ClearBufferForStart()
{
    if (s_hooks.clearBuffer) {
        s_hooks.clearBuffer();
        return;
    }
    if (IMainFrameServices *frame = GetMainFrameServices()) {
        frame->ClearBuffer();
        return;
    }
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    if (CFrameStoreNode *node = store->m_FrameStoreList.GetHead()) {
        node->m_BufferA.Reset();
        node->m_BufferB.Reset();
    }
    g_nKeptRecordCount = 0;
    g_nStoreStopIndex = 0;
    g_nBufferWraps = 0;
    store->m_FrameBufferSettings.bBufferWrapped = 0;
    g_bBufferUnsaved = 0;
    g_bBufferSaveFailed = 0;
    g_bBufferEmpty = 1;
}

QString LocalTimeText(const QDateTime &t)
{
    // "%H: %M: %S  %A %B %d %Y" in the C locale's names.
    const QLocale c = QLocale::c();
    return c.toString(t, QStringLiteral("HH: mm: ss  dddd MMMM dd yyyy"));
}

QString CTimeTextOf(time_t t)
{
    char buf[64] = {};
    struct tm parts {};
    if (localtime_r(&t, &parts) == nullptr || strftime(buf, sizeof buf, "%a %b %d %H:%M:%S %Y", &parts) == 0)
        return QString();
    return QString::fromLatin1(buf);
}

bool CMonitoringControl::ChannelsAfterReconnect()
{
    CTavorlinApp &app = TheApp();
    // No connection has brought the device's channel table (the device was not reached at start-up or since):
    // the channels are unknown, not unconfigured. The connection is tried again and tells its outcome; the
    // channels it finds become the start's.
    if (COzmGlobalsMgr::GetInstance()->m_LoginState.bChannelTableValid == 0 && g_pVXDevice != nullptr) {
        const uint32_t quiet = g_bQuietConnect;
        const uint32_t appQuiet = app.m_bQuietConnect;
        g_bQuietConnect = 0;
        app.m_bQuietConnect = 0;
        app.ConnectDevice();
        app.ResetChannelConfigFlags();
        g_bQuietConnect = quiet;
        app.m_bQuietConnect = appQuiet;
        if (connection_report::Failed()) {
            connection_report::Show();
            return false;
        }
    }
    if (app.m_nChannelMask == 0) {
        platform::MessageService::ShowId(kMsgNoChannels, platform::MsgOk);
        return false;
    }
    return true;
}

void CMonitoringControl::StartGuard()
{
    TimerHost::Main().SetTimer(TIMER_START_GUARD, kStartGuardMs, &CTavorlinAppCore::OnStartupGuardTimer);
}

void CMonitoringControl::OnBufferLevelTick(unsigned id)
{
    CTavorlinAppCore::OnBufferLevelTimer(id);
    if (g_bOffline == 1)
        Instance().StopRunLeftOffline();
}

void CMonitoringControl::StopRunLeftOffline()
{
    if (m_bRunNotStopped == 1 && g_bOffline == 1 && m_nStartDepth == 0)
        OnMonitoringStop();
}

void CMonitoringControl::OnLinkLost()
{
    if (m_bRunNotStopped == 1) {
        g_bOffline = 1;
        StopRunLeftOffline();
    }
}

void CMonitoringControl::OnMonitoringStart()
{
    // A run whose link failed is stopped before the next one begins.
    StopRunLeftOffline();
    ++m_nStartDepth;
    StartSteps();
    --m_nStartDepth;
    // A device command that failed after the start went online took it offline again.
    StopRunLeftOffline();
}

void CMonitoringControl::StartSteps()
{
    const bool clearMode = TheApp().m_bBufferFillClear == 1;
    uint32_t savedWrapped = 0;
    if (!StartChecksAndResets(clearMode, savedWrapped))
        return;
    // The statistics graph starts a new run without the samples of the last one.
    TheApp().FreeStatisticsSamples();
    uint32_t status = 0;
    if (!StartConnection(clearMode, status))
        return;

    // ---- Phase C: the channel loop
    // The connect window goes at the first channel that fails.
    const ChannelInitOutcome init = InitialiseChannels(status, [] { CloseConnectWindow(); });

    // ---- Phase D: going online
    GoOnline(init, clearMode, savedWrapped);
}

bool CMonitoringControl::StartChecksAndResets(bool clearMode, uint32_t &savedWrapped)
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();

    // ---- Phase A: checks and resets
    // The diagnostic run-time state: the data-packet capture and the hot keys' USDT registrations.
    diag->m_bFunctionalIdsHave7DF = 0;
    diag->m_bDpidMonitorActive = 0;
    diag->m_nDpidRowIndex = -1;
    diag->m_nDpidRowCount = 0;
    diag->m_nDpidGroupCount = 0;
    diag->m_nDpidGroupCountSaved = 0;
    diag->m_bUsdtRegWithout7DF = 0;
    diag->m_bUsdtRegWith7DF = 0;
    diag->m_bHotKeyUsdtRegSent = 0;
    store->m_afBusLoad[1] = 0.0f;
    // No state of the digital input pins has been seen in the new run.
    app.m_wLastDigitalPinsRx = 0xFFFF;
    app.m_wLastDigitalPins = 0xFFFF;
    savedWrapped = store->m_FrameBufferSettings.bBufferWrapped;
    if (app.m_nChannelMask == 0 && !ChannelsAfterReconnect())
        return false;
    monitor_view_steps::ResetInPlaceRowsForStart(clearMode);
    if (clearMode)
        store->ClearInPlaceRows();
    diag->m_bShowSelectedRecord = 0;
    const uint32_t functionalIds = std::min<uint32_t>(diag->m_nFunctionalIdCount, CDiagGlobalsMgr::kMaxFunctionalIds);
    for (uint32_t k = 0; k < functionalIds; ++k)
        if (diag->m_anFunctionalIds[k] == 0x7DF) {
            diag->m_bFunctionalIdsHave7DF = 1;
            break;
        }
    // The number of points a signal graph keeps, from the settings file at every start.
    ReadSignalGraphPoints(AppIni(), &store->m_SignalGraphSettings.m_nSignalGraphPoints);
    ResetHotKeySlots();
    monitoring_views::ResetChannelCounts();
    app.m_bConnectOutsideMonitoring = 0;
    store->m_nSchedulersInUse = 0;
    if (app.m_nHotKeyResult == 0) {
        Info(platform::ResString(kMsgHotKeyLibrary));
        monitoring_views::BlankTriggerStatus();
    }
    g_bQuietConnect = 0;
    app.m_bQuietConnect = 0;
    g_bBtrRequestActive = 0;

    FrameBufferSettings &fb = store->m_FrameBufferSettings;
    CFrameStoreNode *node = store->m_FrameStoreList.GetHead();
    if (clearMode) {
        g_nStoreStopIndex = 0;
        g_nLineNumberOffset = 0;
    } else {
        g_nKeptRecordCount = g_nStoreStopIndex;
        if (node != nullptr) {
            if (store->m_bRestartStoreAtStart == 1) {
                // The offline view saved the buffer before it opened a file: the run begins a fresh buffer.
                store->m_bRestartStoreAtStart = 0;
                g_nStoreStopIndex = 0;
                g_nKeptRecordCount = 0;
                g_nLineNumberOffset = 0;
                node->m_BufferA.SetReadIndex(0);
                node->m_BufferA.SetWriteIndex(0);
                fb.bBufferWrapped = 0;
                fb.bBufferFull = 0;
                g_bBufferWrapped = 0;
                savedWrapped = 0; // the fresh buffer has not wrapped
                app.m_strBufferComment.clear(); // nor the comment of the file it replaces
            } else if (fb.bBufferFull != 0 || fb.bBufferWrapped != 0 || g_nBufferWraps > 0) {
                node->m_BufferA.SetWriteIndex(0);
                g_nKeptRecordCount = fb.nCapacity;
                node->m_BufferA.SetReadIndex(fb.bBufferWrapped != 0 ? fb.nCapacity : 0);
            } else {
                node->m_BufferA.SetWriteIndex(g_nKeptRecordCount);
                node->m_BufferA.SetReadIndex(g_nKeptRecordCount);
            }
        }
        if (g_bFillOnce != 0 && (g_nKeptRecordCount >= fb.nCapacity || g_nBufferWraps != 0)) {
            platform::MessageService::ShowId(kMsgBufferFullAppend, platform::MsgOk);
            return false;
        }
    }
    // A capture whose save failed is asked about also with the prompt switched off, when the start would clear it:
    // an unsaved capture goes only on the user's answer.
    const bool clearsFailedSave = clearMode && g_bBufferSaveFailed == 1;
    if (g_bBufferUnsaved == 1 && (store->m_bPromptSaveBuffer == 1 || clearsFailedSave)) {
        const int answer =
            platform::MessageService::ShowId(kMsgBufferNotSaved, platform::MsgYesNo | platform::MsgIconQuestion);
        if (answer == platform::AnswerYes) {
            if (s_hooks.saveBuffer)
                s_hooks.saveBuffer();
            else if (IMainFrameServices *frame = GetMainFrameServices())
                frame->SaveBuffer();
            // A save that failed (it has told why) or was cancelled keeps the capture, and the start stops.
            if (g_bBufferUnsaved == 1)
                return false;
        }
        ClearBufferForStart();
        g_bBufferSaveFailed = 0;
    } else {
        g_bBufferUnsaved = 0;
    }
    return true;
}

bool CMonitoringControl::StartConnection(bool clearMode, uint32_t &status)
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const bool quiet = app.m_bStartForDownload != 0;

    // ---- Phase B: busy check and connection
    // The guard's time can run out while its procedure still waits for the event loop: a start goes online only
    // after its settling sleep, as long as the guard, and clicks queued meanwhile (Stop, then Start) are handled
    // in one pass. That start is not nested in another: the procedure runs now and ends the guard.
    if (g_bMonitoringStartBusy == 1 && TimerHost::Main().HasRunOut(TIMER_START_GUARD))
        CTavorlinAppCore::OnStartupGuardTimer(TIMER_START_GUARD);
    if (g_bMonitoringStartBusy == 1 || g_pVXDevice == nullptr)
        return false;
    g_bMonitoringStartBusy = 1;
    if (!quiet)
        ShowConnectWindow(QString());
    g_pVXDevice->ClearLinkFlags();
    // An address that is not four numbers is not tried; else the reachability check. Either failure is told with
    // where and why.
    const DeviceAddress &stored = store->m_DeviceAddress;
    bool reachable = IsValidDeviceAddress(stored);
    if (!reachable) {
        const uint32_t parts[4] = {stored.nIp1, stored.nIp2, stored.nIp3, stored.nIp4};
        connection_report::InvalidAddress(parts);
    } else if (CCommunicationCheck::CheckBeforeLogin() == 0) {
        connection_report::Unreachable(CCommunicationCheck::DeviceAddressText(), kor::DeviceServicePort(),
                                       CCommunicationCheck::s_strFailure);
        reachable = false;
    }
    if (!reachable) {
        StartGuard();
        connection_report::Show();
        g_bStartConnectFailed = 1;
        CloseConnectWindow();
        StartGuard();
        return false;
    }
    connection_report::Clear();
    g_bStartConnectFailed = 0;
    // The diagnostic run-time state starts afresh: the response view, the waiting requests.
    DiagOnMonitoringStart();
    monitoring_views::CloseOfflineView();
    if (s_connectWindowUp)
        ShowConnectWindow(platform::ResString(kMsgConnecting));
    g_bMonitoringStopped = 0;
    g_bCaptureReady = 0; // the store is about to be written again

    if (g_bSettingsChanged != 1) {
        const DeviceAddress &a = store->m_DeviceAddress;
        g_anDeviceAddress[0] = a.nIp1;
        g_anDeviceAddress[1] = a.nIp2;
        g_anDeviceAddress[2] = a.nIp3;
        g_anDeviceAddress[3] = a.nIp4;
        g_nDevicePort = a.nPort;
    }
    for (int k = 0; k < 4; ++k)
        app.m_DeviceConnectAddress[k] = g_anDeviceAddress[k];
    app.m_DeviceConnectAddress[4] = g_nDevicePort;

    status = g_pVXDevice->CreateSocket(0, 0);
    const QDateTime now = QDateTime::currentDateTime();
    g_strStartTime = LocalTimeText(now);
    // A playback sends the stored buffer and keeps it: the buffer's times stay those of its capture.
    // A new capture is no file's: it starts without the comment of the file loaded or saved before it.
    if (clearMode && g_bPlaybackActive == 0) {
        app.m_tCaptureStart = time(nullptr);
        app.m_strCaptureStartText = CTimeTextOf(app.m_tCaptureStart);
        app.m_strBufferComment.clear();
    }
    Info(QStringLiteral("Logging In ") + g_strStartTime);
    monitoring_views::BlankTriggerStatus();
    if (status != 0 && s_connectWindowUp) {
        CCommunicationCheck::ReportLogin(false);
        CloseConnectWindow();
        StartGuard();
        return false;
    }
    // Address kind 4: four numbers, always the device's service port (7000).
    if (status == 0)
        status = g_pVXDevice->Connect(app.m_DeviceConnectAddress, 4);
    // The reachability check's line, now that the login has told whether the device answers.
    CCommunicationCheck::ReportLogin(status == 0);
    // A quiet start reaches here with a failed socket too: its status is judged as a connect status, so a
    // socket error ends the start with the box instead of initialising channels over no connection. The box
    // tells where the device was looked for and why it was not reached.
    {
        bool softEnd = false;
        switch (status) {
        case 0: break;
        case 3:
            Info(QStringLiteral("A Null pointer was encountered."));
            softEnd = true;
            break;
        case 4:
            Info(QStringLiteral("Parameters entered for initializing the device is incorrect."));
            softEnd = true;
            break;
        case 29:
        case 32:
        case 33:
            ReportConnectFailure();
            CloseConnectWindow();
            StartGuard();
            return false;
        default: softEnd = true; break;
        }
        if (softEnd && s_connectWindowUp) {
            // A configuration request that was not answered ends the start as a failure the user is told of.
            if (status != 3 && status != 4)
                ReportConnectFailure();
            CloseConnectWindow();
            StartGuard();
            return false;
        }
    }
    if (store->GetDeviceChannelCount() == 0)
        status = 11;
    if (status == 1)
        Info(QStringLiteral("Device not initialised"));
    else if (status == 3)
        Info(QStringLiteral("A Null pointer was encountered"));
    else if (status == 21)
        Info(QStringLiteral("Buffer is full"));
    if (status != 0 && s_connectWindowUp) {
        CloseConnectWindow();
        StartGuard();
        return false;
    }
    return true;
}

void CMonitoringControl::GoOnline(const ChannelInitOutcome &init, bool clearMode, uint32_t savedWrapped)
{
    const uint32_t last = init.nLastStatus;
    ReportChannelFailures(init);
    ArmRunTriggers();
    ShowRunOnline(clearMode, last);
    StartRunRefreshes(clearMode);
    StartDeviceRun();
    StartRunTimers(clearMode, last);
    StartChannels(clearMode, savedWrapped);
}

void CMonitoringControl::ReportChannelFailures(const ChannelInitOutcome &init)
{
    const uint32_t last = init.nLastStatus;
    // What failed.
    if (!init.strFailures.isEmpty()) {
        QString text = init.strFailures;
        if (init.nFailures >= 1)
            text += QLatin1Char(' ') + platform::ResString(kMsgChannelFaulty);
        platform::MessageService::Show(text, platform::MsgOk);
    }
    switch (last) {
    case 3: Info(QStringLiteral("A Null pointer was encountered")); break;
    case 4: Info(QStringLiteral("Parameters entered for initializing the device is incorrect")); break;
    case 12: Info(QStringLiteral("Selected protocol is not supported")); break;
    case 1: Info(QStringLiteral("An unknown error has occurred")); break;
    default: break;
    }
}

void CMonitoringControl::ArmRunTriggers()
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // Triggers of the run.
    TriggerSettings &ts = store->m_TriggerSettings;
    ts.nTriggerState = 0;
    if (store->m_bTriggeredCapture == 1) {
        const uint32_t count = std::min<uint32_t>(ts.nConfiguredTriggerCount, 10);
        for (uint32_t i = 0; i < count; ++i) {
            TriggerRecord &r = store->m_aTriggers[i];
            r.TriggerOccurred = 0;
            if (r.TriggerType == 2) {
                r.FrameCondition.TimeOutTimerId = TIMER_TRIGGER_TIMEOUT_FIRST + i;
                r.FrameCondition.TimeOutArmed = 0;
            }
        }
    }
}

void CMonitoringControl::ShowRunOnline(bool clearMode, uint32_t last)
{
    CTavorlinApp &app = TheApp();
    // The run shown online, the views emptied for it.
    if (last == 0) {
        SetMonitoringPane(QStringLiteral("Online"));
        g_bMonitoringStarted = 1;
        g_bMonitoringRunning = 1;
        g_bOffline = 0;
        g_bTriggerOccurred = 0;
        monitoring_views::ShowOnline(g_bFrameTriggerOn != 0 || g_bEventTriggerOn != 0);
        Info(QStringLiteral("Hardware connected"));
        app.m_bBufferFileLoaded = 0;
        g_bBufferReadyOffline = 0;
        g_bMonitorPaused = 0;
        if (clearMode) {
            g_nKeptRecordCount = 0;
            // The open scrolling monitor starts an empty list; the offline view's page goes back to the top.
            if (monitoring_views::ScrollingMonitorOpen())
                g_nPageFirstRecord = 0;
        }
        // The open transmit frame table goes read-only, one selection at a time.
        NotifyTransmitTableMonitoringStarted();
    }
    // The capture a trigger ended belongs to the last run: this run stores what it receives.
    g_bTriggerStopDone = 0;
    if (clearMode && last == 0)
        monitor_view_steps::ClearViewCellsForStart();
    monitoring_views::SetScrollCommandsOnline();
}

void CMonitoringControl::StartRunRefreshes(bool clearMode)
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // Caches, logs and the view refresh timers of the run.
    app.LoadDatabaseCaches();
    g_nMonitorLineNumber = 0;
    g_pMonitorStoreNode = store->m_FrameStoreList.GetHead();
    if (clearMode) {
        g_nBufferWraps = 0;
        g_bBufferWrapped = 0; // the fresh buffer has not wrapped: its fill level starts from the write index
        if (IMainFrameServices *frame = GetMainFrameServices())
            QMetaObject::invokeMethod(
                frame->FrameObject(),
                [f = QPointer<QObject>(frame->FrameObject()), frame] {
                    if (f)
                        frame->OnBufferProgressReset();
                },
                Qt::QueuedConnection);
    }
    monitoring_views::StartInPlaceRefresh();
    app.OpenSignalLogFile();
    monitor_view_steps::StartSignalRefresh();
    signal_graph::FreeNodeListTable();
    if (IMonitoringWindows *windows = GetMonitoringWindows())
        windows->StartSignalGraphs();
    app.RestartStatisticsGraphTimer();
}

void CMonitoringControl::StartDeviceRun()
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    FrameBufferSettings &fb = store->m_FrameBufferSettings;
    const bool quiet = app.m_bStartForDownload != 0;
    // The card start command, the device program and the serial bridge.
    if (g_bOffline == 0) {
        CloseConnectWindow();
        if (g_bPlaybackActive == 0) {
            for (uint32_t c = 0; c < 12; ++c)
                if ((app.m_nChannelMask & (1u << c)) != 0) {
                    g_pVXDevice->CardCommand06(store->m_ChannelHwConfig.abChannelMap[c]);
                    break;
                }
        }
        if (g_bPlaybackActive == 0 && !quiet)
            fb.bBufferFull = 0;
        if (g_bProgramBlocksEnabled == 1) {
            g_pVXDevice->RunProgram("current.out", 0);
            if (TheSerialPort().OpenPort(g_SerialSettings, CSerialPort::kEventRxChar | CSerialPort::kEventCts, 512))
                TheSerialPort().StartReader();
        }
    }

    // No card command of the J1850 watch is pending.
    store->m_bJ1850HeaderSeen = 0;
    store->m_bJ1850WatchArmed = 0;
    store->m_nJ1850WatchChannel = 0;

    // The remote-response copies of the transmit table.
    if (g_bOffline == 0) {
        TransmitState &tx = store->m_TransmitState;
        for (TftFrameNode *row = tx.pTftHead; row != nullptr && row->pNext != nullptr; row = row->pNext) {
            if ((row->nFlags & 0x40) == 0 || (row->nFlags & 0x8000) != 0)
                continue;
            auto *copy = new TftFrameNode(*row);
            copy->pNext = nullptr;
            TftFrameNode **tail = &tx.pStartCopyHead;
            while (*tail != nullptr)
                tail = &(*tail)->pNext;
            *tail = copy;
        }
    }

    if (g_bOffline == 0)
        if (IMainFrameServices *frame = GetMainFrameServices())
            frame->BufferSaveCancelled() = 0;
}

void CMonitoringControl::StartRunTimers(bool clearMode, uint32_t last)
{
    CTavorlinApp &app = TheApp();
    // Online whatever the channels reported.
    StartGuard();
    if (g_bOffline == 1)
        g_bOffline = 0;
    m_bRunNotStopped = 1;
    if (g_bPlaybackActive != 0)
        if (CFrameStoreNode *node = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead())
            m_nPlaybackStartWriteIndex = node->m_BufferA.GetWriteIndex();

    // The first bus-load report after one second; the link settles meanwhile.
    TimerHost::Main().SetTimer(TIMER_BLM_REQUEST, 1000, &CTavorlinAppCore::OnBlmRequestTimer);
    platform::Clock::Current().sleepMs(500);
    // The first bus-load reports of the run become the zero points of the statistics.
    app.m_bResetBusStatistics = 1;
    monitoring_views::StartStatisticsRefresh();

    // The fill level and the scrolling monitor.
    TimerHost::Main().SetTimer(TIMER_BUFFER_LEVEL, 5, &CMonitoringControl::OnBufferLevelTick);
    // A playback is not shown live: the scrolling monitor goes on listing the stored frames it sends.
    if (g_bPlaybackActive == 0) {
        monitoring_views::StartScrollingMonitor(clearMode && last == 0);
        CScrollingMonitorRefresh::Start();
    }

    // The User Configured Scheduler.
    m_bUcsRunActive = app.m_bUcsEnabled == 1 ? 1 : 0;
    if (app.m_bUcsEnabled == 1) {
        if (g_bPlaybackActive == 0)
            TimerHost::Main().SetTimer(TIMER_UCS_START, 250, &CTavorlinAppCore::OnUcsStartTimer);
        platform::Clock::Current().sleepMs(1000);
        if (g_bLinEmulationConfigured == 1)
            Info(QStringLiteral("LIN Frames will not be transmitted on emulation configured channel through UCS"));
    }
    // The second setting replaces the first timer of the same id.
    if (g_bPlaybackActive == 0 && app.m_bStartForDownload == 0 && m_bUcsRunActive == 1)
        TimerHost::Main().SetTimer(TIMER_UCS_START, 250, &CTavorlinAppCore::OnUcsStartTimer);

    monitoring_views::UpdateCommandStates();
    monitoring_views::ReopenStatisticsView();
}

void CMonitoringControl::StartChannels(bool clearMode, uint32_t savedWrapped)
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    FrameBufferSettings &fb = store->m_FrameBufferSettings;
    // Per-channel start commands.
    if (g_bPlaybackActive == 0)
        app.m_strBufferFilePath.clear();
    else
        monitoring_views::EnablePlaybackStartForPlayback();
    const uint32_t selected = SelectedChannelMask();
    const ChannelHwConfig &hw = store->m_ChannelHwConfig;
    for (uint32_t c = 0; c < 12; ++c) {
        if ((selected & (1u << c)) == 0)
            continue;
        const uint8_t card = hw.abCardType[c];
        if (card == 0x21 || card == 0x23)
            g_pVXDevice->CardIoctl11100017(hw.abChannelMap[c], hw.abCanErrRepLev[c]);
        else if (card == 0x22 || card == 0x2D || card == 0x25 || card == 0x28 || card == 0x26)
            g_pVXDevice->CardIoctl11100017(hw.abChannelMap[c], hw.abSjaErrRepLev[c]);
    }
    for (uint32_t c = 0; c < 12; ++c)
        if ((selected & (1u << c)) != 0)
            g_pVXDevice->SendCommand04(hw.abChannelMap[c]);

    // LIN emulation, every frame to be uploaded afresh.
    if (g_bLinEmulationConfigured == 1) {
        lin::ClearFrameFlagsOfEmulatedChannels();
        StartLinEmulation();
    }

    // The wrap mark.
    fb.bBufferWrapped = clearMode ? 0 : savedWrapped;
    monitor_view_steps::PrepareInPlaceRowsForAppend(clearMode);
    // The LIN emulation view's send buttons follow the online state.
    lin::UpdateSendButtonsOfOpenView();
}

CMonitoringControl &CMonitoringControl::Instance()
{
    static CMonitoringControl s_instance;
    return s_instance;
}

void InstallMonitoringControl()
{
    if (IMonitoringWindows *windows = GetMonitoringWindows())
        windows->RegisterViews();
    SetMonitoringControl(&CMonitoringControl::Instance());
    SetMonitoringStartCommand([] { CMonitoringControl::Instance().OnMonitoringStart(); });
}
