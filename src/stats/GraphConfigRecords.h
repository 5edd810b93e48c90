#pragma once
// What the configuration keeps of the four signal graphs beside their curve settings in the data store: the
// signals of each graph (up to five slots) and its option word, and the hook by which an open graph view (signal
// graph or statistics graph) copies its current curve settings into the data store before a save.
#include "app/SignalGraphSignals.h"
#include "framework/OzmGlobalsTypes.h"

#include <QString>

#include <cstdint>


// The placement record of each graph's frame as the configuration carries it.
extern SavedPlacement g_awpSignalGraphs[kSignalGraphCount];

// Implemented by an open graph view: copies its current axis ranges and curve settings into the data store.
class IGraphSettingsStore {
public:
    virtual ~IGraphSettingsStore() = default;
    virtual void StoreGraphSettings() = 0;
    // Takes the curve settings of the data store for the first `signalCount` signals of the graph.
    virtual void ApplyGraphSettings(int signalCount) { (void)signalCount; }
};

// The open view of the statistics graph, or null; the view installs itself. (An open signal graph view is
// CTavorlinApp::m_apSignalGraphView.)
void SetStatisticsGraphSettingsStore(IGraphSettingsStore *view);
IGraphSettingsStore *StatisticsGraphSettingsStore();
