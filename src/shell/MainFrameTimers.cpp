// The main window's timers and the messages of the device link: hot-key delay timers, the delayed close, the
// J1850 card command, the scheduler sequence step, the program block's trigger and the serial bridge.
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "device/SerialPortBridge.h"
#include "app/VXDevice.h"
#include "device/VXKorvane.h"
#include "framework/StatusViewSink.h"
#include "device/ui/SerialConfigDlg.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "mainframe/MainFrameState.h"
#include "monitoring/MonitoringCommands.h"
#include "app/MonitoringFlags.h"
#include "platform/ResString.h"
#include "platform/TimerHost.h"
#include "shell/MainFrame.h"
#include "transmit/TftFrameNode.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

void CMainFrame::OnTimer(unsigned id)
{
    platform::TimerHost &timers = platform::TimerHost::Main();
    // The delayed close of the exit sequence.
    if (id == TIMER_CLOSE_FRAME) {
        timers.KillTimer(TIMER_CLOSE_FRAME);
        m_bClosing = true;
        close();
        return;
    }
    // The second half of an associated transmission: the row itself, after its associated frame's delay.
    if (id >= TIMER_HOTKEY_FIRST && id <= 7000) {
        timers.KillTimer(id);
        int slot = -1;
        for (int i = 0; i < kHotKeySlots; ++i) {
            if (g_anHotKeyTimerId[i] == id) {
                slot = i;
                break;
            }
        }
        if (slot >= 0)
            SendDelayedHotKeyRow(g_anHotKeySlotRow[slot]);
        return;
    }
    // The card command the J1850 watch of the device link asked for.
    if (id == TIMER_DEVICE_IOCTL) {
        COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
        if (g_pVXDevice != nullptr)
            g_pVXDevice->CardIoctl11400002(uint8_t(store->m_nJ1850WatchChannel));
        store->m_bJ1850WatchArmed = 0;
        store->m_bJ1850HeaderSeen = 0;
        timers.KillTimer(TIMER_DEVICE_IOCTL);
    }
    // Only the trigger timers mark a trigger of the run as occurred; they run through their own procedures.
}

int CMainFrame::OnSchedulerSequenceStep(uint32_t, uint32_t)
{
    if (g_pVXDevice == nullptr)
        return 1;
    CVXDevice *dev = g_pVXDevice;
    // A step while no scheduler sequence runs belongs to playback.
    if (g_bSchedulerSequenceRunning == 0)
        return OnPlaybackStep();
    // The scheduler sequence of the User Configured Scheduler.
    UcsSchedulerSequence &seq = TheApp().m_SchedulerSequence;
    const uint32_t n1 = seq.nLeadInSchedulers;
    const uint32_t n2 = seq.nLoopSchedulers;
    auto idOf = [&seq](uint32_t i) { return i < seq.anSchedulerIds.size() ? seq.anSchedulerIds[i] : 0xFFFFFFFFu; };
    if (n1 + n2 == 0)
        return 1;
    uint32_t &cur = seq.nCurrentIndex;
    if (cur < n1) {
        dev->EndScheduler(idOf(cur));
        ++cur;
        if (cur == n1 + n2) {
            cur = 0;
            g_bSchedulerSequenceRunning = 0;
        } else {
            dev->BeginScheduler(idOf(cur));
        }
    } else {
        dev->EndScheduler(idOf(cur));
        ++cur;
        if (cur >= n1 + n2)
            cur = n1;
        dev->BeginScheduler(idOf(cur));
    }
    return 1;
}

int CMainFrame::OnProgramBlockTrigger(uint32_t, uint32_t)
{
    if (g_bOffline != 0 || g_bTriggerLatched == 1)
        return 1;
    g_bTriggerLatched = 1;
    const QString line = QCoreApplication::translate("CMainFrame", "Program Blocks Trigger has occurred");
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss"));
    IStatusViewSink *status = CViewMgr::GetInstance()->m_pStatusView;
    if (CViewMgr::GetInstance()->m_bStatusViewOpen != 0 && status != nullptr) {
        status->AppendInfoLine(line);
        status->SetTriggerStatus(line);
        status->AppendInfoLine(time);
    }
    AppendMessageListLine(line);
    AppendMessageListLine(time);
    g_bTriggerOccurred = 1;
    uint32_t w = 0;
    if (CFrameStoreNode *node = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead())
        w = node->m_BufferA.GetWriteIndex();
    g_bStopWhenBufferFull = (w == 0 && g_bBufferWrapped == 0) ? 1 : 0;
    return 1;
}

int CMainFrame::OnSerialRxChar(uint32_t byte, uint32_t port)
{
    if (port < 1 || port > 4)
        return -1;
    if (g_pVXDevice != nullptr)
        g_pVXDevice->SendClientEvent(6, uint8_t(byte & 0xFF));
    return 1;
}

void CMainFrame::OnSerialTxData(const uint8_t *bytes, uint32_t length)
{
    // QueueWrite copies the bytes: nothing refers to the device link's receive buffer afterwards.
    if (bytes != nullptr)
        TheSerialPort().QueueWrite(reinterpret_cast<const char *>(bytes), uint16_t(length & 0xFFFF));
}

void CMainFrame::OnSerialPortConfiguration()
{
    CSerialConfigDlg dlg(this);
    dlg.exec();
}

int CMainFrame::OnBufferProgress(uint32_t value, uint32_t total)
{
    const float percent = total != 0 ? float(value) / float(total) * 100.0f : 0.0f;
    SetPaneText(6, QString::asprintf("%4.1f %c", double(percent), '%'));
    if (m_bProgressCreated == 0)
        CreateProgressBar(0);
    // One step of the bar (a tenth), round again after the end.
    if (m_pProgress != nullptr)
        SetProgressPos(ProgressPos() >= 100 ? 10 : ProgressPos() + 10);
    return 1;
}

int CMainFrame::OnBufferProgressReset(uint32_t, uint32_t)
{
    if (m_pProgress != nullptr) {
        statusBar()->removeWidget(m_pProgress);
        delete m_pProgress;
        m_pProgress = nullptr;
        m_panes[7]->show();
    }
    m_bProgressCreated = 0;
    SetPaneText(6, QStringLiteral("0%"));
    return 1;
}

int CMainFrame::OnSetOffline(uint32_t, uint32_t)
{
    SetPaneText(1, platform::ResString(103));
    return 1;
}
