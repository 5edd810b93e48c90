/*
 * Defines the empty-table flag and registers a routine that sets it to 0.
 */
#include "automation/RespTransmitState.h"

#include "platform/ProgramGlobals.h"

uint32_t g_bTftEmptyOnSelect = 0;

namespace {
void ResetRespTransmitState()
{
    g_bTftEmptyOnSelect = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetRespTransmitState);
} // namespace
