#include "diagnostics/DiagHotKeys.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "app/VXDevice.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagSetupState.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "diagnostics/iso/IsoDiagSID3E.h"
#include "diagnostics/iso/IsoServices.h"
#include "diagnostics/obd/ObdServices.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "app/MonitoringFlags.h"
#include "platform/ProgramGlobals.h"

#include <QGuiApplication>

namespace {

bool QueryModifiers()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr)
        return false;
    return (QGuiApplication::queryKeyboardModifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::MetaModifier)) !=
           0;
}

ModifierProbe s_probe = &QueryModifiers;

void ResetProbe()
{
    s_probe = &QueryModifiers;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetProbe);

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

// The active diagnostic channel is enabled and carries a CAN card; its device channel number.
bool ActiveChannelQualifies(uint8_t *deviceChannel)
{
    const CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const uint32_t c = diag->m_nActiveDiagChannel;
    if (c < 1 || c > 12 || (TheApp().m_nChannelMask & (1u << (c - 1))) == 0)
        return false;
    const ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    if (!IsCanCard(hw.abCardType[c - 1]))
        return false;
    *deviceChannel = hw.abChannelMap[c - 1];
    return true;
}

// The registration list: the deduplicated identifiers in order, 0x7DF left out unless kept.
uint32_t BuildRegistrationList(bool keep7DF)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    uint32_t n = 0;
    for (uint32_t i = 0; i < diag->m_nFunctionalIdCount; ++i) {
        if (!keep7DF && diag->m_anFunctionalIds[i] == 0x7DF)
            continue;
        diag->m_anUsdtRegIds[n++] = diag->m_anFunctionalIds[i];
    }
    diag->m_nUsdtRegIdCount = n;
    return n;
}

void Register(uint8_t action, uint32_t *ids, uint32_t count, uint8_t deviceChannel)
{
    if (g_pVXDevice != nullptr)
        g_pVXDevice->UsdtRegister(action, CDiagGlobalsMgr::GetInstance()->m_nTransmitOptions, 2, uint8_t(count), ids,
                                  deviceChannel);
}

// The GMLAN registration of one key family: sent while the family's flag is clear, then the flags record it.
void RegisterGmlanFamily(bool keep7DF)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    uint32_t &mine = keep7DF ? diag->m_bUsdtRegWith7DF : diag->m_bUsdtRegWithout7DF;
    uint32_t &other = keep7DF ? diag->m_bUsdtRegWithout7DF : diag->m_bUsdtRegWith7DF;
    if (mine != 0)
        return;
    other = 0;
    DeduplicateFunctionalIds();
    const uint32_t n = BuildRegistrationList(keep7DF);
    uint8_t deviceChannel = 0;
    if (ActiveChannelQualifies(&deviceChannel))
        Register(1, diag->m_anUsdtRegIds, n, deviceChannel);
    diag->m_bHotKeyUsdtRegSent = 1;
    mine = 1;
    other = 0;
}

CCanDiagServs *DigitService(QChar ch, bool iso, bool can)
{
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    switch (ch.toLatin1()) {
    case '0': return d->m_pISODiagSID0A;
    case '1': return d->m_pISODiagSID1;
    case '2': return d->m_pISODiagSID2;
    case '3': return d->m_pISODiagSID3;
    case '4': return (iso || !can) ? d->m_pISODiagSID4 : nullptr;
    case '5': return can ? nullptr : d->m_pJ1850DiagSID5;
    case '6': return d->m_pISODiagSID6;
    case '7': return d->m_pISODiagSID7;
    case '8': return d->m_pISODiagSID8;
    case '9': return d->m_pISODiagSID9;
    default: return nullptr;
    }
}

CCanDiagServs *GmlanLetterService(char c)
{
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    switch (c) {
    case 'A':
        return COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag != 0 ? static_cast<CCanDiagServs *>(d->m_pClearDiagInfo)
                                                                    : d->m_pISODiagSID4;
    case 'B': return d->m_pInitDiagOprn;
    case 'C': return d->m_pReadFailRecDt;
    case 'D': return d->m_pReadDtById;
    case 'E': return d->m_pRetNormMode;
    case 'F': return d->m_pReadMemByAddr;
    case 'G': return d->m_pSecurityAccess;
    case 'H': return d->m_pDisNormComm;
    case 'I': return d->m_pDynDefineMsg;
    case 'J': return d->m_pRqstDownLd;
    case 'K': return d->m_pTransDt;
    case 'L': return d->m_pWrtDtById;
    case 'M': return d->m_pReadDiagInfo;
    case 'N': return d->m_pReadDtByPktId;
    case 'O': return d->m_pDeviceCtrl;
    case 'Q': return d->m_pPrgmingMode;
    case 'R': return d->m_pRprtPgmSt;
    case 'S': return d->m_pReadDataByParameterIdentifier;
    case 'T': return d->m_pDefinePIDByAddress;
    default: return nullptr;
    }
}

CCanDiagServs *IsoLetterService(char c)
{
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    switch (c) {
    case 'A': return d->m_pISODiagSID10;
    case 'B': return d->m_pISODiagSID11;
    case 'C': return d->m_pISOClearDiagInfo;
    case 'D': return d->m_pISODiagSID19;
    case 'E': return d->m_pISODiagSID22;
    case 'F': return d->m_pISODiagSID23;
    case 'G': return d->m_pISODiagSID24;
    case 'H': return d->m_pISODiagSID27;
    case 'I': return d->m_pISODiagSID28;
    case 'J': return d->m_pISODiagSID2A;
    case 'K': return d->m_pISODiagSID2C;
    case 'L': return d->m_pISODiagSID2E;
    case 'M': return d->m_pISODiagSID2F;
    case 'N': return d->m_pISODiagSID31;
    case 'O': return d->m_pISODiagSID34;
    case 'Q': return d->m_pISODiagSID35;
    case 'R': return d->m_pISODiagSID36;
    case 'S': return d->m_pISODiagSID37;
    case 'T': return d->m_pISODiagSID3D;
    case 'V': return d->m_pISODiagSID83;
    case 'W': return d->m_pISODiagSID84;
    case 'X': return d->m_pISODiagSID85;
    case 'Y': return d->m_pISODiagSID86;
    case 'Z': return d->m_pISODiagSID87;
    default: return nullptr;
    }
}

} // namespace

void SetHotKeyModifierProbe(ModifierProbe probe)
{
    s_probe = probe != nullptr ? probe : &QueryModifiers;
}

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

void RegisterUsdtForHotKey(int kind)
{
    if (g_bOffline != 0)
        return;
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    if (diag->m_nProtocolMode == 0) {
        if (diag->m_bFunctionalIdsHave7DF == 0) {
            if (diag->m_bHotKeyUsdtRegSent != 0)
                return;
            DeduplicateFunctionalIds();
            uint8_t deviceChannel = 0;
            if (ActiveChannelQualifies(&deviceChannel))
                Register(1, diag->m_anFunctionalIds, diag->m_nFunctionalIdCount, deviceChannel);
            diag->m_bHotKeyUsdtRegSent = 1;
            return;
        }
        RegisterGmlanFamily(kind >= 8);
        return;
    }
    DeduplicateFunctionalIds();
    uint32_t n = BuildRegistrationList(kind >= 8);
    uint8_t deviceChannel = 0;
    if (!ActiveChannelQualifies(&deviceChannel))
        return;
    // Without "Use Ext. Add." the functional identifiers are emptied and the registration carries none.
    if (COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag == 0) {
        diag->m_nFunctionalIdCount = 0;
        n = 0;
        diag->m_nUsdtRegIdCount = 0;
    }
    if (diag->m_strDiagProtocol == QLatin1String("CAN - STD")) {
        diag->m_aIdBlock[0][0] = 0x178;
        diag->m_aIdBlock[0][1] = 0x680;
        diag->m_aIdBlock[0][2] = 0x688;
        // Words 4, 9, 14 and 19 of the block table, counted across the rows.
        diag->m_aIdBlock[1][0] = 1;
        diag->m_aIdBlock[2][1] = 0x7E0;
        diag->m_aIdBlock[3][2] = diag->m_nUsdtRespId;
        diag->m_aIdBlock[4][3] = diag->m_nUudtRespId;
        if (g_pVXDevice != nullptr)
            g_pVXDevice->UsdtRegisterEx(1, diag->m_nTransmitOptions, 2, uint8_t(n), diag->m_anUsdtRegIds,
                                        &diag->m_aIdBlock[0][0], deviceChannel);
    } else if (diag->m_strDiagProtocol == QLatin1String("CAN - EXT")) {
        Register(5, diag->m_anUsdtRegIds, n, deviceChannel);
    }
}

void SendDiagServiceForHotKey(const QString &keyText, uint32_t keyCode)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    if (g_bDiagSetupOpen != 0 || diag->m_bRawEditOpen != 0)
        return;
    if (CViewMgr::GetInstance()->m_bLaunchServicesViewOpen != 1 || g_bOffline != 0 || s_probe())
        return;
    const bool codeOk = (keyCode >= '0' && keyCode <= '9') || (keyCode >= 'A' && keyCode <= 'Z');
    if (!codeOk || keyText.isEmpty())
        return;
    static const QStringList kKindOne = {
        QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("a"), QStringLiteral("A"),
        QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("5")};
    const QChar first = keyText.front();
    const bool letter = first.toLatin1() != 0 && first.isLetter();
    const bool digit = first >= QLatin1Char('0') && first <= QLatin1Char('9');
    const int kind = kKindOne.contains(keyText) ? 1 : letter ? 8 : 0;
    if (letter || digit)
        RegisterUsdtForHotKey(kind);

    const bool iso = diag->m_nProtocolMode != 0;
    const bool can =
        diag->m_strDiagProtocol == QLatin1String("CAN - STD") || diag->m_strDiagProtocol == QLatin1String("CAN - EXT");
    CCanDiagServs *service = nullptr;
    if (digit) {
        service = DigitService(first, iso, can);
    } else if (letter && can) {
        const char c = first.toUpper().toLatin1();
        if (iso && c == 'U') {
            if (CISODiagSID3E *tp = diag->m_pISODiagSID3E)
                tp->SendTesterPresent(tp->m_FunctionalRequest.nChannel, 1);
            return;
        }
        service = iso ? IsoLetterService(c) : GmlanLetterService(c);
    }
    if (service != nullptr)
        service->SendRequest();
}
