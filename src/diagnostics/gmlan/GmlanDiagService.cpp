#include "diagnostics/gmlan/GmlanDiagService.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagResponseWait.h"
#include "diagnostics/DiagValueText.h"
#include "framework/OzmSFPMgr.h"
#include "platform/CLocaleNumbers.h"
#include "platform/PrivateProfile.h"

#include <algorithm>
#include <cstring>

namespace gmkeys {
DiagSetting TstrPrst(DiagKeyFormat read)
{
    return {"TstrPrst", DiagKeyFormat::Dec, read, "0"};
}
DiagSetting Number(const char *key, DiagKeyFormat write, DiagKeyFormat read, const char *def)
{
    return {key, write, read, def};
}
DiagSetting Text(const char *key, const char *def)
{
    return {key, DiagKeyFormat::Text, DiagKeyFormat::Text, def};
}
DiagSetting TypedText(const char *key)
{
    DiagSetting s{key, DiagKeyFormat::Text, DiagKeyFormat::Text, ""};
    s.typed = true;
    return s;
}
DiagSetting Record(const char *key)
{
    DiagSetting s{key, DiagKeyFormat::Record, DiagKeyFormat::Record, ""};
    s.bufferLength = 5000;
    return s;
}
} // namespace gmkeys

CGmlanDiagService::CGmlanDiagService(const GmlanServiceInfo &info, std::vector<DiagSetting> keys)
    : m_info(info), m_settings(std::move(keys))
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const platform::PrivateProfile ini(DiagIniPath(diag->m_strDiagConfigIni));
    const QString section = QString::fromLatin1(info.section);
    m_strServiceName = diagtext::ReadText(ini, section, QStringLiteral("ServiceName"), info.serviceName);
    m_nServiceIdByte = info.sid;
    uint32_t sid = 0;
    if (platform::ScanHexX(diagtext::ReadText(ini, section, QStringLiteral("ServiceNo"),
                                              QString::asprintf("%02X", info.sid).toLatin1().constData()),
                           &sid))
        m_nServiceIdByte = uint8_t(sid);
    int32_t count = 0;
    diagtext::ScanDec(diagtext::ReadText(ini, section, QStringLiteral("NoOfSubFunc"), info.subFunctionCount), &count);
    for (int32_t i = 1; i <= std::min(count, 255); ++i)
        m_astrSubFunctions << diagtext::ReadText(ini, section, QString::asprintf("SubFunc%d", i), "0");
    // The INI carries the same parameter keys as the configuration file (the tester-present flag excepted).
    for (DiagSetting &s : m_settings.Keys()) {
        if (std::strcmp(s.key, "TstrPrst") == 0)
            continue;
        if (s.iniKey == nullptr) {
            s.Load(ini, section);
        } else {
            DiagSetting fromIni = s;
            fromIni.key = s.iniKey;
            fromIni.Load(ini, section);
            s.value = fromIni.value;
            s.text = fromIni.text;
        }
    }
    m_bTesterPresent = 0;
    // The parameter layout is the derived class's: its constructor calls RebuildRequest.
}

QString CGmlanDiagService::T(const char *key) const
{
    const DiagSetting *s = m_settings.Find(key);
    return s != nullptr ? s->text : QString();
}

uint8_t CGmlanDiagService::SubFunction() const
{
    const QString text = T("DefaSubFunc");
    const int colon = text.indexOf(QLatin1Char(':'));
    uint32_t v = 0;
    if (!platform::ScanHexX(colon < 0 ? QStringView(text) : QStringView(text).left(colon), &v))
        v = 0;
    return uint8_t(v);
}

std::vector<uint8_t> CGmlanDiagService::AddressBytes(uint32_t count) const
{
    static const char *const keys[4] = {"MemAddr1", "MemAddr2", "MemAddr3", "MemAddr4"};
    std::vector<uint8_t> out;
    for (uint32_t i = 0; i < std::min<uint32_t>(count, 4); ++i)
        out.push_back(uint8_t(V(keys[i])));
    return out;
}

void CGmlanDiagService::RebuildRequest()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    std::vector<uint8_t> params = BuildParameters();
    if (params.size() > DiagRequestRecord::kDataSize - 2)
        params.resize(DiagRequestRecord::kDataSize - 2);
    m_abPhysicalBytes.assign(1, m_nServiceIdByte);
    m_abPhysicalBytes.insert(m_abPhysicalBytes.end(), params.begin(), params.end());
    m_abFunctionalBytes.assign({diag->m_nExtAddr, m_nServiceIdByte});
    m_abFunctionalBytes.insert(m_abFunctionalBytes.end(), params.begin(), params.end());
    m_PhysicalRequest.Reset(diag->m_nDiagChannel, diag->m_nPhyslAddr, uint32_t(m_abPhysicalBytes.size()));
    m_FunctionalRequest.Reset(diag->m_nDiagChannel, diag->m_nFunctAddr, uint32_t(m_abFunctionalBytes.size()));
}

void CGmlanDiagService::StorePageCommon(uint32_t testerPresent)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    m_PhysicalRequest.nId = diag->m_nPhyslAddr;
    m_FunctionalRequest.nId = diag->m_nFunctAddr;
    m_FunctionalRequest.nChannel = diag->m_nDiagChannel;
    m_PhysicalRequest.nChannel = m_FunctionalRequest.nChannel;
    if (!m_abFunctionalBytes.empty())
        m_abFunctionalBytes[0] = diag->m_nExtAddr;
    m_bTesterPresent = testerPresent;
    // The global option is copied into every service: a service whose box is cleared ends it for all.
    if (testerPresent == 0 && diag->m_bEnableTesterPresent != 0)
        diag->m_bEnableTesterPresent = 0;
}

void CGmlanDiagService::SetSubFunctionEntry(const QString &entry)
{
    if (DiagSetting *s = m_settings.Find("DefaSubFunc"))
        s->text = entry;
    const uint8_t sub = SubFunction();
    if (m_abPhysicalBytes.size() > 1)
        m_abPhysicalBytes[1] = sub;
    if (m_abFunctionalBytes.size() > 2)
        m_abFunctionalBytes[2] = sub;
}

GmlanMatchRules CGmlanDiagService::MatchRules() const
{
    GmlanMatchRules rules;
    rules.sid = m_info.sid;
    return rules;
}

uint32_t CGmlanDiagService::OnResponseFrame(DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id,
                                            uint8_t length, uint8_t *data, uint32_t flags)
{
    return gmlanmatch::HandleFrame(MatchRules(), node, channel, timeStamp, id, length, data, flags);
}

void CGmlanDiagService::SaveConfig(const QString &path)
{
    m_settings.SetValue("TstrPrst", m_bTesterPresent);
    m_settings.Save(path, QString::fromLatin1(m_info.section));
}

void CGmlanDiagService::LoadConfig(const QString &path)
{
    m_settings.Load(path, QString::fromLatin1(m_info.section));
    m_bTesterPresent = m_settings.Value("TstrPrst");
    // After a load the requests carry the service's own id, whatever the INI's ServiceNo said.
    m_nServiceIdByte = m_info.sid;
    RebuildRequest();
}

void CGmlanDiagService::AfterSend()
{
    if (m_bTesterPresent != 0)
        COzmSFPMgr::GetInstance()->StartTesterPresent(CDiagGlobalsMgr::GetInstance()->m_nDiagChannel);
}

uint32_t CGmlanDiagService::SendRequest()
{
    const bool physical = m_bPhysicalAddressing != 0;
    DiagRequestRecord &r = physical ? m_PhysicalRequest : m_FunctionalRequest;
    const std::vector<uint8_t> &bytes = physical ? m_abPhysicalBytes : m_abFunctionalBytes;
    if (!FitsOneDeviceMessage(bytes.size(), ExtendedFlag() != 0))
        return 0;
    r.nLength = std::min<uint32_t>(uint32_t(bytes.size()), DiagRequestRecord::kDataSize);
    std::memcpy(r.abData, bytes.data(), r.nLength);
    if (TransmitUsdt(r.nChannel, r.nId, r.abData, r.nLength, ExtendedFlag()) != 0) {
        ShowSendFailure(m_info.failureWithStop ? 87 : 63218);
        return 0;
    }
    // A request no ECU is to answer positively (programming mode's enable) has succeeded when no negative answer
    // comes within P2.
    respwait::MarkSuppressed(RegisterRequest(m_info.sid, 1, r, physical), !MatchRules().filesPositive);
    AfterSend();
    return 1;
}
