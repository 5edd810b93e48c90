#include "diagnostics/DiagSetupState.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "platform/ProgramGlobals.h"

#include <algorithm>

uint32_t g_bDiagSetupOpen = 0;

namespace {
void ResetSetupGlobals()
{
    g_bDiagSetupOpen = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetSetupGlobals);
} // namespace

void ResetHotKeyUsdtRegistration(bool clearRegistrationWords)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    if (clearRegistrationWords) {
        diag->m_bHotKeyUsdtRegSent = 0;
        diag->m_bUsdtRegWithout7DF = 0;
        diag->m_bUsdtRegWith7DF = 0;
    }
    diag->m_bFunctionalIdsHave7DF = 0;
    const uint32_t count = std::min<uint32_t>(diag->m_nFunctionalIdCount, CDiagGlobalsMgr::kMaxFunctionalIds);
    for (uint32_t i = 0; i < count; ++i) {
        if (diag->m_anFunctionalIds[i] == 0x7DF) {
            diag->m_bFunctionalIdsHave7DF = 1;
            break;
        }
    }
}
