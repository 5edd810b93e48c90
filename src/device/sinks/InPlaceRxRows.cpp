/*
 * Defines the shared in-place rows and registers a reset that clears the active flag, every row
 * and the time reference together.
 */
#include "device/sinks/InPlaceRxRows.h"

#include "platform/ProgramGlobals.h"

uint32_t g_bInPlaceRxRowsActive = 0;
InPlaceRxRow g_aInPlaceRxRows[kInPlaceRxRows];
uint32_t g_dwBufferTimeReference = 0;

namespace {
void ResetInPlaceRxRows()
{
    g_bInPlaceRxRowsActive = 0;
    for (InPlaceRxRow &r : g_aInPlaceRxRows)
        r = InPlaceRxRow();
    g_dwBufferTimeReference = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetInPlaceRxRows);
} // namespace
