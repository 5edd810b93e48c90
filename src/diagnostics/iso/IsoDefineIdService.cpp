// DynamicallyDefineDataIdentifier: the identifier, the two definition lists and the list data of the one the
// definition type names.
#include "diagnostics/iso/IsoServices.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagValueText.h"
#include "platform/PrivateProfile.h"

#include <algorithm>
#include <cstring>

CISODiagSID2C::CISODiagSID2C()
    : CIsoDiagService({0x2C, "ISODynamicallyDefineDataIdentifier", "ISODynamicallyDefineDataIdentifier", true,
                       "Dynamically Define Data Identifier", "DefineByIdentifier", true, "ISO2C-DefineByIdentifier",
                       63218, 63218},
                      {isokeys::TesterPresent(),
                       isokeys::Number("DefineByIdentifier", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "01"),
                       isokeys::Text("DynamicallyDefinedDataId", "0100"),
                       isokeys::Number("CountSubFunction01", DiagKeyFormat::Dec, DiagKeyFormat::Dec, "0"),
                       WithIniKey(isokeys::Number("SUB02_MemorySizeLength", DiagKeyFormat::Hex, DiagKeyFormat::Hex,
                                                  "01"),
                                  "MemorySizeLength"),
                       WithIniKey(isokeys::Number("SUB02_MemoryAddressLength", DiagKeyFormat::Hex, DiagKeyFormat::Hex,
                                                  "01"),
                                  "MemoryAddressLength"),
                       isokeys::Number("CountSubFunction02", DiagKeyFormat::Dec, DiagKeyFormat::Dec, "0")})
{
    // The service INI file holds no rows: the lists start empty, whatever counts it names.
    m_settings.SetValue("CountSubFunction01", 0);
    m_settings.SetValue("CountSubFunction02", 0);
    const platform::PrivateProfile ini(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strIsoDiagConfig1Ini));
    const QString section = QString::fromLatin1(m_info.iniSection);
    m_strMemorySizeEntry = diagtext::ReadText(ini, section, QStringLiteral("MemorySize"), "00");
    m_strMemoryAddressEntry = diagtext::ReadText(ini, section, QStringLiteral("MemoryAddress"), "00");
    // Until a load or a page store the request is the definition type and the identifier alone, whatever the
    // type.
    RebuildRequest();
    SetRequestLength(4);
}

int CISODiagSID2C::DefinitionList(int list)
{
    const int low = list & 0x7F;
    return low == 1 || low == 2 ? low : 0;
}

void CISODiagSID2C::ClearDefinitionList(int list)
{
    switch (DefinitionList(list)) {
    case 1:
        m_idRows.clear();
        break;
    case 2:
        m_memRows.clear();
        break;
    default:
        break;
    }
}

DefinitionNode CISODiagSID2C::AppendDefinitionNode(int list)
{
    DefinitionNode node;
    switch (DefinitionList(list)) {
    case 1:
        node.id = &m_idRows.emplace_back();
        break;
    case 2:
        node.memory = &m_memRows.emplace_back();
        break;
    default:
        break;
    }
    return node;
}

size_t CISODiagSID2C::CountDefinitionNodes(int list) const
{
    switch (DefinitionList(list)) {
    case 1:
        return m_idRows.size();
    case 2:
        return m_memRows.size();
    default:
        return 0;
    }
}

std::vector<uint8_t> CISODiagSID2C::DefinitionData(int list) const
{
    std::vector<uint8_t> out;
    switch (DefinitionList(list)) {
    case 1:
        for (const DefineByIdRow &r : m_idRows) {
            Append(out, PairedHexBytes(r.strSourceDataId));
            out.push_back(r.byPosition);
            out.push_back(r.byMemorySize);
        }
        break;
    case 2: {
        const int a = int(V("SUB02_MemoryAddressLength") & 0x0F);
        const int sz = int(V("SUB02_MemorySizeLength") & 0x0F);
        out.push_back(FormatIdentifierByte(sz, a));
        // A text of more bytes than its field keeps its last ones, fewer are zero-filled on the left.
        for (const DefineByMemoryRow &r : m_memRows) {
            Append(out, FitBytes(r.strMemoryAddress, a));
            Append(out, FitBytes(r.strMemorySize, sz));
        }
        break;
    }
    default:
        break;
    }
    return out;
}

std::vector<uint8_t> CISODiagSID2C::BuildParameters() const
{
    std::vector<uint8_t> out{m_bySubFunction};
    // An identifier of fewer than four digits is zero-filled on the left ("1" is 00 01).
    QString id = T("DynamicallyDefinedDataId").trimmed().left(4);
    id = QString(4 - id.size(), QLatin1Char('0')) + id;
    Append(out, PairedHexBytes(id));
    out.resize(3, 0);
    // Bit 7 only suppresses the answer: the definition type is the low seven bits.
    Append(out, DefinitionData(m_bySubFunction));
    return out;
}

uint32_t CISODiagSID2C::BuildDefinitionData(int list)
{
    if (DefinitionList(list) == 0)
        return 0;
    const std::vector<uint8_t> data = DefinitionData(list);
    m_abPhysReqBytes.resize(4, 0);
    m_abFuncReqBytes.resize(5, 0);
    Append(m_abPhysReqBytes, data);
    Append(m_abFuncReqBytes, data);
    return uint32_t(data.size());
}

void CISODiagSID2C::SetRequestLength(uint32_t physicalLength)
{
    // The arrays hold the whole request however long: one the transport cannot take is refused when sent.
    m_abPhysReqBytes.resize(physicalLength, 0);
    m_abFuncReqBytes.resize(size_t(physicalLength) + 1, 0);
    m_PhysicalRequest.nLength = std::min<uint32_t>(physicalLength, DiagRequestRecord::kDataSize);
    m_FunctionalRequest.nLength = std::min<uint32_t>(physicalLength + 1, DiagRequestRecord::kDataSize);
}

void CISODiagSID2C::SaveConfig(const QString &path)
{
    m_settings.SetValue("CountSubFunction01", uint32_t(CountDefinitionNodes(1)));
    m_settings.SetValue("CountSubFunction02", uint32_t(CountDefinitionNodes(2)));
    m_settings.SetValue("TesterPresent", m_bTesterPresent);
    m_settings.SetValue("DefineByIdentifier", m_bySubFunction);
    const platform::PrivateProfile ini(path);
    const QString section = QString::fromLatin1(m_info.cfgSection);
    for (const DiagSetting &k : m_settings.Keys()) {
        k.Save(ini, section);
        if (std::strcmp(k.key, "CountSubFunction01") == 0) {
            for (size_t n = 0; n < m_idRows.size(); ++n) {
                ini.WriteString(section, QString::asprintf("SUB01_SourceData%d", int(n)), m_idRows[n].strSourceDataId);
                ini.WriteString(section, QString::asprintf("SUB01_Position%d", int(n)),
                                QString::asprintf("%X", m_idRows[n].byPosition));
                ini.WriteString(section, QString::asprintf("SUB01_MemorySize%d", int(n)),
                                QString::asprintf("%X", m_idRows[n].byMemorySize));
            }
        } else if (std::strcmp(k.key, "CountSubFunction02") == 0) {
            for (size_t n = 0; n < m_memRows.size(); ++n) {
                ini.WriteString(section, QString::asprintf("SUB02_MemoryAddress%d", int(n)),
                                m_memRows[n].strMemoryAddress);
                ini.WriteString(section, QString::asprintf("SUB02_MemorySize%d", int(n)), m_memRows[n].strMemorySize);
            }
        }
    }
}

void CISODiagSID2C::LoadConfig(const QString &path)
{
    m_settings.Load(path, QString::fromLatin1(m_info.cfgSection));
    const platform::PrivateProfile ini(path);
    const QString section = QString::fromLatin1(m_info.cfgSection);
    // Counts beyond what one request record holds are cut to it (such a list is refused when sent either way);
    // negative counts read no row.
    auto rows = [&](const char *key, uint32_t perRow) {
        const int32_t n = int32_t(V(key));
        return n > 0 ? std::min<uint32_t>(uint32_t(n), DiagRequestRecord::kDataSize / perRow) : 0u;
    };
    ClearDefinitionList(1);
    for (uint32_t n = 0, count = rows("CountSubFunction01", 4); n < count; ++n) {
        DefineByIdRow *r = AppendDefinitionNode(1).id;
        r->strSourceDataId = diagtext::ReadText(ini, section, QString::asprintf("SUB01_SourceData%d", int(n)), "0000");
        uint32_t v = 0;
        diagtext::ReadHexKey(ini, section, QString::asprintf("SUB01_Position%d", int(n)), "0", &v);
        r->byPosition = uint8_t(v);
        v = 0;
        diagtext::ReadHexKey(ini, section, QString::asprintf("SUB01_MemorySize%d", int(n)), "0", &v);
        r->byMemorySize = uint8_t(v);
    }
    ClearDefinitionList(2);
    for (uint32_t n = 0, count = rows("CountSubFunction02", 2); n < count; ++n) {
        DefineByMemoryRow *r = AppendDefinitionNode(2).memory;
        r->strMemoryAddress =
            diagtext::ReadText(ini, section, QString::asprintf("SUB02_MemoryAddress%d", int(n)), "00");
        r->strMemorySize = diagtext::ReadText(ini, section, QString::asprintf("SUB02_MemorySize%d", int(n)), "00");
    }
    // The common load: the service's own identifier in the arrays, the list data of the definition type.
    CIsoDiagService::LoadConfig(path);
}
