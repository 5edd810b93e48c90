#include "framework/controls/ProgramFlags.h"

#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"

namespace framework {

bool HexIdEntryMode()
{
    return COzmGlobalsMgr::GetInstance()->m_bHexIdEntry != 0;
}

bool FilterHexEntryMode()
{
    return TheApp().m_bFilterHexEntry != 0;
}

} // namespace framework
