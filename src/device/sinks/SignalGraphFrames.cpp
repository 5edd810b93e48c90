#include "device/sinks/SignalGraphFrames.h"

#include "platform/ProgramGlobals.h"

uint32_t g_nSignalGraphFrameCount = 0;
SignalGraphFrame g_aSignalGraphFrames[kSignalGraphFrames];
uint32_t g_abSignalGraphOpen[4] = {};
ISignalGraph *g_apSignalGraphs[4] = {};

namespace {
void ResetSignalGraphFrames()
{
    g_nSignalGraphFrameCount = 0;
    for (SignalGraphFrame &f : g_aSignalGraphFrames)
        f = SignalGraphFrame();
    for (int i = 0; i < 4; ++i) {
        g_abSignalGraphOpen[i] = 0;
        g_apSignalGraphs[i] = nullptr;
    }
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetSignalGraphFrames);
} // namespace
