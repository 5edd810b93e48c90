#include "diagnostics/obd/ObdDiagService.h"

#include "app/DeviceAndChannelState.h"
#include "app/VXDevice.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagValueText.h"
#include "diagnostics/obd/ObdServices.h"
#include "framework/OzmSFPMgr.h"
#include "platform/CLocaleNumbers.h"
#include "platform/MessageService.h"
#include "platform/PrivateProfile.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace {
// The stored identifiers a request can hold behind its mode byte: the queries of modes 01, 05 and 06 at most 23,
// mode 02's three pairs of a PID and a frame number.
int32_t MaxStoredIds(uint8_t mode)
{
    switch (mode) {
    case 0x01:
    case 0x05:
    case 0x06: return 23;
    case 0x02: return 6;
    default: return 254;
    }
}
} // namespace

CObdDiagService::CObdDiagService(const ObdServiceInfo &info) : m_info(info)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const platform::PrivateProfile ini(DiagIniPath(diag->m_strIsoDiagConfigIni));
    m_strServiceName = diagtext::ReadText(ini, QStringLiteral("ISO Service Names"), QString::fromLatin1(info.nameKey),
                                          info.defaultName);
    m_strServiceIdText = QString::asprintf("%02X - ", info.mode);
    if (info.idGroups)
        m_pIdGroups = std::make_unique<CObdIdGroupList>();
    m_abSupReq.assign(1, info.mode);
    if (info.stored == ObdStoredRequest::SupportedIds) {
        uint32_t range = 0;
        diagtext::ReadHex(ini, QString::fromLatin1(info.nameKey), "DefRange", "00", &range);
        m_abSupReq.push_back(uint8_t(range));
    }
    m_abPidReq.assign(1, info.mode);
    ResetRecords();
}

void CObdDiagService::ResetRecords()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    m_PhysicalRequest.Reset(diag->m_nDiagChannel, diag->m_nPhyslAddr, 1);
    m_FunctionalRequest.Reset(diag->m_nDiagChannel, diag->m_nFunctAddr, 2);
}

void CObdDiagService::SaveConfig(const QString &path)
{
    const platform::PrivateProfile ini(path);
    const QString section = QString::fromLatin1(m_info.cfgSection);
    if (m_info.testerPresentKey != nullptr)
        ini.WriteString(section, QString::fromLatin1(m_info.testerPresentKey),
                        QString::asprintf("%d", int(m_bTesterPresent)));
    if (m_info.stored == ObdStoredRequest::None)
        return;
    const int n = int(m_abSupReq.size()) - 1;
    ini.WriteString(section, QStringLiteral("NumOfSupIds"), QString::asprintf("%d", n));
    for (int i = 0; i < n; ++i) {
        const bool sensor = m_info.stored == ObdStoredRequest::TestsAndSensors && (i % 2) == 1;
        const QString key = QString::asprintf(sensor ? "O2SensorNum%d" : "SupID%d", i);
        ini.WriteString(section, key, QString::asprintf("%X", m_abSupReq[size_t(i) + 1]));
    }
}

void CObdDiagService::LoadConfig(const QString &path)
{
    const platform::PrivateProfile ini(path);
    const QString section = QString::fromLatin1(m_info.cfgSection);
    m_bTesterPresent = 0;
    ResetRecords();
    if (m_info.stored != ObdStoredRequest::None) {
        int32_t n = 0;
        diagtext::ScanDec(diagtext::ReadText(ini, section, QStringLiteral("NumOfSupIds"), "0"), &n);
        // A count beyond what a request holds is cut to it; a negative count stores none.
        n = std::clamp<int32_t>(n, 0, MaxStoredIds(m_info.mode));
        m_abSupReq.assign(1, m_info.mode);
        for (int32_t i = 0; i < n; ++i) {
            const bool sensor = m_info.stored == ObdStoredRequest::TestsAndSensors && (i % 2) == 1;
            uint32_t v = 0;
            platform::ScanHexX(
                diagtext::ReadText(ini, section, QString::asprintf(sensor ? "O2SensorNum%d" : "SupID%d", i), "0"), &v);
            m_abSupReq.push_back(uint8_t(v));
        }
    }
    if (m_info.testerPresentKey != nullptr)
        diagtext::ReadHex(ini, section, m_info.testerPresentKey, "0", &m_bTesterPresent);
}

uint32_t CObdDiagService::SendCan()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const bool physical = m_bPhysicalAddressing != 0;
    DiagRequestRecord &r = physical ? m_PhysicalRequest : m_FunctionalRequest;
    const std::vector<uint8_t> *source = m_nRequestKind == 0   ? &m_abSupReq
                                         : m_nRequestKind == 1 ? &m_abPidReq
                                                               : nullptr;
    if (source == nullptr)
        return 0; // nothing went out
    r.nLength = std::min<uint32_t>(uint32_t(source->size()), DiagRequestRecord::kDataSize);
    std::memcpy(r.abData, source->data(), r.nLength);
    const uint32_t ext = diag->m_strDiagProtocol == QLatin1String("CAN - EXT") ? 1 : 0;
    if (TransmitUsdt(r.nChannel, r.nId, r.abData, r.nLength, ext) != 0) {
        ShowSendFailure(m_info.canRefusalText);
        return 0;
    }
    // A request on an identifier that is no diagnostic request identifier goes out all the same, unregistered.
    if (IsDiagRequestId(r.nId)) {
        if (DiagRequestNode *node = RegisterRequest(m_info.mode, ProtocolCode(diag->m_strDiagProtocol), r, physical)) {
            node->nObdStep = uint8_t(m_nRequestKind);
            if (m_nRequestKind == 1)
                MarkEcuMap(node, r);
        }
    }
    return 1;
}

uint8_t CObdDiagService::LayoutOfMap(const DiagRequestNode *req, uint32_t physicalRequestId, uint32_t answerId)
{
    if (req == nullptr)
        return 0x1D;
    const bool ext = CDiagGlobalsMgr::GetInstance()->m_strDiagProtocol == QLatin1String("CAN - EXT");
    const int bit = ext ? EcuMapBit(physicalRequestId, false) : EcuMapBit(answerId, true);
    if (bit < 0)
        return 0x1D;
    return (req->abEcuMap[bit / 8] >> (bit % 8)) & 1 ? 0x13 : 0x1D;
}

void CObdDiagService::MarkEcuMap(DiagRequestNode *node, const DiagRequestRecord &r) const
{
    std::memset(node->abEcuMap, 0, sizeof node->abEcuMap);
    // A freeze frame describes the sensors as the ECU's PID 00 answer of mode 01 does: that mode keeps the
    // layout each ECU reported.
    const CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const CObdIdGroupList *groups = m_info.mode == 0x02 && diag->m_pISODiagSID1 != nullptr
                                        ? diag->m_pISODiagSID1->IdGroups()
                                        : m_pIdGroups.get();
    if (groups == nullptr)
        return;
    const ObdEcuRecord *ecu = groups->FindEcuInGroup(groups->FindGroup(r.nChannel), r.nId);
    // A set bit stands for the PID 0x13 layout; an ECU of the PID 0x1D layout, or of none known, keeps it clear.
    if (ecu == nullptr || ecu->m_nO2SensorPid != 0x13)
        return;
    const int bit = EcuMapBit(r.nId, false);
    if (bit >= 0)
        node->abEcuMap[bit / 8] = uint8_t(node->abEcuMap[bit / 8] | (1u << (bit % 8)));
}

int CObdDiagService::EcuMapBit(uint32_t id, bool answer)
{
    const QString &p = CDiagGlobalsMgr::GetInstance()->m_strDiagProtocol;
    if (p == QLatin1String("CAN - STD")) {
        const uint32_t base = answer ? 0x7E8 : 0x7E0;
        return id >= base && id <= base + 7 ? int(id - base) : -1;
    }
    if (p == QLatin1String("CAN - EXT"))
        return int((id >> 8) & 0xFF);
    return -1;
}

uint32_t CObdDiagService::SendJ1850()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    if (m_bPhysicalAddressing != 0) {
        platform::MessageService::Show(QStringLiteral("This service does not support physical addressing."),
                                       platform::MsgOk);
        return 0;
    }
    DiagRequestRecord &r = m_FunctionalRequest;
    // The clear mode takes the configured functional header afresh: its record may still hold a CAN identifier.
    if (m_info.mode == 0x04)
        r.nId = diag->m_nFunctAddr;
    const std::vector<uint8_t> &source = m_nRequestKind == 1 ? m_abPidReq : m_abSupReq;
    r.nLength = std::min<uint32_t>(uint32_t(source.size()), DiagRequestRecord::kDataSize);
    std::memcpy(r.abData, source.data(), r.nLength);
    // The device takes the header with its priority byte lowest and its source byte highest.
    const uint32_t header = ((r.nId & 0xFF) << 16) | (r.nId & 0xFF00) | ((r.nId >> 16) & 0xFF);
    const uint32_t status = g_pVXDevice != nullptr
                                ? g_pVXDevice->TransmitMessage(r.nChannel, header, r.abData, r.nLength, 1)
                                : uint32_t(VX_NOT_CONNECTED);
    if (status != 0) {
        ShowSendFailure(63218);
        return 0;
    }
    if (IsJ1850ObdRequestHeader(r.nId)) {
        if (DiagRequestNode *node = RegisterRequest(m_info.mode, ProtocolCode(diag->m_strDiagProtocol), r, false))
            node->nObdStep = uint8_t(m_nRequestKind);
    }
    return 1;
}

uint32_t CObdDiagService::SendRequest()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const QString &p = diag->m_strDiagProtocol;
    uint32_t sent = 0;
    bool j1850 = false;
    const std::vector<uint8_t> &source = m_nRequestKind == 1 ? m_abPidReq : m_abSupReq;
    if (m_info.noIdentifierText != nullptr && m_nRequestKind <= 1 && source.size() < 2) {
        platform::MessageService::Show(QCoreApplication::translate("CObdDiagService", m_info.noIdentifierText),
                                       platform::MsgOk);
        return 0;
    }
    if (p == QLatin1String("CAN - STD") || p == QLatin1String("CAN - EXT")) {
        sent = SendCan();
    } else if (p == QLatin1String("J1850 - 3H (PWM)") || p == QLatin1String("J1850 - 3H (VPWM)")) {
        sent = SendJ1850();
        j1850 = true;
    }
    // Tester present keeps alive a session that a request opened: only after a request that went out.
    if (sent == 1 && m_bTesterPresent != 0 && (!j1850 || m_info.testerPresentOverJ1850))
        COzmSFPMgr::GetInstance()->StartTesterPresent(diag->m_nDiagChannel);
    return sent;
}
