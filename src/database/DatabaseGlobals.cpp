/*
 * Holds two database flags and registers a reset that sets both back to zero.
 */
#include "database/DatabaseGlobals.h"

#include "platform/ProgramGlobals.h"

uint32_t g_bDbPresent = 0;
uint32_t g_bDefaultDbOpen = 0;

namespace {
void ResetDatabaseGlobals()
{
    g_bDbPresent = 0;
    g_bDefaultDbOpen = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetDatabaseGlobals);
} // namespace
