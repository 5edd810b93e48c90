#include "diagnostics/DiagSetupState.h"

#include "platform/ProgramGlobals.h"

uint32_t g_bDiagSetupOpen = 0;

namespace {
void ResetSetupGlobals()
{
    g_bDiagSetupOpen = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetSetupGlobals);
} // namespace
