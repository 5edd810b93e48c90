#include "diagnostics/iso/IsoDiagService.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagResponseWait.h"
#include "diagnostics/DiagValueText.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "platform/CLocaleNumbers.h"
#include "platform/MessageService.h"
#include "platform/PrivateProfile.h"
#include "platform/ResString.h"

#include <algorithm>
#include <cstring>

namespace isokeys {
DiagSetting TesterPresent()
{
    return {"TesterPresent", DiagKeyFormat::Dec, DiagKeyFormat::Dec, "00"};
}
DiagSetting ResponseRequired(DiagKeyFormat write, DiagKeyFormat read, const char *def)
{
    return {"ResponceRequired", write, read, def};
}
DiagSetting Number(const char *key, DiagKeyFormat write, DiagKeyFormat read, const char *def)
{
    return {key, write, read, def};
}
DiagSetting Record(const char *key, const char *def)
{
    DiagSetting s{key, DiagKeyFormat::Record, DiagKeyFormat::Record, def};
    s.bufferLength = 5000;
    return s;
}
DiagSetting Text(const char *key, const char *def)
{
    return {key, DiagKeyFormat::Text, DiagKeyFormat::Text, def};
}
} // namespace isokeys

CIsoDiagService::CIsoDiagService(const IsoServiceInfo &info, std::vector<DiagSetting> keys)
    : m_info(info), m_settings(std::move(keys))
{
    m_nIniServiceId = info.sid;
    ReadServiceIni();
    SyncFromSettings();
    m_bTesterPresent = 0;
    // The request bytes need the derived class's parameter layout: its constructor calls RebuildRequest.
}

void CIsoDiagService::ReadServiceIni()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const QString file = m_info.secondIni ? diag->m_strIsoDiagConfig1Ini : diag->m_strIsoDiagConfigIni;
    const platform::PrivateProfile ini(DiagIniPath(file));
    const QString section = QString::fromLatin1(m_info.iniSection);
    m_strServiceDescription =
        diagtext::ReadText(ini, section, QStringLiteral("ServiceDescription"), m_info.description);
    // A present ServiceID that is not hexadecimal gives 0x00.
    uint32_t sid = 0;
    const QString sidText = diagtext::ReadText(ini, section, QStringLiteral("ServiceID"),
                                               QString::asprintf("%02X", m_info.sid).toLatin1().constData());
    m_nIniServiceId = platform::ScanHexX(sidText, &sid) ? uint8_t(sid) : 0;
    for (DiagSetting &s : m_settings.Keys()) {
        if (std::strcmp(s.key, "TesterPresent") == 0)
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
    m_astrSubFunctions.clear();
    if (m_info.listSection != nullptr) {
        const QString list = QString::fromLatin1(m_info.listSection);
        const int last = (m_info.sid == 0x19 || m_info.sid == 0x85) ? 0xFE : 0xFF;
        for (int k = 0; k <= last; ++k) {
            const QString line = diagtext::ReadText(ini, list, QString::asprintf("%02X", k), "0");
            if (line != QLatin1String("0"))
                m_astrSubFunctions << line;
        }
    }
}

void CIsoDiagService::SyncFromSettings()
{
    m_bTesterPresent = m_settings.Value("TesterPresent");
    if (HasKey("ResponceRequired"))
        m_bResponseRequired = m_settings.Value("ResponceRequired");
    if (m_info.subKey != nullptr) {
        const uint8_t raw = uint8_t(m_settings.Value(m_info.subKey));
        if (HasKey("ResponceRequired"))
            m_bySubFunction = m_bResponseRequired != 0 ? uint8_t(raw & 0x7F) : uint8_t(raw | 0x80);
        else
            m_bySubFunction = raw;
    }
}

void CIsoDiagService::SyncToSettings()
{
    m_settings.SetValue("TesterPresent", m_bTesterPresent);
    if (HasKey("ResponceRequired"))
        m_settings.SetValue("ResponceRequired", m_bResponseRequired != 0 ? 1 : 0);
    if (m_info.subKey != nullptr) {
        const bool keepBit7 = m_info.subSavedWithBit7 || !HasKey("ResponceRequired");
        m_settings.SetValue(m_info.subKey, keepBit7 ? m_bySubFunction : uint32_t(m_bySubFunction & 0x7F));
    }
}

std::vector<uint8_t> CIsoDiagService::BuildParameters() const
{
    std::vector<uint8_t> out;
    if (m_info.subKey != nullptr)
        out.push_back(m_bySubFunction);
    for (const DiagSetting &s : const_cast<DiagSettings &>(m_settings).Keys()) {
        if (s.read == DiagKeyFormat::Record && m_bRecordsInRequest) {
            const std::vector<uint8_t> bytes = diagtext::ParseHexByteText(s.text);
            out.insert(out.end(), bytes.begin(), bytes.end());
        }
    }
    return out;
}

QString CIsoDiagService::T(const char *key) const
{
    const DiagSetting *s = m_settings.Find(key);
    return s != nullptr ? s->text : QString();
}

void CIsoDiagService::Append(std::vector<uint8_t> &out, const std::vector<uint8_t> &bytes)
{
    out.insert(out.end(), bytes.begin(), bytes.end());
}

std::vector<uint8_t> CIsoDiagService::FitBytes(const QString &text, int width)
{
    std::vector<uint8_t> bytes = diagtext::ParseHexByteText(text.trimmed());
    std::vector<uint8_t> out(size_t(std::max(width, 0)), 0);
    const int n = std::min<int>(int(bytes.size()), width);
    for (int i = 0; i < n; ++i)
        out[size_t(width - n + i)] = bytes[bytes.size() - size_t(n) + size_t(i)];
    return out;
}

std::vector<uint8_t> CIsoDiagService::PairedHexBytes(const QString &text)
{
    std::vector<uint8_t> out;
    const QString t = text.trimmed();
    for (int i = 0; i < t.size(); i += 2) {
        uint32_t v = 0;
        platform::ScanHexX(QStringView(t).mid(i, 2), &v);
        out.push_back(uint8_t(v));
    }
    return out;
}

std::vector<uint8_t> CIsoDiagService::MemoryRequest(bool withFormatId, bool withData) const
{
    int a = 1, s = 1;
    MemoryWidths(&a, &s);
    std::vector<uint8_t> out;
    if (withFormatId)
        out.push_back(uint8_t(V("DataFormatIdentifier")));
    out.push_back(FormatIdentifierByte(s, a));
    // Offsets count the service id in front of these parameters.
    m_builtLayout = {};
    m_builtLayout.addressAt = 1 + out.size();
    m_builtLayout.addressBytes = size_t(a);
    Append(out, FitBytes(T("MemoryAddress"), a));
    m_builtLayout.sizeAt = 1 + out.size();
    m_builtLayout.sizeBytes = size_t(s);
    Append(out, FitBytes(T("MemorySize"), s));
    m_builtLayout.dataAt = 1 + out.size();
    if (withData) {
        const std::vector<uint8_t> data = diagtext::ParseHexByteText(T("Data"));
        m_builtLayout.dataBytes = data.size();
        Append(out, data);
    }
    return out;
}

int CIsoDiagService::MemoryWidth(uint32_t value)
{
    return value >= 1 && value <= 15 ? int(value) : 1;
}

uint8_t CIsoDiagService::FormatIdentifierByte(int sizeWidth, int addressWidth)
{
    return uint8_t(((sizeWidth & 0x0F) << 4) | (addressWidth & 0x0F));
}

void CIsoDiagService::MemoryWidths(int *addressWidth, int *sizeWidth) const
{
    *addressWidth = MemoryWidth(V("MemoryAddressLength"));
    *sizeWidth = MemoryWidth(V("MemorySizeLength"));
}

size_t CIsoDiagService::MemoryHeaderLength() const
{
    return m_info.sid == 0x34 || m_info.sid == 0x35 ? 3 : 2;
}

std::vector<uint8_t> CIsoDiagService::ProvisionalFields() const
{
    uint32_t address = 0;
    platform::ScanHexX(T("MemoryAddress").trimmed(), &address);
    m_builtLayout = {};
    m_builtLayout.addressAt = MemoryHeaderLength();
    m_builtLayout.addressBytes = 2;
    m_builtLayout.sizeAt = m_builtLayout.dataAt = m_builtLayout.addressAt + 2;
    return {uint8_t(address), 0};
}

namespace {
void SetBoth(std::vector<uint8_t> &phys, std::vector<uint8_t> &func, size_t at, uint8_t value)
{
    if (at < phys.size())
        phys[at] = value;
    if (at + 1 < func.size())
        func[at + 1] = value;
}
} // namespace

void CIsoDiagService::SetRequestFormatIdentifier(uint8_t id)
{
    SetBoth(m_abPhysReqBytes, m_abFuncReqBytes, MemoryHeaderLength() - 1, id);
}

void CIsoDiagService::SetRequestDataFormatIdentifier(uint8_t dfi)
{
    m_settings.SetValue("DataFormatIdentifier", dfi);
    SetBoth(m_abPhysReqBytes, m_abFuncReqBytes, 1, dfi);
}

void CIsoDiagService::SetRequestCounter(uint8_t counter)
{
    m_settings.SetValue("BlockSequenceCounter", counter);
    SetBoth(m_abPhysReqBytes, m_abFuncReqBytes, 1, counter);
}

void CIsoDiagService::SetRequestByte(size_t at, uint8_t value)
{
    SetBoth(m_abPhysReqBytes, m_abFuncReqBytes, at, value);
}

void CIsoDiagService::ClearRequestMemoryField(MemoryField field)
{
    const MemoryLayout &l = m_builtLayout;
    const size_t at = field == MemoryField::Address ? l.addressAt : field == MemoryField::Size ? l.sizeAt : l.dataAt;
    const size_t n =
        field == MemoryField::Address ? l.addressBytes : field == MemoryField::Size ? l.sizeBytes : l.dataBytes;
    for (size_t i = 0; i < n; ++i)
        SetBoth(m_abPhysReqBytes, m_abFuncReqBytes, at + i, 0);
}

void CIsoDiagService::RebuildRequest()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    // The byte arrays hold the whole request, however long: a request the transport cannot take is refused when
    // sent, never sent cut.
    const std::vector<uint8_t> params = BuildParameters();
    m_abPhysReqBytes.assign(1, m_nIniServiceId);
    m_abPhysReqBytes.insert(m_abPhysReqBytes.end(), params.begin(), params.end());
    m_abFuncReqBytes.assign({diag->m_nExtAddr, m_nIniServiceId});
    m_abFuncReqBytes.insert(m_abFuncReqBytes.end(), params.begin(), params.end());
    m_PhysicalRequest.Reset(diag->m_nDiagChannel, diag->m_nPhyslAddr,
                            uint32_t(std::min<size_t>(m_abPhysReqBytes.size(), DiagRequestRecord::kDataSize)));
    m_FunctionalRequest.Reset(diag->m_nDiagChannel, diag->m_nFunctAddr,
                              uint32_t(std::min<size_t>(m_abFuncReqBytes.size(), DiagRequestRecord::kDataSize)));
}

void CIsoDiagService::SaveConfig(const QString &path)
{
    SyncToSettings();
    m_settings.Save(path, QString::fromLatin1(m_info.cfgSection));
}

void CIsoDiagService::LoadConfig(const QString &path)
{
    m_settings.Load(path, QString::fromLatin1(m_info.cfgSection));
    SyncFromSettings();
    m_bRecordsInRequest = true;
    // After a load the byte arrays carry the service's own identifier, not the INI file's ServiceID.
    m_nIniServiceId = m_info.sid;
    RebuildRequest();
}


uint32_t CIsoDiagService::Transmit(bool physical, uint32_t id, uint8_t channel, uint32_t *sentLength, bool silent)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const QString &protocol = diag->m_strDiagProtocol;
    const bool ext = protocol == QLatin1String("CAN - EXT");
    const std::vector<uint8_t> &bytes = physical ? m_abPhysReqBytes : m_abFuncReqBytes;
    DiagRequestRecord &r = physical ? m_PhysicalRequest : m_FunctionalRequest;
    const bool useExtAddr = COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag != 0;
    // The extended address byte goes out only on 11-bit identifiers, with "Use Ext. Add." on or to 0x101.
    const bool dropExtAddr =
        !physical && (ext || (protocol == QLatin1String("CAN - STD") && !useExtAddr && r.nId != 0x101));
    const size_t length = bytes.size() - (dropExtAddr && !bytes.empty() ? 1 : 0);
    *sentLength = 0;
    if (!FitsOneDeviceMessage(length, ext, silent))
        return kRefusedTooLong;
    r.nLength = uint32_t(bytes.size());
    std::memcpy(r.abData, bytes.data(), bytes.size());
    if (dropExtAddr && length > 0)
        std::memmove(r.abData, r.abData + 1, length);
    *sentLength = uint32_t(length);
    return TransmitUsdt(channel, id, r.abData, uint32_t(length), ext ? 1 : 0);
}

void CIsoDiagService::ShowFailure(bool physical) const
{
    const uint32_t id = physical ? m_info.physFailureText : m_info.funcFailureText;
    if (id != 0)
        platform::MessageService::ShowId(id, platform::MsgOk);
    else
        platform::MessageService::Show(
            QStringLiteral("Diagnostic service request could not be sent due to communication problem"),
            platform::MsgOk);
}

uint32_t CIsoDiagService::SendRequest()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const bool physical = m_bPhysicalAddressing == 1;
    const DiagRequestRecord &r = physical ? m_PhysicalRequest : m_FunctionalRequest;
    uint32_t sent = 0;
    if (const uint32_t status = Transmit(physical, r.nId, r.nChannel, &sent); status != 0) {
        if (status != kRefusedTooLong)
            ShowFailure(physical);
        return 0;
    }
    const std::vector<uint8_t> &bytes = physical ? m_abPhysReqBytes : m_abFuncReqBytes;
    const size_t sidAt = physical ? 0 : 1; // a functional request's bytes begin with the extended address
    respwait::MarkSuppressed(RegisterRequest(m_info.sid, RequestProtocolCode(), r, physical),
                             bytes.size() > sidAt && respwait::SuppressesPositive(bytes.data() + sidAt,
                                                                                  uint32_t(bytes.size() - sidAt),
                                                                                  m_info.subKey != nullptr));
    if (m_bTesterPresent == 1)
        COzmSFPMgr::GetInstance()->StartTesterPresent(diag->m_nDiagChannel);
    return 1;
}

uint32_t CIsoDiagService::RequestProtocolCode() const
{
    return ProtocolCode(CDiagGlobalsMgr::GetInstance()->m_strDiagProtocol);
}

namespace {
using Compare = IsoResponseRules::Compare;
IsoResponseRules Rules(Compare compare)
{
    IsoResponseRules r;
    r.compare = compare;
    return r;
}
} // namespace

const IsoResponseRules *CIsoDiagService::ResponseRules() const
{
    static const IsoResponseRules byte = Rules(Compare::Byte);
    static const IsoResponseRules bit7Cleared = Rules(Compare::Bit7Cleared);
    static const IsoResponseRules twoBytes = Rules(Compare::TwoBytes);
    static const IsoResponseRules defineId = [] {
        IsoResponseRules r = Rules(Compare::Bit7Cleared);
        r.extFirstFrameGivesFcId = false;
        return r;
    }();
    static const IsoResponseRules readData = [] {
        IsoResponseRules r = Rules(Compare::None);
        r.extOwnFcWithoutSingleTest = true;
        return r;
    }();
    static const IsoResponseRules transferExit = Rules(Compare::None);
    // SecuredDataTransmission: the response service byte alone; functional answers over the whole response range.
    static const IsoResponseRules secured = Rules(Compare::None);
    // WriteDataByIdentifier: one positive single frame repeating the identifier.
    static const IsoResponseRules writeData = Rules(Compare::TwoBytes);
    // DiagnosticSessionControl: the request is one single frame; its answer's responder is not kept.
    static const IsoResponseRules session = [] {
        IsoResponseRules r = Rules(Compare::Byte);
        r.requestIsOneFrame = true;
        r.extOwnFcWithoutSingleTest = true;
        r.stdFirstFrameNamesResponder = false;
        return r;
    }();
    static const IsoResponseRules readMemory = [] {
        IsoResponseRules r = Rules(Compare::None);
        r.ownCfsWithoutWrapRule = true;
        r.extOwnFcWithoutSingleTest = true;
        return r;
    }();
    static const IsoResponseRules loadMemory = [] {
        IsoResponseRules r = Rules(Compare::None);
        r.ownCfsWithoutWrapRule = true;
        return r;
    }();
    switch (m_info.sid) {
    case 0x10:
        return &session;
    case 0x27:
    case 0x36:
    case 0x3D:
    case 0x83:
    case 0x85:
        return &byte;
    case 0x31:
        return &bit7Cleared;
    case 0x2C:
        return &defineId;
    case 0x2F:
        return &twoBytes;
    case 0x22:
        return &readData;
    case 0x37:
        return &transferExit;
    case 0x84:
        return &secured;
    case 0x2E:
        return &writeData;
    case 0x23:
        return &readMemory;
    case 0x34:
    case 0x35:
        return &loadMemory;
    default:
        return nullptr;
    }
}

void CIsoDiagService::CompareBytes(uint8_t out[2]) const
{
    out[0] = m_abPhysReqBytes.size() > 1 ? m_abPhysReqBytes[1] : 0;
    out[1] = m_abPhysReqBytes.size() > 2 ? m_abPhysReqBytes[2] : 0;
}

uint32_t CIsoDiagService::OnResponseFrame(DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id,
                                          uint8_t length, uint8_t *data, uint32_t flags)
{
    const IsoResponseRules *rules = ResponseRules();
    if (rules == nullptr)
        return CCanDiagServs::OnResponseFrame(node, channel, timeStamp, id, length, data, flags);
    uint8_t compare[2];
    CompareBytes(compare);
    return isoresp::HandleFrame(*this, m_info.sid, *rules, compare, node, channel, timeStamp, id, length, data, flags);
}

std::vector<uint8_t> CIsoDiagService::ProvisionalMemoryRequest(uint8_t formatId, const uint8_t *dataFormatId,
                                                               size_t count) const
{
    // The request holds its fixed length: the identifier byte(s) and the first two bytes of the address field,
    // the first of them the low byte of the address text; the size field lies beyond it.
    std::vector<uint8_t> out;
    if (dataFormatId != nullptr)
        out.push_back(*dataFormatId);
    out.push_back(formatId);
    Append(out, ProvisionalFields());
    out.resize(count, 0);
    return out;
}
