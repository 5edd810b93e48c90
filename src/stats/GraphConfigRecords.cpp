#include "stats/GraphConfigRecords.h"

#include "platform/ProgramGlobals.h"

SignalGraphSignals g_aSignalGraphs[kSignalGraphCount];
int32_t g_anSignalGraphFlags[kSignalGraphCount] = {};
SavedPlacement g_awpSignalGraphs[kSignalGraphCount];

namespace {

IGraphSettingsStore *s_apSignalGraphViews[kSignalGraphCount] = {};
IGraphSettingsStore *s_pStatisticsGraphView = nullptr;

void ResetGraphConfigRecords()
{
    for (SignalGraphSignals &g : g_aSignalGraphs)
        g = SignalGraphSignals();
    for (int32_t &f : g_anSignalGraphFlags)
        f = 0;
    for (SavedPlacement &p : g_awpSignalGraphs)
        p = SavedPlacement();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetGraphConfigRecords);

} // namespace

void SetSignalGraphSettingsStore(int graph, IGraphSettingsStore *view)
{
    if (graph >= 0 && graph < kSignalGraphCount)
        s_apSignalGraphViews[graph] = view;
}

IGraphSettingsStore *SignalGraphSettingsStore(int graph)
{
    return graph >= 0 && graph < kSignalGraphCount ? s_apSignalGraphViews[graph] : nullptr;
}

void SetStatisticsGraphSettingsStore(IGraphSettingsStore *view)
{
    s_pStatisticsGraphView = view;
}

IGraphSettingsStore *StatisticsGraphSettingsStore()
{
    return s_pStatisticsGraphView;
}
