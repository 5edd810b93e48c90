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
    m_nProtocolMode = 0;
    for (uint32_t &on : m_abTesterPresentOn)
        on = 0;
    m_nTstrPrstTime = 3000;
    m_nTstrPrstPadding = 4;
    m_pTstrPrst = nullptr;
    m_pIsoTesterPresent = nullptr;
    FreeAllTesterPresentEntries();
    m_nTpSchedulerId = 0;
    m_bTpSchedulerOn = 0;
    m_nActiveDiagChannel = 0;
    for (uint32_t &id : m_anFunctionalIds)
        id = 0;
    m_nFunctionalIdCount = 0;
    m_bDpidMonitorActive = 0;
    m_pRequestList = nullptr;
}

void CDiagGlobalsMgr::FreeAllTesterPresentEntries()
{
    TesterPresentEntry *e = m_pTesterPresentList;
    while (e != nullptr) {
        TesterPresentEntry *next = e->pNext;
        delete e;
        e = next;
    }
    m_pTesterPresentList = nullptr;
    m_pTesterPresentCursor = nullptr;
}
