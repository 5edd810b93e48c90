#include "monitor/ScrollingMonitorState.h"

#include "platform/ProgramGlobals.h"

uint32_t g_nScrollCopiedCount = 0;
uint32_t g_nScrollRecordTotal = 0;
uint32_t g_nScrollTopRecord = 0;
uint32_t g_bScrollCopyStore = 1;
uint32_t g_bScrollAbsoluteEnabled = 1;
uint32_t g_bScrollRelativeEnabled = 1;
uint32_t g_bScrollPauseEnabled = 0;
uint32_t g_bScrollColumnWidthsSaved = 0;
int g_anScrollColumnWidths[10] = {};

namespace {

void ResetScrollistGlobals()
{
    g_nScrollCopiedCount = 0;
    g_nScrollRecordTotal = 0;
    g_nScrollTopRecord = 0;
    g_bScrollCopyStore = 1;
    g_bScrollAbsoluteEnabled = 1;
    g_bScrollRelativeEnabled = 1;
    g_bScrollPauseEnabled = 0;
    g_bScrollColumnWidthsSaved = 0;
    for (int &w : g_anScrollColumnWidths)
        w = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetScrollistGlobals);

} // namespace
