#include "diagnostics/DiagGlobalsMgr.h"

#include "platform/ProgramGlobals.h"

namespace {
void ResetDiagGlobals()
{
    CDiagGlobalsMgr::GetInstance()->ResetState();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetDiagGlobals);
} // namespace

CDiagGlobalsMgr *CDiagGlobalsMgr::GetInstance()
{
    static CDiagGlobalsMgr instance;
    return &instance;
}

void CDiagGlobalsMgr::ResetState()
{
    for (uint32_t &f : m_abUsdtRegistered)
        f = 0;
    m_bUnregistering = 0;
    m_nDiagChannel = 0;
}
