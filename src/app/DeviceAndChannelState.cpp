#include "app/DeviceAndChannelState.h"

#include "platform/ProgramGlobals.h"

QString g_astrChannelNames[12];
QString g_astrSignalDlgSelection[2];
CVXDevice *g_pVXDevice = nullptr;
uint32_t g_anDeviceAddress[4] = {192, 168, 1, 1};
uint32_t g_nDevicePort = 7000;
uint32_t g_bAddressFromDialog = 0;
uint32_t g_bConfigModified = 0;
uint32_t g_bFilterOn = 0;
uint32_t g_bTriggerStatusShown = 0;
uint32_t g_bProgramBlocksEnabled = 0;

namespace {
void ResetAppGlobals()
{
    for (int i = 0; i < 12; ++i)
        g_astrChannelNames[i] = QStringLiteral("CH#") + QChar(u'A' + i);
    // The device object belongs to the application; a test that installs one removes it itself.
    const uint32_t address[4] = {192, 168, 1, 1};
    for (int i = 0; i < 4; ++i)
        g_anDeviceAddress[i] = address[i];
    g_nDevicePort = 7000;
    g_bAddressFromDialog = 0;
    g_bConfigModified = 0;
    g_bFilterOn = 0;
    g_bTriggerStatusShown = 0;
    g_bProgramBlocksEnabled = 0;
}
// Names are set before main() runs, as they are in the constructed program.
const bool s_init = (ResetAppGlobals(), true);
const bool s_reg = platform::RegisterGlobalsReset(&ResetAppGlobals);
} // namespace
