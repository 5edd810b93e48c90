#include "device/sinks/SignalGraphFrames.h"

#include "platform/ProgramGlobals.h"

SignalRowFrame g_aSignalRowFrames[kSignalRowFrames];
uint32_t g_abSignalGraphOpen[4] = {};
ISignalGraph *g_apSignalGraphs[4] = {};

namespace {
void ResetSignalGraphFrames()
{
    for (SignalRowFrame &f : g_aSignalRowFrames)
        f = SignalRowFrame();
    for (int i = 0; i < 4; ++i) {
        g_abSignalGraphOpen[i] = 0;
        g_apSignalGraphs[i] = nullptr;
    }
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetSignalGraphFrames);
} // namespace
