#include "lin/LinEmulationSetup.h"

#include "platform/ProgramGlobals.h"

QStringList g_aLinSelectedNodes[kLinEmulationChannels];
int32_t g_anLinNodeChannelCount[kLinEmulationChannels][kLinEmulatedNodes] = {};
SavedPlacement g_LinViewPlacement;

namespace {

void ResetLinEmulationSetup()
{
    for (QStringList &names : g_aLinSelectedNodes)
        names.clear();
    for (auto &counts : g_anLinNodeChannelCount)
        for (int32_t &n : counts)
            n = 0;
    g_LinViewPlacement = SavedPlacement();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetLinEmulationSetup);

} // namespace
