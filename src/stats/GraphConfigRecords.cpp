/*
 * Holds the signal graphs' placement records and a pointer to the statistics graph view that is
 * never deleted here; a globals reset clears both.
 */
#include "stats/GraphConfigRecords.h"

#include "platform/ProgramGlobals.h"

SavedPlacement g_awpSignalGraphs[kSignalGraphCount];

namespace {

IGraphSettingsStore *s_pStatisticsGraphView = nullptr;

void ResetGraphConfigRecords()
{
    for (SavedPlacement &p : g_awpSignalGraphs)
        p = SavedPlacement();
    s_pStatisticsGraphView = nullptr;
}
// The constant exists for its initialiser, which registers the reset.
const bool s_reg = platform::RegisterGlobalsReset(&ResetGraphConfigRecords);

} // namespace

void SetStatisticsGraphSettingsStore(IGraphSettingsStore *view)
{
    s_pStatisticsGraphView = view;
}

IGraphSettingsStore *StatisticsGraphSettingsStore()
{
    return s_pStatisticsGraphView;
}
