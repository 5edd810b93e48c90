#include "diagnostics/gmlan/GmlanNoSetupStore.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "diagnostics/obd/ObdServices.h"

namespace gmlannosetup {

GmlanNoSetupServices ServicesOf(int serviceIndex, uint32_t protocolMode)
{
    const CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    const bool gmlan = protocolMode == 0;
    GmlanNoSetupServices s;
    switch (serviceIndex) {
    case 2: s.obd = d->m_pISODiagSID3; break;
    case 3:
        s.obd = d->m_pISODiagSID4;
        if (gmlan)
            s.gmlan = d->m_pClearDiagInfo;
        break;
    case 5: s.obd = d->m_pISODiagSID7; break;
    case 8: s.obd = d->m_pISODiagSID0A; break;
    case 12:
        if (gmlan)
            s.gmlan = d->m_pRetNormMode;
        break;
    case 16:
        if (gmlan)
            s.gmlan = d->m_pDisNormComm;
        break;
    case 22:
        if (gmlan)
            s.gmlan = d->m_pRprtPgmSt;
        break;
    default: break;
    }
    return s;
}

uint32_t TesterPresentOf(int serviceIndex, uint32_t protocolMode)
{
    const GmlanNoSetupServices s = ServicesOf(serviceIndex, protocolMode);
    if (s.obd != nullptr)
        return s.obd->m_bTesterPresent;
    return s.gmlan != nullptr ? s.gmlan->m_bTesterPresent : 0;
}

void Store(int serviceIndex, uint32_t protocolMode, uint32_t testerPresent)
{
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    const GmlanNoSetupServices s = ServicesOf(serviceIndex, protocolMode);
    if (s.gmlan != nullptr)
        s.gmlan->StorePageCommon(testerPresent);
    if (s.obd != nullptr) {
        // The OBD requests take the OBD identifiers on 11-bit CAN, the GMLAN ones otherwise.
        const bool canStd = d->m_strDiagProtocol == QLatin1String("CAN - STD");
        s.obd->m_PhysicalRequest.nId = canStd ? d->m_nPhysicalReqId : d->m_nPhyslAddr;
        s.obd->m_FunctionalRequest.nId = canStd ? d->m_nFunctionalReqId : d->m_nFunctAddr;
        s.obd->m_FunctionalRequest.nChannel = d->m_nDiagChannel;
        s.obd->m_PhysicalRequest.nChannel = s.obd->m_FunctionalRequest.nChannel;
        s.obd->m_bTesterPresent = testerPresent;
    }
    if (testerPresent == 0 && d->m_bEnableTesterPresent != 0)
        d->m_bEnableTesterPresent = 0;
}

} // namespace gmlannosetup
