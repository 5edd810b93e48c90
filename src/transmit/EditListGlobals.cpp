#include "transmit/EditListGlobals.h"

#include "platform/ProgramGlobals.h"

uint32_t g_nActiveEditListId = 0;

namespace {
void ResetEditListGlobals()
{
    g_nActiveEditListId = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetEditListGlobals);
} // namespace
