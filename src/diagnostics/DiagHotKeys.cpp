#include "diagnostics/DiagHotKeys.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "app/VXDevice.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagSetupState.h"
#include "diagnostics/DiagUsdtRegistration.h"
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
        RegisterUsdtIds(kind < 8, false);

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
