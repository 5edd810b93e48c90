#pragma once
// The signal monitor's per-row frame table: the rebuild of the signal rows fills identifier, channel, protocol code
// and the embedded-id test of up to 50 entries (the application's m_nSignalRows of them are scanned); the receive
// road copies matching frames in and marks them pending (bUpdated); the view's timer and the four graphs read the
// data, clear the flag and are told of each updated entry while they are open.
#include <cstdint>

struct SignalRowFrame {
    uint32_t nIdentifier = 0;
    uint32_t nFlags = 0;
    uint32_t nSpare1 = 0;
    uint8_t abData[72] = {};
    uint32_t nChannel = 0; // logical 1 to 12
    uint32_t nLength = 0;
    uint32_t nProtocol = 0;
    uint32_t bFirstByteTest = 0;
    uint32_t nFirstByteValue = 0;
    uint32_t nSpare2 = 0;
    uint32_t bUpdated = 0;
    uint32_t nParamId = 0; // the database signal's, by which a value no page has may still show it
};

// An open signal graph view (CTavorlinApp::m_apSignalGraphView): the receive road, Monitoring Start and Stop and
// the configuration files reach it through this interface.
class ISignalGraph {
public:
    virtual ~ISignalGraph() = default;
    // Entry number of the frame table that was updated.
    virtual void OnFrameReceived(uint32_t entry) = 0;
    // Monitoring Start: time position and counters 0, new-frame flags and the selected signals' last values
    // cleared.
    virtual void ResetSamples() {}
    // The x range of the graph window in seconds (the y range stays), redrawn.
    virtual void SetTimeRange(double from, double to) { (void)from, (void)to; }
    // Every curve loses its points.
    virtual void ClearCurves() {}
    // Timers 1234 (50 ms, sampling and plotting) and 5679 (1000 ms, moving the x range).
    virtual void StartSamplingTimers() {}
    virtual void StopSamplingTimers() {}
    // Colours, visibility and view state of the configured curves into the data store.
    virtual void StoreGraphSettings() {}
    // Takes the curve settings of the data store for the first `signalCount` signals of the graph.
    virtual void ApplyGraphSettings(int signalCount) { (void)signalCount; }
};

constexpr uint32_t kSignalRowFrames = 50;
extern SignalRowFrame g_aSignalRowFrames[kSignalRowFrames];
