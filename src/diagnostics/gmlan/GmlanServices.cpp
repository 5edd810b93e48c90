#include "diagnostics/gmlan/GmlanServices.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagValueText.h"
#include "framework/OzmSFPMgr.h"

#include "platform/CLocaleNumbers.h"
#include "platform/Clock.h"
#include "platform/MessageService.h"
#include "platform/PrivateProfile.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace {
constexpr uint32_t kStrSelectBinaryFile = 62900;
constexpr uint32_t kStrBinaryFileMissing = 62901;
constexpr uint32_t kStrBinaryFileTooLarge = 62902;
constexpr uint32_t kStrBinaryFileEmpty = 62903;

// "Data" holds the data bytes themselves, one character a byte; the data count says how many follow the service
// id (the rest of them zero), at most what a request holds.
std::vector<uint8_t> BytesOfDataText(const QString &data, uint32_t dataCount)
{
    const uint32_t count = std::min<uint32_t>(dataCount, DiagRequestRecord::kDataSize - 2);
    std::vector<uint8_t> out(count, 0);
    for (uint32_t i = 0; i < count && i < uint32_t(data.size()); ++i)
        out[i] = uint8_t(data[int(i)].unicode());
    return out;
}
} // namespace

CClearDiagInfo::CClearDiagInfo()
    : CGmlanDiagService({0x04, "ClearDiagnosticInformationGM", "Clear Diagnostic Information", false},
                        {gmkeys::TstrPrst()})
{
    RebuildRequest();
}

uint32_t CClearDiagInfo::ExtendedFlag() const
{
    return CDiagGlobalsMgr::GetInstance()->m_strDiagProtocol == QLatin1String("CAN - EXT") ? 1 : 0;
}

CInitDiagOprn::CInitDiagOprn()
    : CGmlanDiagService({0x10, "InitiateDiagnosticOperationGM", "Initiate Diagnostic Operation", true, "3"},
                        {gmkeys::TstrPrst(), gmkeys::Text("DefaSubFunc", "02:DisableAllDTCs")})
{
    RebuildRequest();
}

std::vector<uint8_t> CInitDiagOprn::BuildParameters() const
{
    return {SubFunction()};
}

CReadFailRecDt::CReadFailRecDt()
    : CGmlanDiagService({0x12, "ReadFailureRecordDataGM", "ReadFailureRecordData", true, "2"},
                        {gmkeys::TstrPrst(), gmkeys::Text("DefaSubFunc", "01:readFailureRecordIdentifiers"),
                         gmkeys::Number("FailRecNo", DiagKeyFormat::Hex02, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("DTCHighByte", DiagKeyFormat::Hex02, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("DTCLowByte", DiagKeyFormat::Hex02, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("DTCFailTypeByte", DiagKeyFormat::Hex02, DiagKeyFormat::Hex, "0")})
{
    RebuildRequest();
}

GmlanMatchRules CReadFailRecDt::MatchRules() const
{
    GmlanMatchRules rules = CGmlanDiagService::MatchRules();
    rules.segmentedAnswer = true;
    return rules;
}

std::vector<uint8_t> CReadFailRecDt::BuildParameters() const
{
    const uint8_t sub = SubFunction();
    if (sub == 0x01)
        return {sub};
    return {sub, uint8_t(V("FailRecNo")), uint8_t(V("DTCHighByte")), uint8_t(V("DTCLowByte")),
            uint8_t(V("DTCFailTypeByte"))};
}

CReadDtById::CReadDtById()
    : CGmlanDiagService({0x1A, "ReadDataByIdentifierGM", "Read Data By Identifier", true},
                        {gmkeys::TstrPrst(), gmkeys::Number("DIDType", DiagKeyFormat::Dec, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("DID", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::TypedText("DIDDesc")})
{
    // The service INI names no description; the list of configured identifiers is its own section.
    m_settings.Find("DIDDesc")->text.clear();
    m_astrDids = gmlandid::ReadDidList();
    RebuildRequest();
}

void CReadDtById::LoadConfig(const QString &path)
{
    m_astrDids = gmlandid::ReadDidList();
    CGmlanDiagService::LoadConfig(path);
}

uint32_t CReadDtById::SendRequest()
{
    CDiagGlobalsMgr::GetInstance()->m_bRespSeqWrapped = 0;
    return CGmlanDiagService::SendRequest();
}

GmlanMatchRules CReadDtById::MatchRules() const
{
    GmlanMatchRules rules = CGmlanDiagService::MatchRules();
    rules.segmentedAnswer = true;
    rules.receivedFlowControlWithAnswer = true;
    return rules;
}

namespace gmlandid {

QStringList ReadDidList()
{
    const platform::PrivateProfile ini(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strDiagConfigIni));
    const QString section = QStringLiteral("DIDList");
    int32_t count = 0;
    diagtext::ScanDec(diagtext::ReadText(ini, section, QStringLiteral("NoOfDIDs"), "0"), &count);
    QStringList out;
    for (int32_t i = 0; i < std::min(count, 256); ++i)
        out << diagtext::ReadText(ini, section, QString::asprintf("DID%d", i), "0");
    return out;
}

void AppendDid(const QString &entry)
{
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    const platform::PrivateProfile ini(DiagIniPath(d->m_strDiagConfigIni));
    const QString section = QStringLiteral("DIDList");
    int32_t count = 0;
    diagtext::ScanDec(diagtext::ReadText(ini, section, QStringLiteral("NoOfDIDs"), "0"), &count);
    count = std::max(count, 0);
    ini.WriteString(section, QStringLiteral("NoOfDIDs"), QString::number(count + 1));
    ini.WriteString(section, QString::asprintf("DID%d", count), entry);
    if (d->m_pReadDtById != nullptr)
        d->m_pReadDtById->m_astrDids << entry;
    if (d->m_pWrtDtById != nullptr)
        d->m_pWrtDtById->m_astrDids << entry;
}

} // namespace gmlandid

std::vector<uint8_t> CReadDtById::BuildParameters() const
{
    return {uint8_t(V("DID"))};
}

CRetNormMode::CRetNormMode()
    : CGmlanDiagService({0x20, "ReturnToNormalModeGM", "Return To Normal Mode", false}, {gmkeys::TstrPrst()})
{
    RebuildRequest();
}

void CRetNormMode::AfterSend()
{
    // Return to normal mode ends tester present on the diagnostic channel, whatever the flag says.
    COzmSFPMgr::GetInstance()->StopTesterPresent(CDiagGlobalsMgr::GetInstance()->m_nDiagChannel);
}

CReadDataByParameterIdentifier::CReadDataByParameterIdentifier()
    : CGmlanDiagService({0x22, "ReadDataByParameterIdentifierGM", "Read Data By Parameter Identifier", true},
                        {gmkeys::TstrPrst(), gmkeys::Number("DataCount", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::TypedText("RawData"), gmkeys::Text("Data", "")})
{
    m_abData = BytesOfDataText(T("Data"), V("DataCount"));
    RebuildRequest();
}


std::vector<uint8_t> CReadDataByParameterIdentifier::ParseIdentifierText(const QString &text)
{
    int end = int(text.size());
    while (end > 0 && text[end - 1].isSpace())
        --end;
    std::vector<uint8_t> out;
    QString group;
    auto flush = [&] {
        if (!group.isEmpty() && out.size() < DiagRequestRecord::kDataSize - 2) {
            uint32_t v = 0;
            if (!platform::ScanHexX(group, &v))
                v = 0;
            out.push_back(uint8_t(v));
        }
        group.clear();
    };
    for (int i = 0; i < end; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            flush();
        else
            group += c;
    }
    flush();
    if (out.size() % 2 != 0)
        out.push_back(0);
    return out;
}

void CReadDataByParameterIdentifier::SetDataBytes(const std::vector<uint8_t> &bytes)
{
    m_abData = bytes;
    if (m_abData.size() > DiagRequestRecord::kDataSize - 2)
        m_abData.resize(DiagRequestRecord::kDataSize - 2);
    m_settings.SetValue("DataCount", uint32_t(m_abData.size()));
    // The file keeps the bytes as characters, up to the first zero byte.
    QString chars;
    for (uint8_t b : m_abData) {
        if (b == 0)
            break;
        chars += QChar(char16_t(b));
    }
    m_settings.Find("Data")->text = chars;
    RebuildRequest();
}

void CReadDataByParameterIdentifier::LoadConfig(const QString &path)
{
    m_settings.Load(path, QString::fromLatin1(m_info.section));
    m_bTesterPresent = m_settings.Value("TstrPrst");
    m_nServiceIdByte = m_info.sid;
    // "Data" ends at the first zero byte: the typed identifiers are the request when there are any.
    const QString raw = T("RawData");
    const QString data = T("Data");
    if (!raw.trimmed().isEmpty())
        SetDataBytes(ParseIdentifierText(raw));
    else
        SetDataBytes(BytesOfDataText(data, V("DataCount")));
    // "Data" is kept as the file had it.
    m_settings.Find("Data")->text = data;
}

GmlanMatchRules CReadDataByParameterIdentifier::MatchRules() const
{
    GmlanMatchRules rules = CGmlanDiagService::MatchRules();
    rules.segmentedRequest = true;
    rules.ecuFlowControlWithAnswer = true;
    rules.segmentedAnswer = true;
    return rules;
}

std::vector<uint8_t> CReadDataByParameterIdentifier::BuildParameters() const
{
    return m_abData;
}

CReadMemByAddr::CReadMemByAddr()
    : CGmlanDiagService({0x23, "ReadMemoryByAddressGM", "Read Memory By Address", true},
                        {gmkeys::TstrPrst(), gmkeys::Number("MemAddrSize", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("MemAddr1", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("MemAddr2", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("MemAddr3", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("MemAddr4", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("MemSize", DiagKeyFormat::Dec, DiagKeyFormat::Dec, "0")})
{
    // The service INI gives the size in hexadecimal, the configuration file in decimal.
    const platform::PrivateProfile ini(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strDiagConfigIni));
    uint32_t size = 0;
    if (diagtext::ReadHex(ini, QString::fromLatin1(m_info.section), "MemSize", "0", &size))
        m_settings.SetValue("MemSize", size);
    RebuildRequest();
}

GmlanMatchRules CReadMemByAddr::MatchRules() const
{
    GmlanMatchRules rules = CGmlanDiagService::MatchRules();
    rules.segmentedRequest = true;
    rules.physicalEchoIsSingleFrame = true;
    rules.echoedFrames = GmlanMatchRules::EchoedFrames::NoZero;
    rules.ecuFlowControlWithAnswer = true;
    rules.segmentedAnswer = true;
    // A block of up to 0xFFFF bytes is asked for: its answer must be followed whatever its length.
    rules.longAnswers = true;
    return rules;
}

std::vector<uint8_t> CReadMemByAddr::BuildParameters() const
{
    std::vector<uint8_t> out = AddressBytes(V("MemAddrSize"));
    const uint32_t size = V("MemSize") & 0xFFFF;
    out.push_back(uint8_t(size >> 8));
    out.push_back(uint8_t(size));
    return out;
}

CSecurityAccess::CSecurityAccess()
    : CGmlanDiagService({0x27, "SecurityAccessGM", "Security Access", false, "4"},
                        {gmkeys::TstrPrst(), gmkeys::Text("DefaSubFunc", "01:SPSrequestSeed"),
                         gmkeys::Number("KeyValue", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0000")})
{
    TakeSubFunctionText();
}

uint8_t CSecurityAccess::EntryNumber(const QString &entry)
{
    uint32_t v = 0;
    if (!platform::ScanHexX(QStringView(entry).left(2), &v))
        v = 0;
    return uint8_t(v);
}

void CSecurityAccess::TakeSubFunctionText()
{
    m_nSubFunction = SubFunction();
    // A key goes with an even sub-function wherever the sub-function is set, so that a configuration whose
    // sub-function sends a key sends it without the setup dialog.
    SetSubFunction(uint8_t(m_nSubFunction), T("DefaSubFunc"), (m_nSubFunction & 1) == 0);
}

void CSecurityAccess::SetSubFunction(uint8_t subFunction, const QString &entry, bool withKey)
{
    if (DiagSetting *s = m_settings.Find("DefaSubFunc"))
        s->text = entry;
    m_nSubFunctionByte = subFunction;
    m_bSendsKey = withKey;
    RebuildRequest();
}

void CSecurityAccess::SetKey(uint16_t key)
{
    m_settings.SetValue("KeyValue", key);
    RebuildRequest();
}

void CSecurityAccess::LoadConfig(const QString &path)
{
    CGmlanDiagService::LoadConfig(path);
    TakeSubFunctionText();
}

std::vector<uint8_t> CSecurityAccess::BuildParameters() const
{
    if (!m_bSendsKey)
        return {m_nSubFunctionByte};
    const uint16_t key = Key();
    return {m_nSubFunctionByte, uint8_t(key >> 8), uint8_t(key)};
}

CDisNormComm::CDisNormComm()
    : CGmlanDiagService({0x28, "DisableNormalCommunicationGM", "Disable Normal Communication", true},
                        {gmkeys::TstrPrst()})
{
    RebuildRequest();
}

CRqstDownLd::CRqstDownLd()
    : CGmlanDiagService({0x34, "RequestDownloadGM", "Request Download", false},
                        {gmkeys::TstrPrst(), gmkeys::Number("DtFmtId", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("MemAddrSize", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("MemAddr1", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("MemAddr2", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("MemAddr3", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("MemAddr4", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0")})
{
    RebuildRequest();
}

std::vector<uint8_t> CRqstDownLd::BuildParameters() const
{
    std::vector<uint8_t> out{uint8_t(V("DtFmtId"))};
    const std::vector<uint8_t> address = AddressBytes(V("MemAddrSize"));
    out.insert(out.end(), address.begin(), address.end());
    return out;
}

CTransDt::CTransDt()
    : CGmlanDiagService({0x36, "TransferDataGM", "Transfer Data", false, "2"},
                        {gmkeys::TstrPrst(), gmkeys::Text("DefaSubFunc", "00:download"),
                         gmkeys::Number("MemAddrSize", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "02"),
                         gmkeys::Number("MemAddr1", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "00"),
                         gmkeys::Number("MemAddr2", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "00"),
                         gmkeys::Number("MemAddr3", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "00"),
                         gmkeys::Number("MemAddr4", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "00"),
                         gmkeys::TypedText("BinFileName")})
{
    RebuildRequest();
}

uint32_t CTransDt::CheckFile(const QString &path, bool emptyRefused)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return kStrBinaryFileMissing;
    const qint64 size = file.size();
    if (size > kMaxFileBytes)
        return kStrBinaryFileTooLarge;
    if (emptyRefused && size == 0)
        return kStrBinaryFileEmpty;
    return 0;
}

uint32_t CTransDt::SendRequest()
{
    const bool physical = m_bPhysicalAddressing != 0;
    DiagRequestRecord &r = physical ? m_PhysicalRequest : m_FunctionalRequest;
    const std::vector<uint8_t> &bytes = physical ? m_abPhysicalBytes : m_abFunctionalBytes;
    const bool download = SubFunction() == 0x00;
    const QString path = T("BinFileName");
    QByteArray data;
    if (path.isEmpty()) {
        if (download) {
            platform::MessageService::ShowId(kStrSelectBinaryFile, platform::MsgOk);
            return 0;
        }
    } else {
        // The file is open only for this send, and never more of it is read than a request carries, whatever
        // it became since it was chosen.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            platform::MessageService::ShowId(kStrBinaryFileMissing, platform::MsgOk);
            return 0;
        }
        if (file.size() > kMaxFileBytes) {
            platform::MessageService::ShowId(kStrBinaryFileTooLarge, platform::MsgOk);
            return 0;
        }
        if (download && file.size() == 0) {
            platform::MessageService::ShowId(kStrBinaryFileEmpty, platform::MsgOk);
            return 0;
        }
        data = file.read(kMaxFileBytes);
    }
    r.nLength = std::min<uint32_t>(uint32_t(bytes.size()), DiagRequestRecord::kDataSize - uint32_t(kMaxFileBytes));
    if (!FitsOneDeviceMessage(size_t(r.nLength) + size_t(data.size()), false))
        return 0;
    std::memcpy(r.abData, bytes.data(), r.nLength);
    std::memcpy(r.abData + r.nLength, data.constData(), size_t(data.size()));
    if (TransmitUsdt(r.nChannel, r.nId, r.abData, r.nLength + uint32_t(data.size()), 0) != 0) {
        ShowSendFailure(63218);
        return 0;
    }
    RegisterRequest(m_info.sid, 1, r, physical);
    AfterSend();
    return 1;
}

GmlanMatchRules CTransDt::MatchRules() const
{
    GmlanMatchRules rules = CGmlanDiagService::MatchRules();
    rules.segmentedRequest = true;
    rules.answersKeepTransfer = true;
    return rules;
}

std::vector<uint8_t> CTransDt::BuildParameters() const
{
    std::vector<uint8_t> out{SubFunction()};
    const std::vector<uint8_t> address = AddressBytes(V("MemAddrSize"));
    out.insert(out.end(), address.begin(), address.end());
    return out;
}

CRprtPgmSt::CRprtPgmSt()
    : CGmlanDiagService({0xA2, "ReportPrgmmingStateGM", "Report Programming State", false}, {gmkeys::TstrPrst()})
{
    RebuildRequest();
}

CPrgmingMode::CPrgmingMode()
    : CGmlanDiagService({0xA5, "ProgrammingModeGM", "Programming Mode", true, "3"},
                        {gmkeys::TstrPrst(), gmkeys::Text("DefaSubFunc", "01:requestProgrammingMode"),
                         gmkeys::Number("LoadResistance", DiagKeyFormat::Dec, DiagKeyFormat::Dec, "0")})
{
    RebuildRequest();
}

void CPrgmingMode::SaveConfig(const QString &path)
{
    m_settings.SetValue("LoadResistance", CDiagGlobalsMgr::GetInstance()->m_bLoadResistance);
    CGmlanDiagService::SaveConfig(path);
}

void CPrgmingMode::LoadConfig(const QString &path)
{
    CGmlanDiagService::LoadConfig(path);
    CDiagGlobalsMgr::GetInstance()->m_bLoadResistance = V("LoadResistance");
}

void CPrgmingMode::AfterSend()
{
    CGmlanDiagService::AfterSend();
    platform::Clock::Current().sleepMs(50);
}

GmlanMatchRules CPrgmingMode::MatchRules() const
{
    GmlanMatchRules rules = CGmlanDiagService::MatchRules();
    // Decided by the sub-function the object holds when the answer arrives.
    const bool unanswered = m_abPhysicalBytes.size() > 1 && m_abPhysicalBytes[1] == 0x03;
    rules.filesPositive = !unanswered;
    rules.filesPendingNegative = !unanswered;
    return rules;
}

std::vector<uint8_t> CPrgmingMode::BuildParameters() const
{
    return {SubFunction()};
}

CReadDiagInfo::CReadDiagInfo()
    : CGmlanDiagService({0xA9, "ReadDiagInfoGM", "Read Diagnostic Information", true, "3"},
                        {gmkeys::TstrPrst(DiagKeyFormat::Dec),
                         gmkeys::Text("DefaSubFunc", "81:readStatusOfDTCByStatusMask"),
                         gmkeys::Number("StatusMask", DiagKeyFormat::Hex02, DiagKeyFormat::Hex, "00"),
                         gmkeys::Number("DTCHighByte", DiagKeyFormat::Hex02, DiagKeyFormat::Hex, "00"),
                         gmkeys::Number("DTCLowByte", DiagKeyFormat::Hex02, DiagKeyFormat::Hex, "00"),
                         gmkeys::Number("DTCFailByte", DiagKeyFormat::Hex02, DiagKeyFormat::Hex, "00")})
{
    // The service INI gives the four byte values in decimal, the configuration file in hexadecimal.
    const platform::PrivateProfile ini(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strDiagConfigIni));
    for (const char *key : {"DTCFailByte", "DTCLowByte", "DTCHighByte", "StatusMask"}) {
        uint32_t v = 0;
        if (diagtext::ReadDec(ini, QString::fromLatin1(m_info.section), key, "00", &v))
            m_settings.SetValue(key, v);
    }
    RebuildRequest();
}

GmlanMatchRules CReadDiagInfo::MatchRules() const
{
    GmlanMatchRules rules = CGmlanDiagService::MatchRules();
    rules.uudtAnswers = true;
    rules.subFunction = m_abPhysicalBytes.size() > 1 ? m_abPhysicalBytes[1] : 0;
    return rules;
}

std::vector<uint8_t> CReadDiagInfo::BuildParameters() const
{
    const uint8_t sub = SubFunction();
    // The read of one trouble code carries its three bytes; every other read carries the status mask.
    if (sub == 0x80)
        return {sub, uint8_t(V("DTCHighByte")), uint8_t(V("DTCLowByte")), uint8_t(V("DTCFailByte"))};
    return {sub, uint8_t(V("StatusMask"))};
}

CDeviceCtrl::CDeviceCtrl()
    : CGmlanDiagService({0xAE, "DeviceControlGM", "Device Control", false},
                        {gmkeys::TstrPrst(), gmkeys::Number("CPIDNo", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "00"),
                         WithIniKey(gmkeys::Number("ConfigNoCtrlBytes", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "5"),
                                    "NoOfCtrlBytes"),
                         gmkeys::Number("CtrlByte1", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "00"),
                         gmkeys::Number("CtrlByte2", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "00"),
                         gmkeys::Number("CtrlByte3", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "00"),
                         gmkeys::Number("CtrlByte4", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "00"),
                         gmkeys::Number("CtrlByte5", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "00")})
{
    // The service INI gives as many control bytes as its count says; the others stay 0.
    static const char *const keys[5] = {"CtrlByte1", "CtrlByte2", "CtrlByte3", "CtrlByte4", "CtrlByte5"};
    for (uint32_t i = ControlByteCount(); i < 5; ++i)
        m_settings.SetValue(keys[i], 0);
    RebuildRequest();
}

void CDeviceCtrl::LoadConfig(const QString &path)
{
    const platform::PrivateProfile ini(path);
    uint32_t listed = 5;
    diagtext::ReadHex(ini, QString::fromLatin1(m_info.section), "NoOfCtrlBytes", "5", &listed);
    CGmlanDiagService::LoadConfig(path);
    static const char *const keys[5] = {"CtrlByte1", "CtrlByte2", "CtrlByte3", "CtrlByte4", "CtrlByte5"};
    for (uint32_t i = std::min<uint32_t>(listed, 5); i < 5; ++i)
        m_settings.SetValue(keys[i], 0);
    RebuildRequest();
}

uint32_t CDeviceCtrl::ControlByteCount() const
{
    return std::min<uint32_t>(V("ConfigNoCtrlBytes"), 5);
}

GmlanMatchRules CDeviceCtrl::MatchRules() const
{
    GmlanMatchRules rules = CGmlanDiagService::MatchRules();
    rules.segmentedRequest = true;
    rules.echoedFrames = GmlanMatchRules::EchoedFrames::All;
    return rules;
}

std::vector<uint8_t> CDeviceCtrl::BuildParameters() const
{
    static const char *const keys[5] = {"CtrlByte1", "CtrlByte2", "CtrlByte3", "CtrlByte4", "CtrlByte5"};
    std::vector<uint8_t> out{uint8_t(V("CPIDNo"))};
    for (uint32_t i = 0; i < ControlByteCount(); ++i)
        out.push_back(uint8_t(V(keys[i])));
    return out;
}
