#pragma once
// What the configuration keeps of the four signal graphs beside their curve settings in the data store: the
// signals of each graph (up to five slots) and its option word, and the hook by which an open graph view (signal
// graph or statistics graph) copies its current curve settings into the data store before a save.
#include "framework/OzmGlobalsTypes.h"

#include <QString>

#include <cstdint>

constexpr int kSignalGraphCount = 4;
constexpr int kSignalGraphSlots = 5;

struct GraphSignalSlot {
    int32_t nChannelNo = 0; // 1..12
    int32_t nProtocolNo = 0;
    QString strSignalName;
};

struct SignalGraphSignals {
    GraphSignalSlot aSlots[kSignalGraphSlots];
    int32_t nSignalCount = 0; // configured slots, at most five
};

extern SignalGraphSignals g_aSignalGraphs[kSignalGraphCount];
// Option bits of each graph; bit 0 is a check box of the graph's configuration dialog.
extern int32_t g_anSignalGraphFlags[kSignalGraphCount];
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

// The open view of signal graph g (0..3) and of the statistics graph, or null; the views install themselves.
void SetSignalGraphSettingsStore(int graph, IGraphSettingsStore *view);
IGraphSettingsStore *SignalGraphSettingsStore(int graph);
void SetStatisticsGraphSettingsStore(IGraphSettingsStore *view);
IGraphSettingsStore *StatisticsGraphSettingsStore();
