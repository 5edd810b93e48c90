// Tester present: per channel, a main-window timer (ISO 14229 mode) or one device-side scheduler shared by every
// channel (GMLAN mode); the tester-present pane of the status bar shows whether any channel runs it.
#include "framework/OzmSFPMgr.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "app/VXDevice.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/gmlan/TstrPrst.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameSink.h"
#include "platform/TimerHost.h"

namespace {

constexpr unsigned kFirstTesterPresentTimer = 2121; // + logical channel 1 to 12

bool AnyChannelOn(const CDiagGlobalsMgr *diag)
{
    for (uint32_t on : diag->m_abTesterPresentOn) {
        if (on == 1)
            return true;
    }
    return false;
}

void LowerSchedulersInUse()
{
    uint32_t &n = COzmGlobalsMgr::GetInstance()->m_nSchedulersInUse;
    if (n > 0)
        --n;
}

void EndAndDestroyScheduler(uint32_t id)
{
    if (g_pVXDevice != nullptr) {
        g_pVXDevice->EndScheduler(id);
        g_pVXDevice->DestroyScheduler(id);
    }
}

void SetPane(bool on)
{
    if (IMainFrameSink *sink = GetMainFrameSink())
        sink->SetTesterPresentPane(on, on ? QStringLiteral(" TP ") : QStringLiteral("    "));
}

} // namespace

void COzmSFPMgr::StartTesterPresent(uint32_t channel)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    if (channel >= 1 && channel <= 12 && diag->m_abTesterPresentOn[channel - 1] == 0) {
        if (diag->m_nProtocolMode != 0) {
            platform::TimerHost::Main().SetTimer(kFirstTesterPresentTimer + channel, int(diag->m_nTstrPrstTime),
                                                 &CTavorlinApp::OnTesterPresentTimer);
        } else if (diag->m_pTstrPrst != nullptr && diag->m_pTstrPrst->StartPeriodic(channel) == 0) {
            // A scheduler the device refused: tester present is off on every channel (the pane is blank).
            return;
        }
        diag->m_abTesterPresentOn[channel - 1] = 1;
    }
    if (AnyChannelOn(diag))
        SetPane(true);
}

void COzmSFPMgr::StopTesterPresent(uint32_t channel)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    if (channel == 0) {
        if (diag->m_nProtocolMode == 0) {
            if (AnyChannelOn(diag)) {
                LowerSchedulersInUse();
                EndAndDestroyScheduler(diag->m_nTpSchedulerId);
                for (uint32_t &on : diag->m_abTesterPresentOn)
                    on = 0;
                diag->FreeAllTesterPresentEntries();
            }
        } else {
            for (uint32_t &on : diag->m_abTesterPresentOn)
                on = 0;
            for (unsigned n = 1; n <= 12; ++n)
                platform::TimerHost::Main().KillTimer(kFirstTesterPresentTimer + n);
        }
    } else if (channel <= 12 && diag->m_abTesterPresentOn[channel - 1] == 1) {
        if (diag->m_nProtocolMode == 0) {
            LowerSchedulersInUse();
            EndAndDestroyScheduler(diag->m_nTpSchedulerId);
            // The pending entries carry device channel numbers: find the channel's entry through its map.
            const uint32_t deviceChannel = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[channel - 1];
            if (FreeTesterPresentList(deviceChannel) == 1 && diag->m_pTstrPrst != nullptr) {
                QString text = QStringLiteral("FE 01 3E");
                int length = 3;
                diag->m_pTstrPrst->GetFunctionalRequestText(text, &length);
                // A refused rebuild turns tester present off on the remaining channels too.
                diag->m_pTstrPrst->BeginLoadedScheduler(diag->m_pTstrPrst->StopPeriodic(text, length));
            }
        } else {
            platform::TimerHost::Main().KillTimer(kFirstTesterPresentTimer + channel);
        }
        diag->m_abTesterPresentOn[channel - 1] = 0;
    }
    if (!AnyChannelOn(diag)) {
        SetPane(false);
        diag->m_bTpSchedulerOn = 0;
    }
}

int COzmSFPMgr::FreeTesterPresentList(uint32_t channel)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    for (TesterPresentEntry **link = &diag->m_pTesterPresentList; *link != nullptr; link = &(*link)->pNext) {
        if ((*link)->nDeviceChannel == channel) {
            TesterPresentEntry *gone = *link;
            *link = gone->pNext;
            if (diag->m_pTesterPresentCursor == gone)
                diag->m_pTesterPresentCursor = nullptr;
            delete gone;
            break;
        }
    }
    return diag->m_pTesterPresentList != nullptr ? 1 : 0;
}
