#include "diagnostics/CanDiagServs.h"

#include "app/DeviceAndChannelState.h"
#include "app/VXDevice.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagResponseWait.h"
#include "diagnostics/DiagValueText.h"
#include "mainframe/MainFrameState.h"
#include "platform/MessageService.h"
#include "platform/PrivateProfile.h"

#include <cstring>

void DiagRequestRecord::Reset(uint8_t channel, uint32_t id, uint32_t length)
{
    nChannel = channel;
    nReserved = 0;
    nId = id;
    nLength = length;
    std::memset(abData, 0, sizeof abData);
}

void CCanDiagServs::ReadAddressKeys(const platform::PrivateProfile &ini, const char *testerPresentTimeDefault,
                                    BadChannel badChannel)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const QString s = QStringLiteral("GlobalDiagSettings");
    diagtext::ReadHex(ini, s, "PhyslAddr", "243", &diag->m_nPhyslAddr);
    diagtext::ReadHex(ini, s, "FunctAddr", "101", &diag->m_nFunctAddr);
    diagtext::ReadHex8(ini, s, "ExtAddr", "FE", &diag->m_nExtAddr);
    diagtext::ReadHex(ini, s, "TstrPrstAddr", "101", &diag->m_nTstrPrstAddr);
    diagtext::ReadDec(ini, s, "TstrPrstTime", testerPresentTimeDefault, &diag->m_nTstrPrstTime);
    diagtext::ReadDec(ini, s, "RespTimeOut", "50000", &diag->m_nRespTimeOut);
    // The channel indexes the channel names and the identifier sets: only a logical channel 1 to 12 is taken.
    uint32_t channel = 0;
    if (diagtext::ReadHex(ini, s, "DiagChannel", "1", &channel) && channel >= 1 && channel <= 12)
        diag->m_nDiagChannel = uint8_t(channel);
    else if (badChannel == BadChannel::GivesDefault)
        diag->m_nDiagChannel = 1;
}

CCanDiagServs::CCanDiagServs()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const platform::PrivateProfile ini(DiagIniPath(diag->m_strDiagConfigIni));
    // The service INI's tester-present interval defaults to 5000 ms, a configuration file's to 3000 ms.
    ReadAddressKeys(ini, "5000", BadChannel::GivesDefault);
    diag->m_anFunctionalIds[0] = diag->m_nFunctAddr;
    diag->m_anFunctionalIds[1] = diag->m_nTstrPrstAddr;
    diag->m_nFunctionalIdCount = 2;
}

uint32_t CCanDiagServs::SendRequest()
{
    return 1;
}

uint32_t CCanDiagServs::OnResponseFrame(DiagRequestNode *, uint8_t, uint32_t, uint32_t, uint8_t, uint8_t *, uint32_t)
{
    return 1;
}

void CCanDiagServs::SaveConfig(const QString &) {}

void CCanDiagServs::LoadConfig(const QString &) {}

namespace {
// The key of identifier block n: the name followed by n in hexadecimal.
QString BlockKey(const char *name, int n)
{
    return QString::fromLatin1(name) + QString::asprintf("%X", n);
}

struct BlockKeys {
    const char *size, *request, *response, *uudt;
};
const BlockKeys kGmBlockKeys = {"GMBlockSize", "GMUSDTRequestFID", "GMUSDTResponseFID", "GMUUDTResponseFID"};
const BlockKeys kIsoBlockKeys = {"ISOBlockSize", "ISOUSDTRequestFID", "ISOUSDTResponseFID", "ISOUUDTResponseFID"};
const char *const kBlockDefaults[2][4] = {{"20", "240", "640", "540"}, {"8", "7E0", "7E8", "5E8"}};
} // namespace

void CCanDiagServs::SaveGlobalSettings(const QString &path)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const CTavorlinAppFrame &frame = TheAppFrame();
    const platform::PrivateProfile ini(path);
    ini.WriteString(QStringLiteral("DiagProtocol"), QStringLiteral("Prot"), diag->m_strDiagProtocol);
    const QString s = QStringLiteral("GlobalDiagSettings");
    auto hex = [&](const char *key, uint32_t v) {
        ini.WriteString(s, QString::fromLatin1(key), QString::asprintf("%X", v));
    };
    auto dec = [&](const char *key, uint32_t v) {
        ini.WriteString(s, QString::fromLatin1(key), QString::asprintf("%d", int(v)));
    };
    hex("PhyslAddr", diag->m_nPhyslAddr);
    hex("FunctAddr", diag->m_nFunctAddr);
    hex("ExtAddr", diag->m_nExtAddr);
    hex("TstrPrstAddr", diag->m_nTstrPrstAddr);
    dec("TstrPrstTime", diag->m_nTstrPrstTime);
    dec("RespTimeOut", diag->m_nRespTimeOut);
    hex("DiagChannel", diag->m_nDiagChannel);
    hex("J1850HighSpeed4X", frame.m_bJ1850HighSpeed4X);
    hex("AutoJumpToHighSpeed", frame.m_bAutoJumpHighSpeed);
    hex("TransmitOptions", diag->m_nTransmitOptions);
    for (int n = 0; n < 2; ++n) {
        const uint32_t *gm = diag->m_aIdBlock[2 + n];
        const uint32_t *iso = diag->m_aIdBlock[4 + n];
        ini.WriteString(s, BlockKey(kGmBlockKeys.size, n), QString::asprintf("%X", gm[0]));
        ini.WriteString(s, BlockKey(kGmBlockKeys.request, n), QString::asprintf("%X", gm[1]));
        ini.WriteString(s, BlockKey(kGmBlockKeys.response, n), QString::asprintf("%X", gm[2]));
        ini.WriteString(s, BlockKey(kGmBlockKeys.uudt, n), QString::asprintf("%X", gm[3]));
        ini.WriteString(s, BlockKey(kIsoBlockKeys.size, n), QString::asprintf("%X", iso[0]));
        ini.WriteString(s, BlockKey(kIsoBlockKeys.request, n), QString::asprintf("%X", iso[1]));
        ini.WriteString(s, BlockKey(kIsoBlockKeys.response, n), QString::asprintf("%X", iso[2]));
        ini.WriteString(s, BlockKey(kIsoBlockKeys.uudt, n), QString::asprintf("%X", iso[3]));
    }
    diag->SaveAddrIdLists(path);
}

void CCanDiagServs::LoadGlobalSettings(const QString &path)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    CTavorlinAppFrame &frame = TheAppFrame();
    const platform::PrivateProfile ini(path);
    diag->m_strDiagProtocol =
        ini.GetString(QStringLiteral("DiagProtocol"), QStringLiteral("Prot"), QString(), diagtext::kValueBuffer);
    const QString s = QStringLiteral("GlobalDiagSettings");
    ReadAddressKeys(ini, "3000", BadChannel::KeepsCurrent);
    diag->m_nActiveDiagChannel = diag->m_nDiagChannel;
    diagtext::ReadHex(ini, s, "J1850HighSpeed4X", "0", &frame.m_bJ1850HighSpeed4X);
    diagtext::ReadHex(ini, s, "AutoJumpToHighSpeed", "0", &frame.m_bAutoJumpHighSpeed);
    diagtext::ReadHex8(ini, s, "TransmitOptions", "4", &diag->m_nTransmitOptions);
    diag->m_nTransmitOptions &= uint8_t(~1u);
    for (int n = 0; n < 2; ++n) {
        uint32_t *gm = diag->m_aIdBlock[2 + n];
        uint32_t *iso = diag->m_aIdBlock[4 + n];
        const BlockKeys *keys[2] = {&kGmBlockKeys, &kIsoBlockKeys};
        uint32_t *rows[2] = {gm, iso};
        for (int f = 0; f < 2; ++f) {
            const char *names[4] = {keys[f]->size, keys[f]->request, keys[f]->response, keys[f]->uudt};
            for (int w = 0; w < 4; ++w)
                diagtext::ReadHexKey(ini, s, BlockKey(names[w], n), kBlockDefaults[n][w], &rows[f][w]);
        }
    }
    diag->LoadAddrIdLists(path);
}

uint32_t CCanDiagServs::ProtocolCode(const QString &protocol)
{
    if (protocol == QLatin1String("CAN - STD"))
        return 1;
    if (protocol == QLatin1String("CAN - EXT"))
        return 2;
    if (protocol == QLatin1String("J1850 - 3H (VPWM)"))
        return 4;
    if (protocol == QLatin1String("J1850 - 3H (PWM)"))
        return 5;
    return 0;
}

bool CCanDiagServs::FitsOneDeviceMessage(size_t length, bool extended, bool silent)
{
    const uint32_t limit = UsdtMaxData(extended);
    if (length <= limit)
        return true;
    if (!silent)
        platform::MessageService::Show(
            QStringLiteral("The diagnostic request is %1 bytes long, but the device sends at most %2 bytes in one "
                           "message. Nothing was sent.")
                .arg(length)
                .arg(limit),
            platform::MsgOk);
    return false;
}

uint32_t CCanDiagServs::TransmitUsdt(uint8_t channel, uint32_t id, uint8_t *data, uint32_t length, uint32_t extended)
{
    if (g_pVXDevice == nullptr)
        return VX_NOT_CONNECTED;
    return g_pVXDevice->TransmitUsdtMessage(channel, id, data, length, extended);
}

DiagRequestNode *CCanDiagServs::RegisterRequest(uint8_t sid, uint32_t protocolCode, const DiagRequestRecord &record,
                                                bool physical)
{
    CDiagRequestList *list = CDiagGlobalsMgr::GetInstance()->m_pRequestList;
    DiagRequestNode *node = list != nullptr ? list->AddRequest(sid, protocolCode) : nullptr;
    if (node != nullptr) {
        node->nChannel = record.nChannel;
        node->nRequestId = record.nId;
        node->bPhysical = physical ? 1 : 0;
        respwait::StartTransferWait(node);
    }
    return node;
}

void CCanDiagServs::ShowSendFailure(uint32_t resourceId)
{
    platform::MessageService::ShowId(resourceId, platform::MsgOk);
}
