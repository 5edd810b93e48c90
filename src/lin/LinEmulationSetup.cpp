#include "lin/LinEmulationSetup.h"

#include "platform/ProgramGlobals.h"

QStringList g_aLinSelectedNodes[kLinEmulationChannels];
int32_t g_anLinNodeChannelCount[kLinEmulationChannels][kLinEmulatedNodes] = {};
SavedPlacement g_LinViewPlacement;
QVector<LinEmuDeviceEntry> g_aLinEmuDevices;
QStringList g_aLinEmuAllNodeNames;
uint32_t g_anLinNodeCount[kLinEmulationChannels] = {};
uint32_t g_nLinNodeCount = 0;
uint32_t g_anLinSavedChannelCount[kLinEmulatedNodes] = {};
uint8_t g_bLinEmuNamesLoaded = 0;
uint8_t g_bLinBackupEmulation = 0;
QString g_strLinBackupLdfPath;
QString g_strLinBackupSchedule;
QVector<LinNodeEmulation> g_aLinBackupNodes;

LinSetupSettings &LinSetup()
{
    static LinSetupSettings s_settings;
    return s_settings;
}

namespace {

void ResetLinEmulationSetup()
{
    for (QStringList &names : g_aLinSelectedNodes)
        names.clear();
    for (auto &counts : g_anLinNodeChannelCount)
        for (int32_t &n : counts)
            n = 0;
    g_LinViewPlacement = SavedPlacement();
    g_aLinEmuDevices.clear();
    g_aLinEmuAllNodeNames.clear();
    for (uint32_t &n : g_anLinNodeCount)
        n = 0;
    g_nLinNodeCount = 0;
    for (uint32_t &n : g_anLinSavedChannelCount)
        n = 0;
    g_bLinEmuNamesLoaded = 0;
    g_bLinBackupEmulation = 0;
    g_strLinBackupLdfPath.clear();
    g_strLinBackupSchedule.clear();
    g_aLinBackupNodes.clear();
    LinSetup() = LinSetupSettings();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetLinEmulationSetup);

} // namespace
