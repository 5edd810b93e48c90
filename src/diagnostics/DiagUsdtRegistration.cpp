#include "diagnostics/DiagUsdtRegistration.h"

#include "app/AppCoreGlobals.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "app/VXDevice.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "framework/OzmGlobalsMgr.h"

#include <QLatin1String>

#include <algorithm>

namespace {

bool IsCanCard(uint8_t type)
{
    switch (type) {
    case 0x21:
    case 0x22:
    case 0x23:
    case 0x25:
    case 0x26:
    case 0x27:
    case 0x28:
    case 0x2D:
    case 0x2F: return true;
    default: return false;
    }
}

// The active diagnostic channel is enabled (then the second registration parameter is 2) and carries a CAN card;
// its device channel number.
bool ActiveChannelQualifies(uint8_t *deviceChannel)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const uint32_t c = diag->m_nActiveDiagChannel;
    if (c < 1 || c > 12 || (TheApp().m_nChannelMask & (1u << (c - 1))) == 0)
        return false;
    diag->m_nUsdtParam2 = 2;
    const ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    if (!IsCanCard(hw.abCardType[c - 1]))
        return false;
    *deviceChannel = hw.abChannelMap[c - 1];
    return true;
}

// The registration list: the deduplicated identifiers in order, 0x7DF left out for an OBD service.
uint32_t CopyRegistrationList(bool obdRow)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    uint32_t n = 0;
    for (uint32_t i = 0; i < diag->m_nFunctionalIdCount; ++i) {
        if (obdRow && diag->m_anFunctionalIds[i] == 0x7DF)
            continue;
        diag->m_anUsdtResponseIds[n++] = diag->m_anFunctionalIds[i];
    }
    diag->m_nUsdtRegIdCount = n;
    return n;
}

void Register(uint8_t mode, const uint32_t *ids, uint32_t count, uint8_t deviceChannel)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    if (g_pVXDevice != nullptr)
        g_pVXDevice->UsdtRegister(mode, diag->m_nTstrPrstPadding, diag->m_nUsdtParam2, uint8_t(count),
                                  const_cast<uint32_t *>(ids), deviceChannel);
}

// GMLAN mode. Returns true when the OBD form went out to the device. The registration words record only what
// went out: off a usable CAN channel nothing is registered, so a later launch on one must still register.
bool RegisterGmlan(bool obdRow)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    uint8_t deviceChannel = 0;
    if (diag->m_bFunctionalIdsHave7DF == 0) {
        if (diag->m_bHotKeyUsdtRegSent != 0)
            return false;
        DeduplicateFunctionalIds();
        if (ActiveChannelQualifies(&deviceChannel)) {
            Register(1, diag->m_anFunctionalIds, diag->m_nFunctionalIdCount, deviceChannel);
            diag->m_bHotKeyUsdtRegSent = 1;
        }
        return false;
    }
    // The form in force is recorded by its own word; the other word is cleared so that a change of form
    // registers again.
    uint32_t &mine = obdRow ? diag->m_bUsdtRegWithout7DF : diag->m_bUsdtRegWith7DF;
    uint32_t &other = obdRow ? diag->m_bUsdtRegWith7DF : diag->m_bUsdtRegWithout7DF;
    if (mine != 0)
        return false;
    other = 0;
    DeduplicateFunctionalIds();
    const uint32_t n = CopyRegistrationList(obdRow);
    if (!ActiveChannelQualifies(&deviceChannel))
        return false;
    Register(1, diag->m_anUsdtResponseIds, n, deviceChannel);
    diag->m_bHotKeyUsdtRegSent = 1;
    mine = 1;
    return obdRow;
}

// ISO 14229 / OBD mode: every call registers; the device link refuses a channel that is registered already.
void RegisterIso(bool obdRow)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    DeduplicateFunctionalIds();
    uint32_t n = CopyRegistrationList(obdRow);
    uint8_t deviceChannel = 0;
    if (!ActiveChannelQualifies(&deviceChannel))
        return;
    // Without "Use Ext. Add." the functional identifiers are emptied and the registration carries none.
    if (COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag == 0) {
        diag->m_nFunctionalIdCount = 0;
        n = 0;
    }
    const bool std = diag->m_strDiagProtocol == QLatin1String("CAN - STD");
    const bool ext = diag->m_strDiagProtocol == QLatin1String("CAN - EXT");
    if (!std && !ext)
        return;
    // The registration's further words have a record of their own: the identifier blocks 2 to 5 are the ones a
    // diagnostic configuration file saves and stay as loaded.
    diag->m_anIsoUsdtRegWords[0] = 1;
    diag->m_anIsoUsdtRegWords[1] = diag->m_nObdPhysicalReqId;
    diag->m_anIsoUsdtRegWords[2] = std ? diag->m_nUsdtRespId : SwapLowIdBytes(diag->m_nObdPhysicalReqId);
    diag->m_anIsoUsdtRegWords[3] = diag->m_nUudtRespId;
    if (ext) {
        Register(5, diag->m_anUsdtResponseIds, n, deviceChannel);
        return;
    }
    diag->m_aIdBlock[0][0] = 0x178;
    diag->m_aIdBlock[0][1] = 0x680;
    diag->m_aIdBlock[0][2] = 0x688;
    diag->m_aIdBlock[0][3] = 0;
    if (g_pVXDevice != nullptr)
        g_pVXDevice->UsdtRegisterEx(1, diag->m_nTstrPrstPadding, diag->m_nUsdtParam2, uint8_t(n),
                                    diag->m_anUsdtResponseIds, &diag->m_aIdBlock[0][0], deviceChannel);
}

} // namespace

void DeduplicateFunctionalIds()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const uint32_t count = std::min<uint32_t>(diag->m_nFunctionalIdCount, CDiagGlobalsMgr::kMaxFunctionalIds);
    uint32_t kept = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t id = diag->m_anFunctionalIds[i];
        bool seen = false;
        for (uint32_t k = 0; k < kept && !seen; ++k)
            seen = diag->m_anFunctionalIds[k] == id;
        if (!seen)
            diag->m_anFunctionalIds[kept++] = id;
    }
    diag->m_nFunctionalIdCount = kept;
}

bool RegisterUsdtIds(bool obdRow, bool wantWait)
{
    if (g_bOffline != 0)
        return false;
    if (CDiagGlobalsMgr::GetInstance()->m_nProtocolMode == 0)
        return RegisterGmlan(obdRow) && wantWait;
    RegisterIso(obdRow);
    return false;
}
