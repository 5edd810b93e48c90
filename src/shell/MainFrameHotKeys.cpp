// Hot-key and associated-frame transmission of transmit table rows, the row list rebuild from the transmit
// table view and the limit of rows per hot key.
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "app/VXDevice.h"
#include "framework/StatusViewSink.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ViewMgr.h"
#include "mainframe/MainFrameState.h"
#include "platform/TimerHost.h"
#include "shell/MainFrame.h"
#include "transmit/AssocFrameList.h"
#include "transmit/HotKeyFrameText.h"
#include "transmit/TftFrameNode.h"
#include "transmit/TftRows.h"
#include "transmit/TftWireFrame.h"
#include "transmit/TransmitViewHooks.h"

#include <algorithm>
#include <cstring>

namespace {

using tft::ChannelCarries;
using tft::RowWireFlags;
using tft::WireIdentifier;
using tft::WireLength;

// Timers of hot-key delays whose slot was taken again while its delay was still pending.
constexpr unsigned kOwnDelayTimerFirst = 0x20000;
unsigned s_nNextOwnDelayTimer = kOwnDelayTimerFirst;

void ShowTransmitStatus(const QString &text)
{
    IStatusViewSink *status = CViewMgr::GetInstance()->m_pStatusView;
    if (CViewMgr::GetInstance()->m_bStatusViewOpen != 0 && status != nullptr)
        status->SetTransmitStatus(text);
}

} // namespace

bool CMainFrame::ParseIdentifierText(const QString &text, uint32_t *value)
{
    return ParseHotKeyIdentifier(text, value);
}

uint8_t *CMainFrame::BuildHotKeyFrameData(const QString &dataText)
{
    return BuildHotKeyData(dataText);
}

uint8_t *CMainFrame::BuildHotKeyFrameData(const TftFrameNode *row)
{
    return BuildHotKeyFrameData(row->strData);
}

void CMainFrame::SendOneShotHotKeyFrames(TftFrameNode *row)
{
    if (row == nullptr)
        return;
    uint32_t id = 0;
    if (!WireIdentifier(row->strFrameId, row->strProtocol, &id))
        return; // an identifier that is not hexadecimal is not sent
    uint8_t *data = BuildHotKeyFrameData(row);
    const uint32_t count = WireLength(row->nDataCount, row->strProtocol);
    const uint32_t flags = RowWireFlags(uint32_t(row->nFlags), row->strProtocol);
    if (g_bMonitoringStarted == 1 && g_pVXDevice != nullptr) {
        if (row->nChannel == 0) {
            for (uint32_t k = 1; k <= 12; ++k)
                if (TheApp().m_nChannelMask & (1u << (k - 1)))
                    g_pVXDevice->TransmitMessage(k, id, data, count, flags);
        } else if (ChannelCarries(row->nChannel, row->strProtocol)) {
            g_pVXDevice->TransmitMessage(uint32_t(row->nChannel), id, data, count, flags);
        }
        ShowTransmitStatus(QStringLiteral("Transmitting Frames"));
        AppendMessageListLine(QStringLiteral("Transmitting Frames"));
    }
    delete[] data;
}

void CMainFrame::SendPeriodicHotKeyFrames(TftFrameNode *row)
{
    if (row == nullptr)
        return;
    CTavorlinAppFrame &s = TheAppFrame();
    if (row->bSchedulerActive == 0) {
        uint32_t id = 0;
        if (row->strFrameId.size() >= 50 || !WireIdentifier(row->strFrameId, row->strProtocol, &id))
            return;
        uint32_t flags = RowWireFlags(uint32_t(row->nFlags), row->strProtocol);
        if (g_bSchedulerCriticalTft == 1 && row->nIntervalMs < 40)
            flags |= 2;
        QString message;
        bool started = false;
        if (s.m_nRunningHotKeySchedulers < int32_t(m_nMaxSchedulers)) {
            if (ChannelCarries(row->nChannel, row->strProtocol)) {
                if (tft::IsLinProtocol(row->strProtocol) &&
                    TheApp().m_aLinEmulation[row->nChannel - 1].EmulationConfigured != 0) {
                    message = QStringLiteral("Emulation is configured on ") + g_astrChannelNames[row->nChannel - 1] +
                              QStringLiteral(".Unable to start periodic transmission");
                } else if (g_pVXDevice != nullptr) {
                    uint8_t *data = BuildHotKeyFrameData(row);
                    uint32_t sched = 0;
                    g_pVXDevice->NewPeriodicScheduler(uint32_t(row->nChannel), -1, uint32_t(row->nIntervalMs), flags,
                                                      &sched);
                    row->nSchedulerId = int32_t(sched);
                    g_pVXDevice->AddSchedulerMessage(sched, id, data, WireLength(row->nDataCount, row->strProtocol),
                                                     flags, uint32_t(row->nChannel));
                    g_pVXDevice->BeginScheduler(sched);
                    delete[] data;
                    ++s.m_nRunningHotKeySchedulers;
                    row->bSchedulerActive = 1;
                    started = true;
                    message = QStringLiteral("Start : Periodic Transmission");
                }
            }
        } else {
            message = m_nMaxSchedulers == 0
                          ? QStringLiteral("Unable to start periodic transmission using hotkey, Currently there are "
                                           "no periodic frames are getting transmitted")
                          : QStringLiteral("Unable to start periodic transmission using hotkey, Currently ") +
                                m_szMaxSchedulers + QStringLiteral(" no of periodic frames are getting transmitted");
        }
        if (!message.isEmpty()) {
            if (started)
                ShowTransmitStatus(QStringLiteral("Transmitting Frames"));
            InfoLine(message);
        }
        return;
    }
    // Stop.
    if (s.m_nRunningHotKeySchedulers > 0)
        --s.m_nRunningHotKeySchedulers;
    row->bSchedulerActive = 0;
    if (g_pVXDevice != nullptr && row->nSchedulerId >= 0) {
        g_pVXDevice->EndScheduler(uint32_t(row->nSchedulerId));
        g_pVXDevice->DestroyScheduler(uint32_t(row->nSchedulerId));
    }
    row->nSchedulerId = -1;
    ShowTransmitStatus(QString());
    InfoLine(QStringLiteral("End : Periodic Transmission"));
}

void CMainFrame::SendHotKeyFrames(TftFrameNode *row)
{
    if (row == nullptr)
        return;
    const int c = row->nChannel;
    if (c < 1 || c > 12 || !ChannelCarries(c, row->strProtocol))
        return;
    const AssocFrameNode *entry = AssocFrameList::Find(c, row->strProtocol);
    uint32_t id = 0;
    if (row->nAssociate == 1 && entry != nullptr && WireIdentifier(entry->m_strFrameId, row->strProtocol, &id)) {
        uint8_t *data = BuildHotKeyFrameData(entry->m_strData);
        if (g_pVXDevice != nullptr)
            g_pVXDevice->TransmitMessage(uint32_t(c), id, data, WireLength(entry->m_nDataCount, row->strProtocol),
                                         tft::AssociatedFrameFlags(row->strProtocol));
        delete[] data;
        const uint32_t slot = g_nHotKeySlot % kHotKeySlots;
        platform::TimerHost &timers = platform::TimerHost::Main();
        const int delay = std::max(0, entry->m_nDelayMs);
        if (!timers.IsTimerActive(g_anHotKeyTimerId[slot])) {
            g_anHotKeySlotRow[slot] = row->nSerial;
            timers.SetTimer(g_anHotKeyTimerId[slot], delay);
        } else {
            // The slot's delay is still pending: the new one gets a timer of its own, so neither row is lost.
            unsigned own = 0;
            do {
                own = s_nNextOwnDelayTimer++;
                if (s_nNextOwnDelayTimer < kOwnDelayTimerFirst)
                    s_nNextOwnDelayTimer = kOwnDelayTimerFirst;
            } while (timers.IsTimerActive(own));
            const uint32_t serial = row->nSerial;
            timers.SetTimer(own, delay, [this, serial](unsigned timerId) {
                platform::TimerHost::Main().KillTimer(timerId);
                SendDelayedHotKeyRow(serial);
            });
        }
        g_nHotKeySlot = (slot + 1) % kHotKeySlots;
        return;
    }
    if (row->strType == QLatin1String("Periodic") && row->nIntervalMs != 0)
        SendPeriodicHotKeyFrames(row);
    else
        SendOneShotHotKeyFrames(row);
}

void CMainFrame::SendDelayedHotKeyRow(uint32_t serial)
{
    if (serial == 0)
        return;
    TftFrameNode *row = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
    for (; row != nullptr && row->pNext != nullptr; row = row->pNext)
        if (row->nSerial == serial)
            break;
    if (row == nullptr || row->pNext == nullptr)
        return; // the row is no longer in the list
    if (row->strType == QLatin1String("One Shot"))
        SendOneShotHotKeyFrames(row);
    else if (row->strType == QLatin1String("Periodic"))
        row->nIntervalMs != 0 ? SendPeriodicHotKeyFrames(row) : SendOneShotHotKeyFrames(row);
}

bool CMainFrame::CanAssignHotKey(const QString &key) const
{
    int count = 0;
    for (const TftFrameNode *row = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
         row != nullptr && row->pNext != nullptr; row = row->pNext)
        if (row->strHotKey == key)
            ++count;
    return count <= 16;
}

void CMainFrame::RebuildTransmitRowList()
{
    // The rows are those of the open transmit frame table; its own list rules build the nodes.
    if (ITransmitTableView *view = OpenTransmitTableView())
        tft::RebuildList(view->ViewRows());
}
