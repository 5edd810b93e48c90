#include "monitor/MonitorCommandStates.h"

#include "app/CmdUI.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "lin/LinFrmInfoFormView.h"
#include "app/MonitoringFlags.h"

bool LinEmulationViewEnabled()
{
    const CTavorlinApp &app = TheApp();
    if (app.m_nChannelMask == 0 || g_bStartConnectFailed != 0)
        return false;
    const ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    for (int c = 0; c < 12; ++c) {
        const uint8_t card = hw.abCardType[c];
        if ((card == 0xB2 || card == 0xB3) && app.m_aLinEmulation[c].EmulationConfigured != 0)
            return true;
    }
    return false;
}

void OnUpdateLinEmulationView(CCmdUI *cmd)
{
    const bool enabled = LinEmulationViewEnabled();
    cmd->Enable(enabled);
    if (!enabled && CViewMgr::GetInstance()->m_bLinInfoViewOpen != 0)
        if (ILinFrmInfoFormView *view = GetLinFrmInfoFormView())
            view->OnClose();
}

bool StatisticsGraphEnabled()
{
    const CTavorlinApp &app = TheApp();
    return g_bOffline == 0 && app.m_nChannelMask != 0 && app.m_bIoCard == 0;
}

void OnUpdateStatisticsGraph(CCmdUI *cmd)
{
    cmd->Enable(StatisticsGraphEnabled());
}

bool SignalGraphEnabled()
{
    return TheApp().m_bIoCard == 0;
}

void OnUpdateSignalGraph(CCmdUI *cmd)
{
    cmd->Enable(SignalGraphEnabled());
}
