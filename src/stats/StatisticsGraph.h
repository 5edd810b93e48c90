#pragma once
// What the application needs of the statistics graph view: the restart at Monitoring Start and the view's opening
// from the Display menu. The view installs itself while it exists; the user interface installs the opener of
// its document. Without either nothing happens.
#include <functional>

class IStatisticsGraph {
public:
    virtual ~IStatisticsGraph() = default;
    virtual void StoreGraphSettings() = 0;
    virtual void ResetGraphs() = 0;   // curves removed, axis range restored
    virtual void ResetCounters() = 0; // per-channel counters zeroed
    virtual void CreateChannelGraphs() = 0;
    virtual void StartUpdateTimer(int periodMs) = 0; // its timer 5678
    virtual void ActivateFrame() = 0;
};

void SetStatisticsGraph(IStatisticsGraph *graph);
IStatisticsGraph *GetStatisticsGraph();
void SetStatisticsGraphOpener(std::function<void()> opener);
const std::function<void()> &StatisticsGraphOpener();
