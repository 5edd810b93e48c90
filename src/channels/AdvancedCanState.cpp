#include "channels/AdvancedCanState.h"

#include "platform/ProgramGlobals.h"

QString g_strAdvCanBitRate;
QString g_strAdvCanBtr0;
QString g_strAdvCanBtr1;
uint32_t g_nAdvancedCanSlot = 0;
uint32_t g_bHardwareConfigured = 0;

namespace {
void ResetAdvancedCanState()
{
    g_strAdvCanBitRate.clear();
    g_strAdvCanBtr0.clear();
    g_strAdvCanBtr1.clear();
    g_nAdvancedCanSlot = 0;
    g_bHardwareConfigured = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetAdvancedCanState);
} // namespace
