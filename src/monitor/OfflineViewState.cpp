#include "monitor/OfflineViewState.h"

#include "platform/ProgramGlobals.h"

uint32_t g_nPageFirstRecord = 0;
uint32_t g_nOfflineRecordCount = 0;
int g_anOfflineColumnWidths[11] = {};
uint32_t g_bOfflineAbsoluteTime = 1;

namespace {

void ResetOfflineViewState()
{
    g_nPageFirstRecord = 0;
    g_nOfflineRecordCount = 0;
    for (int &w : g_anOfflineColumnWidths)
        w = 0;
    g_bOfflineAbsoluteTime = 1;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetOfflineViewState);

} // namespace
