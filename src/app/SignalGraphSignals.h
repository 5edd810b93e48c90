#pragma once
// The signals of each of the four signal graphs (up to five slots), as the application object keeps them for the
// configuration (stats/GraphConfigRecords.h has the rest of what the configuration keeps of the graphs).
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
