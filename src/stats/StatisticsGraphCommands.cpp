// The statistics graph's restart at Monitoring Start, its Display menu command, and the state of the DBC import
// item.
#include "app/CmdUI.h"
#include "app/TavorlinApp.h"
#include "mainframe/MainFrameState.h"
#include "app/MonitoringFlags.h"
#include "stats/StatisticsGraph.h"

void CTavorlinAppCore::RestartStatisticsGraphTimer()
{
    IStatisticsGraph *graph = GetStatisticsGraph();
    if (graph == nullptr)
        return;
    graph->StoreGraphSettings();
    graph->ResetGraphs();
    graph->ResetCounters();
    graph->CreateChannelGraphs();
    graph->StartUpdateTimer(int(TheAppFrame().m_nStatisticsInterval * 1000));
}

void CTavorlinAppCore::OnDisplayStatisticsGraph()
{
    if (IStatisticsGraph *graph = GetStatisticsGraph()) {
        graph->ActivateFrame();
        return;
    }
    if (const std::function<void()> &open = StatisticsGraphOpener())
        open();
}

void CTavorlinAppCore::OnUpdateImportDbcFile(CCmdUI *cmd) const
{
    cmd->Enable(g_bOffline == 1);
}
