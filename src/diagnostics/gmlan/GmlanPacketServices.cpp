// The services of dynamic packets: ReadDataByPacketIdentifier ($AA), DynamicallyDefineMessage ($2C) and
// DefinePIDByAddress ($2D).
#include "diagnostics/gmlan/GmlanServices.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagValueText.h"

#include "platform/CLocaleNumbers.h"
#include "platform/MessageService.h"
#include "platform/PrivateProfile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
constexpr uint32_t kStrSendFailedWithStop = 87;
constexpr uint32_t kStrNoFunctionalAddressing = 62911;

const char *const kDynDataKeys[CDynDefineMsg::kMaxDataBytes] = {
    "DynData1", "DynData2",  "DynData3",  "DynData4",  "DynData5",  "DynData6",  "DynData7", "DynData8",
    "DynData9", "DynData10", "DynData11", "DynData12", "DynData13", "DynData14", "DynData15"};
} // namespace

// ---- ReadDataByPacketIdentifier

CReadDtByPktId::CReadDtByPktId()
    : CGmlanDiagService({0xAA, "ReadDataByPacketIdentifierGM", "Read Data By Packet Identifier", true, "5"},
                        {gmkeys::TstrPrst(DiagKeyFormat::Dec), gmkeys::Text("DefaSubFunc", "01:stopSending"),
                         gmkeys::Text("DPIDList", "")})
{
    // The list is up to 260 DPIDs of three characters each.
    m_settings.Find("DPIDList")->bufferLength = 2000;
    // The INI's entry stands until the page or a configuration file chooses one: a configuration saved before
    // then loads back with the same sub-function. No DPID is listed yet.
    SetPacketIds({});
}

void CReadDtByPktId::SetSubFunctionText(const QString &entry)
{
    m_settings.Find("DefaSubFunc")->text = entry;
    RebuildRequest();
}

void CReadDtByPktId::SetPacketIds(const std::vector<uint8_t> &ids)
{
    m_abPacketIds.assign(ids.begin(), ids.begin() + std::min<size_t>(ids.size(), kMaxPacketIds));
    m_settings.Find("DPIDList")->text = PacketIdText(m_abPacketIds);
    RebuildRequest();
}

std::vector<uint8_t> CReadDtByPktId::ParsePacketIdText(const QString &text)
{
    int end = int(text.size());
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    std::vector<uint8_t> out;
    for (int at = 0; at < end && out.size() < size_t(kMaxPacketIds); at += 3) {
        uint32_t v = 0;
        if (!platform::ScanHexX(QStringView(text).mid(at, std::min(2, end - at)), &v))
            v = 0;
        out.push_back(uint8_t(v));
    }
    return out;
}

QString CReadDtByPktId::PacketIdText(const std::vector<uint8_t> &ids)
{
    QString text;
    for (uint8_t id : ids)
        text += QString::asprintf("%02X ", id);
    return text;
}

uint32_t CReadDtByPktId::SendRequest()
{
    if (m_bPhysicalAddressing == 0) {
        platform::MessageService::ShowId(kStrNoFunctionalAddressing, platform::MsgOk);
        return 0;
    }
    DiagRequestRecord &r = m_PhysicalRequest;
    if (!FitsOneDeviceMessage(m_abPhysicalBytes.size(), false))
        return 0;
    r.nLength = std::min<uint32_t>(uint32_t(m_abPhysicalBytes.size()), DiagRequestRecord::kDataSize);
    std::memcpy(r.abData, m_abPhysicalBytes.data(), r.nLength);
    if (TransmitUsdt(r.nChannel, r.nId, r.abData, r.nLength, 0) != 0) {
        ShowSendFailure(kStrSendFailedWithStop);
        return 0;
    }
    RegisterRequest(m_info.sid, 1, r, true);
    // The device link decodes the packets' signals from now on.
    CDiagGlobalsMgr::GetInstance()->m_bDpidMonitorActive = 1;
    AfterSend();
    return 1;
}

void CReadDtByPktId::SaveConfig(const QString &path)
{
    m_settings.Find("DPIDList")->text = PacketIdText(m_abPacketIds);
    CGmlanDiagService::SaveConfig(path);
}

void CReadDtByPktId::LoadConfig(const QString &path)
{
    const platform::PrivateProfile file(path);
    const QString section = QString::fromLatin1(m_info.section);
    m_nServiceIdByte = m_info.sid;
    m_settings.Find("DefaSubFunc")->text =
        diagtext::ReadText(file, section, QStringLiteral("DefaSubFunc"), "01:stopSending");
    int32_t testerPresent = 0;
    if (!diagtext::ScanDec(diagtext::ReadText(file, section, QStringLiteral("TstrPrst"), "0"), &testerPresent))
        testerPresent = 0;
    m_bTesterPresent = uint32_t(testerPresent);
    m_settings.SetValue("TstrPrst", m_bTesterPresent);
    SetPacketIds(ParsePacketIdText(file.GetString(section, QStringLiteral("DPIDList"), QString(), 2000)));
}

GmlanMatchRules CReadDtByPktId::MatchRules() const
{
    GmlanMatchRules rules = CGmlanDiagService::MatchRules();
    rules.segmentedRequest = true;
    rules.packetAnswers = true;
    return rules;
}

std::vector<uint8_t> CReadDtByPktId::BuildParameters() const
{
    std::vector<uint8_t> out{SubFunction()};
    out.insert(out.end(), m_abPacketIds.begin(), m_abPacketIds.end());
    return out;
}

// ---- DynamicallyDefineMessage

CDynDefineMsg::CDynDefineMsg()
    : CGmlanDiagService({0x2C, "DynamicallyDefineMessageGM", "Dynamically Define Message", true},
                        {gmkeys::TstrPrst(), gmkeys::Number("DPID", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "FE"),
                         gmkeys::Number("ConfigNoOfBytes", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("DynData1", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("DynData2", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("DynData3", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("DynData4", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("DynData5", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("DynData6", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("DynData7", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("DynData8", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("DynData9", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("DynData10", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("DynData11", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("DynData12", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("DynData13", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("DynData14", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("DynData15", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0")})
{
    // The service INI counts the data bytes in decimal under its own key, the configuration file in hexadecimal.
    const platform::PrivateProfile ini(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strDiagConfigIni));
    uint32_t count = 0;
    if (!diagtext::ReadDec(ini, QString::fromLatin1(m_info.section), "NoOfDataBytes", "0", &count))
        count = 0;
    m_settings.SetValue("ConfigNoOfBytes", count);
    ClearUnusedBytes();
    RebuildRequest();
}

uint32_t CDynDefineMsg::DataByteCount() const
{
    return std::min<uint32_t>(V("ConfigNoOfBytes"), kMaxDataBytes);
}

void CDynDefineMsg::ClearUnusedBytes()
{
    for (uint32_t i = DataByteCount(); i < kMaxDataBytes; ++i)
        m_settings.SetValue(kDynDataKeys[i], 0);
}

void CDynDefineMsg::SetDataBytes(uint32_t count, const std::vector<uint8_t> &bytes)
{
    m_settings.SetValue("ConfigNoOfBytes", std::min<uint32_t>(count, kMaxDataBytes));
    for (size_t i = 0; i < std::min<size_t>(bytes.size(), kMaxDataBytes); ++i)
        m_settings.SetValue(kDynDataKeys[i], bytes[i]);
    RebuildRequest();
}

void CDynDefineMsg::SaveConfig(const QString &path)
{
    m_settings.SetValue("TstrPrst", m_bTesterPresent);
    const platform::PrivateProfile ini(path);
    const QString section = QString::fromLatin1(m_info.section);
    const uint32_t count = DataByteCount();
    for (DiagSetting &s : m_settings.Keys()) {
        int n = 0;
        if (std::sscanf(s.key, "DynData%d", &n) == 1 && uint32_t(n) > count)
            continue;
        s.Save(ini, section);
    }
}

void CDynDefineMsg::LoadConfig(const QString &path)
{
    CGmlanDiagService::LoadConfig(path);
    // A count beyond the request's room reads no more than fits.
    m_settings.SetValue("ConfigNoOfBytes", DataByteCount());
    ClearUnusedBytes();
    RebuildRequest();
}

uint32_t CDynDefineMsg::ExtendedFlag() const
{
    return CDiagGlobalsMgr::GetInstance()->m_strDiagProtocol == QLatin1String("CAN - EXT") ? 1 : 0;
}

GmlanMatchRules CDynDefineMsg::MatchRules() const
{
    GmlanMatchRules rules = CGmlanDiagService::MatchRules();
    rules.segmentedRequest = true;
    rules.echoedFrames = GmlanMatchRules::EchoedFrames::NoZero;
    return rules;
}

std::vector<uint8_t> CDynDefineMsg::BuildParameters() const
{
    std::vector<uint8_t> out{uint8_t(V("DPID"))};
    for (uint32_t i = 0; i < DataByteCount(); ++i)
        out.push_back(uint8_t(V(kDynDataKeys[i])));
    return out;
}

// ---- DefinePIDByAddress

CDefinePIDByAddress::CDefinePIDByAddress()
    : CGmlanDiagService({0x2D, "DefinePIDByAddressGM", "DefinePIDByAddress", true},
                        {gmkeys::TstrPrst(), gmkeys::Number("MemAddrSize", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "4"),
                         gmkeys::Number("PIDHighByte", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "00"),
                         gmkeys::Number("PIDLowByte", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "01"),
                         gmkeys::Number("MemAddr1", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("MemAddr2", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("MemAddr3", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("MemAddr4", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("MemSize", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "1")})
{
    RebuildRequest();
}

uint32_t CDefinePIDByAddress::AddressByteCount() const
{
    return std::min<uint32_t>(V("MemAddrSize"), 4);
}

uint32_t CDefinePIDByAddress::SendRequest()
{
    if (m_bPhysicalAddressing == 0) {
        platform::MessageService::ShowId(kStrNoFunctionalAddressing, platform::MsgOk);
        return 0;
    }
    return CGmlanDiagService::SendRequest();
}

GmlanMatchRules CDefinePIDByAddress::MatchRules() const
{
    GmlanMatchRules rules = CGmlanDiagService::MatchRules();
    rules.segmentedRequest = true;
    rules.echoedFrames = GmlanMatchRules::EchoedFrames::NoZero;
    // This service files the ECU's flow control among the answers.
    rules.ecuFlowControlWithAnswer = true;
    rules.positiveRepeatsPid = true;
    rules.pidHigh = uint8_t(V("PIDHighByte"));
    rules.pidLow = uint8_t(V("PIDLowByte"));
    return rules;
}

std::vector<uint8_t> CDefinePIDByAddress::BuildParameters() const
{
    std::vector<uint8_t> out{uint8_t(V("PIDHighByte")), uint8_t(V("PIDLowByte"))};
    const std::vector<uint8_t> address = AddressBytes(AddressByteCount());
    out.insert(out.end(), address.begin(), address.end());
    out.push_back(uint8_t(V("MemSize")));
    return out;
}
