// The graph value operations of the application object: thin members over the one implementation of the graph
// road (SignalGraphSampling.h), which scales by the one scaling rule.
#include "monitor/SignalGraphSampling.h"
#include "app/TavorlinAppSignals.h"

double CTavorlinAppSignals::SfpRawToGraphValue(uint64_t raw) const
{
    return signal_graph::SfpRawToGraphValue(raw);
}

double CTavorlinAppSignals::SfpRawToGraphValueAlt(uint64_t raw) const
{
    // The conversion keeps no text of its own, so two of them never share one.
    return signal_graph::SfpRawToGraphValue(raw);
}

double CTavorlinAppSignals::ScaleGraphSignalValue(const SignalDefNode &def, uint64_t raw, const QString &bits,
                                                  int slot) const
{
    if (slot < 0 || slot >= 12)
        return 0.0;
    return signal_graph::ScaleGraphSignalValue(def, raw, uint32_t(bits.size()), uint32_t(slot + 1));
}

double CTavorlinAppSignals::ScaleGraphSignalValueAlt(const ManualSignalRecord &signal, uint64_t raw,
                                                     const QString &bits) const
{
    return signal_graph::ScaleGraphSignalValueAlt(signal, raw, uint32_t(bits.size()));
}
