#include "diagnostics/iso/IsoServices.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagValueText.h"
#include "platform/CLocaleNumbers.h"
#include "platform/MessageService.h"
#include "platform/PrivateProfile.h"
#include "platform/ResString.h"

#include <algorithm>
#include <cstring>

CISOClearDiagInfo::CISOClearDiagInfo()
    : CIsoDiagService({0x14, "ISOClearDiagnosticInformation", "ISOClearDiagnosticInformation", false,
                       "Clear Diagnostic Information", nullptr, false, nullptr, 0, 0},
                      {isokeys::TesterPresent(),
                       isokeys::Number("GroupOfDTCHighByte", DiagKeyFormat::Hex02, DiagKeyFormat::Hex, "00"),
                       isokeys::Number("GroupOfDTCMidByte", DiagKeyFormat::Hex02, DiagKeyFormat::Hex, "00"),
                       isokeys::Number("GroupOfDTCLowByte", DiagKeyFormat::Hex02, DiagKeyFormat::Hex, "00")})
{
    RebuildRequest();
}

std::vector<uint8_t> CISOClearDiagInfo::BuildParameters() const
{
    return {uint8_t(V("GroupOfDTCHighByte")), uint8_t(V("GroupOfDTCMidByte")), uint8_t(V("GroupOfDTCLowByte"))};
}

CISODiagSID10::CISODiagSID10()
    : CIsoDiagService(
          {0x10, "ISODiagnosticSessionControl", "ISODiagnosticSessionControl", false, "Diagnostic Session Control",
           "DiagnosticSessionType", true, "ISO10-DiagnosticSessionType", 63218, 63218},
          {isokeys::TesterPresent(), isokeys::ResponseRequired(DiagKeyFormat::Hex, DiagKeyFormat::Dec, "01"),
           isokeys::Number("DiagnosticSessionType", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "01")})
{
    RebuildRequest();
}

uint32_t CISODiagSID11::OnResponseFrame(DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id,
                                        uint8_t length, uint8_t *data, uint32_t flags)
{
    return isoresp::HandleSingleFrame(*this, 0x11, m_bySubFunction, isoresp::EchoForm::Reset, node, channel,
                                      timeStamp, id, length, data, flags);
}

CISODiagSID11::CISODiagSID11()
    : CIsoDiagService(
          {0x11, "ISOECUReset", "ISOECUReset", false, "ECU Reset", "ResetType", true, "ISO11-ResetType", 63218, 63218},
          {isokeys::TesterPresent(), isokeys::Number("ResetType", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "01")})
{
    RebuildRequest();
}

CISODiagSID19::CISODiagSID19()
    : CIsoDiagService({0x19, "ISOReadDTCInformation", "ISOReadDTCInformation", true, "Read DTC Information",
                       "SubFunction", false, "ISO19-SubFunction", 63218, 63218},
                      {isokeys::TesterPresent(),
                       isokeys::ResponseRequired(DiagKeyFormat::Dec, DiagKeyFormat::Hex, "01"),
                       isokeys::Number("SubFunction", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "01")})
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const platform::PrivateProfile ini(DiagIniPath(diag->m_strIsoDiagConfig1Ini));
    const QString section = QString::fromLatin1(m_info.iniSection);
    for (int ss = 0; ss < kReportTypes; ++ss) {
        SubFunctionParamSet &set = m_aParamSets[ss];
        // The mirror memory and emission-related counts and reports by status mask (0x11 to 0x13) take the DTC
        // status mask: an INI file without their sets still forms their request whole.
        const bool byStatusMask = ss >= 0x11 && ss <= 0x13;
        uint32_t count = 0;
        platform::ScanHexX(
            diagtext::ReadText(ini, section, QString::asprintf("SubFunctionCount%02X", ss), byStatusMask ? "1" : "0"),
            &count);
        // At most four parameter bytes follow a report type.
        set.nCount = std::min<uint32_t>(count, 4);
        for (uint32_t pp = 0; pp < set.nCount; ++pp) {
            const bool mask = byStatusMask && pp == 0;
            set.astrName[pp] = diagtext::ReadText(
                ini, section, QString::asprintf("SubFunctionParameterName%02X%02X", ss, pp), mask ? "DTCStatusMask" : "0");
            set.astrValue[pp] = diagtext::ReadText(
                ini, section, QString::asprintf("SubFunctionParameterValue%02X%02X", ss, pp), mask ? "FF" : "0");
            set.astrShipped[pp] = set.astrValue[pp];
        }
    }
    RebuildRequest();
}

void CISODiagSID19::SaveConfig(const QString &path)
{
    CIsoDiagService::SaveConfig(path);
    const platform::PrivateProfile ini(path);
    const QString section = QString::fromLatin1(m_info.cfgSection);
    for (int ss = 0; ss < kReportTypes; ++ss)
        for (uint32_t pp = 0; pp < m_aParamSets[ss].nCount; ++pp)
            ini.WriteString(section, QString::asprintf("SubFunctionParameterValue%02X%02X", ss, pp),
                            m_aParamSets[ss].astrValue[pp]);
}

void CISODiagSID19::LoadConfig(const QString &path)
{
    const platform::PrivateProfile ini(path);
    const QString section = QString::fromLatin1(m_info.cfgSection);
    // A value the file does not hold (the template loaded at start-up holds none) is the INI file's: the
    // shipped status masks select every trouble code.
    for (int ss = 0; ss < kReportTypes; ++ss)
        for (uint32_t pp = 0; pp < m_aParamSets[ss].nCount; ++pp) {
            SubFunctionParamSet &set = m_aParamSets[ss];
            const QByteArray shipped = set.astrShipped[pp].toLatin1();
            set.astrValue[pp] = diagtext::ReadText(
                ini, section, QString::asprintf("SubFunctionParameterValue%02X%02X", ss, pp), shipped.constData());
        }
    m_bWithParameters = true;
    CIsoDiagService::LoadConfig(path);
}

std::vector<uint8_t> CISODiagSID19::BuildParameters() const
{
    std::vector<uint8_t> out{m_bySubFunction};
    const uint8_t type = uint8_t(m_bySubFunction & 0x7F);
    if (!m_bWithParameters || type >= kReportTypes)
        return out;
    const SubFunctionParamSet &set = m_aParamSets[type];
    for (uint32_t pp = 0; pp < set.nCount; ++pp) {
        uint32_t v = 0;
        platform::ScanHexX(set.astrValue[pp], &v);
        out.push_back(uint8_t(v));
    }
    return out;
}

CISODiagSID22::CISODiagSID22()
    : CIsoDiagService({0x22, "ISOReadDataByIdentifier", "ISOReadDataByIdentifier", false, "Read Data By Identifier",
                       nullptr, false, nullptr, 63218, 63218},
                      {isokeys::TesterPresent(), isokeys::Record("RecordData", "")})
{
    m_settings.Find("RecordData")->text.clear();
    RebuildRequest();
}

CISODiagSID23::CISODiagSID23()
    : CIsoDiagService({0x23, "ISOReadMemoryByAddress", "ISOReadMemoryByAddress", false, "Read Memory By Address",
                       nullptr, false, nullptr, 63218, 63218},
                      {isokeys::TesterPresent(), isokeys::Text("AddressAndLengthFormatIdentifier", "11"),
                       isokeys::Record("MemoryAddress", "00"), isokeys::Record("MemorySize", "00")})
{
    RebuildRequest();
}

std::vector<uint8_t> CISODiagSID23::BuildParameters() const
{
    if (!m_bRecordsInRequest) {
        // Until a load or a page store the identifier byte is the INI text read as a number.
        uint32_t format = 0;
        platform::ScanHexX(T("AddressAndLengthFormatIdentifier"), &format);
        return ProvisionalMemoryRequest(uint8_t(format), nullptr, 3);
    }
    return MemoryRequest(false, false);
}

void CISODiagSID23::MemoryWidths(int *addressWidth, int *sizeWidth) const
{
    const QString text = T("AddressAndLengthFormatIdentifier").trimmed();
    auto width = [&](int i) {
        uint32_t v = 0;
        return text.size() == 2 && platform::ScanHexX(QStringView(text).mid(i, 1), &v) ? MemoryWidth(v) : 1;
    };
    *sizeWidth = width(0);
    *addressWidth = width(1);
}

CISODiagSID24::CISODiagSID24()
    : CIsoDiagService({0x24, "ISOReadScalingDataById", "ISOReadScalingDataByIdentifier", false,
                       "Read Scaling Data By Identifier", nullptr, false, nullptr, 63218, 63218},
                      {isokeys::TesterPresent(), WithIniKey(isokeys::Text("RecordDataId", ""), "RecordDataIdentifier")})
{
    RebuildRequest();
}

std::vector<uint8_t> CISODiagSID24::BuildParameters() const
{
    // Always the two identifier bytes: missing ones are 0, further ones are dropped; 0x0000 until the identifier
    // text is applied.
    if (!m_bRecordsInRequest)
        return {0, 0};
    std::vector<uint8_t> id = PairedHexBytes(T("RecordDataId"));
    id.resize(2, 0);
    return id;
}

CISODiagSID27::CISODiagSID27()
    : CIsoDiagService({0x27, "ISOSecurityAccess", "ISOSecurityAccess", false, "Security Access", "SecurityAccessType",
                       false, "SID27-SecurityAccessType", 63218, 63218},
                      {isokeys::TesterPresent(), isokeys::ResponseRequired(DiagKeyFormat::Dec, DiagKeyFormat::Hex, "1"),
                       isokeys::Number("SecurityAccessType", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "01"),
                       isokeys::Record("SecurityAccessData", "")})
{
    RebuildRequest();
}

CISODiagSID28::CISODiagSID28()
    : CIsoDiagService({0x28, "ISOCommunicationControl", "ISOCommunicationControl", false, "Communication Control",
                       "ControlType", false, "SID28-ControlType", 63218, 63218},
                      {isokeys::TesterPresent(), isokeys::ResponseRequired(DiagKeyFormat::Dec, DiagKeyFormat::Hex, "1"),
                       isokeys::Number("ControlType", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "00"),
                       isokeys::Number("CommunicationType", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "01"),
                       isokeys::Number("NodeIdHighByte", DiagKeyFormat::Hex02, DiagKeyFormat::Hex, "00"),
                       isokeys::Number("NodeIdLowByte", DiagKeyFormat::Hex02, DiagKeyFormat::Hex, "00")})
{
    const platform::PrivateProfile ini(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strIsoDiagConfigIni));
    const QString section = QStringLiteral("SID28-CommunicationType");
    m_astrCommunicationTypes = {
        diagtext::ReadText(ini, section, QStringLiteral("001"), "001b:Normal Communication Messages"),
        diagtext::ReadText(ini, section, QStringLiteral("010"), "010b:Network Management Communication Messages"),
        diagtext::ReadText(ini, section, QStringLiteral("100"), "100b:Diagnostics Communication Messages")};
    RebuildRequest();
}

bool CISODiagSID28::TakesNodeId(uint8_t subFunction)
{
    const uint8_t type = subFunction & 0x7F;
    return type == 0x04 || type == 0x05;
}

std::vector<uint8_t> CISODiagSID28::BuildParameters() const
{
    std::vector<uint8_t> out{m_bySubFunction, CommunicationType()};
    // The two control types with enhanced address information name the node they address.
    if (TakesNodeId(m_bySubFunction)) {
        out.push_back(uint8_t(V("NodeIdHighByte")));
        out.push_back(uint8_t(V("NodeIdLowByte")));
    }
    return out;
}

uint32_t CISODiagSID28::OnResponseFrame(DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id,
                                        uint8_t length, uint8_t *data, uint32_t flags)
{
    return isoresp::HandleSingleFrame(*this, 0x28, m_bySubFunction, isoresp::EchoForm::Reset, node, channel,
                                      timeStamp, id, length, data, flags);
}

CISODiagSID2A::CISODiagSID2A()
    : CIsoDiagService({0x2A, "ISOReadDataByPeriodicId", "ISOReadDataByPeriodicIdentifier", false,
                       "Read Data By Periodic Identifier", nullptr, false, "SID2A-TransmissionMode", 63218, 63218},
                      {isokeys::TesterPresent(),
                       isokeys::Number("TransmissionMode", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "01"),
                       WithIniKey(isokeys::Record("PeriodicRecordDataId", ""), "PeriodicRecordDataIdentifier"),
                       isokeys::Number("ResponceType", DiagKeyFormat::Dec, DiagKeyFormat::Hex, "1")})
{
    m_byResponseType = uint8_t(V("ResponceType"));
    uint32_t pid = 0;
    platform::ScanHexX(T("PeriodicRecordDataId").trimmed(), &pid);
    m_byIniPid = uint8_t(pid);
    RebuildRequest();
}

std::vector<uint8_t> CISODiagSID2A::BuildParameters() const
{
    std::vector<uint8_t> out{uint8_t(V("TransmissionMode"))};
    if (m_bRecordsInRequest)
        Append(out, diagtext::ParseHexByteText(T("PeriodicRecordDataId")));
    return out;
}

void CISODiagSID2A::LoadConfig(const QString &path)
{
    CIsoDiagService::LoadConfig(path);
    m_byResponseType = uint8_t(V("ResponceType"));
}

CISODiagSID2E::CISODiagSID2E()
    : CIsoDiagService({0x2E, "ISOWriteDataById", "ISOWriteDataByIdentifier", false, "Write Data By Identifier", nullptr,
                       false, nullptr, 63218, 63218},
                      {isokeys::TesterPresent(),
                       WithIniKey(isokeys::Number("RecordDataHighByte", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "00"),
                                  "RecordDataIdHighByte"),
                       WithIniKey(isokeys::Number("RecordDataLowByte", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "00"),
                                  "RecordDataIdLowByte"),
                       isokeys::Record("Data", ""),
                       isokeys::Number("DataType", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "01")})
{
    // The form is not an INI setting: ASCII until a store or a load.
    m_settings.SetValue("DataType", kAscii);
    RebuildRequest();
}

int CISODiagSID2E::FormIndexOf(uint32_t dataType)
{
    for (int i = 3; i > 0; --i)
        if ((dataType & (1u << i)) != 0)
            return i;
    return 0;
}

std::vector<uint8_t> CISODiagSID2E::ConvertDataText(const QString &raw, uint32_t dataType)
{
    QString text = raw;
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::vector<uint8_t> out;
    const int n = int(text.size());
    if ((dataType & 0x06) != 0) {
        for (int pos = 0; pos < n; pos += 3) {
            int at = pos;
            if (text[at] == QLatin1Char(' '))
                ++at;
            if (at >= n)
                break;
            uint32_t v = 0;
            platform::ScanHexX(QStringView(text).mid(at, at + 1 < n ? 2 : 1), &v);
            out.push_back(uint8_t(v));
        }
    } else if ((dataType & 0x01) != 0) {
        for (int pos = 0; pos < n; pos += 2) {
            int at = pos;
            if (text[at] == QLatin1Char(' '))
                ++at;
            if (at >= n)
                break;
            out.push_back(uint8_t(text[at].unicode()));
        }
    } else if ((dataType & 0x08) != 0) {
        QString digits = text;
        digits.remove(QLatin1Char(' '));
        for (int pos = 0; pos + 8 <= digits.size(); pos += 8) {
            uint8_t b = 0;
            for (int i = 0; i < 8; ++i)
                b = uint8_t((b << 1) | (digits[pos + i] == QLatin1Char('1') ? 1 : 0));
            out.push_back(b);
        }
    }
    return out;
}

std::vector<uint8_t> CISODiagSID2E::BuildParameters() const
{
    std::vector<uint8_t> out{uint8_t(V("RecordDataHighByte")), uint8_t(V("RecordDataLowByte"))};
    if (m_bRecordsInRequest)
        Append(out, ConvertDataText(T("Data"), V("DataType")));
    return out;
}

CISODiagSID2F::CISODiagSID2F()
    : CIsoDiagService(
          {0x2F, "ISOInputOutputControlByIdentifier", "ISOInputOutputControlByIdentifier", true,
           "Input Output Control By Identifier", nullptr, false, nullptr, 63218, 63218},
          {isokeys::TesterPresent(), isokeys::Number("ListCount", DiagKeyFormat::Dec, DiagKeyFormat::Dec, "0")})
{
    const platform::PrivateProfile ini(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strIsoDiagConfig1Ini));
    const QString section = QString::fromLatin1(m_info.iniSection);
    m_strInputOutputId = diagtext::ReadText(ini, section, QStringLiteral("InputOutputId"), "0100");
    m_strControlOptionRecord = diagtext::ReadText(ini, section, QStringLiteral("ControlOptionRecord"), "");
    m_strControlEnableMaskRecord = diagtext::ReadText(ini, section, QStringLiteral("ControlEnableMaskRecord"), "");
    RebuildRequest();
}

std::vector<uint8_t> CISODiagSID2F::BuildParameters() const
{
    // Every entry in list order: its identifier high byte first, then its two records.
    std::vector<uint8_t> out;
    for (const IoControlEntry &e : m_entries) {
        for (int i = 0; i < 4; i += 2) {
            uint32_t v = 0;
            platform::ScanHexX(QStringView(e.strInputOutputId).mid(i, 2), &v);
            out.push_back(uint8_t(v));
        }
        Append(out, diagtext::ParseHexByteText(e.strControlOptionRecord));
        Append(out, diagtext::ParseHexByteText(e.strControlEnableMaskRecord));
    }
    return out;
}

void CISODiagSID2F::SaveConfig(const QString &path)
{
    m_settings.SetValue("ListCount", uint32_t(m_entries.size()));
    CIsoDiagService::SaveConfig(path);
    const platform::PrivateProfile ini(path);
    const QString section = QString::fromLatin1(m_info.cfgSection);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const IoControlEntry &e = m_entries[i];
        ini.WriteString(section, QString::asprintf("InputOutputId%d", int(i)), e.strInputOutputId);
        ini.WriteString(section, QString::asprintf("ControlOptionRecord%d", int(i)), e.strControlOptionRecord);
        ini.WriteString(section, QString::asprintf("ControlEnableMaskRecord%d", int(i)), e.strControlEnableMaskRecord);
    }
}

void CISODiagSID2F::LoadConfig(const QString &path)
{
    m_entries.clear();
    m_settings.Load(path, QString::fromLatin1(m_info.cfgSection));
    const platform::PrivateProfile ini(path);
    const QString section = QString::fromLatin1(m_info.cfgSection);
    // A count beyond what one request can carry (two bytes at least per entry) is cut to it; a negative one reads none.
    const int32_t listed = int32_t(V("ListCount"));
    const uint32_t count = listed > 0 ? std::min<uint32_t>(uint32_t(listed), DiagRequestRecord::kDataSize / 3) : 0;
    for (uint32_t i = 0; i < count; ++i) {
        IoControlEntry e;
        e.strInputOutputId = diagtext::ReadText(ini, section, QString::asprintf("InputOutputId%d", int(i)), "0100");
        e.strControlOptionRecord =
            ini.GetString(section, QString::asprintf("ControlOptionRecord%d", int(i)), QString(), 5000);
        e.strControlEnableMaskRecord =
            ini.GetString(section, QString::asprintf("ControlEnableMaskRecord%d", int(i)), QString(), 5000);
        m_entries.push_back(e);
    }
    CIsoDiagService::LoadConfig(path);
}

CISODiagSID31::CISODiagSID31()
    : CIsoDiagService({0x31, "ISORoutineControl", "ISORoutineControl", true, "Routine Control", "RoutineControlType",
                       false, "ISO31-RoutineControlType", 63218, 63218},
                      {isokeys::TesterPresent(),
                       isokeys::ResponseRequired(DiagKeyFormat::Dec, DiagKeyFormat::Hex, "01"),
                       isokeys::Number("RoutineControlType", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "01"),
                       isokeys::Number("RoutineIdHB", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "00"),
                       isokeys::Number("RoutineIdLB", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "00"),
                       isokeys::Record("RoutineControlOptionRecord", "")})
{
    RebuildRequest();
}

std::vector<uint8_t> CISODiagSID31::BuildParameters() const
{
    std::vector<uint8_t> out{m_bySubFunction, uint8_t(V("RoutineIdHB")), uint8_t(V("RoutineIdLB"))};
    if (m_bRecordsInRequest)
        Append(out, diagtext::ParseHexByteText(T("RoutineControlOptionRecord")));
    return out;
}

CISODiagSID34::CISODiagSID34()
    : CIsoDiagService({0x34, "ISORequestDownload", "ISORequestDownload", true, "Request Download", nullptr, false,
                       nullptr, 63218, 63218},
                      {isokeys::TesterPresent(),
                       isokeys::Number("DataFormatIdentifier", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "00"),
                       isokeys::Number("MemoryAddressLength", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "1"),
                       isokeys::Number("MemorySizeLength", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "1"),
                       isokeys::Record("MemoryAddress", "00"), isokeys::Record("MemorySize", "00")})
{
    RebuildRequest();
}

std::vector<uint8_t> CISODiagSID34::BuildParameters() const
{
    if (!m_bRecordsInRequest) {
        const uint8_t dataFormat = uint8_t(V("DataFormatIdentifier"));
        return ProvisionalMemoryRequest(uint8_t((V("MemorySizeLength") & 0x0F) << 4 | (V("MemoryAddressLength") & 0x0F)),
                                        &dataFormat, 4);
    }
    return MemoryRequest(true, false);
}

CISODiagSID35::CISODiagSID35()
    : CIsoDiagService(
          {0x35, "ISORequestUpload", "ISORequestUpload", true, "Request Upload", nullptr, false, nullptr, 63218, 63218},
          {isokeys::TesterPresent(),
           isokeys::Number("DataFormatIdentifier", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "00"),
           isokeys::Number("MemoryAddressLength", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "1"),
           isokeys::Number("MemorySizeLength", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "1"),
           isokeys::Record("MemoryAddress", "00"), isokeys::Record("MemorySize", "00")})
{
    RebuildRequest();
}

std::vector<uint8_t> CISODiagSID35::BuildParameters() const
{
    if (!m_bRecordsInRequest) {
        const uint8_t dataFormat = uint8_t(V("DataFormatIdentifier"));
        return ProvisionalMemoryRequest(uint8_t((V("MemorySizeLength") & 0x0F) << 4 | (V("MemoryAddressLength") & 0x0F)),
                                        &dataFormat, 4);
    }
    return MemoryRequest(true, false);
}

CISODiagSID36::CISODiagSID36()
    : CIsoDiagService(
          {0x36, "ISOTransferData", "ISOTransferData", true, "Tranfer Data", nullptr, false, nullptr, 63218, 63218},
          {isokeys::TesterPresent(),
           isokeys::Number("BlockSequenceCounter", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "00"),
           WithIniKey(isokeys::Record("ParameterRecord", ""), "TransferRequestParameterRecord")})
{
    RebuildRequest();
}

std::vector<uint8_t> CISODiagSID36::BuildParameters() const
{
    std::vector<uint8_t> out{uint8_t(V("BlockSequenceCounter"))};
    if (m_bRecordsInRequest)
        Append(out, diagtext::ParseHexByteText(T("ParameterRecord")));
    return out;
}

CISODiagSID37::CISODiagSID37()
    : CIsoDiagService({0x37, "ISORequestTransferExit", "ISORequestTransferExit", true, "Request Transfer Exit", nullptr,
                       false, nullptr, 63218, 63218},
                      {isokeys::TesterPresent(), isokeys::Record("TransferRequestParameterRecord", "")})
{
    RebuildRequest();
}

CISODiagSID3D::CISODiagSID3D()
    : CIsoDiagService({0x3D, "ISOWriteMemoryByAddress", "ISOWriteMemoryByAddress", true, "Write Memory By Address",
                       nullptr, false, nullptr, 63218, 63218},
                      {isokeys::TesterPresent(),
                       isokeys::Number("MemoryAddressLength", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "1"),
                       isokeys::Number("MemorySizeLength", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "1"),
                       isokeys::Record("MemoryAddress", "00"), isokeys::Record("MemorySize", "00"),
                       isokeys::Record("Data", "")})
{
    RebuildRequest();
}

uint32_t CISODiagSID3D::SendRequest()
{
    const size_t d = diagtext::ParseHexByteText(T("Data")).size();
    if (m_bRecordsInRequest && d > kMaxDataRecord) {
        platform::MessageService::Show(platform::ResString(64741).arg(d).arg(kMaxDataRecord), platform::MsgOk);
        return 0;
    }
    return CIsoDiagService::SendRequest();
}

std::vector<uint8_t> CISODiagSID3D::BuildParameters() const
{
    if (!m_bRecordsInRequest)
        return ProvisionalMemoryRequest(
            uint8_t((V("MemorySizeLength") & 0x0F) << 4 | (V("MemoryAddressLength") & 0x0F)), nullptr, 3);
    return MemoryRequest(false, true);
}

CISODiagSID83::CISODiagSID83()
    : CIsoDiagService({0x83, "ISOAccessTimingParameter", "ISOAccessTimingParameter", true, "Access Timing Parameter",
                       "TimingParameterAccessType", false, "ISO83-TimingParameterAccessType", 0, 0},
                      {isokeys::TesterPresent(),
                       isokeys::ResponseRequired(DiagKeyFormat::Hex, DiagKeyFormat::Hex, "01"),
                       isokeys::Number("TimingParameterAccessType", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "01"),
                       isokeys::Record("TimingParameterRequestRecord", "")})
{
    RebuildRequest();
}

CISODiagSID84::CISODiagSID84()
    : CIsoDiagService(
          {0x84, "ISOSecuredDataTransmission", "ISOSecuredDataTransmission", false, "Secured Data Transmission",
           nullptr, false, nullptr, 0, 0},
          {isokeys::TesterPresent(), WithIniKey(isokeys::Record("SecDataRespRecord", ""), "SecurityDataReqRec")})
{
    RebuildRequest();
}

CISODiagSID85::CISODiagSID85()
    : CIsoDiagService(
          {0x85, "ISOControlDTCSetting", "ISOControlDTCSetting", false, "Control DTC Setting", "DTCSettingType", true,
           "ISO85-DTCSetType", 63218, 87},
          {isokeys::TesterPresent(), isokeys::ResponseRequired(DiagKeyFormat::Dec, DiagKeyFormat::Dec, "01"),
           WithIniKey(isokeys::Number("DTCSettingType", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "01"), "DTCSetType"),
           WithIniKey(isokeys::Record("DTCSettingCtlOptRec", ""), "DTCSetCtlOptRec")})
{
    RebuildRequest();
}

CISODiagSID86::CISODiagSID86()
    : CIsoDiagService({0x86, "ISOResponceOnEvent", "ISOResponceOnEvent", true, "Response On Event", nullptr, false,
                       nullptr, 87, 87},
                      {isokeys::TesterPresent(),
                       isokeys::Number("StorageState", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                       isokeys::Number("ParameterDefinition", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "01"),
                       isokeys::Number("EventWindowTime", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "02"),
                       isokeys::Record("EventTypeRecord", ""), isokeys::Record("ServiceToRespondToRecord", "")})
{
    const platform::PrivateProfile ini(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strIsoDiagConfig1Ini));
    for (int k = 0; k <= 0xFF; ++k) {
        const struct {
            const char *section;
            const char *keyForm;
            QStringList *list;
        } lists[] = {{"ISO86-StorageState", "%X", &m_astrStorageStates},
                     {"ISO86-ParameterDefinition", "%02X", &m_astrParameterDefinitions},
                     {"ISO86-EventWindowTime", "%02X", &m_astrEventWindowTimes}};
        for (const auto &l : lists) {
            const QString line =
                diagtext::ReadText(ini, QString::fromLatin1(l.section), QString::asprintf(l.keyForm, k), "0");
            if (line != QLatin1String("0"))
                *l.list << line;
        }
    }
    m_astrSubFunctions = m_astrStorageStates;
    RebuildRequest();
}

std::vector<uint8_t> CISODiagSID86::BuildParameters() const
{
    // Any storage state but 0 stores the event (bit 6); bit 7 stays clear.
    std::vector<uint8_t> out{uint8_t((V("StorageState") != 0 ? 0x40 : 0) | (V("ParameterDefinition") & 0x3F)),
                             uint8_t(V("EventWindowTime"))};
    if (!m_bRecordsInRequest)
        return out;
    Append(out, diagtext::ParseHexByteText(T("EventTypeRecord")));
    Append(out, diagtext::ParseHexByteText(T("ServiceToRespondToRecord")));
    return out;
}

CISODiagSID87::CISODiagSID87()
    : CIsoDiagService({0x87, "ISOLinkControl", "ISOLinkControl", true, "Link Control", "LinkControlType", false,
                       "ISO87-LinkControlType", 87, 87},
                      {isokeys::TesterPresent(),
                       isokeys::ResponseRequired(DiagKeyFormat::Dec, DiagKeyFormat::Dec, "01"),
                       isokeys::Number("LinkControlType", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "01"),
                       isokeys::Number("BaudRateIdentifier", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "01"),
                       isokeys::Number("BaudRateHighByte", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "00"),
                       isokeys::Number("BaudRateMiddleByte", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "00"),
                       isokeys::Number("BaudRateLowByte", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "00")})
{
    // Both lists in one pass over the keys: the baud rate identifier line of a key, then its link control type.
    const platform::PrivateProfile ini(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strIsoDiagConfig1Ini));
    const QString rates = QStringLiteral("ISO87-BaudRateIdentifier");
    const QString types = QString::fromLatin1(m_info.listSection);
    m_astrBaudRateIdentifiers.clear();
    m_astrSubFunctions.clear();
    for (int k = 0; k <= 0xFF; ++k) {
        const QString key = QString::asprintf("%02X", k);
        if (const QString line = diagtext::ReadText(ini, rates, key, "0"); line != QLatin1String("0"))
            m_astrBaudRateIdentifiers << line;
        if (const QString line = diagtext::ReadText(ini, types, key, "0"); line != QLatin1String("0"))
            m_astrSubFunctions << line;
    }
    RebuildRequest();
}

std::vector<uint8_t> CISODiagSID87::BuildLinkBaudRateRecord(uint8_t type) const
{
    if (type == 1)
        return {uint8_t(V("BaudRateIdentifier"))};
    if (type == 2)
        return {uint8_t(V("BaudRateHighByte")), uint8_t(V("BaudRateMiddleByte")), uint8_t(V("BaudRateLowByte"))};
    return {};
}

std::vector<uint8_t> CISODiagSID87::BuildParameters() const
{
    std::vector<uint8_t> out{m_bySubFunction};
    Append(out, BuildLinkBaudRateRecord(uint8_t(m_bySubFunction & 0x7F)));
    return out;
}

uint32_t CISODiagSID87::OnResponseFrame(DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id,
                                        uint8_t length, uint8_t *data, uint32_t flags)
{
    return isoresp::HandleSingleFrame(*this, 0x87, m_bySubFunction, isoresp::EchoForm::LinkControl, node, channel,
                                      timeStamp, id, length, data, flags);
}

std::vector<uint8_t> CISODiagSID84::BuildParameters() const
{
    return m_bRecordInRequest ? diagtext::ParseHexByteText(T("SecDataRespRecord")) : std::vector<uint8_t>();
}

void CISODiagSID84::LoadConfig(const QString &path)
{
    m_bRecordInRequest = true;
    CIsoDiagService::LoadConfig(path);
}

std::vector<uint8_t> CISODiagSID85::BuildParameters() const
{
    std::vector<uint8_t> out{m_bySubFunction};
    if (m_bRecordInRequest)
        Append(out, diagtext::ParseHexByteText(T("DTCSettingCtlOptRec")));
    return out;
}

void CISODiagSID85::LoadConfig(const QString &path)
{
    m_bRecordInRequest = true;
    CIsoDiagService::LoadConfig(path);
}
