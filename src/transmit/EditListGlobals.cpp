#include "transmit/EditListGlobals.h"

#include "platform/ProgramGlobals.h"

uint32_t g_nEditListId = 0;
int32_t g_nEditListHitItem = -1;
QString g_strLastCellText;
int32_t g_nLastCellColumn = 0;
int32_t g_nLastCellRow = 0;
uint32_t g_bFilterTableActive = 0;

namespace {
void ResetEditListGlobals()
{
    g_nEditListId = 0;
    g_nEditListHitItem = -1;
    g_strLastCellText.clear();
    g_nLastCellColumn = 0;
    g_nLastCellRow = 0;
    g_bFilterTableActive = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetEditListGlobals);
} // namespace
